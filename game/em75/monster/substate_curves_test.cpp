// The em75 sub-state motion curves: the set-up and its initialisers, the update with the vertical
// and forward curves, the clock and the move, and the frame-keyed vertical step.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_curve_row.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses: the actor block, then one area for each of the vertical, forward and frame
// curves. The curve areas lie 0x100 bytes apart, so a longer row list must still fit in its area
// or it overwrites the next curve.
constexpr u32 ACTOR = 0x08C00000, CURVE_V = 0x08C10000, CURVE_F = 0x08C10100, CURVE_T = 0x08C10200;

// Writes key and value pairs as consecutive curve rows. It adds no end row, so each list must
// carry its own: the searches begin at row 1 and run until a key stops them. Key 0 in row 0 is
// therefore a plain start key, while key 0 in a later row is the end.
void rows(u32 at, std::initializer_list<std::pair<f32, f32>> r) {
  u32 k = 0;
  for (const auto& p : r) {
    psp_store_float(at + EM75_CURVE_ROW_SIZE * k + EM75_CURVE_ROW_KEY, p.first);
    psp_store_float(at + EM75_CURVE_ROW_SIZE * k + EM75_CURVE_ROW_VALUE, p.second);
    ++k;
  }
}

// The expected slope, with the same order of operations as the evaluators so that exact float
// comparison holds. The value change is divided by the number of ticks the segment lasts: 5 to 25
// over keys 0 to 10 at step 1.0 gives 20 / 10 = 2.
f32 slope(f32 v1, f32 v0, f32 k1, f32 k0, f32 step) { return (v1 - v0) / ((k1 - k0) / step); }

// Runs the registered em75 routines on an actor in guest memory and fakes their three outside
// callees, which append their names to the log. Tests read results from actor fields, v0 and that
// log.
class Em75SubstateCurvesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
    // Sub-state 3 selects word 3 of the vertical and forward tables, hence the offsets of 12
    // below. The frame curve goes in word 5, at offset 20, and is picked by a1 instead.
    psp_store_u8(ACTOR + EM75_MONSTER_SUBSTATE, 3);
    psp_store_u32(EM75_VERTICAL_CURVES + 12, CURVE_V);
    psp_store_u32(EM75_FORWARD_CURVES + 12, CURVE_F);
    psp_store_u32(EM75_FRAME_CURVES + 20, CURVE_T);
    rows(CURVE_V, {{0.0f, 5.0f}, {10.0f, 25.0f}, {30.0f, 5.0f}, {0.0f, 0.0f}});
    // The key of -5 separates the two searches: the forward one passes a negative key as an
    // ordinary row, whereas the vertical one treats it as a stop.
    rows(CURVE_F, {{0.0f, 0.0f}, {20.0f, 100.0f}, {-5.0f, 110.0f}, {40.0f, 150.0f}, {0.0f, 0.0f}});
    rows(CURVE_T, {{0.0f, 7.0f}, {4.0f, 15.0f}, {8.0f, 15.0f}, {0.0f, 0.0f}});
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("clear");
    });
    const std::pair<u32, const char*> moves[] = {{gt::actor_move_by_velocity::address, "move"},
                                                 {gt::actor_move_and_accelerate::address, "move_accel"}};
    for (const auto& m : moves) {
      const std::string name = m.second;
      // The name is captured by value because the fake outlives the loop. The angle checks run
      // inside the call, so they also prove that the vector (0, yaw, 0) is written before the move
      // is made.
      fake_fn(m.first, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        EXPECT_EQ(reg(R_A1), ACTOR + EM75_MONSTER_MOVE_ANGLES);
        EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES), 0u);
        EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4), 0x12345u);
        EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
        log.push_back(name);
      });
    }
  }
  void clock(u32 c) { psp_store_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK, c); }
  f32 vertical() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 forward() const { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  // Calls one routine on the actor and returns v0, which has meaning just for routines that set
  // it. The log is cleared first, so it holds the calls of this run alone.
  u32 run(u32 routine, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    guest_regs.f[4] = 9.0f;  // a stale f4: the searches compare with their own 0.0
    call(routine);
    return reg(R_V0);
  }
  std::vector<std::string> log;
};

