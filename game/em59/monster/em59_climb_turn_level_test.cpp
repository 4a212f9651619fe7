// The em59 climb, hover pause, turn and level-out: the climb's speed-up above 500 and its end at
// the cruise height, the hover pause's stop without a move, the turn's end facing the point or
// after 150 updates by code, the level-out's pitch and roll steps and its curves' end with the
// landing request repeated every 300 updates, and the empty actions.
#include <gtest/gtest.h>

#include <limits>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 CLIMB = em::em59_action_climb_to_height::address, PAUSE = em::em59_action_hover_pause::address;
constexpr u32 TURN = em::em59_action_turn_to_target::address, LEVEL = em::em59_action_level_out_to_land::address;
constexpr u32 AREA = 6;

// The fakes log the handlers' calls and supply the results that branches depend on: facing ends
// the turn, curves_ended ends the level-out, and the move fake shifts the height. A test sets the
// step itself and runs one update at a time, so a step can be tested without playing through those
// before it.
class Em59ClimbTurnLevelTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel");
    logged(eb::actor_clear_acceleration::address, "clearacc");
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      // The frame is checked from inside a call, while it is still open: ra at +12, s1 at +8 and
      // s0 at +4.
      expect_frame(16, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
      // One move adds the vertical speed once, so the handler compares heights at y + vy, not at
      // the y a case sets.
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) + fl(GAME_ACTOR_LIFT_A));
    });
    logged(em::em59_enter_group2_action::address, "enter2");
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = 0x21000;
    });
    logged(gt::actor_turn_toward_target::address, "turn", [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = facing;
    });
    logged(em::em59_velocity_curves_start::address, "curves");
    logged(em::em59_velocity_curves_step::address, "curvestep", [this] { reg(R_V0) = curves_ended; });
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
    psp_store_float(AREA_HEIGHTS + 4 * AREA, 2000.0f);
    // With the ground at 0, the speed-up limit of ground height + 500 is plain 500 in the climb
    // cases.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void code(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c); }
  f32 vy() { return fl(GAME_ACTOR_LIFT_A); }
  u32 facing = 0, curves_ended = 0;
};

