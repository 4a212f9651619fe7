// The tip tables of the game's data, the text store the tip texts come from, and the fields of
// the 40-byte layout record that the tip frames fill.
#pragma once

#include "host/core/types.h"

constexpr u32 TIP_SET_TABLE = 0x089B1630;    // u32 per set: its item table of {u8 tip id, u8 pages}
constexpr u32 TIP_TITLE_IDS = 0x089B0F70;    // u16 message id per tip id
constexpr u32 TIP_PAGE_TABLES = 0x089B1408;  // u32 per tip id: u16 message id per page
constexpr u32 TIP_LIST_TEMPLATE = 0x089B1680;
constexpr u32 TIP_WINDOW_TEMPLATE = 0x089B1694;  // 40 bytes
constexpr u32 TIP_WINDOW_FRAME_DATA = 0x089B16BC;
constexpr u32 TIP_FORMAT = 0x089B167C;
constexpr u32 TIP_LIST_RECORD_INDEX = 0x089AD0B8;    // u16 index into game-data table 0
constexpr u32 TIP_WINDOW_RECORD_INDEX = 0x089AD0BA;  // u16
constexpr u32 TIP_LIST_SPRITE = 51;
constexpr u32 TIP_WINDOW_SPRITE = 50;

// The text store (the task overlay's message block owner).
constexpr u32 TEXT_STORE_PTR = 0x09A44C5C;

// The layout record.
constexpr u32 TIP_LAYOUT_X = 0;            // u16
constexpr u32 TIP_LAYOUT_Y = 2;            // u16
constexpr u32 TIP_LAYOUT_WIDTH = 4;        // u16
constexpr u32 TIP_LAYOUT_HEIGHT = 6;       // u16
constexpr u32 TIP_LAYOUT_RULE_Y = 9;       // u8, added to the rule's y in a tip window
constexpr u32 TIP_LAYOUT_FRAME_KIND = 11;  // u8, kind in the low four bits
constexpr u32 TIP_LAYOUT_TEXT_X = 12;      // u16
constexpr u32 TIP_LAYOUT_TEXT_Y = 14;      // u16
constexpr u32 TIP_LAYOUT_ROW_STEP = 16;    // u16
constexpr u32 TIP_LAYOUT_HEADING_X = 36;   // u16, centred by the frame routines
constexpr u32 TIP_LAYOUT_HEADING_Y = 38;   // u16
constexpr u32 TIP_LAYOUT_SIZE = 40;
