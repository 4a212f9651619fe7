// sceLibFont: the firmware font library over the user's own PGF font files, read and parsed once
// when the game makes its library; glyphs are decoded on demand and drawn with sub-pixel
// horizontal placement and saturating addition into the game's 4-bit or 8-bit glyph buffers.
//
// Thread rule: handlers and the set-up calls run on the CPU token holder; no lock.
#pragma once

#include "host/core/types.h"

constexpr u32 FONT_LIBRARY_HANDLE = 0xF000001;
constexpr u32 FONT_HANDLE_BASE = 0xF010000;  // + open slot
constexpr int FONT_SLOTS = 16;
constexpr int FONT_KNOWN_COUNT = 18;
constexpr int FONT_FOLDER_MAX = 599;

// Error codes (v0, or the calls' error out word).
constexpr u32 FONT_ERR_LIBRARY = 0x80460002;  // not the library handle, or no style record
constexpr u32 FONT_ERR_FONT = 0x80460003;     // unloaded font, bad font handle or no record
constexpr u32 FONT_ERR_TOO_MANY = 0x80460009;  // every open slot in use

// Guest record sizes.
constexpr u32 FONT_INFO_BYTES = 264;
constexpr u32 FONT_CHAR_INFO_BYTES = 60;
constexpr u32 FONT_GLYPH_IMAGE_BYTES = 24;
constexpr u32 FONT_STYLE_BYTES = 160;

// Glyph image pixel formats.
constexpr u32 FONT_FORMAT_4BPP = 0, FONT_FORMAT_8BPP = 2;

// Forgets the folder, the library and its fonts, the open slots and the glyph counter.
void font_reset();
// Keeps the folder the fonts are read from (cut to 599 characters; null: "./flash0/font"),
// forgets any library made before, frees every open slot and registers the nine functions under
// "sceLibFont".
void font_register(const char* font_folder);
// Glyph images drawn so far.
u64 font_glyphs_drawn();

// Firmware handlers (arguments in a0-a3, results in v0).
void sceFontNewLib();
void sceFontDoneLib();
void sceFontGetNumFontList();
void sceFontFindOptimumFont();
void sceFontOpen();
void sceFontClose();
void sceFontGetFontInfo();
void sceFontGetCharInfo();
void sceFontGetCharGlyphImage();
