// Actions 30, 37 and 38: the launch and slide vectors along the push direction, the lift and the
// landing test, the 90-frame wait, the four plays of the slide and the reaction lock of action 30.
#include "game/game_task/companion/companion_test_fixture.h"

#include <cmath>
#include <limits>

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Fakes the animation window test so that a test decides through `window` when frame 24 of the
// slide has passed, while the fake checks the animator address and the frame handed over. The
// tests address fields by number: 576, 580 and 584 are the velocity, 592, 596 and 600 the
// acceleration, 640 the fall state, 862 the reaction lock and 5628 the counter.
class LaunchSlideTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 24.0f);
      reg(R_V0) = window;
    });
  }
  f32 f(u32 offset) const { return psp_load_float(COMPANION + offset); }
  // Zero keeps the slide in phase 1 with fall state 2, even while its motion is being replayed.
  u32 window = 0;
};

// Both functions expand the same macro and differ only in their writes to halfword 862, so the
// launch tests loop over the pair and compare the address where that halfword matters.
constexpr u32 LAUNCHES[] = {gt::companion_launch_and_land::address, gt::companion_launch_and_land_b::address};

// Half a turn is added to the heading before the vector (0, 10, -12) is turned. Heading 0x4000
// becomes 0xC000, with sine -1 and cosine 0, so x is -12 * -1 = 12 and z is 0. Heading 0x8000
// wraps to 0 and leaves z at -12.
TEST_F(LaunchSlideTest, TheLaunchGoesTwelveAlongThePushAndTenUp) {
  // heading: 0 faces +z, 0x4000 +x, 0xC000 -x
  const struct { u32 heading; f32 x, z; } cases[] = {{0, 0.0f, 12.0f}, {0x4000, 12.0f, 0.0f}, {0xC000, -12.0f, 0.0f}, {0x8000, 0.0f, -12.0f}};
  for (u32 function : LAUNCHES) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.heading);
      log.clear();
      set_phase(0);
      psp_store_u16(COMPANION + 864, c.heading);
      // The 5 is a marker: action 30 must replace it with the hold value 30000, action 38 must
      // leave it alone.
      psp_store_u16(COMPANION + 862, 5);
      // The launch stores velocity but no acceleration, so this value has to survive the run.
      psp_store_float(COMPANION + 596, -5.0f);
      run(function);
      EXPECT_EQ(log, (Log{"motion 1061 4 0"}));
      // x and z pass through sine and cosine and need a tolerance; y is copied unchanged and can
      // be compared exactly.
      EXPECT_NEAR(f(576), c.x, 1e-4);
      EXPECT_EQ(f(580), 10.0f);
      EXPECT_NEAR(f(584), c.z, 1e-4);
      EXPECT_EQ(f(596), -5.0f);
      EXPECT_EQ(psp_load_u16(COMPANION + 862), function == gt::companion_launch_and_land::address ? 30000u : 5u);
      EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
      EXPECT_EQ(phase(), 1u);
    }
  }
}

// Leaving phase 1 takes both conditions in one frame, floor reached and motion ended. The lift is
// added before either is tested, so it also counts in the frame that lands.
TEST_F(LaunchSlideTest, AirborneTheLiftKeepsRisingUntilLandedAndTheMotionDone) {
  for (u32 function : LAUNCHES) {
    SCOPED_TRACE(function);
    log.clear();
    set_phase(1);
    psp_store_u8(COMPANION + 640, 2);
    psp_store_float(COMPANION + 580, 1.0f);
    psp_store_float(COMPANION + 576, 7.0f);
    psp_store_float(COMPANION + 584, 7.0f);
    psp_store_float(COMPANION + 592, 1.5f);
    psp_store_float(COMPANION + 600, 1.5f);
    psp_store_float(COMPANION + 596, -5.0f);
    psp_store_float(COMPANION + 716, 10.0f);
    psp_store_float(COMPANION + 516, 10.5f);
    // A nonzero halfword here makes the motion count as still running, which holds the phase at 1
    // after the floor is reached.
    psp_store_u16(COMPANION + 188, 1);
    run(function);  // above the floor
    EXPECT_EQ(f(580), 1.0f + std::bit_cast<f32>(0x40933333u));
    EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
    psp_store_float(COMPANION + 516, 10.0f);
    run(function);  // on the floor, motion 1061 still playing: the lift goes on
    // The sum is built in the same order as in the code, because float additions grouped
    // differently may round differently.
    EXPECT_EQ(f(580), (1.0f + std::bit_cast<f32>(0x40933333u)) + std::bit_cast<f32>(0x40933333u));
    // The fall state turns to 3 on touching the floor, ahead of the phase change.
    EXPECT_EQ(psp_load_u8(COMPANION + 640), 3u);
    EXPECT_EQ(f(576), 7.0f);
    EXPECT_EQ(phase(), 1u);
    end_motion();
    psp_store_float(COMPANION + 580, 0.5f);
    run(function);
    EXPECT_EQ(log, (Log{"motion 1062 4 0"}));
    EXPECT_EQ(f(580), 0.5f + std::bit_cast<f32>(0x40933333u));  // the vertical velocity and acceleration stay
    EXPECT_EQ(f(596), -5.0f);
    for (u32 o : {576u, 584u, 592u, 600u}) EXPECT_EQ(f(o), 0.0f) << o;
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 90u);
    EXPECT_EQ(phase(), 2u);
  }
}

