// The class-0x11 effect's set-up: placement by variant, the record loop with its slots, the
// record initialisers, the first update and the defaults.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, SLOTS = 0x08D40000, WORK_AREA = 0x08D30000;
constexpr u32 NO_INITIALISER = 0x09c8127c;  // a table word that names the finish: no record values
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);

u32 record(u32 i) { return OBJECT + 96 + 64 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }
f32 F(u32 r) { return THOUSANDTH * static_cast<f32>(r & 0x3FF); }

class Class11SetupTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::random_unit_float::address, [this] {
      ++draws;
      const u32 r = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
      guest_regs.f[0] = F(r);
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(gs::class11_update::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++updates;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      asked_joint = reg(R_A1);
      reg(R_V0) = JOINT;
    });
    // the joint's rows: Q0 = x, Q1 = y, Q2 = z axes
    for (u32 r = 0; r < 3; ++r) psp_store_float(JOINT + 16 * r + 4 * r, 1.0f);
    psp_store_u32(OBJECT + 12, OWNER);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * static_cast<f32>(k + 1));
    psp_store_float(OBJECT + 60, 2.0f);
    slot_result = SLOTS;
    slot_stride = 48;
  }
  void setup(u32 variant, u32 count, u32 initialiser = NO_INITIALISER) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(CLASS11_COUNTS + 2 * variant, count);
    if (variant < 34) psp_store_u32(CLASS11_SETUP_INITIALISERS + 4 * variant, initialiser);
    reg(R_A0) = OBJECT;
    run(gs::class11_setup::address);
  }
  static f32 pos(u32 c) { return psp_load_float(OBJECT + 16 + 4 * c); }
  static s16 h(u32 i, u32 field) { return static_cast<s16>(psp_load_u16(record(i) + field)); }
  static f32 f(u32 i, u32 field) { return psp_load_float(record(i) + field); }
  std::deque<u32> randoms;
  u32 draws = 0, updates = 0, asked_joint = 0;
};

TEST_F(Class11SetupTest, RecordLoopSlotsAndFinish) {
  put_handler(0x09CEDA48, 0x100);
  put_handler(0x09CEDA58, 0x200);
  put_handler(0x09CEDA68, 0);
  put_handler(OBJECT + 432, 0x777);
  psp_store_u16(OBJECT + 56, 9);
  psp_store_u8(OBJECT + 42, 9);
  setup(40, 3);  // variant 40: no placement, no initialiser
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(slot_requests()[i].tag, 17u);
    EXPECT_EQ(slot_requests()[i].table, 0u);
    EXPECT_EQ(psp_load_u32(record(i)), slot(i));
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(psp_load_u32(slot(i) + 36), OBJECT);
    EXPECT_EQ(h(i, 4), static_cast<s16>(i));
  }
  EXPECT_EQ(updates, 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  EXPECT_EQ(psp_load_u32(OBJECT + 420), 0x200u);
  EXPECT_EQ(psp_load_u32(OBJECT + 432), 0x777u);  // an all-zero default leaves the field
  // no records, still finished
  call_log.clear();
  setup(40, 0xFFFF);
  EXPECT_TRUE(slot_requests().empty());
  EXPECT_EQ(updates, 2u);
}

TEST_F(Class11SetupTest, VariantThreeCountsByItsParameter) {
  psp_store_u8(OBJECT + 41, 0);
  psp_store_u16(OBJECT + 58, 0x8005);
  psp_store_u16(OBJECT + 56, 0x0033);
  setup(3, 4, 0x09c8022c);  // the initialiser that copies the parameter
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x0033u);
  EXPECT_EQ(psp_load_u16(record(0) + 56), 0x8005u);
}

// The parameter word in the frame starts at 0 for every variant but 3, which takes its joint.
TEST_F(Class11SetupTest, ParameterIsZeroOutsideVariantThree) {
  psp_store_u16(record(0) + 56, 0x7777);
  setup(4, 1, 0x09c8022c);  // the initialiser that copies the parameter
  EXPECT_EQ(psp_load_u16(record(0) + 56), 0u);
}

