// The sprite buttons: the fixed face in its two rows and tints, and the wide button's pieces by
// width.
#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace {

using namespace page_elements_test;
using V = std::array<s32, 8>;

// Nothing is added to DialogPartsTest. The tests load the argument registers, call a drawer by its
// address and read back `sprites`, where v holds x, y, width, height and then the two texel
// corners u0, v0, u1, v1.
class SpriteButtonsTest : public DialogPartsTest {};

TEST_F(SpriteButtonsTest, FixedButtonAndFocus) {
  reg(R_A0) = 30;
  reg(R_A1) = 40;
  call(dt::dl_draw_button::address);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(sprites[0].texture, TEXTURE);
  // The face is drawn at texel size: 128 - 42 = 86 wide and 32 high, from the upper row.
  EXPECT_EQ(sprites[0].v, (V{30, 40, 86, 32, 42, 0, 128, 32}));
  // The tint appears only when the low byte of the flag is exactly 1: 0x101 is tinted, while 2 and
  // 0xFFFFFFFF, both nonzero, stay white.
  struct Case {
    u32 flag, colour;
  } const CASES[] = {{1, 0xFFFE2B2C}, {2, 0xFFFFFFFF}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x101, 0xFFFE2B2C}, {0, 0xFFFFFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    // The recorded list grows across calls, so it is emptied before the check for one sprite.
    sprites.clear();
    reg(R_A0) = c.flag;
    reg(R_A1) = 5;
    reg(R_A2) = 6;
    call(dt::dl_draw_button_focus::address);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].colour, c.colour);
    EXPECT_EQ(sprites[0].v, (V{5, 6, 86, 32, 42, 32, 128, 64}));
  }
}

TEST_F(SpriteButtonsTest, WideButtonPiecesByWidth) {
  struct Case {
    u32 width;
    // A 10-wide left cap, a middle and a 10-wide right cap. The middle has to cover width - 20
    // with pieces of 65, and what remains grows to 2, 7, 12, 17 and so on up to 62, or to 65. So
    // 100 leaves 80 = 65 + 15, and the 15 becomes 17. Width 150 leaves 130 = 65 + 65 + 0, and the
    // 0 still draws a piece of 2. Widths below 20 draw the same as 20.
    std::vector<V> pieces;  // at x = 100, y = 20
  } const CASES[] = {
      {150, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 65, 32, 52, 0, 117, 32}, {175, 20, 65, 32, 52, 0, 117, 32},
             {240, 20, 2, 32, 52, 0, 54, 32}, {242, 20, 10, 32, 119, 0, 129, 32}}},
      {100, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 65, 32, 52, 0, 117, 32}, {175, 20, 17, 32, 52, 0, 69, 32},
             {192, 20, 10, 32, 119, 0, 129, 32}}},
      {84, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 65, 32, 52, 0, 117, 32}, {175, 20, 10, 32, 119, 0, 129, 32}}},
      {20, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 2, 32, 52, 0, 54, 32}, {112, 20, 10, 32, 119, 0, 129, 32}}},
      {10, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 2, 32, 52, 0, 54, 32}, {112, 20, 10, 32, 119, 0, 129, 32}}},
      {0x1001E, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 12, 32, 52, 0, 64, 32}, {122, 20, 10, 32, 119, 0, 129, 32}}},
      {25, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 7, 32, 52, 0, 59, 32}, {117, 20, 10, 32, 119, 0, 129, 32}}},
      {23, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 7, 32, 52, 0, 59, 32}, {117, 20, 10, 32, 119, 0, 129, 32}}},
      {22, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 2, 32, 52, 0, 54, 32}, {112, 20, 10, 32, 119, 0, 129, 32}}},
      {82, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 62, 32, 52, 0, 114, 32}, {172, 20, 10, 32, 119, 0, 129, 32}}},
      {83, {{100, 20, 10, 32, 42, 0, 52, 32}, {110, 20, 65, 32, 52, 0, 117, 32}, {175, 20, 10, 32, 119, 0, 129, 32}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.width);
    sprites.clear();
    reg(R_A0) = 100;
    reg(R_A1) = 20;
    // Only the low 16 bits count: 0x1001E is 30, which leaves 10 for the middle, drawn as 12.
    reg(R_A2) = c.width;
    call(dt::dl_draw_wide_button::address);
    // This has to stop the test on a mismatch, because the loop below indexes c.pieces by the
    // number of sprites drawn.
    ASSERT_EQ(sprites.size(), c.pieces.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
      EXPECT_EQ(sprites[i].v, c.pieces[i]) << i;
      EXPECT_EQ(sprites[i].colour, 0xFFFFFFFFu);
    }
  }
}

TEST_F(SpriteButtonsTest, WideFocusButtonUsesTheLowerRow) {
  // The flag comes first here, which moves x, y and width one register up from the plain wide
  // button.
  reg(R_A0) = 1;
  reg(R_A1) = 0x7FF0;  // positions are 16-bit: the right cap wraps
  reg(R_A2) = 7;
  reg(R_A3) = 100;
  call(dt::dl_draw_wide_button_focus::address);
  ASSERT_EQ(sprites.size(), 4u);
  for (const Sprite& sp : sprites) {
    EXPECT_EQ(sp.colour, 0xFFFE2B2Cu);
    EXPECT_EQ(sp.v[5], 32);
    EXPECT_EQ(sp.v[7], 64);
  }
  EXPECT_EQ(sprites[0].v[0], 0x7FF0);
  EXPECT_EQ(sprites[1].v[0], 0x7FFA);
  // 0x7FFA + 65 = 0x803B, which reads as -32709 in 16 signed bits; the cap lies 17 further on, at
  // -32692.
  EXPECT_EQ(sprites[2].v[0], static_cast<s32>(static_cast<s16>(0x803B)));
  EXPECT_EQ(sprites[3].v[0], static_cast<s32>(static_cast<s16>(0x804C)));
  sprites.clear();
  // Without the flag the tint goes but the lower row stays, as the last cap's texel rows 32 to 64
  // show.
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 150;
  call(dt::dl_draw_wide_button_focus::address);
  ASSERT_EQ(sprites.size(), 5u);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
  // The cap follows 10 + 65 + 65 + 2 = 142.
  EXPECT_EQ(sprites[4].v, (V{142, 0, 10, 32, 119, 32, 129, 64}));
}

}  // namespace
