// Text entry drawing: the pen walk, line feeds and advances, and the sprite block of a glyph
// (vertices, colours, raise of accented capitals and its texture and colour table words).
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
constexpr u32 TEXT = 0x099712C0;
constexpr u32 GFX = 0x08A40000;
constexpr u32 LIST = 0x08A50000;
constexpr u32 ENTRY = 0x08A00000;
constexpr u32 STRING = 0x08A00100;
constexpr u32 SLOTS = 0x08A60000;

// One captured sprite block, with both vertices unpacked. code_slot is the texture slot number
// last asked for, and chain is the value handed to the append call.
struct Sprite {
  u32 code_slot, u0, v0, colour, x0, y0, z, u1, v1, x1, y1, chain;
  u32 words[18];
};

// Runs the real drawing routines against faked graphics calls. The fake append reads each finished
// block back from guest memory into sprites, so the tests compare what was really written.
class TextDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOTS);
    // Every code starts uncached, so only those a test passes to cache() can produce a sprite.
    for (u32 c = 0; c < TEXT_SYSTEM_GLYPH_MAP_UNITS; ++c) psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * c, 0xFFFF);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELL_W, 24);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELL_H, 26);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELLS_ACROSS, 10);
    psp_store_u8(TEXT + TEXT_SYSTEM_CELLS_DOWN, 9);
    // Must equal across times down, here 10 by 9, for page, column and row to agree.
    psp_store_u16(TEXT + TEXT_SYSTEM_CELLS_PER_PAGE, 90);
    psp_store_u16(TEXT + TEXT_SYSTEM_DEPTH, 7);
    psp_store_u8(TEXT + TEXT_SYSTEM_DRAW_LAYER, 1);
    const u32 chain_cases[] = {0x088949b4, 0x088949c0, 0x088949c8, 0x088949d0, 0x088949d8, 0x088949e0};
    for (u32 d = 0; d < 6; ++d) psp_store_u32(0x08931DAC + 4 * d, chain_cases[d]);
    // Only class 0 advances the full width, whereas the sprite code also draws class 2 at full
    // width.
    fake_fn(eb::text_char_advance::address, [this] { reg(R_V0) = reg(R_A2) == 0 ? reg(R_A3) : reg(R_A3) / 2; });
    fake_fn(eb::char_is_accented_capital::address, [this] { reg(R_V0) = reg(R_A1) == 201 ? 1 : 0; });
    // Fills the slot record with a width of 256 and a height of 200. The slot number is added to
    // the texel address, so slot 3 yields 0x04123453 and a wrong page would show in the command
    // words.
    fake_fn(eb::texture_slot_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      page_slot = reg(R_A1);
      const u32 r = reg(R_A2);
      psp_store_u16(r + 4, 256);
      psp_store_u16(r + 6, 200);
      psp_store_u32(r + 8, 0x04123450 + reg(R_A1));
      psp_store_u16(r + 12, 4);
      psp_store_u32(r + 16, 0x09ABCDE0);
      psp_store_u16(r + 20, 2);
      reg(R_V0) = 1;
    });
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      // Finds the smallest exponent whose power of two holds the size: 200 and 256 both give 8. It
      // stops at 11.
      u32 e = 0;
      while (e < 11 && (1u << e) < reg(R_A1)) ++e;
      reg(R_V0) = e;
    });
    fake_fn(eb::gfx_list_ptr_get::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      reg(R_V0) = list;
    });
    // Moves the member that the get fake returns, so consecutive sprites land one behind another
    // as in a real list.
    fake_fn(eb::gfx_list_ptr_set::address, [this] { list = reg(R_A1); });
    fake_fn(eb::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A2), 18u);
      // The routine passes the address of the command words; the two vertices lie 32 bytes before
      // it.
      const u32 p = reg(R_A1) - 32;
      Sprite s{};
      s.code_slot = page_slot;
      s.u0 = psp_load_u16(p), s.v0 = psp_load_u16(p + 2), s.colour = psp_load_u32(p + 4);
      s.x0 = psp_load_u16(p + 8), s.y0 = psp_load_u16(p + 10), s.z = psp_load_u16(p + 12);
      s.u1 = psp_load_u16(p + 16), s.v1 = psp_load_u16(p + 18);
      s.x1 = psp_load_u16(p + 24), s.y1 = psp_load_u16(p + 26);
      // Both corners must carry the same colour and depth, so the struct keeps just one of each.
      EXPECT_EQ(psp_load_u32(p + 20), s.colour);
      EXPECT_EQ(psp_load_u16(p + 28), s.z);
      s.chain = reg(R_A3);
      for (u32 i = 0; i < 18; ++i) s.words[i] = psp_load_u32(p + 32 + 4 * i);
      sprites.push_back(s);
    });
  }
  static void entry(u32 x, u32 y, u32 w, u32 h, u32 colour, u32 line, const std::vector<u16>& text) {
    psp_store_u16(ENTRY + 0, x);
    psp_store_u16(ENTRY + 2, y);
    psp_store_u8(ENTRY + 4, w);
    psp_store_u8(ENTRY + 5, h);
    psp_store_u8(ENTRY + 6, colour);
    psp_store_u8(ENTRY + 7, line);
    psp_store_u32(ENTRY + 8, STRING);
    // The loop runs one past the last code to write the terminating zero, so an empty vector makes
    // an empty string.
    for (size_t i = 0; i <= text.size(); ++i) psp_store_u16(STRING + 2 * i, i < text.size() ? text[i] : 0);
  }
  static void cache(u32 code, u32 slot) { psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * code, slot); }
  void draw() {
    // Only the captured sprites are reset; the list pointer carries on from the previous draw.
    sprites.clear();
    reg(R_A0) = TEXT;
    reg(R_A1) = ENTRY;
    call(eb::text_entry_draw::address);
  }
  u32 list = LIST, page_slot = 0;
  std::vector<Sprite> sprites;
};

