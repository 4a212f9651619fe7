// The em01 approaches, turns and take-off: the actor core's answers ending the actions, the
// frame budget, the descriptors, the stepped turn's window and steps, and the take-off's kinds,
// lift frame and hand-over.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Steps the approach, turn and take-off handlers through their frames with the actor core replaced
// by fakes, whose answers decide when an action may end. A test sets covered, substate_done,
// reached or window, runs one frame, and checks the logged calls with the step each was made in,
// plus the actor fields the handler wrote. The step stays in actor memory between runs, so a test
// either plays the frames in order or sets the step itself to enter a handler midway. Each
// finished action is run once more to show that its last step makes no further calls.
class Em01ApproachTurnsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    hit_layer = 0;  // the frame tests all look at layer 0
    actor_fake(em::em01_end_action::address, "end");
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("approach " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
      reg(R_V0) = covered;
    });
    fake_fn(gt::actor_turn_with_motion_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logged as an offset from the first descriptor, which keeps absolute addresses out of the
      // expected text; the second descriptor lies 28 bytes after it.
      note("turn start " + std::to_string(reg(R_A1) - EM01_TURN_DESCRIPTOR_A));
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("turn " + std::to_string(reg(R_A1) - EM01_TURN_DESCRIPTOR_A));
      reg(R_V0) = covered;
    });
    actor_fake(eb::actor_flags_clear::address, "clear");
    actor_fake(em::em01_substate_set::address, "substate");
    fake_fn(em::em01_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("update");
      reg(R_V0) = substate_done;
    });
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    all_running();
  }
  // covered answers both the approach fake and the turn fake. It keeps its value between runs, so
  // the loops over two handlers put it back to 0 before each case.
  u32 covered = 0, substate_done = 0;
};

TEST_F(Em01ApproachTurnsTest, ApproachesEndWhenTheDistanceIsCovered) {
  for (auto [f, record] : {std::pair<u32, u32>{em::em01_act_approach_target_a::address, 3},
                           {em::em01_act_approach_target_b::address, 17}}) {
    SCOPED_TRACE(record);
    set_step(0);
    covered = 0;
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    // 7 becomes 5: the start clears the bit of value 2 and has to leave its neighbours 1 and 4
    // alone.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 7);
    EXPECT_EQ(run(f), Log{"motion " + std::to_string(record) + " @1"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 5u);
    EXPECT_EQ(run(f), Log{"approach 64,0 @1"});
    covered = 0x101;  // only the low byte counts
    EXPECT_EQ(run(f), (Log{"approach 64,0 @1", "end 0 @2"}));
    EXPECT_EQ(run(f), Log{});
  }
}

TEST_F(Em01ApproachTurnsTest, TimedApproachEndsOnTheBudgetOrTheDistance) {
  const u32 f = em::em01_act_approach_target_timed::address;
  EXPECT_EQ(run(f), Log{"motion 10 @1"});
  // A budget of 3 gives three approach frames: it drops to 2, then 1, and the frame that brings it
  // to 0 also hands over.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  EXPECT_EQ(run(f), Log{"approach 64,1 @1"});
  EXPECT_EQ(run(f), Log{"approach 64,1 @1"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "end 0 @2"}));
  // 1, 0 and -5 as a signed number all end in the first frame, but only after the turn call,
  // because the handler turns before it counts.
  for (u32 budget : {1u, 0u, 0xFFFFFFFBu}) {
    set_step(1);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, budget);
    EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "end 0 @2"})) << budget;
  }
  set_step(1);
  // With the distance covered the handler overwrites the 500 with 1 and lets the ordinary count
  // take it to 0, so both endings share one path and leave the same timer value.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 500);
  covered = 1;
  EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "end 0 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  // The answer is compared with 1, not tested for nonzero, so 2 leaves the action running and
  // costs just one frame of the budget.
  covered = 2;
  set_step(1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 500);
  EXPECT_EQ(run(f), Log{"approach 64,1 @1"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 499u);
}

