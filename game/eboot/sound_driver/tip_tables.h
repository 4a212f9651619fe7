// The tip tables of the game's data and the text store the tip texts come from; the tip frames
// fill a UiListPanel.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"

constexpr u32 TIP_LIST_SPRITE = 51;
constexpr u32 TIP_WINDOW_SPRITE = 50;

// The tip set table: 4-byte entries {u16 unlock flag of item 0 (item i: + i), u8 tip count, u8}.
constexpr u32 TIP_SET_INFO_SIZE = 4;
constexpr u32 TIP_SET_INFO_COUNT = 2;

// GameState fields of the tips.
constexpr u32 TIP_SET_PROGRESS_BASE = 20000;

// The tip state of the MenuContext.
constexpr u32 MENU_FLAGS_WORD = 1512;      // u32; opening the tip list clears bit 0x4
constexpr u32 TIP_LIST_STATE = 4348;       // u8: 0 browsing, 1 reading a tip
constexpr u32 TIP_LIST_CURSOR = 4352;      // the list's cursor record
constexpr u32 TIP_PAGE = 4366;             // u8
constexpr u32 TIP_PAGES = 4368;            // u8
constexpr u32 TIP_CURRENT_SET = 4369;      // s8
constexpr u32 TIP_ITEM = 4370;             // u8, on screen or pending
constexpr u32 TIP_CHOSEN_ITEM = 4371;      // s8, -1 none
constexpr u32 TIP_SET_TIPS = 4372;         // u8
constexpr u32 TIP_PENDING = 4373;          // u8
constexpr u32 TIP_POPUP_STATE = 4375;      // u8: 0 closed, 1 open

// The list cursor record (offsets from TIP_LIST_CURSOR).
constexpr u32 CURSOR_SELECTED = 4;  // u16
constexpr u32 CURSOR_ROWS = 6;      // u8, rows per page
constexpr u32 CURSOR_ROW = 7;       // u8
constexpr u32 CURSOR_PAGE = 8;      // u8
constexpr u32 CURSOR_PAGES = 9;     // u8
constexpr u32 CURSOR_LAST_ROWS = 10;  // u8
constexpr u32 TIP_LIST_ROWS = 8;
