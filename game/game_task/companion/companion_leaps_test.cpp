// Actions 19 and 23: the launch vectors by facing, the flight countdown, the touch-down and
// landing tests, the closing motions and the step tables in the game's data.
#include "game/game_task/companion/companion_test_fixture.h"

#include <limits>
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Indexed by the step byte: entry n is the address of the label where the short leap's step n
// begins, so the order must match the labels. Entry 5 is the closing step, which larger step
// numbers also reach, without a table read.
constexpr u32 SHORT_STEPS[6] = {0x09a7d04c, 0x09a7d068, 0x09a7d1b0, 0x09a7d1e0, 0x09a7d264, 0x09a7d294};
constexpr u32 LONG_STEPS[8] = {0x09a7e284, 0x09a7e2a0, 0x09a7e3e8, 0x09a7e418,
                               0x09a7e484, 0x09a7e508, 0x09a7e538, 0x09a7e568};

// Runs the two leap updates one call at a time. The tables are written into guest memory because
// the updates jump through them, and the two animation and arc helpers are replaced by fakes that
// check the registers they receive.
class LeapTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 6; ++i) psp_store_u32(COMPANION_LEAPS_SHORT_STEPS + 4 * i, SHORT_STEPS[i]);
    for (u32 i = 0; i < 8; ++i) psp_store_u32(COMPANION_LEAPS_LONG_STEPS + 4 * i, LONG_STEPS[i]);
    // Stands in for the frame test that step 1 polls: a0 must be the animator inside the
    // companion, a1 layer 0 and f12 the launch frame. The test picks the answer through window.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 5.0f);
      reg(R_V0) = window;
    });
    // as the main executable does it: the upward speed spent in 19 / 2 = 9 frames
    fake_fn(eb::actor_arc_gravity_set::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), 19u);
      EXPECT_EQ(guest_regs.f[20], 360.0f);  // the angle constants live across the call
      // Gravity comes from the upward speed already stored, so the launch must write its velocity
      // before this call: -18 / 9 = -2.0.
      psp_store_float(COMPANION + 596, -psp_load_float(COMPANION + 580) / 9.0f);
    });
  }
  f32 f(u32 offset) const { return psp_load_float(COMPANION + offset); }
  // Answer of the faked frame test; at 0 the companion stays in step 1.
  u32 window = 0;
};

// The yaw is a 65536-step circle, so 0x4000 is 90 degrees: sine 1 and cosine 0 turn (0, 18, 15)
// into (15, 18, 0). The brake is the turned z speed over the flight length, turned once more. At
// 0x8000 the z speed is -15, giving 15 / 50 = 0.3, and the second turn makes it -0.3. At 90 and
// 270 degrees the z speed is 0, and so is the brake.
TEST_F(LeapTest, TheLaunchGoesAlongTheFacingAndItsBrakeDependsOnCosine) {
  const struct { u32 function, yaw; f32 vx, vz, ax, az; u32 flight; } cases[] = {
      {gt::companion_leap_short_update::address, 0, 0.0f, 15.0f, 0.0f, -0.3f, 50},
      {gt::companion_leap_short_update::address, 0x4000, 15.0f, 0.0f, 0.0f, 0.0f, 50},
      {gt::companion_leap_short_update::address, 0x8000, 0.0f, -15.0f, 0.0f, -0.3f, 50},
      {gt::companion_leap_long_update::address, 0, 0.0f, 20.0f, 0.0f, -20.0f / 70.0f, 70},
      {gt::companion_leap_long_update::address, 0xC000, -20.0f, 0.0f, 0.0f, 0.0f, 70},
  };
  window = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    set_phase(1);
    psp_store_u32(COMPANION + 500, c.yaw);
    // A leftover x acceleration: the launch has to clear it before the second rotation, or at yaw
    // 0 the 9.0 would come through in ax.
    psp_store_float(COMPANION + 592, 9.0f);
    run(c.function);
    EXPECT_NEAR(f(576), c.vx, 1e-4);
    // Exact, unlike its neighbours, because the rotation passes y through untouched while x and z
    // carry sine and cosine rounding.
    EXPECT_EQ(f(580), 18.0f);
    EXPECT_NEAR(f(584), c.vz, 1e-4);
    EXPECT_NEAR(f(592), c.ax, 1e-5);
    EXPECT_EQ(f(596), -2.0f);
    EXPECT_NEAR(f(600), c.az, 1e-5);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.flight);
    EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
    EXPECT_EQ(phase(), 2u);
  }
}

