// Depth-sorted draw lists: refused layers and points, the depth clamp behind the camera and the
// force flag, the bucket bounds, newest-first buckets, the sorted layer's order, and the add
// routines' culling, listed bit and move of translucent models to the sorted layer.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 INSERT = 0x0884cbd8;
constexpr u32 ADD_OBJECT = 0x0884c9b8;
constexpr u32 ADD_SIMPLE = 0x0884cb24;
constexpr u32 SPHERE_VISIBLE = 0x088160e8;

constexpr u32 RS = 0x08A00000;
constexpr u32 CAMERA = 0x08A10000;
constexpr u32 POINT = 0x08A20000;
constexpr u32 NODES = 0x08A30000;  // node i at + 0x400 * i
constexpr u32 MODEL = 0x08A40000;

u32 node(u32 i) { return NODES + 0x400 * i; }

class DrawListsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_float(CAMERA + 0, 0.0f);
    psp_store_float(CAMERA + 4, 100.0f);
    // The view's z column: z_view = -z (depth d = z of the point).
    psp_store_float(CAMERA + 2984, -1.0f);
    const u8 counts[20] = {0, 0, 1, 1, 1, 32, 8, 64, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    for (u32 l = 0; l < 20; ++l) psp_store_u8(RENDER_PASS_BUCKET_COUNTS + l, counts[l]);
    const u32 arrays[20] = {0, 0, 0, 4, 8, 12, 140, 172, 428, 432, 0, 0, 0, 0, 0, 0, 436, 0, 440, 0};
    for (u32 l = 0; l < 20; ++l) psp_store_u32(RS + 444 + 4 * l, arrays[l] == 0 && l != 2 ? 0 : RS + arrays[l]);
  }
  u32 insert(u32 layer, u32 n, f32 depth, u32 force = 0) {
    psp_store_float(POINT + 8, depth);
    reg(R_A0) = RS;
    reg(R_A1) = layer;
    reg(R_A2) = node(n);
    reg(R_A3) = POINT;
    reg(R_T0) = force;
    call(INSERT);
    return reg(R_V0);
  }
  static std::vector<u32> bucket(u32 layer, u32 index) {
    std::vector<u32> out;
    for (u32 p = psp_load_u32(psp_load_u32(RS + 444 + 4 * layer) + 4 * index); p != 0 && out.size() < 10;
         p = psp_load_u32(p + 8)) {
      out.push_back((p - NODES) / 0x400);
    }
    return out;
  }
};

TEST_F(DrawListsTest, RefusedAndClampedDepths) {
  for (u32 layer : {20u, 255u}) {
    psp_store_u32(node(1) + 8, 0x1234);
    EXPECT_EQ(insert(layer, 1, 5.0f), 0u);
    EXPECT_EQ(psp_load_u32(node(1) + 8), 0x1234u);
  }
  struct Case {
    f32 depth;
    u32 force, listed;
    f32 stored;
  };
  const Case CASES[] = {
      {0.0f, 0, 1, 0.0f},     {-1600.0f, 0, 1, 0.0f}, {-1600.5f, 0, 0, 99.0f}, {-5000.0f, 1, 1, 0.0f},
      {100.0f, 0, 0, 100.0f},  // exactly the far depth: b = n
      {99.9f, 0, 1, 99.9f},   {-1.0f, 0, 1, 0.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.depth);
    psp_store_float(node(2) + 12, 99.0f);
    psp_store_u32(node(2) + 8, 0x1234);  // a refused or unlisted node still ends with next 0
    psp_store_u32(RS + 12, 0);
    psp_store_u32(RS + 12 + 4 * 31, 0);
    EXPECT_EQ(insert(5, 2, c.depth, c.force), c.listed);
    EXPECT_EQ(psp_load_float(node(2) + 12), c.stored);
    EXPECT_EQ(psp_load_u32(node(2) + 8), 0u);
  }
  EXPECT_EQ(bucket(5, 31), std::vector<u32>{2});  // depth 0 (and clamped depths): the nearest bucket
  EXPECT_EQ(insert(5, 4, 99.9f), 1u);
  EXPECT_EQ(bucket(5, 0), std::vector<u32>{4});  // just below the far depth: the farthest
  EXPECT_EQ(insert(0, 3, 5.0f), 0u);              // a layer without buckets
}

