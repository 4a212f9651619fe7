/*
 * Runs the five height handlers one frame at a time on a fake actor and checks the calls they
 * make, the step they leave and the speeds and heights they write. Each test enters at step 0 or
 * sets a step directly, then calls the same handler again for every later frame, because the
 * progress lives in the actor's memory. The log holds the last frame's calls alone, so each
 * expected list describes one frame. The fakes stand in for motions, turning, effects and
 * movement, and the tests steer them through the fixture's result fields.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

// Three consecutive words: X at +0, Y at +4 and Z at +8, the same address that the handlers'
// move_angles() computes.
constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;

// Adds the callees specific to these handlers to the shared fixture, with results a test can
// change between frames.
class Em21HeightHandlersTest : public Em21HandlerTest {
 protected:
  // Returned in V0 by the turn fake. The handler looks at the low byte alone, and 1 there means
  // the turn is done.
  u32 turn_result = 0;
  // Returned in V0 by the frame test fake; any nonzero value ends the hold.
  u32 window = 0;
  // The size travels in f12, which Call has no field for, so it is kept here. Unlike the log it
  // gathers over all frames of a test, so a single entry also proves that the effect was made
  // once.
  std::vector<f32> effect_sizes;

  void SetUp() override {
    Em21HandlerTest::SetUp();
    // The handlers read no result from these four, so logging them is enough.
    logged({em::em21_motion_curve_step::address, em::em21_motion_curve_start::address,
            gt::actor_turn_motion_start_toward::address, ge::actor_clear_velocity_acceleration::address});
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      note(gt::actor_turn_with_motion::address);
      reg(R_V0) = turn_result;
    });
    // The arguments are checked inside the fake because the frame number is in a float register
    // that the log does not record.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      note(ge::animation_frame_window_test::address);
      reg(R_V0) = window;
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      note(em::em21_effect_kind5_with_sound::address);
      effect_sizes.push_back(guest_regs.f[12]);
    });
    // The mover: the velocity Y moves the height, then the acceleration is added.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      note(gt::actor_move_and_accelerate::address);
      // The handler must write the yaw into Y before every move, while X and Z stay zero from the
      // climb's start. A test that begins at step 1 skips that start and relies on both words
      // being zero already.
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(psp_load_u32(ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
      // The height takes the speed from before this frame's acceleration: a rise starting at 2
      // with 4 more a frame moves 2, then 6, then 10.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y,
                      psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A,
                      psp_load_float(ACTOR + GAME_ACTOR_LIFT_A) + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
    });
    // Nonzero and wider than 16 bits, so a missing copy or a halfword copy into the Y angle would
    // show.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x00024321);
  }
  // The expected call with a0 and A1 fixed. a2 and a3 are taken from the first logged call of FN,
  // since they hold leftovers the callee does not read. If FN was never called the zeros are
  // returned, and the comparison still fails because the log has no such entry.
  Call with_a1(u32 fn, u32 a1) const {
    for (const Call& c : log) {
      if (c.fn == fn) return {fn, ACTOR, a1, c.a2, c.a3};
    }
    return {fn, ACTOR, a1, 0, 0};
  }
  // As with_a1, but a1 is a leftover too, so a0 is the one argument really compared.
  Call plain(u32 fn) const {
    for (const Call& c : log) {
      if (c.fn == fn) return {fn, ACTOR, c.a1, c.a2, c.a3};
    }
    return {fn, ACTOR, 0, 0, 0};
  }
};

TEST_F(Em21HeightHandlersTest, Motion110RunsTheCurvesEveryFrame) {
  // Set beforehand so that the clearing of this bit in step 0 can be seen.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_motion110_substate::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), motion(110), with_a1(em::em21_motion_curve_start::address, 0)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  for (int i = 0; i < 3; ++i) {
    frame(em::em21_action_motion110_substate::address);
    EXPECT_EQ(fns(), std::vector<u32>{em::em21_motion_curve_step::address});
    EXPECT_EQ(log[0].a0, ACTOR);
    EXPECT_EQ(step(), 1u);
  }
  // No branch handles step 2, so the handler must do nothing.
  set_step(2);
  frame(em::em21_action_motion110_substate::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21HeightHandlersTest, TurnToTargetHandsOverToTheWaypointRun) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_turn_to_target::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), with_a1(gt::actor_turn_motion_start_toward::address,
                                                         EM21_TURN_TABLE_TO_TARGET)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  // The low byte is 0, so the turn is not over although the whole word is nonzero.
  turn_result = 0x100;
  frame(em::em21_action_turn_to_target::address);
  EXPECT_EQ(log, (std::vector<Call>{with_a1(gt::actor_turn_with_motion::address, EM21_TURN_TABLE_TO_TARGET)}));
  EXPECT_EQ(step(), 1u);
  turn_result = 1;
  frame(em::em21_action_turn_to_target::address);
  EXPECT_EQ(log.back(), change(2, 10, 3));
  EXPECT_EQ(step(), 2u);
  // Step 2 asks for the change again only while the decision byte is set; here it is not.
  frame(em::em21_action_turn_to_target::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  frame(em::em21_action_turn_to_target::address);
  EXPECT_EQ(log, (std::vector<Call>{change(2, 10, 3)}));
  set_step(3);
  frame(em::em21_action_turn_to_target::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21HeightHandlersTest, RiseClimbsWithGrowingSpeedToTheGroundHeight) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  // Leftovers in X and Z; the mover fake's zero checks then prove that the climb's start clears
  // them.
  psp_store_u32(ANGLES, 7);
  psp_store_u32(ANGLES + 8, 7);
  frame(em::em21_action_rise::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), motion(104), plain(ge::actor_clear_velocity_acceleration::address)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 400.0f);
  // Move n runs at 2 + 4 * (n - 1), so the 13th is the first to use 50 and the first to leave more
  // than 50 behind. The sum is 13 * 26 = 338.
  for (int i = 0; i < 13; ++i) frame(em::em21_action_rise::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 338.0f);  // 2 + 6 + ... + 50
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 50.0f);       // 54 cut to 50
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  EXPECT_EQ(step(), 1u);
  frame(em::em21_action_rise::address);  // 388: not above 400 yet
  EXPECT_EQ(step(), 1u);
  // 388 + 50 = 438, so the next move lands exactly on the limit and shows that the comparison is
  // strict.
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 438.0f);
  frame(em::em21_action_rise::address);  // exactly 438: not above
  EXPECT_EQ(step(), 1u);
  frame(em::em21_action_rise::address);  // 488: above, set back to 438
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 438.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_move_and_accelerate::address, gt::actor_set_motion::address,
                                     em::em21_effect_kind5_with_sound::address}));
  EXPECT_EQ(log[1], motion(134));
  EXPECT_EQ(effect_sizes, std::vector<f32>{8.0f});
  running(true);
  frame(em::em21_action_rise::address);
  EXPECT_TRUE(log.empty());
  running(false);
  frame(em::em21_action_rise::address);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  EXPECT_EQ(step(), 3u);
  frame(em::em21_action_rise::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21HeightHandlersTest, SinkMirrorsTheRise) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_sink::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), motion(105), plain(ge::actor_clear_velocity_acceleration::address)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  // Far below the path, so that the speed limit is reached before the arrival.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
  for (int i = 0; i < 13; ++i) frame(em::em21_action_sink::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), -338.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -388.0f);
  frame(em::em21_action_sink::address);  // exactly -388: not below
  EXPECT_EQ(step(), 1u);
  // The move reaches -438, and the height is set back to -388.
  frame(em::em21_action_sink::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), -388.0f);
  // Unlike the rise, the sink makes no area effect on arrival.
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_move_and_accelerate::address, gt::actor_set_motion::address}));
  EXPECT_EQ(log[1], motion(135));
  running(false);
  frame(em::em21_action_sink::address);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
}

TEST_F(Em21HeightHandlersTest, SpeedExactlyAtTheLimitIsKept) {
  // Enters the climb directly, so the speed and acceleration below are not overwritten by step 0.
  set_step(1);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 46.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, 4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 10000.0f);
  // 46 + 4 gives exactly 50, which is not over the limit, so the acceleration stays; the cut would
  // come a frame later, at 54.
  frame(em::em21_action_rise::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -46.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -4.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -10000.0f);
  frame(em::em21_action_sink::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -4.0f);
}

TEST_F(Em21HeightHandlersTest, SpeedCutClearsTheWholeAcceleration) {
  const struct {
    u32 entry;
    f32 speed;
    // Held as raw bits, because the check is that every bit of the word ends up zero, not just
    // that the value is near 0.
    u32 acceleration;
  } CASES[] = {{em::em21_action_rise::address, 49.0f, 0x40800001}, {em::em21_action_sink::address, -49.0f, 0xC0800001}};
  for (const auto& c : CASES) {
    set_step(1);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.speed);
    psp_store_u32(ACTOR + GAME_ACTOR_ACCELERATION + 4, c.acceleration);  // about 4.0, low bits set
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 10000.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -10000.0f);
    // The speed goes from 49 to about 53, or from -49 to about -53, which passes the limit in one
    // frame. The distant heights keep the arrival branch out of it.
    frame(c.entry);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0u);
  }
}

TEST_F(Em21HeightHandlersTest, HoldAtGroundHeightEndsAtFrame10) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 123.0f);
  // Differs from the reference height, so the jump to 123 in step 0 is visible.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5.0f);
  frame(em::em21_action_hold_at_ground_height::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), motion(121), plain(ge::actor_clear_velocity_acceleration::address)}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 123.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  frame(em::em21_action_hold_at_ground_height::address);  // step 1 runs on into step 2
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_effect_kind5_with_sound::address, ge::animation_frame_window_test::address}));
  EXPECT_EQ(effect_sizes, std::vector<f32>{8.0f});
  EXPECT_EQ(step(), 2u);
  // From step 2 on, only the frame test runs; the effect is not repeated.
  frame(em::em21_action_hold_at_ground_height::address);
  EXPECT_EQ(fns(), std::vector<u32>{ge::animation_frame_window_test::address});
  window = 1;
  frame(em::em21_action_hold_at_ground_height::address);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::animation_frame_window_test::address, em::em21_end_action_stance4::address}));
  EXPECT_EQ(step(), 3u);
  frame(em::em21_action_hold_at_ground_height::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
