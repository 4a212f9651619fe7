// Class 0x04 element drawing: the variant and role cases (mesh group, mode, selector, colour,
// texture offsets, GE words), the fade-in, the camera facing and the two draw paths.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/class04_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 SLOT = 0x08D40000;
constexpr u32 MODEL = 0x08D50000;
constexpr u32 DRAW_RECORD = 0x08D60000;
constexpr u32 GE_LIST = 0x08D70000;
constexpr u32 CAMERA = 0x08D80000;
constexpr u32 KEYS = 0x08D90000;
constexpr u32 ELEMENT = 0x08D00000 + 96 + 96 * 2;

constexpr u32 OFF = 0xE7000001, ON = 0xE7000000, V0 = 0x4B000000;
constexpr u32 V_OFFSET(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }

// The variant cases in the order of the guest's table, and the role table.
constexpr u32 TUMBLE = 0x09c5bcc0, SPIN_ALPHA = 0x09c5bf80, SPIN_G10 = 0x09c5c024, FADE_IN = 0x09c5c0b8,
              BY_ROLE = 0x09c5c378, KEYED_SPIN = 0x09c5c864, SPIN_FACING = 0x09c5c964, FOUR_ROLES = 0x09c5ca1c,
              SCROLL_SPIN = 0x09c5cc58, STILL_FACING = 0x09c5cebc;
constexpr u32 AXIS_FACING = 0x09c5c3cc, ROLE_G2 = 0x09c5c628, ROLE_G3 = 0x09c5c6ac, ROLE_G4 = 0x09c5c6d4,
              ROLE_YAW = 0x09c5c758;

class Class04ElementDrawTest : public Class04Test {
 protected:
  struct Composed {
    std::array<f32, 3> scale;
    std::array<f32, 4> angles;
    u32 selector;
  };
  struct Drawn {
    bool tinted;
    u32 group, mode, colour;
    std::array<f32, 16> m;
  };
  void SetUp() override {
    Class04Test::SetUp();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, 0x08DA0000);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u8(SLOT + 32, 2);
    psp_store_float(SLOT + 16, 10.0f);
    psp_store_float(SLOT + 20, 20.0f);
    psp_store_float(SLOT + 24, 30.0f);
    for (u32 k = 0; k < 3; ++k) psp_store_float(ELEMENT + 32 + 4 * k, 1.0f + k);
    psp_store_u32(ELEMENT + 44, 0x3F000000);  // the fourth word: copied unscaled
    psp_store_float(ELEMENT + 76, 2.0f);
    psp_store_u8(ELEMENT + 80, 1);
    psp_store_u8(ELEMENT + 82, 0x40);
    // Camera rows: +3200 swaps x and y, +3264 negates z.
    psp_store_float(CAMERA + 3200 + 4, 1.0f);
    psp_store_float(CAMERA + 3216 + 0, 1.0f);
    psp_store_float(CAMERA + 3232 + 8, 1.0f);
    psp_store_float(CAMERA + 3264 + 0, 1.0f);
    psp_store_float(CAMERA + 3280 + 4, 1.0f);
    psp_store_float(CAMERA + 3296 + 8, -1.0f);
    const u32 CASES[] = {TUMBLE, SPIN_ALPHA, SPIN_G10, FADE_IN, BY_ROLE, KEYED_SPIN, SPIN_FACING,
                         FOUR_ROLES, SCROLL_SPIN, STILL_FACING, TUMBLE, TUMBLE, TUMBLE, TUMBLE};
    for (u32 v = 0; v < 14; ++v) psp_store_u32(0x09CF9998 + 4 * v, CASES[v]);
    const u32 ROLES[] = {AXIS_FACING, ROLE_G2, ROLE_G3, ROLE_G4, ROLE_YAW, ROLE_G2};
    for (u32 r = 0; r < 6; ++r) psp_store_u32(0x09CF9980 + 4 * r, ROLES[r]);
    fake_fn(eb::transform_matrix_compose::address, [this] {
      Composed c{};
      for (u32 k = 0; k < 3; ++k) c.scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 4; ++k) c.angles[k] = psp_load_float(reg(R_A1) + 4 * k);
      c.selector = reg(R_A3);
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      composed.push_back(c);
      // The scale on the diagonal, the slot's position in row 3.
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_T0) + 4 * i, 0.0f);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_T0) + 20 * k, c.scale[k]);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_T0) + 48 + 4 * k, psp_load_float(reg(R_A2) + 4 * k));
      psp_store_float(reg(R_T0) + 60, 1.0f);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      keyed.push_back({reg(R_A1), reg(R_A2)});
      psp_store_u32(reg(R_A3), key_colour);
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      plain_colour = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      matrix_at = reg(R_A0);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_RECORD);
      Drawn d{false, reg(R_A3), 0, 0, {}};
      for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(matrix_at + 4 * i);
      drawn.push_back(d);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      Drawn d{true, reg(R_A3), reg(R_T0), reg(R_T1), {}};
      for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(reg(R_A2) + 4 * i);
      drawn.push_back(d);
    });
  }
  std::vector<u32> draw(u32 variant, u32 role, s32 counter = 0) {
    psp_store_u32(0x089CC000, GE_LIST);
    drawn.clear();
    composed.clear();
    keyed.clear();
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(ELEMENT + 64, role);
    psp_store_u16(ELEMENT + 66, static_cast<u32>(counter));
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class04_element_draw::address);
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  std::vector<Drawn> drawn;
  std::vector<Composed> composed;
  std::vector<std::array<u32, 2>> keyed;
  std::array<u32, 4> plain_colour{};
  u32 key_colour = 0xFF112233;
  u32 matrix_at = 0;
};

