// The two packet-building sprite draws: the packet words in the display list, the shrinking by
// the value, the three slices of the frame, and the layer and room checks.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 MENU = 0x08A60000;
constexpr u32 GRAPHICS = 0x08C80000;
constexpr u32 LIST_1 = GRAPHICS + 408 + 0x40000;

struct Chain { u32 sublist, words, layer; };

class UiPacketTest : public MenuTest {
 protected:
  std::vector<Chain> chains;
  std::vector<std::vector<u32>> binds;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A62C40, GRAPHICS);
    psp_store_u32(GRAPHICS + 4, 1);                // list 1 in use
    psp_store_u32(GRAPHICS + 0x80198, LIST_1 + 0x100);
    psp_store_u8(MENU + 1332, 13);
    fake_fn(ge::ui_texture_bind::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      binds.push_back({reg(R_A1), reg(R_A2)});
    });
    fake_fn(ge::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GRAPHICS);
      chains.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 1;
    });
    auto sprite = [](u32 at, s16 u, s16 v, s16 w, s16 h) {
      psp_store_u16(at, static_cast<u16>(u));
      psp_store_u16(at + 2, static_cast<u16>(v));
      psp_store_u16(at + 4, static_cast<u16>(w));
      psp_store_u16(at + 6, static_cast<u16>(h));
      psp_store_u16(at + 8, 0x71);
      psp_store_u16(at + 10, 0x72);
    };
    sprite(VALUE_SPRITE, 10, 20, 32, 17);
    sprite(UI_PACKETS_FRAME_SPRITE, 100, 200, 24, 9);
  }
  u32 free_pointer() { return psp_load_u32(GRAPHICS + 0x80198); }
  // The vertices of the packet at `at`: u0 v0 x0 y0 u1 v1 x1 y1 as signed 16-bit values.
  static std::vector<s32> vertices(u32 at) {
    auto lo = [](u32 w) { return static_cast<s32>(static_cast<s16>(w & 0xFFFF)); };
    auto hi = [](u32 w) { return static_cast<s32>(static_cast<s16>(w >> 16)); };
    std::vector<s32> v;
    for (u32 k = 0; k < 2; ++k) {
      const u32 p = at + 12 * k;
      v.push_back(lo(psp_load_u32(p)));
      v.push_back(hi(psp_load_u32(p)));
      v.push_back(hi(psp_load_u32(p + 4)));
      v.push_back(lo(psp_load_u32(p + 8)));
      EXPECT_EQ(psp_load_u32(p + 4) & 0xFFFF, 0xFFFFu);  // white
      EXPECT_EQ(psp_load_u32(p + 8) >> 16, 0u);          // z 0
    }
    return v;
  }
  static void expect_commands(u32 at) {
    const u32 EXPECTED[] = {0x1E000001, 0xC9000100, 0x50000001, 0x12800116, 0x10000000 | ((at >> 8) & 0xFF0000),
                            0x01000000 | (at & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000};
    for (u32 k = 0; k < 9; ++k) {
      EXPECT_EQ(psp_load_u32(at + 24 + 4 * k), EXPECTED[k]) << k;
    }
  }
  void value_sprite(u32 value) {
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = 384;
    reg(R_A2) = 94;
    reg(R_A3) = value;
    call(ge::ui_value_sprite_draw::address);
  }
};

TEST_F(UiPacketTest, ValueShrinksTheSprite) {
  struct Case { u32 value; s32 mx, my; };
  const Case CASES[] = {
      {99, 0, 0},
      {0, 16, 8},     // (32 - 0) / 2, (17 - 0) / 2
      {25, 8, 4},     // sqrt(25 / 99) = 0.5025: 16 and 8 of 32 and 17
      {396, -16, -8}, // sqrt(4) = 2: twice the cell, still centred
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    chains.clear();
    const u32 at = free_pointer();
    value_sprite(c.value);
    EXPECT_EQ(free_pointer(), at + 60);
    EXPECT_EQ(vertices(at), (std::vector<s32>{10, 20, 384 + c.mx, 94 + c.my, 42, 37, 384 + 32 - c.mx, 94 + 17 - c.my}));
    expect_commands(at);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].sublist, at + 24);
    EXPECT_EQ(chains[0].words, 9u);
    EXPECT_EQ(chains[0].layer, 13u);
  }
  EXPECT_EQ(binds.front(), (std::vector<u32>{0x71, 0x72}));
}

TEST_F(UiPacketTest, LayerAndRoomChecks) {
  // A layer of 20 or more: bound, not emitted.
  psp_store_u8(MENU + 1332, 20);
  value_sprite(99);
  psp_store_u8(MENU + 1332, 0xFF);
  value_sprite(99);
  EXPECT_TRUE(chains.empty());
  EXPECT_EQ(binds.size(), 2u);
  EXPECT_EQ(free_pointer(), LIST_1 + 0x100);
  psp_store_u8(MENU + 1332, 19);
  // 0x10000 - 15 words used: no room; one word fewer: room.
  psp_store_u32(GRAPHICS + 0x80198, LIST_1 + 4 * (0x10000 - 15));
  value_sprite(99);
  EXPECT_TRUE(chains.empty());
  psp_store_u32(GRAPHICS + 0x80198, LIST_1 + 4 * (0x10000 - 16));
  value_sprite(99);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].layer, 19u);
  // The list in use is the one +4 names.
  chains.clear();
  psp_store_u32(GRAPHICS + 4, 0);
  psp_store_u32(GRAPHICS + 0x80198, GRAPHICS + 408 + 4 * (0x10000 - 16));
  value_sprite(99);
  EXPECT_EQ(chains.size(), 1u);
}

TEST_F(UiPacketTest, FrameSlices) {
  const u32 at = free_pointer();
  reg(R_A1) = 357;
  reg(R_A2) = 220;
  reg(R_A3) = 4;
  call(ge::ui_frame_vertical_draw::address);
  EXPECT_EQ(free_pointer(), at + 3 * 60);
  // Half of 9 is 4: the odd row goes to the bottom slice.
  EXPECT_EQ(vertices(at), (std::vector<s32>{100, 200, 357, 220, 124, 204, 381, 224}));
  EXPECT_EQ(vertices(at + 60), (std::vector<s32>{100, 204, 357, 224, 124, 208, 381, 228}));
  EXPECT_EQ(vertices(at + 120), (std::vector<s32>{100, 204, 357, 228, 124, 209, 381, 233}));
  expect_commands(at + 120);
  ASSERT_EQ(chains.size(), 3u);
  EXPECT_EQ(chains[1].sublist, at + 60 + 24);
  EXPECT_EQ(binds, (std::vector<std::vector<u32>>{{0x71, 0x72}}));
  // No extra rows: an empty middle slice, the halves touching. Room for one slice only: the
  // first is drawn, the others dropped.
  chains.clear();
  psp_store_u32(GRAPHICS + 0x80198, LIST_1 + 4 * (0x10000 - 30));
  const u32 last = free_pointer();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  call(ge::ui_frame_vertical_draw::address);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(vertices(last), (std::vector<s32>{100, 200, 0, 0, 124, 204, 24, 4}));
}

}  // namespace