TEST_F(TextDrawTest, PenWalksLinesAndAdvances) {
  cache('A', 2);
  cache('B', 93);  // page 1, column 3, row 0
  cache(0xFF76, 4);
  cache(0x3000, 5);
  entry(10, 20, 20, 20, 0, 24, {'A', '\n', 'B', 0x3000, ' ', 0xFF76, 'C', 0xFFF5, 'D'});
  psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE, 0x00332211);
  draw();
  ASSERT_EQ(sprites.size(), 3u);  // the spaces, and the uncached C, 0xFFF5 and D draw nothing
  EXPECT_EQ(sprites[0].x0, 10u);
  EXPECT_EQ(sprites[0].y0, 20u);
  EXPECT_EQ(sprites[0].x1, 20u);  // half the width byte
  EXPECT_EQ(sprites[0].y1, 40u);
  // Slot 2 is column 2 of row 0, and 2 times the cell width 24 is 48; the right edge is one cell
  // further, at 72.
  EXPECT_EQ(sprites[0].u0, 48u);
  EXPECT_EQ(sprites[0].v0, 0u);
  EXPECT_EQ(sprites[0].u1, 72u);
  EXPECT_EQ(sprites[0].v1, 26u);
  EXPECT_EQ(sprites[0].z, 7u);
  EXPECT_EQ(sprites[0].colour, 0xFF332211u);
  EXPECT_EQ(sprites[0].chain, 10u);
  EXPECT_EQ(sprites[0].code_slot, 3u);
  EXPECT_EQ(sprites[1].x0, 10u);
  // The line feed adds the line height 24 to the starting y of 20.
  EXPECT_EQ(sprites[1].y0, 44u);
  EXPECT_EQ(sprites[1].u0, 72u);
  EXPECT_EQ(sprites[1].code_slot, 4u);
  // B advances 10, the ideographic space 20, the space 10; the half-width form is drawn 20 wide.
  EXPECT_EQ(sprites[2].x0, 50u);
  // 50 is 10 for the line start plus advances of 10, 20 and 10. This sprite is 20 wide but
  // advances only 10, which is why the pen ends at 50 + 10 + 30 = 90.
  EXPECT_EQ(sprites[2].x1, 70u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_PEN_X), 90u);  // after C, 0xFFF5 and D (10 each)
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_PEN_Y), 44u);
  // Only the three drawn characters used list space, 104 bytes each.
  EXPECT_EQ(list, LIST + 3 * 104);
}

