// Three scripted reactions of the village characters to a conversation: the paired-motion
// reaction, the listening reaction and the side turn. Each is a step machine on the action step
// that its variant handler runs once a frame; the step picks a handler from the routine's table
// in the lobby data, a step past the table does nothing, and every handler leaves through the
// routine's shared exit. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

// 0x09abfa48 lobby_action_talk_react_pairs: motion pairs 650-653 on layers 0 and 1, then action
// 105. 16-byte frame: s0 the TalkContext +0, s1 the character +4, ra +8; 0x09abfbc4 reloads ra
// and 0x09abfbc8 restores s1 and s0 and returns.
constexpr kit::frame_layout LOBBY_ACTION_TALK_REACT_PAIRS_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(lobby_action_talk_react_pairs, inner(0x09abfa8c), inner(0x09abfab8), inner(0x09abfb0c),
            inner(0x09abfb38), inner(0x09abfb78), inner(0x09abfba8), inner(0x09abfbc4), inner(0x09abfbc8));
KIT_BODY(lobby_action_talk_react_pairs) {
  KIT_BEGIN(lobby_action_talk_react_pairs);
  KIT_FRAME_OPEN(LOBBY_ACTION_TALK_REACT_PAIRS_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = cs::talk_context();
  reg(R_V0) = cs::step_of(reg(R_S1));
  if (reg(R_V0) >= 6) goto leave;
  KIT_JUMP(psp_load_u32(TALK_REACT_PAIRS_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09abfa8c);  // step 0
  cs::mark_reaction(reg(R_S1));
  cs::step_advance(reg(R_S1));
  KIT_CALL_NOADDR_WITH(1, lobby_set_layer_motion_pair, kit::reg(R_S1), 651, 8, 0);
  goto leave;

  KIT_LABEL(0x09abfab8);  // step 1: 652 whenever the motion has ended; on once the talk is over
  cs::mark_reaction(reg(R_S1));
  if (cs::layer0_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(2, lobby_set_layer_motion_pair, kit::reg(R_S1), 652, 2, 0);
  }
  KIT_CALL_NOADDR_WITH(3, rec_type_flag, reg(R_S0), kit::reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 1) cs::step_advance(reg(R_S1));
  goto leave;

  KIT_LABEL(0x09abfb0c);  // step 2
  cs::mark_reaction(reg(R_S1));
  cs::step_advance(reg(R_S1));
  KIT_CALL_NOADDR_WITH(4, lobby_set_layer_motion_pair, kit::reg(R_S1), 653, 2, 0);
  goto leave;

  KIT_LABEL(0x09abfb38);  // step 3
  cs::mark_reaction(reg(R_S1));
  if (cs::layer0_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(5, lobby_set_layer_motion_pair, kit::reg(R_S1), 650, 8, 0);
    cs::set_countdown(reg(R_S1), 16);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09abfb78);  // step 4
  cs::mark_reaction(reg(R_S1));
  if (cs::countdown_done(reg(R_S1))) {
    cs::set_countdown(reg(R_S1), 128);
    cs::step_advance(reg(R_S1));
  }
  goto leave;

  KIT_LABEL(0x09abfba8);  // step 5: no mark in this one
  if (cs::countdown_done(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(6, lobby_obj_set_motion, kit::reg(R_S1), 0, 105);
  }

leave:
  KIT_LABEL(0x09abfbc4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09abfbc8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09abfdf0 lobby_action_listen (action 116): waits for the typing, nods, and turns back by the
// step the last turn left, for 10 frames, to the placed position; then the route's action or
// 106. 16-byte frame: s0 the character +0, ra +4; the handlers get a2 = the TalkContext;
// 0x09abffe0 reloads ra and 0x09abffe4 restores s0 and returns.
constexpr kit::frame_layout LOBBY_ACTION_LISTEN_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_action_listen, inner(0x09abfe30), inner(0x09abfe70), inner(0x09abfe9c), inner(0x09abfed8),
            inner(0x09abff14), inner(0x09abff54), inner(0x09abffe0), inner(0x09abffe4));
KIT_BODY(lobby_action_listen) {
  KIT_BEGIN(lobby_action_listen);
  KIT_FRAME_OPEN(LOBBY_ACTION_LISTEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = cs::talk_context();
  reg(R_V0) = cs::step_of(reg(R_S0));
  if (reg(R_V0) >= 6) goto leave;
  KIT_JUMP(psp_load_u32(LISTEN_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09abfe30);  // step 0: the typing counter skipped (-1) or at 111
  cs::mark_reaction(reg(R_S0));
  {
    const u32 typing = psp_load_u32(reg(R_A2) + LOBBY_CONTEXT_TALK_TYPING);
    if (typing == 0xFFFFFFFFu || kit::as_signed(typing) >= 111) cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09abfe70);  // step 1
  cs::mark_reaction(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1028, 8, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09abfe9c);  // step 2
  cs::mark_reaction(reg(R_S0));
  if (cs::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1008, 8, 0, 0);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09abfed8);  // step 3
  cs::mark_reaction(reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, rec_type_flag, reg(R_A2), kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    cs::set_countdown(reg(R_S0), 16);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09abff14);  // step 4
  cs::mark_reaction(reg(R_S0));
  if (cs::countdown_done(reg(R_S0))) {
    cs::set_turn_frames(reg(R_S0), 10);
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1001, 10, 0, 0);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09abff54);  // step 5: the turn back, then to the placed position
  cs::mark_reaction(reg(R_S0));
  if (cs::turn_frame(reg(R_S0), true)) {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_POSITION + i,
                    psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_PLACED_POSITION + i));
    }
    KIT_CALL_NOADDR_WITH(5, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(reg(R_S0), 106));
  }

leave:
  KIT_LABEL(0x09abffe0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09abffe4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ac0b20 lobby_action_side_turn: -10922 / 60 a frame for 60 frames to one side, and back by
// the same step once the talk is over; then the route's action or 107 (the position stays).
// 16-byte frame: s0 the character +0, ra +4; 0x09ac0d38 reloads ra and 0x09ac0d3c restores s0 and
// returns.
constexpr kit::frame_layout LOBBY_ACTION_SIDE_TURN_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_action_side_turn, inner(0x09ac0b60), inner(0x09ac0bb0), inner(0x09ac0c04), inner(0x09ac0c40),
            inner(0x09ac0c84), inner(0x09ac0cb4), inner(0x09ac0cf4), inner(0x09ac0d38), inner(0x09ac0d3c));
KIT_BODY(lobby_action_side_turn) {
  KIT_BEGIN(lobby_action_side_turn);
  KIT_FRAME_OPEN(LOBBY_ACTION_SIDE_TURN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = cs::talk_context();
  reg(R_V0) = cs::step_of(reg(R_S0));
  if (reg(R_V0) >= 7) goto leave;
  KIT_JUMP(psp_load_u32(SIDE_TURN_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ac0b60);  // step 0
  cs::mark_reaction(reg(R_S0));
  cs::prepare_turn(reg(R_S0), 0xD556, 60);
  KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1033, 8, 0, 0);
  cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac0bb0);  // step 1
  cs::mark_reaction(reg(R_S0));
  if (cs::turn_frame(reg(R_S0), false)) {
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1034, 8, 0, 0);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac0c04);  // step 2
  cs::mark_reaction(reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, rec_type_flag, reg(R_A2), kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    cs::set_countdown(reg(R_S0), 16);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac0c40);  // step 3
  cs::mark_reaction(reg(R_S0));
  if (cs::countdown_done(reg(R_S0))) {
    cs::set_countdown(reg(R_S0), 8);
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1035, 16, 0, 0);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac0c84);  // step 4
  cs::mark_reaction(reg(R_S0));
  if (cs::countdown_done(reg(R_S0))) {
    cs::set_turn_frames(reg(R_S0), 60);
    cs::step_advance(reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ac0cb4);  // step 5
  cs::mark_reaction(reg(R_S0));
  if (cs::turn_frame(reg(R_S0), true)) cs::step_advance(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ac0cf4);  // step 6
  cs::mark_reaction(reg(R_S0));
  KIT_CALL_NOADDR_WITH(5, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(reg(R_S0), 107));

leave:
  KIT_LABEL(0x09ac0d38);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac0d3c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
