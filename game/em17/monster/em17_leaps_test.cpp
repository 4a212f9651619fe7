// The leap through its step table and the two hops: the lift frame, the turn window, the descent
// bound, the landing with camera event 2 and the landing countdown; the floor tail after each.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Checks the leap that runs through the overlay's step table and the two hops, one update per run,
// with the game calls faked. The fixture writes the table into guest memory, since the leap jumps
// to whatever address it reads there for the current step. passing and frame decide which
// animation frame tests succeed, and curve_end is the curve step's result. The move fake shifts
// the height by the vertical speed, so the descent can be followed to the floor. The expected call
// lists double as a check of the order inside an update.
constexpr u32 CAMERA = 0x08C70000;
// Continuation addresses in step order. They have to match the inner entries that
// em17_action_leap_and_land declares; the tail and the clamp are entries too but have no step of
// their own.
const u32 LEAP_STEPS[6] = {0x09d21a18, 0x09d21a4c, 0x09d21a90, 0x09d21b30, 0x09d21bc8, 0x09d21c40};

class LeapTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM17_LEAP_STEPS + 4 * s, LEAP_STEPS[s]);
    logged(gt::actor_set_motion::address, "motion");
    logged(em::em17_end_action::address, "ground");
    logged(eb::actor_clear_velocity_acceleration::address, "clear");
    logged(em::em17_move_curves_start::address, "curves");
    // The result goes back unmasked, so a test can set bits above the low byte, which the actions
    // must ignore.
    logged(em::em17_move_curves_step::address, "curvestep", [this] { guest_regs.r[R_V0] = curve_end; });
    logged(gt::actor_turn_toward_target::address, "turn", [] { EXPECT_EQ(guest_regs.r[R_A2], 1u); });
    logged(gt::actor_move_by_velocity::address, "move", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y,
                      psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) + psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      // Passes on the exact frame asked for, so passing = 96 opens the lift test and the default
      // of -1 keeps it shut.
      guest_regs.r[R_V0] = guest_regs.f[12] == passing ? 1 : 0;
    });
    // Not logged, so the expected call lists hold just the actions that the frame tests let
    // through.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      // A threshold counts as reached from its own frame on: with frame at 50, the tests for 30
      // and 50 pass and the one for 114 does not.
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // Written as a whole word whose upper half is not 0. The leap reads 16 bits, so the turn must
    // receive 0x100 and not 0x30100.
    psp_store_u32(MONSTER + EM17_MONSTER_TURN_STEP, 0x30100);
    // Begins in the air stance so that the start's reset to 0 can be seen.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD, 1);
    frame = -1.0f;
  }
  void height(f32 y, f32 floor) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, floor);
  }
  f32 y() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  f32 passing = -1.0f, frame = -1.0f;
  u32 curve_end = 0;
};

