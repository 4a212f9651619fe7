// The class-0x19 element groups' update: the lifetime and owner tests, the followed joints, the
// element window with its curve index, and the kind cases' motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/object_classes_2/class19_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 CURVE_BASE = 0x08E00000;  // curve n lives at CURVE_BASE + 0x100 n

class Class19UpdateTest : public Class19Test {
 protected:
  struct Lookup {
    u32 curve;
    f32 time;
  };
  void SetUp() override {
    Class19Test::SetUp();
    for (u32 n = 0; n < 32; ++n) psp_store_u32(CLASS19_CURVES + 4 * n, CURVE_BASE + 0x100 * n);
    // A vector curve n gives (n, 10 n, t); a scalar one n / 100.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      const u32 n = (reg(R_A1) - CURVE_BASE) / 0x100;
      lookups.push_back({n, guest_regs.f[12]});
      psp_store_float(reg(R_A2), static_cast<f32>(n));
      psp_store_float(reg(R_A2) + 4, 10.0f * n);
      psp_store_float(reg(R_A2) + 8, guest_regs.f[12]);
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      const u32 n = (reg(R_A1) - CURVE_BASE) / 0x100;
      lookups.push_back({100 + n, guest_regs.f[12]});
      psp_store_float(reg(R_A2), n / 100.0f);
    });
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(element(i), slot(i));
      psp_store_u32(slot(i) + 4, 3);
    }
    psp_store_u32(OBJECT + 72, 0x1);
  }
  void kind_case(u32 kind, u32 entry) {
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u32(CLASS19_UPDATE_KIND_CASES + 4 * kind, entry);
  }
  void update() {
    lookups.clear();
    reg(R_A0) = OBJECT;
    run(gs::class19_update::address);
  }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  std::vector<Lookup> lookups;
};

TEST_F(Class19UpdateTest, LifetimeAndOwnerEndTheGroup) {
  put_kind(0, 2, 5);
  kind_case(0, 0x09c99e54);
  psp_store_u16(OBJECT + 56, 3);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(h(OBJECT + 56), 4);
  EXPECT_EQ(h(element(0) + 66), 1);
  update();  // the counter reaches the lifetime: hidden before any element moves
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x3408u);
  EXPECT_EQ(h(element(0) + 66), 1);
  // A lifetime above 32767 is never reached: the counter wraps below it.
  put_kind(0, 2, 40000);
  put_handler(OBJECT + 76, 0);
  psp_store_u16(OBJECT + 56, 32767);
  update();
  EXPECT_EQ(h(OBJECT + 56), -32768);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0u);
  // Kinds 6, 7 and 8 hide when their owner is gone, each with its record.
  struct Case {
    u32 kind, record;
  };
  for (const Case& c : {Case{6, 0x3418}, Case{7, 0x3428}, Case{8, 0x3438}}) {
    put_kind(c.kind, 2, 100);
    kind_case(c.kind, 0x09c99e54);
    psp_store_u32(OBJECT + 72, 0x13);
    put_handler(OBJECT + 76, 0);
    psp_store_u16(element(0) + 66, 0);
    joints.clear();
    update();
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
    EXPECT_EQ(psp_load_u32(OBJECT + 76), c.record);
    EXPECT_EQ(h(element(0) + 66), 0);
    EXPECT_TRUE(joints.empty());
  }
  // Kind 0 ignores the owner bit.
  put_kind(0, 2, 100);
  psp_store_u8(OBJECT + 36, 0);
  psp_store_u16(OBJECT + 56, 0);
  put_handler(OBJECT + 76, 0);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x13u);
}

TEST_F(Class19UpdateTest, KindsSixAndEightFollowTheirJoints) {
  put_kind(6, 0, 100);
  psp_store_u8(OBJECT + 36, 6);
  update();
  EXPECT_EQ(joints, std::vector<u32>{18});
  EXPECT_EQ(f(OBJECT + 16), 170.0f);  // (-8, 0, 70) in the joint: (100 + 70, 200 - 8, 300)
  EXPECT_EQ(f(OBJECT + 20), 192.0f);
  EXPECT_EQ(f(OBJECT + 24), 300.0f);
  put_kind(8, 0, 100);
  psp_store_u8(OBJECT + 36, 8);
  update();
  EXPECT_EQ(joints, (std::vector<u32>{18, 20}));
  EXPECT_EQ(f(OBJECT + 24), 340.0f);
  put_kind(7, 0, 100);
  psp_store_u8(OBJECT + 36, 7);
  update();
  EXPECT_EQ(joints.size(), 2u);
}

