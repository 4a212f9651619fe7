// PGF parsing, glyph lookup and bitmap decoding. Every count and offset of the header is checked
// against the file's size before a table is read; the glyph data carries zero padding so that
// the decoder's bit reads near its end stay inside the buffer.
#include "host/io/pgf.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t HEADER_BYTES = 392;
constexpr std::size_t HEADER_BYTES_V3 = 408;  // revision 3 adds the compressed map lengths
constexpr u32 MAX_ENTRIES = 0x100000;        // character-map entries, glyphs
constexpr u32 MAX_SHADOW_ENTRIES = 0x10000;
// A glyph header is read only when this many bits of glyph data follow its start.
constexpr u64 GLYPH_HEADER_SPAN_BITS = 1024;
constexpr u32 SUBSTITUTE_CODE = 95;  // '_'

u32 le16(const u8* p) { return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8; }
u32 le32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

u32 low_bits(u64 v, u32 n) { return static_cast<u32>(v & ((u64{1} << n) - 1)); }

// n (1-32) bits at a bit position, least-significant bit first, of a table of `bytes` bytes;
// bytes past the table read as 0.
u32 bits_bounded(const u8* data, u64 bytes, u64 bit, u32 n) {
  const u64 first = bit >> 3;
  const u32 shift = static_cast<u32>(bit & 7);
  u64 v = 0;
  for (u32 b = 0; b < 5; ++b) {  // 7 + 32 bits at most
    if (first + b < bytes) v |= static_cast<u64>(data[first + b]) << (8 * b);
  }
  return low_bits(v >> shift, n);
}

// n (1-32) bits of the padded glyph data: the caller keeps `bit` within the data, so the eight
// bytes read lie inside the padding.
u32 glyph_bits(const u8* data, u64 bit, u32 n) {
  u64 v;
  std::memcpy(&v, data + (bit >> 3), sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return low_bits(v >> (bit & 7), n);
}

u32 glyph_nibble(const u8* data, u64 bit) {
  const u8* p = data + (bit >> 3);
  return ((static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8) >> (bit & 7)) & 15;
}

s32 signed7(u32 v) { return v >= 64 ? static_cast<s32>(v) - 128 : static_cast<s32>(v); }

// Bytes of a bit-packed table, padded to whole 32-bit words.
u64 packed_bytes(u64 entries, u64 bits) { return (entries * bits + 31) / 32 * 4; }

bool fail(std::string* why, const char* format, unsigned long long a = 0, unsigned long long b = 0) {
  if (why) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    *why = text;
  }
  return false;
}

using metric_table = std::vector<std::pair<s32, s32>>;

metric_table read_metric_table(const u8* p, u32 length) {
  metric_table t(length);
  for (u32 i = 0; i < length; ++i) t[i] = {static_cast<s32>(le32(p + 8 * i)), static_cast<s32>(le32(p + 8 * i + 4))};
  return t;
}

// The glyph header at bit position `at` of the glyph data, which holds at least
// GLYPH_HEADER_SPAN_BITS bits from there.
pgf_glyph read_glyph(const u8* data, u64 at, const metric_table (&tables)[4]) {
  pgf_glyph g;
  g.width = glyph_bits(data, at + 14, 7);
  g.height = glyph_bits(data, at + 21, 7);
  g.left = signed7(glyph_bits(data, at + 28, 7));
  g.top = signed7(glyph_bits(data, at + 35, 7));
  g.flags = glyph_bits(data, at + 42, 6);
  g.shadow_flags = glyph_bits(data, at + 48, 2) << 5 | glyph_bits(data, at + 50, 2) << 3 | glyph_bits(data, at + 52, 3);
  g.shadow_id = glyph_bits(data, at + 55, 9);
  u64 pos = at + 64;
  // Each metric pair is inline, or an 8-bit index into its table when the glyph's flag says so.
  auto group = [&](u32 flag, const metric_table& table, s32& a, s32& b) {
    if (g.flags & flag) {
      const u32 index = glyph_bits(data, pos, 8);
      pos += 8;
      if (index < table.size()) {
        a = table[index].first;
        b = table[index].second;
      }
    } else {
      a = static_cast<s32>(glyph_bits(data, pos, 32));
      b = static_cast<s32>(glyph_bits(data, pos + 32, 32));
      pos += 64;
    }
  };
  group(0x04, tables[0], g.dimension_w, g.dimension_h);
  group(0x08, tables[1], g.bearing_x_h, g.bearing_x_v);
  group(0x10, tables[2], g.bearing_y_h, g.bearing_y_v);
  group(0x20, tables[3], g.advance_h, g.advance_v);
  g.bitmap_bit = pos;
  return g;
}

