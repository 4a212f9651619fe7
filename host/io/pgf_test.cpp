// The PGF parser and decoder over fonts written field by field: header fields and glyph records,
// lookup with its '_' substitute, both run kinds in both orders, the data's end, a table of
// damaged files that must be refused, and the user's own fonts when a folder of them is named.
#include "host/io/pgf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "host/io/pgf_test_font.h"
#include "host/platform/file.h"

namespace {

using pgf_test::font_layout;
using pgf_test::font_spec;
using pgf_test::glyph_spec;
using pgf_test::poke16;
using pgf_test::poke32;
using pgf_test::three_glyphs;

pgf_font parse_ok(const std::vector<u8>& bytes) {
  pgf_font f;
  std::string why;
  EXPECT_TRUE(pgf_parse(bytes.data(), bytes.size(), f, &why)) << why;
  return f;
}

// The glyph's values; the bytes after them must stay untouched.
std::vector<u8> decoded(const pgf_font& f, const pgf_glyph& g) {
  const std::size_t n = g.width * g.height;
  std::vector<u8> values(n + 16, 0xEE);
  EXPECT_TRUE(pgf_decode_bitmap(f, g, values.data()));
  EXPECT_EQ(std::vector<u8>(values.begin() + n, values.end()), std::vector<u8>(16, 0xEE));
  values.resize(n);
  return values;
}

TEST(Pgf, ParsesTheHeaderTablesAndGlyphRecords) {
  font_layout layout;
  const std::vector<u8> bytes = pgf_test::build(three_glyphs(), &layout);
  const pgf_font f = parse_ok(bytes);
  EXPECT_EQ(f.first_code, 65u);
  EXPECT_EQ(f.glyph_count, 3u);
  EXPECT_EQ(f.charmap_length, 32u);
  EXPECT_EQ(f.bits_per_pixel, 4u);
  EXPECT_EQ(f.max_ascender, 0x0F00);
  EXPECT_EQ(f.max_descender, -0x0300);
  const s32 rest[] = {f.max_left_adjust, f.max_base_adjust, f.min_centre_adjust, f.max_top_adjust,
                      f.max_advance_x,   f.max_advance_y,   f.max_size_x,        f.max_size_y};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rest[i], 0x100 * (i + 2) + 1) << i;
  EXPECT_EQ(f.max_glyph_width, 21);
  EXPECT_EQ(f.max_glyph_height, 22);
  EXPECT_EQ(f.glyph_data_length, bytes.size() - layout.glyph_data);
  ASSERT_EQ(f.glyph_data.size(), f.glyph_data_length + PGF_GLYPH_PADDING);
  EXPECT_EQ(f.charmap[0], 0u);
  EXPECT_EQ(f.charmap[1], 1u);
  EXPECT_EQ(f.charmap[2], PGF_NO_GLYPH);  // 7 is not below the glyph count
  EXPECT_EQ(f.charmap[30], 2u);

  const pgf_glyph& a = f.glyphs[0];
  EXPECT_EQ(a.width, 3u);
  EXPECT_EQ(a.height, 2u);
  EXPECT_EQ(a.left, -2);
  EXPECT_EQ(a.top, 10);
  EXPECT_EQ(a.flags, 1u);
  EXPECT_EQ(a.shadow_flags, 0x7Fu);
  EXPECT_EQ(a.shadow_id, 0x1A5u);
  EXPECT_EQ(a.dimension_w, 0x1C0);
  EXPECT_EQ(a.dimension_h, 0x200);
  EXPECT_EQ(a.bearing_x_h, -0x40);
  EXPECT_EQ(a.bearing_x_v, 0x50);
  EXPECT_EQ(a.bearing_y_h, 0x280);
  EXPECT_EQ(a.bearing_y_v, -0x60);
  EXPECT_EQ(a.advance_h, 0x240);
  EXPECT_EQ(a.advance_v, 0x300);
  EXPECT_EQ(a.bitmap_bit, 64u + 4 * 64);  // the header, then four inline pairs

