// The GameState's item list that the item list screen hands out (its own fields are the
// MenuContext's ITEM_LIST_* rows): 32 ItemCountPairs {u16 item id, s16 count}, row-major in 8
// columns.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

constexpr u32 ITEM_LIST_ENTRIES = 32;