TEST_F(Em59ClimbTurnLevelTest, ClimbRisesToTheCruiseHeight) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  run(CLIMB);
  // The handler sets no a1 for clearvel, so the number logged with it is only what the register
  // held after the motion call.
  EXPECT_EQ(log, (Log{{"motion", 18}, {"clearvel", 0xDEAD0005}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(collision(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  EXPECT_EQ(vy(), 10.0f);
  struct Case {
    f32 y, vy, vy_after;
    bool done;
  };
  // The speed is tested before the step is added, so 99.5, still below 100, goes past the limit to
  // 100.25 and then stays there. 1990 + 10 reaches 2000 and ends the climb; 1989 + 10 = 1999 does
  // not.
  const Case CASES[] = {
      {400.0f, 10.0f, 10.0f, false},    // 410 is not above 500
      {495.0f, 10.0f, 10.75f, false},   // 505 is
      {1000.0f, 99.5f, 100.25f, false}, {1000.0f, 100.25f, 100.25f, false},
      {1990.0f, 10.0f, 10.75f, true},   // 2000: at the cruise height
      {1989.0f, 10.0f, 10.75f, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    set_fl(GAME_ACTOR_POSITION_Y, c.y);
    set_fl(GAME_ACTOR_LIFT_A, c.vy);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x10);
    run(CLIMB);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), c.y + c.vy);
    // The faked clearvel leaves the speed as it is, so 10.75 in the finishing case shows that the
    // speed-up comes before the cruise height test.
    EXPECT_EQ(vy(), c.vy_after);
    EXPECT_EQ(step(), c.done ? 2u : 1u);
    EXPECT_EQ(log, (c.done ? Log{{"move", MONSTER + GAME_ACTOR_PITCH}, {"clearvel", 0xDEAD0005}}
                           : Log{{"move", MONSTER + GAME_ACTOR_PITCH}}));
  }
  // y >= cruise is false for a NaN, so the climb goes on; the same test written as !(y < cruise)
  // would end it.
  psp_store_float(AREA_HEIGHTS + 4 * AREA, std::numeric_limits<f32>::quiet_NaN());
  set_step(1);
  run(CLIMB);
  EXPECT_EQ(step(), 1u);  // not a number counts as below
  set_step(2);
  running(true, 0);
  run(CLIMB);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  run(CLIMB);
  EXPECT_EQ(log, (Log{{"enter2", 0}}));
  // The handler does not leave step 2 itself: with the layer still stopped and the request faked,
  // the next update asks again.
  run(CLIMB);
  EXPECT_EQ(log, (Log{{"enter2", 0}}));
}

TEST_F(Em59ClimbTurnLevelTest, HoverPauseStopsTheDriftAndGoesOn) {
  set_step(0);
  // The pause zeroes the lift and the first word of the velocity, but the forward speed has to
  // survive.
  set_fl(GAME_ACTOR_FORWARD_SPEED, 80.0f);
  set_fl(GAME_ACTOR_VELOCITY, 3.0f);
  set_fl(GAME_ACTOR_LIFT_A, 4.0f);
  set_fl(GAME_ACTOR_POSITION, 123.0f);
  set_fl(GAME_ACTOR_POSITION_Y, 456.0f);
  run(PAUSE);
  EXPECT_EQ(log, (Log{{"motion", 12}, {"clearacc", 0xDEAD0005}}));
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_LIFT_A), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 123.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 456.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
  EXPECT_EQ(step(), 1u);
  running(true, 0);
  run(PAUSE);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  run(PAUSE);
  EXPECT_EQ(log, (Log{{"enter2", 1}}));
  EXPECT_EQ(step(), 2u);
  // The pause moved to step 2 before its request, and no branch takes that step, so unlike the
  // climb it asks only once.
  run(PAUSE);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59ClimbTurnLevelTest, TurnEndsFacingThePointOrAfter150Updates) {
  for (const u32 c : {16u, 27u}) {
    SCOPED_TRACE(c);
    code(c);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1800);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
    run(TURN);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
    EXPECT_EQ(log, (Log{{"motion", 18}, {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_TURN_RATE), 384u);
    // 0x21000 - 0x1800 = 0x1F800, which is kept to 16 bits as 0xF800.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), (0x21000u - 0x1800u) & 0xFFFF);
    EXPECT_EQ(timer(), 150u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), c == 27 ? 100u : 0u);
    // The hold is written before the step is looked at, so code 27 renews it at each update, while
    // the 100 above is set only at step 0.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), c == 27 ? 5u : 0u);
    const Log NEXT = c == 27 ? Log{{"turn", 384}, {"change2,28", 1}} : Log{{"turn", 384}, {"enter2", 0}};
    struct Case {
      u32 facing, timer;
      bool ends;
    };
    // The timer counts down first, even when the turn is done. At 150 and not facing, the turn
    // goes on with 149; at 1 the timer reaches 0 and ends it without facing. 0x100 ends it too,
    // because the whole word in v0 is tested, not its low byte.
    const Case CASES[] = {{0, 150, false}, {1, 150, true}, {0, 1, true}, {0x100, 5, true}};
    for (const Case& k : CASES) {
      SCOPED_TRACE(&k - CASES);
      set_step(1);
      // Only the low 16 bits go to the turn, so 0x20180 arrives as 0x180.
      psp_store_u32(MONSTER + EM59_MONSTER_TURN_RATE, 0x20180);
      facing = k.facing;
      set_timer(k.timer);
      run(TURN);
      EXPECT_EQ(log, (k.ends ? NEXT : Log{{"turn", 0x180}}));
      EXPECT_EQ(timer(), k.timer - 1);
      EXPECT_EQ(step(), k.ends ? 2u : 1u);
      psp_store_u32(MONSTER + EM59_MONSTER_TURN_RATE, 384);
    }
    // At step 2 both codes ask for the glide, but only under local control. Code 27's request at
    // the end of step 1 has no such condition: its cases run after controlled(false) and still
    // expect it.
    for (const bool on : {true, false}) {
      set_step(2);
      controlled(on);
      run(TURN);
      EXPECT_EQ(log, (on ? Log{{"change2,28", 1}} : Log{}));
    }
    controlled(false);
  }
}

TEST_F(Em59ClimbTurnLevelTest, LevelOutStepsPitchAndRollBackToZero) {
  set_step(0);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  run(LEVEL);
  EXPECT_EQ(log, (Log{{"motion", 16}, {"curves", 2}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  psp_store_u32(MONSTER + EM59_MONSTER_PITCH_LEVEL_RATE, 256);
  psp_store_u32(MONSTER + EM59_MONSTER_ROLL_LEVEL_RATE, 256);
  struct Case {
    u32 pitch;
    std::vector<u32> after;
  };
  // An angle below 32768 loses the rate, a higher one gains it, and the result is kept to 16 bits.
  // 512 reaches 0 in two steps and stays. 100 - 256 gives 65380, and the next step returns to 100,
  // so such an angle swings around 0 without reaching it.
  const Case CASES[] = {
      {512, {256, 0, 0}},
      {100, {65380, 100, 65380}},
      {65280, {0, 0, 0}},
      {0x12345, {0x2445, 0x2345, 0x2245}},  // the whole word is compared: not below 32768, so more
      {0xFFFF0000, {0xFF00, 0, 0}},  // negative: below 32768, less 256, kept to 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pitch);
    set_step(1);
    curves_ended = 0;
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.pitch);
    for (const u32 want : c.after) {
      run(LEVEL);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), want);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), want);
    }
  }
  // Different rates for pitch and roll.
  psp_store_u32(MONSTER + EM59_MONSTER_ROLL_LEVEL_RATE, 100);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 1000);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 1000);
  run(LEVEL);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 744u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 900u);
}

