// em21 action handlers of group 2 that run a long piece of work from their first step: motion 110
// along the motion curves of set 0, the turn to the target before a waypoint run, the rise to the
// ground height, the sink to the lowest height, and the hold at the ground height. Handler frames
// as in em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

constexpr u32 WAYPOINT_RUN_ACTION = 10, WAYPOINT_RUN_MODE = 3;
constexpr f32 CLIMB_FORWARD_SPEED = 20.0f;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
constexpr f32 HOLD_END_FRAME = 10.0f;

inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }

// The start of a climb: speeds, acceleration and the X and Z movement angles.
inline void climb_start(f32 speed, f32 acceleration) {
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, CLIMB_FORWARD_SPEED);
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, speed);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, acceleration);
  psp_store_u32(move_angles(), 0);
  psp_store_u32(move_angles() + 8, 0);
}

}  // namespace
}  // namespace game::em21

// The move of a climb step: the yaw into the Y angle, then the move with the acceleration.
#define EM21_CLIMB_MOVE(N)                                                                      \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));       \
  ::kit::reg(R_A0) = actor();                                                                   \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                               \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_move_and_accelerate)

// The area effect b with the size 8.0.
#define EM21_AREA_EFFECT_B(N)                                  \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;         \
  KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::steps::actor())

namespace game::em21 {

// 0x09d1ff40 em21_action_motion110_substate: action (2, 6): motion 110 along curve set 0 until
// the action is changed from outside.
KIT_BODY(em21_action_motion110_substate) {
  KIT_BEGIN(em21_action_motion110_substate);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(1, em21_motion_curve_step, ::game::em21::steps::actor());
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 110, 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, em21_motion_curve_start);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20288 em21_action_turn_to_target: action (2, 9): the table turn toward the target, then
// the waypoint run (2, 10) with mode 3, repeated while the decision byte is set.
KIT_BODY(em21_action_turn_to_target) {
  KIT_BEGIN(em21_action_turn_to_target);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 2) {
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(1, ::game::em21::steps::actor(), 2, WAYPOINT_RUN_ACTION, WAYPOINT_RUN_MODE);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = EM21_TURN_TABLE_TO_TARGET;
    KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::game::em21::steps::actor(), 2, WAYPOINT_RUN_ACTION, WAYPOINT_RUN_MODE);
    }
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    reg(R_A0) = actor();
    reg(R_A1) = EM21_TURN_TABLE_TO_TARGET;
    KIT_CALL_NOADDR(5, game_task::actor_turn_motion_start_toward);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1ffe8 em21_action_rise: action (2, 7): motion 104 while climbing (2.0 up, 4.0 more a
// frame, at most 50.0) until above the ground height; there motion 134 and the area effect b.
KIT_BODY(em21_action_rise) {
  KIT_BEGIN(em21_action_rise);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(1, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  } else if (step_of(actor()) == 1) {
    EM21_CLIMB_MOVE(2);
    if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) > 50.0f) {
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, 50.0f);
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, 0.0f);
    }
    if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) > psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT)) {
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT));
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 134, 0, 0);
      EM21_AREA_EFFECT_B(4);
    }
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(5, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 104, 0, 0);
    KIT_CALL_NOADDR_WITH(7, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    climb_start(2.0f, 4.0f);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20140 em21_action_sink: action (2, 8): motion 105 while sinking (2.0 down, 4.0 more a
// frame, at most 50.0) until below the lowest height; there motion 135.
KIT_BODY(em21_action_sink) {
  KIT_BEGIN(em21_action_sink);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(1, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  } else if (step_of(actor()) == 1) {
    EM21_CLIMB_MOVE(2);
    if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) < -50.0f) {
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, -50.0f);
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, 0.0f);
    }
    if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 135, 0, 0);
    }
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 105, 0, 0);
    KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    climb_start(-2.0f, -4.0f);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20df0 em21_action_hold_at_ground_height: action (2, 15): on the ground height with motion
// 121 and the area effect b, ending as layer 0 crosses frame 10.
KIT_BODY(em21_action_hold_at_ground_height) {
  KIT_BEGIN(em21_action_hold_at_ground_height);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 1) {
    set_step(actor(), 2);
    EM21_AREA_EFFECT_B(1);
  }
  if (step_of(actor()) == 2) {
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = HOLD_END_FRAME;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 121, 0, 0);
    KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
