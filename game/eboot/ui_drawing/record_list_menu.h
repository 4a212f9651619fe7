// The record list menu's fields: its picks, tabs and marks in the MenuContext, the persisted
// marks and per-record data in the GameState, and the hand-over request on the character.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/roster_record.h"
