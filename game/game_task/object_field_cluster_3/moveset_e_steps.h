// The steps that move set E's action routines share besides those of move sets A and C (motion
// requests, the motion mode, frame ranges, attack objects, the return to neutral and the
// changes of action): the pending reaction, the cancel window and the command latch. The
// macros keep the character in s0 and make calls without a site. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_field_cluster_3/moveset_c_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

constexpr u32 ME_REACTION_ACTION = 5;

// The command latch rule of the chains: command 2 latches 1, command 1 latches 2 (when ONE).
inline void me_latch(u32 pc, bool one) {
  const u32 c = psp_load_u32(pc + PLAYER_CHARACTER_STATE_4384);
  if (c == 2) {
    psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
  } else if (one && c == 1) {
    psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, 2);
  }
}

// The pending reaction: a reaction of kind 1 starts action 5 and ends the frame at DONE.
#define ME_PENDING_REACTION(N, DONE)        \
  kit::reg(R_A0) = MA_PC;                   \
  kit::reg(R_A1) = ME_REACTION_ACTION;      \
  KIT_CALL_NOADDR(N, cx_object_layout_set); \
  if (kit::reg(R_V0) == 1) goto DONE;

}  // namespace game::game_task