TEST_F(LeapTest, TheLaunchWaitsForFrameFive) {
  for (u32 function : {u32{gt::companion_leap_short_update::address}, u32{gt::companion_leap_long_update::address}}) {
    set_phase(1);
    window = 0;
    run(function);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
    EXPECT_EQ(f(580), 0.0f);
    window = 2;  // only an answer of 1 launches
    run(function);
    EXPECT_EQ(phase(), 1u);
  }
}

TEST_F(LeapTest, AShortLeapFromTakeOffToActionSeventeen) {
  // Offset 716 is the floor height and 516 the companion's own height; starting level with a floor
  // at 50 shows that landing compares against the floor, not against zero.
  psp_store_float(COMPANION + 716, 50.0f);
  psp_store_float(COMPANION + 516, 50.0f);
  const auto step = [this] { run(gt::companion_leap_short_update::address); };
  step();
  EXPECT_EQ(log, (Log{"motion 1105 0 0"}));
  window = 1;
  step();
  EXPECT_EQ(phase(), 2u);
  step();  // the take-off motion still runs
  EXPECT_EQ(phase(), 2u);
  end_motion();
  step();
  EXPECT_EQ(log.back(), "motion 1106 0 0");
  // Half a unit above the floor is enough to fail the landing test. Only step 3 counts down here,
  // so the 50 set at launch becomes 49 on this call.
  psp_store_float(COMPANION + 516, 50.5f);
  step();  // above the floor: the flight goes on
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 49u);
  // Ten below the floor: landing lifts the height back to exactly 50.
  psp_store_float(COMPANION + 516, 40.0f);
  step();
  EXPECT_EQ(log.back(), "motion 1101 4 0");
  EXPECT_EQ(f(516), 50.0f);
  for (u32 o : {576u, 580u, 584u, 592u, 600u}) EXPECT_EQ(f(o), 0.0f) << o;
  // Landing clears the other speeds and accelerations but puts the ground gravity in the vertical
  // one, replacing the -2.0 of the flight.
  EXPECT_EQ(f(596), -5.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
  EXPECT_EQ(phase(), 4u);
  step();
  EXPECT_EQ(log.size(), 3u);
  end_motion();
  step();
  EXPECT_EQ(log.back(), "motion 1103 4 0");
  EXPECT_EQ(phase(), 5u);
  step();
  end_motion();
  step();
  EXPECT_EQ(log, (Log{"motion 1105 0 0", "motion 1106 0 0", "motion 1101 4 0", "motion 1103 4 0", "action 17"}));
}

TEST_F(LeapTest, ALongLeapTouchesDownThenLandsAndClosesTwice) {
  psp_store_float(COMPANION + 716, 0.0f);
  psp_store_float(COMPANION + 516, 300.5f);
  // Entering at step 3 skips the launch, so the countdown it would have set is written by hand.
  // The three calls before landing take it from 70 to 67.
  psp_store_u16(COMPANION + 5628, 70);
  set_phase(3);
  const auto step = [this] { run(gt::companion_leap_long_update::address); };
  step();  // more than 300 above the floor
  EXPECT_TRUE(log.empty());
  // Exactly 300 above the floor already counts, as the comparison includes equality.
  psp_store_float(COMPANION + 516, 300.0f);
  step();
  EXPECT_EQ(log, (Log{"motion 1107 4 0"}));
  EXPECT_EQ(phase(), 4u);
  step();  // still above the floor
  EXPECT_EQ(phase(), 4u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 67u);  // the countdown runs in steps 3 and 4
  psp_store_float(COMPANION + 516, 0.0f);
  step();
  EXPECT_EQ(log.back(), "motion 1108 4 0");
  EXPECT_EQ(phase(), 5u);
  // One ended motion for each of steps 5, 6 and 7: two closing motions, then the change of action.
  for (u32 i = 0; i < 3; ++i) {
    end_motion();
    step();
  }
  EXPECT_EQ(log, (Log{"motion 1107 4 0", "motion 1108 4 0", "motion 1102 4 0", "motion 1103 4 0", "action 17"}));
}