TEST_F(Em01ApproachTurnsTest, DescriptorTurnsClearTheSmallTurnFlagAtTheEnd) {
  for (auto [f, offset] : {std::pair<u32, u32>{em::em01_act_turn_to_target_a::address, 0},
                           {em::em01_act_turn_to_target_b::address, 28}}) {
    SCOPED_TRACE(offset);
    set_step(0);
    covered = 0;
    const std::string d = std::to_string(offset);
    EXPECT_EQ(run(f), Log{"turn start " + d + " @1"});
    EXPECT_EQ(run(f), Log{"turn " + d + " @1"});
    covered = 1;
    // 131072 is 0x20000, the small-turn flag. The step is already 2 at both calls, and the flag is
    // cleared before the hand-over.
    EXPECT_EQ(run(f), (Log{"turn " + d + " @1", "clear 131072 @2", "end 0 @2"}));
    EXPECT_EQ(run(f), Log{});
  }
}

TEST_F(Em01ApproachTurnsTest, StepTurnMovesByStepsAndSnapsInTheWindow) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
    note("yaw");
    reg(R_V0) = 0x12345678;
  });
  const u32 f = em::em01_act_step_turn_to_target::address;
  EXPECT_EQ(run(f), (Log{"motion 54 @1", "yaw @1"}));
  // The goal is a 16-bit field, so only the low half of the yaw answer is kept.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x5678u);
  // d is the 16-bit distance from yaw to goal. The handler snaps when (d + 512) & 0xFFFF is below
  // 1024, so 511 snaps (1023), 512 steps (1024), 65024, which is -512, snaps (0), and 65023 steps
  // down (65535). Outside the window 0x7FFF turns up and 0x8000 turns down. The later rows wrap:
  // 0x0100 - 0x200 gives 0xFF00, 0xFF00 + 0x200 gives 0x0100, and a yaw of 0x10000 is replaced by
  // the 16-bit goal.
  const struct {
    u32 yaw, d, after;
  } cases[] = {{0x1000, 511, 0x11FF},      {0x1000, 512, 0x1200},      {0x1000, 65024, 0x0E00},
               {0x1000, 65023, 0x0E00},    {0x1000, 0x8000, 0x0E00},   {0x1000, 0x7FFF, 0x1200},
               {0x0100, 0x9000, 0xFF00},   {0xFF00, 0x4000, 0x0100},   {0x10000, 0x100, 0x100},
               {0x1000, 0, 0x1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    set_step(1);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, (c.yaw + c.d) & 0xFFFF);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.after);
  }
  // Frame 60 ends the turning phase after this frame's step.
  reached = {60.0f};
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1000);
  // The goal is 0x2000 away, so the yaw would go on moving past 0x1200 if step 2 still turned.
  psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 0x3000);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1200u);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1200u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 1 @3"});
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01ApproachTurnsTest, TakeOffRisesFromFrame38AndHandsOverTo2_14) {
  // Kind 48 sits right beside 49 and still gets sub-state 2, which shows that the kinds are
  // matched one by one and not as a range.
  for (auto [kind, substate] : {std::pair<u32, u32>{11, 15}, {41, 15}, {49, 15}, {0, 2}, {1, 2}, {48, 2}}) {
    SCOPED_TRACE(kind);
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(run(em::em01_act_take_off::address), (Log{"motion 18 @1", "substate " + std::to_string(substate) + " @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  }
  // The loop leaves the action in step 1, waiting for frame 38; a window at 37 must not start the
  // rise.
  window = {37.0f};
  EXPECT_EQ(run(em::em01_act_take_off::address), Log{});
  window = {38.0f};
  substate_done = 1;  // a finished sub-state in the switch frame does not end the action
  EXPECT_EQ(run(em::em01_act_take_off::address), Log{"update @2"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  substate_done = 0;
  EXPECT_EQ(run(em::em01_act_take_off::address), Log{"update @2"});
  // Here any nonzero answer ends the step, unlike the approaches, which want exactly 1.
  substate_done = 4;
  EXPECT_EQ(run(em::em01_act_take_off::address), (Log{"update @2", "enter 0 @3"}));
  EXPECT_EQ(run(em::em01_act_take_off::address), Log{});
}

}  // namespace
