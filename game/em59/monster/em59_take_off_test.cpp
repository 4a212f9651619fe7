// The em59 take-off: the step table's dispatch, each step (motion 10 with the curves armed, the
// waits for frames 58 and 72, the straight climb to 600 x the size, motion 19 and the next
// action by code, the repeat under local control) and the code-25 marker on every update.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 TAKE_OFF = em::em59_action_take_off::address;

// The handler itself runs while its callees are replaced by recorders. A test sets the step and
// the monster's fields, runs one update, then checks the call log and the stored state; each
// expected log lists the calls of the latest run alone.
class Em59TakeOffTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    const u32 STEPS[] = {em::em59_take_off_step0::address, em::em59_take_off_step1::address,
                         em::em59_take_off_step2::address, em::em59_take_off_step3::address,
                         em::em59_take_off_step4::address, em::em59_take_off_step5::address};
    // The handler jumps to the word at the table plus 4 times the step byte, so step 3 reads the
    // word at +12. These words must be in guest memory before a run with a step below 6.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM59_TAKE_OFF_STEP_TABLE + 4 * i, STEPS[i]);
    logged(em::em59_velocity_curves_start::address, "curves");
    // The 6 left in v0 must not pass for the window test's answer: step 2 moves on by the v0 of
    // the later call alone.
    logged(em::em59_velocity_curves_step::address, "curvestep", [] { guest_regs.r[R_V0] = 6; });
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // The frame is passed in f12, so it is logged as a whole number: 58.0 becomes 58.
      log.back().arg = static_cast<u32>(guest_regs.f[12]);
      reg(R_V0) = in_window;
    });
    logged(em::em59_enter_group2_action::address, "enter2");
    set_fl(GAME_ACTOR_SIZE + 4, 1.0f);
  }
  void code(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c); }
  u32 in_window = 0;
};

TEST_F(Em59TakeOffTest, StepZeroStartsMotion10AndArmsTheCurves) {
  for (const u32 c : {0u, 25u}) {
    SCOPED_TRACE(c);
    code(c);
    set_step(0);
    // The ground byte, collision bit and cruise flag start set so that their clearing shows. Turn
    // state and scan hold start at 0, which code 0 must leave alone while code 25 writes 100 and
    // 5.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    run(TAKE_OFF);
    EXPECT_EQ(log, (Log{{"motion", 10}, {"curves", 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), c == 25 ? 100u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), c == 25 ? 5u : 0u);
  }
}

TEST_F(Em59TakeOffTest, CurvesRunFromFrame58To72) {
  code(0);
  set_step(1);
  in_window = 0;
  run(TAKE_OFF);
  EXPECT_EQ(log, (Log{{"window", 58}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 0u);
  in_window = 1;
  run(TAKE_OFF);
  // A positive answer changes the step and the ground byte in the same update, but the first curve
  // step waits for the next one.
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground(), 2u);
  in_window = 0;
  set_fl(GAME_ACTOR_POSITION_Y, 40.0f);
  run(TAKE_OFF);
  EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}, {"window", 72}}));
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 40.0f);  // the curves move the monster, not this step
  EXPECT_EQ(step(), 2u);
  in_window = 1;
  run(TAKE_OFF);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 40.0f);  // the climb starts on the next update
}

TEST_F(Em59TakeOffTest, ClimbsTo600TimesTheSizeThenPlaysMotion19) {
  struct Case {
    f32 ground, size, height, after;
    bool done;
  };
  // The 30 is added before the comparison, so 570 reaches 600 and ends the climb while 560 stops
  // at 590. The limit is ground + 600 x size: 1200 for size 2, and 650 over a ground of 50, where
  // 630 is still too low.
  const Case CASES[] = {
      {0.0f, 1.0f, 560.0f, 590.0f, false}, {0.0f, 1.0f, 570.0f, 600.0f, true}, {0.0f, 2.0f, 1100.0f, 1130.0f, false},
      {0.0f, 2.0f, 1170.0f, 1200.0f, true}, {50.0f, 1.0f, 600.0f, 630.0f, false}, {50.0f, 1.0f, 620.0f, 650.0f, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(3);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, c.ground);
    set_fl(GAME_ACTOR_SIZE + 4, c.size);
    set_fl(GAME_ACTOR_POSITION_Y, c.height);
    run(TAKE_OFF);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), c.after);
    EXPECT_EQ(step(), c.done ? 4u : 3u);
    EXPECT_EQ(log, (c.done ? Log{{"motion", 19}} : Log{}));
  }
}

TEST_F(Em59TakeOffTest, EndsInTheHoverOrTheChainedAction) {
  struct Case {
    u32 code;
    Log log;
  };
  const Case CASES[] = {{0, {{"enter2", 0}}}, {25, {{"change2,26", 1}}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    code(c.code);
    set_step(4);
    // While layer 0 still advances, step 4 neither calls anything nor changes the step.
    running(true, 0);
    run(TAKE_OFF);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 4u);
    running(false, 0);
    run(TAKE_OFF);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 5u);
  }
  for (const bool on : {true, false}) {
    // Step 5 does not look at the action code; only local control decides whether (2, 26) is
    // requested again.
    set_step(5);
    controlled(on);
    run(TAKE_OFF);
    EXPECT_EQ(log, (on ? Log{{"change2,26", 1}} : Log{}));
  }
  // Steps of 6 and above do nothing but the code-25 marker.
  for (const u32 s : {6u, 7u, 255u}) {
    // The handler compares the step with 6 before it reads the table, so these values never become
    // a jump through a word past the sixth.
    set_step(s);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    set_fl(GAME_ACTOR_POSITION_Y, -5.0f);
    run(TAKE_OFF);
    EXPECT_TRUE(log.empty());
    // The action code is still 25 from the last case above, and the marker is written before the
    // step is looked at.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -5.0f);  // no ground clamp
  }
}

}  // namespace
