// ResidentActorX's action group A: the dispatcher, the step machines of its twelve actions and
// the frame's second dispatch of a changed action.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

// Entry addresses of the dispatcher's case blocks in code order, so an index here is a block
// number. The fifteenth inner entry, the common return 0x09ae1354, is left out because it is not
// an action.
constexpr u32 CASES[14] = {0x09ae127c, 0x09ae128c, 0x09ae129c, 0x09ae12ac, 0x09ae12bc, 0x09ae12cc, 0x09ae12dc,
                           0x09ae12ec, 0x09ae12fc, 0x09ae130c, 0x09ae131c, 0x09ae132c, 0x09ae133c, 0x09ae134c};
constexpr u32 WORK_AREA = 0x08D00000;

// Replaces the routines the actions call with fakes that check their arguments and log a short
// word. Each test then compares the log of one frame, so both the set of calls and their order
// count.
class ResxGroupATest : public ResxTest {
 protected:
  // The low four bits 0101 masked with 0x0E give 4, hence the "motion 1 0 4" expected in the
  // dispatcher test.
  u32 random = 0x1235;
  u32 yaw_answer = 0;

  void SetUp() override {
    ResxTest::SetUp();
    // The random draws load their first argument through this pointer word; the fake below checks
    // that the loaded value, not the pointer's address, arrives in a0.
    psp_store_u32(0x08A631A0, WORK_AREA);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      log("random");
      reg(R_V0) = random;
    });
    fake_fn(eb::actor_layer_motion_timer_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log("clock");
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      log("yaw");
      reg(R_V0) = yaw_answer;
    });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("975 " + str(reg(R_A1)));
    });
    track(gt::actor_gauge0_end::address, "end0");
    track(gt::actor_gauge0_raise_threshold::address, "raise0");
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 11u);
      // The vector lies in the stack frame of the hold action, so it has to be read here, during
      // the call, before that frame is closed.
      EXPECT_EQ(psp_load_float(reg(R_A2) + 0), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 12), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log("phase");
    });
  }
};

TEST_F(ResxGroupATest, DispatcherRecordsThePairAndRunsTheTablesCase) {
  // What each block logs on its step 0 frame, indexed by block number and not by sub-action.
  const Events first_frames[14] = {{"random", "motion 1 0 4"},
                                   {"motion 1 10 0"},
                                   {"random", "motion 10 6 0"},
                                   {"motion 7 6 0", "clock"},
                                   {"motion 14 6 0", "yaw"},
                                   {"motion 12 6 0"},
                                   {"motion 17 6 0"},
                                   {"motion 14 6 0", "yaw"},
                                   {"motion 14 6 0", "yaw"},
                                   {"motion 11 0 0"},
                                   {"motion 19 6 0"},
                                   {"975 2", "motion 70 0 0", "end0"},
                                   {"raise0", "motion 73 0 0"},
                                   {"motion 72 0 0"}};
  // The n that blocks 4, 7 and 8 hand to the shared face-point routine in a1; 0 marks blocks that
  // pass none.
  const u32 face_counts[14] = {0, 0, 0, 0, 1, 0, 0, 2, 4, 0, 0, 0, 0, 0};
  // The table is filled in reverse, so sub-action 0 runs block 13 and sub-action 5 runs block 8
  // with n = 4. A dispatcher that picked blocks by number without reading the table would fail.
  for (u32 s = 0; s < 14; ++s) psp_store_u32(RESX_GROUP_A_CASES + 4 * s, CASES[13 - s]);
  reg(R_SP) = STACK_TOP - 0x100;
  // Sub-actions 14 and 15 lie past the table: the pair is still recorded, but no block runs and
  // the step stays 0.
  for (u32 s = 0; s < 16; ++s) {
    SCOPED_TRACE(s);
    events.clear();
    set_step(0);
    psp_store_u32(ACTOR + 1044, 0xDEAD0003);
    pair(0x2A, s);
    step(gt::resx_group_a_dispatch::address);
    EXPECT_EQ(u8_at(1120), 0x2Au);
    EXPECT_EQ(u8_at(1121), s);
    const u32 block = 13 - s;
    EXPECT_EQ(take(), s < 14 ? first_frames[block] : Events{});
    EXPECT_EQ(step_byte(), s < 14 ? 1u : 0u);
    if (s < 14 && face_counts[block] != 0) {
      EXPECT_EQ(u32_at(1044), face_counts[block]);
    }
  }
}

