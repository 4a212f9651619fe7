// The glyph cache: the layer's render state, collection, slot choice and replacement, and the
// rasteriser's placement rules.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
constexpr u32 TEXT = 0x099712C0;
constexpr u32 GFX = 0x08A40000;
constexpr u32 LIST = 0x08A50000;
constexpr u32 STRING = 0x08A00000;
constexpr u32 SLOTS = 0x08A60000;
constexpr u32 PAGE = 0x04100000;

class GlyphCacheTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 l = 0; l < TEXT_SYSTEM_LAYERS; ++l)
      psp_store_u32(TEXT + TEXT_SYSTEM_QUEUES + 4 * l, TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_SYSTEM_QUEUE_BYTES * l);
    for (u32 c = 0; c < TEXT_SYSTEM_GLYPH_MAP_UNITS; ++c) psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * c, 0xFFFF);
    geometry(5, 0);
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
  }
  // Cells 24 x 26 (22 x 24 glyphs): 10 across, 9 down, 90 a page; capacity as given.
  static void geometry(u32 cap, u32 pinned) {
    psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_W, 22);
    psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_H, 24);
    psp_store_u8(TEXT + TEXT_SYSTEM_GAP_X, 2);
    psp_store_u8(TEXT + TEXT_SYSTEM_GAP_Y, 2);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELL_W, 24);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELL_H, 26);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELLS_ACROSS, 10);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELLS_DOWN, 9);
    psp_store_u16(TEXT + TEXT_SYSTEM_CELLS_PER_PAGE, 90);
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_CAPACITY, cap);
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED, pinned);
  }
  u32 request(u32 code) {
    reg(R_A0) = TEXT;
    reg(R_A1) = code;
    call(eb::glyph_cache_request::address);
    return reg(R_V0);
  }
  static u32 map(u32 code) { return psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * code); }
  static u32 age(u32 s) { return psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + s); }
  static u32 pending(u32 s) { return psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * s); }
  static void age_all() {
    for (u32 s = 0; s < TEXT_SYSTEM_GLYPH_SLOTS; ++s)
      if (age(s) != 0) psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + s, age(s) - 1);
  }
};

TEST_F(GlyphCacheTest, RequestFillsThenReplacesOldSlots) {
  EXPECT_EQ(request(0x41), 1u);
  EXPECT_EQ(request(0x10041), 0u);  // the same code (low 16 bits): only its age is renewed
  EXPECT_EQ(map(0x41), 0u);
  EXPECT_EQ(pending(0), 0x41u);
  EXPECT_EQ(age(0), 2u);
  EXPECT_EQ(request(0xFFEF), 1u);
  EXPECT_EQ(request(0xFFF0), 0u);
  EXPECT_EQ(map(0xFFEF), 1u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR), 2u);
  EXPECT_EQ(request(0x42), 1u);
  EXPECT_EQ(request(0x43), 1u);
  EXPECT_EQ(request(0x44), 1u);  // the fifth slot fills the cache; the cursor stays on it
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED), 5u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR), 4u);
  // A frame later everything is still in use; two frames later all is replaceable but 'B',
  // requested again in between, and the lowest free slot is taken.
  age_all();
  EXPECT_EQ(request(0x42), 0u);
  age_all();
  EXPECT_EQ(age(2), 1u);
  EXPECT_EQ(request(0x50), 1u);
  EXPECT_EQ(map(0x50), 0u);
  EXPECT_EQ(map(0x41), 0xFFFFu);  // unmapped
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED), 5u);
  EXPECT_EQ(request(0x51), 1u);
  EXPECT_EQ(map(0x51), 1u);
  EXPECT_EQ(map(0xFFEF), 0xFFFFu);
  EXPECT_EQ(request(0x52), 1u);
  EXPECT_EQ(map(0x52), 3u);  // slot 2 ('B') is still young
  EXPECT_EQ(map(0x42), 2u);
}

