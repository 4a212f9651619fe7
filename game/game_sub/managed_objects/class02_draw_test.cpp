// Class 0x02 drawing: the queueing, the cases' GE words, parts, offsets and tints, and the tail.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/class02.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the class 0x02 draw functions over hand-laid guest memory and checks the GE words and the
// model calls they produce. SetUp builds the object, slot, camera and jump table, and installs
// fakes that record matrices, parts, blend, colour and alpha. The draw() helper rewinds the GE
// list, runs one variant and returns the emitted words, while the recorded model calls stay in the
// fixture's members. The list of draws is cleared on each run, but blend, colour and alpha simply
// hold the latest call.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 SLOT = 0x08D40000;
constexpr u32 MODEL = 0x08D50000;
constexpr u32 DRAW_RECORD = 0x08D60000;
constexpr u32 GE_LIST = 0x08D70000;
constexpr u32 CAMERA = 0x08D80000;
constexpr u32 RENDER_SYSTEM = 0x08D90000;

class Class02DrawTest : public ManagedObjectsTest {
 protected:
  // One record is filled by two calls: the matrix load appends it with the matrix, and the model
  // draw that follows adds the part.
  struct Draw {
    std::array<f32, 16> m;
    u32 part;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // The camera's view rows: the identity.
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 16 * r + 4 * r, 1.0f);
    // Indexed by variant, with the entry addresses of the cases as values. Variants 0 and 1 share
    // a case, as do 5 and 12, and 8 to 10.
    const u32 CASES[] = {0x09c594a0, 0x09c594a0, 0x09c59700, 0x09c59908, 0x09c59b18, 0x09c59cc8, 0x09c59dfc,
                         0x09c59f28, 0x09c59fe4, 0x09c59fe4, 0x09c59fe4, 0x09c5a1f4, 0x09c59cc8};
    for (u32 v = 0; v < 13; ++v) psp_store_u32(0x09CF98E8 + 4 * v, CASES[v]);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_float(OBJECT + 60, 2.0f);
    psp_store_u16(OBJECT + 56, 6);  // age 6: part age/2 = 3
    psp_store_float(SLOT + 16, 10.0f);
    psp_store_float(SLOT + 20, 20.0f);
    psp_store_float(SLOT + 24, 30.0f);
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      Draw d{};
      // The floats are copied at once because variant 0 rewrites the same frame matrix for its
      // second draw.
      for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(reg(R_A0) + 4 * i);
      draws.push_back(d);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_RECORD);
      // Relies on a matrix load having come first; with an empty list there would be no record to
      // complete.
      draws.back().part = reg(R_A3);
    });
    fake_fn(eb::model_set_word4::address, [this] { blend = {reg(R_A1), reg(R_A2)}; });
    fake_fn(eb::model_part_color2_set::address, [this] { colour = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}; });
    fake_fn(eb::model_part_alpha_set::address, [this] { alpha = reg(R_A2); });
    fake_fn(gs::kind_group::address, [this] {
      EXPECT_EQ(reg(R_A1), 34u);
      // Group 6 leads the tail to row 6 of the colour table, where SetUp puts 0x60, 0x61 and 0x62.
      // A tint of those values therefore shows that the lookup was used.
      reg(R_V0) = 6;
    });
    psp_store_u8(OBJECT + 64, 34);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(0x09CD3388 + 4 * 6 + i, 0x60 + i);
  }
  std::vector<u32> draw(u32 variant) {
    // Emitting moves this pointer forward. Resetting it makes the words between GE_LIST and the
    // new pointer exactly those of this run.
    psp_store_u32(0x089CC000, GE_LIST);
    draws.clear();
    psp_store_u8(OBJECT + 36, variant);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class02_draw_element::address);
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  std::vector<Draw> draws;
  std::array<u32, 2> blend{};
  std::array<u32, 4> colour{};
  u32 alpha = 0;
};

// The operand of a texture offset word, the float without its low 8 bits: 0.125 gives 0x3E0000.
u32 bits(f32 x) { return std::bit_cast<u32>(x) >> 8; }

TEST_F(Class02DrawTest, DrawQueuesTheSlotInItsLayer) {
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 16);
    ++queued;
  });
  psp_store_u8(OBJECT + 96, 7);
  reg(R_A0) = OBJECT;
  // The object has no slot yet, so this run must queue nothing. The count of 1 at the end belongs
  // to the second run alone.
  run(gs::class02_draw::address);
  psp_store_u32(OBJECT + 68, SLOT);
  reg(R_A0) = OBJECT;
  run(gs::class02_draw::address);
  EXPECT_EQ(queued, 1u);
}