TEST_F(LeapTest, TheFlightCountdownStopsOnlyTheHorizontalMotion) {
  const struct { u32 function, step; } cases[] = {
      {gt::companion_leap_short_update::address, 3}, {gt::companion_leap_long_update::address, 3},
      {gt::companion_leap_long_update::address, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    set_phase(c.step);
    psp_store_float(COMPANION + 716, 0.0f);
    // High enough that neither the 300-unit test nor the floor test holds, so the step stays put
    // and only the countdown acts.
    psp_store_float(COMPANION + 516, 1000.0f);
    for (u32 o : {576u, 580u, 584u, 592u, 596u, 600u}) psp_store_float(COMPANION + o, 2.5f);
    // The first call leaves 1, which keeps the speeds; the second leaves 0 and clears them.
    psp_store_u16(COMPANION + 5628, 2);
    run(c.function);
    EXPECT_EQ(f(576), 2.5f);
    run(c.function);  // 1 -> 0: below 1
    for (u32 o : {576u, 584u, 592u, 600u}) EXPECT_EQ(f(o), 0.0f) << o;
    EXPECT_EQ(f(580), 2.5f);
    EXPECT_EQ(f(596), 2.5f);
    EXPECT_EQ(phase(), c.step);
  }
}

// Every comparison with NaN is false, and both height tests act only when "at or below" is true.
// Rewriting the landing test as an early return on "above the floor" would let a NaN land.
TEST_F(LeapTest, ANaNHeightNeverLandsOrTouchesDown) {
  const struct { u32 function, step; } cases[] = {
      {gt::companion_leap_short_update::address, 3}, {gt::companion_leap_long_update::address, 3},
      {gt::companion_leap_long_update::address, 4}};
  for (const auto& c : cases) {
    set_phase(c.step);
    psp_store_float(COMPANION + 516, std::numeric_limits<f32>::quiet_NaN());
    run(c.function);
    EXPECT_EQ(phase(), c.step);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(LeapTest, StepsBeyondTheTableEndTheLeapAndTheStepIsReadThroughTheTable) {
  const struct { u32 function, step; } cases[] = {
      {gt::companion_leap_short_update::address, 6}, {gt::companion_leap_short_update::address, 255},
      {gt::companion_leap_long_update::address, 8}, {gt::companion_leap_long_update::address, 200}};
  // Entry 6, just past the short table, points at step 0: if it were read, motion 1105 would be
  // logged instead of action 17.
  psp_store_u32(COMPANION_LEAPS_SHORT_STEPS + 24, SHORT_STEPS[0]);  // words past the tables are never read
  psp_store_u32(COMPANION_LEAPS_LONG_STEPS + 32, LONG_STEPS[0]);
  for (const auto& c : cases) {
    log.clear();
    set_phase(c.step);
    end_motion();
    run(c.function);
    EXPECT_EQ(log, (Log{"action 17"}));
  }
  log.clear();
  // Proves the jump follows the table rather than the step number. The closing step stores a fixed
  // 5 as its successor, so the phase goes from 0 to 5. No motion is ended here; the step relies on
  // the one ended in the loop above.
  psp_store_u32(COMPANION_LEAPS_SHORT_STEPS + 0, SHORT_STEPS[4]);  // step 0 sent to the closing step
  set_phase(0);
  run(gt::companion_leap_short_update::address);
  EXPECT_EQ(log, (Log{"motion 1103 4 0"}));
  EXPECT_EQ(phase(), 5u);
}

TEST_F(LeapTest, EachStepRunsAloneInItsCall) {
  motion_starts_running = false;  // a step that ran into the next would show here
  window = 1;
  psp_store_float(COMPANION + 516, -1.0f);  // below the floor: every landing test holds
  // The last step of each leap is absent because it changes the action instead of advancing the
  // step. Step 1 logs nothing, so its launch shows only in the phase.
  const struct { u32 function, step; Log log; } cases[] = {
      {gt::companion_leap_short_update::address, 0, {"motion 1105 0 0"}},
      {gt::companion_leap_short_update::address, 1, {}},
      {gt::companion_leap_short_update::address, 2, {"motion 1106 0 0"}},
      {gt::companion_leap_short_update::address, 3, {"motion 1101 4 0"}},
      {gt::companion_leap_short_update::address, 4, {"motion 1103 4 0"}},
      {gt::companion_leap_long_update::address, 0, {"motion 1105 0 0"}},
      {gt::companion_leap_long_update::address, 1, {}},
      {gt::companion_leap_long_update::address, 2, {"motion 1106 0 0"}},
      {gt::companion_leap_long_update::address, 3, {"motion 1107 4 0"}},
      {gt::companion_leap_long_update::address, 4, {"motion 1108 4 0"}},
      {gt::companion_leap_long_update::address, 5, {"motion 1102 4 0"}},
      {gt::companion_leap_long_update::address, 6, {"motion 1103 4 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    log.clear();
    set_phase(c.step);
    // Set again for each case, since a landing moves the height up to the floor.
    psp_store_float(COMPANION + 516, -1.0f);
    end_motion();
    run(c.function);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.step + 1);
  }
}

}  // namespace