TEST_F(GlyphCacheTest, FullCacheGivesUpThePinnedTailThenSlotZero) {
  geometry(8, 5);
  for (u32 s = 0; s < 8; ++s) {
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * (0x100 + s), s);
    psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + s, s < 5 ? 0 : 1);  // pinned slots' ages do not count
  }
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED, 8);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR, 7);
  EXPECT_EQ(request(0x60), 1u);
  EXPECT_EQ(map(0x60), 4u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR), 4u) << "a full cache leaves the cursor on the slot taken";
  EXPECT_EQ(map(0x104), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED), 4u);
  geometry(8, 0);
  for (u32 s = 0; s < 8; ++s) psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + s, 1);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * 0x100, 0xFFFF);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP, 0);  // code 0 held slot 0
  EXPECT_EQ(request(0x61), 1u);
  EXPECT_EQ(map(0x61), 0u);
  EXPECT_EQ(map(0), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED), 0u);
  // A capacity above the tables' 432 slots is held to them.
  geometry(500, 0);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED, 432);
  for (u32 s = 0; s < 440; ++s) psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + s, s < 432 ? 1 : 0);
  EXPECT_EQ(request(0x62), 1u);
  EXPECT_EQ(map(0x62), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED), 432u);
}

TEST_F(GlyphCacheTest, PrepareEmitsStateCollectsAndRenders) {
  psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
  const u32 chain_cases[] = {0x088949b4, 0x088949c0, 0x088949c8, 0x088949d0, 0x088949d8, 0x088949e0};
  for (u32 d = 0; d < 6; ++d) psp_store_u32(0x08931DAC + 4 * d, chain_cases[d]);
  fake_fn(eb::gfx_list_ptr_get::address, [this] {
    EXPECT_EQ(reg(R_A0), GFX);
    reg(R_V0) = LIST;
  });
  u32 append[4] = {}, set_to = 0;
  fake_fn(eb::gfx_chain_append::address, [&] {
    append[0] = reg(R_A0), append[1] = reg(R_A1), append[2] = reg(R_A2), append[3] = reg(R_A3);
  });
  fake_fn(eb::gfx_list_ptr_set::address, [&] { set_to = reg(R_A1); });
  std::vector<std::tuple<u32, u32, u32, u32>> drawn;  // code, page, x, y
  // A rasterised glyph shows as its page's slot and, with a blank bitmap placed as the library
  // gives it, its cell's corner in the image record (a pad of 1 texel each way).
  psp_store_u8(TEXT + TEXT_SYSTEM_CENTRING, 1);
  psp_store_u32(TEXT + TEXT_SYSTEM_FONT_INDEX, 1);
  u32 page = 0;
  fake_fn(eb::texture_slot_get::address, [&] {
    page = reg(R_A1) - 3;
    psp_store_u32(reg(R_A2) + 8, PAGE);  // the slot's texels, which the cell is cleared in
  });
  fake_hle(game::imports::sceFontGetCharInfo::nid, [this] {
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_A2) + i, 0);  // a blank character's metrics
    reg(R_V0) = 0;
  });
  fake_hle(game::imports::sceFontGetCharGlyphImage::nid, [&] {
    drawn.emplace_back(reg(R_A1), page, psp_load_u32(reg(R_A2) + 4) / 64 - 1, psp_load_u32(reg(R_A2) + 8) / 64 - 1);
    reg(R_V0) = 0;
  });
  geometry(200, 0);
  // Layer 2: "A B", line feed, ideographic space; then "CA". Slot 0 holds a stale pending code.
  const u16 text[] = {'A', ' ', 'B', '\n', 0x3000, 0xA0, 0x2002, 0x2003, 0, 'C', 'A', 0};
  for (u32 i = 0; i < 12; ++i) psp_store_u16(STRING + 2 * i, text[i]);
  psp_store_u32(TEXT + TEXT_SYSTEM_QUEUE_BASE + 2 * TEXT_SYSTEM_QUEUE_BYTES + 8, STRING);
  psp_store_u32(TEXT + TEXT_SYSTEM_QUEUE_BASE + 2 * TEXT_SYSTEM_QUEUE_BYTES + 12 + 8, STRING + 18);
  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + 2, 2);
  psp_store_u8(TEXT + TEXT_SYSTEM_DRAW_LAYER, 2);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 150, 0x77);
  // Put 'C' at slot 94 (page 1, column 4, row 0) with the cursor there.
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED, 94);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR, 92);
  reg(R_A0) = TEXT;
  call(eb::glyph_frame_prepare::address);
  const u32 words[12] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000001, 0xDBFF0003,
                         0xC9000100, 0xC0000000, 0xC7000000, 0xC6000101, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u32(LIST + 4 * i), words[i]) << i;
  EXPECT_EQ(append[0], GFX);
  EXPECT_EQ(append[1], LIST);
  EXPECT_EQ(append[2], 12u);
  EXPECT_EQ(append[3], 11u);
  EXPECT_EQ(set_to, LIST + 48);
  const std::vector<std::tuple<u32, u32, u32, u32>> want = {
      {'A', 1, 24 * 2, 0}, {'B', 1, 24 * 3, 0}, {'C', 1, 24 * 4, 0}};
  EXPECT_EQ(drawn, want);
  EXPECT_EQ(pending(150), 0u);  // the pending table was cleared first

  // Collected on its own (its callers' registers kept): everything is cached, nothing pending.
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 3, 0x77);
  reg(R_A0) = TEXT;
  call(eb::glyph_cache_collect::address);
  EXPECT_EQ(pending(3), 0u);

  // Slot 193: page 2, column 3, row (19 mod 9) = 1.
  drawn.clear();
  for (u32 s = 0; s < 432; ++s) psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * s, 0);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 193, 0x99);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 200, 0x98);  // past the capacity
  reg(R_A0) = TEXT;
  call(eb::glyph_cache_render_pending::address);
  EXPECT_EQ(drawn, (std::vector<std::tuple<u32, u32, u32, u32>>{{0x99, 2, 72, 26}}));
  // Pages need not hold whole rows: 80 cells a page puts slot 85 on page 1, column 5, row 8.
  drawn.clear();
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 193, 0);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 85, 0x97);
  psp_store_u16(TEXT + TEXT_SYSTEM_CELLS_PER_PAGE, 80);
  reg(R_A0) = TEXT;
  call(eb::glyph_cache_render_pending::address);
  EXPECT_EQ(drawn, (std::vector<std::tuple<u32, u32, u32, u32>>{{0x97, 1, 120, 208}}));
}