TEST_F(DrawListsTest, BucketOrder) {
  EXPECT_EQ(insert(5, 1, 10.0f), 1u);
  EXPECT_EQ(insert(5, 2, 10.5f), 1u);
  EXPECT_EQ(bucket(5, 28), (std::vector<u32>{2, 1}));  // b = 3: newest first
  // Leftover next words: the first node of an empty bucket, and one appended last, must end the list.
  for (u32 n = 3; n <= 7; ++n) psp_store_u32(node(n) + 8, node(9));
  for (const auto& [n, d] : {std::pair<u32, f32>{3, 0.5f}, {4, 0.9f}, {5, 0.7f}, {6, 0.7f}, {7, 0.1f}}) insert(7, n, d);
  // 9, 7, 7, 5, 1: a new equal depth goes first, the least depth last
  EXPECT_EQ(bucket(7, 63), (std::vector<u32>{4, 6, 5, 3, 7}));
}

class DrawListAddTest : public DrawListsTest {
 protected:
  void SetUp() override {
    DrawListsTest::SetUp();
    fake_fn(SPHERE_VISIBLE, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      spheres.push_back({psp_load_float(reg(R_A1)), psp_load_float(reg(R_A1) + 4), psp_load_float(reg(R_A1) + 8),
                         guest_regs.f[12]});
      if (reg(R_A1) == reg(R_SP)) {
        EXPECT_EQ(psp_load_u32(reg(R_A1) + 12), 0u);  // the centre vector's w
      }
      reg(R_V0) = visible ? 1 : 0;
    });
    const u32 o = node(1);
    psp_store_u32(o + 4, 0xF0);
    psp_store_u32(o + 80, MODEL);
    psp_store_float(MODEL + 12, 2.0f);
    psp_store_float(MODEL + 20, 4.0f);
    psp_store_float(o + 512, 1.0f);
    psp_store_float(o + 516, 2.0f);
    psp_store_float(o + 520, 30.0f);
    psp_store_float(o + 544, 1.0f);
    psp_store_float(o + 548, 3.0f);
    psp_store_float(o + 552, 2.0f);
    psp_store_float(o + 72, 20.0f);  // the simple object's z
    psp_store_u8(o + 560, 0xFF);
  }
  u32 add(u32 routine, u32 layer, u32 no_cull = 0) {
    reg(R_A0) = RS;
    reg(R_A1) = layer;
    reg(R_A2) = node(1);
    reg(R_A3) = no_cull;
    call(routine);
    return reg(R_V0);
  }
  bool visible = true;
  std::vector<std::vector<f32>> spheres;
};

TEST_F(DrawListAddTest, ObjectCulledScaledAndMovedWhenTranslucent) {
  EXPECT_EQ(add(ADD_OBJECT, 5), 1u);
  EXPECT_EQ(spheres.back(), (std::vector<f32>{1.0f, 2.0f + 4.0f * 3.0f * 0.5f, 30.0f, 6.0f}));  // largest scale 3
  EXPECT_EQ(psp_load_u32(node(1) + 4), 0xF2u);
  EXPECT_EQ(bucket(5, 32 - 1 - 9), std::vector<u32>{1});
  psp_store_u8(node(1) + 560, 0x80);
  EXPECT_EQ(add(ADD_OBJECT, 5, 1), 1u);  // no culling; still moved to the sorted layer
  EXPECT_EQ(spheres.size(), 1u);
  EXPECT_EQ(bucket(7, 64 - 1 - 19), std::vector<u32>{1});
  visible = false;
  EXPECT_EQ(add(ADD_OBJECT, 5), 0u);
  EXPECT_EQ(psp_load_u32(node(1) + 4), 0xF0u);
}

TEST_F(DrawListAddTest, SimpleObjectUnscaledNoLayerChange) {
  psp_store_u8(node(1) + 560, 0x80);
  EXPECT_EQ(add(ADD_SIMPLE, 5), 1u);
  EXPECT_EQ(spheres.back(), (std::vector<f32>{0.0f, 0.0f, 20.0f, 2.0f}));
  EXPECT_EQ(bucket(5, 32 - 1 - 6), std::vector<u32>{1});
  EXPECT_EQ(psp_load_u32(node(1) + 4), 0xF2u);
  visible = false;
  EXPECT_EQ(add(ADD_SIMPLE, 5), 0u);
  EXPECT_EQ(psp_load_u32(node(1) + 4), 0xF0u);
}

}  // namespace
