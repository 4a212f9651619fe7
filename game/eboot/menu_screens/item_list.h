// The item list screen's fields of the MenuContext and the GameState's item list it hands out:
// 32 ItemCountPairs {u16 item id, s16 count}, row-major in 8 columns.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"

constexpr u32 ITEM_LIST_ENTRIES = 32;

constexpr u32 ITEM_LIST_STATE = 4618;      // u8: 0 choose .. 6 done
constexpr u32 ITEM_LIST_CHOICE = 4619;     // u8: 0 pouch, 1 storage, 2 finish
constexpr u32 ITEM_LIST_CURSOR = 4620;     // u8: 0..31
constexpr u32 ITEM_LIST_CONFIRM = 4621;    // u8: 1 = go on to the payout
constexpr u32 ITEM_LIST_FLAGS = 4622;      // u8: bit 0 the information view
constexpr u32 ITEM_LIST_OPENED = 4623;     // u8: the opening sound played
constexpr u32 ITEM_LIST_BLOCKED = 4624;    // s8: -1 may be taken, 0 no room
constexpr u32 ITEM_LIST_COUNTDOWN = 4628;  // s32 frames
constexpr u32 ITEM_LIST_TWO_ROWS = 4632;   // u8
