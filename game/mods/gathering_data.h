// The gathering node indicators mod's state below its image, its display lists and the game data
// it uses.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

namespace game::mod_gathering {

// State in the reserved range (zero at start-up).
constexpr u32 GATHERING_TOOL = 0x09E41080;            // s16: the tool found, 0 none, 0xFFFF none needed
constexpr u32 GATHERING_BADGE_VERTICES = 0x09E410A0;  // two 12-byte sprite vertices each
// byte: 0xFF once CIRCLE acted, 0 on release. It lies just past the badge's vertices: the byte
// after the first vertex, 0x09E410B0, is the second vertex's colour, rewritten to 0xFF every run,
// where a latch would never let CIRCLE act.
constexpr u32 GATHERING_LATCH = 0x09E410B8;
constexpr u32 GATHERING_ICON_VERTICES = 0x09E410C0;
constexpr u32 GATHERING_FRAME_VERTICES = 0x09E410E0;
constexpr u32 GATHERING_FADE = 0x09E410E5;            // the frame colours' high bytes
constexpr u32 GATHERING_FADE_2 = 0x09E410F1;
constexpr u32 GATHERING_POINT_KIND_AREA = 0x09E43E1E;  // the point finder's result areas
constexpr u32 GATHERING_POINT_PLACE_AREA = 0x09E43E00;
constexpr u32 GATHERING_LATCHED = 0xFF;
constexpr u32 GATHERING_NO_TOOL_NEEDED = 0xFFFF;

// The image's display lists.
constexpr u32 GATHERING_FRAME_LIST = 0x09E416C0;
constexpr u32 GATHERING_ICON_LIST = 0x09E41724;
constexpr u32 GATHERING_BADGE_LIST = 0x09E41788;

// Game data.
constexpr u32 CHARACTER_ACTION = 0x299;      // s8
constexpr u32 CHARACTER_STATE = 0x325;       // 0 or 1 while the character can act
constexpr u32 CHARACTER_ACTION_STEP = 0x1D5; // and +0x1D6
constexpr u32 CHARACTER_TOOL = 0x694;        // u16
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 ITEM_LIST_IDS = 0x09A04B06;    // 25 item ids, 4 bytes apart
constexpr u32 ITEM_LIST_COUNT = 25;

}  // namespace game::mod_gathering