// The rasteriser: the cell cleared, the library's code and the placement of the bitmap.
class GlyphRasterizeTest : public GlyphCacheTest {
 protected:
  void SetUp() override {
    GlyphCacheTest::SetUp();
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOTS);
    psp_store_u32(TEXT + TEXT_SYSTEM_FONT_HANDLE, 0x0F010000);
    psp_store_u32(TEXT + TEXT_SYSTEM_FONT_ASCENDER, 20 * 64);
    fake_fn(eb::texture_slot_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      slot_asked = reg(R_A1);
      psp_store_u32(reg(R_A2) + 8, PAGE);
      reg(R_V0) = 1;
    });
    fake_hle(game::imports::sceFontGetCharInfo::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x0F010000u);
      info_code = reg(R_A1);
      psp_store_u32(reg(R_A2) + 0, bm_w);
      psp_store_u32(reg(R_A2) + 4, bm_h);
      psp_store_u32(reg(R_A2) + 8, bm_left);
      psp_store_u32(reg(R_A2) + 12, bm_top);
      reg(R_V0) = info_result;
    });
    fake_hle(game::imports::sceFontGetCharGlyphImage::nid, [this] {
      const u32 r = reg(R_A2);
      EXPECT_EQ(psp_load_u32(r), 0u);
      EXPECT_EQ(psp_load_u16(r + 12), 256u);
      EXPECT_EQ(psp_load_u16(r + 14), 256u);
      EXPECT_EQ(psp_load_u16(r + 16), 128u);
      EXPECT_EQ(psp_load_u16(r + 18), 0u);
      EXPECT_EQ(psp_load_u32(r + 20), PAGE);
      images.emplace_back(reg(R_A1), psp_load_u32(r + 4), psp_load_u32(r + 8));
      reg(R_V0) = 0;
    });
  }
  void rasterize(u32 code, u32 page = 1, u32 x = 48, u32 y = 26) {
    images.clear();
    reg(R_A0) = TEXT;
    reg(R_A1) = code;
    reg(R_A2) = page;
    reg(R_A3) = x;
    reg(R_T0) = y;
    call(eb::glyph_rasterize::address);
  }
  u32 slot_asked = 0, info_code = 0, info_result = 0;
  u32 bm_w = 10, bm_h = 16, bm_left = 1, bm_top = 15;
  std::vector<std::tuple<u32, u32, u32>> images;  // code, x, y in 1/64 pixel
};

