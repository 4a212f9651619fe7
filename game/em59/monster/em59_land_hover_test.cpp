// The em59 landing, hover and empty flight actions: the landing's start and its descent speed
// (below the level, one step, the cap), the fall that slows to 10, the touchdown below 500 x the
// size with the camera effect, the ends by code and the repeat under local control; the hover's
// restart; the empty actions touching nothing.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 LAND = em::em59_action_land::address, HOVER = em::em59_action_hover::address;
constexpr u32 CAMERA = 0x08C70000;

// Drives the landing and the hover one update per run, with the step, height and speed held in the
// monster's memory between runs. Ground 100 and size 1 put the 1000-unit level at 1100 and the
// touchdown line at 600.
class Em59LandHoverTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Zeroes the vertical speed as well as logging, so a descent speed stored before this call
    // would be lost and the speed checks would fail.
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel", [this] { set_fl(GAME_ACTOR_LIFT_A, 0.0f); });
    // Stands in for the real move by adding the vertical speed to the height, which lets
    // successive runs fall. It is also where the 16-byte frame and its saved registers are
    // checked, and where the angles are captured as the handler passed them.
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM59_MONSTER_MOVE_ANGLES);
      expect_frame(16, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) + fl(GAME_ACTOR_LIFT_A));
    });
    // Uses the fake that ignores a0, because here a0 is the camera and the monster travels in a2.
    // The logged argument is the shake kind.
    logged_any(eb::record_2752_set_from_actor::address, "camera", [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
    });
    logged(em::em59_enter_group2_action::address, "enter2");
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    set_fl(GAME_ACTOR_SIZE + 4, 1.0f);
  }
  void code(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c); }
  f32 speed() { return fl(GAME_ACTOR_LIFT_A); }
  u32 angles[3] = {};
};

TEST_F(Em59LandHoverTest, LandingStartsWithADescentSpeedForItsHeight) {
  struct Case {
    f32 above_level;
    f32 speed;
  };
  // The speed drops by 0.75 before each subtraction. From 10.75 one step of -10.75 leaves exactly
  // 0 and stops; at or below the level the loop is skipped and -10 stands. The cap is tested after
  // a step: the 253rd gives -199.75, which is not below -200, so the 254th runs and ends at
  // -200.5.
  const Case CASES[] = {
      {0.0f, -10.0f}, {-50.0f, -10.0f}, {10.75f, -10.75f}, {10.8f, -11.5f},  // 10.75 + 11.5 covers 10.8
      {30000.0f, -200.5f},  // 254 steps sum to 26828.75, still short: the cap
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.above_level);
    for (const u32 cd : {1u, 29u}) {
      code(cd);
      set_step(0);
      psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x111);
      psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 0x222);
      // Only bit 1 is set, so the 0 expected afterwards shows that the landing cleared it.
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
      psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
      psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES, 7);
      psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 7);
      psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
      psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
      set_fl(GAME_ACTOR_POSITION_Y, 1100.0f + c.above_level);
      run(LAND);
      // The landing loads no a1 for the velocity clear, so the logged value is just what the
      // register held after the motion call.
      EXPECT_EQ(log, (Log{{"motion", 18}, {"clearvel", 0xDEAD0005}}));
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(ground(), 2u);
      EXPECT_EQ(collision(), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
      EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8), 0u);
      EXPECT_EQ(speed(), c.speed);
      // Code 29 alone gets both values. The hold of 5 is written on every update before the step
      // is looked at, the 100 only in step 0.
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), cd == 29 ? 100u : 0u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), cd == 29 ? 5u : 0u);
    }
  }
}