TEST_F(Class11SetupTest, HeadingPlacement) {
  const u32 cases[][2] = {{0, 0}, {16384, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 16 + 4 * k, 0.0f);
    psp_store_u16(OBJECT + 58, c[0]);
    setup(0, 1, 0x09c80604);  // records take the work vector
    EXPECT_NEAR(pos(0), c[1] ? 50.0f : 0.0f, 1e-4);
    EXPECT_NEAR(pos(2), c[1] ? 0.0f : 50.0f, 1e-4);
    EXPECT_NEAR(f(0, 32), pos(0), 1e-6);
    EXPECT_NEAR(f(0, 40), pos(2), 1e-6);
  }
}

TEST_F(Class11SetupTest, OwnerJointOffsets) {
  struct Case {
    u32 variant, kind, joint;
    f32 y, z;
  };
  const Case cases[] = {{1, 63, 19, -50.0f, 50.0f},  {1, 11, 34, 0.0f, 80.0f},  {1, 5, 34, -80.0f, 80.0f},
                        {1, 36, 51, std::bit_cast<f32>(0xC2273333u), 50.0f},   {2, 63, 19, -50.0f, 50.0f},
                        {2, 71, 51, std::bit_cast<f32>(0xC2B73333u), std::bit_cast<f32>(0x4304CCCDu)},
                        {2, 1, 34, -80.0f, 120.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 100 + c.kind);
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f);
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_float(OWNER + 516, 77.9f);
    setup(c.variant, 0);
    EXPECT_EQ(asked_joint, c.joint);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.kind);
    EXPECT_EQ(pos(0), 10.0f);
    EXPECT_EQ(pos(1), 10.0f + c.y);
    EXPECT_EQ(pos(2), 10.0f + c.z);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 77u);
  }
}

TEST_F(Class11SetupTest, OwnerPointAndRandomPlacements) {
  // the owner's action test and the placement run for real: the spawn motion 300
  psp_store_u16(OBJECT + 416, 300);
  psp_store_u16(OWNER + 804, 301);
  psp_store_u8(OWNER + 488, 5);
  randoms = {0x1234};
  setup(7, 0);
  EXPECT_EQ(asked_joint, 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 255u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1234u);
  psp_store_u16(OWNER + 804, 300);
  randoms = {0x2345};
  setup(7, 0);
  EXPECT_EQ(asked_joint, 37u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  randoms = {0x3456};
  setup(6, 0);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x3456u);
  randoms = {0x1FF};
  setup(18, 0);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0xFFu);
  for (u32 v : {25u, 30u, 33u}) {
    randoms = {3};
    setup(v, 0);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
  }
  psp_store_u8(OWNER + 488, 44);
  setup(14, 0);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 44u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 4.0f);
}

TEST_F(Class11SetupTest, ScatterPlacements) {
  randoms = {0, 99, 160, 5};  // -50, +49, +10, then the bit 1
  setup(22, 0);
  EXPECT_EQ(pos(0), 50.0f);
  EXPECT_EQ(pos(1), 249.0f);
  EXPECT_EQ(pos(2), 310.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
  randoms = {0, 19, 35};
  setup(23, 0);
  EXPECT_EQ(pos(0), 40.0f);
  EXPECT_EQ(pos(1), 258.0f);
  EXPECT_EQ(pos(2), 315.0f);  // 35 mod 20 - 10
  EXPECT_EQ(draws, 7u);
  randoms = {120, 150, 199, 4};  // draws past 100: -30, +0, +49
  setup(22, 0);
  EXPECT_EQ(pos(0), 10.0f);   // 40 + 120 mod 100 - 50
  EXPECT_EQ(pos(1), 258.0f);  // 258 + 150 mod 100 - 50
  EXPECT_EQ(pos(2), 364.0f);  // 315 + 199 mod 100 - 50
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(draws, 11u);
}

TEST_F(Class11SetupTest, JointAxisPlacement) {
  psp_store_u16(OBJECT + 58, 0xFFFE);
  psp_store_float(OWNER + 552, 2.0f);
  psp_store_u8(OWNER + 488, 12);
  psp_store_u8(OBJECT + 41, 64);  // a quarter turn
  setup(12, 1, 0x09c80604);
  EXPECT_EQ(asked_joint, 0xFFFFFFFEu);
  EXPECT_EQ(f(0, 40), 300.0f + 100.0f);  // the work vector: position + 100 along Q2
  EXPECT_NEAR(pos(1), -10.0f, 1e-5);       // 10 (cos 90 Q2 - sin 90 Q1)
  EXPECT_NEAR(pos(2), 0.0f, 1e-5);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 12u);
}

