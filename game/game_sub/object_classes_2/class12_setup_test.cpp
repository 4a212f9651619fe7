// The class-0x12 set-up of the shared variants: placement, element slots and blocks, the first
// update and the handler records.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace mm = game::eboot::model_math;

// The tests enter the set-up at this address with the object in a0 and steer it wholly through
// guest memory: the object's variant byte, the element count table, the block table and queued
// random values. Calls out of the set-up land in fakes, and the checks then read the object, its
// elements and the recorded slot requests. The expected offsets are written as plain numbers, so a
// changed record layout shows up here as a failure.
constexpr u32 SETUP = 0x09C85D80;
constexpr u32 JOINT_MATRIX = 0x08DA0000;
// These are inner entries of the set-up's body. It jumps to whichever one the block table holds
// for the variant, so a test can pair any block with any variant below the table's limit.
constexpr u32 B_INDEXED = 0x09C86160, B_PAIRS = 0x09C8616C, B_STAGGER3 = 0x09C86234, B_PARAM43 = 0x09C862B8,
              B_SELECT = 0x09C86340, B_STAGGER2 = 0x09C863A4, B_CORE = 0x09C863D4, B_TABLE = 0x09C864EC,
              B_JITTER = 0x09C86584;

class Class12SetupTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    slot_result = SLOTS;
    slot_stride = 48;
    psp_store_u32(OBJECT + 72, 1);
    // The position is 10, 20, 30, 40. The fourth word is distinct so that a test can tell a
    // four-word copy from a placement that writes only three.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    // The spread multiplies the pair lengths, so a table length of 0.5 must come out as 1.0.
    psp_store_float(OBJECT + 100, 2.0f);
    // Every record word differs, so a check on one word shows both which record was installed and
    // which of its words landed there.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(CLASS12_SETUP_STATE_RUN + 4 * i, 0x6100 + i);
      psp_store_u32(HANDLER_A_RECORD + 4 * i, 0x6200 + i);
      psp_store_u32(HANDLER_B_RECORD + 4 * i, 0x6300 + i);
    }
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT_MATRIX + 4 * k, 0.5f * (k + 1));
    // The update's fake runs in the middle of the set-up, and a zero word at +76 proves that the
    // state record has not been stored yet. It relies on setup() clearing that word before each
    // run.
    fake_fn(gs::class12_update::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT + 76), 0u) << "the records come after the first update";
      ++updates;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 0xFFFFFFF3u);  // the joint halfword, signed
      reg(R_V0) = JOINT_MATRIX;
    });
    psp_store_u16(OBJECT + 58, 0xFFF3);
  }
  // The set-up looks up both tables by the variant byte, so the three stores must use the same
  // variant.
  static void variant_runs(u32 v, u32 count, u32 block) {
    psp_store_u8(OBJECT + 36, v);
    psp_store_u16(CLASS12_ELEMENT_COUNTS + 2 * v, count);
    psp_store_u32(ELEMENT_BLOCKS + 4 * v, block);
  }
  // Elements start at +208 and are 64 bytes apart, so eight of them end at 208 + 8 x 64 = 720.
  static u32 element(u32 i) { return OBJECT + 208 + 64 * i; }
  static s32 h(u32 i, u32 field) { return s16_at(element(i) + field); }
  static f32 f(u32 i, u32 field) { return psp_load_float(element(i) + field); }
  // Keeps the low ten bits and shifts them to -512 .. 511: 0x3FF gives 511, 0x200 gives 0 and 0
  // gives -512.
  static f32 centred(u32 r) { return static_cast<f32>(static_cast<s32>(r & 0x3FF) - 512); }
  void setup() {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0);
    reg(R_A0) = OBJECT;
    run(SETUP);
  }
  u32 updates = 0;
};

TEST_F(Class12SetupTest, SlotsAndTheFinish) {
  variant_runs(7, 3, B_INDEXED);
  psp_store_u16(OBJECT + 56, 77);
  setup();
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(slot_requests()[i].count, 1u);
    EXPECT_EQ(slot_requests()[i].tag, 0x12u);
    EXPECT_EQ(slot_requests()[i].table, 0u);
    EXPECT_EQ(psp_load_u32(element(i) + 48), SLOTS + 48 * i);
    EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
    EXPECT_EQ(h(i, 52), static_cast<s32>(i));
  }
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(updates, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6100u);
  // Handler A's record starts at +176, so its third word is at +184, directly before handler B's
  // record at +188.
  EXPECT_EQ(psp_load_u32(OBJECT + 184), 0x6202u);
  EXPECT_EQ(psp_load_u32(OBJECT + 188), 0x6300u);
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 0u);
}

