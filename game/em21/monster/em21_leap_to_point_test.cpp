/*
 * Runs the em21 leap action frame by frame with its callees faked, and follows the step number
 * from takeoff through ascent, descent, impact and lying to the finish. SetUp fills the action's
 * step table and gives the fakes just enough behaviour: the movement fake really changes height
 * and vertical speed, which is what lets the descent end. The other fakes log, count or return a
 * fixed yaw. The log holds the calls of the latest frame alone, so its checks must directly follow
 * the run() they belong to.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

// Three angle words handed to the movement call: the middle one must match the actor's yaw, the
// outer two are zeroed at takeoff.
constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;
constexpr u32 KIND = 21;

class Em21LeapToPointTest : public Em21HandlerTest {
 protected:
  u32 marks = 0;
  u32 effects = 0;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    const u32 steps[8] = {em::em21_leap_to_point_takeoff::address, em::em21_leap_to_point_ascend::address,
                          em::em21_leap_to_point_descend::address, em::em21_leap_to_point_impact::address,
                          em::em21_leap_to_point_lie::address, em::em21_leap_to_point_motion128::address,
                          em::em21_leap_to_point_motion124::address, em::em21_leap_to_point_finish::address};
    // The index in this table of 4-byte code pointers is the step number: 0 takes off, 3 is the
    // impact, 7 finishes and 8 is already past the end.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(EM21_LEAP_TO_POINT_STEPS + 4 * i, steps[i]);
    // Counted apart from the log, so a test can demand an empty log and still see the mark on a
    // frame whose step has no routine.
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A1), 3u);
      ++marks;
    });
    logged({ge::actor_clear_velocity_acceleration::address, gt::actor_set_status::address,
            gt::actor_begin_action::address, gt::actor_emit_object_and_sound::address,
            gt::actor_add_damage_points::address});
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      // The upper half is filled because the stored yaw must keep the low 16 bits alone: takeoff
      // expects 0x4000.
      reg(R_V0) = 0xABCD4000;
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects;
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      note(gt::actor_move_and_accelerate::address);
      // Height takes the old speed before the speed takes the acceleration, and the traced heights
      // depend on that order: from -70 at -30 the next height is -100, where the reverse order
      // would give -110.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + vy());
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, vy() + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
    });
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_STATUS_TIMER, 0xFFF0);  // -16
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    // The descent has to fall below this height, and landing puts the actor back on it.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -100.0f);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  void run() { frame(em::em21_action_leap_to_point::address); }
};

TEST_F(Em21LeapToPointTest, TakeoffAimsAtTheTargetIn30Frames) {
  // Extra bits are set beforehand to show which ones takeoff clears: 0x2 here (0x3 to 0x1) and
  // 0x40 in the motion flags (0xFF to 0xBF).
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFF);
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 7);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 400.0f);
  // This height must not enter the result: the distance comes from the offsets of 300 and 400
  // alone, and the rise from the separate target height of 200.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 5000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 400.0f);  // 500 away horizontally
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 200.0f);
  psp_store_u32(ANGLES, 9);
  psp_store_u32(ANGLES + 8, 9);
  run();
  EXPECT_EQ(marks, 1u);
  // No movement call is in the list, so takeoff only prepares the leap and the first move comes a
  // frame later.
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, ge::actor_clear_velocity_acceleration::address,
                                     gt::actor_set_motion::address, gt::actor_set_status::address,
                                     gt::actor_begin_action::address}));
  EXPECT_EQ(log[0], setup(4, 0));
  EXPECT_EQ(log[2], motion(126));
  EXPECT_EQ(log[3].a1, 1u);
  EXPECT_EQ(log[3].a2, 0xFFFFFFF0u);  // the kind's status timer, signed
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x4000u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0xBFu);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_FLOAT_EQ(vy(), 300.0f / 30.0f + 150.0f);  // (200 - -100) / 30 - 30 x -10 / 2
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 500.0f / 30.0f);
  EXPECT_EQ(psp_load_u32(ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
}

TEST_F(Em21LeapToPointTest, ArcLandsLiesAndRises) {
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, -100.0f);
  run();
  run();  // -50 + 148.33: at or above the ground at once
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(effects, 1u);
  // The bound of 100 turns a descent that never ends into a failed assertion instead of a hang.
  // Starting at 148.33, the height is 50 after 30 moves and -101.67 after 31, the first below
  // -100; landing then sets it to exactly -100.
  for (int i = 0; i < 100 && step() == 2; ++i) run();
  ASSERT_EQ(step(), 3u);
  EXPECT_EQ(y(), -100.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(log.back(), motion(121));
  // the impact waits for the motion
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 150);
  running(true);
  run();
  EXPECT_TRUE(log.empty());
  running(false);
  run();
  // The last argument is compared with its own logged value, which leaves it open.
  EXPECT_EQ(log, (std::vector<Call>{{gt::actor_emit_object_and_sound::address, ACTOR, ACTOR + GAME_ACTOR_POSITION, 0,
                                     log[0].a3},
                                    motion(75)}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 50u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  EXPECT_EQ(step(), 4u);
  // The timer of 300 runs out on the 300th frame, so 299 frames must still leave the actor lying.
  for (int i = 0; i < 299; ++i) run();
  EXPECT_EQ(step(), 4u);
  run();
  EXPECT_EQ(step(), 5u);
  // The motion still counts as ended, so steps 5 and 6 each pass in a single frame.
  run();
  EXPECT_EQ(log, (std::vector<Call>{motion(128)}));
  run();
  EXPECT_EQ(log, (std::vector<Call>{motion(124)}));
  // As a signed halfword this is -1, so it must reach the call as 0xFFFFFFFF.
  psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFFFF);
  run();
  EXPECT_EQ(log, (std::vector<Call>{{gt::actor_add_damage_points::address, ACTOR, 0xFFFFFFFF, log[0].a2, log[0].a3},
                                    end0()}));
  EXPECT_EQ(step(), 8u);
  marks = 0;
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(marks, 1u);
}

TEST_F(Em21LeapToPointTest, DescentEndsOnlyFallingBelowTheLowestHeight) {
  set_step(2);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -150.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 20.0f);  // rising below it
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -10.0f);
  run();
  EXPECT_EQ(step(), 2u);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -20.0f);  // falling above it
  run();
  EXPECT_EQ(step(), 2u);
  // Moving comes before the height check within a frame: this run ends at exactly -100 and stays,
  // the next reaches -140 and lands.
  run();  // -70 - 30: -100 is not below
  EXPECT_EQ(step(), 2u);
  run();
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em21LeapToPointTest, ImpactAtNoHitPointsRequestsTheEndSequence) {
  const struct {
    u32 decision;
    u16 hp, after;
    u32 step;
  } CASES[] = {{1, 100, 0, 99}, {1, 30, 0, 99}, {1, 101, 1, 4}, {0, 100, 0, 4}, {0, 30, 0xFFBA, 4}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.hp);
    set_step(3);
    controlled(c.decision);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    run();
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), c.after);
    EXPECT_EQ(step(), c.step);
    if (c.step == 99) {
      EXPECT_EQ(log.back(), change(5, 3, 3));
    }
  }
  // The last case left step 4, so this frame checks the mark while lying.
  marks = 0;
  run();
  EXPECT_EQ(marks, 1u);
}

TEST_F(Em21LeapToPointTest, StepsBeyondTheTableOnlyMark) {
  // Far outside the eight entries, so the step must be range-checked before the table is read.
  set_step(200);
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(marks, 1u);
}

}  // namespace
