// The zigzag charge: the fresh start by mode and side, the turn, the legs with their swings and
// moves, the follow-up requests between legs by tuning set and ending, the continuation legs and
// the stop or the hand-over to (1, 38).
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MANAGER = 0x08D70000;

// Each faked callee appends a named entry to the log, so comparing logs checks both which calls
// were made and their order. The tests set the step, side, legs left and frame conditions by hand
// and run one update at a time, so each branch is reached without playing the whole charge.
class ZigzagChargeTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Hands back the yaw set in toward, so a test picks the angle to the target directly instead
    // of placing two points.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = toward;
    });
    logged(gt::actor_turn_toward_target::address, "turn", [] { EXPECT_EQ(guest_regs.r[R_A2], 2u); });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      // Zeroing the speed here means a later reading of 40 or 55 proves that the leg speed was
      // written after the clear; the other order would leave 0.
      psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
      log.push_back({"clear", 0});
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM75_MONSTER_MOVE_ANGLES);
      // Logs the travel angle as it stands at the call, which shows whether the swing at frame 12
      // came before the move of the same update.
      log.push_back({"move", psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4)});
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      log.push_back({"em75_a", guest_regs.r[R_A2]});
    });
    // Any nonzero a2 selects the second entry, so set 0 runs at 40 and set 1 at 55.
    psp_store_float(EM75_CHARGE_SPEEDS, 40.0f);
    psp_store_float(EM75_CHARGE_SPEEDS + 4, 55.0f);
    psp_store_u16(EM75_CHARGE_SWINGS, 0x1000);      // set 0: facing
    psp_store_u16(EM75_CHARGE_SWINGS + 2, 0x0800);  // set 0: travel
    psp_store_u16(EM75_CHARGE_SWINGS + 4, 0x9000);  // set 1: facing (twice cut to 16 bits)
    psp_store_u16(EM75_CHARGE_SWINGS + 6, 0x0400);
  }
  // One call with (a1, a2, a3, t0).
  Log charge(u32 s, u32 a1, u32 a2, u32 a3, u32 t0) {
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    reg(R_T0) = t0;
    return at(em::em75_action_block_a::address, s, a1);
  }
  u32 side() { return byte(EM75_MONSTER_TURN_SIDE); }
  u32 yaw() { return psp_load_u32(ACTOR + GAME_ACTOR_YAW); }
  u32 travel() { return psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4); }
  // The count is kept as a signed byte: -3 is stored as 0xFD and must be sign-extended when read
  // back.
  void legs(s32 n) { set_byte(EM75_MONSTER_GROUP3_VARIANT, static_cast<u32>(n) & 0xFF); }
  s32 legs() { return static_cast<s8>(byte(EM75_MONSTER_GROUP3_VARIANT)); }
  u32 toward = 0;
};

TEST_F(ZigzagChargeTest, FreshStartByModeAndSide) {
  struct Case {
    u32 a1, yaw, toward, side;
    Log log;
    u32 step;
  };
  // The side is 1 when the low 16 bits of toward minus yaw are 0x8000 or more. 0x9000 - 0x1000 is
  // exactly 0x8000, so side 1; 0x5000 - 0x21000 cuts to 0x4000, so side 0. Modes 3 and 4 are given
  // angles that would yield the opposite side, to show that they force it. Mode 7 sets no motion
  // but still moves on to step 1.
  for (const Case& c : {Case{0, 0x1000, 0x5000, 0, {motion(107)}, 1}, Case{0, 0x1000, 0x9000, 1, {motion(111)}, 1},
                        Case{1, 0x21000, 0x5000, 0, {motion(107, 46, 10)}, 1}, Case{2, 0x1000, 0x9000, 1, {{"clear", 0}}, 2},
                        Case{3, 0x1000, 0x9000, 0, {{"clear", 0}}, 2}, Case{4, 0x1000, 0x5000, 1, {{"clear", 0}}, 2},
                        Case{7, 0x1000, 0x5000, 0, {}, 1}}) {
    SCOPED_TRACE(c.a1);
    dirty_start();
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    set_byte(EM75_MONSTER_PIECE_RULE, 0);
    // The upper half is filled to show that only the low halfword reaches the turn target.
    toward = 0xFFFF0000 | c.toward;
    EXPECT_EQ(charge(0, c.a1, 1, 0, 0), c.log);
    expect_started();
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), c.toward);
    EXPECT_EQ(side(), c.side);
    EXPECT_EQ(byte(EM75_MONSTER_PIECE_RULE), 1u);
    // Modes 2 to 4 skip the turn, so the run's angle and speed must already be set by the starting
    // call.
    if (c.step == 2) {
      EXPECT_EQ(travel(), c.yaw);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 55.0f);
    }
  }
  // The target exactly behind: side 1.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  toward = 0x8000;
  EXPECT_EQ(charge(0, 0, 0, 0, 0), Log{motion(111)});
  EXPECT_EQ(side(), 1u);
}

