// Class 0x06: record queueing and the three record placements.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 JOINT = 0x08D40000;
constexpr u32 SLOTS = 0x08D50000;

// Records start at +96 and take 64 bytes each. Record 5 therefore ends at +480, where the respawn
// test keeps the object's vector, so an index above 5 would address other fields of the object.
u32 record(u32 i) { return OBJECT + 96 + 64 * i; }

class Class06PlacementTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    // Queued values come out front first, so a test has to list them in the order in which the
    // routine draws them.
    fake_fn(eb::random16::address, [this] {
      reg(R_V0) = randoms.empty() ? 16 : randoms.front();  // 16: a jitter of 0
      if (!randoms.empty()) randoms.pop_front();
    });
    // The joint number expected here is the byte stored at the object's +42 below.
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A1], 4u);
      guest_regs.r[R_V0] = JOINT;
    });
    // The joint: x and y swapped, translation (100, 200, 300).
    psp_store_float(JOINT + 4, 1.0f);
    // Axes lie 16 bytes apart with the translation at +48, so a point (a, b, c) comes out as (b +
    // 100, a + 200, c + 300).
    psp_store_float(JOINT + 16, 1.0f);
    psp_store_float(JOINT + 40, 1.0f);
    psp_store_float(JOINT + 48, 100.0f);
    psp_store_float(JOINT + 52, 200.0f);
    psp_store_float(JOINT + 56, 300.0f);
    psp_store_u8(OBJECT + 42, 4);
    // The object's position is (1, 2, 3): three different values, so that a swapped axis shows in
    // the results.
    psp_store_float(OBJECT + 16, 1.0f);
    psp_store_float(OBJECT + 20, 2.0f);
    psp_store_float(OBJECT + 24, 3.0f);
    // The object's size, which multiplies both the jitter and the scale in a respawn.
    psp_store_float(OBJECT + 60, 2.0f);
  }
  f32 pos(u32 i, u32 c) const { return psp_load_float(record(i) + 16 + 4 * c); }
  std::deque<u32> randoms;
};

TEST_F(Class06PlacementTest, DrawQueuesRecordsWithVisibleSlots) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A1), 7u);
    queued.push_back(reg(R_A2));
  });
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u16(0x09CE8F10 + 2, 3);
  // The word at a record's +32 is the address of its slot, and the slots here are 48 bytes apart.
  // Record 1 drops out through its hidden slot, record 3 only through the count of 3, since its
  // slot is not marked hidden.
  psp_store_u32(record(0) + 32, SLOTS);
  psp_store_u32(record(1) + 32, SLOTS + 48);
  psp_store_u32(SLOTS + 48 + 4, 4);  // hidden
  psp_store_u32(record(2) + 32, SLOTS + 96);
  psp_store_u32(record(3) + 32, SLOTS + 144);  // past the count
  reg(R_A0) = OBJECT;
  run(gs::class06_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOTS, SLOTS + 96}));
}

TEST_F(Class06PlacementTest, RespawnDelaysOrRestartsARecord) {
  struct Case {
    u32 level, state, mode;
    u32 phase, new_state;
  };
  // Only the first case writes: phase 0xFFFE, which is -2 as a signed 16-bit value. The last case
  // shows that mode 2 leaves alone a record that mode 0 moves on at the same level and state, as
  // the next test checks.
  const Case CASES[] = {{0, 10, 1, 0xFFFE, 10}, {0, 11, 1, 0x7777, 11}, {5, 0, 2, 0x7777, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state);
    psp_store_u8(OBJECT + 41, c.level);
    psp_store_u16(record(0) + 44, c.state);
    // A marker value, so that a phase the routine leaves alone can be told from one it sets to 0.
    psp_store_u16(record(0) + 54, 0x7777);
    reg(R_A0) = OBJECT;
    reg(R_A1) = record(0);
    reg(R_A2) = c.mode;
    run(gs::class06_record_respawn::address);
    EXPECT_EQ(psp_load_u16(record(0) + 54), c.phase);
    EXPECT_EQ(psp_load_u16(record(0) + 44), c.new_state);
  }
}