TEST_F(Class04ElementDrawTest, CasesChooseGroupModeSelectorAndColour) {
  struct Case {
    u32 variant, role;
    u32 group, mode, selector, colour;
    std::vector<u32> words;
  };
  const u32 ALPHA = 0x40FFFFFF;
  const Case CASES[] = {
      {1, 0, 3, 2, 3, ALPHA, {V0, ON}},         // spin_alpha, role 0
      {1, 4, 11, 1, 3, ALPHA, {V0, ON}},        // spin_alpha, another role
      {2, 0, 10, 1, 3, ALPHA, {V0, ON}},        // spin_alpha_g10
      {6, 0, 6, 2, 3, 0xFFFFFFFF, {OFF, V0, ON}},   // spin_facing
      {7, 3, 0, 2, 2, ALPHA, {OFF, V0, ON}},    // four_roles, role 3 at counter 0: no offset
      {7, 2, 7, 2, 2, ALPHA, {OFF, V0, ON}},    // four_roles, role 2
      {7, 1, 4, 2, 0, ALPHA, {OFF, V0, ON}},    // four_roles, role 1
      {7, 0, 6, 2, 3, ALPHA, {OFF, V0, ON}},    // four_roles, role 0
      {8, 0, 0, 1, 6, 0xFFFFFFFF, {OFF, V0, V0, ON}},                // scroll_spin, role 0 at counter 0
      {8, 1, 6, 2, 3, 0xFFFFFFFF, {OFF, V_OFFSET(0.25f), V0, ON}},  // scroll_spin, other roles
      {9, 0, 9, 1, 0, 0xFFFFFFFF, {V0, ON}},    // still_facing
      {4, 1, 2, 2, 3, 0xFFFFFFFF, {OFF, V0, ON}},   // by_role: role_spin_g2, no key table
      {4, 2, 3, 2, 0, 0xFFFFFFFF, {OFF, V0, ON}},   // role_still_g3
      {4, 3, 4, 2, 3, 0xFFFFFFFF, {OFF, V0, ON}},   // role_spin_g4
      {4, 4, 8, 1, 2, 0xFFFFFFFF, {OFF, V0, V0, ON}},  // role_yaw_scroll at counter 0
  };
  u32 n = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.role);
    const u32 spin = 0x0100 * ++n;  // a new z angle for each draw, as the frame keeps the last one
    psp_store_u16(ELEMENT + 72, spin);
    EXPECT_EQ(draw(c.variant, c.role), c.words);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].tinted);
    EXPECT_EQ(drawn[0].group, c.group);
    EXPECT_EQ(drawn[0].mode, c.mode);
    EXPECT_EQ(drawn[0].colour, c.colour);
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0].selector, c.selector);
    if (c.selector == 3) {
      EXPECT_EQ(composed[0].angles[2], static_cast<f32>(spin) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu));
    }
    // The element's size vector (1, 2, 3) times its size 2.
    EXPECT_EQ(composed[0].scale, (std::array<f32, 3>{2.0f, 4.0f, 6.0f}));
  }
}

