// The options page's fields of the MenuContext: the cursor row, the nine settings while the
// page is open, and the page's menu flags.
#pragma once

#include "game/eboot/loader_3d/menu_context.h"  // MENU_CONTEXT_MENU_FLAGS
#include "host/core/types.h"
#include "game_records/eboot/game_state.h"

constexpr u32 OPTIONS_ROW_COUNT = 9;
constexpr u32 MENU_CONTEXT_OPTIONS_CURSOR = 1407;    // u8: 0 to 8
constexpr u32 MENU_CONTEXT_OPTIONS_SETTINGS = 1500;  // u8[9]; setting 0 non-zero locks row 1
constexpr u32 MENU_CONTEXT_OPTIONS_ROW_SHOWN = 1532; // u16: the cursor row after each update
constexpr u32 MENU_CONTEXT_OPTIONS_MODE = 1534;      // u8
