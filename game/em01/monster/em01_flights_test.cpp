// The em01 flights that rise, hover and come down: the fall-speed preset, the slowing and the
// landing window of the descent, the glide and touch-down, the rise and the leaps, the hover
// turn's countdown and signal, the level flight's roll levelling and end, and the height clamp.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The value stored behind CAMERA_PTR; the camera fake compares it with a0, so a touch-down must
// load the pointer and not pass its address.
constexpr u32 CAMERA = 0x08C50000;

// Runs one handler frame per call of run() against fakes that append to a log. Each entry ends in
// "@" and the step at the moment of that call, so the log checks the order of calls and also
// whether set_step came before or after them. State carries over from one run to the next, so most
// tests walk an action through its steps by changing only the inputs.
class Em01FlightsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    // The handlers here test frames and wait for the motion's end on layer 0.
    hit_layer = 0;
    psp_store_u32(CAMERA_PTR, CAMERA);
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_table_step::address, "table");
    // The empty list keeps arguments out of the entry, giving "clear @1" where the fakes above log
    // one, as in "end 0 @4".
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    fake_fn(em::em01_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("update");
      // Handlers read v0 as the answer to whether the sub-state has run out, so the test decides
      // when that happens.
      reg(R_V0) = substate_done;
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logs where the angles lie within the actor, in decimal, then the three angle words in hex.
      // "move 2000 0,1234,0" is thus pitch 0, the actor's yaw and roll 0, read from
      // EM01_MONSTER_MOVE_ANGLES.
      std::ostringstream s;
      s << "move " << reg(R_A1) - ACTOR << " " << std::hex << psp_load_u32(reg(R_A1)) << ","
        << psp_load_u32(reg(R_A1) + 4) << "," << psp_load_u32(reg(R_A1) + 8);
      note(s.str());
      // Stands in for the vertical part of the move. While moves_by is 0 the height stays where
      // the test put it, apart from the handler's own clamp and snap to the floor.
      y(y() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A) * moves_by);
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 1u);
      note("turn " + std::to_string(reg(R_A1)));
    });
    // A yaw that is easy to spot: it must turn up as the middle angle of each logged move, which
    // shows that the handler copied it before the call.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
    all_running();
  }

  static f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static void y(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, v); }
  static f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  static void floor(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, v); }

  // The whole v0 register returned by the sub-state update, not just a flag, so that a test can
  // also set bits above the low byte.
  u32 substate_done = 0;
  // Frames' worth of fall speed that one faked move applies to the height; 1.0 makes a move at
  // -20.0 lower the monster by 20.
  f32 moves_by = 0.0f;
};

// The preset starts at -10.0 and, while the gap above floor + 1000 is positive, takes 0.75 off the
// speed and adds the new speed to the gap. A gap of 1 needs one step (-10.75). A gap of 200 needs
// 14, since 13 steps cover 198.25 and 14 cover 218.75, giving -20.5. The largest gap stops on the
// speed limit instead: -199.75 is not yet below -200, so one more step gives -200.5. These values
// are exact in binary, so they can be compared for equality.
TEST_F(Em01FlightsTest, DescentPresetsTheFallSpeedFromTheHeight) {
  const struct {
    f32 gap, speed;
  } cases[] = {{-5.0f, -10.0f}, {0.0f, -10.0f}, {1.0f, -10.75f}, {200.0f, -20.5f}, {1000.0f, -40.0f},
               {100000.0f, -200.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    set_step(0);
    floor(50.0f);
    y(50.0f + 1000.0f + c.gap);
    // Non-zero values are planted first, so the zeros checked below can only come from step 0
    // itself.
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 9);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 9);
    EXPECT_EQ(run(em::em01_act_descend_land::address), (Log{"motion 15 @1", "clear @1"}));
    EXPECT_EQ(vy(), c.speed);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH) | psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES) | psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  }
}

