// The forward advance until the ground drops away, the play-until-done action and the airborne
// arc with its landing by air time; every frame's periodic spawn.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// The callees are replaced by fakes that append to one log, so a test compares both the set of
// calls and their order. The log starts empty at each tick, while character memory carries over
// from one tick to the next.
class AdvanceTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    // The stack pointer is kept here, while the action's frame is open, so that a test can read
    // the vector scratch after the action has returned.
    fake_fn(eb::ground_drop_ahead_test::address, [this] {
      frame_sp = kit::reg(R_SP);
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("drop " + num(kit::reg(R_A1)) + " " + fnum(guest_regs.f[12]) + " " + fnum(guest_regs.f[13]));
      kit::reg(R_V0) = drop;
    });
    logged(eb::actor_vertical_accel_set::address, "arc_gravity", {R_A1});
    fake_fn(eb::player_save_list_contains::address, [this] {
      log.push_back("save_list " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = soft_landing ? 0x201 : 0x200;  // only the low byte counts
    });
    // Orientation: sideways (0.8, 0, -0.6), up (0, 1, 0), facing (0.6, 0, 0.8).
    const f32 rows[12] = {0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0};
    // The three rows are perpendicular and of unit length (0.64 + 0.36 = 1), so a move keeps its
    // length. The unequal x and z parts would show up swapped rows or columns.
    for (u32 i = 0; i < 12; ++i) set_f(16 + 4 * i, rows[i]);
  }
  void place(f32 x, f32 y, f32 z) {
    set_f(512, x);
    set_f(516, y);
    set_f(520, z);
  }

  // A whole word rather than a bool, because the advance tests all of v0 and not just its low
  // byte.
  u32 drop = 0;
  // Takes effect only on landings with an air time of 50 or more; shorter ones never ask the list.
  bool soft_landing = false;
};

TEST_F(AdvanceTest, AdvanceSetUpByMotionSelector) {
  // The selector is tested only against zero, so 0x80 picks motion 59 just as 1 does.
  for (u32 selector : {0u, 1u, 0x80u}) {
    SCOPED_TRACE(selector);
    // The set-up frame leaves the step at 1, so each pass has to put it back to 0 to reach the
    // set-up again.
    set_step(0);
    psp_store_u8(PC + 1248, selector);
    psp_store_u16(GAME_STATE + 28, 20);
    tick(gt::player_action_advance::address);
    EXPECT_EQ(log, (Log{selector == 0 ? "motion 53 4 0" : "motion 59 4 0", "timer_update 0", "anim 0 0 0",
                        "flags_set 0x2000200", "spawn1b 1"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 20u);
    EXPECT_EQ(psp_load_u16(PC + 1584), 30u);
  }
}

TEST_F(AdvanceTest, AdvanceMovesFiveAlongTheFacingWithTheCommonChecks) {
  set_step(1);
  place(10.0f, 20.0f, 30.0f);
  // One above zero: the first tick takes it to 0, and the second shows that the countdown does not
  // go below that.
  psp_store_u32(PC + 1044, 1);
  psp_store_u16(PC + 4422, 0);  // the common checks end the state gauge: (2, 28)
  tick(gt::player_action_advance::address);
  EXPECT_EQ(log, (Log{"drop 0 85 -60", "request 2 28 0"}));
  EXPECT_EQ(f(512), 10.0f + 5.0f * 0.6f);
  // The advance adds only x and z to the position; height is left alone.
  EXPECT_EQ(f(516), 20.0f);
  EXPECT_EQ(f(520), 30.0f + 5.0f * 0.8f);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  // The frame: the result (5 x the facing row, w 0) and the local vector (0, 0, 5, 0).
  const f32 frame[8] = {3.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 5.0f, 0.0f};
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_NEAR(frame_float(16 + 4 * i), frame[i], 1e-6) << i;
  }
  // The two w words are compared as bits, since the tolerance above would also accept a tiny value
  // or a negative zero.
  EXPECT_EQ(psp_load_u32(frame_sp + 28), 0u);
  EXPECT_EQ(psp_load_u32(frame_sp + 44), 0u);
  psp_store_u16(GAME_STATE + 28, 30);
  tick(gt::player_action_advance::address);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);  // held at 0
  EXPECT_EQ(log.back(), "spawn1b 1");
}

