// Class 0x1c's chain links: link 0 at the anchor with its heading, elevation and tip; further
// links by segment length and history mode; the random spin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
// Link records are 128 bytes each and start 96 bytes into the object, so LINK is the third record
// and PRED the second. The code under test reads the index from the record's first halfword, not
// from its address, so this one record can stand for link 0, 1, 2 or 9.
constexpr u32 LINK = OBJECT + 96 + 128 * 2, PRED = OBJECT + 96 + 128;
constexpr u32 ANCHOR = 0x08D20000, DIRECTION = 0x08D30000, WORK_AREA = 0x08C40000;

class Class1cLinksTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    // The spin routine loads its work area pointer from this word and passes it to the random
    // generator in a0.
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The arguments are x then z, so the angle runs from +Z towards +X: (1, 0) gives a quarter
    // turn and (0, -1) a half turn.
    fake_fn(gs::atan2f_vfpu::address, [this] {
      atan_args.emplace_back(guest_regs.f[12], guest_regs.f[13]);
      guest_regs.f[0] = std::atan2(guest_regs.f[12], guest_regs.f[13]);
    });
    // Counting the calls shows which links ask for the factor: index 1 does, giving 300 x 0.5 =
    // 150, while the others must leave the count at 0.
    fake_fn(gs::class1c_level_factor::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++factors;
      guest_regs.f[0] = 0.5f;
    });
  }
  // DIRECTION is an output for index 0 and an input for any other index. The history entries stay
  // in LINK between calls, so a test must seed them before a call that shifts them.
  void place(u32 index, u32 mode) {
    psp_store_u16(LINK, index);
    reg(R_A0) = OBJECT;
    reg(R_A1) = LINK;
    reg(R_A2) = PRED;
    reg(R_A3) = ANCHOR;
    reg(R_T0) = DIRECTION;
    reg(R_T1) = mode;
    run(gs::class1c_link_place::address);
  }
  static void vec(u32 at, f32 x, f32 y, f32 z, f32 w) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, w);
  }
  static f32 f(u32 at) { return psp_load_float(at); }
  std::vector<std::pair<f32, f32>> atan_args;
  u32 factors = 0;
};

TEST_F(Class1cLinksTest, LinkZeroPointsAlongTheAnchor) {
  struct Case {
    f32 zx, zz;
    u32 elevation;
    f32 dx, dy, dz;
  };
  // Angles use 65536 units per turn. In the last case 0x2000, an eighth of a turn, tilts (0, 0, 1)
  // to (0, -0.707, 0.707), and the half-turn heading then flips z to -0.707.
  const Case cases[] = {
      {0, 1, 0, 0, 0, 1},
      {1, 0, 0, 1, 0, 0},                          // heading a quarter turn
      {0, 1, 0x4000, 0, -1, 0},                    // tilted straight down
      {1, 0, 0x4000, 0, -1, 0},                    // whatever the heading
      {0, -1, 0x2000, 0, -0.70710678f, -0.70710678f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z axis " << c.zx << "," << c.zz << " elevation " << c.elevation);
    // The y and w values are fillers that must not affect the result, since only x and z reach the
    // arctangent.
    vec(ANCHOR + 32, c.zx, 0.25f, c.zz, 9.0f);
    vec(ANCHOR + 48, 10.0f, 20.0f, 30.0f, 1.0f);
    // The 5s must be overwritten, while the 7 in w must survive.
    vec(DIRECTION, 5.0f, 5.0f, 5.0f, 7.0f);
    vec(LINK + 32, 0.0f, 0.0f, 0.0f, 4.0f);
    psp_store_u16(OBJECT + 1124, c.elevation);
    atan_args.clear();
    place(0, 1);
    ASSERT_EQ(atan_args.size(), 1u);
    EXPECT_EQ(atan_args[0], std::make_pair(c.zx, c.zz));
    EXPECT_EQ(f(LINK + 32), 10.0f);
    EXPECT_EQ(f(LINK + 36), 20.0f);
    EXPECT_EQ(f(LINK + 40), 30.0f);
    EXPECT_EQ(f(LINK + 44), 4.0f);  // w is not written
    EXPECT_NEAR(f(DIRECTION), c.dx, 1e-5);
    EXPECT_NEAR(f(DIRECTION + 4), c.dy, 1e-5);
    EXPECT_NEAR(f(DIRECTION + 8), c.dz, 1e-5);
    EXPECT_EQ(f(DIRECTION + 12), 7.0f);
    // Link 0 has no history; its older anchor entry at +64 holds the tip instead, 150 units along
    // the direction.
    EXPECT_NEAR(f(LINK + 64), 10.0f + 150.0f * c.dx, 1e-3);
    EXPECT_NEAR(f(LINK + 68), 20.0f + 150.0f * c.dy, 1e-3);
    EXPECT_NEAR(f(LINK + 72), 30.0f + 150.0f * c.dz, 1e-3);
    EXPECT_EQ(factors, 0u);
  }
}

TEST_F(Class1cLinksTest, SegmentLengthByIndexAndLevel) {
  struct Case {
    u32 index, level;
    f32 length;
    u32 factors;
  };
  // The level is a signed halfword: 0xFFFF is -1 and gives length 0, 0 to 14 scale as level / 15 x
  // 100, and 15 or more stays at 100. Index 1 ignores it.
  const Case cases[] = {
      {1, 0xFFFF, 150.0f, 1},  // 300 x the level factor (0.5 here)
      {2, 0xFFFF, 0.0f, 0},
      {2, 0, 0.0f, 0},
      {2, 7, 7.0f / 15.0f * 100.0f, 0},  // 46.666668
      {5, 14, 14.0f / 15.0f * 100.0f, 0},
      {2, 15, 100.0f, 0},
      {9, 0x7FFF, 100.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " level " << c.level);
    psp_store_u16(OBJECT + 56, c.level);
    vec(PRED + 32, 1.0f, 2.0f, 3.0f, 4.0f);
    vec(DIRECTION, 0.0f, -1.0f, 0.5f, 0.0f);
    factors = 0;
    // Mode 0 fills both history entries from the predecessor and the direction, so the position
    // follows from this call's inputs alone.
    place(c.index, 0);
    EXPECT_EQ(factors, c.factors);
    EXPECT_EQ(f(LINK + 32), 1.0f);
    EXPECT_EQ(f(LINK + 36), 2.0f - c.length);
    EXPECT_EQ(f(LINK + 40), 3.0f + 0.5f * c.length);
    for (const u32 entry : {64u, 80u}) {
      for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(LINK + entry + k), psp_load_u32(PRED + 32 + k));
    }
    for (const u32 entry : {96u, 112u}) {
      for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(LINK + entry + k), psp_load_u32(DIRECTION + k));
    }
  }
}

