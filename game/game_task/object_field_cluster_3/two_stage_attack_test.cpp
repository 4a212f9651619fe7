/*
 * Runs the two-stage attack one frame at a time on a character in guest memory and compares the
 * logged calls, the step, the choice byte at +470 and the turn latch at +1044 with expected
 * values. Choosing and performing are tested apart: one helper runs a frame at 10 with no choice
 * made, the other runs the crossing of 22 with a choice already stored. The faked stick and camera
 * answer from members that a test sets before its tick. The jump table has to be in memory before
 * a choice is performed, because the attack reads its target from there.
 */
#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 TWO_STAGE = gt::player_two_stage_attack::address;

class TwoStageAttackTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    // The game's follow-up table: the six case entries for the choices 1 to 6.
    const u32 cases[7] = {0, 0x09baa4d0, 0x09baa534, 0x09baa558, 0x09baa57c, 0x09baa5a0, 0x09baa5c4};
    // The entries are labels inside the attack's own body, so the jump lands back in the same
    // call. Entry 0 holds no target, and no test performs choice 0.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C10928 + 4 * i, cases[i]);
    later_step = 2;  // the second motion
    // Answers yes for the one direction mask held in steer: 0x800000 ends as latch 1, 0x200000 as
    // latch 2, and 0 leaves the latch at 0.
    fake_fn(gt::player_stick_direction_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("stick " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = kit::reg(R_A1) == steer ? 1 : 0;
    });
    fake_fn(game::eboot::camera_heading_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      log.push_back("camera");
      // The attack keeps only the low 16 bits of the answer, so the filled upper half must not
      // change the choice.
      kit::reg(R_V0) = 0x7FFF0000 | camera_heading;
    });
  }
  // A frame of the second motion below frame 22 with the command, the buttons and the stick.
  void choose(u32 command, u32 pressed = 0, u32 held = 0, u32 heading = 0, s32 readiness = 75) {
    psp_store_u32(PC + 1156, pressed);
    psp_store_u32(PC + 1152, held);
    psp_store_u16(PC + 1180, heading);
    // A readiness of -1 is stored as 0xFFFF; the attack sign-extends it, where an unsigned read
    // would give 65535 and pass the minimum of 75.
    psp_store_u16(PC + 1370, static_cast<u16>(readiness));
    // Cleared so that a turn latched by an earlier row cannot pass for this row's result.
    psp_store_u32(PC + 1044, 0);
    set_step(2);
    psp_store_u8(PC + 470, 255);
    psp_store_u32(PC + 4384, command);
    at_frame(10.0f);
    tick(TWO_STAGE, 0);
  }
  // The frame of the second motion that crosses 22, with the choice given.
  void perform(u32 chosen, u32 turn = 0) {
    // The set names the frames the window test reports as crossed, independently of the current
    // frame given to later_of.
    crossing = {22.0f};
    psp_store_u32(PC + 1044, turn);
    later_of(TWO_STAGE, 0, 22.0f, 0, chosen);
  }

  u32 steer = 0, camera_heading = 0;
};

