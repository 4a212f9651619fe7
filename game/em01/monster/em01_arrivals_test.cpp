// The em01 arrivals and transitions: the fly-in's facing and end within 1000 or on the count, the
// approach's speed caps and repeated request, the level-outs' angle steps and ends with their
// inner entries, and the one-motion transitions with the hand-over at once.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Each faked call adds its name to a log with @ and the step the actor is in at that moment, so a
// log shows the order of calls and also whether the step was advanced before or after them. Tests
// drive a handler one frame per run and rewind it with set_step.
class Em01ArrivalsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    actor_fake(eb::actor_clear_acceleration::address, "clear acceleration", {});
    // The result goes into v0 as a whole word, so a test can set bits above the low byte and see
    // whether the handler masks them.
    fake_fn(em::em01_substate_update::address, [this] {
      note("update");
      reg(R_V0) = substate_done;
    });
    // The angle returned is wider than 16 bits on purpose: 0x2C000 must be cut to 0xC000 before it
    // is stored. The two checks hold the argument order, from the actor's position to its target
    // point; swapped, the monster would face away from the point.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      note("yaw");
      reg(R_V0) = 0x2C000;
    });
    // The options number goes into the log because it is what tells the flights apart here: 229
    // for the fly-in, 225 for the approach.
    fake_fn(gt::actor_steer_step::address, [this] {
      EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_A);
      note("steer " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      note("move");
    });
    // Motions count as running from the start, so the one-motion transitions wait until a test
    // stops layer 0 itself.
    all_running();
  }
  // Places the target exactly d away on the ground plane through a 3-4-5 triangle: 1000 gives 600
  // and 800, whose length is 1000 again. That exactness lets the tests stand right on the limit.
  // Height is left alone, since the flights measure x and z only.
  static void distance(f32 d) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, d * 0.6f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, d * 0.8f);
  }
  static f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  u32 substate_done = 0;
};

TEST_F(Em01ArrivalsTest, FlyInFacesThePointAndEndsNearIt) {
  // Any value but 0xFFFF will do; it makes the start's store visible.
  psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 4);
  EXPECT_EQ(run(em::em01_act_fly_in::address), (Log{"motion 15 @1", "clear @1", "yaw @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xC000u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xC000u);
  EXPECT_EQ(speed(), 80.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
  // A flying frame steers and moves before the end is tested, so the frame that ends the flight
  // has these three entries too, followed by the request.
  const Log fly{"yaw @1", "steer 229 @1", "move @1"};
  distance(2000.0f);
  // The count is lowered first and ends the flight only below zero: 1 becomes 0 and flies on, the
  // next frame makes it -1 and ends.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(em::em01_act_fly_in::address), fly);  // 0 is still counting
  Log end = fly;
  end.push_back("next 2,1,1 @2");
  EXPECT_EQ(run(em::em01_act_fly_in::address), end);  // -1
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 600u);
  // The timer still holds 600 from the request, so this end can come from the distance alone;
  // exactly 1000 already counts as arrived.
  set_step(1);
  distance(1000.0f);
  EXPECT_EQ(run(em::em01_act_fly_in::address), end);
  EXPECT_EQ(run(em::em01_act_fly_in::address), Log{});
  // Step 2 does not count down. While the controlled byte is set, each frame repeats the request
  // and refills the timer, here from 5 to 600.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(em::em01_act_fly_in::address), Log{"next 2,1,1 @2"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 600u);
}

TEST_F(Em01ArrivalsTest, ApproachPointCapsItsSpeedAndRepeatsEvery300) {
  // The cap lowers 150 to 100 but must not raise a slower 30.
  for (auto [before, after] : {std::pair<f32, f32>{150.0f, 100.0f}, {30.0f, 30.0f}}) {
    set_step(0);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, before);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 0);
    EXPECT_EQ(run(em::em01_act_approach_point::address), Log{"motion 12 @1"});
    EXPECT_EQ(speed(), after);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
  }
  // 90 passes the start's cap of 100, so the drop to 50 can only come from the near branch, which
  // also skips steering and ends on the same frame.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 90.0f);
  distance(1000.0f);  // near: no movement, speed cut to 50
  EXPECT_EQ(run(em::em01_act_approach_point::address), Log{"next 2,1,1 @2"});
  EXPECT_EQ(speed(), 50.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  set_step(1);
  distance(3000.0f);
  // This count ends on reaching zero, unlike the fly-in's: 2 gives one flying frame and ends on
  // the second.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  const Log fly{"yaw @1", "steer 225 @1", "move @1"};
  EXPECT_EQ(run(em::em01_act_approach_point::address), fly);
  Log end = fly;
  end.push_back("next 2,1,1 @2");
  EXPECT_EQ(run(em::em01_act_approach_point::address), end);
  // The monster keeps flying in step 2. The timer is refilled before the controlled byte is looked
  // at, so the 300-frame rhythm holds even when no request is made.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  const Log fly2{"yaw @2", "steer 225 @2", "move @2"};
  EXPECT_EQ(run(em::em01_act_approach_point::address), fly2);  // +1755 clear: no request
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  Log again = fly2;
  again.push_back("next 2,1,1 @2");
  EXPECT_EQ(run(em::em01_act_approach_point::address), again);
}

TEST_F(Em01ArrivalsTest, ApproachRequestEntryTakesTheNumberFromA2) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  fake_fn(em::em01_substate_update::address, [] {});
  // Changing ra makes the steering call return into the request entry with 7 in a2. The move, the
  // step change and the timer store are all skipped, hence the request is logged at step 1 with 7
  // in the middle.
  fake_fn(gt::actor_steer_step::address, [this] {
    note("steer");
    reg(R_A2) = 7;
    reg(R_RA) = em::psp_func_09D1E5F4::address;
  }, {regs(R_A2)});
  set_step(1);
  // Must be beyond 1000, or the near branch would never call the steering fake.
  distance(3000.0f);
  EXPECT_EQ(run(em::em01_act_approach_point::address), (Log{"yaw @1", "steer @1", "next 2,7,1 @1"}));
}