TEST_F(Em59ClimbTurnLevelTest, LevelOutEndsWithTheCurvesAndRepeatsTheLanding) {
  set_step(1);
  curves_ended = 0x100;  // only the low byte counts
  run(LEVEL);
  EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}}));
  EXPECT_EQ(step(), 1u);
  // A low byte other than 0 ends the curves, not just 1. That same update clears the speeds, sets
  // motion 15 and asks for the landing without a look at local control.
  curves_ended = 4;
  run(LEVEL);
  EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}, {"clearvel", 0xDEAD0005}, {"motion", 15}, {"change2,1", 1}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 300u);
  struct Case {
    bool controlled;
    u32 timer;
    Log log;
    u32 timer_after;
  };
  // 300 drops to 299 with no call. From 1 the count reaches 0, so the timer restarts at 300 and
  // motion 18 is set with or without local control; only the landing request needs it.
  const Case CASES[] = {
      {true, 300, {}, 299},
      {true, 1, {{"motion", 18}, {"change2,1", 1}}, 300},
      {false, 1, {{"motion", 18}}, 300},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(2);
    controlled(c.controlled);
    set_timer(c.timer);
    run(LEVEL);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(timer(), c.timer_after);
  }
  // No branch takes step 3, yet the ground clamp after the branches still runs and lifts -50 to
  // the ground height.
  set_step(3);
  set_fl(GAME_ACTOR_POSITION_Y, -50.0f);
  run(LEVEL);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
}

TEST_F(Em59ClimbTurnLevelTest, EmptyActionsTouchNothing) {
  for (const u32 address : {u32{em::em59_action_none_10::address}, u32{em::em59_action_none_12::address}}) {
    set_step(0);
    // The empty actions return without the ground clamp, so a height below the ground stays.
    set_fl(GAME_ACTOR_POSITION_Y, -50.0f);
    run(address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -50.0f);
  }
}

}  // namespace
