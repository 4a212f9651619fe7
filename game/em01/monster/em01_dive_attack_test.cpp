// The em01 dive attack: the prologue and the step table, each step's main path, the facing
// window and dive distance, the roll's direction, the aim heights, the contact lift, the climb's
// threshold, the level-out and the endings.
#include <bit>

#include "game/em01/monster/em01_test_fixture.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// PLAYER is the record the lookup fake returns and MANAGER the value it expects in a0. AREA picks
// the area row whose base SetUp fills in.
constexpr u32 PLAYER = 0x08C10000, MANAGER = 0x08C20000, AREA = 3;
// In step order, since the index is the step number; these must match the step labels of the
// routine.
constexpr u32 STEPS[8] = {0x09d20914, 0x09d2093c, 0x09d20a5c, 0x09d20c4c,
                          0x09d20dcc, 0x09d20f50, 0x09d2115c, 0x09d21204};

// Runs the attack against fakes that append to a log. Each entry carries the step number at the
// time of the call, so "motion 44 @3" also proves that the step was stored before the motion was
// set.
class Em01DiveAttackTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    // The routine jumps through this table in guest memory, so it has to be filled before any step
    // can run.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM01_DIVE_STEP_TABLE + 4 * k, STEPS[k]);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    // The same area as the actor, so the target has not left unless a test changes it.
    psp_store_u16(PLAYER + GAME_ACTOR_AREA, AREA);
    psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 256);
    psp_store_u32(ACTOR + EM01_MONSTER_ROLL_STEP, 256);
    // Puts the sink threshold of step 4 at 1100 and the climb threshold of step 6 at 1400.
    psp_store_float(AREA_RECTS + AREA_RECT_SIZE * AREA + AREA_RECT_BASE, 100.0f);
    // Far below the heights used, so the clamp at the exit stays out of the way unless a test
    // raises it.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -10000.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
    // A marker in the yaw and roll slots: a step that moves without writing them shows up as
    // 0x5555.
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4, 0x5555);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 0x5555);
    fake_set_motion();
    fake_frame_tests();
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Slot 255 or an absent player gives a null record.
      reg(R_V0) = player_present && reg(R_A1) != 255 ? PLAYER : 0;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The bearing is a fixed test value and the points are ignored, so the relative yaw is this
      // value minus the actor's yaw.
      reg(R_V0) = yaw;
      note("yaw");
    });
    fake_fn(gt::actor_steer_step::address, [this] {
      EXPECT_EQ(reg(R_A1), 209u);
      EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_A);
      note("steer");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      std::ostringstream s;
      s << "move " << psp_load_u32(reg(R_A1)) << "," << psp_load_u32(reg(R_A1) + 8);
      note(s.str());
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));  // every move is along the yaw
      // Scribbled over, so that each move shows the angles its own step wrote.
      psp_store_u32(reg(R_A1) + 4, 0x5555);
      psp_store_u32(reg(R_A1) + 8, 0x5555);
      // Sets the contact flag during the move, as the lift that follows reads it afterwards.
      // Contact before the move has to be stored by the test itself.
      psp_store_u32(ACTOR + GAME_ACTOR_LIFTED, contact);
    });
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      // With z at 0 and the actor at the origin, player_x is the horizontal distance itself.
      psp_store_float(reg(R_A2), player_x);
      psp_store_float(reg(R_A2) + 4, player_y);
      psp_store_float(reg(R_A2) + 8, 0.0f);
      reg(R_V0) = 1;
      note("scan " + std::to_string(reg(R_A1)));
    });
    // Logs the area passed in a2 and writes no point, which is enough because the yaw fake does
    // not look at one.
    fake_fn(eb::area_point_shift::address, [this] { note("shift " + std::to_string(reg(R_A2))); });
    fake_fn(gt::actor_target_still_valid::address, [this] { reg(R_V0) = target_valid; note("valid"); });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A2), 2u);
      note("turn " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_aim_pitch_to_target::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      std::ostringstream s;
      s << "aim " << guest_regs.f[12];
      note(s.str());
      // Leaves a recognisable pitch: 0x1234 shows as 4660 in a later move entry when the pitch was
      // kept, and as 0 when contact cleared it.
      psp_store_u32(reg(R_A1), 0x1234);
    });
    fake_fn(em::em01_misc_block_a::address, [this] {
      std::ostringstream s;
      s << "pitch " << reg(R_A1) << "," << guest_regs.f[12];
      note(s.str());
    });
    fake_fn(em::em01_dive_reach_check::address, [this] { reg(R_V0) = reach; note("reach"); });
    actor_fake(em::em01_pick_far_target_point::address, "far", {});
    // Only logs; the step is not set to 99, so tests that end the action still see the step they
    // were in.
    actor_fake(em::em01_set_action_step_99::address, "end", {});
  }
  // The returned log covers this one run, not the earlier ones in the same test.
  Log step_run(u32 s) {
    set_step(s);
    return run(em::em01_act_dive_attack::address);
  }
  static f32 fl(u32 a) { return psp_load_float(a); }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }

  bool player_present = true;
  u32 yaw = 0, contact = 0, target_valid = 1, reach = 0;
  // The defaults face the player from 5000 away, beyond the 4000 needed to dive.
  f32 player_x = 5000.0f, player_y = 0.0f;
};

