// The frame routine of actions 157 and 170 (the step's routine from a table in the lobby data,
// run in its 16-byte frame: s0 +8 the character, ra +12) and the scene turn that spawns the
// scene record before the eight-frame turn.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 25;

u32 ch() { return reg(R_S0); }
u32 byte_timer(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }

}  // namespace

// 0x09ad3758 lobby_action_show_steps: the step's routine (a1 the table, v1 the routine's address);
// 25 and above go straight to the common exit.
KIT_ENTRIES(lobby_action_show_steps);
KIT_BODY(lobby_action_show_steps) {
  KIT_BEGIN(lobby_action_show_steps);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = cs::step_of(ch());
  if (reg(R_V0) < STEPS) {
    reg(R_A1) = SEQ157_STEPS;
    reg(R_V1) = psp_load_u32(reg(R_A1) + 4 * reg(R_V0));
    KIT_JUMP(reg(R_V1));
  }
  KIT_TAIL(psp_func_09AD3EF0);
  KIT_END();
}

// 0x09ad3924 lobby_seq157_scene_turn: on the last frame of the count the scene record, whose
// call returns into the turn's entry; otherwise straight on into the turn.
KIT_ENTRIES(lobby_seq157_scene_turn);
KIT_BODY(lobby_seq157_scene_turn) {
  KIT_BEGIN(lobby_seq157_scene_turn);
  if (byte_timer(ch()) == 1) {
    reg(R_A0) = ch();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(1, scene_rec_init_b);
    KIT_TAIL(lobby_seq157_turn_entry);
  }
  reg(R_V1) = byte_timer(ch());
  KIT_TAIL(lobby_seq157_turn_steps);
  KIT_END();
}

}  // namespace game::lobby_task
