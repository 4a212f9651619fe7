// Drawing a layer's icons: the sheet's state block and one sprite per icon.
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
// Runs the icon drawing call on hand-written icon records and compares the display list it leaves
// with expected values. The fixture replaces the lookups and list helpers with fakes that share
// one list pointer and log each appended block, so the output lands at a known address. The test
// expects one 22-word state block, then two vertices and an eight-word command block for each icon
// drawn.
constexpr u32 TEXT = 0x099712C0;
constexpr u32 GFX = 0x08A40000;
constexpr u32 LIST = 0x08A50000;
// Icon records are 8 bytes, so this starts 160 bytes, or 20 records, into the icon table.
constexpr u32 ICONS = TEXT + TEXT_SYSTEM_ICONS + 80 * 2;
constexpr u32 REGISTRY = 0x08A60000;

struct Block {
  u32 address, count, chain;
};

class TextIconsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    // The value returned here is the one the pack lookup below demands in a1, which ties the two
    // calls together.
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x08A70000;
    });
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      EXPECT_EQ(reg(R_A1), 0x08A70000u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      // The lookup answers through the record t1 points at, and its values reappear in the state
      // block: 0x09123400 is split into 0xA0123400 and the 09 of 0xA8090080, and the 256 at +20
      // becomes 0x20 in 0xC4000020, a division by 8.
      const u32 r = reg(R_T1);
      psp_store_u32(r + 0, 0x09123400);
      psp_store_u32(r + 4, 5);
      psp_store_u16(r + 8, 128);
      psp_store_u16(r + 10, 64);
      psp_store_u32(r + 12, 0x08765430);
      psp_store_u32(r + 16, 3);
      psp_store_u32(r + 20, 256);
    });
    // Smallest exponent whose power of two reaches a1, capped at 11: 128 gives 7 and 64 gives 6,
    // the low bytes of 0xB8000607.
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      u32 e = 0;
      while (e < 11 && (1u << e) < reg(R_A1)) ++e;
      reg(R_V0) = e;
    });
    fake_fn(eb::gfx_list_ptr_get::address, [this] { reg(R_V0) = list; });
    fake_fn(eb::gfx_list_ptr_set::address, [this] { list = reg(R_A1); });
    fake_fn(eb::gfx_chain_append::address, [this] { blocks.push_back({reg(R_A1), reg(R_A2), reg(R_A3)}); });
    // Four bytes per icon number: left and top texture coordinate, width, height. Number 5 has
    // left 50, so its sprite spans (50, 20) to (58, 32).
    for (u32 n = 0; n < 16; ++n) {
      psp_store_u8(0x08931BFC + 4 * n, 10 * n);
      psp_store_u8(0x08931BFC + 4 * n + 1, 20);
      psp_store_u8(0x08931BFC + 4 * n + 2, 8);
      psp_store_u8(0x08931BFC + 4 * n + 3, 12);
    }
    psp_store_u16(TEXT + TEXT_SYSTEM_PEN_DEPTH, 9);
  }
  static void icon(u32 i, u32 x, u32 y, u32 size, u32 number, u32 colour) {
    const u32 r = ICONS + 8 * i;
    psp_store_u16(r + 0, x);
    psp_store_u16(r + 2, y);
    psp_store_u16(r + 4, size);
    psp_store_u8(r + 6, number);
    psp_store_u8(r + 7, colour);
  }
  void draw(u32 count) {
    reg(R_A0) = TEXT;
    reg(R_A1) = ICONS;
    reg(R_A2) = count;
    reg(R_A3) = 11;
    call(eb::text_icons_draw::address);
  }
  u32 list = LIST;
  std::vector<Block> blocks;
};