TEST_F(Em01DiveAttackTest, StepsPastTheTableOnlyClampTheHeightAndTheCountdownStopsAtZero) {
  // 8 is the first index past the table and 99 the end step.
  for (u32 s : {8u, 99u}) {
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 5.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
    psp_store_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN, 1);
    EXPECT_TRUE(step_run(s).empty());
    EXPECT_EQ(fl(ACTOR + GAME_ACTOR_POSITION_Y), 5.0f);
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN), 0u);
    EXPECT_EQ(step(), s);
  }
  psp_store_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN, 0xFFFF);  // below 0 reads as 0 afterwards
  step_run(8);
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN), 0u);
  psp_store_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN, 30);
  step_run(8);
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN), 29u);
}

TEST_F(Em01DiveAttackTest, StepZeroStartsAirborne) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN, 9);
  EXPECT_TRUE(step_run(0).empty());
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // Of the bits in 0xFF, bit 1 is the one cleared.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN), 0u);
}

TEST_F(Em01DiveAttackTest, StepOneSlowsArrivesAndTimesOut) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x100);
  yaw = 0x50;
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 7);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 101.0f);
  EXPECT_EQ(step_run(1), (Log{"yaw @1", "steer @1", "move 7,0 @1"}));
  // 0x50 minus 0x100, cut to 16 bits.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xFF50u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 99.0f);
  EXPECT_EQ(timer(), 49u);
  // Slow enough (100.0 is not lowered) and within 3000 of the target point: step 2 with a fresh timer.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 3000.0f);
  step_run(1);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 100.0f);
  EXPECT_EQ(step(), 2u);
  // The fresh 600 is counted once in the same call.
  EXPECT_EQ(timer(), 599u);
  // One unit too far to arrive, so no fresh timer is stored and the last count ends the action,
  // after the move.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 3001.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(step_run(1), (Log{"yaw @1", "steer @1", "move 7,0 @1", "end @1"}));
}

TEST_F(Em01DiveAttackTest, StepTwoFacingWindowAndDiveDistance) {
  // A value other than 256, so that the final check proves the dive stored its own turn rate.
  psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 0x77);
  struct Case { u32 rel; f32 x; bool dives; bool ends; };
  // The first four sit on and just outside both edges of the window. The last faces the player
  // from exactly 4000, which is too near and ends the action.
  for (const Case& c : {Case{2048, 5000, true, false}, Case{0xF800, 5000, true, false},
                        Case{2049, 5000, false, false}, Case{0xF7FF, 5000, false, false},
                        Case{0, 4000, false, true}}) {
    SCOPED_TRACE(c.rel);
    yaw = c.rel;
    player_x = c.x;
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
    const Log l = step_run(2);
    EXPECT_EQ(step(), c.dives ? 3u : 2u);
    EXPECT_EQ(std::count(l.begin(), l.end(), std::string("motion 44 @3")), c.dives ? 1 : 0);
    EXPECT_EQ(std::count(l.begin(), l.end(), std::string("end @2")), c.ends ? 1 : 0);
    EXPECT_EQ(timer(), c.dives ? 599u : 49u);
    // Ending for lack of distance does not leave the step early: the move and the target check
    // still follow.
    EXPECT_EQ(l.back(), "valid @" + std::to_string(step()));
  }
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
}

TEST_F(Em01DiveAttackTest, StepTwoEndsWithoutATargetOrWhenItLeftTheArea) {
  player_present = false;
  // A lone "end" shows that nothing was scanned, steered or moved first.
  EXPECT_EQ(step_run(2), (Log{"end @2"}));
  player_present = true;
  psp_store_u16(PLAYER + GAME_ACTOR_AREA, AREA + 1);
  psp_store_u32(PLAYER + GAME_ACTOR_FLAGS, 1);
  EXPECT_EQ(step_run(2), (Log{"end @2"}));
  // Now just the area differs, which must not end the step; the shift then receives the player's
  // area, 4.
  psp_store_u32(PLAYER + GAME_ACTOR_FLAGS, 0);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 90.0f);
  target_valid = 0;
  // Outside the facing window, so neither the dive nor the too-near ending can interfere with the
  // lost target.
  yaw = 0x4000;
  EXPECT_EQ(step_run(2), (Log{"scan 2 @2", "shift 4 @2", "yaw @2", "steer @2", "move 0,0 @2", "valid @2", "end @2"}));
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 89.0f);
}

TEST_F(Em01DiveAttackTest, StepThreeRollsBackAndEntersTheDive) {
  all_running();
  for (u32 roll : {0x8000u, 0x8001u}) {
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, roll);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
    EXPECT_EQ(step_run(3), (Log{"turn 256 @3", "move 0,15 @3", "valid @3"}));
    // The two values straddle the turning point: 0x8000 goes down by 256 and 0x8001 goes up.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), roll == 0x8000 ? 0x7F00u : 0x8101u);
    EXPECT_EQ(fl(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f - 0.1f);
  }
  reached = {46.0f};
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 60.0f);
  layer_flags(0, 0);
  step_run(3);
  EXPECT_EQ(step(), 4u);
  // The frame test would have slowed 60 to 59.9, but entering the dive overrides that with 100.
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 100.0f);
  EXPECT_EQ(log.front(), "motion 87 @4");
}

