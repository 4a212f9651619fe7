// The em20 start routines of groups 0 and 1: the gauge step or rewrite each group-0 sub makes,
// the group-1 case blocks with their counters, and the commits that release the start's frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

// Guest address used as the actor record. The fakes check that a0 still holds it, so a start that
// loses a0 before a call fails there.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 CHANGE = gt::actor_change_action::address;
constexpr u32 G0_END = gt::actor_gauge0_end::address, G1_END = gt::actor_gauge1_end::address,
              G0_RAISE = gt::actor_gauge0_raise_threshold::address, G1_RAISE = gt::actor_gauge1_raise_threshold::address,
              G2_RAISE = gt::actor_gauge2_raise_threshold::address, G3_RAISE = gt::actor_gauge3_raise_threshold::address,
              RESET = gt::actor_reset_gauge_block::address, RESET_B = gt::actor_reset_gauge_block_b::address,
              TRIPLE = gt::actor_select_slot_triple::address;
constexpr u32 HP_FRACTION = gt::actor_kind_hp_fraction::address, APPROACH = gt::actor_approach_begin::address;
// Case blocks in the order of the subs: entry 0 serves sub 0 and is called block 1 in the tests.
// SetUp copies them into the guest table, so the order here decides which block a sub reaches.
constexpr u32 BLOCKS[9] = {0x09d1b9e0, 0x09d1ba7c, 0x09d1ba88, 0x09d1baa0, 0x09d1baac,
                           0x09d1bb38, 0x09d1bbd4, 0x09d1bc5c, 0x09d1bc64};

// One gauge call. The second argument is recorded for TRIPLE alone and stored as 0 for the others,
// whose a1 is not part of what is tested.
struct Call {
  u32 fn, a1;
  bool operator==(const Call&) const = default;
};
// The a1, a2 and a3 of one action change. Tests compare whole vectors of these, so a second or a
// missing commit fails as well as a wrong value.
struct Change {
  u32 group, sub, mode;
  bool operator==(const Change&) const = default;
};
// The arguments of one approach: a1, then f12 and f13. The floats are compared exactly, which
// works because the expected values are plain constants.
struct Approach {
  u32 bits;
  f32 distance, margin;
  bool operator==(const Approach&) const = default;
};

// Runs one start routine at a time with its callees replaced by recorders. A test sets actor
// fields, calls start0 or start1, then compares the recorded calls and the bytes left in the
// actor. Actor fields that start does not seed carry over from one run to the next within a test.
class Em20StartGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    // Each lambda copies its own address, since the loop variable is gone by the time the guest
    // code calls the fake.
    for (u32 fn : {G0_END, G1_END, G0_RAISE, G1_RAISE, G2_RAISE, G3_RAISE, RESET, RESET_B, TRIPLE}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        calls_made.push_back({fn, fn == TRIPLE ? reg(R_A1) : 0});
      });
    }
    // Checks the commit while the start's frame is still open: sp must be exactly one frame below
    // the top, with the return address in the frame's last word, at 12 of 16 bytes or 28 of 32.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - frame) << "inside the start's frame";
      EXPECT_EQ(psp_load_u32(reg(R_SP) + (frame == 16 ? 12 : 28)), GuestTest::RETURN_POINT) << "the saved ra";
      // Sampled during the commit, because a check after the return could not tell whether the
      // byte was cleared before or after the change.
      ground_at_change = psp_load_u8(ACTOR + GAME_ACTOR_GROUND);
      changes.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    // The result goes back in f0, the float return register. Tests choose it through the fraction
    // member.
    fake_fn(HP_FRACTION, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      guest_regs.f[0] = fraction;
    });
    // Arguments are recorded before the field is overwritten, and the new remaining distance is
    // what the block then turns into a count. Setting distance_after therefore drives the timer
    // tests.
    fake_fn(APPROACH, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      approaches.push_back({reg(R_A1), guest_regs.f[12], guest_regs.f[13]});
      psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, distance_after);
    });
    // Fills all 16 slots that a valid sub can index. Subs 9 to 15 wrap round to blocks 1 to 7, so
    // no slot is left without a block.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(EM20_GROUP1_STARTS + 4 * i, BLOCKS[i % 9]);
  }

  // Empties the records first, so that each run is judged alone even inside a loop of cases.
  void start(u32 routine, u32 sub, u32 mode) {
    calls_made.clear();
    changes.clear();
    approaches.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = sub;
    reg(R_A2) = mode;
    // Seeds ground with 2 and speed with 0.5, values that differ from the 0 and 1.0 the tests
    // expect, so a start that skips either write is caught.
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    call(routine);
  }
  // The frame size must be set before the call, as the commit fake uses it to find sp and the
  // saved return address.
  void start0(u32 sub, u32 mode = 1) {
    frame = 16;
    start(em::em20_start_group0::address, sub, mode);
  }
  // group 1 through block b (1 to 9) of the overlay's table
  void start1(u32 block, u32 mode = 1) {
    frame = 32;
    start(em::em20_start_group1::address, block - 1, mode);
  }

  std::vector<Call> calls_made;
  std::vector<Change> changes;
  std::vector<Approach> approaches;
  // Starts at 0xFF, which is neither the seeded 2 nor the expected 0. start does not reset it, so
  // it is read together with a check that a change was made.
  u32 frame = 16, ground_at_change = 0xFF;
  f32 fraction = 0.5f, distance_after = 0.0f;
};