TEST_F(AdvanceTest, ADropAheadEndsTheAdvanceFacingTheYaw) {
  set_step(1);
  place(10.0f, 20.0f, 30.0f);
  // Wider than 16 bits on purpose: the yaw target is a halfword, so only 0xABCD arrives there.
  psp_store_u32(PC + 500, 0x2ABCD);
  // An empty gauge and a spawning frame count would each add a log entry if the action went on
  // past the drop test. Their absence shows the early return, as does the timer staying at 5.
  psp_store_u16(PC + 4422, 0);
  psp_store_u16(GAME_STATE + 28, 20);
  psp_store_u32(PC + 1044, 5);
  drop = 0x100;  // any non-zero answer
  tick(gt::player_action_advance::address);
  EXPECT_EQ(log, (Log{"drop 0 85 -60", "request 2 33 0"}));  // no move, no checks, no spawn
  EXPECT_EQ(psp_load_u16(PC + 800), 0xABCDu);
  EXPECT_EQ(f(512), 10.0f);
  EXPECT_EQ(psp_load_u32(PC + 1044), 5u);
}

TEST_F(AdvanceTest, PlayUntilDone) {
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    motion_running(true);
    psp_store_u16(GAME_STATE + 28, 20);
    tick(gt::player_action_play_until_done::address, variant);
    EXPECT_EQ(log, (Log{variant == 0 ? "motion 57 0 0" : "motion 58 0 0", "timer_update 0", "anim 0 0 0",
                        "spawn1b 1"}));
    // With 21 the periodic spawn stays quiet, so a frame with the motion still running must log
    // nothing at all.
    psp_store_u16(GAME_STATE + 28, 21);
    tick(gt::player_action_play_until_done::address, variant);
    EXPECT_TRUE(log.empty());
    motion_running(false);
    tick(gt::player_action_play_until_done::address, variant);
    EXPECT_EQ(log, Log{"request 2 30 2"});
  }
}

TEST_F(AdvanceTest, ArcLaunchByVariant) {
  set_step(0);
  // Stale values that the launch has to overwrite. The timer goes to 78 at entry and is zeroed at
  // the end of the set-up.
  psp_store_u32(PC + 1044, 77);
  psp_store_u8(PC + 471, 3);
  psp_store_u8(PC + 668, 4);
  for (u32 off : {576u, 592u, 600u}) set_f(off, 9.0f);
  tick(gt::player_action_airborne_arc::address, 0);
  EXPECT_EQ(log, (Log{"motion 56 0 0", "arc_gravity 19", "timer_update 0", "anim 2 0 0"}));
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(580), 18.0f);
  EXPECT_EQ(f(584), 20.0f);
  EXPECT_EQ(f(592), 0.0f);
  // The brake is the forward speed spread over 80 frames: -(20 / 80) = -0.25.
  EXPECT_EQ(f(600), -0.25f);
  // Only the drop variant clears this byte; the forward arc leaves it as it was.
  EXPECT_EQ(psp_load_u8(PC + 668), 4u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  EXPECT_EQ(psp_load_u8(PC + 640), 2u);
  EXPECT_EQ(step(), 1u);
  set_step(0);
  for (u32 off : {576u, 592u, 600u}) set_f(off, 9.0f);
  tick(gt::player_action_airborne_arc::address, 1);
  EXPECT_EQ(log, (Log{"motion 56 8 32", "timer_update 0", "anim 2 0 0"}));
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  EXPECT_EQ(f(580), -10.0f);
  EXPECT_EQ(f(584), 8.0f);
  EXPECT_EQ(f(600), 0.0f);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(592), 0.0f);
  EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
}

TEST_F(AdvanceTest, ArcIntegratesEachComponentThroughTheRows) {
  set_step(1);
  place(0.0f, 500.0f, 0.0f);
  const f32 v[3] = {1.0f, 2.0f, 3.0f}, a[3] = {0.5f, -0.25f, -1.0f};
  for (u32 i = 0; i < 3; ++i) {
    set_f(576 + 4 * i, v[i]);
    set_f(592 + 4 * i, a[i]);
  }
  set_f(588, 1.0f);  // the fourth words take no part
  set_f(604, 2.0f);
  set_f(524, 3.0f);
  tick(gt::player_action_airborne_arc::address);
  EXPECT_EQ(f(588), 1.0f);
  EXPECT_EQ(f(524), 3.0f);
  // Acceleration is added before the move, so the position uses the new velocity: height goes from
  // 500 to 501.75, not to 502.
  EXPECT_EQ(f(576), 1.5f);
  EXPECT_EQ(f(580), 1.75f);
  EXPECT_EQ(f(584), 2.0f);
  // 1.5 x (0.8, 0, -0.6) + 1.75 x (0, 1, 0) + 2.0 x (0.6, 0, 0.8)
  EXPECT_NEAR(f(512), 2.4f, 1e-5);
  EXPECT_NEAR(f(516), 501.75f, 1e-4);
  EXPECT_NEAR(f(520), 0.7f, 1e-5);
}