TEST_F(ResxGroupATest, SingleMotionActionsEndWhenLayerZeroIsOver) {
  // These seven share one shape: step 0 starts a motion, step 1 waits for layer 0 to end, and a
  // later step does nothing.
  const u32 routines[] = {gt::resx_action_play_once_12::address, gt::resx_action_play_once_17::address,
                          gt::resx_action_play_once_11::address,  gt::resx_action_play_once_19::address,
                          gt::resx_action_motion1_blended::address, gt::resx_action_motion1_random_start::address,
                          gt::resx_action_about_face::address};
  for (u32 address : routines) {
    SCOPED_TRACE(testing::Message() << std::hex << address);
    set_step(0);
    // A nonzero value beforehand makes the clearing at step 0 visible.
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u32(ACTOR + 1044, 0xDEAD0003);
    step(address);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    if (address == gt::resx_action_motion1_blended::address) { EXPECT_EQ(u32_at(1044), 80u); }  // its countdown
    events.clear();
    playing(true);
    step(address);
    EXPECT_EQ(take(), Events{});
    playing(false);
    step(address);
    EXPECT_EQ(take(), (Events{"change 0 1 0"}));  // through the end of an action
    EXPECT_EQ(u8_at(1205), 1u);
    // Step 2 matches neither branch, so even with the motion over the action must not be ended a
    // second time.
    set_step(2);
    step(address);
    EXPECT_EQ(take(), Events{});
  }
}

TEST_F(ResxGroupATest, RandomStartTakesAnEvenFrameUpTo14) {
  // The mask keeps bits 1 to 3: 0x000F and 0xFFFF give 14, 0x0001 and 0x0010 give 0, 0x1236 gives
  // 6.
  for (u32 r : {0x0000u, 0x0001u, 0x000Fu, 0xFFFFu, 0x0010u, 0x1236u}) {
    SCOPED_TRACE(r);
    events.clear();
    random = r;
    set_step(0);
    step(gt::resx_action_motion1_random_start::address);
    EXPECT_EQ(take(), (Events{"random", "motion 1 0 " + str(r & 0x0E)}));
  }
}

TEST_F(ResxGroupATest, LoopThenCloseLoopsThirtyToEightyNineFrames) {
  // 0 gives the shortest loop, 30, and 59 the longest, 89; 60 wraps to 30 again, and 0xFFFF leaves
  // 15, so 45.
  for (u32 r : {0u, 59u, 60u, 0xFFFFu, 5u}) {
    SCOPED_TRACE(r);
    random = r;
    set_step(0);
    step(gt::resx_action_loop_then_close::address);
    const u32 loop = 30 + (r & 0xFFFF) % 60;
    EXPECT_EQ(u32_at(1044), loop);
    events.clear();
    u32 frames = 0;
    // The motion counts as playing throughout, which shows that the loop ends by its timer alone
    // and that the closing motion is then waited for.
    playing(true);
    // The cap of 200, well above the longest loop of 89, keeps a timer that never runs out from
    // hanging the test.
    while (step_byte() == 1 && frames < 200) {
      step(gt::resx_action_loop_then_close::address);
      ++frames;
    }
    EXPECT_EQ(frames, loop);
    EXPECT_EQ(take(), (Events{"motion 13 6 0"}));
    step(gt::resx_action_loop_then_close::address);
    EXPECT_EQ(take(), Events{});
    playing(false);
    step(gt::resx_action_loop_then_close::address);
    EXPECT_EQ(take(), (Events{"change 0 1 0"}));
  }
}

TEST_F(ResxGroupATest, ClockedMotionEndsAtTheClocksLimit) {
  // The clock is compared as a signed number, so 0x80000000 is negative and does not end the
  // action, while 240 itself does.
  for (u32 clock : {0u, 239u, 0x80000000u, 240u, 241u}) {
    SCOPED_TRACE(clock);
    events.clear();
    set_step(1);
    psp_store_u32(ACTOR + 1012, clock);
    step(gt::resx_action_motion7_clocked::address);
    EXPECT_EQ(take(), clock == 240 || clock == 241 ? (Events{"change 0 1 0"}) : Events{});
  }
}

TEST_F(ResxGroupATest, FacePointTurnsAtMost512AndCountsOnlyAtTheMotionsEnd) {
  struct Case {
    u32 yaw, target, turned;
  };
  // Each row is the yaw before, the goal, and the yaw after one frame. From 0x0100 to 0xFF00 the
  // short way is 512 down, which takes the 32-bit word below zero to 0xFFFFFF00.
  const Case cases[] = {
      {0x1000, 0x9000, 0x1000 - 512},   // exactly behind: the negative way
      {0x1000, 0x8FFF, 0x1000 + 512},
      {0x1000, 0x1100, 0x1100},         // within 512: reached at once
      {0x1000, 0x0F00, 0x0F00},
      {0x1FFF0, 0x0010, 0x20010},       // the yaw word is stepped unwrapped
      {0x0100, 0xFF00, 0xFFFFFF00},
      {0x2000, 0x2000, 0x2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.yaw << " " << c.target);
    events.clear();
    // Junk in the upper half shows that only the low 16 bits of the answer are stored as the goal.
    yaw_answer = 0xABCD0000 | c.target;
    psp_store_u32(ACTOR + 500, c.yaw);
    set_step(0);
    // The routine takes n in a1 as well as the actor in a0, so both registers are loaded by hand
    // before every run.
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;
    run(gt::resx_action_face_point::address);
    EXPECT_EQ(u32_at(1124), c.target);
    EXPECT_EQ(u32_at(1044), 3u);
    psp_store_u32(ACTOR + 1124, 0x55550000 | c.target);
    playing(true);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;
    run(gt::resx_action_face_point::address);
    EXPECT_EQ(u32_at(500), c.turned);
    EXPECT_EQ(u32_at(1124), c.target);  // rewritten zero-extended
    EXPECT_EQ(u32_at(1044), 3u);        // no count while the motion plays
  }
  // The wait: n frames at the motion's end.
  events.clear();
  // The last case left the timer at 3 and the step at 1. The count drops only on frames where the
  // motion is over, so the third such frame ends the action.
  playing(false);
  for (u32 frame = 1; frame <= 3; ++frame) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;
    run(gt::resx_action_face_point::address);
    EXPECT_EQ(take(), frame == 3 ? (Events{"change 0 1 0"}) : Events{}) << frame;
  }
}

