/*
 * Runs the group 0 action routines one pass at a time and checks what each step does to the
 * actor's memory and which calls it makes. pass() writes the step byte before each run, so a test
 * can enter a step directly instead of playing the action through. Between passes the tests set
 * the inputs a routine waits on: whether layer 0 still runs, the animation frame, the timer or the
 * hold counter. The results are read from the actor's fields and from call_log, which holds the
 * calls of the latest pass only.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
// Passed as a1 in every pass, though only the point action uses it: its record at ACTOR + 2000 is
// WORK + 64 and its listed byte at ACTOR + 2046 is WORK + 110.
constexpr u32 WORK = ACTOR + 1936;

class Family1Group0Test : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    // Logged without being run, so entering (0, 1) leaves the actor's step and action bytes as the
    // routine left them and the test can go on with the same actor.
    for (const u32 fn : std::initializer_list<u32>{gt::fam1_enter_action_0_1::address, gt::task_set0_add::address}) {
      fake_logged(fn);
    }
  }
  // The log is cleared first, so counts and indexes into call_log refer to this pass alone. a2
  // matters only to the phased hold, which reads it at step 0.
  void pass(u32 fn, u32 step_byte, u32 a2 = 0) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    reg(R_A2) = a2;
    run(fn);
  }
  int rested() const { return count(gt::fam1_enter_action_0_1::address); }
};

TEST_F(Family1Group0Test, HoldsSetTheFinishedFlagOnceTheirMotionEnds) {
  struct Case {
    u32 fn, record, skip;
    bool marked;
  };
  const Case cases[] = {{gt::hold_motion1_step::address, 1, 1001, false},
                        {gt::hold_motion12_step::address, 12, 1001, false},
                        {gt::hold_motion12_marked_step::address, 12, 1012, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    psp_store_u32(ACTOR + 1200, 0);
    psp_store_u8(ACTOR + 1204, 0);
    psp_store_u16(ACTOR + 698, 0);
    // With the skip code in +804, step 0 starts no motion but still moves on to step 1 and stores
    // the speed.
    psp_store_u16(ACTOR + 804, c.skip);
    pass(c.fn, 0);
    EXPECT_EQ(motions(), Motions{});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3F99999Au);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), c.marked ? 5u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), c.marked ? 5u : 0u);
    // Any code other than the skip code lets the motion start. For hold_motion12_step that
    // includes 1012, because its skip code is 1001.
    psp_store_u16(ACTOR + 804, c.skip == 1001 ? 1012 : 1001);
    pass(c.fn, 0);
    EXPECT_EQ(motions(), Motions{c.record});
    psp_store_u8(ACTOR + 1205, 0);
    running(true);
    pass(c.fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    running(false);
    pass(c.fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
    EXPECT_TRUE(call_log.empty());
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u32(ACTOR + 1200, 0);
    // Step 2 has no branch of its own: the finished flag stays clear, while the speed is stored
    // again because that happens before the step is looked at.
    pass(c.fn, 2);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3F99999Au);
  }
}

TEST_F(Family1Group0Test, RandomHoldCountsItsSeededTime) {
  const u32 fn = gt::hold_motion1_random_step::address;
  // The time is 30 * ((seed & 3) + 1). Seed 0xFFFF has low bits 3 and gives 120; seed 6 has low
  // bits 2 and gives 90.
  for (const auto& [seed, time] : {std::pair<u32, u32>{0, 30}, std::pair<u32, u32>{0xFFFF, 120}, std::pair<u32, u32>{6, 90}}) {
    psp_store_u16(ACTOR + 802, seed);
    psp_store_u16(ACTOR + 804, 1001);
    psp_store_u32(ACTOR + 1200, 0);
    pass(fn, 0);
    EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3F99999Au);  // the hold's motion speed, every pass
    EXPECT_EQ(timer(), time);
    EXPECT_EQ(motions(), Motions{});
  }
  psp_store_u16(ACTOR + 804, 0);
  pass(fn, 0);
  EXPECT_EQ(motions(), Motions{1});
  EXPECT_EQ(call_log[0].a[2], 0u);  // the record's own blend and start frame
  EXPECT_EQ(call_log[0].a[3], 0u);
  // A timer of 2 lasts two passes: the first leaves 1 and no flag, the second reaches 0 and sets
  // it. The third pass sets the flag again and takes the timer to -1, so the count neither stops
  // at 0 nor treats the wrapped value as time left.
  psp_store_u32(ACTOR + 1044, 2);
  psp_store_u8(ACTOR + 1205, 0);
  pass(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  pass(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
  psp_store_u8(ACTOR + 1205, 0);
  pass(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
}

TEST_F(Family1Group0Test, PhasedHoldStartsPartWayThroughMotion1) {
  const u32 fn = gt::hold_motion1_phased_step::address;
  psp_store_float(ACTOR + 156, 100.0f);
  // An end frame of 100 gives h = 50 and a start of 50 - 50 / n: 0 for n = 1, 25 for 2, 33.3 cut
  // to 33 for 3, and 37.5 cut to 37 for 4.
  for (const auto& [n, start] : {std::pair<u32, u32>{1, 0}, std::pair<u32, u32>{2, 25}, std::pair<u32, u32>{3, 33},
                                 std::pair<u32, u32>{4, 37}}) {
    psp_store_u32(ACTOR + 1200, 0);
    pass(fn, 0, n);
    EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3F99999Au);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].a[1], 1u);
    EXPECT_EQ(call_log[0].a[2], 0u);
    EXPECT_EQ(call_log[0].a[3], start) << n;
  }
  psp_store_float(ACTOR + 156, 1.0f);  // 0.5 - 0.25 truncates to 0
  pass(fn, 0, 2);
  EXPECT_EQ(call_log[0].a[3], 0u);
  psp_store_u8(ACTOR + 1205, 0);
  running(false);
  pass(fn, 1, 3);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
}

TEST_F(Family1Group0Test, OneShotsEndInRest) {
  struct Case {
    u32 fn, record;
    u32 after;  // a call after the motion, 0 none
    bool clears_ground;
  };
  const Case cases[] = {
      {gt::one_shot_motion50_step::address, 50, 0, false},  {gt::one_shot_motion52_step::address, 52, 0, false},
      {gt::one_shot_motion11_step::address, 11, 0, false},  {gt::one_shot_motion39_step::address, 39, 0, false},
      {gt::gauge2_recover_step::address, 11, gt::actor_gauge2_raise_threshold::address, false},
      {gt::one_shot_motion52_clear640_step::address, 52, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    psp_store_u8(ACTOR + 640, 2);
    // This is the code that would mean the motion is already playing; these actions are built
    // without a skip, so they restart it.
    psp_store_u16(ACTOR + 804, 1000 + c.record);  // no skip: started all the same
    pass(c.fn, 0);
    EXPECT_EQ(motions(), Motions{c.record});
    // The extra call must come after the motion is set, hence its place at index 1 of the log.
    EXPECT_EQ(call_log.size(), c.after ? 2u : 1u);
    if (c.after) {
      EXPECT_EQ(call_log[1].fn, c.after);
    }
    EXPECT_EQ(psp_load_u8(ACTOR + 640), c.clears_ground ? 0u : 2u);
    running(true);
    pass(c.fn, 1);
    EXPECT_TRUE(call_log.empty());
    running(false);
    pass(c.fn, 1);
    EXPECT_EQ(rested(), 1);
    // Past step 1 the routine does nothing, so (0, 1) is not entered a second time.
    pass(c.fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
}

TEST_F(Family1Group0Test, Motion42WaitsForTheHoldCounter) {
  const u32 fn = gt::motion42_until_1220_step::address;
  psp_store_u16(ACTOR + 804, 1042);
  pass(fn, 0);
  EXPECT_TRUE(call_log.empty());
  psp_store_u16(ACTOR + 804, 1);
  pass(fn, 0);
  EXPECT_EQ(motions(), Motions{42});
  // Layer 0 and the counter are set against each other: an ended motion with a nonzero counter
  // must wait, and a running motion with a zero counter must end. Only the counter decides.
  running(false);
  psp_store_u16(ACTOR + 1220, 0xFFFF);
  pass(fn, 1);
  EXPECT_EQ(rested(), 0);
  running(true);
  psp_store_u16(ACTOR + 1220, 0);
  pass(fn, 1);
  EXPECT_EQ(rested(), 1);
}

TEST_F(Family1Group0Test, Gauge0RecoverAndEnd) {
  const u32 recover = gt::gauge0_recover_step::address;
  pass(recover, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::actor_gauge0_raise_threshold::address}));
  EXPECT_EQ(motions(), Motions{39});
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  // Cleared by hand so that the 2 read next must have been stored by this pass, not left over from
  // step 0.
  psp_store_u8(ACTOR + 1206, 0);
  running(true);
  pass(recover, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  running(false);
  pass(recover, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
  EXPECT_EQ(rested(), 1);
  psp_store_u8(ACTOR + 1206, 0);
  // A step without a branch still stores the hold byte, since the store comes before the step
  // test.
  pass(recover, 5);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);

  const u32 end = gt::gauge0_end_step::address;
  pass(end, 0);
  // The byte setter runs ahead of the step logic, so it leads the log on each pass, even at step 3
  // where nothing else is called.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_byte_975::address, gt::actor_set_motion::address,
                                            gt::actor_gauge0_end::address}));
  EXPECT_EQ(call_log[0].a[1], 2u);
  EXPECT_EQ(motions(), Motions{43});
  EXPECT_EQ(step(), 1u);
  running(true);
  pass(end, 1);
  EXPECT_EQ(step(), 1u);
  running(false);
  pass(end, 1);
  EXPECT_EQ(motions(), Motions{44});
  EXPECT_EQ(step(), 2u);
  // The routine never loads the timer itself, so the test supplies it. With 2, the first pass at
  // step 2 only counts and the second asks for the action change (0, 8) in mode 4.
  psp_store_u32(ACTOR + 1044, 2);
  pass(end, 2);
  EXPECT_TRUE(change().empty());
  pass(end, 2);
  EXPECT_EQ(change(), (std::vector<u32>{0, 8, 4}));
  psp_store_u8(ACTOR + 1206, 0);
  pass(end, 3);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_set_byte_975::address});
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
}

TEST_F(Family1Group0Test, PointMotionListsItsRecordFromFrame40) {
  const u32 fn = gt::point_motion51_step::address;
  pass(fn, 0);
  EXPECT_EQ(motions(), Motions{51});
  psp_store_float(ACTOR + 512, 1.0f);
  psp_store_float(ACTOR + 516, 2.0f);
  psp_store_float(ACTOR + 520, 3.0f);
  psp_store_u16(ACTOR + 666, 0x77);
  // A nonzero style byte beforehand shows that filling the record really clears it.
  psp_store_u8(ACTOR + 2022, 9);
  running(true);
  frame = 39.0f;
  pass(fn, 1);
  EXPECT_EQ(logged_fns(), std::vector<u32>{ge::animation_frame_reached_test::address});
  EXPECT_EQ(psp_load_u8(ACTOR + 2046), 0u);
  frame = 40.0f;
  // Two passes show that the record is handed to the list again each time, even though its listed
  // byte is already set. Index 0 of the log is the frame test, so the add is at index 1.
  for (int k = 0; k < 2; ++k) {
    pass(fn, 1);
    ASSERT_EQ(count(gt::task_set0_add::address), 1);
    EXPECT_EQ(call_log[1].a[0], LIST);
    EXPECT_EQ(call_log[1].a[1], ACTOR + 2000);
  }
  EXPECT_EQ(psp_load_float(ACTOR + 2000), 1.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 2004), 2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 2008), 3.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 2012), 1.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 2016), 1000.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 2022), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 2024), 0x77u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2046), 1u);
  running(false);
  // Frame 10 keeps the refresh from running, so the removal seen here rests on the listed byte
  // alone. The record is taken out before (0, 1) is entered.
  frame = 10.0f;
  pass(fn, 1);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{ge::animation_frame_reached_test::address, gt::task_set0_remove::address,
                                            gt::fam1_enter_action_0_1::address}));
  EXPECT_EQ(call_log[1].a[1], ACTOR + 2000);
  EXPECT_EQ(psp_load_u8(ACTOR + 2046), 0u);
  pass(fn, 1);  // not listed: no removal
  EXPECT_EQ(count(gt::task_set0_remove::address), 0);
  EXPECT_EQ(rested(), 1);
  // Steps past 1 return before the frame test, so not even that call is logged.
  pass(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
