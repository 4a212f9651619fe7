// Class 0x1c's support routines: the level factor, the owner-joint placement and read, the
// follow test, the destructor and the distinct random draw.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 MATRIX = 0x08D30000;
constexpr u32 WORK_AREA = 0x08C40000;
constexpr u32 OUT = 0x08D40000;

class Class1cSupportTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The caller's stack above the frame holds values, so a return address read from the
    // wrong place does not come back as the 0 the call began with.
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    psp_store_u32(OBJECT + 12, OWNER);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws < randoms.size() ? randoms[draws] : 0;
      ++draws;
    });
  }
  std::vector<u32> randoms;
  u32 draws = 0;
};

TEST_F(Class1cSupportTest, LevelFactor) {
  const struct {
    u32 kind, level;
    f32 want;
  } cases[] = {
      {0, 0xFFFF, std::bit_cast<f32>(0x3E4CCCCDu)},   // -1
      {0, 0x8000, std::bit_cast<f32>(0x3E4CCCCDu)},   // most negative
      {0, 0, 0.0f * 0.8f / 15.0f + 0.2f},
      {0, 1, 1.0f * 0.8f / 15.0f + 0.2f},
      {0, 7, 7.0f * 0.8f / 15.0f + 0.2f},             // 0.2 + 5.6 / 15
      {0, 14, 14.0f * 0.8f / 15.0f + 0.2f},
      {0, 15, 1.0f},
      {0, 0x7FFF, 1.0f},
      {11, 3, 1.0f},
      {1, 0xFFFF, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u16(OBJECT + 56, c.level);
    guest_regs.f[0] = -9.0f;
    reg(R_A0) = OBJECT;
    run(gs::class1c_level_factor::address);
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), std::bit_cast<u32>(c.want));
  }
}

TEST_F(Class1cSupportTest, PlacesBehindOwnerJoint14) {
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(kit::reg(R_A0), OWNER);
    EXPECT_EQ(kit::reg(R_A1), 14u);
    kit::reg(R_V0) = MATRIX;
  });
  const f32 rows[4][4] = {
      {-5.0f, 7.0f, 9.0f, 0.0f},           // X: weighted 0
      {-0.02f, 0.5f, 0.25f, 0.0f},          // Y: -50 each
      {-0.005f, 0.125f, -1.0f, 0.0f},       // Z: -200 each
      {16777216.0f, 100.0f, -10.0f, 3.5f},  // T
  };
  for (u32 r = 0; r < 4; ++r) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(MATRIX + 16 * r + 4 * k, rows[r][k]);
  }
  psp_store_u32(OWNER + 500, 0x1234C000);
  psp_store_u32(OBJECT + 56, 0x77770000);  // the level halfword beside the yaw stays
  reg(R_A0) = OBJECT;
  run(gs::class1c_place_at_owner_joint14::address);
  // x: 2^24 + 1 rounds back to 2^24 before the next 1 is added (left to right).
  EXPECT_EQ(psp_load_float(OBJECT + 16), 16777216.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 100.0f - 25.0f - 25.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), -10.0f - 12.5f + 200.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 3.5f);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);  // 0xC000 + 0x8000
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0x0000u);
}

TEST_F(Class1cSupportTest, OwnerJointByStepByte) {
  u32 joint = 0;
  fake_fn(eb::model_joint_position_get::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), OWNER);
    EXPECT_EQ(kit::reg(R_A1), 0x08D50000u);
    joint = kit::reg(R_A2);
  });
  const u32 cases[][2] = {{0, 21}, {1, 30}, {2, 25}, {3, 21}, {255, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u8(OBJECT + 43, c[0]);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x08D50000;
    run(gs::class1c_owner_joint_position::address);
    EXPECT_EQ(joint, c[1]);
  }
}