TEST_F(GlyphRasterizeTest, ClearsTheCellAndPlacesTheBitmap) {
  for (u32 i = 0; i < 128 * 60; ++i) psp_store_u8(PAGE + i, 0xFF);
  psp_store_u32(TEXT + TEXT_SYSTEM_FONT_INDEX, 1);
  rasterize(0x4E00, 2, 48, 26);  // full width: the library's bearing and the baseline
  EXPECT_EQ(slot_asked, 5u);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 26 + 23), 0xFFu);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 26 + 24), 0u);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 26 + 35), 0u);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 26 + 36), 0xFFu);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 51 + 30), 0u);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 52 + 30), 0xFFu);
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 25 + 30), 0xFFu);
  using I = std::tuple<u32, u32, u32>;
  EXPECT_EQ(images, (std::vector<I>{{0x4E00, (1 + 48) * 64 + 64, (1 + 26) * 64 + 20 * 64 - 15 * 64}}));

  // Narrow characters are centred while the switch is 0; the backslash is asked as 0x3035.
  rasterize('A');
  EXPECT_EQ(images, (std::vector<I>{{'A', 49 * 64 + 6 * 64, 27 * 64 + 5 * 64}}));
  bm_w = 11;  // (22 - 11) / 2 rounds down
  rasterize(0x5C);
  EXPECT_EQ(info_code, 0x3035u);
  EXPECT_EQ(images, (std::vector<I>{{0x3035, 49 * 64 + 5 * 64, 27 * 64 + 5 * 64}}));
  bm_w = 24;  // wider than the glyph area: centring moves it left
  rasterize('W');
  EXPECT_EQ(images, (std::vector<I>{{'W', 49 * 64 - 64, 27 * 64 + 5 * 64}}));
  bm_w = 10;
  psp_store_u8(TEXT + TEXT_SYSTEM_CENTRING, 1);
  rasterize('A');
  EXPECT_EQ(images, (std::vector<I>{{'A', 49 * 64 + 64, 27 * 64 + 5 * 64}}));
  psp_store_u8(TEXT + TEXT_SYSTEM_CENTRING, 0);

  // '*' and the multiplication sign are centred vertically, AE, ETH and O-slash sit low.
  bm_h = 9;
  rasterize('*');
  EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + 7 * 64);  // (24 - 9) / 2 rounded down
  rasterize(215);
  EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + 7 * 64);
  for (u32 c : {198u, 208u, 216u}) {
    rasterize(c);
    EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + 15 * 64) << c;
  }
  rasterize(199);
  EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + 5 * 64);
}

TEST_F(GlyphRasterizeTest, MainFontThickensNarrowGlyphsAndKeepsTallOnesInside) {
  using I = std::tuple<u32, u32, u32>;
  psp_store_u32(TEXT + TEXT_SYSTEM_FONT_INDEX, 0);
  rasterize('A');
  EXPECT_EQ(images, (std::vector<I>{{'A', 49 * 64 + 6 * 64, 27 * 64 + 5 * 64}, {'A', 49 * 64 + 6 * 64 - 31, 27 * 64 + 5 * 64}}));
  rasterize(0x4E00);
  EXPECT_EQ(images.size(), 1u);
  // A glyph rising above the cell (top 22 > ascender 20 + pad 1) sits on the glyph area's bottom.
  bm_top = 22;
  rasterize(0x4E00);
  EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + (24 - 16) * 64);
  bm_top = 21;  // exactly at the top: kept
  rasterize(0x4E00);
  EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + 20 * 64 - 21 * 64);
  psp_store_u32(TEXT + TEXT_SYSTEM_FONT_INDEX, 1);
  bm_top = 22;
  rasterize(0x4E00);
  EXPECT_EQ(std::get<2>(images[0]), 27u * 64 + 20 * 64 - 22 * 64);
}

TEST_F(GlyphRasterizeTest, SpacesAndLibraryErrorsLeaveTheCellBlank) {
  for (u32 c : {32u, 160u, 0x2002u, 0x2003u, 0x3000u}) {
    psp_store_u8(PAGE + 128 * 26 + 24, 0xFF);
    rasterize(c);
    EXPECT_EQ(psp_load_u8(PAGE + 128 * 26 + 24), 0u) << c;
    EXPECT_TRUE(images.empty()) << c;
  }
  EXPECT_EQ(hle_calls(game::imports::sceFontGetCharInfo::nid), 0u);
  rasterize(10);  // a line feed is no space here: the library is asked
  EXPECT_EQ(hle_calls(game::imports::sceFontGetCharInfo::nid), 1u);
  info_result = 0x80460003;
  rasterize('A');
  EXPECT_TRUE(images.empty());
  // A cell height of 0 clears nothing.
  psp_store_u8(TEXT + TEXT_SYSTEM_CELL_H, 0);
  psp_store_u8(PAGE + 128 * 26 + 24, 0xFF);
  rasterize(' ');
  EXPECT_EQ(psp_load_u8(PAGE + 128 * 26 + 24), 0xFFu);
}

}  // namespace
