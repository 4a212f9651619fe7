// The area-height placement and the descent: the progress answer, the start speed from the height,
// the braking, the approach timed to 30 frames and the landing.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/game_task/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the area-height placement and the descent handler step by step, with the guest calls
// faked and logged in order. The fake move adds the vertical speed to the height, so braking,
// approach and landing work on real positions with the ground at 100. The tests choose the
// progress answer and the animation frame through answer and frame. at() sets the step byte before
// each run, while height, speed and timer carry over from call to call.
constexpr u32 PLAY_STATE = 0x08CF0000;
constexpr u32 CAMERA = 0x08CA0000;

class DescentTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back({"motion", guest_regs.r[R_A1]});
    });
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    noted(em::em40_action_finish_a::address, "finish");
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      guest_regs.r[R_V0] = answer;
    });
    // Answers 1 only for the exact frame and logs each question, so the log shows how far the
    // chain of 10, 86 and 160 was followed.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = guest_regs.f[12] == frame ? 1 : 0;
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
      // The handler keeps its em40 block pointer in s0 while it calls out, so the register must
      // hold the actor plus 1936 here.
      EXPECT_EQ(guest_regs.r[R_S0], ACTOR + 1936);
      log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
      // Moves by the speed as it stands before the handler brakes it, since the brake comes after
      // this call.
      height(height() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
    });
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x321);
  }
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); }
  f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  u32 answer = 0;
  f32 frame = 0.0f;
};

TEST_F(DescentTest, PlacementWaitsForTheProgressAnswer) {
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 4);
  // The table holds 4-byte floats, so area 4 is found at offset 16.
  psp_store_float(AREA_HEIGHTS + 16, 777.0f);
  EXPECT_EQ(at(em::em40_place_at_area_height::address, 0), std::vector<Call>{});
  EXPECT_EQ(byte(GAME_ACTOR_MODE), 2u);
  answer = 3;
  // Cleared so that the later check proves a non-zero answer leaves the mode alone.
  set_byte(GAME_ACTOR_MODE, 0);
  EXPECT_EQ(at(em::em40_place_at_area_height::address, 0), (std::vector<Call>{change(2, 1, 0)}));
  EXPECT_EQ(height(), 777.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(byte(GAME_ACTOR_MODE), 0u);
  // The handler never advances the step itself; it relies on the action change, which is only
  // logged here.
  EXPECT_EQ(step_byte(), 0u);
  EXPECT_EQ(at(em::em40_place_at_area_height::address, 1), std::vector<Call>{});
}

TEST_F(DescentTest, StartSpeedFromTheHeight) {
  struct Case {
    f32 above;  // over ground + 1000
    f32 vy;
  };
  // The loop takes 0.75 off the speed and adds the result to the height left until that is 0 or
  // less. For 20: -10.75 leaves 9.25, then -11.5 leaves -2.25, so the speed is -11.5. At 0 or
  // below the loop is not entered. For 1.0e6 the speed limit ends it at the first value below
  // -200, which is -10 - 254 * 0.75 = -200.5.
  for (const Case& c : {Case{-100.0f, -10.0f}, Case{0.0f, -10.0f}, Case{20.0f, -11.5f}, Case{9.0f, -10.75f}, Case{1.0e6f, -200.5f}}) {
    SCOPED_TRACE(c.above);
    height(1100.0f + c.above);
    // Filler that shows the zeros being written. Step 0 clears just the first and third words; the
    // yaw word is filled in by step 1.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4 * i, 0x5555);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x88);
    set_byte(EM40_MONSTER_FLAG_BYTE, 0x55);
    EXPECT_EQ(at(em::em40_descend_and_land::address, 0), (std::vector<Call>{{"motion", 15}, {"clear", 0}}));
    EXPECT_EQ(vy(), c.vy);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), ~GAME_ACTOR_STATE_BIT_1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
  }
}

TEST_F(DescentTest, BrakesAndWaitsForALowKeyFrame) {
  height(2000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -12.0f);
  frame = 10.0f;
  // Frame 10 would match, but at 1988 the actor is far above 730, so no frame is asked for. The
  // speed is braked from -12 to -11.25.
  EXPECT_EQ(at(em::em40_descend_and_land::address, 1), (std::vector<Call>{{"move", 0x321}}));
  EXPECT_EQ(vy(), -11.25f);
  height(735.0f);  // 725 after the move: within 630 of the ground
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  frame = 5.0f;
  EXPECT_EQ(at(em::em40_descend_and_land::address, 1),
            (std::vector<Call>{{"move", 0x321}, {"window", 10}, {"window", 86}, {"window", 160}}));
  frame = 160.0f;
  // The move at -10 brings this to 390 before the approach speed is taken, hence the 390 in the
  // expected value.
  height(400.0f);
  at(em::em40_descend_and_land::address, 1);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(vy(), (100.0f - 390.0f) / 30.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
}

TEST_F(DescentTest, ApproachLandsAfterThirtyOneCalls) {
  // The timer is lowered first and then tested for being negative, so 30 lasts for 31 calls.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 30);
  height(400.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -1.0f);
  set_byte(GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x88);
  int calls = 0;
  // The step byte is not yet 2 before the first call, so calls == 0 lets the loop start; the limit
  // of 40 stops it if the landing never comes.
  while ((step_byte() == 2 || calls == 0) && calls < 40) {
    at(em::em40_descend_and_land::address, 2);
    ++calls;
  }
  EXPECT_EQ(calls, 31);
  // at() clears the log each time, so this is the last call alone: it still moves, then lands.
  EXPECT_EQ(log, (std::vector<Call>{{"move", 0x321}, {"motion", 19}, {"camera", 1}}));
  // Falling by 1 per call leaves the actor at 369, so 100 can only come from the landing putting
  // it on the ground.
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  // Bit 0 set means layer 0 still runs, and step 3 waits for it to clear before it finishes.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(at(em::em40_descend_and_land::address, 3), std::vector<Call>{});
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(at(em::em40_descend_and_land::address, 3), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step_byte(), 4u);
  // Step 4 has no branch of its own, but the floor clamp runs after every step and lifts the actor
  // from 50 to the ground.
  height(50.0f);
  at(em::em40_descend_and_land::address, 4);
  EXPECT_EQ(height(), 100.0f);
}

}  // namespace
