/*
 * Runs single steps of family-4 turning, moving and approach actions and compares the calls they
 * make, in order, with expected event lists. The actions' helper functions are replaced by fakes
 * that log their arguments, and two answers are set by the tests to say when a turn has ended.
 * Actor fields written before a call and read after it show what the step changed. State stays on
 * the actor between calls, so later checks in a test lean on earlier ones.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

// The entries made through logged print registers in hex, as the table addresses show, while the
// smoothed fake prints decimal: "turn_toward 80 0" and "smoothed 128 0" carry the same first
// number.
class Family4TableBTest : public Family4ActionTest {
 protected:
  // Both answers start at 0, meaning not done, so a step 1 call repeats its helper without
  // finishing until a test raises them.
  u32 turn_done = 0;
  u32 smoothed_done = 0;
  void SetUp() override {
    Family4ActionTest::SetUp();
    logged(gt::actor_turn_motion_start_toward::address, "toward", {R_A1});
    logged(gt::actor_turn_motion_start_away::address, "away", {R_A1});
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      log("turn " + hex(reg(R_A1)));
      reg(R_V0) = turn_done;
    });
    fake_fn(gt::actor_approach_step::address, [this] {
      log("smoothed " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = smoothed_done;
    });
    logged(gt::actor_turn_toward_target::address, "turn_toward", {R_A1, R_A2});
    logged(gt::actor_area_edge_point::address, "edge", {R_A1});
  }
};

TEST_F(Family4TableBTest, TurnByTable) {
  const u32 fn = gt::family4_action_turn_by_table::address;
  put8(1527, 1);
  EXPECT_EQ(at(fn, 0, false, 0), Events{"toward 9bf45f0"});
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(at(fn, 0, false, 1), Events{"away 9bf45f0"});
  // 0x101 must act like variant 1.
  EXPECT_EQ(at(fn, 0, false, 0x101), Events{"away 9bf45f0"});
  EXPECT_EQ(at(fn, 1, false), Events{"turn 9bf45f0"});
  EXPECT_EQ(step_byte(), 1u);
  // The answer has bits set above its low byte, so an action comparing the whole register with 1
  // would not finish here.
  turn_done = 0x101;
  EXPECT_EQ(at(fn, 1, false), (Events{"turn 9bf45f0", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, false), Events{});
}

TEST_F(Family4TableBTest, MoveDistance) {
  const u32 fn = gt::family4_action_move_distance::address;
  // The 25 in byte 1897 needs both kind 61 and variant 0; changing either one gives 0.
  for (const auto& [k, variant, motion, boost] : std::vector<std::tuple<u32, u32, std::string, u32>>{
           {61, 1, "motion 9 0 0", 0}, {61, 0, "motion 3 0 0", 25}, {62, 0, "motion 3 0 0", 0}}) {
    kind(k);
    // Cleared for each row, so the 25 from the second row cannot be mistaken for a result of the
    // third.
    put8(1897, 0);
    put8(640, 2);  // on the ground and turning before the move
    put8(1527, 1);
    EXPECT_EQ(at(fn, 0, false, variant), Events{motion});
    EXPECT_EQ(u8_at(1897), boost);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1527), 0u);
  }
  EXPECT_EQ(at(fn, 1, false), Events{"smoothed 128 0"});
  smoothed_done = 1;
  EXPECT_EQ(at(fn, 1, false), (Events{"smoothed 128 0", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(Family4TableBTest, TurnByTableB) {
  const u32 fn = gt::family4_action_turn_by_table_b::address;
  EXPECT_EQ(at(fn, 0, false, 0), Events{"toward 9bf460c"});
  // Variant 1 calls the edge helper before starting the turn. Its argument ends in 0x5D0, which is
  // 1488, the offset where the approach tests store the target's x.
  EXPECT_EQ(at(fn, 0, false, 1), (Events{"edge 8c005d0", "toward 9bf460c"}));
  EXPECT_EQ(at(fn, 0, false, 2), Events{"away 9bf460c"});
  EXPECT_EQ(at(fn, 1, false, 1), Events{"turn 9bf460c"});
  turn_done = 1;
  EXPECT_EQ(at(fn, 1, false, 0), (Events{"turn 9bf460c", "finish"}));
  // Finishing leaves the step at 1 here, whereas turn_by_table moves on to 2.
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(at(fn, 1, false, 2), (Events{"turn 9bf460c", "finish"}));
  EXPECT_EQ(at(fn, 1, false, 1), (Events{"turn 9bf460c", "change 2 8 4"}));
  // The step recorded with the change is already 2, so the action must advance the step before it
  // asks for the change.
  EXPECT_EQ(steps_at_change.back(), 2u);
  // Step 2 of variant 1 waits on byte 1755: 0 holds the step, 1 sends it back to step 1.
  put8(1755, 0);
  EXPECT_EQ(at(fn, 2, false, 1), Events{});
  EXPECT_EQ(step_byte(), 2u);
  put8(1755, 1);
  EXPECT_EQ(at(fn, 2, false, 1), Events{});
  EXPECT_EQ(step_byte(), 1u);
}

TEST_F(Family4TableBTest, ApproachStartsByVariant) {
  const u32 fn = gt::family4_action_approach_target::address;
  // Variants 0, 3 and 4 open with motion 23 and go to step 1; 1 and 2 skip straight to step 2.
  // 0x102 acts as 2, so only the low byte selects.
  for (const auto& [variant, motion, s] : std::vector<std::tuple<u32, std::string, u32>>{
           {0, "motion 23 0 0", 1}, {3, "motion 23 0 0", 1}, {4, "motion 23 0 0", 1}, {1, "motion 9 0 0", 2},
           {2, "motion 3 0 0", 2}, {0x102, "motion 3 0 0", 2}}) {
    put8(640, 2);
    put8(1527, 2);
    EXPECT_EQ(at(fn, 0, false, variant), Events{motion});
    EXPECT_EQ(step_byte(), s);
    EXPECT_EQ(u32_at(1044), 120u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1527), 0u);
  }
  // With turning off, the move from step 1 to 2 still counts the timer down in the same call, 5 to
  // 4.
  put8(1591, 0);
  put32(1044, 5);
  EXPECT_EQ(at(fn, 1, true, 0), Events{"motion 3 0 68"});
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 4u);
}

TEST_F(Family4TableBTest, ApproachEndsOnTheCallLimitOrArrival) {
  const u32 fn = gt::family4_action_approach_target::address;
  putf(544, 1.0f);
  store_pos(0.0f, 0.0f, 0.0f);
  struct Case {
    u32 turning, timer;
    f32 tx, ty;
    Events events;
  };
  // Without turning, a target at distance 0 does not finish the action; only the timer does. With
  // it, the distance must be strictly below 700 at size 1: 420 and 560 give exactly 700 and go on,
  // 419 and 560 fall just short and finish.
  const std::vector<Case> cases = {
      {0, 2, 0.0f, 0.0f, {}},
      {0, 1, 0.0f, 0.0f, {"finish"}},
      {0, 0, 0.0f, 0.0f, {"finish"}},
      {1, 5, 0.0f, 0.0f, {"turn_toward 80 0", "finish"}},
      {1, 5, 420.0f, 560.0f, {"turn_toward 80 0"}},  // exactly 700 away
      {1, 5, 419.0f, 560.0f, {"turn_toward 80 0", "finish"}},
      {1, 1, 4000.0f, 0.0f, {"turn_toward 80 0", "finish"}},
  };
  for (const Case& c : cases) {
    put8(1591, c.turning);
    put32(1044, c.timer);
    putf(1488, c.tx);
    putf(1492, c.ty);
    putf(1496, 0.0f);
    EXPECT_EQ(at(fn, 2, false, 0), c.events) << c.timer << " " << c.ty;
    // The timer is counted down even from 0, where it wraps to 0xFFFFFFFF and still finishes.
    EXPECT_EQ(u32_at(1044), kit::sub(c.timer, 1));
    EXPECT_EQ(step_byte(), c.events.empty() || c.events.back() != "finish" ? 2u : 3u);
  }
  // From step 1: the end of motion 23 starts motion 3 and the check runs in the same call.
  put8(1591, 1);
  put32(1044, 9);
  putf(1488, 0.0f);
  putf(1492, 0.0f);
  EXPECT_EQ(at(fn, 1, false, 0), (Events{"turn_toward 80 0", "finish"}));
  // Finishing adds one to the current step, so a call begun at step 1 ends at 2, not 3.
  EXPECT_EQ(step_byte(), 2u);
  // A size of 0 never arrives.
  putf(544, 0.0f);
  put32(1044, 9);
  EXPECT_EQ(at(fn, 2, false, 0), (Events{"turn_toward 80 0"}));
  EXPECT_EQ(at(fn, 5, false, 0), Events{});
}

TEST_F(Family4TableBTest, ApproachVariant3FollowsTheSmoothedTurn) {
  const u32 fn = gt::family4_action_approach_target::address;
  put8(1591, 1);
  put32(1044, 1);
  // Variant 3 uses neither the timer, which stays at 1, nor turn_toward; the smoothed turn's
  // answer alone ends it.
  EXPECT_EQ(at(fn, 2, false, 3), Events{"smoothed 128 0"});
  EXPECT_EQ(u32_at(1044), 1u);
  smoothed_done = 0x201;
  EXPECT_EQ(at(fn, 1, false, 3), (Events{"smoothed 128 0", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
}

}  // namespace
