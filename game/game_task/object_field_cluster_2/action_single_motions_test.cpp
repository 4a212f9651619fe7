/*
 * Runs the player actions that are built around one or two motions, a tick at a time, and checks
 * what each tick leaves behind. Faked engine functions append a short text to the log, so an
 * expected log fixes the calls, their order and the arguments that matter, for that tick alone.
 * The rest is read from guest memory at offsets from PC. A test either lets the action walk
 * through its steps from 0 or plants a step, and uses motion_running, at_frame or window to say
 * what the animation reports.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

// Guest addresses that SetUp stores behind two globals. The spawn and floor fakes compare them
// with a0, so an action that passes anything else fails inside the fake.
constexpr u32 COLLISION_MAP = 0x08C3C000;
constexpr u32 TASK_OBJECTS = 0x08C3E000;

class SingleMotionsTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u32(0x09C18FD0, TASK_OBJECTS);
    // The register list decides what is logged after the name: boost and align log the name alone,
    // gauge and step add a1, select adds a1 and a2.
    pc_logged(gt::skill_motion_bonus_apply::address, "boost", {});
    pc_logged(gt::cx_counter_step_fps::address, "gauge", {R_A1});
    pc_logged(gt::player_step_along_facing::address, "step", {R_A1});
    pc_logged(gt::player_face_flagged_contact::address, "align", {});
    pc_logged(gt::player_input_action_select::address, "select", {R_A1, R_A2});
    fake_fn(gt::spawn_task_object_20::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TASK_OBJECTS);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("spawn20 " + num(kit::reg(R_A2)));
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
    fake_fn(gs::floor_height_query::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
      EXPECT_EQ(kit::reg(R_A1), PC);
      // a2 points to four consecutive floats in guest memory, which are logged as the query point.
      const u32 p = kit::reg(R_A2);
      log.push_back("floor " + fnum(psp_load_float(p)) + " " + fnum(psp_load_float(p + 4)) + " " +
                    fnum(psp_load_float(p + 8)) + " " + fnum(psp_load_float(p + 12)));
      // The height goes out through a3 whatever the answer is, so an action that ignored v0 would
      // give itself away by using 40.
      psp_store_float(kit::reg(R_A3), 40.0f);
      kit::reg(R_V0) = floor_answer;
    });
  }
  // What the floor query returns in v0; 1 is the answer after which the action takes the height.
  u32 floor_answer = 1;
};

TEST_F(SingleMotionsTest, Motion7ThenAction24ForTheLocalPlayer) {
  // Nonzero seeds, so that the zeros expected below must have been written by the starting tick.
  psp_store_u32(PC + 1012, 3);
  psp_store_u32(PC + 1044, 3);
  tick(gt::action_motion7_then_24::address);
  EXPECT_EQ(log, (Log{"motion 7 2 0", "anim 0 0 0", "boost"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  tick(gt::action_motion7_then_24::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  // Steps 1, 3 and 200 behave alike once the motion has ended, and the request does not advance
  // the step.
  for (u32 s : {1u, 3u, 200u}) {
    set_step(s);
    tick(gt::action_motion7_then_24::address);
    EXPECT_EQ(log, (Log{"request 0 24 12"}));
    EXPECT_EQ(step(), s);
  }
}

// The same ended motion 7 that makes the local player request action 24 only starts motion 8 here,
// with no request in the log.
TEST_F(SingleMotionsTest, Motion7OfAnotherPlayerHoldsMotion8) {
  make_remote();
  set_step(1);
  motion_running(false);
  tick(gt::action_motion7_then_24::address);
  EXPECT_EQ(log, (Log{"motion 8 6 0"}));
  EXPECT_EQ(step(), 2u);
  tick(gt::action_motion7_then_24::address);  // step 2 holds even after motion 8 ends
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(step(), 2u);
}

TEST_F(SingleMotionsTest, ForwardStepLandsOnTheFloorAhead) {
  // 0xFFFFFFFF is nonzero but still counts as no floor: only exactly 1 replaces the height.
  for (u32 answer : {1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(answer);
    floor_answer = answer;
    set_step(0);
    psp_store_u16(PC + 698, 0);
    // Only the low 16 bits reach +800: 0x1ABCD becomes 0xABCD.
    psp_store_u32(PC + 500, 0x1ABCD);
    psp_store_u32(PC + 1012, 4);
    // The step adds 55 times the vector at +48 to the position at +512: 1 + 55 * 0.5 = 28.5, 2 +
    // 55 * 0.25 = 15.75 and 3 - 55 = -52, which is the point the floor query receives.
    set_f(512, 1.0f);
    set_f(516, 2.0f);
    set_f(520, 3.0f);
    set_f(48, 0.5f);
    set_f(52, 0.25f);
    set_f(56, -1.0f);
    // With 9 left in f20, the fourth float of the query must still be 0.
    guest_regs.f[20] = 9.0f;
    tick(gt::action_step_forward_55::address);
    EXPECT_EQ(log, (Log{"motion 18 0 88", "floor 28.5 15.75 -52 0", "anim 0 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    EXPECT_EQ(psp_load_u16(PC + 800), 0xABCDu);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(f(512), 28.5f);
    // The vertical part of the step, 55 * 0.25 = 13.75, is added on top of the floor as well: 40 +
    // 13.75 = 53.75 with a floor, 2 + 13.75 = 15.75 without.
    EXPECT_EQ(f(516), (answer == 1 ? 40.0f : 2.0f) + 13.75f);
    EXPECT_EQ(f(520), -52.0f);
  }
  tick(gt::action_step_forward_55::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  // Cleared so that the 2 read afterwards must come from this tick: the value is renewed on the
  // ending tick too, not just at the start.
  psp_store_u16(PC + 698, 0);
  tick(gt::action_step_forward_55::address);
  EXPECT_EQ(log, (Log{"change 6"}));
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
}

TEST_F(SingleMotionsTest, GaugeRestRunsMotion5For150FramesThenMotion6) {
  // 0x18 has bits 0x8 and 0x10 set; the start clears 0x8 and must keep 0x10.
  psp_store_u32(PC + 1040, 0x18);
  psp_store_u32(PC + 1012, 6);
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4", "anim 0 0 0", "motion 5 4 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 150u);
  // The start tick sets the counter to 150 without using any of it. These 149 ticks bring it down
  // to 1, and the tick after the loop reaches 0 and starts motion 6.
  for (int n = 1; n < 150; ++n) {
    tick(gt::action_gauge_rest::address);
    ASSERT_EQ(log, (Log{"gauge 4"})) << n;
  }
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4", "motion 6 4 0"}));
  EXPECT_EQ(step(), 3u);
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4"}));
  motion_running(false);
  psp_store_u16(PC + 1582, 0xFF38);  // the maximum is passed signed: -200
  // The regular gauge 4 is logged first even on the ending tick, followed by the halfword at +1582
  // as its own gauge call.
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4", "gauge -200", "change 6"}));
}

TEST_F(SingleMotionsTest, GaugeRestStepOneAndSpentCountersMoveOn) {
  // Step 1 counts down just as step 2 does, although the start goes straight to step 2. A counter
  // of 1 drops to 0 and one of 0 to -1, and both move on, because the test is for zero or less.
  for (u32 s : {1u, 2u}) {
    for (u32 counter : {1u, 0u, 0x80000000u}) {
      SCOPED_TRACE(std::to_string(s) + " counter " + std::to_string(counter));
      set_step(s);
      psp_store_u32(PC + 1044, counter);
      tick(gt::action_gauge_rest::address);
      const bool moves = counter != 0x80000000u;  // 0x80000000 - 1 is positive again
      EXPECT_EQ(log, moves ? (Log{"gauge 4", "motion 6 4 0"}) : (Log{"gauge 4"}));
      EXPECT_EQ(step(), moves ? s + 1 : s);
    }
  }
}

TEST_F(SingleMotionsTest, Motion19SetsTheCameraRecord) {
  psp_store_u8(PC + 668, 4);
  tick(gt::action_motion19_camera::address);
  EXPECT_EQ(log, (Log{"anim 32768 0 0", "motion 19 2 0", "camera 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  tick(gt::action_motion19_camera::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  tick(gt::action_motion19_camera::address);
  EXPECT_EQ(log, (Log{"change 8"}));
}

// The advance also runs on the starting tick, but not on the tick that finds the motion ended.
TEST_F(SingleMotionsTest, Motion36AdvancesWhileItRuns) {
  tick(gt::action_motion36_advance::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 36 6 0", "step 1"}));
  EXPECT_EQ(step(), 1u);
  tick(gt::action_motion36_advance::address);
  EXPECT_EQ(log, (Log{"step 1"}));
  motion_running(false);
  tick(gt::action_motion36_advance::address);
  EXPECT_EQ(log, (Log{"change 6"}));
}

TEST_F(SingleMotionsTest, Motion34AdvanceAsksForAction39FromFrame90) {
  psp_store_u8(PC + 668, 2);
  tick(gt::action_motion34_advance::address);
  EXPECT_EQ(log, (Log{"anim 2 0 0", "align", "motion 34 4 0", "step 1"}));
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  motion_running(false);  // the end is not tested
  // The request starts at exactly 90 and is made again at 120, so it depends on having reached the
  // frame, not on crossing it. The advance goes on after the request.
  for (f32 at : {89.0f, 90.0f, 120.0f}) {
    SCOPED_TRACE(at);
    at_frame(at);
    psp_store_u16(PC + 698, 0);
    tick(gt::action_motion34_advance::address);
    EXPECT_EQ(log, at >= 90.0f ? (Log{"reached 90", "request 0 39 0", "step 1"}) : (Log{"reached 90", "step 1"}));
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  }
}

TEST_F(SingleMotionsTest, Motion30RunsTheChooserEveryFrame) {
  // Bit 0x4 is added to the flags at +1556 and the 0x100 already there survives.
  psp_store_u32(PC + 1556, 0x100);
  tick(gt::action_motion30_follow::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "flags_set 0x2000000", "motion 30 4 0", "select 0 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x104u);
  at_frame(9.0f);
  tick(gt::action_motion30_follow::address);
  EXPECT_EQ(log, (Log{"reached 10", "select 0 0"}));
  // From frame 10 the chooser gets 2 in a1 instead of 0. Once the motion has ended the frame is no
  // longer tested, so the last tick passes 0 again although at_frame still says 10.
  at_frame(10.0f);
  tick(gt::action_motion30_follow::address);
  EXPECT_EQ(log, (Log{"reached 10", "select 2 0"}));
  motion_running(false);
  tick(gt::action_motion30_follow::address);
  EXPECT_EQ(log, (Log{"change 10", "select 0 0"}));
}

TEST_F(SingleMotionsTest, Motion429TurnsHalfAroundOnce) {
  // Half a turn is 0x8000 and the result is kept to 16 bits: 0x29000 + 0x8000 = 0x31000, which
  // leaves 0x1000.
  psp_store_u32(PC + 500, 0x29000);
  psp_store_u32(PC + 1040, 0x9);
  psp_store_u32(PC + 1012, 7);
  tick(gt::action_turn_about_429::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 429 0 0"}));
  EXPECT_EQ(psp_load_u32(PC + 500), 0x1000u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x1000u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  // Bit 0x1 is raised again to show that it is cleared on later ticks too, while the heading must
  // not turn a second time.
  psp_store_u32(PC + 1040, 0x9);
  tick(gt::action_turn_about_429::address);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(psp_load_u32(PC + 500), 0x1000u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  motion_running(false);
  tick(gt::action_turn_about_429::address);
  EXPECT_EQ(log, (Log{"change 6"}));
}

TEST_F(SingleMotionsTest, Motions211And212WithTheCameraAndTaskObject) {
  tick(gt::action_motion211_212_camera::address);
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 211 4 0", "timer_update 0", "camera 5", "spawn20 1"}));
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  // The value at +156 is the frame handed to the window test, hence "window 33" in the log.
  set_f(156, 33.0f);
  window = 0;
  motion_running(false);  // only the end-frame crossing moves on
  tick(gt::action_motion211_212_camera::address);
  EXPECT_EQ(log, (Log{"window 33"}));
  EXPECT_EQ(step(), 1u);
  window = 1;
  tick(gt::action_motion211_212_camera::address);
  EXPECT_EQ(log, (Log{"window 33", "motion 212 2 0"}));
  EXPECT_EQ(step(), 2u);
  motion_running(true);
  tick(gt::action_motion211_212_camera::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  // A step above 2 ends the action in the same way: the ended motion gives change 4.
  set_step(5);
  tick(gt::action_motion211_212_camera::address);
  EXPECT_EQ(log, (Log{"change 4"}));
}

}  // namespace