TEST_F(Class11SetupTest, FirstGroupInitialisers) {
  struct Case {
    u32 entry;
    std::vector<u32> randoms;
    u32 draws;
    s16 age, index, spin, angle, value;
    f32 size;
  };
  // S = 2; the record index is 2
  const Case cases[] = {
      {0x09c800f4, {0x1111}, 1, 0, 2, 0x1111, 0, 0, 1.0f},
      {0x09c80114, {0x3FF, 0x2222, 0x3333, 0x01}, 4, -2, 1, 0x3333, -127, 0x2222, (0.5f * F(0x3FF) + 1.0f) * 2.0f},
      {0x09c801e8, {0x4444}, 1, -1, 2, 0x4444, 0, 0, 0.0f},
      {0x09c80334, {5, 0x200, 0, 0x1F, 0}, 5, -9, 2, 5, 0, 0, 1.0f * 2.0f},
      {0x09c80550, {}, 0, 0, 2, 0, 0, 0, 1.0f},
      {0x09c80588, {0x5555}, 1, -2, 2, 0x5555, 0, 0, 0.0f},
      {0x09c80634, {7, 0x3FF}, 2, 0, 3, 0, 0, 0, (std::bit_cast<f32>(0x3ECCCCCDu) * F(0x3FF) + std::bit_cast<f32>(0x3F4CCCCDu)) * 2.0f},
      {0x09c80888, {9, 0}, 2, 0, 2, 9, 0, 0, std::bit_cast<f32>(0x3F4CCCCDu)},
      {0x09c805d4, {}, 0, 0x0102, 2, 0, 0, 0, std::bit_cast<f32>(0x3F99999Au) * 2.0f},  // age START_AGES_A[2], 1.2 S
  };
  for (u32 i = 0; i < 3; ++i) psp_store_u16(START_AGES_A + 2 * i, 0x0100 + i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    for (u32 a = record(0); a < record(5); a += 4) psp_store_u32(a, 0);
    randoms.assign(c.randoms.begin(), c.randoms.end());
    draws = 0;
    // records 0 and 1 take the initialiser too; give them numbers first
    std::deque<u32> first;
    for (u32 n = 0; n < 2 * c.draws; ++n) first.push_back(0);
    randoms.insert(randoms.begin(), first.begin(), first.end());
    setup(5, 3, c.entry);
    EXPECT_EQ(draws, 3 * c.draws);
    EXPECT_EQ(h(2, 52), c.age);
    EXPECT_EQ(h(2, 4), c.index);
    EXPECT_EQ(h(2, 58), c.spin);
    EXPECT_EQ(h(2, 54), c.angle);
    EXPECT_EQ(h(2, 56), c.value);
    EXPECT_EQ(f(2, 60), c.size);
  }
}

