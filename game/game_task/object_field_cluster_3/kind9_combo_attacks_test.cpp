/*
 * Drives four combo attack routines by guest address and compares the text lines they log and the
 * character fields they store. Starts are tested with fresh() and then tick(); later steps with
 * frame_at(), given the address, variant, step, motion frame and held command. Inputs such as
 * command, resolved, level, contact and the running state of the motion are set before the call,
 * and a test puts them back by hand where a later check needs it, so the order of checks matters.
 */
#include "game/game_task/object_field_cluster_3/kind9_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 C = gt::player_kind9_combo_attack_c::address;
constexpr u32 D = gt::player_kind9_combo_attack_d::address;
constexpr u32 A = gt::player_kind9_combo_attack_a::address;
constexpr u32 B = gt::player_kind9_combo_attack_b::address;

class Kind9ComboAttacksTest : public Kind9ActionTest {};

TEST_F(Kind9ComboAttacksTest, AttackCStartsThroughTheTable) {
  // Variants 2 and 3 share a start address yet expect different records, 63 and 66, so the shared
  // block still has to tell them apart.
  const u32 starts[6] = {0x09bb2d8c, 0x09bb2dc8, 0x09bb2e14, 0x09bb2e14, 0x09bb2e78, 0x09bb2ebc};
  for (u32 v = 0; v < 6; ++v) psp_store_u32(0x09C10C28 + 4 * v, starts[v]);
  struct Case {
    u32 variant;
    Lines expected;
    u32 step_after, flags_1040, quest;
  };
  const Case cases[] = {
      {0, {"anim 0 1 0", "motion 1405 4 0", "record 63 0"}, 2, 0, 0x800},
      {1, {"anim 0 1 0", "motion 1010 2 0", "record 65 0"}, 1, 0x8, 0x800},
      {2, {"anim 0 1 0", "motion 1405 6 10", "record 63 0"}, 2, 0, 0x800},
      {3, {"anim 0 1 0", "motion 1405 6 10", "record 66 0"}, 2, 0, 0x800},
      {4, {"anim 0 1 0", "motion 1405 4 10", "record 63 0"}, 2, 0, 0x1800},
      {5, {"anim 0 1 0", "motion 1405 6 10", "record 63 0"}, 2, 0, 0x800},
      {6, {"anim 0 1 0", "motion 1405 4 0", "record 63 0"}, 2, 0, 0x800},  // past the table: plain
  };
  for (const Case& c : cases) {
    fresh();
    tick(C, c.variant);
    EXPECT_EQ(log, c.expected) << c.variant;
    EXPECT_EQ(step(), c.step_after) << c.variant;
    // fresh() leaves 9 in this byte, as the attack D test shows, so the 0 proves that the start
    // cleared it.
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(psp_load_u32(PC + 1040), c.flags_1040);
    EXPECT_EQ(psp_load_u32(PC + 4380), c.quest);
  }
  // The lead-in waits for its motion, then motion 1405 from 34 without a record.
  fresh();
  tick(C, 1);
  tick(C, 1);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(C, 1);
  EXPECT_EQ(log, Lines{"motion 1405 0 34"});
  EXPECT_EQ(step(), 2u);
}

TEST_F(Kind9ComboAttacksTest, AttackCMainStep) {
  struct Case {
    f32 frame;
    // A held command of 255 means none. At frame 50 command 1 logs action 1 1 4 when shots and
    // level are both 1, but action 1 14 12 when either is 0. gauge_pos appears only with shots
    // nonzero, so the level is asked for second.
    u32 buffered, cmd, res, shots, lvl;
    Lines expected;
    // Frame 35.5 ignores command 2 and leaves aux at 255; frame 36.0 stores 2, so the window
    // includes its first frame.
    u32 aux_after;
  };
  const Case cases[] = {
      {35.5f, 255, 2, 2, 0, 0, {"recoil 7"}, 255},
      {36.0f, 255, 255, 255, 0, 0, {"recoil 7", "buffered", "resolve 255 1", "evade"}, 255},
      {36.0f, 255, 2, 2, 0, 0, {"recoil 7", "buffered", "resolve 2 1", "resolve 2 0", "evade"}, 2},
      {50.0f, 255, 1, 1, 1, 1, {"recoil 7", "buffered", "resolve 1 1", "reset_4372", "gauge_pos", "action 1 1 4", "evade"}, 1},
      {50.0f, 1, 0, 0, 0, 1, {"recoil 7", "reset_4372", "action 1 14 12", "evade"}, 1},
      {50.0f, 1, 0, 0, 1, 0, {"recoil 7", "reset_4372", "gauge_pos", "action 1 14 12", "evade"}, 1},
      {80.0f, 3, 0, 0, 0, 0, {"recoil 7", "evade"}, 3},
  };
  for (const Case& c : cases) {
    command = c.cmd;
    resolved = c.res;
    level = c.lvl;
    psp_store_u8(PC + 1660, c.shots);
    frame_at(C, 0, 2, c.frame, c.buffered);
    EXPECT_EQ(calls(), c.expected) << c.frame << " " << c.buffered;
    EXPECT_EQ(aux(), c.aux_after) << c.frame;
  }
  // Steps above 2 run the main step too; the end of the motion, the recoil, a remote character.
  frame_at(C, 0, 7, 10.0f);
  EXPECT_EQ(calls(), Lines{"recoil 7"});
  contact = 1;
  frame_at(C, 0, 2, 50.0f);
  EXPECT_EQ(calls(), Lines{"recoil 7"});
  // Contact goes back to 0 so that being remote is the only thing left to silence frame 50.
  contact = 0;
  make_remote();
  frame_at(C, 0, 2, 50.0f);
  EXPECT_EQ(calls(), Lines{"recoil 7"});
  motion_running(false);
  // The whole log is change 6 without recoil 7: the motion's end is handled before the recoil, for
  // a remote character too.
  frame_at(C, 0, 2, 50.0f);
  EXPECT_EQ(log, Lines{"change 6"});
}