const pgf_glyph* find_exact(const pgf_font& font, u32 code) {
  if (code < font.first_code) return nullptr;
  u32 i = code - font.first_code;
  if (i < font.charmap_length) i = font.charmap[i];
  return i < font.glyph_count ? &font.glyphs[i] : nullptr;
}

}  // namespace

bool pgf_parse(const u8* bytes, std::size_t size, pgf_font& out, std::string* why) {
  if (size < HEADER_BYTES) return fail(why, "%llu bytes, shorter than the header", size);
  if (std::memcmp(bytes + 4, "PGF0", 4) != 0) return fail(why, "no \"PGF0\" mark at byte 4");
  const u32 revision = le32(bytes + 8);
  out = pgf_font{};
  out.charmap_length = le32(bytes + 16);
  out.glyph_count = le32(bytes + 20);
  const u32 charmap_bits = le32(bytes + 24);
  const u32 pointer_bits = le32(bytes + 28);
  out.bits_per_pixel = bytes[34];
  out.first_code = le16(bytes + 182);
  s32* const metrics[10] = {&out.max_ascender,   &out.max_descender,  &out.max_left_adjust, &out.max_base_adjust,
                            &out.min_centre_adjust, &out.max_top_adjust, &out.max_advance_x, &out.max_advance_y,
                            &out.max_size_x,     &out.max_size_y};
  for (int i = 0; i < 10; ++i) *metrics[i] = static_cast<s32>(le32(bytes + 212 + 4 * i));
  out.max_glyph_width = static_cast<u16>(le16(bytes + 252));
  out.max_glyph_height = static_cast<u16>(le16(bytes + 254));
  const u32 metric_lengths[4] = {bytes[258], bytes[259], bytes[260], bytes[261]};
  const u32 shadow_length = le32(bytes + 364);
  const u32 shadow_bits = le32(bytes + 368);

  if (out.charmap_length > MAX_ENTRIES) return fail(why, "character map of %llu entries", out.charmap_length);
  if (out.glyph_count > MAX_ENTRIES) return fail(why, "%llu glyphs", out.glyph_count);
  if (shadow_length > MAX_SHADOW_ENTRIES) return fail(why, "shadow map of %llu entries", shadow_length);
  if (charmap_bits < 1 || charmap_bits > 32) return fail(why, "%llu bits per character-map entry", charmap_bits);
  if (pointer_bits < 1 || pointer_bits > 32) return fail(why, "%llu bits per glyph pointer", pointer_bits);
  if (shadow_bits > 32) return fail(why, "%llu bits per shadow-map entry", shadow_bits);
  std::size_t table_start = HEADER_BYTES;
  u64 compressed_entries = 0;
  if (revision == 3) {
    if (size < HEADER_BYTES_V3) return fail(why, "%llu bytes, shorter than the revision 3 header", size);
    table_start = HEADER_BYTES_V3;
    compressed_entries = u64{le16(bytes + 396)} + le16(bytes + 404);
  }

  const u64 metric_bytes = 8 * (u64{metric_lengths[0]} + metric_lengths[1] + metric_lengths[2] + metric_lengths[3]);
  const u64 shadow_bytes = packed_bytes(shadow_length, shadow_bits);
  const u64 compressed_bytes = 4 * compressed_entries;
  const u64 charmap_bytes = packed_bytes(out.charmap_length, charmap_bits);
  const u64 pointer_bytes = packed_bytes(out.glyph_count, pointer_bits);
  const u64 glyph_start = table_start + metric_bytes + shadow_bytes + compressed_bytes + charmap_bytes + pointer_bytes;
  if (glyph_start >= size) return fail(why, "the tables end at byte %llu, the file has %llu", glyph_start, size);

  const u8* p = bytes + table_start;
  metric_table tables[4];
  for (int t = 0; t < 4; ++t) {
    tables[t] = read_metric_table(p, metric_lengths[t]);
    p += 8 * metric_lengths[t];
  }
  p += shadow_bytes + compressed_bytes;  // shadows are not drawn; the plain map serves every code

  out.charmap.resize(out.charmap_length);
  for (u32 i = 0; i < out.charmap_length; ++i) {
    const u32 g = bits_bounded(p, charmap_bytes, u64{i} * charmap_bits, charmap_bits);
    out.charmap[i] = g < out.glyph_count ? g : PGF_NO_GLYPH;
  }
  p += charmap_bytes;

  out.glyph_data_length = size - glyph_start;
  out.glyph_data.assign(bytes + glyph_start, bytes + size);
  out.glyph_data.resize(out.glyph_data.size() + PGF_GLYPH_PADDING, 0);
  const u64 data_bits = out.glyph_data_length * 8;
  out.glyphs.resize(out.glyph_count);
  for (u32 n = 0; n < out.glyph_count; ++n) {
    const u64 at = u64{bits_bounded(p, pointer_bytes, u64{n} * pointer_bits, pointer_bits)} * 32;
    if (at + GLYPH_HEADER_SPAN_BITS > data_bits) continue;  // too near the end: stays empty
    out.glyphs[n] = read_glyph(out.glyph_data.data(), at, tables);
  }
  return true;
}