TEST_F(Em20StartGroupsTest, Group0SubsSettleTheirGaugeThenCommit) {
  struct Case {
    u32 sub, fn, a1;
  };
  // The last case shows that the gauge step is picked by the low halfword: 0x10014 has 0x14, or
  // 20, there and ends gauge 0 as sub 20 does, yet the commit receives the whole word.
  const Case cases[] = {
      {31, G1_END, 0},   {29, G0_END, 0},   {28, G1_RAISE, 0}, {27, G1_END, 0},  {24, G0_RAISE, 0},
      {23, RESET, 0},    {21, G0_END, 0},   {20, G0_END, 0},   {18, RESET_B, 0}, {40, TRIPLE, 10000},
      {36, G3_RAISE, 0}, {34, G2_RAISE, 0}, {0x10014, G0_END, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    start0(c.sub, 0x33);
    EXPECT_EQ(calls_made, (std::vector<Call>{{c.fn, c.a1}}));
    EXPECT_EQ(changes, (std::vector<Change>{{0, c.sub, 0x33}}));  // the full word as the sub
    EXPECT_EQ(ground_at_change, 0u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

TEST_F(Em20StartGroupsTest, Group0OtherSubsCallNothing) {
  for (u32 sub : {0u, 2u, 5u, 19u, 22u, 25u, 26u, 30u, 32u, 35u, 41u}) {
    SCOPED_TRACE(sub);
    start0(sub);
    EXPECT_TRUE(calls_made.empty());
    EXPECT_EQ(changes, (std::vector<Change>{{0, sub, 1}}));
    EXPECT_EQ(ground_at_change, 0u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

TEST_F(Em20StartGroupsTest, Group0RewritesSub11ByKindAndSub1ByStatus) {
  struct Case {
    u32 sub, kind, status, want;
  };
  // Kinds 39 and 20 turn sub 11 into 1, while sub 1 becomes 17 at status 1 but not at 0 or 2. In
  // the last case 0x1000B matches as 11 by its low halfword, and the rewrite replaces the whole
  // word, leaving plain 1.
  const Case cases[] = {
      {11, 39, 1, 1}, {11, 20, 1, 1}, {11, 6, 0, 11}, {11, 21, 0, 11},  // a rewritten 1 is not tested again
      {1, 6, 1, 17},  {1, 6, 0, 1},   {1, 6, 2, 1},   {0x1000B, 20, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sub " << c.sub << " kind " << c.kind << " status " << c.status);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, c.status);
    start0(c.sub);
    EXPECT_TRUE(calls_made.empty());
    EXPECT_EQ(changes, (std::vector<Change>{{0, c.want, 1}}));
  }
}

TEST_F(Em20StartGroupsTest, Group0Sub8ClearsTheReactionSwitch) {
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, 5);
  start0(8);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTER_1522), 0u);
  start0(9);
  // Set to 5 again because the sub 8 run left 0, and a byte already at 0 could not show that sub 9
  // leaves it alone.
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, 5);
  start0(9);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTER_1522), 5u);
}

TEST_F(Em20StartGroupsTest, Group1SubsOf16OrMoreChangeNoAction) {
  // 16 is the first sub past the table. 0xFFFF must be refused too, although it would pass as -1
  // in a signed halfword compare. Ground and speed are still reset, so that does not depend on the
  // table.
  for (u32 sub : {16u, 17u, 0xFFFFu}) {
    SCOPED_TRACE(sub);
    frame = 32;
    start(em::em20_start_group1::address, sub, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

TEST_F(Em20StartGroupsTest, Group1Block1LowHitPointsRunsBlock6AsSub6) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 100);
  fraction = 0.25f;  // p = 25
  // Mode 0 selects the random count and seed 0 gives its minimum, (0 + 180) / 2 = 90.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 10);
  start1(1, 4);
  EXPECT_TRUE(approaches.empty());
  // Reached from block 1, block 6 commits sub 6; entered by its own sub it commits 5.
  EXPECT_EQ(changes, (std::vector<Change>{{1, 6, 4}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 90u);  // block 6's random count
  // at p itself it stays in block 1
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 25);
  start1(1, 4);
  EXPECT_EQ(approaches, (std::vector<Approach>{{0, 1000.0f, 500.0f}}));
  EXPECT_EQ(changes, (std::vector<Change>{{1, 0, 4}}));
  // negative hit points against p, signed
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFFF);
  // 0xFFFF is -1 and so below 25. Read unsigned it would be 65535 and the start would stay in
  // block 1.
  start1(1, 4);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 6, 4}}));
}

