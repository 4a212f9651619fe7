// The palette words, the set-up of the palette, per-frame colours, the pulsing colour over its
// phases, the icon lists and the layer's draw chain.
#include <gtest/gtest.h>

#include <utility>

#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
// Address in guest memory of the record that each test passes in a0; the TEXT_SYSTEM_ offsets are
// added to it.
constexpr u32 TEXT = 0x099712C0;

// Fixture for routines that take their arguments in registers and leave their results in guest
// memory or v0. A test presets the fields it depends on, loads a0 onwards, calls by address and
// reads the memory back. The two helpers read an indexed palette word and the separate word used
// for negative indices.
class TextPaletteTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  static u32 palette(u32 i) { return psp_load_u32(TEXT + TEXT_SYSTEM_PALETTE + 4 * i); }
  static u32 pulse() { return psp_load_u32(TEXT + TEXT_SYSTEM_PULSE_COLOUR); }
};

TEST_F(TextPaletteTest, PaletteWordsSwapRedAndBlue) {
  // The offsets are written out as numbers, so the layout is checked too: the pulse word at 356,
  // the palette from 360, entry 5 at 360 + 4 * 5. Only the selector's top byte survives and the
  // colour's top byte is dropped: 0x12345678 with 0xFF010203 gives 0x12030201.
  const struct { u32 index, selector, colour, offset, word; } cases[] = {
      {5, 0, 0x00112233, 360 + 20, 0x00332211},
      {0xFFFFFFFF, 0xFF000000, 0x00ABCDEF, 356, 0xFFEFCDAB},
      {47, 0x12345678, 0xFF010203, 360 + 188, 0x12030201},
      {0, 0, 0x00FF0000, 360, 0x000000FF},
  };
  for (const auto& c : cases) {
    reg(R_A0) = TEXT;
    reg(R_A1) = c.index;
    reg(R_A2) = c.selector;
    reg(R_A3) = c.colour;
    call(eb::text_palette_set::address);
    EXPECT_EQ(psp_load_u32(TEXT + c.offset), c.word) << c.index;
  }
}

TEST_F(TextPaletteTest, InitLoadsFixedColoursThenBlack) {
  // Red grows with the index, so each entry shows which colour it came from: entry 29 has red 1 +
  // 29 = 0x1E, which ends up in the low byte.
  for (u32 i = 0; i < 32; ++i) psp_store_u32(FIXED_COLOURS + 4 * i, 0x00010203 + 0x10000 * i);
  psp_store_u32(FIXED_COLOURS + 4 * 32, 0x00777777);  // not a fixed colour
  // One word more than the palette holds. The filler proves that entries 32 to 47 are really
  // cleared and that the loop stops before word 48.
  for (u32 i = 0; i < 49; ++i) psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE + 4 * i, 0x5A5A5A5A);
  reg(R_A0) = TEXT;
  call(eb::text_palette_init::address);
  EXPECT_EQ(palette(0), 0x00030201u);
  EXPECT_EQ(palette(29), 0x0003021Eu);
  EXPECT_EQ(palette(30), 0xFF03021Fu);
  EXPECT_EQ(palette(31), 0xFF030220u);
  for (u32 i = 32; i < 48; ++i) EXPECT_EQ(palette(i), 0u) << i;
  EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_PALETTE + 4 * 48), 0x5A5A5A5Au);
}

TEST_F(TextPaletteTest, ColourAddClaimsPerFrameEntries) {
  psp_store_u8(TEXT + TEXT_SYSTEM_NEXT_PALETTE, 32);
  auto add = [&](u32 colour) {
    reg(R_A0) = TEXT;
    reg(R_A1) = colour;
    call(eb::text_colour_add::address);
    return reg(R_V0);
  };
  EXPECT_EQ(add(0x00102030), 32u);
  EXPECT_EQ(palette(32), 0x00302010u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 32u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_NEXT_PALETTE), 33u);
  // Fourteen claims, entries 33 to 46, so the next call is the sixteenth and gets 47.
  for (u32 i = 33; i < 47; ++i) add(i);
  EXPECT_EQ(add(0x00AABBCC), 47u);
  EXPECT_EQ(palette(47), 0x00CCBBAAu);
  // A seventeenth claim reuses the last entry instead of writing past the palette.
  psp_store_u32(TEXT + TEXT_SYSTEM_ICONS, 0x11111111);
  psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE + 4 * 48, 0x22222222);
  EXPECT_EQ(add(0x00000001), 47u);
  EXPECT_EQ(palette(47), 0x00010000u);
  EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_PALETTE + 4 * 48), 0x22222222u);
  // The index is clamped to 47 before the counter is stored as index + 1, so the counter stays at
  // 48 however many claims follow.
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_NEXT_PALETTE), 48u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 47u);
}