// Age 6 adds 3 to the first part of an animated case: 97 gives 100, 27 gives 30 and 134 gives 137.
// The cases with a fixed part, 53, 76 and 39, ignore it.
TEST_F(Class02DrawTest, CasesSetAlphaPartOffsetsBlendAndTint) {
  struct Case {
    u32 variant, b41, b42;
    u32 alpha_word, part;
    f32 u, v;
    u32 blend;
    std::array<u32, 3> rgb;
  };
  const Case CASES[] = {
      {1, 0, 0, 0xDBFF8007, 3, 0.0f, 0.125f, 1, {0x60, 0x61, 0x62}},  // scroll, kind tint
      {2, 0, 0, 0xDBFF8007, 3, 0.75f, 0.25f, 1, {255, 255, 255}},     // stretched
      {3, 0, 0, 0xDBFFC007, 100, 0.75f, 0.25f, 1, {0x60, 0x61, 0x62}},
      {3, 2, 0, 0xDBFFC007, 100, 0.0f, 0.0f, 1, {0x60, 0x61, 0x62}},
      {4, 0, 1, 0xDBFF0006, 30, 0.125f, 0.0f, 2, {255, 255, 255}},    // facing roll, flagged
      {4, 0, 0, 0xDBFF0006, 30, 0.0f, 0.0f, 1, {0x60, 0x61, 0x62}},
      {5, 0, 0, 0xDBFF8007, 53, 0.0f, 6.0f * (0.125f / 24.0f), 1, {255, 255, 255}},
      {12, 0, 0, 0xDBFF8007, 76, 0.0f, 6.0f * (0.125f / 24.0f), 1, {255, 255, 255}},
      {7, 0, 0, 0xDBFF0006, 39, 0.0f, 0.0f, 1, {255, 255, 255}},
      {8, 0, 0, 0xDBFF8007, 137, 0.0f, 0.0f, 1, {191, 191, 191}},     // grey
      {9, 0, 0, 0xDBFF8007, 137, 0.0f, 0.0f, 1, {255, 255, 255}},
      {10, 0, 0, 0xDBFF8007, 137, 0.0f, 0.0f, 1, {95, 95, 95}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.b41 * 10 + c.b42);
    psp_store_u8(OBJECT + 41, c.b41);
    psp_store_u8(OBJECT + 42, c.b42);
    const std::vector<u32> words = draw(c.variant);
    // Six words in a fixed order: the case's alpha test, the tail's U and V offsets, then the
    // three words of the reset. Comparing the whole list also catches extra words.
    EXPECT_EQ(words, (std::vector<u32>{c.alpha_word, 0x4A000000 | bits(c.u), 0x4B000000 | bits(c.v), 0x4A000000,
                                       0x4B000000, 0xDBFF8007}));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].part, c.part & 0xFF);
    EXPECT_EQ(blend, (std::array<u32, 2>{c.part, c.blend}));
    EXPECT_EQ(colour, (std::array<u32, 4>{c.part, c.rgb[0], c.rgb[1], c.rgb[2]}));
    EXPECT_EQ(alpha, 255u);
    // Elements 12 to 14 are the matrix's last row and must hold the slot's position unscaled,
    // although most of these cases scale by the size.
    EXPECT_EQ(draws[0].m[12], 10.0f);  // at the slot
    EXPECT_EQ(draws[0].m[13], 20.0f);
    EXPECT_EQ(draws[0].m[14], 30.0f);
    EXPECT_EQ(draws[0].m[15], 1.0f);
  }
}

TEST_F(Class02DrawTest, VariantZeroDrawsTwiceTheSecondTurnedHalfAround) {
  psp_store_u8(OBJECT + 42, 0);
  psp_store_u8(OBJECT + 43, 0);
  psp_store_u16(OBJECT + 58, 0);
  draw(0);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].m[0], 1.0f);  // scale 1, no turn
  EXPECT_EQ(draws[0].m[5], 1.0f);
  // The half turn comes from a computed sine and cosine, so these two are compared with a
  // tolerance. The z element and the position are expected unchanged.
  EXPECT_NEAR(draws[1].m[0], -1.0f, 1e-6f);
  EXPECT_NEAR(draws[1].m[5], -1.0f, 1e-6f);
  EXPECT_EQ(draws[1].m[10], 1.0f);
  EXPECT_EQ(draws[1].m[12], 10.0f);
  // Both draws share one part: age 6 gives 3, in white because variant 0 takes no tint from the
  // kind.
  EXPECT_EQ(colour, (std::array<u32, 4>{3, 255, 255, 255}));
}

