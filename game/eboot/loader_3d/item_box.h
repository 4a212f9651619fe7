// ItemBox: the shared item box region of GameState, and the PlayerCharacter fields of its screen.
// Offsets from GameState's address (the cells, taken bits and owner) or the character's.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/player_character.h"

// In GameState: byte +0 of the player's PlayerRecord (GAME_STATE_PLAYER_RECORDS +
// PLAYER_RECORD_SIZE x player) is non-zero while the player is present, GAME_STATE_ITEM_LIST
// holds the 32 cells {u16 item id, s16 count}, GAME_STATE_ITEM_BOX_TAKEN their taken bits and
// GAME_STATE_HOST_INDEX the player who grants takes in network play.
constexpr u32 ITEM_BOX_CELL_TOTAL = 32;

constexpr u32 PLAYER_BOX_OPEN = 0x2;                 // status flags
constexpr u32 PLAYER_BOX_WAITING = 0x10000;
