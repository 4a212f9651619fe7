/*
 * Checks the ready stance from set-up through lead-in and hold to release, using the fixture's
 * call log and the character's fields. The set-up is chosen through a jump table in guest memory,
 * which SetUp fills before each test and one test rewrites. The later phases are not reached by
 * playing through: a test stores step 1 or above, sets the fake frame, command and gauge, and runs
 * a single call. The fields are seeded with non-zero values so that a reset can be told from a
 * field left alone.
 */
#include "game/game_task/object_field_cluster_3/pc_action_set_test_fixture.h"
#include "game_records/game_task/globals.h"

using V = std::vector<std::string>;

class PcActionReadyTest : public PcActionSetTest {
 protected:
  // These repeat the label addresses inside pc_action_ready. The action jumps to whatever the
  // table holds, so they have to change together with the labels.
  static constexpr u32 DIRECT = 0x09bb53c4, S1418 = 0x09bb5450, S1013 = 0x09bb54a4, S1012 = 0x09bb54e8;
  void SetUp() override {
    PcActionSetTest::SetUp();
    // Variants 0..2 direct, 3..5 the lead-ins in address order.
    const u32 table[6] = {DIRECT, DIRECT, DIRECT, S1418, S1013, S1012};
    // One 32-bit address per variant, 4 bytes apart. Variant 6 fails the action's range check and
    // reaches the direct set-up without reading the table.
    for (u32 v = 0; v < 6; ++v) psp_store_u32(PC_ACTION_READY_SETUP_TABLE + 4 * v, table[v]);
    psp_store_u16(PC + 1650, 45);
    psp_store_u8(PC + 1550, 1);
    psp_store_u32(PC + 1044, 9);
    psp_store_u8(PC + 1661, 6);
    psp_store_u16(PC + 1606, 2);
  }
};

TEST_F(PcActionReadyTest, SetUpsStartTheirMotionAndLoadTheCount) {
  struct Case {
    u32 variant;
    V want;
    u32 step;
    bool restart;
  };
  // Variants 0, 1 and 2 share one table address; the direct set-up itself tells them apart.
  // Variant 1 keeps the hold, so it starts 1405 at frame 120, ticks the timer and spawns no floor
  // effect.
  const Case CASES[] = {
      {0, {"pose 1406 1407", "motion 1405 0 0", "floor 2 1", "mode 0 0 0"}, 2, true},
      {2, {"pose 1406 1407", "motion 1405 0 0", "floor 2 1", "mode 0 0 0"}, 2, true},
      {1, {"pose 1406 1407", "motion 1405 0 120", "tick", "mode 0 0 0"}, 2, false},
      {6, {"pose 1406 1407", "motion 1405 0 120", "tick", "mode 0 0 0"}, 2, false},  // past the table
      {3, {"pose 1419 1420", "motion 1418 0 0", "floor 2 1", "mode 0 0 0"}, 1, true},
      {4, {"motion 1013 4 0", "floor 2 1", "mode 0 0 0"}, 1, true},
      {5, {"motion 1012 0 0", "floor 2 1", "mode 0 0 0"}, 1, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    // Called again by hand because each run changes the step and the seeded timers, which the next
    // case needs fresh.
    SetUp();
    psp_store_u8(PC + 1380, 3);
    run(READY, c.variant);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(PC + 1380), 5u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1650), c.restart ? 0u : 45u);
    EXPECT_EQ(psp_load_u8(PC + 1550), c.restart ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(PC + 1660), 2u);  // the smaller of the limit 6 and the count 2
  }
}

TEST_F(PcActionReadyTest, TheLoadedCountIsTheSmallerOfLimitAndCount) {
  struct Case {
    u32 limit, count, want;
  };
  // The count is sign-extended and the limit is not: 0xFFFF becomes -1, is less than 5, and its
  // low byte 0xFF is stored.
  const Case CASES[] = {{6, 2, 2}, {3, 8, 3}, {4, 4, 4}, {5, 0xFFFF, 0xFF}, {0, 0, 0}};  // -1 is smaller
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    set_step(0);
    psp_store_u8(PC + 1661, c.limit);
    psp_store_u16(PC + 1606, c.count);
    run(READY, 1);
    EXPECT_EQ(psp_load_u8(PC + 1660), c.want);
  }
}

