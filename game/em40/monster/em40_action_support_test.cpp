// The action support routines: the curve step with its result and clock and the airborne move,
// the action finish in its three entries, and the entry into group-2 actions 14 and 15.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;

// Checks the em40 support routines by faking the curve steps, the actor move and, where needed,
// the seeded action change, then reading the log, v0 and the actor's fields. The curve fakes
// return values chosen by the test, and the y fake also logs the clock it sees, which exposes the
// order of step and clock update. The move fake checks its angle argument at the moment of the
// call. Tests switch steps on through curves() and pick the movement mode through the ground byte.
class SupportTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The result 0x100 has an empty low byte, so it must add nothing to the combined result.
    fake_fn(em::em40_curve_step_none::address, [this] { log.push_back({"none", 0}); guest_regs.r[R_V0] = 0x100; });
    fake_fn(em::em40_curve_step_y::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"y", psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK)});
      guest_regs.r[R_V0] = y_result;
    });
    fake_fn(em::em40_curve_step_z::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"z", 0});
      guest_regs.r[R_V0] = z_result;
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1C000);
    // Non-zero values in the first and third angles make the move fake's zero checks prove that
    // the step wrote them.
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES, 5);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 5);
  }
  void curves(u32 none, u32 y, u32 z) {
    set_byte(EM40_MONSTER_CURVE_FLAGS, none);
    set_byte(EM40_MONSTER_CURVE_FLAGS + 1, y);
    set_byte(EM40_MONSTER_CURVE_FLAGS + 2, z);
  }
  u32 y_result = 0, z_result = 0;
};

TEST_F(SupportTest, CurveStepCombinesTheResults) {
  struct Case {
    u32 none, y, z, y_result, z_result, result;
  };
  // Results count only for steps switched on, so the first row gives 0 despite 2 and 4 being
  // ready. In the last row 0x302 is cut to 2, then 2 | 0x104 = 0x106 is cut to 6.
  const Case CASES[] = {
      {0, 0, 0, 2, 4, 0},       {1, 0, 0, 2, 4, 0},  {0, 1, 0, 2, 4, 2},       {0, 0, 1, 2, 4, 4},
      {0, 1, 1, 2, 4, 6},       {1, 1, 1, 0, 0, 0},  {0, 1, 1, 0x302, 0x104, 6},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.none * 100 + c.y * 10 + c.z);
    log.clear();
    curves(c.none, c.y, c.z);
    y_result = c.y_result;
    z_result = c.z_result;
    run(em::em40_velocity_curves_step::address);
    EXPECT_EQ(reg(R_V0), c.result);
    // Flags are 0 or 1, so their sum is the number of steps expected; a move would add an entry
    // and break the match.
    EXPECT_EQ(log.size(), c.none + c.y + c.z);
  }
}

TEST_F(SupportTest, ClockAdvancesAfterTheStepsByTheTruncatedFrameStep) {
  struct Case {
    f32 step;
    u32 before, after;
  };
  // The step is cut toward zero: 2.7 adds 2, and -1.5 takes off 1, giving 9 rather than 8. The
  // clock is an unsigned 16-bit value, so 0xFFFF + 1 wraps to 0 and 0x7FFF + 3 is 0x8002.
  const Case CASES[] = {{2.7f, 10, 12}, {0.5f, 10, 10}, {-1.5f, 10, 9}, {1.0f, 0xFFFF, 0}, {3.0f, 0x7FFF, 0x8002}};
  curves(0, 1, 0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step);
    log.clear();
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, c.step);
    psp_store_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK, c.before);
    run(em::em40_velocity_curves_step::address);
    EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK), c.after);
    EXPECT_EQ(log, (std::vector<Call>{{"y", c.before}}));  // the step saw the old clock
  }
}

// Mode 3 shows that the test is for exactly 2, not for 2 and above. The logged word is the yaw
// copied into the middle angle.
TEST_F(SupportTest, OnlyMovementModeTwoMoves) {
  for (u32 mode : {0u, 1u, 2u, 3u}) {
    log.clear();
    set_byte(GAME_ACTOR_GROUND, mode);
    run(em::em40_velocity_curves_step::address);
    const std::vector<Call> moved{{"move", 0x1C000}};
    EXPECT_EQ(log, mode == 2 ? moved : std::vector<Call>()) << mode;
  }
}

// Entry b continues into a, and a into the finish itself, so all three must behave alike. Only
// mode 0 leads to (0, 1); 1, 2 and 255 all lead to (2, 2).
TEST_F(SupportTest, FinishAsksForTheNextActionByMovementMode) {
  const u32 entries[3] = {em::em40_action_finish::address, em::em40_action_finish_a::address,
                          em::em40_action_finish_b::address};
  for (u32 entry : entries) {
    for (u32 mode : {0u, 1u, 2u, 255u}) {
      SCOPED_TRACE(entry + mode);
      log.clear();
      set_byte(GAME_ACTOR_GROUND, mode);
      // Cleared on each pass so that the final 1 must come from this run.
      set_byte(GAME_ACTOR_ACTION_END_FLAG, 0);
      run(entry);
      EXPECT_EQ(log, (std::vector<Call>{mode == 0 ? change(0, 1, 0) : change(2, 2, 0)}));
      EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 1u);
    }
  }
}

TEST_F(SupportTest, EnterGroupTwoAction) {
  fake_fn(gt::actor_change_action_seeded::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    // The third value is a fixed 0 to fit change(), not a register the routine sets.
    log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], 0));
  });
  struct Case {
    u32 which;
    std::vector<Call> calls;
  };
  // Only the low byte selects: 0x100 acts as 0 and 0x101 as 1. For 2 and 0x102 no action change is
  // asked for, yet the ground byte, end flag and speed checked below are still written, since
  // those stores come before the selection.
  const Case CASES[] = {{0, {change(2, 14, 0)}}, {1, {change(2, 15, 0)}}, {0x100, {change(2, 14, 0)}},
                        {0x101, {change(2, 15, 0)}}, {2, {}}, {0x102, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.which);
    log.clear();
    set_byte(GAME_ACTOR_GROUND, 0);
    set_byte(GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
    reg(R_A1) = c.which;
    run(em::em40_enter_group2_action::address);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

}  // namespace
