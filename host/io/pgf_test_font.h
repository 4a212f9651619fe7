// Test support: writes small PGF files field by field from a description, so tests can build a
// font with chosen glyphs, tables and header values, and damage any of them.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "host/core/types.h"

namespace pgf_test {

struct glyph_spec {
  u32 width = 0, height = 0;
  s32 left = 0, top = 0;
  u32 flags = 1;  // bits 0-1 order, 0x04 / 0x08 / 0x10 / 0x20 the metric groups by index
  u32 shadow_flags = 0, shadow_id = 0;
  // Per metric group (dimension, x bearings, y bearings, advances): the inline pair, or, when
  // the group's flag is set, the 8-bit table index.
  s32 metrics[4][2] = {};
  u32 index[4] = {};
  std::vector<u8> codes;  // the bitmap's 4-bit run-length codes and values, in stream order
};

struct font_spec {
  u32 revision = 2;
  u32 first_code = 65;
  u32 bits_per_pixel = 4;
  std::vector<u32> charmap;  // raw entries as written
  u32 charmap_bits = 16;
  u32 pointer_bits = 32;
  std::vector<glyph_spec> glyphs;
  std::vector<std::pair<s32, s32>> tables[4];  // dimension, x-adjust, y-adjust, advance
  u32 shadow_length = 0, shadow_bits = 0;
  u32 compressed_lengths[2] = {};  // revision 3 only
  s32 header_metrics[10] = {};     // ascender ... size y, as laid out in the header
  u32 max_glyph_width = 0, max_glyph_height = 0;
  // Glyph data bytes after the last glyph's start: at least 128, so every glyph header is read.
  // A set value cuts or pads the glyph area to exactly that many bytes.
  std::size_t glyph_data_length = 0;
};

// Byte offsets of the file's areas.
struct font_layout {
  std::size_t tables = 0, charmap = 0, pointers = 0, glyph_data = 0;
  std::vector<std::size_t> glyph_starts;  // byte offsets within the glyph data
};

std::vector<u8> build(const font_spec& spec, font_layout* layout = nullptr);

// Run-length codes for a list of 4-bit values: repeats of 2-8 as one run, the rest as literal
// runs of up to 8.
std::vector<u8> encode(const std::vector<u8>& values);

// The tests' font: three glyphs with both run kinds, both orders, inline and table metrics.
//   'A' (65) -> glyph 0: 3 x 2 by rows, values 15 15 15 / 1 2 3 (one repeat run, one literal run)
//   'B' (66) -> glyph 1: 2 x 3 by columns, columns 4 5 6 / 7 7 7, metrics from the tables
//   '_' (95) -> glyph 2: 2 x 1 by rows, values 9 9
// Every other code of the 32-entry map from 'A' names glyph 7, which does not exist.
font_spec three_glyphs();

// A field written into built bytes, little-endian.
void poke32(std::vector<u8>& bytes, std::size_t at, u32 value);
void poke16(std::vector<u8>& bytes, std::size_t at, u32 value);

}  // namespace pgf_test