TEST_F(Class19UpdateTest, ElementWindowAndTheCurveIndex) {
  put_kind(1, 3, 100, 4, 2, 3);
  kind_case(1, 0x09c99ca8);  // two curves: scale and alpha
  psp_store_u16(element(0) + 66, 0);
  psp_store_u16(element(1) + 66, static_cast<u16>(-1));  // waits
  psp_store_u16(element(2) + 66, 3);                     // expires (age 4 > 3)
  psp_store_u16(element(0) + 64, 0x100);
  psp_store_u16(element(0) + 62, 0xFF80);
  update();
  // Without a list the index restarts at the first curve for each element.
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ(lookups[0].curve, 4u);
  EXPECT_EQ(lookups[0].time, 1.0f);
  EXPECT_EQ(lookups[1].curve, 105u);
  EXPECT_FALSE(hidden(0));
  EXPECT_TRUE(hidden(1));
  EXPECT_TRUE(hidden(2));
  EXPECT_EQ(psp_load_u16(element(0) + 62), 0x0080u);  // spun, 16 bits
  EXPECT_EQ(f(element(0) + 48), 0.05f);
  // A list of active times: the index runs on from element to element.
  constexpr u32 LIST = 0x08D60000;
  put_kind(1, 3, 100, 4, 2, 3, LIST);
  psp_store_u16(LIST, 1);
  psp_store_u16(LIST + 2, 9);
  psp_store_u16(LIST + 4, 9);
  psp_store_u16(element(0) + 66, 0);  // age 1: shown whatever its time
  psp_store_u16(element(1) + 66, 0);
  psp_store_u16(element(2) + 66, static_cast<u16>(-5));
  update();
  ASSERT_EQ(lookups.size(), 4u);
  EXPECT_EQ(lookups[0].curve, 4u);
  EXPECT_EQ(lookups[2].curve, 6u);  // element 1 after element 0's two
  update();  // element 0 at age 2 with time 1: expired; element 2 still waits
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ(lookups[0].curve, 4u + 2);  // element 1: past element 0's skip
  EXPECT_TRUE(hidden(0));
  EXPECT_FALSE(hidden(1));
}