TEST_F(Class11SetupTest, PositionInitialisers) {
  // 0x09c80334: +32, +36 = S x D(r); +40 = -10 i
  randoms = {0, 0, 0, 0x1F, 0, 0, 0, 0, 0, 0};
  setup(5, 2, 0x09c80334);
  EXPECT_EQ(f(0, 32), 2.0f * 15.0f);
  EXPECT_EQ(f(0, 36), 2.0f * -16.0f);
  EXPECT_EQ(f(1, 40), -10.0f);
  EXPECT_EQ(h(1, 52), -7);
  // 0x09c80458: later records start later, across by the centred draw
  randoms = {0, 0, 0, 512 + 100, 0, 0, 0, 0};
  setup(5, 2, 0x09c80458);
  EXPECT_EQ(h(0, 52), -4);
  EXPECT_EQ(h(1, 52), -9);  // -(5 + 4)
  EXPECT_EQ(h(1, 4), 1);
  EXPECT_EQ(f(0, 36), 7.5f);
  EXPECT_FLOAT_EQ(f(0, 32), std::bit_cast<f32>(0x40555555u) * ((100.0f * THOUSANDTH) * 2.0f));
  // 0x09c805ac: two above the object
  setup(5, 1, 0x09c805ac);
  EXPECT_EQ(f(0, 36), 202.0f);
  EXPECT_EQ(h(0, 52), -2);
  // 0x09c806a4: jitter J(r) = 0.001 x (r - 512) x 5
  randoms = {1, 2, 0, 1023, 512, 0};
  setup(5, 1, 0x09c806a4);
  EXPECT_EQ(h(0, 4), 1);
  EXPECT_FLOAT_EQ(f(0, 32), 100.0f + 511.0f * THOUSANDTH * 5.0f);
  EXPECT_FLOAT_EQ(f(0, 36), 200.0f);
  EXPECT_FLOAT_EQ(f(0, 40), 300.0f - 512.0f * THOUSANDTH * 5.0f);
  // 0x09c807bc: one draw for record 0, two for the others
  psp_store_u16(0x09CED0C0, 0xFFFB);
  psp_store_u16(0x09CED0C2, 3);
  draws = 0;
  randoms = {0, 11, 0};
  setup(5, 2, 0x09c807bc);
  EXPECT_EQ(draws, 3u);
  EXPECT_EQ(h(0, 4), 0);
  EXPECT_EQ(h(1, 4), 6);  // 11 mod 6 + 1
  EXPECT_EQ(h(0, 52), -5);
  EXPECT_EQ(f(1, 44), 400.0f);
  // 0x09c80aac: flavour from two bits, a spread of -150..149 across
  randoms = {1, 1, 0x3FF, 0, 299};
  setup(5, 1, 0x09c80aac);
  EXPECT_EQ(h(0, 4), 3);
  EXPECT_FLOAT_EQ(f(0, 60), F(0x3FF) + 0.5f);
  EXPECT_EQ(f(0, 32), 100.0f - 150.0f);
  EXPECT_EQ(f(0, 36), 200.0f);
  EXPECT_EQ(f(0, 40), 300.0f + 149.0f);
  // 0x09c80b90: B from +41 steps of 30 degrees
  psp_store_u8(OBJECT + 41, 3);
  randoms = {0, 0x4001, 0, 0, 0, 99, 70};
  setup(5, 1, 0x09c80b90);
  EXPECT_EQ(psp_load_u16(record(0) + 54), 0x0001u + 16384u);
  EXPECT_EQ(f(0, 60), 50.0f);
  EXPECT_EQ(f(0, 32), 50.0f);
  EXPECT_EQ(f(0, 36), 249.0f);
  EXPECT_EQ(f(0, 40), 320.0f);  // 300 + 70 mod 100 - 50
}