TEST_F(TwoStageAttackTest, StagesStartTheirMotionsAndRecords) {
  // Variants 1 and 5 pick the same motions, since only 0 is told apart, but each record still
  // carries the exact value.
  for (u32 v : {0u, 1u, 5u}) {
    set_step(0);
    // Filled with nonzero values first, so that the zeros checked below prove the attack cleared
    // them.
    psp_store_u8(PC + 471, 1);
    psp_store_u32(PC + 1044, 2);
    tick(TWO_STAGE, v);
    EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion " + num(v == 0 ? 1411 : 1405) + " 4 0", "record 45 " + num(v)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(choice(), 255u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);

    psp_store_u8(PC + 471, 1);
    at_frame(40.0f);
    tick(TWO_STAGE, v);
    EXPECT_EQ(effects(), (Lines{"motion " + num(v == 0 ? 1410 : 1409) + " 0 0", "record 52 " + num(v)}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  }
}

TEST_F(TwoStageAttackTest, FirstMotionHasNoEndCheckButContactAndRecords) {
  // With the motion reported as over, an end check would log a change to neutral; only the two
  // records may appear.
  motion_running(false);
  crossing = {24.0f, 34.0f};
  set_step(1);
  at_frame(39.5f);
  tick(TWO_STAGE, 3);
  EXPECT_EQ(effects(), (Lines{"record 46 3", "record 47 3"}));
  EXPECT_TRUE(has("contact 8"));
  EXPECT_EQ(step(), 1u);
  contact = 1;
  tick(TWO_STAGE, 3);
  EXPECT_EQ(effects(), Lines{});
}

TEST_F(TwoStageAttackTest, SecondMotionEndContactRecordsAndRemotePlayers) {
  crossing = {28.0f, 38.0f};
  make_remote();
  // Command 2 at frame 10 would give a local character choice 1.
  later_of(TWO_STAGE, 2, 10.0f, 2, 255);
  EXPECT_EQ(effects(), (Lines{"record 53 2", "record 54 2"}));
  EXPECT_EQ(choice(), 255u);  // a remote character never chooses
  crossing = {22.0f};
  later_of(TWO_STAGE, 2, 22.0f, 0, 3);
  EXPECT_EQ(effects(), Lines{});  // nor performs

  // The character is local again, so from here only the contact keeps choice 3 from being
  // performed.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  contact = 1;
  later_of(TWO_STAGE, 2, 22.0f, 0, 3);
  EXPECT_EQ(effects(), Lines{});
  EXPECT_EQ(log.back(), "contact 8");
  // Contact is still 1, yet the neutral change is logged, because the end of the motion is tested
  // before the contact.
  motion_running(false);
  later_of(TWO_STAGE, 2, 22.0f, 0, 3);
  EXPECT_EQ(effects(), (Lines{"change 4"}));
}

TEST_F(TwoStageAttackTest, CommandAndEvadeChoose) {
  struct Case {
    u32 command, pressed, held, heading, camera_mode, steer;
    s32 readiness;
    u32 chosen, turn;
  };
  // Without the camera, h is the heading plus 0x4000 in 16 bits: 0x638D gives 0xA38D, still below
  // 0xA38E and so choice 3, while 0x638E gives 0xA38E and choice 4.
  const Case cases[] = {
      {2, 0, 0, 0, 0, 0x800000, 75, 1, 1},
      {2, 0, 0, 0, 0, 0x200000, 75, 1, 2},
      {2, 0, 0, 0, 0, 0, 75, 1, 0},
      {1, 0, 0, 0, 0, 0, 75, 6, 0},
      {3, 0, 0, 0, 0, 0, 75, 6, 0},
      {4, 0, 0, 0, 0, 0, 75, 255, 0},
      {2, 0x4000, 0, 0, 0, 0, 75, 5, 0},          // the evade overrides, no steering
      {0, 0x4000, 0, 0, 0, 0, 74, 255, 0},        // not ready
      {0, 0x4000, 0, 0, 0, 0, -1, 255, 0},        // a signed readiness
      {0, 0, 0x100000, 0, 0, 0, 75, 255, 0},      // held only: no evade
      {0, 0x4000, 0x100000, 0x1C71, 0, 0, 75, 2, 0},  // h = 0x5C71
      {0, 0x4000, 0x100000, 0x1C72, 0, 0, 75, 3, 0},  // h = 0x5C72
      {0, 0x4000, 0x100000, 0x638D, 0, 0, 75, 3, 0},
      {0, 0x4000, 0x100000, 0x638E, 0, 0, 75, 4, 0},
      {0, 0x4000, 0x800000, 0xC000, 0, 0, 75, 2, 0},  // wraps to 0
      // Camera-relative: h = 0x5000 - (0x1_2000 - 0x3000 - 0x4000) = 0x5000 - 0xB000 -> 0xA000.
      {0, 0x4000, 0x200000, 0x1000, 1, 0, 75, 3, 0},
  };
  for (const Case& c : cases) {
    steer = c.steer;
    psp_store_u8(GAME_STATE + 0x6ADE4, c.camera_mode);
    psp_store_u32(PC + 500, 0x12000);
    camera_heading = 0x3000;
    choose(c.command, c.pressed, c.held, c.heading, c.readiness);
    EXPECT_EQ(choice(), c.chosen) << c.command << " " << c.heading << " " << c.readiness;
    EXPECT_EQ(psp_load_u32(PC + 1044), c.turn) << c.command;
    // The camera is asked only for a steered evade in mode 1; an evade without steering returns
    // before the mode is read.
    EXPECT_EQ(has("camera"), c.camera_mode == 1 && c.chosen >= 2 && c.chosen <= 4) << c.heading;
  }
  // From frame 22 on no choice is taken.
  at_frame(22.0f);
  // The last row's evade press, stick and readiness are still stored and would give choice 3 again
  // if frame 22 were open.
  psp_store_u8(PC + 470, 255);
  tick(TWO_STAGE, 0);
  EXPECT_EQ(choice(), 255u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
}

TEST_F(TwoStageAttackTest, ChoiceIsPerformedThroughTheTableWhenTheFrameCrosses22) {
  struct Case {
    u32 chosen, turn;
    Lines expected;
    u32 yaw;
  };
  // Latch 1 adds 0x2000 to the yaw and latch 2 subtracts it, for choice 1 alone. Choice 7 fails
  // the range check before the jump; 255 takes the choosing branch instead, which is closed from
  // frame 22.
  const Case cases[] = {
      {1, 1, {"action 1 2 4"}, 0x12000 + 0x2000},
      {1, 2, {"action 1 2 4"}, 0x12000 - 0x2000},
      {1, 0, {"action 1 2 4"}, 0x12000},
      {2, 1, {"action 0 49 4"}, 0x12000},
      {3, 1, {"action 0 28 4"}, 0x12000},
      {4, 1, {"action 0 50 4"}, 0x12000},
      {5, 1, {"action 0 28 4"}, 0x12000},
      {6, 1, {"followup 3 1"}, 0x12000},
      {7, 1, {}, 0x12000},
      {255, 1, {}, 0x12000},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 500, 0x12000);
    perform(c.chosen, c.turn);
    EXPECT_EQ(effects(), c.expected) << c.chosen;
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw) << c.chosen;
  }
  // The choice is still stored, but without a crossing the request is not repeated.
  crossing = {};
  later_of(TWO_STAGE, 0, 30.0f, 0, 3);
  EXPECT_EQ(effects(), Lines{});  // only in the crossing frame
}

}  // namespace
