/*
 * Packs a font description into the bytes of a PGF file in memory. The build step fills a
 * fixed-size header, then appends tables, charmap, pointers and glyph data in that order, noting
 * where each area starts as the vector grows. Bit-packed areas go through a small bit writer,
 * while header and table fields are poked little-endian at byte offsets. A separate encoder makes
 * the run-length codes a glyph carries, and a ready description of three glyphs can be passed to
 * the build step.
 */
#include "host/io/pgf_test_font.h"

#include <algorithm>

namespace pgf_test {
namespace {

// Appends values least-significant bit first.
struct bit_writer {
  std::vector<u8> bytes;
  u64 bits = 0;
  void put(u64 value, u32 n) {
    for (u32 i = 0; i < n; ++i, ++bits) {
      // A new byte is opened at each multiple of 8 bits, so bytes.back() is the byte being filled.
      if (bits % 8 == 0) bytes.push_back(0);
      if ((value >> i) & 1) bytes.back() |= static_cast<u8>(1u << (bits % 8));
    }
  }
  // Pads to a whole number of 32-bit words.
  void align32() {
    while (bits % 32 != 0) put(0, 1);
  }
};

void append(std::vector<u8>& out, const std::vector<u8>& more) { out.insert(out.end(), more.begin(), more.end()); }

std::vector<u8> glyph_bytes(const glyph_spec& g) {
  bit_writer w;
  w.put(0, 14);
  w.put(g.width, 7);
  w.put(g.height, 7);
  // The mask keeps the low 7 bits of the two's complement value: -2 is written as 126.
  w.put(static_cast<u32>(g.left) & 127, 7);
  w.put(static_cast<u32>(g.top) & 127, 7);
  w.put(g.flags, 6);
  // The 7 shadow flag bits go out in three pieces, highest first; put drops what lies above each
  // piece, so 0x7F gives 3, 3, 7.
  w.put(g.shadow_flags >> 5, 2);
  w.put(g.shadow_flags >> 3, 2);
  w.put(g.shadow_flags, 3);
  w.put(g.shadow_id, 9);
  for (int group = 0; group < 4; ++group) {
    // An indexed group takes 8 bits and an inline one 64. After the fixed 64 bits the header is
    // thus 12 bytes with all groups indexed, 40 with none.
    if (g.flags & (0x04u << group)) {
      w.put(g.index[group], 8);
    } else {
      w.put(static_cast<u32>(g.metrics[group][0]), 32);
      w.put(static_cast<u32>(g.metrics[group][1]), 32);
    }
  }
  for (u8 code : g.codes) w.put(code, 4);
  return w.bytes;
}

}  // namespace

// Overwrites existing bytes and never grows the vector, so at + 3 must already lie inside it.
void poke32(std::vector<u8>& bytes, std::size_t at, u32 value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<u8>(value >> (8 * i));
}
void poke16(std::vector<u8>& bytes, std::size_t at, u32 value) {
  bytes[at] = static_cast<u8>(value);
  bytes[at + 1] = static_cast<u8>(value >> 8);
}

std::vector<u8> build(const font_spec& spec, font_layout* layout) {
  // Revision 3 needs the longer header for its fields at 396 and 404.
  const std::size_t header = spec.revision == 3 ? 408 : 392;
  std::vector<u8> out(header, 0);
  out[4] = 'P', out[5] = 'G', out[6] = 'F', out[7] = '0';
  poke32(out, 8, spec.revision);
  poke32(out, 16, static_cast<u32>(spec.charmap.size()));
  poke32(out, 20, static_cast<u32>(spec.glyphs.size()));
  poke32(out, 24, spec.charmap_bits);
  poke32(out, 28, spec.pointer_bits);
  out[34] = static_cast<u8>(spec.bits_per_pixel);
  poke16(out, 182, spec.first_code);
  for (int i = 0; i < 10; ++i) poke32(out, 212 + 4 * i, static_cast<u32>(spec.header_metrics[i]));
  poke16(out, 252, spec.max_glyph_width);
  poke16(out, 254, spec.max_glyph_height);
  for (int t = 0; t < 4; ++t) out[258 + t] = static_cast<u8>(spec.tables[t].size());
  poke32(out, 364, spec.shadow_length);
  poke32(out, 368, spec.shadow_bits);
  if (spec.revision == 3) {
    poke16(out, 396, spec.compressed_lengths[0]);
    poke16(out, 404, spec.compressed_lengths[1]);
  }

  font_layout l;
  l.tables = out.size();
  for (const auto& table : spec.tables) {
    for (const auto& [a, b] : table) {
      out.resize(out.size() + 8);
      poke32(out, out.size() - 8, static_cast<u32>(a));
      poke32(out, out.size() - 4, static_cast<u32>(b));
    }
  }
  bit_writer shadow;
  for (u32 i = 0; i < spec.shadow_length; ++i) shadow.put(i, spec.shadow_bits);
  shadow.align32();
  append(out, shadow.bytes);
  // Both compressed areas are zeros, 4 bytes per counted entry.
  if (spec.revision == 3) out.resize(out.size() + 4 * (spec.compressed_lengths[0] + spec.compressed_lengths[1]), 0);

  l.charmap = out.size();
  bit_writer charmap;
  for (u32 entry : spec.charmap) charmap.put(entry, spec.charmap_bits);
  charmap.align32();
  append(out, charmap.bytes);

  // Glyphs one after the other, each on a 32-bit boundary.
  std::vector<u8> data;
  for (const glyph_spec& g : spec.glyphs) {
    l.glyph_starts.push_back(data.size());
    append(data, glyph_bytes(g));
    // Rounds up to a multiple of 4, since the pointers count words.
    data.resize((data.size() + 3) / 4 * 4, 0);
  }
  const std::size_t last = l.glyph_starts.empty() ? 0 : l.glyph_starts.back();
  data.resize(std::max(data.size(), last + 128), 0);
  // Zero means unset. A shorter length cuts the data but leaves the pointers as they were.
  if (spec.glyph_data_length != 0) data.resize(spec.glyph_data_length, 0);

  l.pointers = out.size();
  bit_writer pointers;
  // Glyph 0 of three_glyphs takes 43 bytes, padded to 44, so the pointer to glyph 1 is 11.
  for (std::size_t start : l.glyph_starts) pointers.put(start / 4, spec.pointer_bits);
  pointers.align32();
  append(out, pointers.bytes);
  l.glyph_data = out.size();
  append(out, data);
  if (layout) *layout = l;
  return out;
}

std::vector<u8> encode(const std::vector<u8>& values) {
  std::vector<u8> codes;
  std::size_t i = 0;
  while (i < values.size()) {
    std::size_t same = 1;
    while (i + same < values.size() && same < 8 && values[i + same] == values[i]) ++same;
    if (same >= 2) {
      // Repeat codes are 1 to 7, for 2 to 8 copies.
      codes.push_back(static_cast<u8>(same - 1));
      codes.push_back(values[i]);
      i += same;
      continue;
    }
    // A literal run up to the next repeat, at most 8 values.
    std::size_t n = 1;
    while (i + n < values.size() && n < 8 && !(i + n + 1 < values.size() && values[i + n] == values[i + n + 1])) ++n;
    // Literal codes are 8 to 15, apart from the repeat codes: {1, 2, 2} becomes 15, 1, 1, 2.
    codes.push_back(static_cast<u8>(16 - n));
    for (std::size_t k = 0; k < n; ++k) codes.push_back(values[i + k]);
    i += n;
  }
  return codes;
}

font_spec three_glyphs() {
  font_spec s;
  s.first_code = 65;
  s.charmap.assign(32, 7);
  s.charmap[0] = 0;
  s.charmap[1] = 1;
  s.charmap[95 - 65] = 2;
  s.charmap_bits = 5;
  s.pointer_bits = 7;
  s.header_metrics[0] = 0x0F00;   // ascender
  s.header_metrics[1] = -0x0300;  // descender
  // Each field gets its own value, 0x201 to 0x901, so mixed-up fields show.
  for (int i = 2; i < 10; ++i) s.header_metrics[i] = 0x100 * i + 1;
  s.max_glyph_width = 21;
  s.max_glyph_height = 22;
  s.tables[0] = {{0x11, 0x12}, {0x600, 0x700}};  // dimension
  s.tables[1] = {{0x21, 0x22}};                  // x-adjust
  s.tables[2] = {{0x31, 0x32}, {0x33, 0x34}};    // y-adjust
  s.tables[3] = {{0x41, 0x42}};                  // advance

  glyph_spec a;
  a.width = 3, a.height = 2, a.left = -2, a.top = 10, a.flags = 1;
  a.shadow_flags = 0x7F, a.shadow_id = 0x1A5;
  a.metrics[0][0] = 0x1C0, a.metrics[0][1] = 0x200;  // dimension
  a.metrics[1][0] = -0x40, a.metrics[1][1] = 0x50;   // x bearings
  a.metrics[2][0] = 0x280, a.metrics[2][1] = -0x60;  // y bearings
  a.metrics[3][0] = 0x240, a.metrics[3][1] = 0x300;  // advances
  a.codes = {2, 15, 13, 1, 2, 3};                    // 3 x 15, then 3 literal values

  glyph_spec b;
  // 63 and -64 are the limits of the signed 7-bit position fields.
  b.width = 2, b.height = 3, b.left = 63, b.top = -64, b.flags = 2 | 0x04 | 0x08 | 0x10 | 0x20;
  b.index[0] = 1, b.index[1] = 0, b.index[2] = 1, b.index[3] = 0;
  b.codes = {13, 4, 5, 6, 2, 7};  // column 0 literal, column 1 repeated

  glyph_spec u;
  u.width = 2, u.height = 1, u.flags = 1 | 0x04;
  u.index[0] = 2;  // past the dimension table: the pair stays 0
  u.metrics[3][0] = 0x80;
  u.codes = {1, 9};
  s.glyphs = {a, b, u};
  return s;
}

}  // namespace pgf_test