TEST_F(Class11SetupTest, JitteredCopyOfTheWorkVector) {
  // 0x09c808d4: the spin from one draw, then x, y and z of the work vector each move by
  // D(r) = (r & 31) - 16, one draw each; the age is -3 i and the size factor 0.
  randoms = {0x1234, 0x10, 0x10, 0x10};  // D = 0 on every axis: the work vector itself
  setup(5, 1, 0x09c808d4);
  const f32 x = f(0, 32), y = f(0, 36), z = f(0, 40);
  for (u32 a = record(0); a < record(1); a += 4) psp_store_u32(a, 0x3F003F00);
  randoms = {0x4321, 0x00, 0x3F, 0x25};  // D = -16, +15, -11
  draws = 0;
  setup(5, 1, 0x09c808d4);
  EXPECT_EQ(draws, 4u);
  EXPECT_EQ(h(0, 58), 0x4321);
  EXPECT_EQ(h(0, 52), 0);
  EXPECT_EQ(f(0, 60), 0.0f);
  EXPECT_EQ(f(0, 32), x - 16.0f);
  EXPECT_EQ(f(0, 36), y + 15.0f);
  EXPECT_EQ(f(0, 40), z - 11.0f);
}

TEST_F(Class11SetupTest, SecondGroupInitialisers) {
  // initialiser 1: quadrant angle, flavour, alpha, jittered copy
  psp_store_u8(OBJECT + 41, 2);
  randoms = {0x1111, 0xFFFF, 3, 0x3FF, 0, 99, 65535};
  setup(5, 1, 0x09c80cfc);
  EXPECT_EQ(f(0, 60), 30.0f);
  EXPECT_EQ(psp_load_u16(record(0) + 54), 0x8000u + 0x3FFFu);
  EXPECT_EQ(h(0, 4), 1);
  EXPECT_FLOAT_EQ(f(0, 48), std::bit_cast<f32>(0x3ECCCCCDu) * F(0x3FF) + std::bit_cast<f32>(0x3F4CCCCDu));
  EXPECT_EQ(f(0, 32), 50.0f);
  EXPECT_EQ(f(0, 36), 249.0f);
  EXPECT_EQ(f(0, 40), 285.0f);  // 65535 mod 100 = 35
  EXPECT_EQ(f(0, 44), 400.0f);
  // initialiser 2 takes its size from the overlay's data; b = 4 wraps to the first quadrant
  psp_store_float(0x09CEDA38, 12.5f);
  psp_store_u8(OBJECT + 41, 4);
  randoms = {0, 0x0005};
  setup(5, 1, 0x09c80e74);
  EXPECT_EQ(f(0, 60), 12.5f);
  EXPECT_EQ(psp_load_u16(record(0) + 54), 5u);
  // initialisers 3 and 4
  for (u32 entry : {0x09c80ff0u, 0x09c81024u}) {
    randoms = {0x7777, 0x3FF};
    setup(5, 1, entry);
    EXPECT_EQ(psp_load_u16(record(0) + 58), 0x7777u);
    EXPECT_FLOAT_EQ(f(0, 60), F(0x3FF) * std::bit_cast<f32>(0x3E4CCCCDu) + std::bit_cast<f32>(0x3F4CCCCDu));
  }
  // initialiser 5
  randoms = {0xABCD};
  setup(5, 1, 0x09c81058);
  EXPECT_EQ(psp_load_u16(record(0) + 54), 0xABCDu);
  // initialisers 6 and 7 raise the object once per record
  psp_store_float(OBJECT + 20, 0.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(record(i) + 36, 1.0f);
  setup(5, 3, 0x09c81078);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 30.0f);
  EXPECT_EQ(f(2, 36), 11.0f);
  psp_store_float(0x09CEDA40, 2.5f);
  setup(5, 2, 0x09c810a4);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 35.0f);
  // initialiser 8: size r mod 300
  const u32 sizes[][2] = {{299, 299}, {300, 0}};
  for (const auto& s : sizes) {
    randoms = {0, s[0]};
    setup(5, 1, 0x09c810d0);
    EXPECT_EQ(f(0, 60), static_cast<f32>(s[1]));
  }
}

}  // namespace