TEST_F(Class12SetupTest, NoElementsNoSlotsAndEmptyRecordsKept) {
  // 0xFFFF is sign-extended to -1, so it takes the same path as 0: straight to the finish, past
  // the slots but with the counter already cleared.
  for (u32 count : {0u, 0xFFFFu}) {
    variant_runs(9, count, B_INDEXED);
    psp_store_u16(OBJECT + 56, 5);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(HANDLER_A_RECORD + 4 * i, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0);
    psp_store_u32(OBJECT + 176, 0x4444);
    setup();
    EXPECT_TRUE(slot_requests().empty());
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6100u);
    EXPECT_EQ(psp_load_u32(OBJECT + 176), 0x4444u);  // an empty record is not installed
    EXPECT_EQ(psp_load_u32(OBJECT + 188), 0x6300u);
  }
  EXPECT_EQ(updates, 2u);
}

TEST_F(Class12SetupTest, OneElement) {
  variant_runs(7, 1, B_STAGGER2);
  setup();
  EXPECT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(h(0, 54), -5);
  EXPECT_EQ(random_draws, 1u);
}

TEST_F(Class12SetupTest, NoSlotStillSetsTheElementUp) {
  slot_result = 0;
  variant_runs(8, 2, B_STAGGER2);
  setup();
  EXPECT_EQ(psp_load_u32(element(0) + 48), 0u);
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 0u);
  EXPECT_EQ(h(1, 54), -7);  // -2 x 1 - 5
}

TEST_F(Class12SetupTest, CountAboveEightIsCapped) {
  variant_runs(8, 12, B_INDEXED);
  // The first word after element 7. It must survive a table count of 12.
  psp_store_u32(OBJECT + 720, 0xC0FFEE);
  setup();
  EXPECT_EQ(slot_requests().size(), 8u);
  EXPECT_EQ(psp_load_u32(OBJECT + 720), 0xC0FFEEu);
  EXPECT_EQ(h(7, 52), 7);
}

TEST_F(Class12SetupTest, VariantsWithoutABlockOnlyTakeSlots) {
  // The block is written to the table, yet variant 13 fails the set-up's range check and the entry
  // is never followed. The marker in element 1 proves it.
  variant_runs(13, 2, B_INDEXED);
  psp_store_u16(element(1) + 52, 0x55);
  setup();
  EXPECT_EQ(slot_requests().size(), 2u);
  EXPECT_EQ(h(1, 52), 0x55);
  EXPECT_EQ(random_draws, 0u);
}

TEST_F(Class12SetupTest, PairsShareTheEvenElementsAngle) {
  variant_runs(2, 6, B_PAIRS);
  psp_store_float(PAIR_LENGTHS, 0.5f);
  psp_store_float(PAIR_LENGTHS + 4, 0.75f);
  psp_store_float(PAIR_LENGTHS + 8, 3.0f);
  // One draw per pair: the even element draws and the odd one reuses the value. 0xFF00 reads back
  // as the signed halfword -256.
  randoms = {100, 200, 0xFF00};
  setup();
  const s32 angle[] = {100, 100, 200, 200, -256, -256};
  // The length comes from the table at half the element number, times the spread: element 4 takes
  // entry 2, 3.0 x 2.0 = 6.0. Odd elements get no scale, so theirs stays 0.
  const f32 length[] = {1.0f, 0.0f, 1.5f, 0.0f, 6.0f, 0.0f};
  const s32 sheet[] = {-1, -1, 1, -1, 3, -1};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h(i, 52), static_cast<s32>(i & 1));
    EXPECT_EQ(h(i, 58), angle[i]);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f(i, 4 * k), length[i]);
    EXPECT_EQ(h(i, 54), -4);
    EXPECT_EQ(f(i, 16), 1.0f);
    EXPECT_EQ(h(i, 56), sheet[i]);
  }
  EXPECT_EQ(random_draws, 3u);
}