const pgf_glyph* pgf_find_glyph(const pgf_font& font, u32 code) {
  const pgf_glyph* g = find_exact(font, code);
  return g ? g : find_exact(font, SUBSTITUTE_CODE);
}

bool pgf_decode_bitmap(const pgf_font& font, const pgf_glyph& glyph, u8* values) {
  const u32 order = glyph.flags & 3;
  if (order != PGF_ORDER_ROWS && order != PGF_ORDER_COLUMNS) return false;
  const u32 w = glyph.width, h = glyph.height, total = w * h;
  if (total == 0) return true;  // nothing to write: `values` may be null
  std::memset(values, 0, total);
  const u8* data = font.glyph_data.data();
  const u64 data_bits = font.glyph_data_length * 8;
  u64 pos = glyph.bitmap_bit;
  // Values in stream order; a glyph by columns is turned into rows afterwards.
  u8 column_order[PGF_MAX_SIDE * PGF_MAX_SIDE];
  u8* out = order == PGF_ORDER_ROWS ? values : column_order;
  if (out != values) std::memset(out, 0, total);
  u32 n = 0;
  // A code that starts within the data's last 8 bits is not decoded.
  while (n < total && pos + 8 < data_bits) {
    const u32 code = glyph_nibble(data, pos);
    pos += 4;
    if (code < 8) {
      const u32 run = std::min(code + 1, total - n);
      std::memset(out + n, static_cast<int>(glyph_nibble(data, pos)), run);
      pos += 4;
      n += run;
    } else {
      for (u32 r = code; r < 16 && n < total; ++r, pos += 4) out[n++] = static_cast<u8>(glyph_nibble(data, pos));
    }
  }
  if (out != values) {
    for (u32 column = 0; column < w; ++column) {
      for (u32 row = 0; row < h; ++row) values[row * w + column] = column_order[column * h + row];
    }
  }
  return true;
}
