/*
 * Drives the attack and command actions one call at a time on a fake character and compares the
 * log of outgoing calls, in order, with the expected lines. A test first ticks an action through
 * its start and lead-in, then places it at a chosen step and frame to probe both sides of its
 * window bounds. State is set and read by raw offsets in guest memory, so the tests also pin the
 * layout the actions rely on. The log, the contact result and the crossed frames belong to the
 * fixture and carry over between cases, which makes the order of statements matter. The stance has
 * no test here.
 */
#include "game/game_task/object_field_cluster_3/set439_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

// The actions are called by their guest address, so one table of cases can mix several of them.
constexpr u32 COMBO_A = gt::player_combo_attack_a::address;
constexpr u32 COMBO_B = gt::player_combo_attack_b::address;
constexpr u32 R_FOLLOW = gt::player_attack_r_followup::address;
constexpr u32 LEAD_IN = gt::player_lead_in_attack_r_followup::address;
constexpr u32 COMMAND = gt::player_attack_command_followup::address;
constexpr u32 TABLE_ATTACK = gt::player_table_attack::address;
constexpr u32 A1412 = gt::player_action_1412::address;
constexpr u32 A1413 = gt::player_action_1413::address;
constexpr u32 A1403 = gt::player_action_1403::address;

class Set439ActionsTest : public Set439Test {};