// The landing test is a negated `<=`, so a NaN floor height returns before the fall state or the
// phase can change.
TEST_F(LaunchSlideTest, TheLandingLeavesAModeOtherThanTwoAndANaNIsNoLanding) {
  set_phase(1);
  end_motion();
  // Only fall state 2 is turned into 3 on landing; 0 must come through unchanged even though the
  // phase advances.
  psp_store_u8(COMPANION + 640, 0);
  psp_store_float(COMPANION + 516, 10.0f);
  psp_store_float(COMPANION + 716, std::numeric_limits<f32>::quiet_NaN());
  run(gt::companion_launch_and_land::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(phase(), 1u);
  psp_store_float(COMPANION + 716, 20.0f);  // below the floor lands too
  run(gt::companion_launch_and_land::address);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
  EXPECT_EQ(phase(), 2u);
}

TEST_F(LaunchSlideTest, TheWaitLastsNinetyFramesAndOnlyAction30ReleasesTheLock) {
  for (u32 function : LAUNCHES) {
    SCOPED_TRACE(function);
    log.clear();
    set_phase(2);
    psp_store_u16(COMPANION + 5628, 90);
    psp_store_u16(COMPANION + 862, 30000);
    // The counter is lowered before it is compared with 0: 89 runs take it from 90 to 1, and the
    // next one reaches 0 and starts motion 1063.
    for (u32 i = 0; i < 89; ++i) run(function);
    EXPECT_TRUE(log.empty());
    run(function);
    EXPECT_EQ(log, (Log{"motion 1063 4 0"}));
    EXPECT_EQ(phase(), 3u);
    // Phase 3 waits for motion 1063 to end, so this run must add nothing to the log.
    run(function);
    EXPECT_EQ(log.size(), 1u);
    // The last branch has no phase test of its own, so 4 and 255 finish the action just as 3 does.
    for (u32 p : {3u, 4u, 255u}) {
      set_phase(p);
      end_motion();
      psp_store_u16(COMPANION + 862, 30000);
      run(function);
      EXPECT_EQ(log.back(), "action 17");
      EXPECT_EQ(psp_load_u16(COMPANION + 862), function == gt::companion_launch_and_land::address ? 0u : 30000u);
    }
  }
}

// At heading 0 the half turn has cosine -1, so -10 becomes a velocity of +10 along z and 0.2 an
// acceleration of -0.2. The two must keep opposite signs for the slide to slow down.
TEST_F(LaunchSlideTest, TheSlideStartsTenAlongThePushBrakedByAFifth) {
  set_phase(0);
  psp_store_u16(COMPANION + 864, 0);
  // Stale values go in first: the slide must clear the vertical velocity and the counter but leave
  // the vertical acceleration.
  psp_store_float(COMPANION + 580, 4.0f);
  psp_store_float(COMPANION + 596, -5.0f);
  psp_store_u16(COMPANION + 5628, 9);
  run(gt::companion_slide_repeat::address);
  EXPECT_EQ(log, (Log{"motion 1116 4 0"}));
  EXPECT_NEAR(f(576), 0.0f, 1e-5);
  EXPECT_EQ(f(580), 0.0f);
  EXPECT_NEAR(f(584), 10.0f, 1e-5);
  EXPECT_NEAR(f(592), 0.0f, 1e-6);
  EXPECT_EQ(f(596), -5.0f);
  EXPECT_NEAR(f(600), -0.2f, 1e-6);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  EXPECT_EQ(phase(), 1u);

  psp_store_u16(COMPANION + 864, 0x4000);  // facing +x: the slide goes along +x
  set_phase(0);
  run(gt::companion_slide_repeat::address);
  EXPECT_NEAR(f(576), 10.0f, 1e-5);
  EXPECT_NEAR(f(584), 0.0f, 1e-5);
  EXPECT_NEAR(f(592), -0.2f, 1e-6);
}

// The counter goes up at the end of a play. Ends one to three raise it to 1, 2 and 3 and replay
// the motion; the fourth makes it 4, which is no longer below 4, so the slide stops and motion
// 1034 starts.
TEST_F(LaunchSlideTest, TheSlidePlaysFourTimesThenStops) {
  motion_starts_running = false;
  set_phase(0);
  run(gt::companion_slide_repeat::address);
  // The limit of 10 ends the loop even if phase 3 is not reached.
  for (u32 i = 0; i < 10 && phase() < 3; ++i) {
    window = i == 1;  // frame 24 passes in the second frame
    run(gt::companion_slide_repeat::address);
    if (i == 1) {
      EXPECT_EQ(psp_load_u8(COMPANION + 640), 3u);
    }
  }
  EXPECT_EQ(log, (Log{"motion 1116 4 0", "motion 1116 0 28", "motion 1116 0 28", "motion 1116 0 28", "motion 1034 6 0"}));
  for (u32 o : {576u, 584u, 592u, 600u}) EXPECT_EQ(f(o), 0.0f) << o;
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 4u);
  run(gt::companion_slide_repeat::address);
  EXPECT_EQ(log.back(), "action 17");
}

// Phase 1 falls through into the motion-end step, so the window and the end of the motion act
// independently. In the last row a single run both stands the companion up and counts a play.
TEST_F(LaunchSlideTest, TheSlideStateOneRunsTheEndStepInTheSameFrame) {
  const struct { u32 window; bool ended; u32 mode, phase, counter; Log log; } cases[] = {
      {0, false, 2, 1, 0, {}},
      {0, true, 2, 1, 1, {"motion 1116 0 28"}},
      {1, false, 3, 2, 0, {}},
      {1, true, 3, 2, 1, {"motion 1116 0 28"}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    window = c.window;
    psp_store_u8(COMPANION + 640, 2);
    psp_store_u16(COMPANION + 5628, 0);
    psp_store_u16(COMPANION + 188, c.ended ? 0 : 1);
    run(gt::companion_slide_repeat::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u8(COMPANION + 640), c.mode);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.counter);
  }
}

}  // namespace
