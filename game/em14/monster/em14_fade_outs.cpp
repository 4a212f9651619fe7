// The em14 fade-out actions: a closing motion sequence, then (but for the unlinked one) a linked
// world object kept for a countdown that runs only while the status object's record allows it,
// the model faded out over 150 frames, and action 5/3 (mode 4) asked while the controlled byte
// is set. 16-byte frames, ra +12: the monster in s0 (+8), but for the drop (s1 the monster +8,
// s0 the em14 block +4). Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_fade_steps.h"
#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

using namespace steps;

}  // namespace

// 0x09d256c0 em14_fade_out_a: motion 68 (the camera event at frame 212), the end wait, the
// linked countdown and the fade; step 99, set elsewhere, returns to action 0/1 once layer 0 has
// run out.
KIT_BODY(em14_fade_out_a) {
  KIT_BEGIN(em14_fade_out_a);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  psp_store_u16(EM14_M + GAME_ACTOR_COUNTDOWN_698_, 5);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_status, EM14_M, 0, 0);
  if (step_of(EM14_M) == 0) {
    raise_step(EM14_M);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 68, 0, 0);
    handler::clear_flag_bit_1();
    handler::set_state(3);
    KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), EM14_M);
  } else if (step_of(EM14_M) == 1) {
    EM14_FRAME_TEST(4, animation_frame_window_test, 212.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(5, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 2, EM14_M);
    EM14_END_WAIT(6)
  } else if (step_of(EM14_M) == 2) {
    EM14_LINKED_COUNTDOWN(7)
  } else if (step_of(EM14_M) == 3) {
    EM14_FADE(8);
  } else if (step_of(EM14_M) == 99 && !layer_running(EM14_M, 0)) {
    handler::set_state(0);
    KIT_CALL_NOADDR_WITH(9, em14_enter_action_0_1, EM14_M);
    note_pair(EM14_M);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25918 em14_fade_out_b: motion 105 (kept when playing) then motion 97, or motion 97 at
// once from a 1096-1098 motion; then the end wait, the linked countdown and the fade.
KIT_BODY(em14_fade_out_b) {
  KIT_BEGIN(em14_fade_out_b);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  psp_store_u16(EM14_M + GAME_ACTOR_COUNTDOWN_698_, 5);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_status, EM14_M, 0, 0);
  if (step_of(EM14_M) == 0) {
    raise_step(EM14_M);
    KIT_CALL_NOADDR_WITH(2, em14_motion_1096_1098_test, EM14_M);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), EM14_M);
      handler::set_state(3);
      raise_step(EM14_M);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM14_M, 97, 0, 0);
    } else {
      handler::set_state(4);
      if (psp_load_u16(EM14_M + GAME_ACTOR_MOTION_ID) != 1105) KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM14_M, 105, 0, 0);
    }
    handler::clear_flag_bit_1();
  } else if (step_of(EM14_M) == 1) {
    handler::set_state(gate_open(EM14_M) ? 3 : 4);
    if (!layer_running(EM14_M, 0)) {
      handler::set_state(3);
      KIT_CALL_NOADDR_WITH(6, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), EM14_M);
      raise_step(EM14_M);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM14_M, 97, 0, 0);
    }
  } else if (step_of(EM14_M) == 2) {
    EM14_END_WAIT(8)
  } else if (step_of(EM14_M) == 3) {
    EM14_LINKED_COUNTDOWN(9)
  } else if (step_of(EM14_M) == 4) {
    EM14_FADE(10);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d254e8 em14_fade_out_unlinked: the gauge ended and the kind's first parameters loaded,
// motions 38 and 34, 2400 frames while the record allows it (no linked object), then the fade.
KIT_BODY(em14_fade_out_unlinked) {
  KIT_BEGIN(em14_fade_out_unlinked);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, EM14_M, 1);
  if (step_of(EM14_M) == 0) {
    raise_step(EM14_M);
    KIT_CALL_NOADDR_WITH(2, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR), EM14_M);
    set_countdown(EM14_M, UNLINKED_FRAMES);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge1_end, EM14_M);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_clear_halfwords_1108_1220, EM14_M);
    handler::set_state(0);
    handler::clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM14_M, 38, 0, 0);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_load_kind_params, EM14_M, 1);
  } else if (step_of(EM14_M) == 1) {
    if (!layer_running(EM14_M, 0)) {
      raise_step(EM14_M);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM14_M, 34, 0, 0);
    }
  } else if (step_of(EM14_M) == 2) {
    KIT_CALL_NOADDR_WITH(8, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), EM14_M);
    if (reg(R_V0) != 0 && count_ran_out(EM14_M)) {
      raise_step(EM14_M);
      set_countdown(EM14_M, FADE_FRAMES);
    }
  } else if (step_of(EM14_M) == 3) {
    EM14_FADE(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
