#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 MANAGER_OM = 0x08A00000, FILE_CACHE = 0x08CB0000, CAMERA = 0x08CA0000;
constexpr u32 GE = 0x08CF0000, MESHES = 0x08CE3000, SLOT = 0x08C40000;

using Words = std::vector<u32>;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

class AttackEffectDrawSegmentTest : public TaskClassTest {
 protected:
  s32 set = -1;
  f32 growth = 1.0f;
  Words draws;  // model, texture, group, mode, colour, then the matrix' 16 words
  std::vector<f32> composed;  // scale, angles, translation, order

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER_OM);
    psp_store_u32(FILE_CACHE_PTR, FILE_CACHE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u8(OBJECT + 13, 15);
    psp_store_u16(RECORD_COUNTS + 30, 4);
    psp_store_u32(MESH_TABLES + 60, MESHES);
    psp_store_u8(OBJECT + 196, 21);
    // The camera's facing: a quarter turn about Y (rows (0,0,-1), (0,1,0), (1,0,0)).
    const f32 cam[12] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + 3200 + 4 * i, cam[i]);
    fake_fn(eb::record_halfword2_match::address, [this] {
      log("match " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = static_cast<u32>(set);
    });
    fake_fn(gt::attack_effect_growth_factor::address, [this] {
      log("growth " + hex(reg(R_A0)));
      guest_regs.f[0] = growth;
    });
    fake_fn(eb::matrix_compose_srt::address, [this] {
      composed.clear();
      for (u32 k = 0; k < 3; ++k) composed.push_back(psp_load_float(reg(R_A0) + 4 * k));
      for (u32 k = 0; k < 3; ++k) composed.push_back(psp_load_float(reg(R_A1) + 4 * k));
      for (u32 k = 0; k < 3; ++k) composed.push_back(psp_load_float(reg(R_A2) + 4 * k));
      composed.push_back(static_cast<f32>(reg(R_A3)));
      // A made-up matrix: rows (1,2,3), (4,5,6), (7,8,9), translation (10,11,12).
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_T0) + 4 * i, (i % 4 == 3) ? (i == 15 ? 1.0f : 0.0f) : static_cast<f32>(i / 4 * 3 + i % 4 + 1));
    });
    fake_fn(eb::model_draw_with_offset::address, [this] {
      log("draw");
      draws = {reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < 16; ++i) draws.push_back(psp_load_u32(reg(R_A2) + 4 * i));
      ge_at_draw = psp_load_u32(GE_LIST_CURSOR_PTR);
    });
    psp_store_u32(SLOT + 16, 2);
    psp_store_float(SLOT + 32, 5.0f);
    psp_store_float(SLOT + 36, 6.0f);
    psp_store_float(SLOT + 40, 7.0f);
  }
  u32 ge_at_draw = 0;
  static u32 s(u32 i) { return OBJECT + 224 + 160 * i; }
  static void segment(u32 i, s32 timer, s32 frames) {
    psp_store_u32(SLOT + 16, i);
    psp_store_u16(s(i), i);
    psp_store_u16(s(i) + 34, static_cast<u32>(timer));
    psp_store_u16(s(i) + 32, static_cast<u32>(frames));
    psp_store_float(s(i) + 44, 2.0f);
    psp_store_float(s(i) + 64, 1.5f);
    psp_store_float(s(i) + 68, 3.0f);
    psp_store_float(s(i) + 72, 1.0f);
    psp_store_u32(s(i) + 80, 0xC8112233);  // alpha 200
    psp_store_u16(MESHES + 2 * i, 0x0005);
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gt::attack_effect_draw_segment::address);
  }
  static Words ge_words() {
    Words w;
    for (u32 a = GE; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // The made-up matrix' 3 x 3 times the camera's quarter turn: row (a, b, c) becomes (c, b, -a).
  static Words faced() {
    Words m;
    for (u32 r = 0; r < 3; ++r) {
      const f32 a = static_cast<f32>(3 * r + 1), b = a + 1, c = a + 2;
      for (f32 v : {0.0f * a + 0.0f * b + 1.0f * c, 0.0f * a + 1.0f * b + 0.0f * c, -1.0f * a + 0.0f * b + 0.0f * c, 0.0f}) {
        m.push_back(bits(v));
      }
    }
    for (f32 v : {10.0f, 11.0f, 12.0f, 1.0f}) m.push_back(bits(v));
    return m;
  }
};

// A released segment: mesh group 1, draw mode 1, camera-facing, no texture offset before the
// draw; the quad grows with the growth factor and rolls by the spin angle.
TEST_F(AttackEffectDrawSegmentTest, ReleasedSegmentFacesTheCamera) {
  segment(0, 3, 7);
  psp_store_u16(s(0) + 40, 0x4000);
  growth = 0.5f;
  draw();
  EXPECT_EQ(take(), (std::vector<std::string>{"growth " + hex(OBJECT), "draw"}));
  EXPECT_EQ(composed, (std::vector<f32>{2.0f * 1.5f * 0.5f, 2.0f * 3.0f * 0.5f, 2.0f * 1.0f * 0.5f, 0.0f, 0.0f,
                                        ((16384.0f * 360.0f / 65536.0f) / 360.0f) * 6.2831855f, 5.0f, 6.0f, 7.0f, 3.0f}));
  ASSERT_EQ(draws.size(), 21u);
  EXPECT_EQ(draws[0], MANAGER_OM + 0x19040);
  EXPECT_EQ(draws[1], MANAGER_OM + 0x19460);
  EXPECT_EQ(draws[2], 1u);
  EXPECT_EQ(draws[3], 1u);
  EXPECT_EQ(draws[4], 0xC8112233u);  // segment 0 keeps its alpha
  EXPECT_EQ(Words(draws.begin() + 5, draws.end()), faced());
  EXPECT_EQ(ge_at_draw, GE + 4);
  EXPECT_EQ(ge_words(), (Words{0xE7000001, 0xE7000000, 0x4A000000, 0x4B000000}));
}

// An attached follower animates one of 15 cells of a 4 x 4 grid by its frame count (the remainder
// keeps the dividend's sign), faces the camera, mode 2, and fades along the chain.
TEST_F(AttackEffectDrawSegmentTest, AttachedFollowerCells) {
  const struct {
    s32 frames;
    f32 u, v;
  } cases[] = {{17, 0.5f, 0.0f}, {19, 0.0f, 0.25f}, {14, 0.5f, 0.75f}, {15, 0.0f, 0.0f}, {-1, 0.75f, -0.25f}, {-16, 0.75f, -0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    segment(2, -1, c.frames);
    draw();
    ASSERT_EQ(draws.size(), 21u);
    EXPECT_EQ(draws[2], 5u);
    EXPECT_EQ(draws[3], 2u);
    EXPECT_EQ(draws[4], 0x96112233u);  // 200 x (1 - 2 / 4 x 0.5) = 150
    EXPECT_EQ(Words(draws.begin() + 5, draws.end()), faced());
    EXPECT_EQ(ge_words(), (Words{0x4A000000 | bits(c.u) >> 8, 0x4B000000 | bits(c.v) >> 8, 0xE7000001, 0xE7000000,
                                 0x4A000000, 0x4B000000}));
  }
}

// The attached head turns along its direction (pitch about X, then yaw plus a quarter turn about
// Y) and takes one of 16 cells of a strip.
TEST_F(AttackEffectDrawSegmentTest, AttachedHeadTurnsAlongItsDirection) {
  const struct {
    f32 dx, dy, dz;
    s32 frames;
    f32 v;
  } cases[] = {{1.0f, 0.0f, 0.0f, 21, 0.3125f}, {0.0f, -1.0f, 1.0f, 16, 0.0f}, {3.0f, 4.0f, -4.0f, -1, 0.9375f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    segment(0, -2, c.frames);
    psp_store_float(s(0) + 128, c.dx);
    psp_store_float(s(0) + 132, c.dy);
    psp_store_float(s(0) + 136, c.dz);
    draw();
    const f32 flat = gt::vec::vsqrt(c.dx * c.dx + c.dz * c.dz);
    const f32 len = gt::vec::vsqrt(c.dx * c.dx + 0.0f * 0.0f + c.dz * c.dz);
    auto back = [](f32 a, u32 add) {
      const u32 units = (kit::trunc_w(a * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF) + add;
      return ((static_cast<f32>(static_cast<s32>(units)) * 360.0f / 65536.0f) / 360.0f) * 6.2831855f;
    };
    const f32 p = back(gt::actor_angle::atan2(-c.dy, flat), 0);
    const f32 y = back(gt::actor_angle::atan2(-(c.dz / len), c.dx / len), 0x4000);
    const f32 cp = gt::vec::vcos(p), sp = gt::vec::vsin(p), cy = gt::vec::vcos(y), sy = gt::vec::vsin(y);
    Words want;
    for (u32 r = 0; r < 3; ++r) {
      const f32 a = static_cast<f32>(3 * r + 1), b = a + 1, cc = a + 2;
      // about X: (a, b c - c s, b s + c c) as rows times {{1,0,0},{0,c,s},{0,-s,c}}
      const f32 x1 = a * 1.0f + b * 0.0f + cc * 0.0f, y1 = a * 0.0f + b * cp + cc * -sp, z1 = a * 0.0f + b * sp + cc * cp;
      // about Y: times {{c,0,-s},{0,1,0},{s,0,c}}
      for (f32 v : {x1 * cy + y1 * 0.0f + z1 * sy, x1 * 0.0f + y1 * 1.0f + z1 * 0.0f, x1 * -sy + y1 * 0.0f + z1 * cy, 0.0f}) {
        want.push_back(bits(v));
      }
    }
    for (f32 v : {10.0f, 11.0f, 12.0f, 1.0f}) want.push_back(bits(v));
    ASSERT_EQ(draws.size(), 21u);
    EXPECT_EQ(draws[2], 5u);
    EXPECT_EQ(draws[3], 2u);
    EXPECT_EQ(Words(draws.begin() + 5, draws.end()), want);
    EXPECT_EQ(ge_words(), (Words{0x4A000000, 0x4B000000 | bits(c.v) >> 8, 0xE7000001, 0xE7000000, 0x4A000000, 0x4B000000}));
  }
}

// Bit 15 of the mesh entry draws from the owner kind's resource set, or nothing when it is not
// loaded; the group keeps bits 0..14.
TEST_F(AttackEffectDrawSegmentTest, OwnerKindResourceSet) {
  segment(1, -1, 3);
  psp_store_u16(MESHES + 2, 0x8009);
  set = 2;
  draw();
  EXPECT_EQ(take(), (std::vector<std::string>{"match " + hex(FILE_CACHE) + " 21", "growth " + hex(OBJECT), "draw"}));
  ASSERT_EQ(draws.size(), 21u);
  EXPECT_EQ(draws[0], MANAGER_OM + 0x194A0 + 64);
  EXPECT_EQ(draws[1], MANAGER_OM + 0x19A20 + 32);
  EXPECT_EQ(draws[2], 9u);
  EXPECT_EQ(draws[4], 0xAF112233u);  // 200 x (1 - 1 / 4 x 0.5) = 175
  draws.clear();
  set = -1;
  psp_store_u32(GE_LIST_CURSOR_PTR, GE);
  draw();
  EXPECT_EQ(take(), (std::vector<std::string>{"match " + hex(FILE_CACHE) + " 21"}));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE);
  // Released, the group is 1 whatever the entry holds.
  segment(1, 0, 3);
  psp_store_u16(MESHES + 2, 0x8009);
  set = 0;
  draw();
  ASSERT_EQ(draws.size(), 21u);
  EXPECT_EQ(draws[0], MANAGER_OM + 0x194A0);
  EXPECT_EQ(draws[2], 1u);
}

}  // namespace
