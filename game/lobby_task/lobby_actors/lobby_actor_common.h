// Tests the lobby actors' routines share on a PlayerCharacter: whether it is the local player's
// (its player index equals the GameState's local index) and whether its layer-0 motion runs.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task::lobby_actor {

inline bool is_local_player(u32 character) {
  return psp_load_u16(character + PLAYER_CHARACTER_PLAYER_INDEX) ==
         psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}

inline bool layer0_running(u32 character) {
  return (psp_load_u16(character + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0;
}

}  // namespace game::lobby_task::lobby_actor