TEST_F(ResxGroupATest, Gauge0HoldRunsItsCountThenAsksForTheNextAction) {
  for (u32 count : {3u, 1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    set_step(0);
    // Step 0 of the hold never writes this timer, so the count must be in place before the action
    // begins.
    psp_store_u32(ACTOR + 1044, count);
    step(gt::resx_action_gauge0_hold::address);
    events.clear();
    // Counts of 1, 0 and -1 all end on the first held frame, because the countdown is signed and
    // is tested after the effect call.
    const u32 frames = kit::as_signed(count) > 1 ? count : 1;
    for (u32 i = 1; i <= frames; ++i) {
      // Wiping the mark before each frame proves that the routine writes it every time, not just
      // at the start.
      psp_store_u8(ACTOR + 1206, 0);
      step(gt::resx_action_gauge0_hold::address);
      EXPECT_EQ(u8_at(1206), 2u);
      EXPECT_EQ(take(), i == frames ? (Events{"975 2", "phase", "change 0 11 4"}) : (Events{"975 2", "phase"})) << i;
    }
    // At step 2 only the work ahead of the step test is left: the mark and the +975 call.
    set_step(2);
    step(gt::resx_action_gauge0_hold::address);
    EXPECT_EQ(take(), (Events{"975 2"}));
  }
}

TEST_F(ResxGroupATest, Gauge0RecoverClearsItsMarkAndAsksForTheNextAction) {
  set_step(0);
  step(gt::resx_action_gauge0_recover::address);
  EXPECT_EQ(u8_at(1206), 2u);
  events.clear();
  playing(true);
  step(gt::resx_action_gauge0_recover::address);
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(u8_at(1206), 2u);
  playing(false);
  step(gt::resx_action_gauge0_recover::address);
  EXPECT_EQ(take(), (Events{"change 0 9 4"}));
  // The mark is set at the top of every frame, so the ending frame has to clear it afterwards for
  // 0 to remain.
  EXPECT_EQ(u8_at(1206), 0u);
}

TEST_F(ResxGroupATest, AboutFaceTurnsHalfATurnOnce) {
  psp_store_u32(ACTOR + 500, 0xC000);
  set_step(0);
  step(gt::resx_action_about_face::address);
  // 0xC000 plus the half turn 0x8000 is kept as 0x14000; the yaw word is not wrapped to 16 bits.
  EXPECT_EQ(u32_at(500), 0x14000u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(1216), 2u);
  playing(true);
  for (int i = 0; i < 3; ++i) {
    psp_store_u8(ACTOR + 1216, 0);
    step(gt::resx_action_about_face::address);
    EXPECT_EQ(u8_at(1216), 2u);
  }
  // The turn belongs to step 0 alone; repeating it on later frames would swing the actor back and
  // forth.
  EXPECT_EQ(u32_at(500), 0x14000u);
}

TEST_F(ResxGroupATest, ActionChangedInTheFrameRunsAgainOnceInTheSameFrame) {
  applying_changes();
  fake_fn(gt::actor_update_vitals::address, [this] { reg(R_V0) = 19; });
  track(gt::actor_countdown_1912_tick::address, "tick");
  track(gt::actor_clear_bytes_975_1555::address, "clear1555");
  psp_store_u32(RESX_ACTIONS, 0x09ae39d4);       // action 0: group A
  psp_store_u32(RESX_GROUP_A_CASES + 4 * 5, CASES[5]);  // (0, 5): motion 12
  psp_store_u32(RESX_GROUP_A_CASES + 4 * 1, CASES[6]);  // (0, 1): motion 17
  pair(0, 5);
  // Starting at step 1 with the motion already over makes the first run end its action at once.
  set_step(1);
  playing(false);
  step(gt::resx_update::address);
  // The first run ends (0, 5) with (0, 1); the second starts (0, 1) in the same frame.
  EXPECT_EQ(take(), (Events{"tick", "clear1555", "change 0 1 0", "motion 17 6 0"}));
  EXPECT_EQ(u8_at(1207), 0u);
  EXPECT_EQ(step_byte(), 1u);
  step(gt::resx_update::address);
  // The motion still counts as over, so (0, 1) ends and is started afresh. A single "motion 17"
  // per update shows that the rerun happens once and does not chain.
  EXPECT_EQ(take(), (Events{"tick", "clear1555", "change 0 1 0", "motion 17 6 0"}));  // over again
}

}  // namespace