TEST_F(Class1cSupportTest, FollowOwnerTest) {
  const struct {
    u32 flags, step;
    u32 want;
  } cases[] = {{1, 0, 1}, {0xFFFFFFFD, 2, 1}, {1, 4, 1}, {1, 3, 0}, {3, 0, 0}, {2, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.step);
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u32(OWNER + 468, 0x03030303 & ~0xFF000000u);  // +469, +470 at 3: not the byte read
    psp_store_u8(OWNER + 471, c.step);
    reg(R_A0) = OBJECT;
    run(gs::class1c_follow_owner_test::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  // A stop request answers 0 without reading the owner (here an unmapped address).
  psp_store_u32(OBJECT + 12, 0x00000010);
  psp_store_u32(OBJECT + 72, 2);
  reg(R_A0) = OBJECT;
  run(gs::class1c_follow_owner_test::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Class1cSupportTest, DestroyStoresTheTableAndDeletesOnAPositiveFlag) {
  u32 destructs = 0, deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDFD0u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  const u32 flags[][2] = {{1, 1}, {0x7FFF, 1}, {0, 0}, {0xFFFF, 0}, {0x10000, 0}};
  for (const auto& f : flags) {
    destructs = deletes = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = f[0];
    run(gs::class1c_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(destructs, 1u);
    EXPECT_EQ(deletes, f[1]);
  }
  destructs = 0;
  reg(R_A0) = 0;
  run(gs::class1c_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(destructs, 0u);
}

// out[i] is the (r mod (n - i))-th value, counted from 0 upwards, not drawn before.
TEST_F(Class1cSupportTest, DistinctDrawTakesTheRemainderthUnusedValue) {
  struct Case {
    u32 n, count;
    std::vector<u32> randoms;
    std::vector<u32> want;  // then the untouched sentinel
  };
  const Case cases[] = {
      {4, 4, {0, 0, 0, 0}, {0, 1, 2, 3}},
      {4, 4, {3, 2, 1, 0}, {3, 2, 1, 0}},
      {4, 4, {2, 0, 1, 7}, {2, 0, 3, 1}},          // 2; 0; the 1st unused of {1,3} is 3; then 1
      {4, 4, {0x10003, 0x8001, 5, 9}, {3, 0, 2, 1}},  // only the low 16 bits count: 3, 32769 % 3
      {4, 4, {0xFFFF, 0xFFFE, 0xFFFD, 0}, {3, 2, 1, 0}},  // 65535 % 4, 65534 % 3, 65533 % 2
      {7, 3, {6, 6, 6}, {2, 0, 1}},                // range cut to 4: 6 % 4, 6 % 3, then the 0th of {1, 3}
      {3, 1, {5}, {2}},
      {4, 2, {1, 2}, {1, 3}},
      {2, 4, {1, 1, 1, 1}, {1, 0}},                // no more values than the range
      {4, 0, {1}, {}},
      {4, 0xFFFF, {1}, {}},                        // a negative count
      {0, 2, {1, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " count " << c.count);
    randoms = c.randoms;
    draws = 0;
    for (u32 i = 0; i < 6; ++i) psp_store_u16(OUT + 2 * i, 0xAAAA);
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = c.n;
    reg(R_A2) = c.count;
    reg(R_A3) = OUT;
    run(gs::random_distinct_draw::address);
    EXPECT_EQ(draws, c.want.size());
    for (u32 i = 0; i < c.want.size(); ++i) EXPECT_EQ(psp_load_u16(OUT + 2 * i), c.want[i]) << "out " << i;
    EXPECT_EQ(psp_load_u16(OUT + 2 * c.want.size()), 0xAAAAu);
  }
}

// Every draw sequence gives a permutation that matches the counting rule.
TEST_F(Class1cSupportTest, DistinctDrawIsAPermutationForEveryRemainder) {
  for (u32 a = 0; a < 4; ++a) {
    for (u32 b = 0; b < 3; ++b) {
      for (u32 c = 0; c < 2; ++c) {
        randoms = {a + 400, b + 300, c + 200, 100};
        draws = 0;
        reg(R_A1) = 4;
        reg(R_A2) = 4;
        reg(R_A3) = OUT;
        run(gs::random_distinct_draw::address);
        std::vector<u32> pool = {0, 1, 2, 3};
        const u32 picks[] = {(a + 400) % 4, (b + 300) % 3, (c + 200) % 2, 0};
        for (u32 i = 0; i < 4; ++i) {
          const u32 want = pool[picks[i]];
          pool.erase(pool.begin() + picks[i]);
          EXPECT_EQ(psp_load_u16(OUT + 2 * i), want) << a << b << c << " out " << i;
        }
      }
    }
  }
}

}  // namespace
