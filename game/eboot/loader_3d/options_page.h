// The options page's fields of the MenuContext: the cursor row, the nine settings while the
// page is open, and the page's menu flags.
#pragma once

#include "game/eboot/loader_3d/menu_context.h"  // MENU_CONTEXT_MENU_FLAGS
#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

constexpr u32 OPTIONS_ROW_COUNT = 9;
