// Action 20: the posture and the approach to the owner, the hysteresis of the two distance
// bands and the stop test.
#include <limits>

#include "game/game_task/companion/companion_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Drives the stay action one call at a time, with the phase byte set by hand to enter the state
// under test. Turning, motion changes and action changes appear as lines in the shared log, and
// the animation window's answer comes from a variable. The owner is placed at a chosen ground
// distance, so the checks can sit on either side of each limit. Phase and posture bytes carry over
// between steps, and some tests depend on that.
constexpr u32 OWNER = 0x08C30000;

class StayTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(COMPANION + 4628, OWNER);
    // A base distance of 500 puts the limits at 660 and 720.
    psp_store_u32(COMPANION + 4596, 500);
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u8(COMPANION + 4586, 30);
    psp_store_u16(COMPANION + 1054, 150);
    // Full hit points lie above the limit of 105 that 30 percent of 150 gives, so the stop test
    // stays quiet unless a test changes these values.
    psp_store_u16(COMPANION + 740, 150);
    psp_store_float(OWNER + 516, 900.0f);  // heights are ignored
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), OWNER + 512);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("turn " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 46.0f);
      // The update sees whatever the test put in window, so no animation has to run.
      reg(R_V0) = window;
    });
  }
  void step() { run(gt::companion_stay_by_owner_update::address); }
  // The owner at ground distance d from the companion, along x and z.
  void owner_at(f32 d) {
    psp_store_float(COMPANION + 512, 100.0f);
    psp_store_float(COMPANION + 520, -50.0f);
    // The factors 0.6 and 0.8 form a right triangle with hypotenuse 1: for 640 the offsets are 384
    // and 512, whose distance is 640 again.
    psp_store_float(OWNER + 512, 100.0f + 0.6f * d);
    psp_store_float(OWNER + 520, -50.0f + 0.8f * d);
  }
  u32 window = 0;
};

TEST_F(StayTest, TheFirstStepTakesThePostureOrMovesAtOnce) {
  step();
  EXPECT_EQ(log, (Log{"motion 1033 4 0"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 1u);
  EXPECT_EQ(phase(), 1u);
  log.clear();
  // The posture byte is still 1 from the first step, so this second start moves at once.
  set_phase(0);
  step();
  EXPECT_EQ(log, (Log{"motion 1014 4 0"}));
  EXPECT_EQ(phase(), 2u);
}

TEST_F(StayTest, ThePostureTurnsToTheOwnerUntilItPassesFrame46) {
  set_phase(1);
  psp_store_float(COMPANION + 4560, 1.5f);
  // The answer 2 is tried as well as 0 to show that a nonzero answer other than 1 does not end the
  // posture.
  for (u32 answer : {0u, 2u}) {
    log.clear();
    window = answer;
    step();
    EXPECT_EQ(log, (Log{"turn 1536"}));
    EXPECT_EQ(phase(), 1u);
  }
  log.clear();
  window = 1;
  step();
  EXPECT_EQ(log, (Log{"turn 1536", "motion 1014 4 0"}));
  EXPECT_EQ(phase(), 2u);
}

TEST_F(StayTest, TheCompanionSettlesWithin660AndMovesAgainBeyond720) {
  // 680 and 700 lie between the limits and keep whichever state was active, moving or settled. The
  // NaN case stays settled because a comparison with NaN is false.
  const struct { u32 step; f32 distance; Log log; u32 next; } cases[] = {
      {2, 640.0f, {"turn 1024", "motion 1033 4 64"}, 3},
      {2, 680.0f, {"turn 1024"}, 2},
      {3, 700.0f, {}, 3},  // no turning while settled
      {3, 650.0f, {}, 3},
      {3, 740.0f, {"motion 1014 4 0"}, 2},
      {3, std::numeric_limits<f32>::quiet_NaN(), {}, 3},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(c.step);
    owner_at(c.distance);
    step();
    EXPECT_EQ(log, c.log) << c.distance;
    EXPECT_EQ(phase(), c.next) << c.distance;
  }
  psp_store_u32(COMPANION + 4596, 0xFFFFFF9C);  // -100: the bands are 60 and 120
  // The sums are -100 + 160 = 60 and -100 + 220 = 120, so 50 settles, 70 keeps moving and 130
  // starts the move again.
  const struct { u32 step; f32 distance; u32 next; } negative[] = {{2, 50.0f, 3}, {2, 70.0f, 2}, {3, 130.0f, 2}};
  for (const auto& c : negative) {
    set_phase(c.step);
    owner_at(c.distance);
    step();
    EXPECT_EQ(phase(), c.next) << c.distance;
  }
}

TEST_F(StayTest, TheStopTestEndsTheActionInBothLaterSteps) {
  // The cases come in pairs around the limit, the first value on it and the second one above. For
  // 127 the quotient -40.5 is cut toward zero to -40, which is 0xFFD8 as a halfword, and 0xFFD9 is
  // -39.
  const struct { u32 percent, max, hit_points, mark; bool stops; } cases[] = {
      {30, 150, 105, 0, true},    {30, 150, 106, 0, false},     {0, 150, 150, 0, true},
      {0, 150, 151, 0, false},    {100, 150, 0, 0, true},       {100, 150, 1, 0, false},
      {127, 150, 0xFFD8, 0, true}, {127, 150, 0xFFD9, 0, false},  // (100 - 127) x 150 / 100 = -40
      {0x80, 150, 342, 0, true},  {0x80, 150, 343, 0, false},   // -128: 228 x 150 / 100 = 342
      {30, 150, 150, 15, true},   {30, 150, 150, 14, false},
  };
  for (const auto& c : cases) {
    for (u32 s : {2u, 3u}) {
      log.clear();
      set_phase(s);
      // Starting from 1 makes the clearing by the stop visible, and a case that does not stop must
      // leave it.
      psp_store_u8(COMPANION + 640, 1);
      psp_store_u8(COMPANION + 4586, c.percent);
      psp_store_u16(COMPANION + 1054, c.max);
      psp_store_u16(COMPANION + 740, c.hit_points);
      psp_store_u16(COMPANION + 5046, c.mark);
      owner_at(690.0f);  // between the bands: nothing else moves
      step();
      if (c.stops) {
        // The moving state logs its turn before the stop motion, so only the last entry is
        // compared.
        EXPECT_EQ(log.back(), "motion 1034 4 0") << c.percent << " " << c.hit_points;
        EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
        EXPECT_EQ(phase(), 4u);
      } else {
        EXPECT_NE(log.empty() ? "" : log.back(), "motion 1034 4 0") << c.percent << " " << c.hit_points;
        EXPECT_EQ(psp_load_u8(COMPANION + 640), 1u);
        EXPECT_EQ(phase(), s);
      }
    }
  }
}

TEST_F(StayTest, TheLastStepReturnsToActionSeventeenOnceTheMotionEnded) {
  // Values above 4 reach the same final branch, so they finish the action in the same way.
  for (u32 p : {4u, 5u, 255u}) {
    log.clear();
    set_phase(p);
    // While the motion's running bit is set the step must do nothing; end_motion() then lets the
    // change of action through.
    psp_store_u16(COMPANION + 188, 1);
    step();
    EXPECT_TRUE(log.empty());
    end_motion();
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

}  // namespace