TEST_F(Em01FlightsTest, DescentSlowsLandsInTheWindowGlidesAndTouchesDown) {
  set_step(1);
  floor(100.0f);
  y(2000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -20.0f);
  window = {86.0f};  // passed, but too high up
  EXPECT_EQ(run(em::em01_act_descend_land::address), Log{"move 2000 0,1234,0 @1"});
  EXPECT_EQ(vy(), -19.25f);
  // Slowing stops at -10.0: the handler adds 0.75 only while the speed is below that, so this
  // frame leaves it alone.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  EXPECT_EQ(run(em::em01_act_descend_land::address), Log{"move 2000 0,1234,0 @1"});
  EXPECT_EQ(vy(), -10.0f);
  // 629 is just inside the 630 limit, but frame 85 is not a landing frame, so the descent stays in
  // step 1.
  y(100.0f + 629.0f);
  window = {85.0f};
  EXPECT_EQ(run(em::em01_act_descend_land::address), Log{"move 2000 0,1234,0 @1"});
  for (f32 f : {10.0f, 86.0f, 160.0f}) {
    SCOPED_TRACE(f);
    set_step(1);
    y(100.0f + 600.0f);
    window = {f};
    EXPECT_EQ(run(em::em01_act_descend_land::address), (Log{"move 2000 0,1234,0 @1", "motion 11 @2"}));
    EXPECT_EQ(vy(), -20.0f);  // (100 - 700) / 30
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
  }
  // At or below the floor the glide falls at -10.0, and the clamp holds the height.
  set_step(1);
  // Here (100 - 90) / 30 is positive and would lift the monster, so the handler falls back to
  // -10.0.
  y(90.0f);
  window = {10.0f};
  run(em::em01_act_descend_land::address);
  EXPECT_EQ(vy(), -10.0f);
  EXPECT_EQ(y(), 100.0f);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 5);
  // The count goes from 30 to 0 over these runs and none of them lands, because the handler waits
  // for a negative count. The 31st run, below, takes it to -1 and touches down.
  for (int k = 0; k < 30; ++k) EXPECT_EQ(run(em::em01_act_descend_land::address), Log{"move 2000 0,1234,0 @2"}) << k;
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 8);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Still 40 above the floor: the glide ends on its count and not on the height, and the handler
  // then sets the height to the floor.
  y(140.0f);
  EXPECT_EQ(run(em::em01_act_descend_land::address), (Log{"move 2000 0,1234,0 @2", "motion 19 @3", "camera 1 @3"}));
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Motion 19 still runs on layer 0, so step 3 waits without a call.
  EXPECT_EQ(run(em::em01_act_descend_land::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_descend_land::address), Log{"end 0 @4"});
  // Step 4 has no branch of its own, yet the clamp at the end of the frame still raises the
  // monster to the floor.
  y(50.0f);
  EXPECT_EQ(run(em::em01_act_descend_land::address), Log{});
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em01FlightsTest, DescentPresetLoopEntryRunsOnWithTheGapInF2) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
    note("clear");
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
    guest_regs.f[2] = 1.0f;  // one step of the loop is left
    // Redirects the return to the loop's head, past the code that would set the speed and work out
    // the gap. The loop then takes its one step from the planted values: -10.0 - 0.75 = -10.75,
    // and 1.0 - 10.75 is below zero.
    reg(R_RA) = em::psp_func_09D1CFB0::address;
  });
  y(5000.0f);
  EXPECT_EQ(run(em::em01_act_descend_land::address), (Log{"motion 15 @1", "clear @1"}));
  EXPECT_EQ(vy(), -10.75f);
}

TEST_F(Em01FlightsTest, RiseTurnsInItsWindowAndLandsFrom800) {
  for (auto [kind, sub] : {std::pair<u32, u32>{11, 15}, {41, 15}, {49, 15}, {0, 2}, {12, 2}}) {
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 9);
    EXPECT_EQ(run(em::em01_act_rise_land::address),
              (Log{"motion 18 @1", "clear @1", "substate " + std::to_string(sub) + " @1"}))
        << kind;
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  }
  psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 0x70200);  // read as its low halfword
  // Frame 50 reached but 114 not yet is the turning window, and frame 30 lets the sub-state update
  // run; the next case closes the window and keeps the update.
  reached = {30.0f, 50.0f};
  EXPECT_EQ(run(em::em01_act_rise_land::address), (Log{"turn 512 @1", "update @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  reached = {30.0f, 50.0f, 114.0f};
  EXPECT_EQ(run(em::em01_act_rise_land::address), Log{"update @1"});
  // With no frame reached and the motion over, step 1 moves on without an update, and the ground
  // group stays as it was because only frame 30 makes the monster airborne.
  reached = {};
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_rise_land::address), Log{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  floor(0.0f);
  // The sub-state has run out, but 801 is one above the limit, so step 2 keeps updating.
  y(801.0f);
  substate_done = 1;
  EXPECT_EQ(run(em::em01_act_rise_land::address), Log{"update @2"});
  y(600.0f);
  EXPECT_EQ(run(em::em01_act_rise_land::address), (Log{"update @2", "motion 11 @3", "clear @3"}));
  // From 600 above a floor at 0, 30 frames need -600 / 30 = -20.0.
  EXPECT_EQ(vy(), -20.0f);
  moves_by = 1.0f;
  EXPECT_EQ(run(em::em01_act_rise_land::address), Log{"move 2000 0,1234,0 @3"});
  // The move takes 10 to -10, at or below the floor, so the same frame touches down and puts the
  // height back at 0.
  y(10.0f);
  EXPECT_EQ(run(em::em01_act_rise_land::address), (Log{"move 2000 0,1234,0 @3", "motion 19 @4", "camera 2 @4"}));
  EXPECT_EQ(y(), 0.0f);
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em01_act_rise_land::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_rise_land::address), Log{"end 0 @5"});
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME), 150u);
}

