// The tip tables of the game's data and the text store the tip texts come from; the tip frames
// fill a UiListPanel.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/list_cursor.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/tip_set_info.h"
#include "game_records/eboot/ui_list_panel.h"

constexpr u32 TIP_LIST_SPRITE = 51;
constexpr u32 TIP_WINDOW_SPRITE = 50;

// The game-progress id of tip set 0.
constexpr u32 TIP_SET_PROGRESS_BASE = 20000;

// Rows of a page of the tip list.
constexpr u32 TIP_LIST_ROWS = 8;
