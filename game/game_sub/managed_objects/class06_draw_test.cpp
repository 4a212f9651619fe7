// Class 0x06 element drawing: the cases' parts, modes and GE words, the opaque variant 5 and the
// coloured column of variant 7.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 SLOT = 0x08D40000;
constexpr u32 MODEL = 0x08D50000;
constexpr u32 DRAW_RECORD = 0x08D60000;
constexpr u32 GE_LIST = 0x08D70000;
constexpr u32 CAMERA = 0x08D80000;
// Records start at +96 and are 64 bytes each, so this is the third one. It has to match the index
// byte 2 that SetUp writes at SLOT + 32, since the draw finds its record through that byte.
constexpr u32 ELEMENT = OBJECT + 96 + 64 * 2;

// Builds one object, slot, record and camera in guest memory and fakes the compose and tinted-draw
// calls, so a test sees the arguments they get and the GE words left in the list.
class Class06DrawTest : public ManagedObjectsTest {
 protected:
  // One tinted draw. The matrix is copied during the call because it lives in the drawing
  // function's stack frame, which is gone once that returns.
  struct Drawn {
    u32 part, mode, colour;
    std::array<f32, 16> m;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The GE list's write pointer; the words emitted by a draw lie between GE_LIST and its later
    // value.
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBBE4, CAMERA);
    // The camera's view rows swap x and z.
    psp_store_float(CAMERA + 3200 + 8, 1.0f);
    psp_store_float(CAMERA + 3216 + 4, 1.0f);
    psp_store_float(CAMERA + 3232, 1.0f);
    // Handler address by variant; each must be an inner label of the drawing function, as it jumps
    // through this table. Variant 5 shares variant 0's handler, and variant 7 branches away before
    // the table is read.
    const u32 CASES[] = {0x09c61484, 0x09c61560, 0x09c616ec, 0x09c61770, 0x09c61820, 0x09c61484, 0x09c618c8,
                         0x09c61484, 0x09c61a74, 0x09c61b2c, 0x09c61770, 0x09c61820, 0x09c61770, 0x09c618c8};
    for (u32 v = 0; v < 14; ++v) psp_store_u32(0x09CF9A98 + 4 * v, CASES[v]);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u8(SLOT + 32, 2);
    psp_store_float(SLOT + 16, 10.0f);
    // Factors 1, 2, 3 times the scale 2 at +40 give the composed scale 2, 4, 6 that the tests
    // expect.
    psp_store_float(ELEMENT + 0, 1.0f);
    psp_store_float(ELEMENT + 4, 2.0f);
    psp_store_float(ELEMENT + 8, 3.0f);
    psp_store_float(ELEMENT + 40, 2.0f);
    psp_store_u32(ELEMENT + 36, 0x80402010);
    // Keeps the scale, the y and z rotations and the value of a3, which is 3 for the table's cases
    // and 2 for the column.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      compose.push_back({psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8),
                         psp_load_float(reg(R_A1) + 4), psp_load_float(reg(R_A1) + 8), static_cast<f32>(reg(R_A3))});
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      // A base matrix: the scale on the diagonal, the position in row 3.
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_T0) + 4 * i, 0.0f);
      // A step of 20 bytes is one row plus one column, so this fills floats 0, 5 and 10.
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_T0) + 20 * k, psp_load_float(reg(R_A0) + 4 * k));
      psp_store_float(reg(R_T0) + 48, 10.0f);
      psp_store_float(reg(R_T0) + 60, 1.0f);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      Drawn d{reg(R_A3), reg(R_T0), reg(R_T1), {}};
      for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(reg(R_A2) + 4 * i);
      drawn.push_back(d);
    });
  }
  // `part` is the record's state halfword at +44, from which the handler picks a model part. The
  // list pointer and the recorded calls are reset, so one test can draw repeatedly, but other
  // record fields keep what earlier lines stored.
  std::vector<u32> draw(u32 variant, u32 part) {
    psp_store_u32(0x089CC000, GE_LIST);
    drawn.clear();
    compose.clear();
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(ELEMENT + 44, part);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class06_draw_element::address);
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  std::vector<Drawn> drawn;
  std::vector<std::array<f32, 6>> compose;
};

