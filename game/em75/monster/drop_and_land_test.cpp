// The drop-and-land action: the start of the fall, the falling moves to the ground, the landing,
// the rest by variant, the closing motion and the finish, and the index-9 mark.
#include <cmath>

#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the action one step call at a time and compares the log of the calls it makes. The fake
// move replaces the real physics with a fixed drop of 30, so the number of falling calls follows
// from the start height alone.
class DropAndLandTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    noted(gt::actor_begin_action::address, "begin");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM75_MONSTER_MOVE_ANGLES);
      // Logs the middle angle as it stands when the move is called, which shows that the yaw was
      // copied in beforehand.
      log.push_back({"move", psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) - 30.0f);
    });
  }
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  void set_f(u32 offset, f32 v) { psp_store_float(ACTOR + offset, v); }
};

// Takes each variant through the whole action, from the start of the fall to the finished step.
// Only the length of the rest differs between them.
TEST_F(DropAndLandTest, FallsLandsRestsAndFinishes) {
  struct Case {
    u32 variant;
    s32 rest;
  };
  for (const Case& c : {Case{0, 60}, Case{1, 90}, Case{2, 30}}) {
    SCOPED_TRACE(c.variant);
    const u32 F = em::em75_action_drop_and_land::address;
    dirty_start();
    // Cleared so that the 2 found during the fall must come from the start step.
    set_byte(GAME_ACTOR_GROUND, 0);
    set_f(GAME_ACTOR_LIFT_A, 20.0f);
    // Leftover values that the start step has to replace: all three accelerations, but only the
    // outer two angles. The middle angle keeps 0x1234 until the first falling call copies the yaw
    // over it.
    for (u32 i = 0; i < 3; ++i) set_f(GAME_ACTOR_ACCELERATION + 4 * i, 7.1f);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4 * i, 0x1234);
    EXPECT_EQ(at(F, 0, c.variant), (Log{{"begin", 0}, motion(77)}));
    expect_started(2);
    EXPECT_EQ(f(GAME_ACTOR_LIFT_A), -50.0f);
    EXPECT_EQ(f(GAME_ACTOR_ACCELERATION), 0.0f);
    EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 8), 0.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4), 0x1234u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    // Falling: the yaw follows into the angle triple; at the ground height exactly it lands.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x18000);
    // The first move ends at 70, still above the ground, and the second at exactly 40, which lands
    // because the comparison includes equality.
    set_f(GAME_ACTOR_POSITION_Y, 100.0f);
    set_f(GAME_ACTOR_GROUND_HEIGHT, 40.0f);
    EXPECT_EQ(at(F, 1, c.variant), (Log{{"move", 0x18000}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(at(F, 1, c.variant), (Log{{"move", 0x18000}, motion(78), {"clear", 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 40.0f);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    running(true);
    EXPECT_EQ(at(F, 2, c.variant), Log{});
    running(false);
    EXPECT_EQ(at(F, 2, c.variant), Log{motion(70)});
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(static_cast<s32>(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER)), c.rest);
    // A rest of n takes n calls: for variant 2, 29 calls do nothing and the 30th starts motion 71.
    for (s32 k = 1; k < c.rest; ++k) ASSERT_EQ(at(F, 3, c.variant), Log{}) << k;
    EXPECT_EQ(at(F, 3, c.variant), Log{motion(71)});
    EXPECT_EQ(step(), 4u);
    running(true);
    EXPECT_EQ(at(F, 4, c.variant), Log{});
    running(false);
    EXPECT_EQ(at(F, 4, c.variant), (Log{FINISH, {"clear", 0}}));
    EXPECT_EQ(step(), 5u);
    // Step 5 has no branch, so further calls leave the finished action alone.
    EXPECT_EQ(at(F, 5, c.variant), Log{});
  }
}

TEST_F(DropAndLandTest, FallSpeedAtLeastFiftyAndOtherVariantsKeepTheCounter) {
  const u32 F = em::em75_action_drop_and_land::address;
  // The start speed becomes the lower of its old value and -50: -49 is pulled down to -50, while
  // -80 already falls faster and stays.
  for (auto [before, after] : {std::pair<f32, f32>{-80.0f, -80.0f}, {-50.0f, -50.0f}, {-49.0f, -50.0f}, {0.0f, -50.0f}}) {
    set_f(GAME_ACTOR_LIFT_A, before);
    at(F, 0);
    EXPECT_EQ(f(GAME_ACTOR_LIFT_A), after) << before;
  }
  set_f(GAME_ACTOR_LIFT_A, NAN);
  at(F, 0);
  EXPECT_TRUE(std::isnan(f(GAME_ACTOR_LIFT_A)));
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  running(false);
  // Variant 3 has no rest of its own, so motion 70 starts but the counter keeps its 77.
  EXPECT_EQ(at(F, 2, 3), Log{motion(70)});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 77u);
  // Below the ground already: lands after one move.
  set_f(GAME_ACTOR_POSITION_Y, 10.0f);
  set_f(GAME_ACTOR_GROUND_HEIGHT, 40.0f);
  // The move comes before the height test, so the actor drops from 10 to -20 and is then set up to
  // the ground at 40.
  EXPECT_EQ(at(F, 1), (Log{{"move", 0}, motion(78), {"clear", 0}}));
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 40.0f);
}

// The mark is written before the step is looked at, so it also appears at steps 5 and 9, which
// have no branch. The byte is cleared before each call so that an earlier mark cannot pass for a
// new one.
TEST_F(DropAndLandTest, IndexNineMarksEveryCall) {
  const u32 F = em::em75_action_drop_and_land::address;
  for (u32 s : {0u, 5u, 9u}) {
    set_byte(GAME_ACTOR_ACTION_NUMBER, 9);
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    at(F, s);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u) << s;
    set_byte(GAME_ACTOR_ACTION_NUMBER, 8);
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    at(F, s);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u) << s;
  }
}

}  // namespace