TEST_F(Class19UpdateTest, KindCasesMoveTheElements) {
  put_kind(2, 7, 100, 0, 0, 50);
  psp_store_u16(OBJECT + 58, 0x4000);  // yaw a quarter turn: +z to +x
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 1.0f + k);
  for (u32 i = 0; i < 7; ++i) {
    psp_store_u16(element(i) + 56, i);
    psp_store_u16(element(i) + 66, 9);  // age 10
    psp_store_u16(element(i) + 68, 0x3FF);
    for (u32 k = 0; k < 16; k += 4) psp_store_float(element(i) + 32 + k, 0.0f);
  }
  auto slot_at = [](u32 i, u32 k) { return f(slot(i) + 16 + 4 * k); };
  // The turning offsets: o = (n, 10 n, age) turned by the yaw, a third of a turn more for 4..6.
  kind_case(2, 0x09c996a8);
  update();
  EXPECT_NEAR(slot_at(0, 0), 10.0f, 1e-4f);  // curve 1's (1, 10, 10) turned a quarter: (10, 10, -1)
  EXPECT_NEAR(slot_at(0, 1), 10.0f, 1e-4f);
  EXPECT_NEAR(slot_at(0, 2), -1.0f, 1e-4f);
  EXPECT_EQ(f(element(0) + 16), 0.0f);       // scale from curve 0
  EXPECT_EQ(f(element(0) + 48), 0.02f);      // alpha from curve 2
  {
    const double a = (4 * 21845 + 0x4000) * 6.283185307179586 / 65536.0;
    EXPECT_NEAR(slot_at(4, 0), 1.0 * std::cos(a) + 10.0 * std::sin(a), 1e-3);
    EXPECT_NEAR(slot_at(4, 2), 10.0 * std::cos(a) - 1.0 * std::sin(a), 1e-3);
  }
  // A row toward the viewer: (0, 0, 5 i) by the camera.
  kind_case(2, 0x09c99c1c);
  update();
  EXPECT_EQ(slot_at(3, 2), 15.0f);
  EXPECT_EQ(slot_at(3, 0), 0.0f);
  // At the group, then a fading row.
  kind_case(2, 0x09c99c98);
  update();
  EXPECT_EQ(f(element(1) + 32), 1.0f);
  EXPECT_EQ(slot_at(1, 0), 1.0f);
  EXPECT_EQ(slot_at(1, 2), 3.0f + 5.0f);
  EXPECT_EQ(f(slot(1) + 28), 4.0f);  // w from the element
  EXPECT_EQ(f(element(1) + 48), 0.01f);
  // The wide drift: (511 x 0.03 x age / T, 0, 0), plus o turned by the yaw.
  for (u32 k = 0; k < 16; k += 4) psp_store_float(element(0) + 32 + k, 0.0f);
  psp_store_u16(element(0) + 66, 9);
  kind_case(2, 0x09c99894);
  update();
  EXPECT_NEAR(slot_at(0, 0), 511.0f * 0.03f * 10.0f / 50.0f + 10.0f, 1e-3f);
  // The narrow drift times the group's scale (2.0).
  kind_case(2, 0x09c99a2c);
  psp_store_u16(element(0) + 66, 9);
  update();
  EXPECT_NEAR(slot_at(0, 0), (511.0f * 0.01f * 10.0f / 50.0f + 10.0f) * 2.0f, 1e-3f);
  EXPECT_NEAR(slot_at(0, 1), 10.0f * 2.0f, 1e-3f);
  // Rising and swaying: y + 1.25 each frame; the sway by the counter's sine.
  kind_case(2, 0x09c99d60);
  psp_store_u16(OBJECT + 56, 7);  // 8 x 2048: a quarter turn, sine 1
  const f32 y = f(element(0) + 36);
  update();
  ASSERT_FALSE(lookups.empty());
  EXPECT_EQ(lookups[0].curve, 0u);  // the scale from curve 0
  EXPECT_EQ(f(element(0) + 20), 0.0f);
  EXPECT_EQ(f(element(0) + 24), 11.0f);
  EXPECT_EQ(f(element(0) + 36), y + 1.25f);
  EXPECT_NEAR(slot_at(0, 0), f(element(0) + 32) + 0.5f * (0xF + 15), 1e-3f);
  // At the group; and nothing.
  kind_case(2, 0x09c99e44);
  for (u32 k = 0; k < 16; k += 4) psp_store_float(element(5) + 32 + k, -1.0f);
  update();
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(f(element(5) + 32 + 4 * k), 1.0f + k) << k;
  EXPECT_TRUE(lookups.empty());
}

TEST_F(Class19UpdateTest, KindSevenPlacesItsElementsOnceNearJoint18) {
  put_kind(7, 1, 100, 0, 0, 50);
  kind_case(7, 0x09c99e54);
  psp_store_u16(element(0) + 66, 0);
  // r1 & 0x1F = 31 -> -8 + 15; r2 & 0xF = 0 -> -8; r3 & 0x3F = 32 -> 70.
  randoms = {0x3F, 0x10, 0x20};
  update();
  EXPECT_EQ(joints, std::vector<u32>{18});
  EXPECT_EQ(f(element(0) + 32), 100.0f + 70.0f);
  EXPECT_EQ(f(element(0) + 36), 200.0f + 7.0f);
  EXPECT_EQ(f(element(0) + 40), 300.0f - 8.0f);
  EXPECT_EQ(f(slot(0) + 16), 170.0f);
  update();
  EXPECT_EQ(joints.size(), 1u);
  EXPECT_EQ(draws, 3u);
}

}  // namespace
