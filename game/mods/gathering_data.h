// The gathering node indicators mod's state below its image, its display lists and the game data
// it uses.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/mod_gathering/globals.h"

namespace game::mod_gathering {

// The state in the reserved range below the image (zero at start-up), the image's display lists
// and the game's item id list are the module's globals. GATHERING_LATCH lies past the badge's
// vertices: the byte after the first vertex, 0x09E410B0, is the second vertex's colour, rewritten
// to 0xFF every run, where a latch would never let CIRCLE act.
constexpr u32 GATHERING_LATCHED = 0xFF;
constexpr u32 GATHERING_NO_TOOL_NEEDED = 0xFFFF;

// The button, and the entries of ITEM_LIST_IDS (4 bytes apart).
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 ITEM_LIST_COUNT = 25;

}  // namespace game::mod_gathering