TEST_F(Em01FlightsTest, LeapsTouchDownWhenTheSubStateEndsOnTheFloor) {
  for (auto [f, speed] : {std::pair<u32, f32>{em::em01_act_leap_forward::address, 20.0f},
                          {em::em01_act_leap_back::address, -20.0f}}) {
    SCOPED_TRACE(speed);
    set_step(0);
    // The second pass inherits the ended motion and the reached frame of the first, so both are
    // reset here.
    layer_flags(0, 1);
    substate_done = 0;
    reached = {};
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
    EXPECT_EQ(run(f), (Log{"motion 18 @1", "substate 3 @1"}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), speed);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
    EXPECT_EQ(run(f), Log{});
    reached = {30.0f};
    floor(0.0f);
    y(5.0f);
    substate_done = 1;
    EXPECT_EQ(run(f), Log{"update @1"});  // above the floor
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);  // airborne from frame 30
    // Being on the floor is not enough while the sub-state still runs; the touch-down needs both,
    // and a height equal to the floor counts.
    y(0.0f);
    substate_done = 0;
    EXPECT_EQ(run(f), Log{"update @1"});
    substate_done = 1;
    EXPECT_EQ(run(f), (Log{"update @1", "motion 19 @2", "camera 2 @2"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"end 0 @3"});
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME), 150u);
  }
}

TEST_F(Em01FlightsTest, HoverTurnCountsDownAndSignalsAt300) {
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  EXPECT_EQ(run(em::em01_act_hover_turn::address), Log{"motion 15 @1"});
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  // The count drops before it is compared: 302 becomes 301 with no signal, 301 becomes 300 and
  // signals, 300 becomes 299 and is silent again. A count that starts at 300 therefore never
  // signals.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 302);
  EXPECT_EQ(run(em::em01_act_hover_turn::address), (Log{"table 1 @1", "turn 256 @1"}));
  EXPECT_EQ(run(em::em01_act_hover_turn::address), (Log{"table 1 @1", "turn 256 @1", "enter 0 @1"}));
  EXPECT_EQ(run(em::em01_act_hover_turn::address), (Log{"table 1 @1", "turn 256 @1"}));
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  // The turn comes after the change of action in the same frame, hence its "@2"; step 2 then goes
  // on hovering and turning without counting.
  EXPECT_EQ(run(em::em01_act_hover_turn::address), (Log{"table 1 @1", "next 2,1,1 @2", "turn 256 @2"}));
  EXPECT_EQ(run(em::em01_act_hover_turn::address), (Log{"table 1 @2", "turn 256 @2"}));
  // No branch handles step 3, which leaves only the height clamp to act.
  set_step(3);
  floor(10.0f);
  y(-3.0f);
  EXPECT_EQ(run(em::em01_act_hover_turn::address), Log{});
  EXPECT_EQ(y(), 10.0f);
}

TEST_F(Em01FlightsTest, HoverTurnClampEntryUsesTheFloorInF0) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  fake_fn(em::em01_table_step::address, [this] {
    note("table");
    // Differs from the stored floor of 10 on purpose: a clamp that read the floor again would
    // leave the height at 20, while one that uses f0 raises it to 25. The missing turn entry shows
    // that the rest of step 2 was skipped.
    guest_regs.f[0] = 25.0f;
    reg(R_RA) = em::psp_func_09D1D2E0::address;
  });
  set_step(2);
  floor(10.0f);
  y(20.0f);
  EXPECT_EQ(run(em::em01_act_hover_turn::address), Log{"table @2"});
  EXPECT_EQ(y(), 25.0f);
}