TEST_F(Em59LandHoverTest, FallSlowsTo10AndTouchesDownBelow500TimesTheSize) {
  code(1);
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
  set_fl(GAME_ACTOR_POSITION_Y, 2000.0f);
  // One step of 0.75 carries -10.25 past -10 to -9.5, since the handler tests the speed before
  // adding and does not clamp the result.
  set_fl(GAME_ACTOR_LIFT_A, -10.25f);
  run(LAND);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}}));
  EXPECT_EQ(angles[1], 0x12345u);
  EXPECT_EQ(speed(), -9.5f);
  run(LAND);
  EXPECT_EQ(speed(), -9.5f);  // it rises only while below -10
  // The move comes before the speed change, so the first update falls by the old 10.25 and the
  // second by 9.5.
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 2000.0f - 10.25f - 9.5f);
  set_fl(GAME_ACTOR_LIFT_A, -10.0f);  // exactly -10 does not rise
  run(LAND);
  EXPECT_EQ(speed(), -10.0f);
  // Ground 100, size 1: the update that ends below 600 touches down.
  set_fl(GAME_ACTOR_POSITION_Y, 610.0f);
  set_fl(GAME_ACTOR_LIFT_A, -10.0f);
  run(LAND);  // 600.0 is not below 600
  EXPECT_EQ(step(), 1u);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 6);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // This update moves to 590, below 600, and lands within the same run: the height is then set to
  // the ground's 100, not left at 590.
  run(LAND);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}, {"motion", 17}, {"camera", 1}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(ground(), 0u);
  // A larger size touches down higher.
  set_step(1);
  set_fl(GAME_ACTOR_SIZE + 4, 2.0f);
  // The move gives 1085, below 100 + 500 x 2 = 1100. With size 1 the same height would still be in
  // flight.
  set_fl(GAME_ACTOR_POSITION_Y, 1095.0f);
  run(LAND);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em59LandHoverTest, LandingEndsByCode) {
  struct Case {
    u32 code;
    Log log;
  };
  // The return to idle gets only a0 from the handler, so its logged a1 is the value the run
  // started with. Code 29 changes to action 0,35 with a3 = 1 instead.
  const Case CASES[] = {{1, {{"idle", 0xA1A1A1A1}}}, {29, {{"change0,35", 1}}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    code(c.code);
    set_step(2);
    running(true, 0);
    run(LAND);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    run(LAND);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 3u);
  }
  // Step 3 does not advance itself, so under local control each update asks for the change again,
  // even for code 1, whose landing ended in the return to idle. Without control it waits silently.
  for (const bool on : {true, false}) {
    code(1);
    set_step(3);
    controlled(on);
    run(LAND);
    EXPECT_EQ(log, (on ? Log{{"change0,35", 1}} : Log{}));
  }
  // Step 4 matches no branch, yet the clamp after the branches still lifts the monster from 0 to
  // the ground's 100.
  set_step(4);
  set_fl(GAME_ACTOR_POSITION_Y, 0.0f);
  run(LAND);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
}

TEST_F(Em59LandHoverTest, HoverRestartsAfterItsMotion) {
  set_step(0);
  // Bits 0 and 1 are both set; the 1 expected below shows that only bit 1 is cleared.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  set_fl(GAME_ACTOR_POSITION_Y, 50.0f);
  run(HOVER);
  EXPECT_EQ(log, (Log{{"motion", 18}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(collision(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
  running(true, 0);
  run(HOVER);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  run(HOVER);
  EXPECT_EQ(log, (Log{{"enter2", 0}}));
  EXPECT_EQ(step(), 2u);
  // The fake entry leaves the step at 2, which the hover has no branch for, so the restart is
  // requested once and not on every update.
  run(HOVER);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59LandHoverTest, EmptyActionsTouchNothing) {
  for (const u32 address : {u32{em::em59_action_none_3::address}, u32{em::em59_action_none_4::address},
                            u32{em::em59_action_none_5::address}}) {
    set_step(0);
    // Below the ground at 100, so a clamp would show up as a changed height.
    set_fl(GAME_ACTOR_POSITION_Y, 0.0f);
    run(address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);  // not even the ground clamp
  }
}

}  // namespace
