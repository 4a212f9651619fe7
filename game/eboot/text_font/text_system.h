// The TextSystem: the game's one text object (guest word TEXT_SYSTEM_PTR holds its address).
// Font, glyph cache, palette, six layers of queued TextEntry records and TextIcon lists, and the
// per-frame pool of 16-bit character codes.
#pragma once

#include "host/core/types.h"

constexpr u32 TEXT_SYSTEM_SIZE = 0x25CF8;

constexpr u32 TEXT_GLYPH_W = 276;      // byte glyph width (even)
constexpr u32 TEXT_GLYPH_H = 277;      // byte glyph height (even)
constexpr u32 TEXT_GAP_X = 278;        // byte
constexpr u32 TEXT_GAP_Y = 279;        // byte
constexpr u32 TEXT_CELL_W = 280;       // byte
constexpr u32 TEXT_CELL_H = 281;       // byte
constexpr u32 TEXT_CELLS_ACROSS = 282; // byte
constexpr u32 TEXT_CELLS_DOWN = 283;   // byte
constexpr u32 TEXT_CELLS_PER_PAGE = 284;  // u16
constexpr u32 TEXT_GLYPH_CAPACITY = 286;  // u16, 3 pages
constexpr u32 TEXT_X = 288;             // s16 current x, copied into each new entry
constexpr u32 TEXT_Y = 290;             // s16 current y
constexpr u32 TEXT_DEPTH = 292;         // s16 depth of text sprites
constexpr u32 TEXT_PEN_X = 294;       // s16 pen while an entry is drawn
constexpr u32 TEXT_PEN_Y = 296;       // s16
constexpr u32 TEXT_PEN_DEPTH = 298;   // u16 depth of the entry being drawn
constexpr u32 TEXT_CHAR_W = 300;        // byte character width for new entries
constexpr u32 TEXT_CHAR_H = 301;        // byte character height
constexpr u32 TEXT_COLOUR = 302;        // byte colour index (signed when drawn)
constexpr u32 TEXT_LAYER = 303;         // signed byte current layer 0..5
constexpr u32 TEXT_CENTRING = 304;      // byte: 0 centres narrow glyphs in their cell
constexpr u32 TEXT_NEXT_PALETTE = 305;  // signed byte next free per-frame palette entry
constexpr u32 TEXT_ENTRY_COUNTS = 308;  // byte[6]
constexpr u32 TEXT_ICON_COUNTS = 314;   // byte[6]
constexpr u32 TEXT_QUEUES = 320;        // u32[6] queue addresses: object + 552 + 1536 * layer
constexpr u32 TEXT_GLYPH_CURSOR = 344;  // u16 next never-used glyph slot
constexpr u32 TEXT_GLYPHS_USED = 346;   // u16 glyph slots in use
constexpr u32 TEXT_FRAME_STARTED = 348; // byte, 1 at every frame start
constexpr u32 TEXT_DRAW_LAYER = 349;    // signed byte layer being drawn
constexpr u32 TEXT_FRAME_COUNTER = 350; // byte, phase of the pulsing colour
constexpr u32 TEXT_LINE_H = 351;        // byte line height for new entries
constexpr u32 TEXT_POOL_OFFSET = 352;   // u16 string pool write offset in bytes
constexpr u32 TEXT_GLYPHS_PINNED = 354; // u16 slots below it are never replaced
constexpr u32 TEXT_PULSE_COLOUR = 356;  // u32
constexpr u32 TEXT_PALETTE = 360;       // u32[48]
constexpr u32 TEXT_QUEUE_BASE = 552;    // 6 x 128 TextEntry
constexpr u32 TEXT_GLYPH_MAP = 0x2628;  // u16[65520] code -> slot, 0xFFFF for none
constexpr u32 TEXT_GLYPH_PENDING = 0x22608;  // u16[432] slot -> code
constexpr u32 TEXT_GLYPH_AGES = 0x22968;     // byte[432]
constexpr u32 TEXT_ICONS = 0x22B18;          // 6 x 10 TextIcon, 80 bytes a layer
constexpr u32 TEXT_POOL = 0x22CF8;           // 0x3000 bytes

constexpr u32 TEXT_LAYERS = 6;
constexpr u32 TEXT_QUEUE_BYTES = 1536;
constexpr u32 TEXT_QUEUE_CAPACITY = 128;
constexpr u32 TEXT_ICON_LIST_BYTES = 80;
constexpr u32 TEXT_GLYPH_SLOTS = 432;
constexpr u32 TEXT_GLYPH_MAP_UNITS = 0xFFF0;
constexpr u32 TEXT_POOL_END = 0x3000;
constexpr u32 TEXT_POOL_LAST = 0x2FFE;  // the pool's last halfword always ends the last string

// TextEntry, 12 bytes.
constexpr u32 TEXT_ENTRY_SIZE = 12;
constexpr u32 TEXT_ENTRY_X = 0;       // s16
constexpr u32 TEXT_ENTRY_Y = 2;       // s16
constexpr u32 TEXT_ENTRY_CHAR_W = 4;  // byte
constexpr u32 TEXT_ENTRY_CHAR_H = 5;  // byte
constexpr u32 TEXT_ENTRY_COLOUR = 6;  // byte
constexpr u32 TEXT_ENTRY_LINE_H = 7;  // byte
constexpr u32 TEXT_ENTRY_STRING = 8;  // u32 guest address in the pool

// TextIcon, 8 bytes.
constexpr u32 TEXT_ICON_SIZE = 8;
constexpr u32 TEXT_ICON_X = 0;          // s16
constexpr u32 TEXT_ICON_Y = 2;          // s16
constexpr u32 TEXT_ICON_ICON_SIZE = 4;  // s16, the character height
constexpr u32 TEXT_ICON_NUMBER = 6;     // byte
constexpr u32 TEXT_ICON_COLOUR = 7;     // signed byte colour index

constexpr u32 TEXT_FONT_LIB = 0;       // u32 font library handle
constexpr u32 TEXT_FONT_INDEX = 4;      // u32, 0 the library's first font
constexpr u32 TEXT_FONT_HANDLE = 8;     // u32 open font
constexpr u32 TEXT_FONT_INFO = 12;     // 264 bytes, as sceFontGetFontInfo fills them
constexpr u32 TEXT_FONT_ASCENDER = 20;  // s32 in 1/64 pixel (font information word +8)
constexpr u32 TEXT_GLYPH_CAPACITY_MAX = 432;  // the age and pending tables' length

// Line feed and the space characters: queued text needs no glyph for them.
constexpr bool text_code_is_blank(u32 c) {
  return c == 0x000A || c == 0x0020 || c == 0x00A0 || c == 0x2002 || c == 0x2003 || c == 0x3000;
}
