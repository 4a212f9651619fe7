// PlayerCharacter: the in-quest player character of the task overlay, one per party member
// (4,544 bytes, derived from the main executable's character class). Its fields are in the record
// table (game/records/eboot.tsv, game_records/eboot/player_character.h); the base class's fields
// are the GameActor's.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

// The character is the local player's: its index equals GameState +40.
inline bool pc_is_local(u32 pc) {
  return psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}
// The character stands in the current area: its +666 equals GameState +0x6AF0E.
inline bool pc_in_current_area(u32 pc) {
  return psp_load_u16(pc + PLAYER_CHARACTER_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

// Fields of the aim steering.

// Fields of the free-state action selection.

}  // namespace game::game_task