TEST_F(Class1cLinksTest, HistoryShiftMakesTheChainTrail) {
  psp_store_u16(OBJECT + 56, 15);  // segments of 100
  // Only the low 16 bits of the mode count, so both values must act as mode 1.
  for (const u32 mode : {1u, 0xFFFF0001u}) {
    SCOPED_TRACE(mode);
    // Link 2 keeps its newer entry as the older one and places itself from it.
    vec(LINK + 64, -9.0f, -9.0f, -9.0f, -9.0f);
    vec(LINK + 80, 10.0f, 20.0f, 30.0f, 1.0f);
    vec(LINK + 96, -9.0f, -9.0f, -9.0f, -9.0f);
    vec(LINK + 112, 1.0f, 0.0f, 0.0f, 0.0f);
    vec(PRED + 32, 50.0f, 60.0f, 70.0f, 1.0f);
    vec(DIRECTION, 0.0f, 1.0f, 0.0f, 0.0f);
    place(2, mode);
    EXPECT_EQ(f(LINK + 64), 10.0f);
    EXPECT_EQ(f(LINK + 96), 1.0f);
    EXPECT_EQ(f(LINK + 80), 50.0f);
    EXPECT_EQ(f(LINK + 116), 1.0f);
    // The position uses the entry that was the newer one before the call: 10 + 100 x 1. The
    // predecessor's current 50 takes effect one call later.
    EXPECT_EQ(f(LINK + 32), 10.0f + 100.0f);
    EXPECT_EQ(f(LINK + 36), 20.0f);
    EXPECT_EQ(f(LINK + 40), 30.0f);
  }
  // Link 1 always takes the current values in both entries.
  vec(LINK + 64, -9.0f, -9.0f, -9.0f, -9.0f);
  vec(LINK + 80, 10.0f, 20.0f, 30.0f, 1.0f);
  // PRED and DIRECTION still hold the loop's last values, so the link lands at y = 60 + 300 x 0.5
  // = 210.
  place(1, 1);
  EXPECT_EQ(f(LINK + 64), 50.0f);
  EXPECT_EQ(f(LINK + 80), 50.0f);
  EXPECT_EQ(f(LINK + 100), 1.0f);
  EXPECT_EQ(f(LINK + 36), 60.0f + 150.0f);
  // A mode whose low half is 0 fills both entries.
  vec(LINK + 80, 10.0f, 20.0f, 30.0f, 1.0f);
  place(3, 0x10000);
  EXPECT_EQ(f(LINK + 64), 50.0f);
  EXPECT_EQ(f(LINK + 80), 50.0f);
}

TEST_F(Class1cLinksTest, RandomSpin) {
  // The first draw becomes the spin, cut to 16 bits (0x1ABCD to 0xABCD); the second becomes the
  // step, its low 9 bits minus 256.
  std::vector<u32> draws = {0x1ABCD, 0x0000, 0x7FFFF};
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), WORK_AREA);
    EXPECT_EQ(kit::reg(R_A1), 1u);
    kit::reg(R_V0) = draws.front();
    draws.erase(draws.begin());
  });
  // The link comes in a1; a0 is junk because the routine replaces it before its first call.
  reg(R_A0) = 0xDEADBEEF;
  reg(R_A1) = LINK;
  run(gs::class1c_link_random_spin::address);
  EXPECT_EQ(psp_load_u16(LINK + 10), 0xABCDu);
  EXPECT_EQ(psp_load_u16(LINK + 12), 0xFF00u);  // 0 - 256
  // 0x1FF is the largest 9-bit draw, so the step reaches its upper limit, 511 - 256 = 255.
  draws = {0, 0x1FF};
  reg(R_A1) = LINK;
  run(gs::class1c_link_random_spin::address);
  EXPECT_EQ(psp_load_u16(LINK + 12), 255u);
}

}  // namespace