  const pgf_glyph& b = f.glyphs[1];
  EXPECT_EQ(b.left, 63);
  EXPECT_EQ(b.top, -64);
  EXPECT_EQ(b.dimension_w, 0x600);  // dimension table entry 1
  EXPECT_EQ(b.dimension_h, 0x700);
  EXPECT_EQ(b.bearing_x_h, 0x21);
  EXPECT_EQ(b.bearing_x_v, 0x22);
  EXPECT_EQ(b.bearing_y_h, 0x33);  // y-adjust entry 1
  EXPECT_EQ(b.bearing_y_v, 0x34);
  EXPECT_EQ(b.advance_h, 0x41);
  EXPECT_EQ(b.advance_v, 0x42);
  EXPECT_EQ(b.bitmap_bit, layout.glyph_starts[1] * 8 + 64 + 4 * 8);

  const pgf_glyph& u = f.glyphs[2];
  EXPECT_EQ(u.dimension_w, 0);  // index 2 lies past the two-entry table
  EXPECT_EQ(u.dimension_h, 0);
  EXPECT_EQ(u.advance_h, 0x80);
  EXPECT_EQ(u.bitmap_bit, layout.glyph_starts[2] * 8 + 64 + 8 + 3 * 64);
}

TEST(Pgf, ShadowFlagsComeFromThreeFields) {
  const u32 CASES[] = {0x60, 0x18, 0x07, 0x41, 0x00};
  for (u32 flags : CASES) {
    SCOPED_TRACE(flags);
    font_spec s = three_glyphs();
    s.glyphs[0].shadow_flags = flags;
    s.glyphs[0].shadow_id = 0x1FF;
    const pgf_font f = parse_ok(pgf_test::build(s));
    EXPECT_EQ(f.glyphs[0].shadow_flags, flags);
    EXPECT_EQ(f.glyphs[0].shadow_id, 0x1FFu);
    EXPECT_EQ(f.glyphs[0].flags, 1u);
  }
}