TEST_F(Kind9ComboAttacksTest, AttackD) {
  fresh();
  tick(D, 0);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1416 2 0", "record 67 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(aux(), 255u);
  EXPECT_EQ(psp_load_u8(PC + 470), 9u);  // not touched
  fresh();
  tick(D, 4);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1421 4 0"}));
  EXPECT_EQ(step(), 1u);
  tick(D, 4);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(D, 4);
  EXPECT_EQ(log, (Lines{"motion 1416 0 8", "record 67 0"}));
  EXPECT_EQ(step(), 2u);

  struct Case {
    f32 frame;
    // With 2 held and the motion over, frame 40 logs the request, while frame 46 logs resolve 2 0
    // and no request: a command whose time has come replaces it.
    bool running;
    u32 buffered, cmd, res, shots, lvl;
    Lines expected;
  };
  const Case cases[] = {
      {25.5f, true, 255, 2, 2, 0, 0, {"recoil 7"}},
      {26.0f, true, 255, 2, 2, 0, 0, {"recoil 7", "buffered", "resolve 2 1"}},
      {40.0f, true, 2, 0, 0, 0, 0, {"recoil 7", "evade"}},
      {40.0f, false, 2, 0, 0, 0, 0, {"recoil 7", "request 2 12 0", "evade"}},  // waiting: the end wins
      {46.0f, false, 2, 0, 0, 0, 0, {"recoil 7", "resolve 2 0", "evade"}},
      {46.0f, true, 1, 0, 0, 1, 1, {"recoil 7", "gauge_pos", "action 1 12 4", "evade"}},
      {46.0f, true, 1, 0, 0, 0, 1, {"recoil 7", "action 1 14 12", "evade"}},
      {90.0f, false, 255, 255, 255, 0, 0, {"recoil 7", "buffered", "resolve 255 1", "request 2 12 0", "evade"}},
  };
  for (const Case& c : cases) {
    command = c.cmd;
    resolved = c.res;
    level = c.lvl;
    psp_store_u8(PC + 1660, c.shots);
    motion_running(c.running);
    frame_at(D, 0, 2, c.frame, c.buffered);
    EXPECT_EQ(calls(), c.expected) << c.frame << " " << c.buffered;
  }
  // A held 1 gives a local character an action at frame 46; a remote one gets none, yet still
  // makes the request once its motion is over.
  make_remote();
  motion_running(false);
  frame_at(D, 0, 2, 50.0f, 1);
  EXPECT_EQ(calls(), (Lines{"recoil 7", "request 2 12 0"}));
  motion_running(true);
  frame_at(D, 0, 2, 50.0f, 1);
  EXPECT_EQ(calls(), Lines{"recoil 7"});
}