TEST_F(Em20StartGroupsTest, Group1Block1ScaledMaximumIsTakenAsASignedHalfword) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 0x7FFF);
  fraction = 2.0f;  // 65534 = 0xFFFE, taken as -2
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFFF);  // -1 is not below -2
  // Without the narrowing to a halfword, -1 would be below 65534 and this run would commit sub 6.
  start1(1);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 0, 1}}));
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFFD);  // -3 is
  start1(1);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 6, 1}}));
  // a negative maximum scales as a negative number
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 0xFF9C);  // -100
  fraction = 0.5f;                                          // -50
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFCD);      // -51
  start1(1);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 6, 1}}));
}

TEST_F(Em20StartGroupsTest, Group1Block1RandomCountOnlyWhenControlledWithoutSelector) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 100);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 100);
  // Seed 119 gives the largest count, (119 + 180) / 2 = 149. Full hit points against half the
  // maximum keep the start in block 1.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 119);
  struct Case {
    u32 controlled, selector;
    bool count;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 3, false}, Case{1, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.controlled << " " << c.selector);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, c.selector);
    // 7 lies outside the 90 to 149 of the random count, so finding it afterwards proves that the
    // timer was not written.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    start1(1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count ? 149u : 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), c.count ? 0u : 1u);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 0, 1}}));
  }
}

// Block 2 raises the end flag in place of a commit, but the common reset of ground and speed still
// takes place.
TEST_F(Em20StartGroupsTest, Group1Block2EndsTheActionWithoutAChange) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
  start1(2);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
}

TEST_F(Em20StartGroupsTest, Group1Block3HeldStatusTurnsToSub5) {
  for (u32 status : {0u, 1u, 2u}) {
    SCOPED_TRACE(status);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, status);
    start1(3, 9);
    // Just status 1 redirects to sub 5; status 2 keeps sub 2, so the test is for equality and not
    // for nonzero.
    EXPECT_EQ(changes, (std::vector<Change>{{1, status == 1 ? 5u : 2u, 9}}));
  }
}

TEST_F(Em20StartGroupsTest, Group1RandomCountsOfTheSeed) {
  struct Case {
    u32 seed, count;
  };
  // The count is (seed % 120 + 180) / 2. Seed 0xFFFF is taken unsigned: 65535 % 120 is 15, which
  // gives 97, where a signed -1 would give 89.
  for (const Case& c : {Case{0, 90}, Case{119, 149}, Case{120, 90}, Case{0xFFFF, (0xFFFF % 120 + 180) / 2}}) {
    SCOPED_TRACE(c.seed);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    start1(5);
    EXPECT_TRUE(approaches.empty());
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 4, 1}}));
  }
}

TEST_F(Em20StartGroupsTest, Group1DistanceCountsOfBlocks5And7) {
  struct Case {
    f32 left;
    u32 count;
  };
  // The count is the remaining distance over 7, cut toward zero: 20.9 gives 2, -20.9 gives -2 and
  // 6.99 gives 0. Nothing caps it here, so 2200 gives 314.
  const Case cases[] = {{20.9f, 2}, {-20.9f, 0xFFFFFFFE}, {6.99f, 0}, {7.0f, 1}, {2200.0f, 314}};
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    distance_after = c.left;
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    start1(5);
    EXPECT_EQ(approaches, (std::vector<Approach>{{2, 1000.0f, 500.0f}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u) << "only the random count ends the approach";
    start1(7);
    // Block 7 differs from block 5 in the sign of the margin and in the sub it commits; the count
    // is worked out alike.
    EXPECT_EQ(approaches, (std::vector<Approach>{{2, 1000.0f, -500.0f}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 6, 1}}));
  }
}

TEST_F(Em20StartGroupsTest, Group1Block4IsBlock5AtSpeed08) {
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  start1(4);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 0.8f);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 3, 1}}));
  // start puts the speed back to 0.5 first, so the 1.0 comes from block 5's own run and not from
  // what block 4 left.
  start1(5);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
}

TEST_F(Em20StartGroupsTest, Group1Block6KeepsTheCurrentApproachAndCapsAt300) {
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 2);
  struct Case {
    f32 left;
    u32 count;
  };
  // 2107 / 7 is 301 and is cut to 300, while 2099 gives 299 and passes. The cap works upward only:
  // -3000 gives -428 and is stored as it is.
  for (const Case& c : {Case{2200.0f, 300}, Case{2107.0f, 300}, Case{2106.9f, 300}, Case{2100.0f, 300}, Case{2099.0f, 299},
                        Case{-3000.0f, static_cast<u32>(-428)}}) {
    SCOPED_TRACE(c.left);
    // Needed for every case, since the approach fake overwrites this field. Block 6 passes the
    // current 77 on as the distance, where blocks 5 and 7 pass 1000.
    psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 77.0f);
    distance_after = c.left;
    start1(6);
    EXPECT_EQ(approaches, (std::vector<Approach>{{6, 77.0f, 0.0f}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.count);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 5, 1}}));
  }
  // Mode 0 switches block 6 from the distance to the seed.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 5);
  start1(6);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 92u);  // (5 + 180) / 2
}

TEST_F(Em20StartGroupsTest, Group1Blocks8And9) {
  start1(8);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Sub 8 is the last of the nine distinct blocks, and the mode reaches the commit unchanged.
  start1(9, 0x44);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 8, 0x44}}));
}

}  // namespace