TEST_F(Class12SetupTest, StaggeredBlocks) {
  struct Case {
    u32 block;
    s32 timer[4];
    u32 draws;
  };
  const Case CASES[] = {
      {B_STAGGER3, {-4, -7, -10, -13}, 8},  // two draws each: form, angle
      {B_PARAM43, {-5, -8, -11, -14}, 8},
      {B_STAGGER2, {-5, -7, -9, -11}, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.block);
    random_draws = 0;
    // The form draws are 1, 65362, 32768 and 40000, with the angles between them. The first two
    // reach about -0.75 and 0.746, so the form is 0 only because the conversion truncates;
    // rounding to nearest would give -1 and 1.
    randoms = {1, 11, 65362, 12, 32768, 13, 40000, 14};
    variant_runs(9, 4, c.block);
    // Only the block delayed by the parameter reads this byte: its timers are -5 - 3i, against -4
    // - 3i for the plain three-frame stagger.
    psp_store_u8(OBJECT + 43, 5);
    setup();
    EXPECT_EQ(random_draws, c.draws);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(h(i, 54), c.timer[i]) << i;
      if (c.block == B_STAGGER2) {
        EXPECT_EQ(h(i, 52), static_cast<s32>(i));
        EXPECT_EQ(h(i, 58), static_cast<s32>(i == 0 ? 1 : (i == 1 ? 11 : (i == 2 ? 65362 - 65536 : 12))));
      } else {
        EXPECT_EQ(h(i, 52), 0);  // the scaled form stays within +-0.75
        EXPECT_EQ(h(i, 58), static_cast<s32>(11 + i));
      }
    }
  }
}

TEST_F(Class12SetupTest, SelectAndIndexedBlocks) {
  variant_runs(1, 5, B_SELECT);
  randoms = {300, 400};
  // The filler shows that elements 0, 1 and 3 have their angle written as 0 rather than left
  // alone.
  for (u32 i = 0; i < 5; ++i) psp_store_u16(element(i) + 58, 0x7777);
  setup();
  const s32 timer[] = {0, 0, 0, 0, -1}, angle[] = {0, 0, 300, 0, 400};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(h(i, 52), static_cast<s32>(i));
    EXPECT_EQ(h(i, 54), timer[i]) << i;
    EXPECT_EQ(h(i, 58), angle[i]) << i;
  }
  EXPECT_EQ(random_draws, 2u);
}

TEST_F(Class12SetupTest, JitteredBlocks) {
  for (u32 block : {B_CORE, B_JITTER}) {
    SCOPED_TRACE(block);
    random_draws = 0;
    // element 1: angle, step, x, y, z; element 2 likewise (element 0 of block 9 too)
    randoms = {0x1111, 0x0345, 0x03FF, 0x0000, 0x0200, 0x2222, 0x0001, 0x0100, 0x0300, 0x01FF,
               0x3333, 0x0100, 0x0000, 0x0000, 0x0000};
    variant_runs(8, 3, block);
    setup();
    const bool core = block == B_CORE;
    // Five draws per jittered element. The core block skips element 0, which makes 2 x 5; the
    // other block jitters all three.
    EXPECT_EQ(random_draws, core ? 10u : 15u);
    u32 r = 0;
    const u32 draws[] = {0x1111, 0x0345, 0x03FF, 0x0000, 0x0200, 0x2222, 0x0001, 0x0100, 0x0300, 0x01FF,
                         0x3333, 0x0100, 0x0000, 0x0000, 0x0000};
    for (u32 i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      if (core && i == 0) {
        EXPECT_EQ(h(0, 52), 0);
        EXPECT_EQ(h(0, 54), 0);
        EXPECT_EQ(h(0, 58), 0);
        for (u32 k = 0; k < 4; ++k) EXPECT_EQ(f(0, 32 + 4 * k), 10.0f * (k + 1));
        continue;
      }
      EXPECT_EQ(h(i, 52), static_cast<s32>(core ? i : i + 1));
      EXPECT_EQ(h(i, 58), static_cast<s32>(static_cast<s16>(draws[r])));
      // The step lies in -256 .. 255: 0x0345 keeps 0x145, or 325, and gives 69.
      EXPECT_EQ(h(i, 60), static_cast<s32>(draws[r + 1] & 0x1FF) - 256);
      // Element 1 gives -6 and element 2 gives -11. In the block that also jitters element 0, that
      // element gets -1.
      EXPECT_EQ(h(i, 54), -5 * (static_cast<s32>(i) - 1) - 6);
      // Exact equality holds because the same float constants are applied in the same order. For
      // element 1 in the core block, x is 10 + 511 x 0.01, about 15.11. The height uses half that
      // factor.
      EXPECT_EQ(f(i, 32), 10.0f + centred(draws[r + 2]) * std::bit_cast<f32>(0x3C23D70Au));
      EXPECT_EQ(f(i, 36), 20.0f + centred(draws[r + 3]) * std::bit_cast<f32>(0x3BA3D70Au));
      EXPECT_EQ(f(i, 40), 30.0f + centred(draws[r + 4]) * std::bit_cast<f32>(0x3C23D70Au));
      r += 5;
    }
  }
}

