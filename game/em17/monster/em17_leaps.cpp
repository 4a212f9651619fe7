// The em17 leap and hop actions: from the ground through the air and back within one action. The
// leap runs its steps through the step table of the overlay's data; the two hops are step
// machines of their own. Each ends with the floor tail and leaves the landing countdown at 150.
// Each runs once per update from the action run with the monster in a0. Main thread only, while
// the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// The leap's 16-byte frame: s1 (the em17 block, monster + 1936) +4, s0 (the monster) +8, ra +12.
constexpr u32 S1_SLOT = 4;
constexpr u32 LEAP_STEP_COUNT = 6;
constexpr u32 AIR_STANCE = 2;
constexpr u32 JUMP_MOTION = 18, SINK_MOTION = 11, LAND_MOTION = 19;
constexpr u32 LEAP_CURVES = 2, HOP_CURVES = 3, LAND_EVENT = 2, LANDING_COUNTDOWN = 150;
constexpr f32 LIFT_FRAME = 96.0f, TURN_FROM = 50.0f, TURN_UNTIL = 114.0f, CURVES_FROM = 30.0f;
constexpr f32 DESCEND_WITHIN = 800.0f;
constexpr f32 HOP_SPEED = 20.0f, HOP_FORWARD_FRAME = 90.0f, HOP_BACK_FRAME = 30.0f;

void jump_start(u32 m, u32 next) {
  set_step(m, next);
  set_stance(m, 0);
  clear_motion_starting(m);
  motion_args(m, JUMP_MOTION);
}
void monster_arg(u32 m) { reg(R_A0) = m; }
f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
f32 floor_height(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
// Step, stance and height of a landing, then the camera event's registers.
void land(u32 m) {
  set_stance(m, 0);
  psp_store_float(m + GAME_ACTOR_POSITION_Y, floor_height(m));
  camera_args(m, LAND_EVENT);
}

}  // namespace

// 0x09d219d8 em17_action_leap_and_land: a0 the monster. Word s of EM17_LEAP_STEPS names step s's
// continuation; every continuation ends in the tail 0x09d21c6c, which loads the floor height into
// f0 for the clamp 0x09d21c70.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, S1_SLOT}}};
KIT_ENTRIES(em17_action_leap_and_land, inner(0x09d21a18), inner(0x09d21a4c), inner(0x09d21a90),
            inner(0x09d21b30), inner(0x09d21bc8), inner(0x09d21c40), inner(0x09d21c6c), inner(0x09d21c70));
KIT_BODY(em17_action_leap_and_land) {
  KIT_BEGIN(em17_action_leap_and_land);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM17_MONSTER_OWN_BLOCK);
  reg(R_V0) = step_of(reg(R_S0));
  if (reg(R_V0) < LEAP_STEP_COUNT) KIT_JUMP(psp_load_u32(EM17_LEAP_STEPS + 4 * reg(R_V0)));
  goto tail;

  KIT_LABEL(0x09d21a18);  // em17_leap_start: motion 18 and on into the lift wait
  jump_start(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  monster_arg(reg(R_S0));
  KIT_CALL(0x09d21a44, eboot::actor_clear_velocity_acceleration);  // returns into the lift wait
  // 0x09d21a4c em17_leap_wait_lift_frame
  frame_args(reg(R_S0), LIFT_FRAME);
  KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto tail;
  next_step(reg(R_S0));
  monster_arg(reg(R_S0));
  KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
  monster_arg(reg(R_S0));
  reg(R_A1) = LEAP_CURVES;
  KIT_CALL_NOADDR(5, em17_move_curves_start);
  psp_store_u8(reg(R_S0) + EM17_MONSTER_SURVIVAL_HOLD, 0);
  goto tail;

  KIT_LABEL(0x09d21a90);  // em17_leap_rise: the turn in frames [50, 114), the curves from 30
  frame_args(reg(R_S0), TURN_FROM);
  KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    frame_args(reg(R_S0), TURN_UNTIL);
    KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) {
      monster_arg(reg(R_S0));
      reg(R_A1) = psp_load_u16(reg(R_S0) + EM17_MONSTER_TURN_STEP);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(8, game_task::actor_turn_toward_target);
    }
  }
  frame_args(reg(R_S0), CURVES_FROM);
  KIT_CALL_NOADDR(9, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    set_stance(reg(R_S0), AIR_STANCE);
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(10, em17_move_curves_step);
  }
  if (layer_ended(reg(R_S0))) next_step(reg(R_S0));
  goto tail;

  KIT_LABEL(0x09d21b30);  // em17_leap_begin_descent: a curve's end within 800 of the floor
  monster_arg(reg(R_S0));
  KIT_CALL_NOADDR(11, em17_move_curves_step);
  if ((reg(R_V0) & 0xFF) == 0 || !(height(reg(R_S0)) <= floor_height(reg(R_S0)) + DESCEND_WITHIN)) goto tail;
  next_step(reg(R_S0));
  motion_args(reg(R_S0), SINK_MOTION);
  KIT_CALL_NOADDR(12, game_task::actor_set_motion);
  monster_arg(reg(R_S0));
  KIT_CALL_NOADDR(13, eboot::actor_clear_velocity_acceleration);
  touch_down_speed(reg(R_S0));
  goto tail;

  KIT_LABEL(0x09d21bc8);  // em17_leap_descend: down to the floor, then motion 19
  move_args(reg(R_S0));
  KIT_CALL_NOADDR(14, game_task::actor_move_by_velocity);
  if (height(reg(R_S0)) <= floor_height(reg(R_S0))) {
    next_step(reg(R_S0));
    motion_args(reg(R_S0), LAND_MOTION);
    KIT_CALL_NOADDR(15, game_task::actor_set_motion);
    land(reg(R_S0));
    KIT_CALL_NOADDR(16, eboot::camera_shake_from_actor);
  }
  goto tail;

  KIT_LABEL(0x09d21c40);  // em17_leap_finish: motion 19's end, then the ground action
  if (layer_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + EM17_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);
    next_step(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(17, em17_end_action);
  }

