// PGF, the firmware's bitmap font format: the parser (every table checked against the file's
// size before it is read, so a damaged or hostile file is refused, never read past), glyph
// lookup by character code and the run-length bitmap decoder. Host data only: no guest memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/core/types.h"

// One glyph's header; metrics in 1/64 pixel. A glyph whose header lies too near the end of the
// glyph data stays all zero (width 0: nothing to draw).
struct pgf_glyph {
  u32 width = 0, height = 0;
  s32 left = 0, top = 0;
  u32 flags = 0;  // bits 0-1 bitmap order (1 by rows, 2 by columns), 0x04-0x20 metrics by index
  u32 shadow_flags = 0, shadow_id = 0;
  s32 advance_h = 0, advance_v = 0;
  s32 dimension_w = 0, dimension_h = 0;
  s32 bearing_x_h = 0, bearing_x_v = 0;
  s32 bearing_y_h = 0, bearing_y_v = 0;
  u64 bitmap_bit = 0;  // bit position of the run-length codes in the glyph data
};

constexpr u32 PGF_ORDER_ROWS = 1, PGF_ORDER_COLUMNS = 2;
constexpr u32 PGF_NO_GLYPH = 0xFFFFFFFF;
// Zero bytes kept after the glyph data, so that bit reads near its end never leave the buffer.
constexpr std::size_t PGF_GLYPH_PADDING = 256;
// The largest bitmap side: 7-bit fields.
constexpr u32 PGF_MAX_SIDE = 127;

struct pgf_font {
  std::vector<u8> glyph_data;  // the file's glyph area, then PGF_GLYPH_PADDING zero bytes
  u64 glyph_data_length = 0;   // without the padding
  u32 first_code = 0;
  u32 glyph_count = 0;
  u32 charmap_length = 0;
  std::vector<u32> charmap;  // glyph index per code from first_code, PGF_NO_GLYPH when none
  std::vector<pgf_glyph> glyphs;
  u32 bits_per_pixel = 0;
  s32 max_ascender = 0, max_descender = 0, max_left_adjust = 0, max_base_adjust = 0, min_centre_adjust = 0,
      max_top_adjust = 0, max_advance_x = 0, max_advance_y = 0, max_size_x = 0, max_size_y = 0;
  u16 max_glyph_width = 0, max_glyph_height = 0;
};

// Parses a whole PGF file. False with `why` (when given) saying what is wrong; `out` is then
// unspecified.
bool pgf_parse(const u8* bytes, std::size_t size, pgf_font& out, std::string* why = nullptr);

// The glyph of a character code, else the glyph of '_' (95), else null.
const pgf_glyph* pgf_find_glyph(const pgf_font& font, u32 code);

// Decodes a glyph's bitmap into width x height 4-bit values (0-15), row by row whatever the
// glyph's order; `values` holds at least width x height bytes. Values past the end of the glyph
// data stay 0. False, with nothing written, for an order other than by rows or by columns.
bool pgf_decode_bitmap(const pgf_font& font, const pgf_glyph& glyph, u8* values);