TEST_F(Em75SubstateCurvesTest, SetupRunsTheInitialiserOfTheSubstate) {
  struct Case {
    u32 entry, vertical, forward, clock;
  };
  // The last entry is the shared clearing tail itself: it sets no switch and no clock, so the 77
  // stored before the call survives.
  const Case cases[] = {{0x09d3d29c, 1, 0, 60}, {0x09d3d2b0, 1, 0, 60}, {0x09d3d2c4, 1, 1, 0},
                        {0x09d3d2d8, 1, 1, 92}, {0x09d3d2f0, 1, 0, 0},  {0x09d3d300, 1, 1, 0},
                        {0x09d3d310, 0, 0, 77}};
  for (u32 n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    const Case& c = cases[n];
    psp_store_u32(EM75_SUBSTATE_STARTS + 4 * (n % 8), c.entry);
    // A 9 in each switch shows both that the set-up clears all three and that an initialiser
    // writes exactly 1.
    for (u32 k = 0; k < 3; ++k) psp_store_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + k, 9);
    clock(77);
    // The 0x300 above the sub-state number must be dropped, as the set-up keeps the low byte
    // alone.
    run(em::em75_substate_set::address, 0x300 + n);
    EXPECT_EQ(log, std::vector<std::string>{"clear"});
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_SUBSTATE), n);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + 1), c.vertical);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + 2), c.forward);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK), c.clock);
    psp_store_u32(EM75_SUBSTATE_STARTS + 4 * n, 0);
  }
  // Eight or more: switches cleared, the clock kept, no table word read.
  for (const u32 s : {8u, 9u, 255u}) {
    SCOPED_TRACE(s);
    psp_store_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + 1, 1);
    clock(33);
    run(em::em75_substate_set::address, s);
    EXPECT_EQ(log, std::vector<std::string>{"clear"});
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_SUBSTATE), s);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + 1), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK), 33u);
  }
}

TEST_F(Em75SubstateCurvesTest, VerticalStep) {
  struct Case {
    u32 clock;
    f32 before, after;
    u32 result;
  };
  // The slopes are 20 / 10 = 2 up to key 10 and -20 / 20 = -1 from there to key 30. A clock equal
  // to a key still belongs to the segment ending there, so 10 gives s1 and 11 gives s2.
  const f32 s1 = slope(25.0f, 5.0f, 10.0f, 0.0f, 1.0f), s2 = slope(5.0f, 25.0f, 30.0f, 10.0f, 1.0f);
  // From 31 on, the key 0 row is reached and each call lowers the velocity by 1. The floor is
  // tested before the subtraction, so -49.5 becomes -50.5, while -50.0 stays. Clock 0xFFFF is read
  // as -1, which is below key 10 and so uses the first segment.
  const Case cases[] = {
      {0, 3.0f, 3.0f, 0},       {1, 3.0f, 3.0f, 0},       {2, 3.0f, s1, 0},         {10, 3.0f, s1, 0},
      {11, 3.0f, s2, 0},        {30, 3.0f, s2, 0},        {31, 3.0f, 2.0f, 2},      {40, -49.5f, -50.5f, 2},
      {40, -50.0f, -50.0f, 2},  {40, -50.5f, -50.5f, 2},  {0xFFFF, 3.0f, s1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    clock(c.clock);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(run(em::em75_substate_vertical_step::address), c.result);
    EXPECT_EQ(vertical(), c.after);
  }
  // The step divides the key difference: 1.5 frames a tick.
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.5f);
  clock(5);
  run(em::em75_substate_vertical_step::address);
  // At 1.5 frames a tick the segment lasts 10 / 1.5 ticks, so the slope rises from 2 to 3.
  EXPECT_EQ(vertical(), slope(25.0f, 5.0f, 10.0f, 0.0f, 1.5f));
  // A stop row: velocity and clock cleared.
  rows(CURVE_V, {{0.0f, 5.0f}, {10.0f, 25.0f}, {-1.0f, 0.0f}});
  clock(12);
  EXPECT_EQ(run(em::em75_substate_vertical_step::address), 2u);
  EXPECT_EQ(vertical(), 0.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK), 0u);
  // No curve: 0 and no change.
  psp_store_u32(EM75_VERTICAL_CURVES + 12, 0);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 8.0f);
  clock(12);
  EXPECT_EQ(run(em::em75_substate_vertical_step::address), 0u);
  EXPECT_EQ(vertical(), 8.0f);
}