TEST_F(Em01DiveAttackTest, StepFourAimsBelowThePlayerAndLiftsOnContact) {
  all_running();
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -4.0f);
  contact = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_LIFTED, 1);  // contact before the move too
  EXPECT_EQ(step_run(4), (Log{"reach @4", "pitch 0,-200 @4", "turn 256 @4", "aim -3000 @4", "move 0,0 @4", "valid @4"}));
  // 5000 plus 4 for the lift value of -4, plus the fixed 30. The logged move has pitch 0 although
  // the aim had just written 0x1234.
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_POSITION_Y), 5034.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN), 30u);
  // The countdown keeps the pitch; the strike motion levels; reach moves to step 5.
  contact = 0;
  psp_store_u32(ACTOR + GAME_ACTOR_LIFTED, 0);
  // The height is still 5034, well above 1100, so the change to step 5 can come from the reach
  // check alone. The count of 30 from the first run has fallen to 29 and still blocks the aim,
  // hence the kept 77.
  reach = 1;
  layer_code(0, 1045);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 77);
  EXPECT_EQ(step_run(4), (Log{"reach @4", "pitch 2,0 @5", "turn 256 @5", "move 77,0 @5", "valid @5"}));
  EXPECT_EQ(timer(), 599u);
  // Sinking to 1000 above the area's base.
  reach = 0;
  // Exactly the base of 100 plus 1000, so the threshold is inclusive.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1100.0f);
  step_run(4);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Em01DiveAttackTest, StepFiveAimHeights) {
  all_running();
  struct Case { u32 code; bool frame76; u32 slot; f32 y; const char* aim; };
  // The player stands at height 0: 201 is more than 200 above and aims far, 200 is not. Code 1000
  // shows that frame 76 counts for the strike motion alone, and slot 255 that the strike's 300
  // takes priority over having no target.
  for (const Case& c : {Case{1045, true, 2, 0, "aim 300 @5"}, Case{1045, false, 2, 0, "aim 50 @5"},
                        Case{1045, false, 2, 201, "aim -2000 @5"}, Case{1000, true, 2, 200, "aim 50 @5"},
                        Case{1045, true, 255, 0, "aim 300 @5"}, Case{1045, false, 255, 0, "aim -2000 @5"}}) {
    SCOPED_TRACE(c.aim);
    layer_code(0, c.code);
    reached = c.frame76 ? std::vector<f32>{76.0f} : std::vector<f32>{};
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, c.slot);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, c.y);
    const Log l = step_run(5);
    EXPECT_NE(std::find(l.begin(), l.end(), std::string(c.aim)), l.end());
    EXPECT_EQ(step(), 5u);
  }
  // The strike over: step 6, motion 14 and a far point; the countdown keeps the pitch.
  layer_flags(0, 0);
  psp_store_u16(ACTOR + EM01_MONSTER_NO_AIM_COUNTDOWN, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  // 4660 is the pitch left by the last aim above, kept because the countdown is running. With the
  // timer at 1 the action ends without the target being checked.
  EXPECT_EQ(step_run(5), (Log{"reach @5", "motion 14 @6", "far @6", "turn 256 @6", "move 4660,0 @6", "end @6"}));
}

TEST_F(Em01DiveAttackTest, StepSixClimbsToThirteenHundredAboveTheBase) {
  for (f32 y : {1399.0f, 1400.0f}) {
    set_step(6);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    EXPECT_EQ(run(em::em01_act_dive_attack::address).size(), 4u);
    EXPECT_EQ(step(), y < 1400.0f ? 6u : 7u);
    // Step 6 leaves the timer at 50, and the 300 stored on the way out is not yet counted.
    EXPECT_EQ(timer(), y < 1400.0f ? 50u : 300u);
  }
  // All four calls come before the step is advanced, so they are logged under step 6 even in the
  // run that ends in step 7.
  EXPECT_EQ(log, (Log{"yaw @6", "pitch 1,0 @6", "steer @6", "move 0,0 @6"}));
}

TEST_F(Em01DiveAttackTest, StepSevenLevelsOutOrTimesOut) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 3000.0f);
  // Pitch and roll start at zero, so the action ends on the first call; at 3000 from the point a
  // new one is still picked before that.
  EXPECT_EQ(step_run(7), (Log{"yaw @7", "pitch 2,0 @7", "steer @7", "move 0,0 @7", "far @7", "end @7"}));
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 3001.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 3);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 4);
  // Four entries mean no new point and no ending: 3001 is out of range and the actor is not level.
  EXPECT_EQ(step_run(7).size(), 4u);
  EXPECT_EQ(timer(), 49u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(step_run(7).back(), "end @7");
  // The timeout has forced level the angles that were 3 and 4.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
}

}  // namespace