TEST_F(TextPaletteTest, PulseFollowsTheFramePhase) {
  // Phase 8 is a quarter turn, sine 1: red 64 + 80 = 144, green 20 - 28 = -8, kept as the byte
  // 248, blue 7 - 9 = -2, kept as 254. Phase 24 has sine -1. Counters 32 and 40 wrap to phases 0
  // and 8.
  const struct { u32 counter, red, green, blue; } cases[] = {
      {0, 80, 228, 247}, {8, 144, 248, 254}, {24, 16, 208, 240}, {40, 144, 248, 254}, {32, 80, 228, 247},
  };
  for (const auto& c : cases) {
    psp_store_u8(TEXT + TEXT_SYSTEM_FRAME_COUNTER, c.counter);
    reg(R_A0) = TEXT;
    call(eb::text_set_pulse_color::address);
    EXPECT_EQ(pulse(), c.red | (c.green << 8) | (c.blue << 16)) << c.counter;  // selector 0
  }
  // A phase between: phase 4 is sin(pi/4).
  psp_store_u8(TEXT + TEXT_SYSTEM_FRAME_COUNTER, 4);
  reg(R_A0) = TEXT;
  call(eb::text_set_pulse_color::address);
  // The products are cut, not rounded: 7 * 0.707 = 4.95 adds 4 to blue.
  EXPECT_EQ(pulse(), (80u + 45) | ((228u + 14) << 8) | ((247u + 4) << 16));
}

TEST_F(TextPaletteTest, IconPushKeepsTenPerLayer) {
  auto push = [&](u32 layer, u32 x, u32 icon) {
    psp_store_u8(TEXT + TEXT_SYSTEM_LAYER, layer);
    reg(R_A0) = TEXT;
    reg(R_A1) = x;
    reg(R_A2) = 0xFFFFFFF0;
    reg(R_A3) = 24;
    reg(R_T0) = 0xFF;
    reg(R_T1) = icon;
    call(eb::text_icon_push::address);
  };
  for (u32 i = 0; i < 11; ++i) push(1, i, 3);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS + 1), 10u);
  // A layer's list takes 80 bytes, ten icons of 8, so this is the last slot of layer 1 and offset
  // 160 is the first of layer 2.
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_ICONS + 80 + 8 * 9), 9u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_ICONS + 160), 0u);  // the eleventh went nowhere
  push(2, 7, 12);
  push(2, 8, 0x1000C);  // the low halfword is compared; the byte stored
  const u32 e = TEXT + TEXT_SYSTEM_ICONS + 160;
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS + 2), 2u);
  EXPECT_EQ(psp_load_u16(e + TEXT_ICON_X), 7u);
  EXPECT_EQ(psp_load_u16(e + TEXT_ICON_Y), 0xFFF0u);
  EXPECT_EQ(psp_load_u16(e + TEXT_ICON_ICON_SIZE), 24u);
  EXPECT_EQ(psp_load_u8(e + TEXT_ICON_NUMBER), 11u);
  EXPECT_EQ(psp_load_u8(e + TEXT_ICON_COLOUR), 0xFFu);
  EXPECT_EQ(psp_load_u8(e + 8 + TEXT_ICON_NUMBER), 11u);
  push(2, 9, 13);
  EXPECT_EQ(psp_load_u8(e + 16 + TEXT_ICON_NUMBER), 13u);
}

TEST_F(TextPaletteTest, LayerChainGoesThroughTheCaseTable) {
  const u32 cases[] = {0x088949b4, 0x088949c0, 0x088949c8, 0x088949d0, 0x088949d8, 0x088949e0};
  // The table is filled in reverse, so layer 0 jumps to the case returning 14 and layer 5 to the
  // one returning 9.
  for (u32 d = 0; d < 6; ++d) psp_store_u32(LAYER_CHAINS + 4 * d, cases[5 - d]);  // the game's own mapping
  for (u32 d = 0; d < 8; ++d) {
    // The layer byte is read unsigned, so 0xFF counts as 255 and takes the same out-of-range path
    // as 6, without a table read.
    psp_store_u8(TEXT + TEXT_SYSTEM_DRAW_LAYER, d == 7 ? 0xFF : d);
    reg(R_A0) = TEXT;
    call(eb::text_layer_chain::address);
    EXPECT_EQ(reg(R_V0), d < 6 ? 14 - d : 9u) << d;
  }
}

TEST_F(TextPaletteTest, DefaultGlyphPreloadContinuesWithTheGameString) {
  psp_store_u32(0x089AD404, 0x08A12340);
  psp_store_u8(0x08A12340, 'A');
  psp_store_u32(0x089CBBE8, 0x08A20000);
  fake_fn(eb::memset::address, [] {});
  // The fake must move the cursor past the single character, or the walk over the string would not
  // reach its end after one decode.
  fake_fn(eb::sjis_next_char::address, [this] {
    EXPECT_EQ(psp_load_u32(reg(R_A1)), 0x08A12340u);  // the game's default string
    psp_store_u32(reg(R_A1), 0x08A12341);
    reg(R_V0) = 'A';
  });
  fake_fn(eb::sjis_code_to_unicode::address, [this] { reg(R_V0) = 0; });
  reg(R_A0) = TEXT;
  call(eb::text_preload_default_glyphs::address);
  EXPECT_EQ(calls(eb::sjis_next_char::address), 1u);
}

}  // namespace