TEST_F(Class06PlacementTest, RespawnShrinksAndPlacesAroundTheJoint) {
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 41, 5);
  psp_store_u16(record(0) + 44, 0);
  psp_store_float(OBJECT + 480, 1.0f);  // the object's vector, turned: (0, 1, 0)
  randoms = {0x1234, 16 + 3, 16 - 2, 16 + 1};  // angle, then jitters 3, -2, 1 times size 2
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(0);
  reg(R_A2) = 0x100;  // mode 0: the low byte
  run(gs::class06_record_respawn::address);
  EXPECT_EQ(psp_load_u16(record(0) + 44), 4u);
  EXPECT_NEAR(psp_load_float(record(0) + 40), 2.0f * 0.36f, 1e-6f);  // size x (1 - 0.8 / 5 x 4)
  EXPECT_EQ(psp_load_u16(record(0) + 50), 0x1234u);
  // Offset (6, -4, 2) turned: (-4, 6, 2); plus the translation and the turned vector (0, 1, 0).
  EXPECT_EQ(pos(0, 0), 96.0f);
  // 200 + 6 + 1. With an owner the object's own position (1, 2, 3) takes no part in the sum.
  EXPECT_EQ(pos(0, 1), 207.0f);
  EXPECT_EQ(pos(0, 2), 302.0f);
  // Level 255: limit 15, the offset shrunk to 0.6 and shifted by (45, 10, 32) before the turn;
  // without an owner the object's position is the translation.
  psp_store_u32(OBJECT + 12, 0);
  // The record's state is not reset between the two runs: it enters this one at 4 and leaves at 8,
  // which is the factor in the last expected scale.
  psp_store_u8(OBJECT + 41, 255);
  psp_store_float(OBJECT + 480, 0.0f);
  // Three jitters of 0 leave just the shift plus the object's position: 1 + 45, 2 + 10 and 3 + 32.
  randoms = {1, 16, 16, 16};
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(0);
  reg(R_A2) = 0;
  run(gs::class06_record_respawn::address);
  EXPECT_EQ(pos(0, 0), 46.0f);
  EXPECT_EQ(pos(0, 1), 12.0f);
  EXPECT_EQ(pos(0, 2), 35.0f);
  EXPECT_NEAR(psp_load_float(record(0) + 40), 2.0f * (1.0f - (0.8f / 15.0f) * 8.0f), 1e-6f);
}

TEST_F(Class06PlacementTest, ToWorldChainsRecordsAndSoundsTheFirst) {
  std::vector<u32> sounded;
  // The position argument is kept as an address, which lets the test tell which record the sound
  // was requested for.
  fake_fn(eb::sound_effect_request_at::address, [&] {
    EXPECT_EQ(reg(R_A2), 34u);  // variant 9's cue
    sounded.push_back(reg(R_T2));
  });
  psp_store_u8(OBJECT + 36, 9);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_float(record(0) + 16, 10.0f);
  randoms = {0x4321};  // the record's z angle
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(0);
  reg(R_A2) = 0;
  run(gs::class06_record_to_world::address);
  EXPECT_EQ(psp_load_u16(record(0) + 50), 0x4321u);
  // (10 + 1, 2, 3) placed: (2, 11, 3) + (100, 200, 300).
  EXPECT_EQ(pos(0, 0), 102.0f);
  EXPECT_EQ(pos(0, 1), 211.0f);
  EXPECT_EQ(pos(1, 0), 102.0f);  // seeded into the next record
  EXPECT_EQ(sounded, std::vector<u32>{record(0) + 16});
  psp_store_u32(OBJECT + 12, 0);
  // Where a record after the last one would have its position. The marker must survive, because
  // record 5 has no next record to seed.
  psp_store_u32(record(5) + 64 + 16, 0xEEEEEEEE);
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(5);
  reg(R_A2) = 5;
  run(gs::class06_record_to_world::address);
  EXPECT_EQ(pos(5, 0), 1.0f);  // no owner: offset plus the object's position
  EXPECT_EQ(psp_load_u32(record(5) + 64 + 16), 0xEEEEEEEEu);
  // Still one sound from the first run: index 5 requests none.
  EXPECT_EQ(sounded.size(), 1u);
}

TEST_F(Class06PlacementTest, PlaceJittersRecordZeroAndCopiesIt) {
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 36, 11);
  // Jitters 5, 0 and -16, added to (1, 2, 3) without the size factor that a respawn applies: (6,
  // 2, -13).
  randoms = {16 + 5, 16, 16 - 16};
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(0);
  reg(R_A2) = 0;
  run(gs::class06_record_place::address);
  EXPECT_EQ(pos(0, 0), 6.0f);  // variant 11: not placed by the joint
  EXPECT_EQ(pos(0, 2), -13.0f);
  psp_store_u8(OBJECT + 36, 2);
  randoms = {16, 16, 16};
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(0);
  reg(R_A2) = 0;
  run(gs::class06_record_place::address);
  EXPECT_EQ(pos(0, 0), 102.0f);  // (1, 2, 3) placed: (2, 1, 3) + translation
  EXPECT_EQ(pos(0, 1), 201.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = record(0);
  // Bit 16 must be dropped from the index. The index also picks the record that receives the
  // position, since a1 still points at record 0.
  reg(R_A2) = 0x10002;  // index 2
  run(gs::class06_record_place::address);
  EXPECT_EQ(pos(2, 1), 201.0f);
  for (const u32 index : {3u, 0xFFFFu}) {
    // Cleared before each run, so that a position written for an index out of range would show up
    // as a nonzero x.
    psp_store_float(record(3) + 16, 0.0f);
    reg(R_A0) = OBJECT;
    reg(R_A1) = record(0);
    reg(R_A2) = index;
    run(gs::class06_record_place::address);
    EXPECT_EQ(pos(3, 0), 0.0f);
  }
}

}  // namespace