// The command keeps the float's upper 24 bits: 0.125 is 0x3E000000, giving 0x4B3E0000.
constexpr u32 V_OFFSET(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }

TEST_F(Class06DrawTest, CasesChoosePartModeAndGeWords) {
  struct Case {
    u32 variant, part;
    u32 drawn_part, mode;
    std::vector<u32> words;
  };
  const u32 OFF = 0xE7000001, ON = 0xE7000000, V0 = 0x4B000000;
  // Variants 3 and 12 share a handler that adds 44 or 124 to a nonzero state, so state 3 gives
  // part 47 or 127. State 0xFFFE shows that the halfword is sign-extended before the addition.
  const Case CASES[] = {
      {0, 0, 84, 2, {OFF, ON, V0}},
      {0, 1, 37, 2, {OFF, V_OFFSET(0.125f), ON, V0}},
      {0, 2, 88, 2, {OFF, ON, V0}},
      {1, 0, 38, 2, {OFF, ON, V0}},
      {2, 0, 37, 2, {OFF, ON, V0}},
      {3, 0, 74, 2, {OFF, ON, V0}},
      {3, 3, 47, 2, {OFF, ON, V0}},
      {12, 3, 127, 2, {OFF, ON, V0}},
      {4, 0, 39, 2, {OFF, ON, V0}},
      {4, 1, 48, 2, {OFF, ON, V0}},
      {4, 0xFFFE, 41, 2, {OFF, ON, V0}},  // -2 + 43
      {8, 0, 66, 2, {OFF, ON, V0}},
      {8, 2, 64, 2, {OFF, ON, V0}},
      {9, 0, 81, 2, {OFF, ON, V0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.part);
    EXPECT_EQ(draw(c.variant, c.part), c.words);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].part, c.drawn_part);
    EXPECT_EQ(drawn[0].mode, c.mode);
    EXPECT_EQ(drawn[0].colour, 0x80402010u);
    EXPECT_EQ(compose, (std::vector<std::array<f32, 6>>{{2.0f, 4.0f, 6.0f, 0.0f, 0.0f, 3.0f}}));
  }
}

TEST_F(Class06DrawTest, TheRecordsZAngleTurnsTheComposedMatrix) {
  // 0x4000 of 0x10000 is a quarter of two pi, about 1.5708.
  psp_store_u16(ELEMENT + 50, 0x4000);  // a quarter turn
  draw(0, 0);
  ASSERT_EQ(compose.size(), 1u);
  EXPECT_EQ(compose[0][3], 0.0f);
  EXPECT_NEAR(compose[0][4], 1.5707964f, 1e-6f);
}