TEST(Pgf, LookupFollowsTheMapAndFallsBackToTheUnderscore) {
  const pgf_font f = parse_ok(pgf_test::build(three_glyphs()));
  struct Case {
    u32 code;
    int glyph;  // -1: none
  } const CASES[] = {
      {65, 0},   // 'A'
      {66, 1},   // 'B'
      {95, 2},   // '_'
      {67, 2},   // 'C' maps to glyph 7, past the count: the substitute
      {64, 2},   // below the first code
      {97, 2},   // past the map: index 32 is no glyph either
      {0, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    const pgf_glyph* g = pgf_find_glyph(f, c.code);
    if (c.glyph < 0) {
      EXPECT_EQ(g, nullptr);
    } else {
      EXPECT_EQ(g, &f.glyphs[c.glyph]);
    }
  }

  // Past the map the code's offset itself is the glyph index.
  font_spec s = three_glyphs();
  s.charmap.resize(1);
  s.first_code = 64;
  const pgf_font short_map = parse_ok(pgf_test::build(s));
  EXPECT_EQ(pgf_find_glyph(short_map, 64), &short_map.glyphs[0]);  // map[0] = 0
  EXPECT_EQ(pgf_find_glyph(short_map, 65), &short_map.glyphs[1]);  // offset 1
  EXPECT_EQ(pgf_find_glyph(short_map, 66), &short_map.glyphs[2]);  // offset 2
  EXPECT_EQ(pgf_find_glyph(short_map, 67), nullptr);               // offset 3, and '_' is offset 31

  // No substitute when the first code lies above '_'.
  s = three_glyphs();
  s.first_code = 96;
  const pgf_font high = parse_ok(pgf_test::build(s));
  EXPECT_EQ(pgf_find_glyph(high, 95), nullptr);
  EXPECT_EQ(pgf_find_glyph(high, 96), &high.glyphs[0]);
}

TEST(Pgf, DecodesBothRunKindsInBothOrders) {
  const pgf_font f = parse_ok(pgf_test::build(three_glyphs()));
  EXPECT_EQ(decoded(f, f.glyphs[0]), (std::vector<u8>{15, 15, 15, 1, 2, 3}));
  // Column by column: 4 5 6 down the first column, 7 7 7 down the second.
  EXPECT_EQ(decoded(f, f.glyphs[1]), (std::vector<u8>{4, 7, 5, 7, 6, 7}));
  EXPECT_EQ(decoded(f, f.glyphs[2]), (std::vector<u8>{9, 9}));

  // Runs longer than the bitmap stop at its last value.
  font_spec s = three_glyphs();
  s.glyphs[2].codes = {7, 3, 8, 1, 2, 3, 4, 5, 6, 7, 8};
  const pgf_font over = parse_ok(pgf_test::build(s));
  EXPECT_EQ(decoded(over, over.glyphs[2]), (std::vector<u8>{3, 3}));

  // The longest runs of both kinds.
  s.glyphs[2].width = 16;
  s.glyphs[2].codes = {7, 10, 8, 1, 2, 3, 4, 5, 6, 7, 8};
  const pgf_font longest = parse_ok(pgf_test::build(s));
  EXPECT_EQ(decoded(longest, longest.glyphs[2]), (std::vector<u8>{10, 10, 10, 10, 10, 10, 10, 10, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Pgf, TheEncoderRoundTrips) {
  std::mt19937 rng(29);
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    font_spec s = three_glyphs();
    glyph_spec& g = s.glyphs[0];
    g.width = 1 + rng() % 40;
    g.height = 1 + rng() % 40;
    std::vector<u8> values(g.width * g.height);
    for (u8& v : values) v = static_cast<u8>(rng() % 3 == 0 ? rng() % 16 : 5);
    g.codes = pgf_test::encode(values);
    const pgf_font f = parse_ok(pgf_test::build(s));
    EXPECT_EQ(decoded(f, f.glyphs[0]), values);
  }
}

TEST(Pgf, OrdersZeroAndThreeAreNotDecoded) {
  for (u32 order : {0u, 3u}) {
    SCOPED_TRACE(order);
    font_spec s = three_glyphs();
    s.glyphs[0].flags = order;
    const pgf_font f = parse_ok(pgf_test::build(s));
    u8 values[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_FALSE(pgf_decode_bitmap(f, f.glyphs[0], values));
    EXPECT_EQ(values[0], 0xEE);
  }
}

// A glyph of no pixels (a space, say) needs no buffer: the caller may pass none.
TEST(Pgf, AnEmptyGlyphDecodesWithoutABuffer) {
  for (const auto& [width, height] : {std::pair{0u, 0u}, {0u, 5u}, {4u, 0u}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    font_spec s = three_glyphs();
    s.glyphs[0].width = width;
    s.glyphs[0].height = height;
    s.glyphs[0].codes.clear();
    const pgf_font f = parse_ok(pgf_test::build(s));
    EXPECT_TRUE(pgf_decode_bitmap(f, f.glyphs[0], nullptr));
  }
}

// A 40 x 40 glyph of one-byte repeat runs (code 7 then a value: eight pixels per byte) whose codes
// run into the end of the glyph data. With L data bytes, the run at byte b is decoded only when its
// code starts before the data's last 8 bits: 8b + 8 < 8L, so b <= L - 2.
TEST(Pgf, DecodingStopsBeforeACodeInTheDataLastEightBits) {
  font_spec s = three_glyphs();
  glyph_spec& g = s.glyphs[2];
  g.width = 40, g.height = 40, g.flags = 1;
  g.codes.clear();
  for (int run = 0; run < 200; ++run) {
    g.codes.push_back(7);
    g.codes.push_back(static_cast<u8>(1 + run % 15));
  }
  font_layout layout;
  pgf_test::build(s, &layout);
  const std::size_t bitmap_byte = layout.glyph_starts[2] + (64 + 4 * 64) / 8;  // inline metrics
  for (std::size_t cut : {bitmap_byte + 100, bitmap_byte + 101}) {
    SCOPED_TRACE(cut);
    s.glyph_data_length = cut;
    const pgf_font f = parse_ok(pgf_test::build(s));
    const std::vector<u8> v = decoded(f, f.glyphs[2]);
    const std::size_t runs = cut - 1 - bitmap_byte;  // the runs at bytes bitmap_byte .. cut - 2
    for (std::size_t run = 0; run < 200; ++run) {
      const u8 want = run < runs ? static_cast<u8>(1 + run % 15) : 0;
      ASSERT_EQ(v[run * 8], want) << run;
      ASSERT_EQ(v[run * 8 + 7], want) << run;
    }
  }
}

// A glyph header is read only when 1,024 bits of glyph data follow its start; the glyph at the
// data's start needs 128 bytes.
TEST(Pgf, AGlyphTooNearTheEndStaysEmpty) {
  font_spec s = three_glyphs();
  s.glyphs.resize(1);
  s.glyph_data_length = 128;
  const pgf_font whole = parse_ok(pgf_test::build(s));
  EXPECT_EQ(whole.glyphs[0].width, 3u);
  s.glyph_data_length = 127;
  const pgf_font cut = parse_ok(pgf_test::build(s));
  EXPECT_EQ(cut.glyphs[0].width, 0u);
  EXPECT_EQ(cut.glyphs[0].flags, 0u);
  EXPECT_EQ(cut.glyphs[0].bitmap_bit, 0u);
}

TEST(Pgf, RevisionThreeSkipsTheCompressedMaps) {
  font_spec s = three_glyphs();
  s.revision = 3;
  s.compressed_lengths[0] = 3;
  s.compressed_lengths[1] = 2;
  s.shadow_length = 5;
  s.shadow_bits = 9;
  font_layout layout;
  const std::vector<u8> bytes = pgf_test::build(s, &layout);
  EXPECT_EQ(layout.tables, 408u);
  const pgf_font f = parse_ok(bytes);
  EXPECT_EQ(decoded(f, f.glyphs[1]), (std::vector<u8>{4, 7, 5, 7, 6, 7}));
  EXPECT_EQ(f.glyphs[1].dimension_w, 0x600);
  EXPECT_EQ(pgf_find_glyph(f, 95), &f.glyphs[2]);

  // Without revision 3 the same lengths are not there: the maps start at byte 392.
  s.revision = 2;
  const pgf_font r2 = parse_ok(pgf_test::build(s));
  EXPECT_EQ(decoded(r2, r2.glyphs[0]), (std::vector<u8>{15, 15, 15, 1, 2, 3}));
}

TEST(Pgf, TheLargestCountsAreAccepted) {
  // 0x100000 one-bit map entries and 0x10000 shadow entries of no bits fit in a 128 KiB table.
  font_spec s = three_glyphs();
  s.charmap.assign(0x100000, 1);
  s.charmap.back() = 0;
  s.charmap_bits = 1;
  s.shadow_length = 0x10000;
  s.shadow_bits = 0;
  const pgf_font f = parse_ok(pgf_test::build(s));
  EXPECT_EQ(f.charmap_length, 0x100000u);
  EXPECT_EQ(pgf_find_glyph(f, 65 + 0xFFFF), &f.glyphs[1]);
  EXPECT_EQ(pgf_find_glyph(f, 65 + 0xFFFFF), &f.glyphs[0]);  // the last entry

  // Every bit width of the packed tables up to 32.
  for (u32 bits : {5u, 16u, 31u, 32u}) {
    SCOPED_TRACE(bits);
    font_spec w = three_glyphs();
    w.charmap_bits = bits;
    w.pointer_bits = bits;
    w.charmap[0] = 2;
    w.charmap[3] = bits == 32 ? 0xFFFFFFFF : (1u << bits) - 1;
    const pgf_font g = parse_ok(pgf_test::build(w));
    EXPECT_EQ(g.charmap[0], 2u);
    EXPECT_EQ(g.charmap[3], PGF_NO_GLYPH);
    EXPECT_EQ(g.charmap[30], 2u);
    EXPECT_EQ(decoded(g, g.glyphs[2]), (std::vector<u8>{9, 9}));
  }
  // One bit per entry: a single glyph at the data's start, and a map of 0s and 1s.
  font_spec one = three_glyphs();
  one.glyphs.resize(1);
  one.pointer_bits = 1;
  one.charmap = {1, 0, 1};
  one.charmap_bits = 1;
  const pgf_font g = parse_ok(pgf_test::build(one));
  EXPECT_EQ(g.charmap, (std::vector<u32>{PGF_NO_GLYPH, 0, PGF_NO_GLYPH}));
  EXPECT_EQ(decoded(g, g.glyphs[0]), (std::vector<u8>{15, 15, 15, 1, 2, 3}));
}

TEST(Pgf, DamagedFilesAreRefusedWithAReason) {
  font_layout layout;
  const std::vector<u8> good = pgf_test::build(three_glyphs(), &layout);
  font_spec v3 = three_glyphs();
  v3.revision = 3;
  const std::vector<u8> good_v3 = pgf_test::build(v3);
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    const char* reason;  // a piece of the reason given
  };
  auto with = [&](std::vector<u8> bytes, void (*damage)(std::vector<u8>&)) {
    damage(bytes);
    return bytes;
  };
  auto cut = [](const std::vector<u8>& bytes, std::size_t n) { return std::vector<u8>(bytes.begin(), bytes.begin() + n); };
  const Case CASES[] = {
      {"empty", {}, "shorter than the header"},
      {"one byte short of the header", cut(good, 391), "shorter than the header"},
      {"no mark", with(good, [](std::vector<u8>& b) { b[7] = '1'; }), "PGF0"},
      {"character map too long", with(good, [](std::vector<u8>& b) { poke32(b, 16, 0x100001); }), "character map"},
      {"too many glyphs", with(good, [](std::vector<u8>& b) { poke32(b, 20, 0x100001); }), "glyphs"},
      {"shadow map too long", with(good, [](std::vector<u8>& b) { poke32(b, 364, 0x10001); }), "shadow map"},
      {"no bits per map entry", with(good, [](std::vector<u8>& b) { poke32(b, 24, 0); }), "character-map entry"},
      {"33 bits per map entry", with(good, [](std::vector<u8>& b) { poke32(b, 24, 33); }), "character-map entry"},
      {"no bits per glyph pointer", with(good, [](std::vector<u8>& b) { poke32(b, 28, 0); }), "glyph pointer"},
      {"33 bits per glyph pointer", with(good, [](std::vector<u8>& b) { poke32(b, 28, 33); }), "glyph pointer"},
      {"33 bits per shadow entry", with(good, [](std::vector<u8>& b) { poke32(b, 368, 33); }), "shadow-map entry"},
      {"revision 3 header cut", cut(good_v3, 407), "revision 3"},
      {"revision 3 named in a short file", with(cut(good, 400), [](std::vector<u8>& b) { poke32(b, 8, 3); }),
       "revision 3"},
      {"map past the end", with(good, [](std::vector<u8>& b) { poke32(b, 16, 0xFFFFF); }), "tables end"},
      {"pointers past the end", with(good, [](std::vector<u8>& b) { poke32(b, 20, 0xFFFFF); }), "tables end"},
      {"metric tables past the end", with(good, [](std::vector<u8>& b) { b[258] = b[259] = b[260] = b[261] = 255; }),
       "tables end"},
      {"shadow map past the end",
       with(good, [](std::vector<u8>& b) { poke32(b, 364, 0x10000), poke32(b, 368, 32); }), "tables end"},
      {"compressed maps past the end",
       with(good_v3, [](std::vector<u8>& b) { poke16(b, 396, 0xFFFF), poke16(b, 404, 0xFFFF); }), "tables end"},
      {"no glyph data", cut(good, layout.glyph_data), "tables end"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    pgf_font f;
    std::string why;
    EXPECT_FALSE(pgf_parse(c.bytes.data(), c.bytes.size(), f, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  // One byte of glyph data is enough to be a font (whose glyphs are all empty).
  const std::vector<u8> one = cut(good, layout.glyph_data + 1);
  const pgf_font f = parse_ok(one);
  EXPECT_EQ(f.glyphs[0].width, 0u);
  EXPECT_EQ(f.glyph_data_length, 1u);
}

// Random damage: every prefix of the font, and random bytes and header fields, parse or are
// refused, and whatever parses decodes every glyph. (Run under the address sanitizer to see
// that no read leaves its buffer.)
TEST(Pgf, RandomDamageNeverReadsOutside) {
  const std::vector<u8> good = pgf_test::build(three_glyphs());
  auto exercise = [](const std::vector<u8>& bytes) {
    pgf_font f;
    // An exact-size copy, so a read past the end is a read outside the allocation.
    auto* copy = new u8[bytes.size() + 1];
    std::copy(bytes.begin(), bytes.end(), copy);
    if (pgf_parse(copy, bytes.size(), f)) {
      std::vector<u8> values(PGF_MAX_SIDE * PGF_MAX_SIDE);
      for (const pgf_glyph& g : f.glyphs) pgf_decode_bitmap(f, g, values.data());
      for (u32 code = 0; code < 200; ++code) pgf_find_glyph(f, code);
    }
    delete[] copy;
  };
  for (std::size_t n = 0; n <= good.size(); ++n) exercise(std::vector<u8>(good.begin(), good.begin() + n));
  std::mt19937 rng(0x29F0);
  const std::size_t FIELDS[] = {8, 16, 20, 24, 28, 34, 182, 258, 259, 260, 261, 364, 368, 396, 404};
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<u8> bytes = good;
    for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<u8>(rng());
    const std::size_t field = FIELDS[rng() % std::size(FIELDS)];
    bytes[field] = static_cast<u8>(rng() % 40);
    if (rng() % 4 == 0) bytes.resize(392 + rng() % (bytes.size() - 391));
    exercise(bytes);
  }
}

// The user's own firmware fonts, when SKQL_TEST_PSP_FONTS names their folder: every .pgf file in
// it parses, and every glyph that has a bitmap decodes.
TEST(Pgf, TheUsersOwnFontsParse) {
  const char* folder = std::getenv("SKQL_TEST_PSP_FONTS");
  if (!folder || !*folder) GTEST_SKIP() << "set SKQL_TEST_PSP_FONTS to a folder of PSP fonts (.pgf) to parse them";
  int parsed = 0;
  for (const std::string& name : platform::list_directory(folder)) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".pgf") continue;
    SCOPED_TRACE(name);
    const auto bytes = platform::read_file(std::string(folder) + "/" + name);
    ASSERT_TRUE(bytes.has_value());
    pgf_font f;
    std::string why;
    ASSERT_TRUE(pgf_parse(bytes->data(), bytes->size(), f, &why)) << why;
    EXPECT_GT(f.glyph_count, 0u);
    std::vector<u8> values(PGF_MAX_SIDE * PGF_MAX_SIDE);
    int drawn = 0;
    for (const pgf_glyph& g : f.glyphs) drawn += pgf_decode_bitmap(f, g, values.data()) && g.width > 0 ? 1 : 0;
    EXPECT_GT(drawn, 0);
    EXPECT_NE(pgf_find_glyph(f, 'A'), nullptr);
    ++parsed;
  }
  EXPECT_GT(parsed, 0) << "no .pgf files in " << folder;
}

}  // namespace