TEST_F(TextIconsTest, StateBlockThenOneSpritePerIcon) {
  // Palette entries are four bytes, so +12 is index 3. The stored top bytes are 00 and 80, yet the
  // vertices must carry FF, so the top byte has to be replaced.
  psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE + 12, 0x00112233);
  psp_store_u32(TEXT + TEXT_SYSTEM_PALETTE, 0x80445566);
  psp_store_u32(TEXT + TEXT_SYSTEM_PULSE_COLOUR, 0x00ABCDEF);
  // Number 5 is expected white although its colour index is 3; numbers 10 and 11 take the palette
  // colour, or the pulse colour for index 0xFF.
  icon(0, 100, 40, 16, 5, 3);
  // x is -2 in 16 bits, so adding the size of 20 puts the right edge at 18.
  icon(1, 0xFFFE, 8, 20, 10, 3);
  icon(2, 1, 2, 10, 11, 50);
  icon(3, 1, 2, 10, 10, 0xFF);
  icon(4, 1, 2, 10, 7, 0);  // beyond the count: not drawn
  draw(0x104);              // the count is a byte
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(blocks[0].address, LIST);
  EXPECT_EQ(blocks[0].count, 22u);
  EXPECT_EQ(blocks[0].chain, 11u);
  const u32 state[22] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000001, 0xDBFF0003,
                         0xC9000100, 0xC0000000, 0xC7000101, 0xC6000101, 0xC2000001, 0xC3000005,
                         0xA0123400, 0xA8090080, 0xB8000607, 0xC500FF03, 0xB0765430, 0xB1080000,
                         0xC4000020, 0xCB000000, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 22; ++i) EXPECT_EQ(psp_load_u32(LIST + 4 * i), state[i]) << i;
  const struct { u32 colour, u0, x0, y0, x1, y1; } want[] = {
      {0xFFFFFFFF, 50, 100, 40, 116, 56},
      {0xFF112233, 100, 0xFFFE, 8, 18, 28},
      {0xFF445566, 110, 1, 2, 11, 12},
      {0xFFABCDEF, 100, 1, 2, 11, 12},
  };
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Block& b = blocks[i + 1];
    // The vertices sit in the list just before the commands that use them: two of 16 bytes, hence
    // 32 back from the block. With 32 bytes of commands each icon takes 64, after 88 bytes of
    // state.
    const u32 q = b.address - 32;
    EXPECT_EQ(q, LIST + 88 + 64 * i);
    EXPECT_EQ(b.count, 8u);
    EXPECT_EQ(b.chain, 11u);
    EXPECT_EQ(psp_load_u16(q), want[i].u0);
    EXPECT_EQ(psp_load_u16(q + 2), 20u);
    EXPECT_EQ(psp_load_u32(q + 4), want[i].colour);
    EXPECT_EQ(psp_load_u16(q + 8), want[i].x0);
    EXPECT_EQ(psp_load_u16(q + 10), want[i].y0);
    EXPECT_EQ(psp_load_u16(q + 12), 9u);
    EXPECT_EQ(psp_load_u16(q + 16), want[i].u0 + 8);
    EXPECT_EQ(psp_load_u16(q + 18), 32u);
    EXPECT_EQ(psp_load_u32(q + 20), want[i].colour);
    EXPECT_EQ(psp_load_u16(q + 24), want[i].x1);
    EXPECT_EQ(psp_load_u16(q + 26), want[i].y1);
    const u32 words[8] = {0x10080000, 0x01000000 | (q & 0xFFFFFF), 0x1E000001, 0x50000001,
                          0x1280011E, 0x04060002, 0x10000000, 0x08000000};
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u32(q + 32 + 4 * k), words[k]) << k;
  }
  EXPECT_EQ(psp_load_u8(ICONS + 16 + 7), 0u);      // index 50 became 0
  EXPECT_EQ(psp_load_u8(ICONS + 8 + 7), 3u);
  EXPECT_EQ(list, LIST + 88 + 4 * 64);
  // The list pointer is not rewound, so this draw writes after the first one's output; only the
  // log has to be emptied.
  blocks.clear();
  draw(0);
  EXPECT_EQ(blocks.size(), 1u);  // the state block alone
}

}  // namespace
