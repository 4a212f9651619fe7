/*
 * Runs the em21 turn, travel and rush action handlers one frame at a time and checks the calls
 * they make, the step they reach and the actor fields they leave in guest memory. Fakes stand in
 * for the functions that turn, aim and move the actor, and two fixture fields set what the turn
 * and the animation test return, so a test picks the branch by changing them between frames. Step,
 * actor memory and fixture fields carry over from frame to frame, so the order of the frames
 * within a test matters. The log is compared frame by frame.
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

// Guest address of three consecutive words in the monster's work area: the aimed angle at +0, the
// actor's yaw at +4 and zero at +8. The handler passes this address both to the aiming call and to
// the move.
constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;

class Em21TravelHandlersTest : public Em21HandlerTest {
 protected:
  // Becomes the whole v0 of both turn fakes. The handlers test its low byte, so 0x100 reads as
  // unfinished and 1 as finished.
  u32 turn_result = 0;
  u32 reached = 0;
  // Grows by one entry per effect call and is not cleared between frames; gtest builds a new
  // fixture for each test, so it starts empty there.
  std::vector<f32> effect_sizes;
  // Speed at the moment of the move, which shows whether a handler limits the speed before or
  // after moving.
  f32 forward_at_move = 0.0f;

  // The fakes capture the fixture itself and read its fields when called, so a value changed later
  // in a test applies from the next frame.
  void SetUp() override {
    Em21HandlerTest::SetUp();
    fake_fn(gt::actor_approach_step::address, [this] {
      note(gt::actor_approach_step::address);
      reg(R_V0) = turn_result;
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      note(gt::actor_turn_with_motion::address);
      reg(R_V0) = turn_result;
    });
    // Unlike its neighbours, this fake does not note its call, so a frame that merely waits for
    // animation frame 30 leaves the log empty.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 30.0f);
      reg(R_V0) = reached;
    });
    // Writes a marker through a1; the move fake looks for it at ANGLES, which proves that the
    // aiming result reached the move.
    fake_fn(gt::actor_angle_to_point::address, [this] {
      note(gt::actor_angle_to_point::address);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      psp_store_u32(reg(R_A1), 0x1234);
    });
    // Checks the angles at call time, because the handler must have filled all three words before
    // it moves the actor. The fake leaves the speed alone, so a changed speed afterwards is the
    // handler's own doing.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      note(gt::actor_move_by_velocity::address);
      EXPECT_EQ(psp_load_u32(ANGLES), 0x1234u);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
      forward_at_move = psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED);
    });
    for (const u32 fn : {u32{em::em21_effect_kind2_with_sound::address}, u32{em::em21_effect_kind4::address}}) {
      fake_fn(fn, [this, fn] {
        note(fn);
        // Recorded before f12 is overwritten: a handler that did not load the size again for the
        // second effect would record -1 here and miss the expected pair of 8s.
        effect_sizes.push_back(guest_regs.f[12]);
        guest_regs.f[12] = -1.0f;  // an argument register the callee may change
      });
    }
    logged({gt::actor_turn_motion_start_toward::address, ge::actor_flags_clear::address,
            gt::actor_area_halfword1358_set::address, gt::actor_area_halfword1360_set::address,
            ge::actor_clear_velocity_acceleration::address});
    // The yaw is wider than 16 bits on purpose of the check in the move fake: a copy cut to a
    // halfword would give 0x5678 and fail.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x00015678);
  }
  // Matches by function alone and returns the first such call, or an all-zero one when there is
  // none.
  Call on_actor(u32 fn) const {
    for (const Call& c : log) {
      if (c.fn == fn) return c;
    }
    return {0, 0, 0, 0, 0};
  }
  // Expected approach call with a1 = 64 and a2 = flags. a3 is copied from the log, so it is not
  // checked, and the helper must be called after the frame it describes.
  Call turn(u32 flags) const { return {gt::actor_approach_step::address, ACTOR, 64, flags, on_actor(gt::actor_approach_step::address).a3}; }
};

TEST_F(Em21TravelHandlersTest, TravelTurnsTurnWhileATargetIsSetElseCountDown) {
  const struct {
    u32 entry, first;
    // True when the handler plays motion 133 after the turn and ends once that motion stops;
    // otherwise the action ends together with the turn.
    bool closing;
  } TURNS[] = {{em::em21_action_turn_motion3::address, 3, false},
               {em::em21_action_turn_motion4::address, 4, true},
               {em::em21_action_turn_motion10::address, 10, false}};
  for (const auto& t : TURNS) {
    SCOPED_TRACE(t.first);
    // The rows share one actor, so the step left by the previous row has to be reset.
    set_step(0);
    // Both low bits are set so that the check sees bit 1 cleared and bit 0 kept: 0x3 becomes 0x1.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    frame(t.entry);
    EXPECT_EQ(log, (std::vector<Call>{setup(0, 0), motion(t.first)}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    // with a target: the turn, the countdown untouched
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    // One more count would bring the timer to 0, so finding it still at 1 proves that the turn
    // branch does not count down.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    turn_result = 0x100;  // only the low byte counts
    frame(t.entry);
    EXPECT_EQ(log, (std::vector<Call>{turn(1)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
    turn_result = 1;
    frame(t.entry);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{turn(1), t.closing ? motion(133) : end0()}));
    // without a target: the countdown
    set_step(1);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
    // Counts 2 to 1 with no call and no step change, then 1 to 0, which finishes step 1 in that
    // same frame.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    frame(t.entry);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    frame(t.entry);
    EXPECT_EQ(log, (std::vector<Call>{t.closing ? motion(133) : end0()}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
    // the closing motion's end
    running(true);
    frame(t.entry);
    EXPECT_TRUE(log.empty());
    running(false);
    frame(t.entry);
    // The closing variant ends here and goes to step 3; the others already ended on entering step
    // 2, so a second end call would be an error.
    if (t.closing) {
      EXPECT_EQ(log, (std::vector<Call>{end0()}));
      EXPECT_EQ(step(), 3u);
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(Em21TravelHandlersTest, TableTurns) {
  const struct {
    u32 entry, stance, table;
    bool end4;
  } TURNS[] = {{em::em21_action_turn_table_end0::address, 0, EM21_TURN_TABLE_STANCE0, false},
               {em::em21_action_turn_table_end4::address, 4, EM21_TURN_TABLE_STANCE4, true}};
  for (const auto& t : TURNS) {
    SCOPED_TRACE(t.stance);
    set_step(0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    frame(t.entry);
    // a2 and a3 come from the log itself, so the comparison covers the function, the actor and the
    // turn table.
    EXPECT_EQ(log, (std::vector<Call>{setup(t.stance, 0),
                                      {gt::actor_turn_motion_start_toward::address, ACTOR, t.table, log[1].a2, log[1].a3}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    turn_result = 0x100;
    frame(t.entry);
    EXPECT_EQ(log, (std::vector<Call>{{gt::actor_turn_with_motion::address, ACTOR, t.table, log[0].a2, log[0].a3}}));
    turn_result = 1;
    frame(t.entry);
    EXPECT_EQ(step(), 2u);
    if (t.end4) {
      EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_turn_with_motion::address, em::em21_end_action_stance4::address}));
    } else {
      // The stance 0 variant clears actor flag 0x20000 before its end call, and the order is part
      // of the check.
      EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_turn_with_motion::address, ge::actor_flags_clear::address,
                                         em::em21_end_action_stance0::address}));
      EXPECT_EQ(log[1].a1, 0x20000u);
    }
    frame(t.entry);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em21TravelHandlersTest, Motion100HandlersEndInStance4WithTheDecisionByte) {
  const struct {
    u32 entry;
    bool area;
  } HANDLERS[] = {{em::em21_action_motion100_end4::address, false}, {em::em21_action_motion100_area_end4::address, true}};
  for (const auto& h : HANDLERS) {
    SCOPED_TRACE(h.area);
    set_step(0);
    controlled(0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    frame(h.entry);
    // The motion is set before the setup call here, the reverse of the other handlers in these
    // tests.
    std::vector<Call> want{motion(100), setup(4, 0)};
    if (h.area) {
      want.push_back({gt::actor_area_halfword1358_set::address, ACTOR, log[2].a1, log[2].a2, log[2].a3});
      want.push_back({gt::actor_area_halfword1360_set::address, ACTOR, log[3].a1, log[3].a2, log[3].a3});
    }
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    // Step 1 needs two conditions. A stopped motion on an uncontrolled actor waits, a controlled
    // actor with a running motion waits, and the action ends when the actor is controlled and the
    // motion has stopped.
    running(false);
    frame(h.entry);
    EXPECT_TRUE(log.empty());
    controlled(1);
    running(true);
    frame(h.entry);
    EXPECT_TRUE(log.empty());
    running(false);
    // The seeds differ from the expected results so that each write shows: flags 0x3 to 0x1, speed
    // 2 to 1, ground 9 to 4 and end flag 0 to 1. The area variant makes a single end call instead,
    // so these fields are not checked for it.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    frame(h.entry);
    EXPECT_EQ(step(), 2u);
    if (h.area) {
      EXPECT_EQ(log, (std::vector<Call>{end4()}));
    } else {
      EXPECT_EQ(log, (std::vector<Call>{change(2, 0, 0)}));
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    }
    frame(h.entry);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em21TravelHandlersTest, NoneDoesNothing) {
  frame(em::em21_action_none::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 0u);
}

TEST_F(Em21TravelHandlersTest, TravelToPointMovesTurnsThenCountsItsBudget) {
  frame(em::em21_action_travel_to_point::address);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address,
                                     ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(log[0], setup(4, 0));
  EXPECT_EQ(log[1], motion(101));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 5.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8), 1.0f);
  // step 1: the move (capped at 50) and the turn; the motion still plays
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 60.0f);
  running(true);
  frame(em::em21_action_travel_to_point::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_angle_to_point::address, gt::actor_move_by_velocity::address,
                                     gt::actor_approach_step::address}));
  EXPECT_EQ(log[0].a1, ANGLES);
  EXPECT_EQ(log[1].a1, ANGLES);
  EXPECT_EQ(log[2], turn(2));
  EXPECT_EQ(forward_at_move, 60.0f);  // the cap follows the move
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(step(), 1u);
  // the budget used up while the motion ends: the end, then motion 102 and step 2
  turn_result = 1;
  // The approach step reports 1 in the frame where the motion stops, so both branches run: the end
  // call comes first, then motion 102 starts and the step becomes 2.
  running(false);
  frame(em::em21_action_travel_to_point::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_angle_to_point::address, gt::actor_move_by_velocity::address,
                                     gt::actor_approach_step::address, em::em21_end_action_stance4::address,
                                     gt::actor_set_motion::address}));
  EXPECT_EQ(log[4], motion(102));
  EXPECT_EQ(step(), 2u);
  // step 2: the budget falls by the capped speed
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 49.0f);
  // 50 - 49 leaves 1, which is above zero, so the travel goes on; the next frame takes 50 more,
  // reaches -49 and ends.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 50.0f);
  frame(em::em21_action_travel_to_point::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_angle_to_point::address, gt::actor_move_by_velocity::address}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 1.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 49.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  frame(em::em21_action_travel_to_point::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), -49.0f);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log.back(), end4());
  frame(em::em21_action_travel_to_point::address);
  EXPECT_TRUE(log.empty());
}

// 10 - 10 is exactly 0 and must already end the travel; a test for a negative budget would stay in
// step 2 for another frame.
TEST_F(Em21TravelHandlersTest, TravelStep2EndsExactlyAtZero) {
  set_step(2);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 10.0f);
  frame(em::em21_action_travel_to_point::address);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em21TravelHandlersTest, RushMovesFromFrame30WithItsEffects) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  frame(em::em21_action_rush_to_point::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);  // the open bit cleared at the start
  EXPECT_EQ(log[1], motion(103));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 30.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8), 10.0f);
  frame(em::em21_action_rush_to_point::address);  // before frame 30
  EXPECT_TRUE(log.empty());
  reached = 0x100;
  frame(em::em21_action_rush_to_point::address);
  EXPECT_TRUE(log.empty());
  reached = 1;
  // A speed of 100, and 99 in the later frame, must come through unchanged, unlike in the other
  // travel handler, which cuts 60 to 50.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 100.0f);
  frame(em::em21_action_rush_to_point::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_angle_to_point::address, gt::actor_move_by_velocity::address,
                                     gt::actor_approach_step::address, em::em21_effect_kind2_with_sound::address,
                                     em::em21_effect_kind4::address}));
  EXPECT_EQ(log[2], turn(2));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 100.0f);
  EXPECT_EQ(effect_sizes, (std::vector<f32>{8.0f, 8.0f}));
  EXPECT_EQ(step(), 1u);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 99.0f);
  turn_result = 1;
  frame(em::em21_action_rush_to_point::address);
  // The end call falls between the turn and the effects, so the effects still start in the frame
  // that finishes the rush.
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_angle_to_point::address, gt::actor_move_by_velocity::address,
                                     gt::actor_approach_step::address, em::em21_end_action_stance4::address,
                                     em::em21_effect_kind2_with_sound::address, em::em21_effect_kind4::address}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 99.0f);
  EXPECT_EQ(step(), 2u);
  frame(em::em21_action_rush_to_point::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