TEST_F(Class02DrawTest, TurnsFollowTheirAngles) {
  psp_store_u8(OBJECT + 42, 0);
  psp_store_u8(OBJECT + 43, 0);
  psp_store_u16(OBJECT + 58, 0x4000);  // a quarter turn about y
  for (const u32 variant : {5u, 8u}) {   // the plain and the grey case
    SCOPED_TRACE(variant);
    draw(variant);
    ASSERT_EQ(draws.size(), 1u);
    // 2 x Ry(90): row 0 (0, 0, -2), row 2 (2, 0, 0).
    EXPECT_NEAR(draws[0].m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(draws[0].m[2], -2.0f, 1e-6f);
    EXPECT_NEAR(draws[0].m[8], 2.0f, 1e-6f);
    // The fourth float of a row has to stay 0 through the scaling and the turn.
    EXPECT_EQ(draws[0].m[3], 0.0f);
  }
}

TEST_F(Class02DrawTest, TurnedAndFacingCasesScaleAndTurn) {
  psp_store_u8(OBJECT + 42, 0);
  psp_store_u8(OBJECT + 43, 0);
  psp_store_u16(OBJECT + 58, 0x4000);  // a quarter turn about y, after the z and x turns
  draw(3);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NEAR(draws[0].m[2], -2.0f, 1e-6f);
  EXPECT_NEAR(draws[0].m[8], 2.0f, 1e-6f);
  // facing_roll without its flag: 0.3 of the size (the last draw's scale is not kept).
  psp_store_u16(OBJECT + 58, 0);
  // Byte +42 is 0, so the flag is off and the scale is 0.3 x 2 = 0.6. The camera rows are the
  // identity, so facing the camera leaves the diagonal as it is.
  draw(4);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NEAR(draws[0].m[0], 0.3f * 2.0f, 1e-6f);
  EXPECT_NEAR(draws[0].m[10], 0.3f * 2.0f, 1e-6f);
}

TEST_F(Class02DrawTest, KeyedCasesReadTheirTables) {
  fake_fn(eb::key_lerp_vec3::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x09CE5558u);
    EXPECT_EQ(guest_regs.f[12], 3.0f);  // age 6 / 2
    // Three different values show that each axis is multiplied by the size separately.
    for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A2] + 4 * i, 1.0f + static_cast<f32>(i));
  });
  psp_store_u8(OBJECT + 42, 4);
  EXPECT_EQ(draw(6).front(), 0xDBFF0006u);  // alpha above zero first
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].m[0], 2.0f);  // (1, 2, 3) x size 2
  EXPECT_EQ(draws[0].m[5], 4.0f);
  EXPECT_EQ(draws[0].m[10], 6.0f);
  // The part is 32 plus the 4 stored in byte +42; the age plays no role in it.
  EXPECT_EQ(draws[0].part, 36u);
  EXPECT_EQ(blend[1], 2u);
  fake_fn(eb::key_lerp_rgba::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x09CE55C8u);
    EXPECT_EQ(guest_regs.r[R_A2], 3u);
    // Stored little-endian, the word puts 0x11, 0x22 and 0x33 in the first three bytes as the
    // colour and 0x80 in the fourth as alpha.
    psp_store_u32(guest_regs.r[R_A3], 0x80332211);
  });
  draw(11);
  EXPECT_EQ(colour, (std::array<u32, 4>{0, 0x11, 0x22, 0x33}));
  EXPECT_EQ(alpha, 0x80u);
}

TEST_F(Class02DrawTest, VariantsWithoutACaseOnlyRestoreTheGeState) {
  // 13 is the first variant past the table. Only the reset words appear, without an alpha test or
  // offsets from a case, and no matrix is loaded.
  EXPECT_EQ(draw(13), (std::vector<u32>{0x4A000000, 0x4B000000, 0xDBFF8007}));
  EXPECT_TRUE(draws.empty());
}

}  // namespace