TEST_F(Class12SetupTest, TimerTableBlock) {
  variant_runs(12, 4, B_TABLE);
  const s16 timers[] = {-2, 0, 5, -9};
  for (u32 i = 0; i < 4; ++i) psp_store_u16(START_TIMERS + 2 * i, static_cast<u16>(timers[i]));
  randoms = {500, 600};
  setup();
  const s32 form[] = {0, 1, 2, 2}, angle[] = {0, 0, 500, 600};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(h(i, 54), timers[i]);
    EXPECT_EQ(h(i, 52), form[i]);
    EXPECT_EQ(h(i, 58), angle[i]);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(f(i, 32 + 4 * k), 10.0f * (k + 1));
  }
}

TEST_F(Class12SetupTest, JointPlacementTurnsTheJointHalfATurn) {
  for (u32 v : {0u, 1u, 5u, 6u}) {
    SCOPED_TRACE(v);
    variant_runs(v, 0, B_INDEXED);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    setup();
    mm::mat4 t = mm::load(JOINT_MATRIX);
    const f32 c = mm::cos(std::bit_cast<f32>(0x40490FDBu)), s = mm::sin(std::bit_cast<f32>(0x40490FDBu));
    for (u32 k = 0; k < 3; ++k) {
      const f32 x = t.at(0, k), z = t.at(2, k);
      t.at(0, k) = c * x - s * z;
      t.at(2, k) = s * x + c * z;
    }
    for (u32 k = 0; k < 3; ++k) {
      // For x, the turned rows give -10 x -0.5 - 15 x 2.5 + 87 x -4.5 = -424, and the joint's own
      // 6.5 brings the object to about -417.5.
      const f32 off = (-10.0f * t.at(0, k) + -15.0f * t.at(1, k)) + 87.0f * t.at(2, k);
      EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), psp_load_float(JOINT_MATRIX + 48 + 4 * k) + off) << k;
    }
    EXPECT_EQ(psp_load_float(OBJECT + 28), 40.0f);
    // The stored matrix keeps the joint's own translation row; the offset goes only into the
    // object's position.
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_float(OBJECT + 112 + 4 * k), t.m[k]) << k;
    EXPECT_NEAR(t.at(0, 0), -0.5f, 1e-5f);  // row 0 reversed
    EXPECT_EQ(t.at(1, 1), 3.0f);            // row 1 kept
  }
  // Without an owner the object stays where it is.
  psp_store_u32(OBJECT + 12, 0);
  for (u32 k = 0; k < 16; ++k) psp_store_float(OBJECT + 112 + 4 * k, 0.0f);
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
  // The loop above has already called the joint function, so only an unchanged count shows that
  // the ownerless run skipped it.
  const u32 joint_calls = calls(eb::actor_joint_plus208::address);
  setup();
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), joint_calls);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 10.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 112), 0.0f);
}

TEST_F(Class12SetupTest, AngleOrientationOfVariants10And11) {
  struct Case {
    u16 a, b;
  };
  // The angles are signed, with 65536 to a full turn: 16384 is a quarter turn and 0xC000 a quarter
  // turn the other way.
  const Case CASES[] = {{0, 0}, {16384, 0}, {0, 0xC000}, {0x2000, 0x1000}};
  for (u32 v : {10u, 11u}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(::testing::Message() << v << " " << c.a << " " << c.b);
      variant_runs(v, 0, B_INDEXED);
      psp_store_u16(OBJECT + 56, c.a);
      psp_store_u16(OBJECT + 58, c.b);
      for (u32 k = 0; k < 16; ++k) psp_store_float(OBJECT + 112 + 4 * k, 9.0f);
      setup();
      const auto rad = [](u16 x) {
        return (((static_cast<f32>(static_cast<s16>(x)) * 360.0f) / 65536.0f) / 360.0f) * std::bit_cast<f32>(0x40C90FDBu);
      };
      const f32 ca = mm::cos(rad(c.a)), sa = mm::sin(rad(c.a)), cb = mm::cos(rad(c.b)), sb = mm::sin(rad(c.b));
      // The turn about x followed by the turn about y, multiplied out. With a = 16384 and b = 0,
      // row 1 becomes 0, 0, 1 and row 2 becomes 0, -1, 0.
      const f32 want[16] = {cb, 0, -sb, 0, sa * sb, ca, sa * cb, 0, ca * sb, -sa, ca * cb, 0, 0, 0, 0, 1};
      for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(psp_load_float(OBJECT + 112 + 4 * k), want[k], 1e-6f) << k;
      EXPECT_EQ(psp_load_float(OBJECT + 16), 10.0f);
      // The first angle shares its halfword with the counter, so the set-up must read it before
      // clearing it.
      EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
    }
  }
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 0u);
}

}  // namespace