tail:
  KIT_LABEL(0x09d21c6c);  // em17_leap_tail
  guest_regs.f[0] = floor_height(reg(R_S0));
  KIT_LABEL(0x09d21c70);  // em17_leap_clamp_and_return: f0 = the floor height
  if (height(reg(R_S0)) < guest_regs.f[0]) psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, guest_regs.f[0]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A hop: motion 18 with flight curve set 3 at forward speed SPEED; from frame FROM the curves
// carry it; it lands with motion 19 once a curve has ended at or below the floor height.
#define EM17_HOP(F, SPEED, FROM)                                                          \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                                      \
    if (step_of(reg(R_S0)) == 0) {                                                        \
      jump_start(reg(R_S0), 1);                                                           \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                    \
      monster_arg(reg(R_S0));                                                             \
      reg(R_A1) = HOP_CURVES;                                                             \
      KIT_CALL_NOADDR(2, em17_move_curves_start);                                         \
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, (SPEED));                     \
      psp_store_u8(reg(R_S0) + EM17_MONSTER_SURVIVAL_HOLD, 0);                            \
    } else if (step_of(reg(R_S0)) == 1) {                                                 \
      frame_args(reg(R_S0), (FROM));                                                      \
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);                            \
      if (reg(R_V0) != 0) {                                                               \
        set_stance(reg(R_S0), AIR_STANCE);                                                \
        monster_arg(reg(R_S0));                                                           \
        KIT_CALL_NOADDR(4, em17_move_curves_step);                                        \
        if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= floor_height(reg(R_S0))) {    \
          motion_args(reg(R_S0), LAND_MOTION);                                            \
          KIT_CALL_NOADDR(5, game_task::actor_set_motion);                                \
          set_step(reg(R_S0), 2);                                                         \
          land(reg(R_S0));                                                                \
          KIT_CALL_NOADDR(6, eboot::camera_shake_from_actor);                             \
        }                                                                                 \
      }                                                                                   \
    } else if (step_of(reg(R_S0)) == 2) {                                                 \
      if (layer_ended(reg(R_S0))) {                                                       \
        psp_store_u16(reg(R_S0) + EM17_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);             \
        set_step(reg(R_S0), 3);                                                           \
        monster_arg(reg(R_S0));                                                           \
        KIT_CALL_NOADDR(7, em17_end_action);                                              \
      }                                                                                   \
    }                                                                                     \
    floor_clamp(reg(R_S0));                                                               \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }

// 0x09d21ca0 em17_action_hop_forward: a0 the monster. Forward speed 20, the curves from frame 90.
EM17_HOP(em17_action_hop_forward, HOP_SPEED, HOP_FORWARD_FRAME)

// 0x09d21e20 em17_action_hop_back: a0 the monster. Forward speed -20, the curves from frame 30.
EM17_HOP(em17_action_hop_back, -HOP_SPEED, HOP_BACK_FRAME)

}  // namespace game::em17
