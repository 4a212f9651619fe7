// The second village character type: its dispatcher, the idle cycle (motion 1040 held, broken
// by 1041 or 1042) and the talk reaction, whose six steps are entries of its own reached
// through a table in the lobby data and run in the reaction's 64-byte frame (the character in s0
// +48, the lobby context in s1 +52, ra +60; the layout is ours), leaving through its common end.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 TALK_STEPS = 6;

u32 ch() { return reg(R_S0); }
u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
void set_steps(u32 c, u32 step, u32 sub) {
  cs::set_step(c, step);
  set_sub_step(c, sub);
}
bool no_turn(u32 c) { return kit::sext8(psp_load_u8(c + LOBBY_CHARACTER_NO_TURN)) == 1; }

}  // namespace

// 0x09acb2a0 lobby_char_actions_100_idle: action 100 the talk reaction, any other the idle cycle.
KIT_BODY(lobby_char_actions_100_idle) {
  KIT_ENTER(lobby_char_actions_100_idle);
  if (psp_load_u8(reg(R_A0) + LOBBY_CHARACTER_ACTION_NUMBER) == 100) KIT_TAIL(lobby_talk_reaction);
  KIT_TAIL(lobby_idle_cycle_1040);
}

// 0x09acb2e0 lobby_idle_cycle_1040: motion 1040 for 0 to 255 frames, then by a draw's remainder
// of 100: below 20 another hold, below 70 motion 1041, else 1042, each played out.
KIT_ENTRIES(lobby_idle_cycle_1040);
KIT_BODY(lobby_idle_cycle_1040) {
  KIT_BEGIN(lobby_idle_cycle_1040);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0 && sub_step(ch()) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    cs::set_countdown(ch(), reg(R_V0) & 255);
    set_sub_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1040, 0, 0, 0);
  } else if (cs::step_of(ch()) == 0 && sub_step(ch()) == 1) {
    if (cs::idle_countdown_done(ch())) {
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      const u32 m = (reg(R_V0) & 0xFFFF) % 100;
      set_steps(ch(), m < 20 ? 0 : (m < 70 ? 1 : 2), 0);
    }
  } else if (cs::step_of(ch()) == 1 || cs::step_of(ch()) == 2) {
    if (sub_step(ch()) == 0) {
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), cs::step_of(ch()) == 1 ? 1041 : 1042, 0, 0, 0);
      set_sub_step(ch(), 1);
    } else if (sub_step(ch()) == 1) {
      if (cs::layer0_ended(ch())) set_steps(ch(), 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acb498 lobby_talk_reaction: the step's routine from TALK_REACTION_STEPS, with the character
// in s0 and the lobby context in s1; 6 and above return. The steps are inner entries that run in
// this frame and leave through its common end: 0x09acb8fc reloads ra, 0x09acb900 restores s0 and
// s1 and releases the frame.
constexpr kit::frame_layout LOBBY_TALK_REACTION_FRAME{64, {{R_S0, 48}, {R_S1, 52}, {R_RA, 60}}};
KIT_ENTRIES(lobby_talk_reaction, inner(0x09acb4d8), inner(0x09acb780), inner(0x09acb7c0), inner(0x09acb7fc),
            inner(0x09acb838), inner(0x09acb890), inner(0x09acb8fc), inner(0x09acb900));
KIT_BODY(lobby_talk_reaction) {
  KIT_BEGIN(lobby_talk_reaction);
  KIT_FRAME_OPEN(LOBBY_TALK_REACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = cs::talk_context();
  reg(R_V0) = cs::step_of(ch());
  if (reg(R_V0) < TALK_STEPS) KIT_JUMP(psp_load_u32(TALK_REACTION_STEPS + 4 * reg(R_V0)));
  goto release;

  // lobby_talk_reaction_start: a ten-frame turn to the own player prepared (none with the no-turn
  // byte), the pose motion 1043.
  KIT_LABEL(0x09acb4d8);
  cs::mark_reaction(ch());
  if (!no_turn(ch())) {
    cs::set_turn_frames(ch(), 10);
    RS_OWN_PLAYER(1, R_V0);
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_STEP,
                  cs::facing_turn(ch(), route_steering::fl(reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD),
                                  route_steering::fl(reg(R_V0) + PLAYER_CHARACTER_Z)));
  } else {
    cs::set_turn_frames(ch(), 0);
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_AMOUNT, 0);
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_STEP, 0);
  }
  KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1043, 4, 0, 0);
  cs::set_step(ch(), 1);
  goto step_end;

  KIT_LABEL(0x09acb780);  // lobby_talk_reaction_turn: no call, so ra is left to the release
  cs::mark_reaction(ch());
  if (cs::turn_frame(ch(), false)) cs::set_step(ch(), 2);
  goto release;

  KIT_LABEL(0x09acb7c0);  // lobby_talk_reaction_pose: motion 1051 once the turning motion has played
  cs::mark_reaction(ch());
  if (cs::layer0_ended(ch())) {
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1051, 0, 0, 0);
    cs::set_step(ch(), 3);
  }
  goto step_end;

  KIT_LABEL(0x09acb7fc);  // lobby_talk_reaction_wait: until the talk releases the character, then 16 frames
  cs::mark_reaction(ch());
  KIT_CALL_NOADDR_WITH(4, rec_type_flag, reg(R_S1), kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    cs::set_countdown(ch(), 16);
    cs::set_step(ch(), 4);
  }
  goto step_end;

  KIT_LABEL(0x09acb838);  // lobby_talk_reaction_hold: the 16 frames, then the turn back prepared in motion 1040
  cs::mark_reaction(ch());
  if (cs::countdown_done(ch())) {
    cs::set_turn_frames(ch(), no_turn(ch()) ? 0 : 10);
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1040, 10, 0, 0);
    cs::set_step(ch(), 5);
  }
  goto step_end;

  // lobby_talk_reaction_turn_back: the turn undone, then the route's action (146, the idle cycle,
  // without a route).
  KIT_LABEL(0x09acb890);
  cs::mark_reaction(ch());
  if (cs::turn_frame(ch(), true)) {
    KIT_CALL_NOADDR_WITH(6, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(ch(), 146));
  }
step_end:
  KIT_LABEL(0x09acb8fc);  // lobby_talk_reaction_exit
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09acb900);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