TEST_F(TextDrawTest, SpriteDrawnOnItsOwn) {
  // Called directly, as a guest caller would: its callers' registers come back unchanged.
  cache('A', 2);
  entry(10, 20, 20, 20, 0, 24, {});
  // The pen is set by hand because text_entry_draw, which normally loads it from the entry, does
  // not run here; the entry's own x and y of 10 and 20 must have no effect.
  psp_store_u16(TEXT + TEXT_SYSTEM_PEN_X, 30);
  psp_store_u16(TEXT + TEXT_SYSTEM_PEN_Y, 40);
  reg(R_A0) = TEXT;
  reg(R_A1) = 'A';
  // Width class 1, so the width byte 20 is halved to 10.
  reg(R_A2) = 1;
  reg(R_A3) = ENTRY;
  call(eb::glyph_sprite_draw::address);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].x0, 30u);
  EXPECT_EQ(sprites[0].x1, 40u);  // half width
  EXPECT_EQ(sprites[0].y1, 60u);
}

TEST_F(TextDrawTest, SpriteBlockWords) {
  cache('A', 0);
  entry(0, 0, 20, 20, 0, 20, {'A'});
  draw();
  ASSERT_EQ(sprites.size(), 1u);
  // Worked from the fixture: 0xA8040100 joins the texel address's top byte 04 with the width
  // 0x100, 0xB8000808 holds exponent 8 for both height 200 and width 256, and 0xB0ABCDE0 with
  // 0xB1090000 carry the palette address 0x09ABCDE0.
  const u32 want[18] = {0x10080000, 0x01A50000, 0xC2000000, 0xC3000004, 0xA0123453, 0xA8040100,
                        0xB8000808, 0xC500FF02, 0xB0ABCDE0, 0xB1090000, 0xC4000004, 0xCB000000,
                        0x1E000001, 0x50000001, 0x1280011E, 0x04060002, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 18; ++i) EXPECT_EQ(sprites[0].words[i], want[i]) << i;
}

TEST_F(TextDrawTest, ColoursAndRaisedCapitals) {
  cache('E', 0);
  cache(201, 1);
  psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE, 0x00000011);
  psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE + 4 * 47, 0x7F000047);
  psp_store_u32(TEXT + TEXT_SYSTEM_PULSE_COLOUR, 0x00ABCDEF);
  // 48 and 60 lie past the palette, so they draw with entry 0 and leave 0 stored. 47 is the last
  // valid index, and its nonzero top byte selects half 1. 0xFF is negative, takes the pulse colour
  // and stays as it was.
  const struct { u32 index, colour, half, stored; } colours[] = {
      {60, 0xFF000011, 0, 0}, {48, 0xFF000011, 0, 0}, {47, 0xFF000047, 1, 47}, {0xFF, 0xFFABCDEF, 0, 0xFF}};
  for (const auto& c : colours) {
    entry(0, 30, 20, 20, c.index, 20, {'E'});
    draw();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].colour, c.colour) << c.index;
    EXPECT_EQ((sprites[0].words[7] >> 16) & 0xFF, c.half) << c.index;
    EXPECT_EQ(psp_load_u8(ENTRY + 6), c.stored) << c.index;
  }
  // Heights on both sides of each threshold: 15 still raises by 2 and 16 by 3, up to 29 with 5 and
  // 30 with 6.
  const struct { u32 h; u32 raise; } raises[] = {{14, 2}, {15, 2}, {16, 3}, {19, 3}, {20, 4}, {25, 4}, {26, 5}, {29, 5}, {30, 6}};
  for (const auto& r : raises) {
    entry(0, 30, 20, r.h, 0, 20, {'E', 201});
    draw();
    ASSERT_EQ(sprites.size(), 2u);
    // The plain E on the same line stays at the pen's y, so the raise belongs to the one character
    // and never moves the pen.
    EXPECT_EQ(sprites[0].y0, 30u);
    EXPECT_EQ(sprites[1].y0, 30u - r.raise) << r.h;
    // The bottom edge rises by the same amount as the top, so the height is unchanged.
    EXPECT_EQ(sprites[1].y1, 30u + r.h - r.raise) << r.h;
  }
}

}  // namespace