TEST_F(Class06DrawTest, VariantsWithoutACaseGoStraightToTheCommonStep) {
  psp_store_u32(0x09CF9A98 + 4 * 14, 0);  // a word past the table is never read
  // 14 fails the bound check, so no handler turns depth writes off or changes the initial mode 1;
  // only the common step's closing words remain.
  EXPECT_EQ(draw(14, 0), (std::vector<u32>{0xE7000000, 0x4B000000}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mode, 1u);
}

TEST_F(Class06DrawTest, ScrolledCaseKeepsDepthWritesAndBillboard64CanDrawNothing) {
  // The scrolled case multiplies this by 0.03125, so 8 becomes a texture offset of 0.25.
  psp_store_u16(ELEMENT + 54, 8);
  EXPECT_EQ(draw(6, 0), (std::vector<u32>{V_OFFSET(0.25f), 0xE7000000, 0x4B000000}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 49u);
  EXPECT_EQ(drawn[0].mode, 1u);
  // State 5 selects no part here, so the draw returns before the common step and the list holds
  // just the handler's own word.
  EXPECT_EQ(draw(8, 5), std::vector<u32>{0xE7000001});
  EXPECT_TRUE(drawn.empty());
}

TEST_F(Class06DrawTest, CameraFacingAndTurnsChangeOnlyTheAxes) {
  draw(2, 0);  // facing: rows times the camera's view rows (x and z swapped)
  ASSERT_EQ(drawn.size(), 1u);
  // The base diagonal is 2, 4, 6. With x and z swapped, row 0 becomes (0, 0, 2) and row 2 becomes
  // (6, 0, 0), while the translation in float 12 is not multiplied.
  EXPECT_EQ(drawn[0].m[0], 0.0f);
  EXPECT_EQ(drawn[0].m[2], 2.0f);
  EXPECT_EQ(drawn[0].m[8], 6.0f);
  EXPECT_EQ(drawn[0].m[12], 10.0f);
  psp_store_u16(ELEMENT + 46, 0);
  psp_store_u16(ELEMENT + 48, 0x4000);  // a quarter turn about y
  draw(1, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].m[0], 0.0f, 1e-5f);
  EXPECT_NEAR(drawn[0].m[2], -2.0f, 1e-5f);
  EXPECT_NEAR(drawn[0].m[8], 6.0f, 1e-5f);
  EXPECT_EQ(drawn[0].m[12], 10.0f);
}

// Variant 5 takes part 84 from variant 0's handler, then the common step sets colour and alpha
// itself and calls model_draw, so the record's tint is not used.
TEST_F(Class06DrawTest, VariantFiveDrawsOpaqueWhite) {
  std::array<u32, 4> colour{};
  u32 alpha = 0, part = 0;
  fake_fn(eb::world_matrix_scaled_load::address, [] { EXPECT_EQ(guest_regs.r[R_A1], MODEL + 16); });
  fake_fn(eb::model_part_color2_set::address, [&] { colour = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}; });
  fake_fn(eb::model_part_alpha_set::address, [&] { alpha = reg(R_A2); });
  fake_fn(eb::model_draw::address, [&] { part = reg(R_A3); });
  EXPECT_EQ(draw(5, 0), (std::vector<u32>{0xE7000001, 0xDBFF8007, 0xE7000000, 0x4B000000}));
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(colour, (std::array<u32, 4>{84, 255, 255, 255}));
  EXPECT_EQ(alpha, 255u);
  EXPECT_EQ(part, 84u);
}

TEST_F(Class06DrawTest, VariantSevenDrawsAColumnInItsColourSet) {
  // The set table is indexed by level - 1, so level 2 reads its second word.
  psp_store_u32(0x09CE8E44, 0x09CE9000);  // set 2
  std::vector<std::array<u32, 2>> lookups;
  // The two lookups return different words, so the test can tell that the top byte comes from the
  // alpha keys and the lower three from the colour set.
  fake_fn(eb::key_lerp_rgba::address, [&] {
    lookups.push_back({reg(R_A1), reg(R_A2)});
    psp_store_u32(reg(R_A3), reg(R_A1) == 0x09CE8C08 ? 0x7F000000 : 0x11332255);
  });
  fake_fn(eb::world_matrix_scaled_load::address, [] {});
  psp_store_u8(OBJECT + 41, 2);
  // The colour lookup gets this sign-extended, as 0xFFFFFFFB, while +56 is read unsigned and
  // serves both as the alpha key and as the column's height.
  psp_store_u16(ELEMENT + 54, 0xFFFB);  // -5
  psp_store_u16(ELEMENT + 56, 30);
  psp_store_u16(ELEMENT + 48, 3);
  EXPECT_EQ(draw(7, 0), (std::vector<u32>{0xE7000001, 0xE7000000}));
  EXPECT_EQ(lookups, (std::vector<std::array<u32, 2>>{{0x09CE9000, 0xFFFFFFFB}, {0x09CE8C08, 30}}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 61u);
  EXPECT_EQ(drawn[0].mode, 2u);
  EXPECT_EQ(drawn[0].colour, 0x7F332255u);
  // The record's factors are ignored here, and the angle 3 goes in as 3.0 without the 65536-step
  // conversion.
  EXPECT_EQ(compose, (std::vector<std::array<f32, 6>>{{2.0f, 1.0f, 2.0f, 3.0f, 0.0f, 2.0f}}));  // 30 x 2 / 60
  lookups.clear();
  // A nonzero state picks the white part and skips the colour lookup, leaving the alpha lookup
  // alone to supply 0x7F.
  draw(7, 1);
  EXPECT_EQ(drawn[0].part, 143u);
  EXPECT_EQ(drawn[0].colour, 0x7FFFFFFFu);
  EXPECT_EQ(lookups.size(), 1u);
  // Level 4 is outside 1 to 3, so the draw returns before its first GE word.
  psp_store_u8(OBJECT + 41, 4);
  EXPECT_TRUE(draw(7, 0).empty());
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