TEST_F(AdvanceTest, ArcForwardSpeedRunsDownTo0AndStays) {
  set_step(1);
  place(0.0f, 1000.0f, 0.0f);
  set_f(576, 0.0f);
  set_f(580, 1.0f);  // rising: no landing
  // Losing 0.25 a frame, 20 lasts 80 frames: 0.25 is left after frame 79 and 0 after frame 80. The
  // last ten frames would turn negative without the clamp.
  set_f(584, 20.0f);
  set_f(592, -1.0f);  // sideways speed clamped at 0 as well
  set_f(596, 0.0f);
  set_f(600, -0.25f);
  f32 travelled = 0.0f;
  for (u32 k = 1; k <= 90; ++k) {
    tick(gt::player_action_airborne_arc::address);
    if (k == 79) {
      EXPECT_EQ(f(584), 0.25f);
    }
    // The speed read after the tick is the one that tick moved by, so the sum matches the distance
    // covered.
    travelled += f(584);
  }
  EXPECT_EQ(f(584), 0.0f);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(psp_load_u32(PC + 1044), 90u);  // one a rising frame
  EXPECT_NEAR(f(512), 0.6f * travelled, 1e-2);
  EXPECT_NEAR(f(520), 0.8f * travelled, 1e-2);
  EXPECT_NEAR(f(516), 1090.0f, 1e-2);
}

TEST_F(AdvanceTest, LandingByAirTime) {
  struct Case {
    u32 time;  // +1044 after the landing frame's two increments
    bool soft;
    Log log;
  };
  // Either side of both limits: below 30 requests 34, from 30 on 35, and from 50 on the hard
  // landing, unless the save list holds 42, which falls back to 35.
  const Case CASES[] = {
      {29, false, {"request 2 34 2"}},
      {30, false, {"request 2 35 2"}},
      {49, false, {"request 2 35 2"}},
      {50, false, {"save_list 42", "spawn1b 0", "request 0 38 0"}},
      {50, true, {"save_list 42", "request 2 35 2"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.time * 10 + c.soft);
    soft_landing = c.soft;
    set_step(1);
    // The timer rises once at entry and once more because the frame is falling, so a start of 27
    // is judged as 29.
    psp_store_u32(PC + 1044, c.time - 2);
    place(0.0f, 99.5f, 0.0f);  // 98.5 after the frame's fall: set onto the ground at 99
    set_f(716, 99.0f);
    for (u32 i = 0; i < 3; ++i) {
      set_f(576 + 4 * i, 0.0f);
      set_f(592 + 4 * i, 0.0f);
    }
    set_f(580, -1.0f);
    psp_store_u8(PC + 640, 2);
    psp_store_u8(PC + 668, 1);
    psp_store_u16(PC + 4422, 7);
    tick(gt::player_action_airborne_arc::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(f(516), 99.0f);
    EXPECT_EQ(psp_load_u8(PC + 640), 0u);
    EXPECT_EQ(psp_load_u8(PC + 668), 0u);
    // Only the hard landing logs three entries, and only it clears the gauge.
    EXPECT_EQ(psp_load_u16(PC + 4422), c.log.size() == 3 ? 0u : 7u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(AdvanceTest, ArcStaysInTheAirWhileRisingAboveTheGroundOrOnNaN) {
  struct Case {
    f32 vy, y, ground;
  };
  // In turn: a vertical speed of 0 is not falling, so the ground is not compared even though 50 is
  // below 99; 101 is still above 99; and a NaN ground fails the comparison, which keeps the
  // character airborne.
  const Case CASES[] = {{0.0f, 50.0f, 99.0f}, {-1.0f, 101.0f, 99.0f}, {-1.0f, 100.0f, std::nanf("")}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    set_step(1);
    psp_store_u32(PC + 1044, 0);
    // Starts one frame's movement back, so that the height after the tick is the case's y: 102 - 1
    // = 101.
    place(0.0f, c.y - c.vy, 0.0f);
    set_f(716, c.ground);
    set_f(580, c.vy);
    set_f(596, 0.0f);
    psp_store_u8(PC + 640, 2);
    psp_store_u16(GAME_STATE + 28, 40);
    tick(gt::player_action_airborne_arc::address);
    EXPECT_EQ(log, Log{"spawn1b 1"});
    EXPECT_EQ(psp_load_u8(PC + 640), 2u);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.vy < 0.0f ? 2u : 1u);
  }
}

}  // namespace