TEST_F(Em01FlightsTest, LevelFlightRollsBackToLevelAndEndsNearThePoint) {
  // Logs where the pitch is to be written but writes nothing, so the pitch in the logged moves
  // stays 0.
  fake_fn(gt::actor_angle_to_point::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    EXPECT_EQ(guest_regs.f[13], 0.0f);
    note("aim " + std::to_string(reg(R_A1) - ACTOR));
  });
  const struct {
    // The direction is written only for a roll that is positive as a signed value, so 0 and
    // 0xFFFFFFF0 keep the old 7. Up to and including 0x8000 the roll goes down to 0 (direction 1);
    // above that it goes up to 0x10000 (direction -1).
    u32 roll, before, after;
  } starts[] = {{0, 7, 7}, {0xFFFFFFF0, 7, 7}, {1, 7, 1}, {0x8000, 7, 1}, {0x8001, 7, 0xFFFFFFFF}, {0xFF00, 0, 0xFFFFFFFF}};
  for (const auto& c : starts) {
    set_step(0);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, c.roll);
    psp_store_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION, c.before);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 9);
    EXPECT_EQ(run(em::em01_act_fly_to_point_level::address), Log{"motion 15 @1"});
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION), c.after) << c.roll;
  }
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 300.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 400.0f);  // 500 away
  // Ten frames at 40 cover 400, less than the 500 left, so the flight goes on; the faked move
  // never changes x or z, so the distance stays put.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 40.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 400);
  psp_store_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION, 1);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);  // each frame's move is unrolled
  const Log frame{"turn 256 @1", "aim 2000 @1", "move 2000 0,1234,0 @1", "table 1 @1"};
  // 400 loses 160 a frame: 240, 80, then -80, which is stored as 0 and clears the direction.
  for (u32 roll : {240u, 80u, 0u}) {
    EXPECT_EQ(run(em::em01_act_fly_to_point_level::address), frame);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), roll);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 97u);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0xFF00);
  psp_store_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION, 0xFFFFFFFF);
  // Upwards, 0xFF00 + 160 is 0xFFA0, and the next step gives 0x10040, past the full turn, so the
  // roll becomes 0.
  for (u32 roll : {0xFFA0u, 0u}) {
    EXPECT_EQ(run(em::em01_act_fly_to_point_level::address), frame);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), roll);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION), 0u);
  // Within ten frames' travel (500 <= 10 x 50) the flight ends, a positive roll levelled.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  // One levelling step leaves 608, still positive when the flight ends, so the ending itself
  // zeroes the roll and the direction.
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x300);
  psp_store_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION, 1);
  Log last = frame;
  last.push_back("clear @2");
  last.push_back("enter 0 @2");
  EXPECT_EQ(run(em::em01_act_fly_to_point_level::address), last);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_LEVEL_DIRECTION), 0u);
  // The countdown ends it too.
  set_step(1);
  // At speed 0 the near distance is 0 and 500 is always beyond it, so only the count going from 1
  // to 0 can end this flight.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0xFFFFFF00);  // not positive: kept
  EXPECT_EQ(run(em::em01_act_fly_to_point_level::address), last);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0xFFFFFF00u);
  set_step(1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);  // 1 left: the flight goes on
  EXPECT_EQ(run(em::em01_act_fly_to_point_level::address), frame);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
}

TEST_F(Em01FlightsTest, HopCarriedFromFrame76LandsOnTheFloor) {
  actor_fake(em::em01_spawn_class14_point11::address, "effect", {});
  const u32 f = em::em01_act_hop_and_land::address;
  // Left airborne so that step 0 is seen to put the monster back in the ground group; it becomes
  // airborne again only at frame 76.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), (Log{"motion 52 @1", "substate 14 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  reached = {76.0f};
  floor(20.0f);
  y(30.0f);
  substate_done = 1;
  EXPECT_EQ(run(f), Log{"update @1"});  // ended, but above the floor
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  y(20.0f);
  // Only the low byte of the result counts for the hop, so 0x100 reads as not yet ended even on
  // the floor.
  substate_done = 0x100;
  EXPECT_EQ(run(f), Log{"update @1"});
  substate_done = 1;
  // Motion 57 is set before the step advances, unlike motion 19 in the other landings, so its
  // entry still carries "@1".
  EXPECT_EQ(run(f), (Log{"update @1", "motion 57 @1", "effect @2", "camera 2 @2"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @3"});
  // After the hand-over, step 3 does nothing but clamp, which lifts the monster back to 20.
  y(0.0f);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(y(), 20.0f);
}

}  // namespace
