// Class 0x1c's link draw: the pack lookup, the scale, each variant's facing, part, render
// mode, colour and texture offsets, and the GE words around the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D20000;
constexpr u32 LINK = OBJECT + 96 + 128 * 2;
constexpr u32 REGISTRY = 0x08C70000, CAMERA = 0x08CA0000, GE = 0x08CB0000;

struct Drawn {
  u32 model, texture, part, mode, colour;
  f32 m[16];
};

class Class1cLinkDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    psp_store_u32(0x09A4F0D0, REGISTRY);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(eb::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 0x44u);
      reg(R_V0) = pack;
    });
    fake_fn(gs::class1c_level_factor::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      guest_regs.f[0] = 0.5f;
    });
    fake_fn(eb::transform_matrix_compose::address, [this] {
      for (u32 k = 0; k < 4; ++k) scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 3; ++k) angles[k] = psp_load_float(reg(R_A1) + 4 * k);
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      EXPECT_EQ(reg(R_A3), 3u);
      const f32 identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, identity[k]);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      Drawn d{reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), {}};
      for (u32 k = 0; k < 16; ++k) d.m[k] = psp_load_float(reg(R_A2) + 4 * k);
      drawn.push_back(d);
      ge_at_draw = ge_words();
    });
  }
  void prepare(u32 kind, u32 index, u32 flags, u32 frame) {
    for (u32 a = OBJECT; a < OBJECT + 1136; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u8(OBJECT + 1120, 0x44);
    psp_store_u8(SLOT + 32, 2);
    psp_store_u16(LINK, index);
    psp_store_u16(LINK + 2, frame);
    psp_store_u16(LINK + 4, flags);
    psp_store_u16(LINK + 10, 0x4000);
    psp_store_float(LINK + 16, 4.0f);
    psp_store_u32(LINK + 24, 0xC8332211);  // alpha 200
    psp_store_float(LINK + 48, 1.0f);
    psp_store_float(LINK + 52, 2.0f);
    psp_store_float(LINK + 56, 3.0f);
    psp_store_float(LINK + 96, 1.0f);  // direction along x
    // The camera's facing rows swap x and z.
    const f32 rows[3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 4; ++k) psp_store_float(CAMERA + 3200 + 16 * r + 4 * k, rows[r][k]);
    }
    psp_store_u32(0x089CC000, GE);
    drawn.clear();
    ge_at_draw.clear();
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class1c_link_draw::address);
  }
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  u32 pack = 2;
  f32 scale[4] = {}, angles[3] = {};
  std::vector<Drawn> drawn;
  std::vector<u32> ge_at_draw;
};

using Words = std::vector<u32>;

TEST_F(Class1cLinkDrawTest, NoLoadedPackDrawsNothing) {
  prepare(0, 1, 0, 0);
  pack = 0xFFFFFFFF;
  draw();
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(ge_words().empty());
}

TEST_F(Class1cLinkDrawTest, Variants) {
  struct Case {
    const char* name;
    u32 kind, index, flags, frame;
    u32 part, mode, alpha;
    Words offsets;  // written before the draw
    bool faces_camera;
  };
  const Case cases[] = {
      {"kind 0 plain", 0, 2, 0x7FFF, 5, 1, 1, 175, {}, true},             // 200 x (1 - 2/8 x 0.5)
      {"kind 0 tail", 0, 1, 0x8000, 14, 0, 2, 187, {0x4A3F0000, 0x4B3F4000}, true},  // cell 2 of row 3
      {"kind 0 tail, frame 15", 0, 3, 0x8000, 15, 0, 2, 162, {0x4A000000, 0x4B000000}, true},
      {"kind 0 head", 0, 0, 0x8000, 5, 2, 2, 200, {0x4B3EA000}, false},  // 5 / 16
      {"kind 11 head", 11, 0, 0, 0x15, 4, 2, 200, {0x4B3EA000}, false},
      {"kind 11 link", 11, 4, 0x8000, 5, 9, 1, 200, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c.kind, c.index, c.flags, c.frame);
    draw();
    ASSERT_EQ(drawn.size(), 1u);
    const Drawn& d = drawn[0];
    EXPECT_EQ(d.model, MANAGER + 0x194A0 + 32 * 2);
    EXPECT_EQ(d.texture, MANAGER + 0x19A20 + 16 * 2);
    EXPECT_EQ(d.part, c.part);
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_EQ(d.colour, (c.alpha << 24) | 0x332211);
    // size x per-axis scale x the level factor 0.5; the spin about z only.
    EXPECT_EQ(scale[0], 2.0f);
    EXPECT_EQ(scale[1], 4.0f);
    EXPECT_EQ(scale[2], 6.0f);
    EXPECT_EQ(angles[0], 0.0f);
    EXPECT_EQ(angles[1], 0.0f);
    EXPECT_NEAR(angles[2], M_PI / 2, 1e-6);
    Words before = c.offsets;
    before.push_back(0xE7000001);
    EXPECT_EQ(ge_at_draw, before);
    Words after = before;
    for (const u32 w : {0xE7000000u, 0x4A000000u, 0x4B000000u}) after.push_back(w);
    EXPECT_EQ(ge_words(), after);
    if (c.faces_camera) {
      EXPECT_EQ(d.m[0], 0.0f);
      EXPECT_EQ(d.m[2], 1.0f);
      EXPECT_EQ(d.m[8], 1.0f);
    } else if (c.part != 9) {
      // Along x: no pitch, yaw a quarter turn after the 16-bit cut: the Y rotation's rows.
      EXPECT_NEAR(d.m[0], 0.0f, 1e-6);
      EXPECT_NEAR(d.m[2], -1.0f, 1e-6);
      EXPECT_NEAR(d.m[8], 1.0f, 1e-6);
    }
    EXPECT_EQ(d.m[12], 5.0f);  // the translation row stays
  }
}

TEST_F(Class1cLinkDrawTest, VerticalDirectionAndExtraAngles) {
  // Straight up: the pitch cuts to 0xC001 (-16383), the yaw is a quarter turn.
  prepare(11, 0, 0, 0);
  psp_store_float(LINK + 96, 0.0f);
  psp_store_float(LINK + 100, 1.0f);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  const f32 p = 0xC001 * 360.0f / 65536.0f / 360.0f * 6.2831855f;
  // Rx(p) x Ry(π/2): row 1 = (sin p, cos p, 0) up to rounding.
  EXPECT_NEAR(drawn[0].m[4], std::sin(p), 1e-5);
  EXPECT_NEAR(drawn[0].m[5], std::cos(p), 1e-5);
  EXPECT_NEAR(drawn[0].m[6], 0.0f, 1e-5);

  // Kind 11 links add their extra pitch and yaw: a half-turn yaw more flips the x row.
  prepare(11, 1, 0, 0);
  psp_store_u16(LINK + 8, 0x8000);
  draw();
  EXPECT_NEAR(drawn[0].m[0], 0.0f, 1e-5);
  EXPECT_NEAR(drawn[0].m[2], 1.0f, 1e-5);
  EXPECT_NEAR(drawn[0].m[8], -1.0f, 1e-5);

  // ... and an eighth of a turn more pitch tilts the y row toward x: Rx(π/4) x Ry(π/2).
  prepare(11, 1, 0, 0);
  psp_store_u16(LINK + 6, 0x2000);
  draw();
  EXPECT_NEAR(drawn[0].m[4], 0.70710678f, 1e-5);
  EXPECT_NEAR(drawn[0].m[5], 0.70710678f, 1e-5);
  EXPECT_NEAR(drawn[0].m[6], 0.0f, 1e-5);
}

}  // namespace