TEST_F(Class04ElementDrawTest, AnglesFillOnlyWhatTheSelectorUses) {
  psp_store_u16(ELEMENT + 68, 0x4000);  // a quarter turn about x
  psp_store_u16(ELEMENT + 70, 0x8000);
  psp_store_u16(ELEMENT + 72, 0x2000);
  const f32 quarter = static_cast<f32>(0x4000) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu);
  const f32 half = static_cast<f32>(0x8000) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu);
  const f32 eighth = static_cast<f32>(0x2000) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu);
  draw(8, 0);  // scroll_spin role 0: x, y, z and a zero fourth word
  ASSERT_EQ(composed.size(), 1u);
  EXPECT_EQ(composed[0].angles, (std::array<f32, 4>{quarter, half, eighth, 0.0f}));
  EXPECT_EQ(composed[0].selector, 6u);
  draw(4, 4);  // role_yaw_scroll: y only
  ASSERT_EQ(composed.size(), 1u);
  EXPECT_EQ(composed[0].angles[1], half);
}

TEST_F(Class04ElementDrawTest, KeyedFadeInFadesTheKeyAlphaOverTwentyFrames) {
  key_colour = 0xFF808080;
  struct Case {
    u32 age, alpha;
  };
  const Case CASES[] = {{0, 0}, {10, 127}, {19, 242}, {20, 255}, {300, 255}, {0xFFFF, 0xF4}};  // -1: -12
  psp_store_u16(ELEMENT + 72, 0x2000);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + 56, c.age);
    EXPECT_EQ(draw(3, 0, 5), (std::vector<u32>{OFF, V0, ON}));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, (c.alpha << 24) | 0x808080);
    EXPECT_EQ(drawn[0].group, 2u);
    EXPECT_EQ(drawn[0].mode, 2u);
    EXPECT_EQ(keyed, (std::vector<std::array<u32, 2>>{{0x09CE6788, 5}}));
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0].selector, 3u);  // role 0 turns about z, by the element's z angle
    EXPECT_EQ(composed[0].angles[2], static_cast<f32>(0x2000) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu));
  }
  psp_store_u16(OBJECT + 56, 20);
  struct Role {
    u32 role, keys, group, mode, selector;
    std::vector<u32> words;
  };
  const Role ROLES[] = {
      {1, 0x09CE67A0, 3, 2, 0, {OFF, V0, ON}},
      {2, 0x09CE67B8, 7, 1, 3, {OFF, V_OFFSET(0.0234375f * 4.0f), V0, ON}},
      {3, 0x09CE67D0, 5, 2, 3, {OFF, V0, ON}},
  };
  for (const Role& r : ROLES) {
    SCOPED_TRACE(r.role);
    EXPECT_EQ(draw(3, r.role, 4), r.words);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].group, r.group);
    EXPECT_EQ(drawn[0].mode, r.mode);
    EXPECT_EQ(composed[0].selector, r.selector);
    EXPECT_EQ(keyed, (std::vector<std::array<u32, 2>>{{r.keys, 4}}));
  }
}

