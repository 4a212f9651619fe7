// The em75 hand-over actions of group routine 0x09D34F08: a turn in a frame window of its
// motion, two timed holds, a counted motion loop and one motion played once, each ending in one
// fixed follow-up request that step 2 repeats while +1755 is set. Guest code: only with the CPU
// token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 TURN_HOLD = 5;  // +862 on every call of the turn
constexpr u32 LAST_TURN = 8;

// The turn's frame window and rate: kinds 76 and 88 turn slower over a later window.
bool slow_turner(u32 actor) { return steps::kind_of(actor) == 76 || steps::kind_of(actor) == 88; }
f32 window_start(u32 actor) { return slow_turner(actor) ? 94.0f : 52.0f; }
f32 window_end(u32 actor) { return slow_turner(actor) ? 208.0f : 122.0f; }
f32 turn_rate(u32 actor) { return slow_turner(actor) ? 574.0f : 936.0f; }

}  // namespace

// 0x09d2f848 em75_action_turn: a0 the actor. Motion 65 turning the yaw down by rate x motion
// speed per call inside the kind's frame window, then (4, 15) in mode 3.
KIT_BODY(em75_action_turn) {
  KIT_BEGIN(em75_action_turn);
  steps::open_handler();
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, TURN_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    EM75_BEGUN_START(1, 65);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_REACHED(2, window_start(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EM75_FRAME_REACHED(3, window_end(reg(R_S0)));
      if (reg(R_V0) == 0) {
        const u32 turn = kit::trunc_w(turn_rate(reg(R_S0)) * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED)) & 0xFFFF;
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), turn));
      }
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), LAST_TURN));
      EM75_REQUEST(4, 4, 15, 3);
    }
  } else {
    EM75_HANDOVER_REPEAT(5, 4, 15, 3);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d300b0 em75_action_timed_hold_a: a0 the actor. Motion 76 held while the action timer runs
// down, then (0, 22) in mode 4; +975 marked 4 first and the kind's behaviour call last on every
// call.
KIT_BODY(em75_action_timed_hold_a) {
  KIT_BEGIN(em75_action_timed_hold_a);
  steps::open_handler();
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(reg(R_S0)) == 0) {
    EM75_BEGUN_START(2, 76);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      EM75_REQUEST(3, 0, 22, 4);
    }
  } else {
    EM75_HANDOVER_REPEAT(4, 0, 22, 4);
  }
  KIT_CALL_NOADDR_WITH(5, ::game::game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d30408 em75_action_timed_hold_b: a0 the actor. Motion 97 (begun after the motion, +1040
// untouched) held while the action timer runs down, then the slot triple and (4, 17) in mode 3;
// +1520 := 5 and +975 marked 4 first, the kind's behaviour call last on every call.
KIT_BODY(em75_action_timed_hold_b) {
  KIT_BEGIN(em75_action_timed_hold_b);
  steps::open_handler();
  steps::mark_special(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0));
    steps::mark_frame(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      EM75_REQUEST(5, 4, 17, 3);
    }
  } else {
    EM75_HANDOVER_REPEAT(6, 4, 17, 3);
  }
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d302e0 em75_action_counted_motion_loop: a0 the actor; restarts motion 96 also in step 2.
EM75_COUNTED_LOOP_96(em75_action_counted_motion_loop, true)

// 0x09d301b0 em75_action_hand_over_after_motion: a0 the actor. Motion 95 to its end, then (4,
// 13) in mode 3; +975 marked 3 on every call, +1520 raised to 5 in steps 1 and 2.
KIT_BODY(em75_action_hand_over_after_motion) {
  KIT_BEGIN(em75_action_hand_over_after_motion);
  steps::open_handler();
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step_of(reg(R_S0)) == 0) {
    EM75_BEGUN_START(2, 95);
    steps::mark_frame(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    steps::raise_special(reg(R_S0));
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      EM75_REQUEST(3, 4, 13, 3);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    steps::raise_special(reg(R_S0));
    EM75_HANDOVER_REPEAT(4, 4, 13, 3);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
