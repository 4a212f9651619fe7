// The record list menu's fields: its picks, tabs and marks in the MenuContext, the persisted
// marks and per-record data in the GameState, and the hand-over request on the character.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

constexpr u32 RECORD_LIST_TARGET = 1415;         // s8: the receiving player's cursor
constexpr u32 RECORD_LIST_ROW = 4474;            // u8: the row in the tab
constexpr u32 RECORD_LIST_FIRST_PICK = 4475;     // u8: a swap's first record, 255 = none
constexpr u32 RECORD_LIST_TAB = 4476;            // u8: 0 to 2
constexpr u32 RECORD_LIST_DISPLAY_MODE = 4477;   // u8: 2 swap, 4 hand-over and delete
constexpr u32 RECORD_LIST_SELECTED = 4478;       // u8: the tab's base + the row
constexpr u32 RECORD_LIST_MARKS = 4479;          // 13 u8, one per SavedRecord

constexpr u32 RECORD_IDENTITY = 96;  // the 16 bytes of a SavedRecord handed to another player
constexpr u32 RECORD_IDENTITY_SIZE = 16;
