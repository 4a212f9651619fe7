// The em82 monster's action group 1: the approach actions (turning toward the target point until
// the distance budget or the step timer is spent), the turning actions on the overlay's turn-motion
// tables, the turn to a point on motion 54, and the step-and-end and empty actions. Main thread
// only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 TURN_STEP = 64;  // at most 64 angle units a frame toward the target point
constexpr u32 LOWER_BUDGET = 1;
constexpr u32 SNAP_WINDOW = 1024, SNAP_HALF = 512, TURN_RATE = 512;
constexpr u32 SMALL_TURN_FLAG = 0x20000;  // in GAME_ACTOR_FLAG_SET_LOW
constexpr f32 TURN_DONE_FRAME = 60.0f;

// The step timer lowered by one; true once it is spent.
bool count_down() {
  const u32 left = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}

}  // namespace
}  // namespace game::em82

// An approach on RECORD: while approaching, until the budget is spent; else until the timer is.
#define EM82_APPROACH_ACTION(F, RECORD)                                                         \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                          \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    if (step() == 0) {                                                                          \
      EM82_STANDARD_START(1, RECORD);                                                           \
    } else if (step() == 1) {                                                                   \
      if (psp_load_u8(monster() + GAME_ACTOR_APPROACH) != 0) {                                  \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target_smoothed, ::kit::reg(R_S0), \
                             TURN_STEP, LOWER_BUDGET);                                          \
        if ((reg(R_V0) & 0xFF) == 1) EM82_END(3);                                               \
      } else if (count_down()) {                                                                \
        EM82_END(4);                                                                            \
      }                                                                                         \
    }                                                                                           \
    KIT_FRAME_RETURN();                                                                         \
    KIT_END();                                                                                  \
  }
// A timed approach on RECORD: turning every frame; a spent budget brings the timer to 1.
#define EM82_TIMED_APPROACH_ACTION(F, RECORD)                                                 \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                        \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                      \
    if (step() == 0) {                                                                        \
      EM82_STANDARD_START(1, RECORD);                                                         \
    } else if (step() == 1) {                                                                 \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target_smoothed, ::kit::reg(R_S0), \
                           TURN_STEP, LOWER_BUDGET);                                          \
      if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 1);       \
      if (count_down()) EM82_END(3);                                                          \
    }                                                                                         \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }
// A turn on the turning motions of TABLE, ended once the monster faces the target yaw.
#define EM82_TURN_ACTION(F, TABLE)                                         \
  KIT_BODY(F) {                                                            \
    KIT_BEGIN(F);                                                          \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                     \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                   \
    if (step() == 0) {                                                     \
      start_step();                                                        \
      reg(R_A0) = monster();                                               \
      reg(R_A1) = (TABLE);                                                 \
      KIT_CALL_NOADDR(1, game_task::actor_turn_with_motion_b);             \
    } else if (step() == 1) {                                              \
      reg(R_A0) = monster();                                               \
      reg(R_A1) = (TABLE);                                                 \
      KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);               \
      if ((reg(R_V0) & 0xFF) == 1) {                                       \
        set_step(2);                                                       \
        reg(R_A0) = monster();                                             \
        reg(R_A1) = SMALL_TURN_FLAG;                                       \
        KIT_CALL_NOADDR(3, eboot::actor_flags_clear);                      \
        reg(R_A0) = monster();                                             \
        KIT_CALL_NOADDR(4, em82_end_action);                               \
      }                                                                    \
    }                                                                      \
    KIT_FRAME_RETURN();                                                    \
    KIT_END();                                                             \
  }

namespace game::em82 {

// 0x09d1eeb0 em82_action_approach_motion_3 and 0x09d1ef88 em82_action_approach_motion_104: a0 the
// monster.
EM82_APPROACH_ACTION(em82_action_approach_motion_3, 3)
EM82_APPROACH_ACTION(em82_action_approach_motion_104, 104)

// 0x09d1f1a0 em82_action_approach_timed_motion_10 and 0x09d1f380
// em82_action_approach_timed_motion_104: a0 the monster.
EM82_TIMED_APPROACH_ACTION(em82_action_approach_timed_motion_10, 10)
EM82_TIMED_APPROACH_ACTION(em82_action_approach_timed_motion_104, 104)

// 0x09d1f050 em82_action_turn_motions_a and 0x09d1f0f8 em82_action_turn_motions_b: a0 the monster.
EM82_TURN_ACTION(em82_action_turn_motions_a, EM82_TURN_MOTION_TABLE_A)
EM82_TURN_ACTION(em82_action_turn_motions_b, EM82_TURN_MOTION_TABLE_B)

// 0x09d1f250 em82_action_turn_to_point_motion_54: a0 the monster. Motion 54 facing the target point:
// 512 angle units a frame toward it, snapping within -512 .. +511; after layer 0's frame 60, the end
// with layer 1's motion.
KIT_BODY(em82_action_turn_to_point_motion_54) {
  KIT_BEGIN(em82_action_turn_to_point_motion_54);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 54);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step() == 1) {
    const u32 target = psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET);
    const u32 yaw = psp_load_u32(monster() + GAME_ACTOR_YAW);
    const u32 d = kit::sub(target, yaw) & 0xFFFF;
    if ((kit::add(d, SNAP_HALF) & 0xFFFF) < SNAP_WINDOW) {
      psp_store_u32(monster() + GAME_ACTOR_YAW, target);
    } else if (d < 0x8000) {
      psp_store_u32(monster() + GAME_ACTOR_YAW, kit::add(yaw, TURN_RATE) & 0xFFFF);
    } else {
      psp_store_u32(monster() + GAME_ACTOR_YAW, kit::sub(yaw, TURN_RATE) & 0xFFFF);
    }
    EM82_FRAME_TEST(3, eboot::animation_frame_reached_test, 0, TURN_DONE_FRAME);
    if (reg(R_V0) != 0) set_step(2);
  } else if (step() == 2 && layer_ended(1)) {
    EM82_END(4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ef78 em82_action_step_and_end: a0 the monster; the step past the current one, then on into
// em82_end_action.
KIT_BODY(em82_action_step_and_end) {
  KIT_BEGIN(em82_action_step_and_end);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, kit::add(psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES), 1) & 0xFF);
  KIT_TAIL(em82_end_action);
  KIT_END();
}

// 0x09d1f378 em82_action_empty
KIT_BODY(em82_action_empty) {
  KIT_ENTER(em82_action_empty);
  KIT_RETURN();
}

}  // namespace game::em82