TEST_F(Kind9ComboAttacksTest, AttacksAAndBStart) {
  struct Case {
    u32 address, variant;
    Lines expected;
    // busy_after drops as the motion starts later: A gets 25 from frame 10 and 20 from frame 20, B
    // gets 40 from 10 and 33 from 24.
    u32 step_after, busy_after, flags_1040;
  };
  const Case cases[] = {
      {A, 0, {"anim 0 1 0", "motion 1406 4 10", "record 64 0"}, 1, 25, 0},
      {A, 1, {"anim 0 1 0", "motion 1406 4 20", "record 64 0"}, 1, 20, 0},
      {A, 2, {"anim 0 1 0", "motion 1406 4 20", "record 64 0"}, 1, 20, 0},
      {A, 5, {"anim 0 1 0", "motion 1406 4 10", "record 64 0"}, 1, 25, 0},
      {B, 0, {"anim 0 1 0", "motion 1409 4 10", "record 70 0"}, 2, 40, 0x8},
      {B, 1, {"anim 0 1 0", "motion 1010 2 0"}, 1, 40, 0x8},
      {B, 2, {"anim 0 1 0", "motion 1409 4 24", "record 109 0"}, 2, 33, 0x8},
  };
  for (const Case& c : cases) {
    fresh();
    tick(c.address, c.variant);
    EXPECT_EQ(log, c.expected) << c.variant;
    EXPECT_EQ(step(), c.step_after) << c.variant;
    EXPECT_EQ(busy(), c.busy_after) << c.variant;
    EXPECT_EQ(psp_load_u32(PC + 1040), c.flags_1040);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(aux(), 255u);
  }
  fresh();
  tick(B, 1);
  tick(B, 1);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(B, 1);
  // Entering 1409 at frame 42 leaves two frames of push, which stops at 44.
  EXPECT_EQ(log, (Lines{"motion 1409 0 42", "record 70 0"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Kind9ComboAttacksTest, AttacksAAndBWindows) {
  struct Case {
    // s is the step to enter: 1 is A's main step and 2 is B's, with 5 expected to act like 2. A's
    // window takes 54.0 and 99.5 but neither 53.5 nor 100.0.
    u32 address, s;
    f32 frame;
    u32 buffered, cmd, res, shots, lvl;
    Lines expected;
  };
  const Case cases[] = {
      {A, 1, 53.5f, 255, 2, 2, 0, 0, {"recoil 7"}},
      {A, 1, 54.0f, 255, 2, 2, 0, 0, {"recoil 7", "buffered", "resolve 2 1", "resolve 2 0", "evade"}},
      {A, 1, 99.5f, 1, 0, 0, 1, 1, {"recoil 7", "gauge_pos", "action 1 13 4", "evade"}},
      {A, 1, 99.5f, 1, 0, 0, 0, 1, {"recoil 7", "action 1 14 12", "evade"}},
      {A, 1, 100.0f, 255, 2, 2, 0, 0, {"recoil 7", "evade"}},
      {B, 2, 77.5f, 255, 2, 2, 0, 0, {"recoil 7"}},
      {B, 2, 78.0f, 1, 0, 0, 1, 0, {"recoil 7", "gauge_pos", "action 1 14 12", "evade"}},
      {B, 5, 80.0f, 1, 0, 0, 1, 1, {"recoil 7", "gauge_pos", "action 1 12 4", "evade"}},
  };
  for (const Case& c : cases) {
    command = c.cmd;
    resolved = c.res;
    level = c.lvl;
    psp_store_u8(PC + 1660, c.shots);
    psp_store_u16(PC + 804, 1406);
    frame_at(c.address, 0, c.s, c.frame, c.buffered);
    EXPECT_EQ(calls(), c.expected) << c.frame;
  }
  motion_running(false);
  frame_at(A, 0, 1, 60.0f);
  EXPECT_EQ(log, Lines{"change 4"});
}

// While motion 1409 is below frame 44, the push adds 4 times the values at +48 and +56 to those at
// +512 and +520. The remote row expects it too, so it must not depend on local control.
TEST_F(Kind9ComboAttacksTest, AttackBPushesAlongTheFacingBelow44) {
  struct Case {
    u32 motion;
    f32 frame;
    bool remote, pushes;
  };
  const Case cases[] = {{1409, 43.5f, false, true}, {1409, 44.0f, false, false}, {1010, 10.0f, false, false},
                        {1409, 10.0f, true, true}};
  for (const Case& c : cases) {
    // Nothing in the loop undoes make_remote(), so the remote row has to stay last.
    if (c.remote) make_remote();
    set_f(48, 0.5f);
    // If the push reached the middle value as well, +516 would become 2 + 4 x 9 = 38 instead of
    // staying 2.
    set_f(52, 9.0f);
    set_f(56, -0.25f);
    // The push changes these fields in place, so each row needs them reset.
    set_f(512, 1.0f);
    set_f(516, 2.0f);
    set_f(520, 3.0f);
    psp_store_u16(PC + 804, c.motion);
    frame_at(B, 0, 2, c.frame);
    EXPECT_EQ(f(512), c.pushes ? 3.0f : 1.0f) << c.frame;   // 1 + 4 x 0.5
    EXPECT_EQ(f(520), c.pushes ? 2.0f : 3.0f) << c.frame;   // 3 + 4 x -0.25
    EXPECT_EQ(f(516), 2.0f);
    if (c.remote) {
      EXPECT_EQ(calls(), Lines{"recoil 7"});
    }
  }
}

}  // namespace