TEST_F(Em01ArrivalsTest, LevelOutStepsTheAnglesTowardLevel) {
  // Below 32768 the step is subtracted, from there on it is added, and the result wraps at 16
  // bits. A remainder smaller than the step crosses zero instead of stopping there: 100 - 256
  // gives 65380, and 65380 + 256 gives 100 again. Only an exact 0 is left alone.
  const struct {
    u32 angle, after;
  } cases[] = {{0, 0}, {256, 0}, {100, 65380}, {65380, 100}, {32767, 32511}, {32768, 33024}, {0xFF00, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    set_step(1);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, c.angle);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, c.angle);
    psp_store_u32(ACTOR + EM01_MONSTER_PITCH_STEP, 256);
    psp_store_u32(ACTOR + EM01_MONSTER_ROLL_STEP, 256);
    EXPECT_EQ(run(em::em01_act_level_out_then_2_14::address), Log{"update @1"});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), c.after);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), c.after);
  }
  // A different roll step shows that each angle uses its own: 100 - 16 = 84.
  psp_store_u32(ACTOR + EM01_MONSTER_ROLL_STEP, 16);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 100);
  EXPECT_EQ(run(em::em01_act_level_out_then_2_14::address), Log{"update @1"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 84u);
}

TEST_F(Em01ArrivalsTest, LevelOutsEndOnTheSubState) {
  for (u32 f : {u32{em::em01_act_level_out_then_2_1::address}, u32{em::em01_act_level_out_then_2_14::address}}) {
    set_step(0);
    substate_done = 0;
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 9);
    EXPECT_EQ(run(f), (Log{"motion 90 @1", "substate 9 @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(run(f), Log{"update @1"});
    substate_done = 0x100;  // only the low byte counts
    EXPECT_EQ(run(f), Log{"update @1"});
  }
  // The last handler of the loop is still in step 1, so the run goes straight to its end. The step
  // is advanced before the clear and the hand-over, which both log @2.
  substate_done = 1;
  EXPECT_EQ(run(em::em01_act_level_out_then_2_14::address), (Log{"update @1", "clear @2", "enter 0 @2"}));
  EXPECT_EQ(run(em::em01_act_level_out_then_2_14::address), Log{"update @2"});
  set_step(1);
  EXPECT_EQ(run(em::em01_act_level_out_then_2_1::address),
            (Log{"update @1", "clear @2", "motion 15 @2", "next 2,1,1 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  // The motion restarts whenever the count runs out; the controlled byte decides only whether the
  // request follows it.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run(em::em01_act_level_out_then_2_1::address), Log{});
  EXPECT_EQ(run(em::em01_act_level_out_then_2_1::address), Log{"motion 15 @2"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(em::em01_act_level_out_then_2_1::address), (Log{"motion 15 @2", "next 2,1,1 @2"}));
}

TEST_F(Em01ArrivalsTest, LevelOutRequestEntryTakesModeAndTable) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  // Entered with the virtual table in v0 and the mode in a3; the clamp follows.
  fake_fn(em::em01_substate_update::address, [this] {
    note("update");
    reg(R_V0) = VTABLE;
    reg(R_A3) = 3;
    reg(R_RA) = em::psp_func_09D1F358::address;
  }, {regs(R_V0, R_A3)});
  set_step(1);
  // The height ending at the floor proves that the clamp still runs after the request.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 5.0f);
  EXPECT_EQ(run(em::em01_act_level_out_then_2_1::address), (Log{"update @1", "next 2,1,3 @1"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 5.0f);
}

TEST_F(Em01ArrivalsTest, OneMotionTransitionsAndTheHandOverAtOnce) {
  psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 3.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 5.0f);
  EXPECT_EQ(run(em::em01_act_motion12_then_2_15::address), (Log{"motion 12 @1", "clear acceleration @1"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(speed(), 5.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
  EXPECT_EQ(run(em::em01_act_motion12_then_2_15::address), Log{});
  // Stopping layer 0 is what ends the motion; the hand-over then happens once, as step 2 has no
  // work of its own.
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_motion12_then_2_15::address), Log{"enter 1 @2"});
  EXPECT_EQ(run(em::em01_act_motion12_then_2_15::address), Log{});
  set_step(0);
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em01_act_motion15_then_2_14::address), Log{"motion 15 @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_motion15_then_2_14::address), Log{"enter 0 @2"});
  // Even with the action finished, the closing clamp lifts the actor from 1 to the floor at 9.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 9.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
  EXPECT_EQ(run(em::em01_act_motion15_then_2_14::address), Log{});
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 9.0f);
  // The hand-over ignores the step and leaves it unchanged, so an arbitrary 3 behaves like 0.
  for (u32 s : {0u, 3u}) {
    set_step(s);
    EXPECT_EQ(run(em::em01_act_end_at_once::address), Log{"end 0 @" + std::to_string(s)});
  }
}

}  // namespace