TEST_F(PcActionReadyTest, TheSetUpTableDecidesTheSetUp) {
  // Variant 0 through the lead-in 1012; variant 2 into the direct set-up's second entry, which
  // skips its step store.
  psp_store_u32(PC_ACTION_READY_SETUP_TABLE, S1012);
  // Offset 8 is variant 2's entry, and 4 bytes past DIRECT is the label behind the step store.
  psp_store_u32(PC_ACTION_READY_SETUP_TABLE + 8, DIRECT + 4);
  run(READY, 0);
  EXPECT_EQ(log, (V{"motion 1012 0 0", "floor 2 1", "mode 0 0 0"}));
  EXPECT_EQ(step(), 1u);
  set_step(0);
  run(READY, 2);
  EXPECT_EQ(log, (V{"pose 1406 1407", "motion 1405 0 0", "floor 2 1", "mode 0 0 0"}));
  // With the step still 0, a further call would go through the set-up again.
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1660), 2u);
}

TEST_F(PcActionReadyTest, TheLeadInEndsIntoTheStanceAtTheVariantsFrame) {
  struct Case {
    u32 variant, start;
  };
  // Only variants 3 and 4 have start frames of their own; all others get 30. Variant 1 does not
  // enter step 1 by itself, so its row forces that state to reach the default.
  const Case CASES[] = {{3, 40}, {4, 14}, {5, 30}, {1, 30}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(1);
    running(true);
    run(READY, c.variant);
    EXPECT_EQ(log, (V{"tick"}));
    EXPECT_EQ(step(), 1u);
    // The tick still comes first in the call that ends the lead-in, so the hold goes on counting
    // across the change of motion.
    running(false);
    run(READY, c.variant);
    EXPECT_EQ(log, (V{"tick", "pose 1406 1407", "motion 1405 0 " + std::to_string(c.start)}));
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(PcActionReadyTest, TheHeldStanceWaitsForFrame40ThenAdjustsAndChooses) {
  struct Case {
    const char* what;
    u32 step;
    f32 frame;
    u32 command, gauge, timer;
    V want;
    u32 timer_after;
  };
  // The first row has no command and no gauge, which would be a release, but nothing is decided
  // before frame 40. The timer is lowered before it is tested: 3 becomes 2 and waits, 1 becomes 0
  // and chooses in the same call. Values of 0 or below are not lowered further. The gauge is
  // signed, so 0xFFFF is -1 and counts as empty.
  const Case CASES[] = {
      {"before frame 40", 2, 39, 0, 0, 0, {"tick"}, 0},
      {"held, timer running", 2, 40, 2, 1, 3, {"tick", "adjust 1"}, 2},
      {"held, timer runs out", 2, 40, 2, 1, 1, {"tick", "adjust 1", "choose 0"}, 0},
      {"held, timer at 0", 3, 60, 2, 100, 0, {"tick", "adjust 1", "choose 0"}, 0},
      {"held, timer negative", 2, 60, 2, 100, 0xFFFFFFFF, {"tick", "adjust 1", "choose 0"}, 0xFFFFFFFF},
      {"let go at level 2", 2, 40, 1, 100, 5, {"tick", "level", "refresh", "request 1 0 5"}, 5},
      {"gauge empty", 2, 40, 2, 0, 5, {"tick", "level", "refresh", "request 1 0 5"}, 5},
      {"gauge negative", 2, 40, 2, 0xFFFF, 5, {"tick", "level", "refresh", "request 1 0 5"}, 5},
  };
  level = 2;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(c.step);
    frame = c.frame;
    psp_store_u32(PC + 4388, c.command);
    psp_store_u16(PC + 1370, c.gauge);
    psp_store_u32(PC + 1044, c.timer);
    run(READY, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.timer_after);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  }
}

TEST_F(PcActionReadyTest, ReleaseWithoutALevelRequestsTheOtherShot) {
  set_step(2);
  frame = 40;
  level = 0;  // the fake's high bits 0xABCD count for nothing
  run(READY, 0);
  // The last argument is 5 here, where the hold action passes 4 for the same choice.
  EXPECT_EQ(log, (V{"tick", "level", "refresh", "request 1 14 5"}));
}

TEST_F(PcActionReadyTest, AnotherPlayersStanceOnlyShowsItsPose) {
  remote();
  set_step(2);
  frame = 40;
  // Command and gauge would let a local character adjust and choose, so only the locality test can
  // lead to the pose.
  psp_store_u32(PC + 4388, 2);
  psp_store_u16(PC + 1370, 100);
  run(READY, 0);
  EXPECT_EQ(log, (V{"tick", "pose 1406 1407"}));
}