// Checks the first call of both combo attacks and, for variants 3 and 4 of attack A, the change
// from lead-in to main motion.
TEST_F(Set439ActionsTest, ComboAttackStarts) {
  // first is the log of the starting call, second the log once the lead-in has ended. An empty
  // second marks a start without a lead-in.
  struct Case {
    u32 address, variant;
    Lines first, second;
    u32 quest_after;
  };
  // The quest word starts at 0x800, as the untouched cases show. Variant 4 adds 0x1000 and gives
  // 0x1800; variant 3 clears 0x800 and gives 0.
  const Case cases[] = {
      {COMBO_A, 0, {"anim 0 1 0", "motion 1401 4 0", "record 81 0", "timer_update 0"}, {}, 0x800},
      {COMBO_A, 4, {"anim 0 1 0", "motion 1430 4 0", "timer_update 0"},
       {"motion 1401 0 10", "timer_update 0", "record 81 0"}, 0x1800},
      {COMBO_A, 3, {"anim 0 1 0", "motion 1006 2 0", "timer_update 0"},
       {"motion 1401 0 26", "timer_update 0", "record 99 0"}, 0x0},
      {COMBO_B, 0, {"motion 1402 4 0", "timer_update 0", "record 82 0", "anim 0 1 0"}, {}, 0x800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    start_fresh();
    tick(c.address, c.variant);
    EXPECT_EQ(log, c.first);
    EXPECT_EQ(busy(), 50u);
    EXPECT_EQ(substep(), 0u);
    EXPECT_EQ(aux(), 0u);
    // Attack A raises bit 8 for the R latch, while attack B must leave the word alone.
    EXPECT_EQ(psp_load_u32(PC + 1040), c.address == COMBO_A ? 0x8u : 0u);
    if (!c.second.empty()) {
      EXPECT_EQ(step(), 1u);
      // A tick while the lead-in still runs must make no call at all.
      tick(c.address, c.variant);
      EXPECT_EQ(log, Lines{});
      motion_running(false);
      tick(c.address, c.variant);
      EXPECT_EQ(log, c.second);
      EXPECT_EQ(step(), 2u);
    } else {
      // The attack step has a different number in the two actions: 2 in A, where 1 is the lead-in,
      // and 1 in B.
      EXPECT_EQ(step(), c.address == COMBO_A ? 2u : 1u);
    }
    EXPECT_EQ(psp_load_u32(PC + 4380), c.quest_after);
  }
}

// Walks the latch, follow-up, interrupt and combo ranges, mostly in pairs half a frame below a
// bound and exactly on it.
TEST_F(Set439ActionsTest, ComboAttackWindows) {
  struct Case {
    u32 address;
    f32 frame;
    u32 latched, flags, pressed;
    Lines expected;
    u32 latched_after;
  };
  // 0x200 is the R press and 0x8 the bit that allows it. A press of 0x100, a missing bit or a
  // frame of 60.0 must each leave the latch at 0.
  const Case cases[] = {
      {COMBO_A, 39.5f, 0, 0x8, 0x200, {"contact_step"}, 0},
      {COMBO_A, 40.0f, 0, 0x8, 0x200, {"contact_step"}, 1},
      {COMBO_A, 40.0f, 0, 0x0, 0x200, {"contact_step"}, 0},
      {COMBO_A, 59.5f, 0, 0x8, 0x100, {"contact_step"}, 0},
      {COMBO_A, 60.0f, 0, 0x8, 0x200, {"contact_step"}, 0},
      {COMBO_A, 60.0f, 1, 0, 0, {"contact_step", "reset_4372", "request 1 22 4"}, 1},
      {COMBO_A, 65.0f, 0, 0, 0, {"contact_step"}, 0},
      {COMBO_A, 70.0f, 0, 0, 0, {"contact_step", "interrupt 0"}, 0},
      {COMBO_A, 80.0f, 0, 0, 0, {"contact_step", "combo 0"}, 0},
      {COMBO_A, 103.5f, 0, 0, 0, {"contact_step", "combo 0"}, 0},
      {COMBO_A, 104.0f, 0, 0, 0, {"contact_step"}, 0},
      {COMBO_B, 41.5f, 0, 0x8, 0x200, {"contact_step"}, 0},
      {COMBO_B, 42.0f, 0, 0x8, 0x200, {"contact_step"}, 1},
      {COMBO_B, 61.5f, 1, 0, 0, {"contact_step"}, 1},
      {COMBO_B, 62.0f, 1, 0, 0, {"contact_step", "request 1 36 4"}, 1},
      {COMBO_B, 75.0f, 0, 0, 0, {"contact_step", "interrupt 1"}, 0},
      {COMBO_B, 90.0f, 0, 0, 0, {"contact_step", "combo 1"}, 0},
  };
  for (const Case& c : cases) {
    // All three inputs are written anew for each row, because the latch set by one row would
    // otherwise carry into the next.
    psp_store_u8(PC + 470, c.latched);
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u32(PC + 1156, c.pressed);
    frame_at(c.address, 0, 2, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.frame;
    EXPECT_EQ(substep(), c.latched_after) << c.frame;
  }
  // A remote copy runs the contact step and the end only.
  make_remote();
  // With this latch at frame 60 a local character would request action 22; the remote one must
  // stop after the contact step.
  psp_store_u8(PC + 470, 1);
  frame_at(COMBO_A, 0, 2, 60.0f);
  EXPECT_EQ(log, Lines{"contact_step"});
  motion_running(false);
  frame_at(COMBO_B, 0, 1, 60.0f);
  EXPECT_EQ(log, (Lines{"contact_step", "change 6"}));
  // The motion is still over from the lines above, so this shows that a contact result of 1 wins
  // over the return to neutral.
  contact = 1;
  frame_at(COMBO_B, 0, 1, 60.0f);
  EXPECT_EQ(log, Lines{"contact_step"});
}

// Covers the two attacks that share the R window, first their starts and then the window in which
// R competes with the combo dispatch.
TEST_F(Set439ActionsTest, LatchedFollowUps) {
  start_fresh();
  tick(R_FOLLOW);
  EXPECT_EQ(log, (Lines{"motion 1404 4 0", "timer_update 0", "record 83 0", "anim 0 1 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(busy(), 30u);
  EXPECT_EQ(substep(), 0u);
  EXPECT_EQ(aux(), 0u);

  start_fresh();
  tick(LEAD_IN, 1);
  EXPECT_EQ(log, (Lines{"motion 1416 4 0", "anim 0 1 0"}));
  EXPECT_EQ(busy(), 30u);
  // The lead-in still runs, so this call stays silent; the next one, after the motion has stopped,
  // starts 1404 from frame 12.
  tick(LEAD_IN, 1);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(LEAD_IN, 1);
  EXPECT_EQ(log, (Lines{"motion 1404 0 12", "timer_update 0", "record 84 0"}));
  EXPECT_EQ(step(), 2u);
  motion_running(true);

  struct Case {
    u32 address, variant, s;
    f32 frame;
    u32 latched, pressed;
    Lines expected;
  };
  // The row with step 5 shows that any step other than 0 counts as the attack. At 70.0 a standing
  // latch no longer requests anything.
  const Case cases[] = {
      {R_FOLLOW, 0, 1, 31.5f, 0, 0x200, {"contact_step"}},
      {R_FOLLOW, 0, 1, 32.0f, 0, 0x200, {"contact_step", "request 1 39 4"}},  // latched and done at once
      {R_FOLLOW, 0, 1, 32.0f, 0, 0, {"contact_step", "combo 2"}},
      {R_FOLLOW, 0, 5, 69.5f, 1, 0, {"contact_step", "request 1 39 4"}},
      {R_FOLLOW, 0, 1, 70.0f, 1, 0, {"contact_step"}},
      {LEAD_IN, 0, 2, 40.0f, 0, 0, {"contact_step", "combo 3"}},
      {LEAD_IN, 0, 2, 40.0f, 0, 0x200, {"contact_step", "request 1 39 4"}},
      {LEAD_IN, 1, 2, 40.0f, 0, 0x200, {"contact_step", "combo 6"}},  // never action 39
      {LEAD_IN, 1, 2, 52.0f, 0, 0x200, {"contact_step"}},
  };
  // Neither attack raises this bit itself, so it has to be set here or no row with an R press
  // would latch.
  psp_store_u32(PC + 1040, 0x8);
  for (const Case& c : cases) {
    psp_store_u8(PC + 470, c.latched);
    psp_store_u32(PC + 1156, c.pressed);
    frame_at(c.address, c.variant, c.s, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.frame;
  }
  make_remote();
  frame_at(R_FOLLOW, 0, 1, 40.0f);
  EXPECT_EQ(log, Lines{"contact_step"});
  // The end of the motion is handled before the local test, so a remote copy returns to neutral as
  // well.
  motion_running(false);
  frame_at(LEAD_IN, 0, 2, 40.0f);
  EXPECT_EQ(log, (Lines{"contact_step", "change 6"}));
}

// Follows a command from its range [2, 30) to the action at frame 32, then the case in which the
// motion ends first.
TEST_F(Set439ActionsTest, CommandFollowUp) {
  start_fresh();
  tick(COMMAND);
  EXPECT_EQ(log, (Lines{"anim 0 0 0", "motion 1429 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(substep(), 0u);
  struct Case {
    f32 frame;
    u32 latched, command, blocked;
    Lines expected;
    u32 latched_after;
  };
  // Commands 1 and 3 latch, while 4 does not. Command 2 fails once for coming at 30.0 and once
  // because input is blocked.
  const Case cases[] = {
      {1.5f, 0, 1, 0, {}, 0},         {2.0f, 0, 1, 0, {}, 1},  {29.5f, 0, 3, 0, {}, 1},
      {30.0f, 0, 2, 0, {}, 0},        {10.0f, 0, 4, 0, {}, 0}, {10.0f, 0, 2, 1, {}, 0},
      {31.5f, 1, 0, 0, {}, 1},        {32.0f, 1, 0, 0, {"action 1 37 12"}, 1},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 470, c.latched);
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 1556, c.blocked);
    frame_at(COMMAND, 0, 1, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.frame;
    EXPECT_EQ(substep(), c.latched_after) << c.frame;
  }
  // Frame 40 with a latch would normally set action 37, but the ended motion is tested first and
  // wins.
  motion_running(false);
  psp_store_u8(PC + 470, 1);
  frame_at(COMMAND, 0, 1, 40.0f);
  EXPECT_EQ(log, Lines{"motion 1401 0 68"});  // no follow-up once the motion has ended
  EXPECT_EQ(step(), 2u);
  // The motion is still marked as over, so this second call ends 1401 too and goes to neutral.
  tick(COMMAND);
  EXPECT_EQ(log, Lines{"change 6"});
  motion_running(true);
  tick(COMMAND);
  EXPECT_EQ(log, Lines{});
}

// Builds its own records and effect frames, then checks both stages, the ending actions, the
// effect and the combo ranges.
TEST_F(Set439ActionsTest, TableAttack) {
  // Records: variant 0 single stage (ending 1, motion 1408, object 90); variant 1 two stage
  // (ending 7, motions 1405 then 1409 from 14, object 91).
  auto record = [](u32 v, u16 ending, u8 two, u16 a, u16 b, u16 start, u8 object) {
    // The write offsets give the record layout: ending at 0, stage flag at 2, motions at 4 and 6,
    // start frame at 8, object at 10. Variant 1 begins 12 bytes after variant 0.
    const u32 r = 0x09C0BB68 + 12 * v;
    psp_store_u16(r, ending);
    psp_store_u8(r + 2, two);
    psp_store_u16(r + 4, a);
    psp_store_u16(r + 6, b);
    psp_store_u16(r + 8, start);
    psp_store_u8(r + 10, object);
  };
  record(0, 1, 0, 1408, 0, 0, 90);
  record(1, 7, 1, 1405, 1409, 14, 91);
  record(2, 3, 0, 1410, 0, 0, 92);
  const u16 effect_frames[4] = {0, 30, 0, 44};
  // Indexed by ending kind: kind 1 has its effect at frame 30 and kind 3 at 44, while 0 and 2 have
  // none.
  for (u32 k = 0; k < 4; ++k) psp_store_u16(0x09C0BB60 + 2 * k, effect_frames[k]);

  start_fresh();
  tick(TABLE_ATTACK, 0);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "sound", "motion 1408 4 0", "record 90 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(busy(), 125u);
  EXPECT_EQ(substep(), 0u);
  EXPECT_EQ(aux(), 0u);
  start_fresh();
  tick(TABLE_ATTACK, 1);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "sound", "motion 1405 4 0"}));
  EXPECT_EQ(step(), 1u);
  tick(TABLE_ATTACK, 1);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(TABLE_ATTACK, 1);
  EXPECT_EQ(log, (Lines{"motion 1409 0 14", "record 91 0"}));
  EXPECT_EQ(step(), 2u);

  // The end requests the ending kind's follow-up with blend 6.
  const u32 ends[3][2] = {{0, 5}, {1, 4}, {2, 7}};
  // The motion is still stopped from the second stage above, so each variant reaches its ending at
  // once, whatever the frame.
  for (const auto& e : ends) {
    frame_at(TABLE_ATTACK, e[0], 2, 10.0f);
    EXPECT_EQ(log, (Lines{"contact_step", "request 1 " + std::to_string(e[1]) + " 6"})) << e[0];
  }
  motion_running(true);

  struct Case {
    u32 variant, motion;
    f32 frame;
    bool crossed;
    u32 done;
    Lines expected;
  };
  const Case cases[] = {
      {0, 1408, 30.0f, true, 0, {"contact_step", "camera 0"}},
      {0, 1408, 30.0f, true, 1, {"contact_step"}},  // once per action
      {2, 1410, 44.0f, true, 0, {"contact_step", "camera 0"}},
      {0, 1408, 111.5f, false, 1, {"contact_step"}},
      {0, 1408, 112.0f, false, 1, {"contact_step", "combo 4"}},
      {0, 1408, 132.0f, false, 1, {"contact_step"}},
      {0, 1409, 128.0f, false, 1, {"contact_step", "combo 4"}},
      {0, 1410, 108.0f, false, 1, {"contact_step", "combo 4"}},
      {0, 1411, 92.0f, false, 1, {"contact_step", "combo 4"}},
      {0, 1411, 112.0f, false, 1, {"contact_step"}},
      {0, 1412, 120.0f, false, 1, {"contact_step"}},
  };
  for (const Case& c : cases) {
    // The crossed frames are set apart from the current frame, so a row can stand on a frame
    // without triggering the effect.
    crossing = c.crossed ? std::set<f32>{c.frame} : std::set<f32>{};
    psp_store_u8(PC + 470, c.done);
    // The motion is overwritten directly, so variant 0 can probe the range of every motion in the
    // table and also 1412, which has none.
    psp_store_u16(PC + 804, c.motion);
    frame_at(TABLE_ATTACK, c.variant, 2, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.motion << " " << c.frame;
    // Holds for every row: done was either 1 from the start or has just been set by the effect.
    EXPECT_EQ(substep(), 1u);
  }
  // Ending kind 2 has no effect frame: no window test at all.
  psp_store_u8(PC + 470, 0);
  record(3, 2, 0, 1408, 0, 0, 93);
  frame_at(TABLE_ATTACK, 3, 2, 10.0f);
  EXPECT_EQ(only("window"), Lines{});
  // At frame 112 the combo range of 1408 is open, yet a contact result of 1 must end the pass
  // before it.
  contact = 1;
  frame_at(TABLE_ATTACK, 0, 2, 112.0f);
  EXPECT_EQ(log, Lines{"contact_step"});
  contact = 0;
  make_remote();
  crossing = {30.0f};
  psp_store_u16(PC + 804, 1408);
  frame_at(TABLE_ATTACK, 0, 2, 112.0f);
  EXPECT_EQ(calls(), (Lines{"contact_step", "camera 0"}));  // the effect before the local test
}

// Checks both starts, the pending request, the timer written on every call and the ending in
// action 5.
TEST_F(Set439ActionsTest, Action1412) {
  start_fresh();
  tick(A1412, 0);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1412 2 0", "timer_update 0", "record 94 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(substep(), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  EXPECT_EQ(busy(), 2u);
  // The attach call appears only for a request other than 0, and the request reads 0 afterwards in
  // both cases.
  for (const u32 request : {0u, 3u}) {
    start_fresh();
    psp_store_u16(PC + 4408, request);
    tick(A1412, 1);
    const Lines want = request != 0 ? Lines{"anim 0 1 0", "motion 1431 4 0", "attach 4"}
                                    : Lines{"anim 0 1 0", "motion 1431 4 0"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
    EXPECT_EQ(step(), 1u);
  }
  // A value of 9 is planted in the timer so that the next call, which only waits, can be seen to
  // put it back to 2.
  psp_store_u16(PC + 1128, 9);
  tick(A1412, 1);
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(busy(), 2u);  // on every call
  motion_running(false);
  tick(A1412, 1);
  EXPECT_EQ(log, (Lines{"motion 1412 0 38", "timer_update 0", "record 94 0"}));
  // The quest word drops to 0 on leaving the lead-in.
  EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
  tick(A1412, 1);
  EXPECT_EQ(log, Lines{"request 1 5 4"});
  motion_running(true);
  tick(A1412, 1);
  EXPECT_EQ(log, Lines{});
}

// Checks the starts by variant, the shared way out of the lead-ins and the dispatch from frame 66
// on.
TEST_F(Set439ActionsTest, Action1413) {
  struct Case {
    u32 variant;
    Lines first;
    u32 step_after;
  };
  const Case cases[] = {
      {0, {"anim 0 1 0", "sound", "motion 1413 2 0", "timer_update 0", "record 95 0"}, 2},
      {1, {"anim 0 1 0", "sound", "motion 1414 2 0"}, 1},
      {2, {"anim 0 1 0", "sound", "motion 1415 2 0"}, 1},
      {3, {"anim 0 1 0", "sound"}, 0},
  };
  for (const Case& c : cases) {
    start_fresh();
    tick(A1413, c.variant);
    EXPECT_EQ(log, c.first) << c.variant;
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(substep(), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  }
  // The last row used variant 3, which leaves the step at 0, so the wait for the lead-in has to be
  // set by hand.
  set_step(1);
  motion_running(false);
  tick(A1413, 1);
  EXPECT_EQ(log, (Lines{"motion 1413 0 26", "timer_update 0", "record 95 0"}));
  tick(A1413, 1);
  EXPECT_EQ(log, Lines{"change 4"});
  motion_running(true);
  frame_at(A1413, 1, 2, 65.5f);
  EXPECT_EQ(calls(), Lines{});
  frame_at(A1413, 1, 2, 66.0f);
  EXPECT_EQ(calls(), Lines{"combo 5"});
  make_remote();
  frame_at(A1413, 1, 2, 66.0f);
  EXPECT_EQ(log, Lines{});
}

// Checks the start, the two timed events alone and together, and both ends of the combo range.
TEST_F(Set439ActionsTest, Action1403) {
  start_fresh();
  tick(A1403);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1403 2 0", "timer_update 0", "record 85 0"}));
  EXPECT_EQ(busy(), 60u);
  EXPECT_EQ(step(), 1u);
  struct Case {
    f32 frame;
    std::set<f32> crossed;
    Lines expected;
  };
  const Case cases[] = {
      {84.0f, {84.0f}, {"record 86 0"}},
      {86.0f, {86.0f}, {"camera 2"}},
      {86.0f, {84.0f, 86.0f}, {"record 86 0", "camera 2"}},
      {99.5f, {}, {}},
      {100.0f, {}, {"combo 4"}},
      {153.5f, {}, {"combo 4"}},
      {154.0f, {}, {}},
  };
  // The third row lists both frames as crossed in one pass and expects the object before the
  // camera call.
  for (const Case& c : cases) {
    crossing = c.crossed;
    frame_at(A1403, 0, 1, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.frame;
  }
  make_remote();
  crossing = {84.0f};
  // Frame 120 lies inside the combo range, so the missing dispatch shows the local test, while the
  // object still appears.
  frame_at(A1403, 0, 1, 120.0f);
  EXPECT_EQ(calls(), Lines{"record 86 0"});
  motion_running(false);
  frame_at(A1403, 0, 5, 120.0f);
  EXPECT_EQ(log, Lines{"change 4"});
}

}  // namespace
