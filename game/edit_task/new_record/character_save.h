// The character part of the saved game state (CharacterSave): the GameState from
// GAME_STATE_CHARACTER on, which a save slot copies whole. It keeps GameState's layout, so a
// field's offset in it is the GameState field's offset less the part's start.
#pragma once

#include "game_records/eboot/game_state.h"

namespace game::edit_task {

constexpr u32 in_save(u32 game_state_field) { return game_state_field - GAME_STATE_CHARACTER; }

}  // namespace game::edit_task