TEST_F(LeapTest, FirstUpdateStartsMotion18AndTestsTheLiftFrame) {
  const u32 F = em::em17_action_leap_and_land::address;
  run(F);
  // The window test belongs to step 1 but runs in the same update, because the start continues
  // straight into the lift wait. It fails here, so the step stays at 1.
  EXPECT_EQ(whats(), (Strings{"motion", "clear", "window"}));
  EXPECT_EQ(log[0].arg, 18u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // The start clears bit 0x2 of the 0xFF set up and keeps the others.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  log.clear();
  passing = 96.0f;
  run(F);
  // The clear call's logged argument is compared with itself, so just its name and place count.
  EXPECT_EQ(log, (std::vector<Call>{{"window", 96}, {"clear", log[1].arg}, {"curves", 2}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD), 0u);
  log.clear();
  // With the lift frame already passing, one update goes from step 0 through 1 to 2, clearing the
  // speeds twice on the way.
  set_step(0);
  run(F);  // the lift frame passes on the first update too
  EXPECT_EQ(whats(), (Strings{"motion", "clear", "window", "clear", "curves"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(LeapTest, RiseTurnsInItsWindowAndStepsTheCurvesFrom30) {
  struct Case { f32 frame; bool running; Strings calls; u8 step; };
  // The rows sit on the edges: curves from 30 inclusive, turning from 50 inclusive to 114
  // exclusive. The 113.5 row also stops the motion, which advances the step after the turn and the
  // curves have run in that update.
  const Case cases[] = {
      {10.0f, true, {}, 2},
      {30.0f, true, {"curvestep"}, 2},
      {50.0f, true, {"turn", "curvestep"}, 2},
      {113.5f, false, {"turn", "curvestep"}, 3},
      {114.0f, true, {"curvestep"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    log.clear();
    set_step(2);
    // Reset for each row, otherwise the stance 2 from an earlier row would hide a missing write.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    frame = c.frame;
    running(c.running);
    run(em::em17_action_leap_and_land::address);
    EXPECT_EQ(whats(), c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.frame >= 30.0f ? 2u : 0u);
    if (c.calls.size() == 2) { EXPECT_EQ(log[0].arg, 0x100u); }  // the turn step's low halfword
  }
}

TEST_F(LeapTest, DescentBeginsWithinEightHundredOfTheFloor) {
  struct Case { u32 end; f32 above; bool begins; f32 speed; };
  // The bound of 800 is inclusive and gives (100 - 900) / 30, about -26.67. A result of 0x100 has
  // a low byte of 0 and is no end. Starting 3 below the floor leaves no way down, so the speed
  // falls back to -10.
  const Case cases[] = {{2, 800.0f, true, -800.0f / 30.0f}, {2, 800.5f, false, 0.0f}, {0x100, 10.0f, false, 0.0f},
                        {4, -3.0f, true, -10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.above);
    log.clear();
    set_step(3);
    curve_end = c.end;
    height(100.0f + c.above, 100.0f);
    // Rows that do not begin the descent expect this 0 to remain.
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
    run(em::em17_action_leap_and_land::address);
    EXPECT_EQ(whats(), c.begins ? (Strings{"curvestep", "motion", "clear"}) : Strings{"curvestep"});
    EXPECT_EQ(step(), c.begins ? 4u : 3u);
    EXPECT_FLOAT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), c.speed);
  }
}

TEST_F(LeapTest, DescendLandFinish) {
  const u32 F = em::em17_action_leap_and_land::address;
  set_step(4);
  // Two moves of -10 are needed: the first ends at 10 and stays in step 4, the second ends exactly
  // at the floor, which already counts as landing.
  height(20.0f, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -10.0f);
  run(F);
  EXPECT_EQ(whats(), (Strings{"move"}));
  EXPECT_EQ(step(), 4u);
  log.clear();
  run(F);  // exactly on the floor: lands
  EXPECT_EQ(log, (std::vector<Call>{{"move", log[0].arg}, {"motion", 19}, {"camera", 2}}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(y(), 0.0f);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  // The step moves on before em17_end_action is called, and the fake leaves it there, so a further
  // run finds a step outside the table.
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN), 150u);
  log.clear();
  height(-5.0f, 0.0f);
  run(F);  // step 6: only the floor tail
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(y(), 0.0f);
  // Far past the six table entries: the step must be range-checked before the table is read, and
  // just the clamp may run.
  set_step(200);
  height(-5.0f, 1.5f);
  run(F);
  EXPECT_EQ(y(), 1.5f);
  // Shows that the clamp compares with the stored floor height and not with 0.
  height(50.0f, 100.0f);  // a floor above 0
  run(F);
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(LeapTest, HopsByDirection) {
  struct Case { u32 fn; f32 speed, from; };
  const Case cases[] = {{em::em17_action_hop_forward::address, 20.0f, 90.0f},
                        {em::em17_action_hop_back::address, -20.0f, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    log.clear();
    set_step(0);
    // Both fields are put back for each hop so that the second one has to write its own values.
    psp_store_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD, 1);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.0f);
    run(c.fn);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 18}, {"curves", 3}}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.speed);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD), 0u);
    log.clear();
    // Half a frame too early. The curve result is already an end at floor height, so a hop that
    // skipped the frame test would land here.
    frame = c.from - 0.5f;
    curve_end = 2;
    height(0.0f, 0.0f);
    run(c.fn);  // before the frame: no curves, no stance
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    frame = c.from;
    curve_end = 0;
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"curvestep"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    log.clear();
    // The low byte is 4, so this is an end; the height of 3 alone keeps the hop in the air.
    curve_end = 0x104;
    height(3.0f, 0.0f);  // a curve has ended above the floor: goes on
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"curvestep"}));
    EXPECT_EQ(step(), 1u);
    log.clear();
    height(0.0f, 0.0f);  // exactly at the floor height
    run(c.fn);
    EXPECT_EQ(log, (std::vector<Call>{{"curvestep", log[0].arg}, {"motion", 19}, {"camera", 2}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    log.clear();
    running(false);
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN), 150u);
    // Cleared so that the second hop cannot pass on the first one's 150.
    psp_store_u16(MONSTER + EM17_MONSTER_COUNTDOWN, 0);
  }
}

TEST_F(LeapTest, HopCurveEndNeedsALowByte) {
  set_step(1);
  // Past frame 90, so the curves do run; with the height below the floor, the low byte of 0 is the
  // one thing that prevents the landing. The tail still lifts the monster from -1 to 0.
  frame = 100.0f;
  curve_end = 0x100;
  height(-1.0f, 0.0f);
  run(em::em17_action_hop_forward::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(y(), 0.0f);  // the floor tail
}

}  // namespace
