/*
 * Runs the aim action one frame at a time through the fixture and checks the calls it logs against
 * the state it leaves in guest memory. Each test puts the character in step 0, 1 or 2, writes the
 * timer, gate, owner or trigger words at their offsets from PC, and calls `run`. The expected log
 * covers just the latest run, so a missing or extra call fails the comparison.
 */
#include "game/game_task/object_field_cluster_3/pc_action_set_test_fixture.h"

using V = std::vector<std::string>;

class PcActionAimTest : public PcActionSetTest {};

TEST_F(PcActionAimTest, SetUpRaisesTheAimWithTheVariantsBlend) {
  for (const u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    psp_store_u8(PC + 470, 3);
    run(AIM, variant);
    EXPECT_EQ(log, (V{variant == 0 ? "motion 1401 4 0" : "motion 1401 0 0", "pose 1402 1403", "mode 0 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 20u);
  }
}

TEST_F(PcActionAimTest, SettlingCountsTwentyFramesWhileAdjustingAndChoosing) {
  run(AIM, 0);
  for (u32 n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    // Checked before the run: the timer goes from 20 to 0 on the twentieth pass, and that pass
    // still adjusts and chooses although it also moves to step 2.
    EXPECT_EQ(step(), 1u);
    run(AIM, 0);
    EXPECT_EQ(log, (V{"adjust 0", "choose 2"}));  // the trigger is not tested yet
  }
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  run(AIM, 0);
  EXPECT_EQ(log, (V{"end 10"}));  // let go: the first aiming frame finishes
}

TEST_F(PcActionAimTest, SettlingChoosesByVariantAndOnlyPosesWhenGatedOrRemote) {
  struct Case {
    const char* what;
    u32 variant, gate;
    bool remote;
    V want;
  };
  // The timer drops from 5 to 4 in all four cases, because the action counts down before it looks
  // at the gate or the owner.
  const Case CASES[] = {
      {"variant 1", 1, 0, false, {"adjust 0", "choose 1"}},
      {"variant 2", 2, 0, false, {"adjust 0", "choose 2"}},
      {"gated", 0, 0x80, false, {"pose 1402 1403"}},
      {"remote", 1, 0, true, {"pose 1402 1403"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(1);
    psp_store_u32(PC + 1044, 5);
    psp_store_u8(PC + 190, c.gate);
    psp_store_u16(PC + 486, c.remote ? LOCAL_ID + 1 : LOCAL_ID);
    run(AIM, c.variant);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u32(PC + 1044), 4u);
  }
}

TEST_F(PcActionAimTest, AimingLastsWhileTheTriggerIsHeldInTheStance) {
  struct Case {
    const char* what;
    u32 flags, held, main;
    bool remote;
    V want;
  };
  // 0xFDFF sets the low sixteen bits except 0x200, so no other button can stand in for the R
  // trigger.
  const Case CASES[] = {
      {"held", 0x8, 0x200, 0, false, {"adjust 0", "choose 1"}},
      {"held without the stance flag", 0x7, 0x200, 0, false, {"end 10"}},
      {"stance flag, not held", 0x8, 0xFDFF, 0, false, {"end 10"}},
      {"kept by +1556", 0, 0, 0x1000, false, {"adjust 0", "choose 1"}},
      {"remote, let go", 0, 0, 0, true, {"pose 1402 1403"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(2);
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u32(PC + 1556, c.main);
    psp_store_u16(PC + 486, c.remote ? LOCAL_ID + 1 : LOCAL_ID);
    run(AIM, 0);
    EXPECT_EQ(log, c.want);
  }
}