TEST_F(ZigzagChargeTest, TurnThenTheRunByLegsLeft) {
  set_byte(EM75_MONSTER_TURN_SIDE, 1);
  legs(1);
  // Frames listed in reached satisfy the "from this frame on" checks, those in crossed the
  // one-time frame windows. With 20 reached and 40 not, the turn is active.
  reached = {20.0f};
  running(false);
  EXPECT_EQ(charge(1, 0, 0, 0, 0), (Log{{"turn", 512}}));  // fewer than 2 legs: frame 72, not the end
  EXPECT_EQ(step(), 1u);
  crossed = {72.0f};
  // Reaching frame 40 ends the turn, so no turn entry is expected although frame 20 is still
  // reached.
  reached = {20.0f, 40.0f};
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x3333);
  EXPECT_EQ(charge(1, 0, 0, 0, 0), (Log{motion(112), {"clear", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(travel(), 0x3333u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
  legs(2);
  // Frame 72 is still crossed here, yet with two legs left it must not start the run.
  running(true);
  EXPECT_EQ(charge(1, 0, 0, 0, 0), Log{});  // two legs: the end of the motion
  running(false);
  crossed = {};
  EXPECT_EQ(charge(1, 0, 0, 0, 0), (Log{motion(112), {"clear", 0}}));
}

TEST_F(ZigzagChargeTest, FirstLegSwingsAndHandsOver) {
  // Step 2: the run motion with (6, 10) and the side's task object, then the leg at once.
  set_byte(EM75_MONSTER_TURN_SIDE, 0);
  set_byte(EM75_MONSTER_PIECE_RULE, 1);
  // The motion must still be playing, because step 2 goes straight on into step 3 and would
  // otherwise end the leg in the same call.
  running(true);
  EXPECT_EQ(charge(2, 0, 0, 0, 0), (Log{motion(108, 10, 6), {"em75_a", 21}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(byte(EM75_MONSTER_PIECE_RULE), 1u);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xF800);
  psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4, 0xFC00);
  crossed = {12.0f};
  reached = {12.0f};
  // Side 0 adds set 0's swings: yaw 0xF800 + 0x1000 and travel 0xFC00 + 0x0800. The logged move
  // already has the new travel angle.
  EXPECT_EQ(charge(3, 0, 0, 0, 0), (Log{{"move", 0x10400}}));
  EXPECT_EQ(yaw(), 0x10800u);  // whole words, no wrap
  EXPECT_EQ(byte(EM75_MONSTER_PIECE_RULE), 0u);
  // Without the crossing there is no second swing, but frame 12 stays reached, so the move goes
  // on.
  crossed = {};
  legs(3);
  set_byte(GAME_ACTOR_GROUND, 2);
  running(false);
  EXPECT_EQ(charge(3, 0, 0, 0, 0), (Log{{"move", 0x10400}, motion(115)}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(legs(), 2);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  // Follow-ups by legs left, side, tuning set and ending.
  struct Case {
    s32 legs;
    u32 side, a2, a3, step, index;
  };
  // The step is 31 with one leg left or 33 with more, plus the side. The index is 84 + (step -
  // 31), plus 12 with an ending, else plus 6 for tuning set 1. The last case has both: 84 + 2 + 12
  // = 98, so the ending wins.
  for (const Case& c : {Case{1, 0, 0, 0, 31, 84}, Case{1, 1, 0, 0, 32, 85}, Case{2, 0, 0, 0, 33, 86},
                        Case{5, 1, 0, 0, 34, 87}, Case{1, 0, 1, 0, 31, 90}, Case{2, 1, 1, 0, 34, 93},
                        Case{1, 1, 0, 1, 32, 97}, Case{3, 0, 1, 1, 33, 98}}) {
    SCOPED_TRACE(c.step);
    legs(c.legs);
    set_byte(EM75_MONSTER_TURN_SIDE, c.side);
    EXPECT_EQ(charge(4, 0, c.a2, c.a3, 0), Log{request(3, c.index, 4)});
    EXPECT_EQ(step(), c.step);
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    // The index is worked out again from the step, a2 and a3, so a repeated request matches only
    // if the caller keeps passing the same values.
    EXPECT_EQ(charge(c.step, 0, c.a2, c.a3, 0), Log{request(3, c.index, 4)});
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(charge(c.step, 0, c.a2, c.a3, 0), Log{});
  }
}

TEST_F(ZigzagChargeTest, LastLegStopsOrHandsOver) {
  legs(0);
  set_byte(EM75_MONSTER_TURN_SIDE, 1);
  // The motion has ended, which alone must not finish the last leg.
  running(false);
  crossed = {};
  EXPECT_EQ(charge(4, 0, 0, 0, 0), Log{});  // step 4 needs frame 28 crossed
  crossed = {28.0f};
  EXPECT_EQ(charge(4, 0, 0, 0, 0), Log{motion(114)});
  EXPECT_EQ(step(), 20u);
  set_byte(EM75_MONSTER_TURN_SIDE, 0);
  EXPECT_EQ(charge(4, 0, 0, 0, 0), Log{motion(110)});
  set_byte(EM75_MONSTER_TURN_SIDE, 1);
  running(true);
  EXPECT_EQ(charge(20, 0, 0, 0, 0), Log{});
  running(false);
  EXPECT_EQ(charge(20, 0, 0, 0, 0), Log{FINISH});
  // No branch handles step 21, so the finish is not requested again.
  EXPECT_EQ(step(), 21u);
  legs(-3);  // 0xFD counts as negative
  EXPECT_EQ(charge(4, 0, 0, 1, 0), Log{request(1, 38, 4)});
  EXPECT_EQ(step(), 30u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(charge(30, 0, 0, 1, 0), Log{request(1, 38, 4)});
  set_byte(GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(charge(30, 0, 0, 1, 0), Log{});
}

TEST_F(ZigzagChargeTest, ContinuationLegs) {
  // Bit 0: step 5 with motion 108 (bit 1) or 112; the side and the target untouched.
  set_byte(EM75_MONSTER_TURN_SIDE, 0);
  dirty_start();
  EXPECT_EQ(charge(0, 0, 0, 0, 3), Log{motion(108)});
  EXPECT_EQ(step(), 5u);
  expect_started();
  EXPECT_EQ(charge(0, 0, 0, 0, 1), Log{motion(112)});
  set_byte(GAME_ACTOR_GROUND, 2);
  // Bit 2 picks the motions the other way round from bit 0: here the extra bit (8) gives 112 and
  // its absence 108.
  EXPECT_EQ(charge(0, 0, 0, 0, 4), Log{motion(108)});
  EXPECT_EQ(step(), 8u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(charge(0, 0, 0, 0, 12), Log{motion(112)});
  set_byte(GAME_ACTOR_GROUND, 2);
  // Bit 1 alone is neither a fresh start nor a leg, so nothing may change.
  EXPECT_EQ(charge(0, 0, 0, 0, 2), Log{});
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  // Waiting for the gate, then the speed without new angles.
  psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4, 0x7777);
  set_byte(GAME_ACTOR_ANIMATION_GATE, 1);
  EXPECT_EQ(charge(5, 0, 1, 0, 1), Log{});
  EXPECT_EQ(step(), 5u);
  set_byte(GAME_ACTOR_ANIMATION_GATE, 0);
  EXPECT_EQ(charge(5, 0, 1, 0, 1), (Log{{"clear", 0}}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(travel(), 0x7777u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 55.0f);
  EXPECT_EQ(charge(8, 0, 0, 0, 4), (Log{{"clear", 0}}));
  EXPECT_EQ(step(), 9u);
  // Step 6: twice the swing the other way (set 1: 2 x 0x9000 cut to 0x2000).
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x10000);
  psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4, 0x10000);
  crossed = {12.0f};
  // Frame 12 is crossed but not reached, which separates the swing from the move: the angles
  // change with no move logged.
  reached = {};
  running(true);
  EXPECT_EQ(charge(6, 0, 1, 0, 1), Log{});
  EXPECT_EQ(yaw(), 0x10000u - 0x2000u);
  EXPECT_EQ(travel(), 0x10000u - 0x0800u);
  legs(2);
  running(false);
  crossed = {};
  EXPECT_EQ(charge(6, 0, 1, 0, 1), Log{motion(116)});
  EXPECT_EQ(step(), 7u);
  // Step 35 + side 0 with tuning set 1 gives 84 + 4 + 6 = 94.
  EXPECT_EQ(charge(7, 0, 1, 0, 1), Log{request(3, 94, 4)});
  EXPECT_EQ(step(), 35u);
  legs(0);
  // Unlike step 4, step 7 tests frame 28 as reached, not as crossed, and its stop motions are
  // swapped between the sides.
  reached = {28.0f};
  EXPECT_EQ(charge(7, 0, 0, 0, 1), Log{motion(114)});
  EXPECT_EQ(step(), 20u);
  set_byte(EM75_MONSTER_TURN_SIDE, 1);
  EXPECT_EQ(charge(7, 0, 0, 0, 1), Log{motion(110)});
  // Step 9: the final leg swings back twice (set 0), then step 10 stops at frame 28.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4, 0);
  set_byte(EM75_MONSTER_TURN_SIDE, 1);
  crossed = {12.0f};
  reached = {12.0f};
  // Side 1 subtracts on this leg: the yaw loses 2 x 0x1000 and the travel 2 x 0x0800, both going
  // below zero as whole words.
  EXPECT_EQ(charge(9, 0, 0, 0, 4), (Log{{"move", 0xFFFFF000}, motion(116)}));
  EXPECT_EQ(yaw(), 0xFFFFE000u);
  EXPECT_EQ(step(), 10u);
  reached = {28.0f};
  // Step 10 ignores the legs left, which the leg's end has just wrapped from 0 to 0xFF; a3 alone
  // chooses the hand-over instead of the stop.
  EXPECT_EQ(charge(10, 0, 0, 1, 4), Log{request(1, 38, 4)});
  EXPECT_EQ(step(), 30u);
}

}  // namespace