TEST_F(Em75SubstateCurvesTest, ForwardStep) {
  struct Case {
    u32 clock;
    f32 after;
    u32 result;
  };
  // s3 starts from the row with key -5, so its key difference is 45 and the slope is 40 / 45.
  const f32 s1 = slope(100.0f, 0.0f, 20.0f, 0.0f, 1.0f), s3 = slope(150.0f, 110.0f, 40.0f, -5.0f, 1.0f);
  // Clocks 0 and 1 return before the search and leave the speed alone. Clock 21 passes keys 20 and
  // -5 and stops at 40. Clock 41 reaches the end row, which returns 4 and keeps the old speed,
  // unlike the vertical fall.
  const Case cases[] = {{0, 9.0f, 0}, {1, 9.0f, 0}, {20, s1, 0}, {21, s3, 0}, {40, s3, 0}, {41, 9.0f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    clock(c.clock);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 9.0f);
    EXPECT_EQ(run(em::em75_substate_forward_step::address), c.result);
    EXPECT_EQ(forward(), c.after);
  }
  psp_store_u32(EM75_FORWARD_CURVES + 12, 0);
  clock(21);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 9.0f);
  EXPECT_EQ(run(em::em75_substate_forward_step::address), 0u);
  EXPECT_EQ(forward(), 9.0f);
}

TEST_F(Em75SubstateCurvesTest, UpdateCombinesTheCurvesAdvancesTheClockAndMoves) {
  struct Case {
    u32 switches[3], clock, mode;
    u32 result;
    std::vector<std::string> log;
  };
  // The ended bits are ORed: at clock 31 the vertical curve alone is over (2), at 41 both are (2 |
  // 4 = 6). The first switch adds nothing, since its routine returns 0. The move depends on mode 2
  // alone, not on the switches or the result.
  const Case cases[] = {
      {{0, 1, 1}, 5, 2, 0, {"move_accel"}},  {{0, 1, 1}, 31, 0, 2, {}},  {{0, 1, 1}, 41, 2, 6, {"move_accel"}},
      {{1, 0, 0}, 41, 0, 0, {}},             {{0, 0, 1}, 41, 0, 4, {}},  {{0, 0, 0}, 41, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    for (u32 k = 0; k < 3; ++k) psp_store_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + k, c.switches[k]);
    clock(c.clock);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.mode);
    EXPECT_EQ(run(em::em75_substate_update::address), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK), c.clock + 1);
  }
  // The clock advances by the truncated step, also backwards and wrapping as a halfword.
  for (u32 k = 0; k < 3; ++k) psp_store_u8(ACTOR + EM75_MONSTER_SUBSTATE_SWITCHES + k, 0);
  // From 10, truncation toward zero gives 10 + 1, 10 + 2, 10 - 1 and 10 + 0. A step below one
  // frame thus leaves the clock standing.
  const std::pair<f32, u32> steps[] = {{1.5f, 11}, {2.99f, 12}, {-1.5f, 9}, {0.5f, 10}};
  for (const auto& s : steps) {
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, s.first);
    clock(10);
    run(em::em75_substate_update::address);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK), s.second);
  }
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
  clock(0xFFFF);
  run(em::em75_substate_update::address);
  EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_SUBSTATE_CLOCK), 0u);
}

TEST_F(Em75SubstateCurvesTest, TableStep) {
  struct Case {
    f32 frame;
    f32 after;
  };
  const f32 s1 = slope(15.0f, 7.0f, 4.0f, 0.0f, 1.0f), s2 = slope(15.0f, 15.0f, 8.0f, 4.0f, 1.0f);
  // Frames 0.0 and 1.0 take the first row's value, 7, directly, but 0.5 and -2.0 go through the
  // search and get s1 = 8 / 4 = 2. Frame 9.0 runs into the end row, so the 3.0 stored beforehand
  // remains; the move is still made.
  const Case cases[] = {{0.0f, 7.0f}, {1.0f, 7.0f}, {0.5f, s1}, {4.0f, s1}, {4.5f, s2}, {8.0f, s2}, {9.0f, 3.0f},
                        {-2.0f, s1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
    // Stale outer words, to show that the routine zeroes them itself on each path that moves.
    psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES, 0x77);
    psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8, 0x77);
    run(em::em75_table_step::address, 5);
    EXPECT_EQ(vertical(), c.after);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"move"});
  }
  // A NaN frame stops on the first row.
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, std::numeric_limits<f32>::quiet_NaN());
  run(em::em75_table_step::address, 5);
  EXPECT_EQ(vertical(), s1);
  // The gate or a null curve: nothing at all.
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, 2.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
  run(em::em75_table_step::address, 5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(vertical(), 3.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
  // Curve index 4 has no curve set by the fixture, so this is the null case with the gate open
  // again.
  run(em::em75_table_step::address, 4);
  EXPECT_TRUE(log.empty());
  // The update ORs this result into its own, so it must be 0 to leave the ended bits to the two
  // curves.
  run(em::em75_return_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
