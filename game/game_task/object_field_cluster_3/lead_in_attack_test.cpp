/*
 * Steps the attack with the optional lead-in through its three steps and checks calls, step,
 * choice and flags after each frame. Step 0 picks the motion by variant, step 1 waits for the
 * lead-in to end, and step 2 handles the command window, the event at frame 36 and the follow-up
 * from frame 42. The word at +1044 carries the event's once-only guard between frames, so the
 * tests seed it explicitly.
 */
#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 LEAD_IN = gt::player_optional_lead_in_attack::address;

class LeadInAttackTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    later_step = 2;  // the main motion
  }
  u32 quest() const { return psp_load_u32(PC + 4380); }
  // A frame of the main motion (step 2) with the once-guard as given.
  void main_frame(f32 frame, u32 command, u32 choice_so_far, u32 guard = 0) {
    psp_store_u32(PC + 1044, guard);
    later_of(LEAD_IN, 0, frame, command, choice_so_far);
  }
};

TEST_F(LeadInAttackTest, FirstFrameByVariant) {
  struct Case {
    u32 variant;
    Lines expected;
    u32 step, busy, quest, action_flags;
  };
  // Variant 5 runs as 0. Variant 1 spawns no records yet and turns action flags 0x1 into 0x9.
  // Variant 2 leaves the seeded timer at 7 and adds 0x1000 to the quest flags, giving 0x1020.
  const Case cases[] = {
      {0, {"anim 0 1 0", "motion 1404 2 0", "record 101 0", "record 102 0"}, 2, 60, 0x20, 0x1},
      {5, {"anim 0 1 0", "motion 1404 2 0", "record 101 0", "record 102 0"}, 2, 60, 0x20, 0x1},
      {1, {"anim 0 1 0", "motion 1413 4 0"}, 1, 60, 0x20, 0x9},
      {2, {"anim 0 1 0", "motion 1404 4 0", "record 101 0", "record 102 0"}, 2, 7, 0x1020, 0x1},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(PC + 470, 1);
    psp_store_u8(PC + 471, 1);
    psp_store_u32(PC + 1044, 1);
    psp_store_u16(PC + 1128, 7);
    psp_store_u32(PC + 4380, 0x20);
    psp_store_u32(PC + 1040, 0x1);
    tick(LEAD_IN, c.variant);
    EXPECT_EQ(log, c.expected) << c.variant;
    EXPECT_EQ(step(), c.step) << c.variant;
    EXPECT_EQ(psp_load_u16(PC + 1128), c.busy) << c.variant;
    EXPECT_EQ(quest(), c.quest) << c.variant;
    EXPECT_EQ(psp_load_u32(PC + 1040), c.action_flags) << c.variant;
    EXPECT_EQ(choice(), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  }
}

TEST_F(LeadInAttackTest, LeadInHandsOverToTheMainMotionAtFrame28) {
  set_step(1);
  // Command 2 at frame 30 would fall in the main motion's window, but step 1 does not read it. The
  // handover frame returns right after its spawns, so the choice is still 0 there.
  psp_store_u32(PC + 4384, 2);
  at_frame(30.0f);
  tick(LEAD_IN, 1);
  EXPECT_EQ(log, Lines{});  // still playing: no window, no contact check
  EXPECT_EQ(step(), 1u);
  motion_running(false);
  tick(LEAD_IN, 1);
  EXPECT_EQ(log, (Lines{"motion 1404 2 28", "record 103 0", "record 104 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(choice(), 0u);
}

TEST_F(LeadInAttackTest, MainMotionWindowEventAndCommit) {
  struct Case {
    f32 frame;
    u32 command, before, guard;
    bool crossed;
    u32 after;
    Lines expected;
  };
  // The window is handled before the commit test, so command 2 at 79.5 is chosen and carried out
  // in one frame. At 80 the window has closed, and without a choice the cancel step has already
  // stopped at 60.
  const Case cases[] = {
      {19.5f, 2, 0, 0, false, 0, {}},
      {20.0f, 2, 0, 0, false, 1, {}},
      {20.0f, 1, 0, 0, false, 0, {}},  // only command 2
      {20.0f, 3, 0, 0, false, 0, {}},
      {36.0f, 0, 0, 0, true, 0, {"record 105 0", "record 106 0"}},
      {36.0f, 0, 0, 1, true, 0, {}},  // once per action
      {41.5f, 0, 1, 1, false, 1, {}},
      {42.0f, 0, 0, 1, false, 0, {"cancel 0"}},
      {59.5f, 0, 0, 1, false, 0, {"cancel 0"}},
      {60.0f, 0, 0, 1, false, 0, {}},
      {42.0f, 0, 1, 1, false, 1, {"reset_4372", "action 1 3 4"}},
      {79.5f, 2, 0, 1, false, 1, {"reset_4372", "action 1 3 4"}},
      {80.0f, 2, 0, 1, false, 0, {}},
      {42.0f, 0, 3, 1, false, 3, {"reset_4372", "action 1 3 4"}},  // any choice
  };
  for (const Case& c : cases) {
    crossing = c.crossed ? std::set<f32>{36.0f} : std::set<f32>{};
    // Both bits are set so that the event can be seen to clear 0x800 and keep 0x1000.
    psp_store_u32(PC + 4380, 0x1800);
    main_frame(c.frame, c.command, c.before, c.guard);
    EXPECT_EQ(choice(), c.after) << c.frame;
    EXPECT_EQ(effects(), c.expected) << c.frame;
    const bool fired = c.crossed && c.guard == 0;
    EXPECT_EQ(psp_load_u32(PC + 1044), fired ? 1u : c.guard) << c.frame;
    EXPECT_EQ(quest(), fired ? 0x1000u : 0x1800u) << c.frame;
  }
}

TEST_F(LeadInAttackTest, MotionEndAndContact) {
  psp_store_u32(PC + 4380, 0x1800);
  motion_running(false);
  // The window still records the choice on the frame the motion ends, but the change to neutral
  // returns before the follow-up can be requested.
  main_frame(30.0f, 2, 0);
  EXPECT_EQ(choice(), 1u);
  EXPECT_EQ(effects(), (Lines{"change 4"}));
  EXPECT_EQ(quest(), 0x1800u);

  motion_running(true);
  contact = 1;
  // Frame 36 is marked as crossed with the guard at 0, so the event would run if the contact did
  // not return first; the guard staying 0 shows that it did not.
  crossing = {36.0f};
  main_frame(50.0f, 0, 1);
  EXPECT_EQ(log.back(), "contact 8");
  EXPECT_EQ(quest(), 0x1000u);  // the replaced action leaves 0x800 clear
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);

  contact = 0;
  psp_store_u32(PC + 4380, 0x1800);
  crossing = {};
  // With the guard at 1 the event stays out, and the follow-up itself does not touch 0x800; the
  // reset is a fake that is just logged.
  main_frame(50.0f, 0, 1, 1);
  EXPECT_EQ(effects(), (Lines{"reset_4372", "action 1 3 4"}));
  EXPECT_EQ(quest(), 0x1800u);
}

}  // namespace