TEST_F(Class04ElementDrawTest, TumbleScrollSizesAndTintsByTheLayerByte) {
  struct Case {
    u32 layer;
    f32 factor;
    u32 colour;
  };
  // Each draw reuses the last one's frame: the half white first shows a colour that is not rewritten.
  const Case CASES[] = {{2, 0.8f, 0x80FFFFFF}, {3, 1.5f, 0xFFFFFFFF}, {2, 0.8f, 0x80FFFFFF}, {1, 1.0f, 0xFFFFFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.layer);
    psp_store_u8(ELEMENT + 80, c.layer);
    EXPECT_EQ(draw(0, 1), (std::vector<u32>{V0, ON}));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, c.colour);
    EXPECT_EQ(drawn[0].group, 0u);
    EXPECT_EQ(drawn[0].mode, 2u);
    EXPECT_EQ(composed[0].scale, (std::array<f32, 3>{2.0f * c.factor, 4.0f * c.factor, 6.0f * c.factor}));
  }
  // Layer byte 0 draws the plain way: colour bytes only, the group through model_draw.
  psp_store_u8(ELEMENT + 80, 0);
  draw(0, 1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(drawn[0].tinted);
  EXPECT_EQ(plain_colour, (std::array<u32, 4>{0, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(composed[0].scale[0], 2.0f * 0.8f);
  // Role 0 scrolls by the counter; a negative counter keeps the sign bit in the command.
  psp_store_u8(ELEMENT + 80, 1);
  EXPECT_EQ(draw(0, 0, -2), (std::vector<u32>{V_OFFSET(-0.09375f), V0, ON}));
  EXPECT_EQ(V_OFFSET(-0.09375f) >> 24, 0x4Bu);
  EXPECT_EQ(drawn[0].group, 7u);
  EXPECT_EQ(drawn[0].mode, 1u);
  EXPECT_EQ(composed[0].selector, 6u);
}

TEST_F(Class04ElementDrawTest, FourRolesOffsetAndUnknownRole) {
  EXPECT_EQ(draw(7, 3, 0), (std::vector<u32>{OFF, V0, ON}));
  EXPECT_EQ(drawn[0].group, 0u);
  EXPECT_EQ(draw(7, 3, 8), (std::vector<u32>{OFF, V_OFFSET(7.0f * 0.19f / 7.0f), V0, ON}));
  // A role outside 0 to 3 draws nothing and leaves only the depth-write word.
  EXPECT_EQ(draw(7, 5, 8), (std::vector<u32>{OFF}));
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(composed.empty());
}

TEST_F(Class04ElementDrawTest, ColourKeysByRoleAndKeyedSpin) {
  psp_store_u32(0x09CE69E8 + 4 * 1, KEYS);
  psp_store_u16(ELEMENT + 66, 7);
  draw(4, 1, 7);  // role_spin_g2 keyed by the role list
  EXPECT_EQ(keyed, (std::vector<std::array<u32, 2>>{{KEYS, 7}}));
  EXPECT_EQ(drawn[0].colour, key_colour);
  // by_role with a role past its table: no matrix, the role indexes the key list directly.
  psp_store_u32(0x09CE69E8 + 4 * 7, KEYS + 8);
  EXPECT_EQ(draw(4, 7, 3), (std::vector<u32>{OFF, V0, ON}));
  EXPECT_TRUE(composed.empty());
  EXPECT_EQ(keyed, (std::vector<std::array<u32, 2>>{{KEYS + 8, 3}}));
  // keyed_spin reads its own list: 0 gives white.
  draw(5, 0);
  EXPECT_TRUE(keyed.empty());
  EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(drawn[0].group, 5u);
  EXPECT_EQ(drawn[0].mode, 2u);
  psp_store_u32(0x09CE6AD8 + 4, KEYS + 16);
  draw(5, 1, 2);
  EXPECT_EQ(keyed, (std::vector<std::array<u32, 2>>{{KEYS + 16, 2}}));
  EXPECT_EQ(drawn[0].group, 3u);
  EXPECT_EQ(composed[0].selector, 0u);
}

TEST_F(Class04ElementDrawTest, CameraFacingModes) {
  // Mode 1 (spin_alpha): rows times Camera +3200, which swaps x and y.
  draw(1, 0);
  EXPECT_EQ(drawn[0].m[0], 0.0f);
  EXPECT_EQ(drawn[0].m[1], 2.0f);
  EXPECT_EQ(drawn[0].m[4], 4.0f);
  EXPECT_EQ(drawn[0].m[12], 10.0f);  // the translation stays
  // Mode 2 (still_facing, spin_facing): Camera +3264 negates z.
  for (u32 variant : {9u, 6u}) {
    SCOPED_TRACE(variant);
    draw(variant, 0);
    EXPECT_EQ(drawn[0].m[10], -6.0f);
    EXPECT_EQ(drawn[0].m[0], 2.0f);
  }
  // scroll_spin's other roles face the camera in mode 1 too.
  draw(8, 1);
  EXPECT_EQ(drawn[0].m[1], 2.0f);
  // Mode 0 (four_roles roles 3 and 2) leaves the matrix as composed.
  draw(7, 3);
  EXPECT_EQ(drawn[0].m[0], 2.0f);
  draw(7, 2);
  EXPECT_EQ(drawn[0].m[0], 2.0f);
  EXPECT_EQ(drawn[0].m[10], 6.0f);
}

TEST_F(Class04ElementDrawTest, CameraFacingTakesTheWholeThreeByThree) {
  // Camera +3200 rows (1, 2, 3), (4, 5, 6), (7, 8, 9); the composed matrix is diag(2, 4, 6).
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(CAMERA + 3200 + 16 * r + 4 * c, static_cast<f32>(3 * r + c + 1));
  }
  draw(1, 0);
  ASSERT_EQ(drawn.size(), 1u);
  const f32 EXPECTED[3][3] = {{2, 4, 6}, {16, 20, 24}, {42, 48, 54}};
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(drawn[0].m[4 * r + c], EXPECTED[r][c]) << r << c;
  }
}

TEST_F(Class04ElementDrawTest, AxisFacingBuildsItsOwnMatrix) {
  // The camera straight above the slot: the basis turns rows 0 and 1 about the z row.
  psp_store_float(CAMERA + 3232, 10.0f);
  psp_store_float(CAMERA + 3236, 20.0f);
  psp_store_float(CAMERA + 3240, 100.0f);
  draw(4, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(composed.empty());
  EXPECT_EQ(drawn[0].group, 1u);  // a2 = 1 from the entry
  EXPECT_EQ(drawn[0].mode, 2u);
  // Row 2 is the identity's z axis scaled by the size vector's z (3); no element size.
  EXPECT_EQ(drawn[0].m[8], 0.0f);
  EXPECT_EQ(drawn[0].m[10], 3.0f);
  EXPECT_EQ(drawn[0].m[12], 10.0f);
  EXPECT_EQ(drawn[0].m[13], 20.0f);
  EXPECT_EQ(drawn[0].m[14], 30.0f);
  EXPECT_EQ(drawn[0].m[15], 1.0f);
  // The second angle turns about y: a quarter turn lays the z row along x.
  psp_store_u16(ELEMENT + 70, 0x4000);
  draw(4, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(std::fabs(drawn[0].m[8]), 3.0f, 1e-5f);
  EXPECT_NEAR(drawn[0].m[9], 0.0f, 1e-5f);
  EXPECT_NEAR(drawn[0].m[10], 0.0f, 1e-5f);
}

TEST_F(Class04ElementDrawTest, VariantsPastTheTableGoStraightToTheTail) {
  EXPECT_EQ(draw(14, 0), (std::vector<u32>{V0, ON}));
  EXPECT_TRUE(composed.empty());
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mode, 1u);
}

}  // namespace
