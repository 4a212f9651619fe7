// em21 action handlers of the stance-0 idle loop and its short motion chains (group 0), the wait
// for the state record before the monster appears (group 5, action 4) and the stance-4 motion of
// group 7. Each runs one step of its action per frame on the step byte +469, in the 16-byte
// handler frame of em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

constexpr u32 LAYERS = 3;
constexpr u32 IDLE_MOTION_ID = 1001, LAYER_ID_STRIDE = 200;
constexpr u32 COUNTDOWN_BLEND = 10;
constexpr u32 RECORD_WAITING = 2;  // the state byte while the record holds the monster back

}  // namespace
}  // namespace game::em21

// The three idle layer motions (1001, 1201, 1401), each unless its layer plays it already; the
// layer number lives in s1 across the calls.
#define EM21_IDLE_LAYERS(N, BLEND)                                                                      \
  for (::kit::reg(R_S1) = 0; ::kit::reg(R_S1) < ::game::em21::LAYERS;                                   \
       ::kit::reg(R_S1) = kit::add(::kit::reg(R_S1), 1)) {                                              \
    if (psp_load_u16(::game::em21::actor() + GAME_ACTOR_MOTION_ID + 2 * ::kit::reg(R_S1)) ==            \
        ::game::em21::IDLE_MOTION_ID + ::game::em21::LAYER_ID_STRIDE * ::kit::reg(R_S1)) {              \
      continue;                                                                                         \
    }                                                                                                   \
    ::kit::reg(R_A0) = ::game::em21::actor();                                                           \
    ::kit::reg(R_A1) = ::game::em21::IDLE_MOTION_ID + ::game::em21::LAYER_ID_STRIDE * ::kit::reg(R_S1); \
    ::kit::reg(R_A2) = (BLEND);                                                                         \
    ::kit::reg(R_A3) = 0;                                                                               \
    ::kit::reg(R_T0) = ::kit::reg(R_S1);                                                                \
    KIT_CALL_NOADDR(N, ::game::game_task::actor_set_layer_motion);                                      \
  }

namespace game::em21 {

// 0x09d1e5b0 em21_action_layers_countdown: action (0, 0). The idle layers, then the timer runs
// down and raises the action-finished flag; the step stays 1. s1 holds the layer (frame: s1 +4).
KIT_BODY(em21_action_layers_countdown) {
  KIT_BEGIN(em21_action_layers_countdown);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    EM21_IDLE_LAYERS(1, COUNTDOWN_BLEND)
  } else if (step_of(actor()) == 1) {
    if (steps::count_ran_out(actor())) psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e690 em21_action_layers_idle: action (0, 1), the idle loop; it ends only while the
// decision byte is set. s1 holds the layer (frame: s1 +4).
KIT_BODY(em21_action_layers_idle) {
  KIT_BEGIN(em21_action_layers_idle);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    EM21_IDLE_LAYERS(2, 0)
  } else if (step_of(actor()) == 1) {
    if (steps::decision_set(actor()) && motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e790 em21_action_motion25_end0: action (0, 2): motion 25, then motion 1 from frame 92,
// then the idle loop.
KIT_BODY(em21_action_motion25_end0) {
  KIT_BEGIN(em21_action_motion25_end0);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 25, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 1, 0, 92);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(4, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e860 em21_action_motion_chain_stance1: actions (0, 4) and (0, 9), a1 = the variant:
// motion 123 (variant 1) or 121, then 122 in stance 1, then 124, then the idle loop. The variant
// lives in s1 across the set-up (frame: s1 +4).
KIT_BODY(em21_action_motion_chain_stance1) {
  KIT_BEGIN(em21_action_motion_chain_stance1);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), reg(R_S1) == 1 ? 123 : 121, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 122, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 124, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (motion_ended(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(5, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1ec20 em21_action_motion62_end0: actions (0, 7), (0, 20), (0, 21), (0, 22): motion 62,
// then the idle loop.
KIT_BODY(em21_action_motion62_end0) {
  KIT_BEGIN(em21_action_motion62_end0);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 62, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d272e0 em21_action_await_record: action (5, 4). Waits in step 0 (state byte 2) until the
// state record lets the monster appear, then sends it into stance 4 and action (2, 0).
KIT_BODY(em21_action_await_record) {
  KIT_BEGIN(em21_action_await_record);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_MODE, RECORD_WAITING);
    } else {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
      MONSTER_CHANGE_ACTION_NOADDR(2, ::game::em21::steps::actor(), 2, 0, 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27368 em21_action_motion100_end4_b: action (7, 16): motion 100 in stance 4, then action
// (2, 0) once the motion has ended and the decision byte is set.
KIT_BODY(em21_action_motion100_end4_b) {
  KIT_BEGIN(em21_action_motion100_end4_b);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 100, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
  } else if (step_of(actor()) == 1) {
    if (steps::decision_set(actor()) && motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
