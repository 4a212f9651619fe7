// The em15 group-1 actions: turns on the spot, smoothed under a frame budget, with a turning
// motion from a turn record, or toward a stored point in steps of 512 units. Each ends in idle.
// The object lives in s0 across the calls. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

using namespace action;

constexpr u32 SMOOTH_TURN_STEP = 64;
constexpr u32 SMOOTH_TURN_FLAGS = 1;
constexpr u32 TURN_FLAG = 0x20000;
constexpr u32 POINT_TURN_STEP = 512;
constexpr u32 SNAP_WINDOW = 1024;  // the target within -512..+511 of the yaw is taken at once
constexpr u32 HALF_TURN = 0x8000;
constexpr f32 POINT_TURN_DONE_FRAME = 60.0f;

// The start every turn here shares: step 1, on the ground, collision bit 2 cleared.
void begin_turn(u32 object) {
  set_step(object, 1);
  psp_store_u8(object + GAME_ACTOR_GROUND, 0);
  clear_collision_bit_2(object);
}

}  // namespace

// A turn toward the target under the frame budget in the action timer, with motion RECORD.
#define EM15_SMOOTHED_TURN(F, RECORD)                                 \
  KIT_BODY(F) {                                                       \
    KIT_BEGIN(F);                                                     \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);               \
    ::game::reg(R_S0) = ::game::reg(R_A0);                            \
    if (step_of(reg(R_S0)) == 0) {                                    \
      begin_turn(reg(R_S0));                                          \
      motion_args(reg(R_S0), RECORD);                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                \
    } else if (step_of(reg(R_S0)) == 1) {                             \
      reg(R_A0) = reg(R_S0);                                          \
      reg(R_A1) = SMOOTH_TURN_STEP;                                   \
      reg(R_A2) = SMOOTH_TURN_FLAGS;                                  \
      KIT_CALL_NOADDR(2, game_task::actor_approach_step);             \
      if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1); \
      if (!timer_running(reg(R_S0))) {                                \
        set_step(reg(R_S0), 2);                                       \
        reg(R_A0) = reg(R_S0);                                        \
        KIT_CALL_NOADDR(3, em15_action_end_idle);                     \
      }                                                               \
    }                                                                 \
    KIT_FRAME_RETURN();                                               \
    KIT_END();                                                        \
  }

// 0x09d20750 em15_action_turn_smoothed_a
EM15_SMOOTHED_TURN(em15_action_turn_smoothed_a, 3)

// 0x09d20950 em15_action_turn_smoothed_b
EM15_SMOOTHED_TURN(em15_action_turn_smoothed_b, 10)

// A turn with the turning motions of turn record RECORD, until the turn routine reports it done.
#define EM15_TURN_WITH_MOTION(F, RECORD)                               \
  KIT_BODY(F) {                                                        \
    KIT_BEGIN(F);                                                      \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                \
    ::game::reg(R_S0) = ::game::reg(R_A0);                             \
    if (step_of(reg(R_S0)) == 0) {                                     \
      begin_turn(reg(R_S0));                                           \
      args2(reg(R_S0), RECORD);                                        \
      KIT_CALL_NOADDR(1, game_task::actor_turn_motion_start_toward);   \
    } else if (step_of(reg(R_S0)) == 1) {                              \
      args2(reg(R_S0), RECORD);                                        \
      KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);           \
      if ((reg(R_V0) & 0xFF) == 1) {                                   \
        set_step(reg(R_S0), 2);                                        \
        args2(reg(R_S0), TURN_FLAG);                                   \
        KIT_CALL_NOADDR(3, eboot::actor_flags_clear);                  \
        reg(R_A0) = reg(R_S0);                                         \
        KIT_CALL_NOADDR(4, em15_action_end_idle);                      \
      }                                                                \
    }                                                                  \
    KIT_FRAME_RETURN();                                                \
    KIT_END();                                                         \
  }

// 0x09d20800 em15_action_turn_with_motion_a
EM15_TURN_WITH_MOTION(em15_action_turn_with_motion_a, EM15_TURN_RECORD_A)

// 0x09d208a8 em15_action_turn_with_motion_b
EM15_TURN_WITH_MOTION(em15_action_turn_with_motion_b, EM15_TURN_RECORD_B)

// 0x09d20a00 em15_action_turn_to_point
// Motion 54, turning 512 units a frame toward where the target point lay at the start.
KIT_BODY(em15_action_turn_to_point) {
  KIT_BEGIN(em15_action_turn_to_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_turn(reg(R_S0));
    motion_args(reg(R_S0), 54);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + EM15_MONSTER_ANGLE_1956, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 target = psp_load_u16(reg(R_S0) + EM15_MONSTER_ANGLE_1956);
      const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
      const u32 d = kit::sub(target, yaw) & 0xFFFF;
      u32 next;
      if ((kit::add(d, POINT_TURN_STEP) & 0xFFFF) < SNAP_WINDOW) {
        next = target;
      } else if (d < HALF_TURN) {
        next = kit::add(yaw, POINT_TURN_STEP) & 0xFFFF;
      } else {
        next = kit::sub(yaw, POINT_TURN_STEP) & 0xFFFF;
      }
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, next);
    }
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = POINT_TURN_DONE_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2 && !layer_plays(reg(R_S0), LAYER1_FLAGS)) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
