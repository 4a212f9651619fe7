// Falls and landings: the start of the fall, the landing conditions (frame and floor, the
// allowance), the landing motions and hand-overs, the waits for control and the floor clamps.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// Drives the three fall handlers one call at a time: a test writes the step byte, heights and
// speeds, runs the handler, then compares the step, the fields and the order of logged calls. The
// fakes read two members, frame and crossing, in place of a real animation, so a test picks the
// moment at which a motion frame counts as reached or passed. The log builds up across calls, so
// tests clear it before checking a later phase.
constexpr u32 CAMERA = 0x08C60000;

class FallsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logged(gt::actor_begin_action::address, "begin");
    // Applies acceleration to the velocity first and the new velocity to the position after, so
    // -50 with gravity -10 moves the monster by -60 in the same call. The heights and allowances
    // expected below depend on this order.
    logged(game::eboot::actor_motion_integrate::address, "integrate", [] {
      for (u32 i = 0; i < 3; ++i) {
        const u32 v = MONSTER + GAME_ACTOR_VELOCITY + 4 * i, p = MONSTER + GAME_ACTOR_POSITION + 4 * i;
        psp_store_float(v, psp_load_float(v) + psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4 * i));
        psp_store_float(p, psp_load_float(p) + psp_load_float(v));
      }
    });
    logged(gt::actor_emit_object_and_sound::address, "emit", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
    });
    // Answers 1 from the asked frame onward: with f12 at 66, frame 65 gives 0 and frame 66 gives
    // 1. It logs nothing, so the call is absent from the expected lists.
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Returns crossing as it is, so a test decides on which call frame 124 counts as passed.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 124.0f);
      guest_regs.r[R_V0] = crossing;
    });
    fake_fn(game::eboot::camera_shake_from_actor_ranged::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A3], 2u);
      log.push_back({"camera", 2});
    });
  }
  // Drops the arguments, because several calls, such as integrate and clearvel, are made without
  // setting a1 and would log a leftover register value.
  std::vector<std::string> whats() {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  f32 frame = 0.0f;
  u32 crossing = 0;
};

const u32 FALLS[] = {em::em58_fall_land_hold::address, em::em58_drop_to_ground::address,
                     em::em58_drop_onto_curve::address};

TEST_F(FallsTest, FallStartsAtFiftyAndTen) {
  struct Case { f32 vy; f32 after; };
  // A speed above -50 is replaced, so -49.5 becomes -50, while -80 is already faster downward and
  // is kept.
  const Case CASES[] = {{0.0f, -50.0f}, {30.0f, -50.0f}, {-49.5f, -50.0f}, {-50.0f, -50.0f}, {-80.0f, -80.0f}};
  for (u32 address : FALLS) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << address << " " << c.vy);
      set_step(0);
      set_fl(GAME_ACTOR_LIFT_A, c.vy);
      // Starts nonzero so that the zeros checked afterwards must have been written by the handler.
      set_fl(GAME_ACTOR_ACCELERATION, 3.0f);
      set_fl(GAME_ACTOR_ACCELERATION + 8, 3.0f);
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
      set_fl(GAME_ACTOR_POSITION_Y, 100.0f);
      run(address);
      EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), c.after);
      EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION), 0.0f);
      EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
      EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), 0.0f);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
      EXPECT_EQ(ground(), 2u);
      EXPECT_EQ(step(), 1u);
    }
  }
  // NaN stays.
  set_step(0);
  // The handler's greater-than test is false for NaN, so nothing is stored. The bits are compared
  // because a NaN is not equal to itself.
  psp_store_u32(MONSTER + GAME_ACTOR_LIFT_A, 0x7FC00000);
  run(em::em58_drop_to_ground::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_LIFT_A), 0x7FC00000u);
}

TEST_F(FallsTest, StartCalls) {
  set_step(0);
  run(em::em58_fall_land_hold::address);
  // The whole log is compared: this handler does not call actor_begin_action, unlike the two
  // drops, and the step 1 branch waits for the next call.
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 51}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
  for (u32 address : {u32{em::em58_drop_to_ground::address}, u32{em::em58_drop_onto_curve::address}}) {
    log.clear();
    set_step(0);
    run(address);
    EXPECT_EQ(whats(), (std::vector<std::string>{"begin", "motion"}));
    EXPECT_EQ(log[1].arg, 8u);
  }
  // The loop runs em58_drop_onto_curve last, and that handler stores the allowance in its step 0.
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 1000.0f);
}

TEST_F(FallsTest, HoldLandsOnFrame66AndTheFloor) {
  set_step(1);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  set_fl(GAME_ACTOR_POSITION_Y, -5.0f);  // on the floor before frame 66
  set_fl(GAME_ACTOR_LIFT_A, -50.0f);
  frame = 65.0f;
  run(em::em58_fall_land_hold::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);  // held by the clamp
  frame = 66.0f;
  set_fl(GAME_ACTOR_POSITION_Y, 2000.0f);  // frame reached, still above the floor
  run(em::em58_fall_land_hold::address);
  EXPECT_EQ(step(), 1u);
  // A fall of at least 50 from 30 ends below the floor with frame 66 reached, so both conditions
  // hold and the handler lands.
  set_fl(GAME_ACTOR_POSITION_Y, 30.0f);
  log.clear();
  run(em::em58_fall_land_hold::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"integrate", "motion", "clearvel"}));
  EXPECT_EQ(log[1].arg, 53u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 450u);
}

TEST_F(FallsTest, HoldWaits450WithCameraEventsThenMotion54) {
  set_step(2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 450);
  u32 n = 0;
  // The bound of 500 ends the loop if the handler never leaves step 2. The timer is lowered before
  // it is tested, so call 449 leaves 1 and stays, and call 450 leaves 0 and moves on.
  while (step() == 2 && n < 500) {
    ++n;
    crossing = n == 100 ? 1 : 0;
    run(em::em58_fall_land_hold::address);
  }
  EXPECT_EQ(n, 450u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"camera", "motion"}));
  EXPECT_EQ(log[1].arg, 54u);
  // Step 3 waits until the layer's advanced flag is clear before it enters action (0, 1).
  running(false);
  run(em::em58_fall_land_hold::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log.back().what, "enter01");
}

TEST_F(FallsTest, DropToGroundHangsThenFallsAndLands) {
  set_step(1);
  set_fl(GAME_ACTOR_POSITION_Y, 100.0f);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  set_fl(GAME_ACTOR_LIFT_A, -50.0f);
  set_fl(GAME_ACTOR_ACCELERATION + 4, -10.0f);
  frame = 53.0f;
  run(em::em58_drop_to_ground::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
  frame = 54.0f;
  run(em::em58_drop_to_ground::address);
  EXPECT_EQ(step(), 2u);
  // The call that reaches frame 54 just changes the step; integration starts on the next call, so
  // the height is still 100.
  EXPECT_TRUE(log.empty());
  run(em::em58_drop_to_ground::address);  // 100 - 60
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 40.0f);
  run(em::em58_drop_to_ground::address);  // 40 - 70: landed
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"integrate", "integrate", "motion", "clearvel", "emit"}));
  EXPECT_EQ(log[2].arg, 9u);
  log.clear();
  running(false);
  run(em::em58_drop_to_ground::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"clearvel", "change0,2"}));
  EXPECT_EQ(log[1].arg, 4u);
  log.clear();
  // In step 4 the request is repeated when the controlled byte is nonzero; until then a call does
  // nothing.
  run(em::em58_drop_to_ground::address);
  EXPECT_TRUE(log.empty());
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em58_drop_to_ground::address);
  EXPECT_EQ(log, (std::vector<Call>{{"change0,2", 4}}));
  // No clamp in this handler.
  set_fl(GAME_ACTOR_POSITION_Y, -9.0f);
  run(em::em58_drop_to_ground::address);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -9.0f);
}

TEST_F(FallsTest, DropOntoCurveEndsAtTheFloorOrTheAllowance) {
  struct Case { f32 allowance; f32 y; bool lands; };
  // The integration gives a speed of -60: the allowance grows by 60 and the height falls by 60.
  const Case CASES[] = {{1000.0f, 500.0f, false}, {1000.0f, 60.0f, true}, {-60.0f, 500.0f, true},
                        {-61.0f, 500.0f, true}, {-59.0f, 500.0f, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.allowance << " " << c.y);
    log.clear();
    set_step(1);
    set_fl(GAME_ACTOR_APPROACH_LEFT, c.allowance);
    // Step 1 does not set the airborne stance itself, so it is set here to show that landing
    // writes 0 and falling leaves 2.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    set_fl(GAME_ACTOR_POSITION_Y, c.y);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
    set_fl(GAME_ACTOR_LIFT_A, -50.0f);
    set_fl(GAME_ACTOR_ACCELERATION + 4, -10.0f);
    run(em::em58_drop_onto_curve::address);
    // The new allowance is stored before the landing test, so it is expected in both outcomes.
    EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), c.allowance + 60.0f);
    EXPECT_EQ(step(), c.lands ? 2u : 1u);
    if (c.lands) {
      EXPECT_EQ(whats(), (std::vector<std::string>{"integrate", "motion", "clearvel", "curve"}));
      EXPECT_EQ(log[1].arg, 10u);
      EXPECT_EQ(log[3].arg, 11u);
      EXPECT_EQ(ground(), 0u);
    } else {
      EXPECT_EQ(ground(), 2u);
    }
  }
}

TEST_F(FallsTest, DropOntoCurveRunsTheCurveThenAsks) {
  set_step(2);
  running(true);
  set_fl(GAME_ACTOR_POSITION_Y, -3.0f);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  run(em::em58_drop_onto_curve::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"curvestep"}));
  // The curve step fake moves nothing, so the rise from -3 to 0 comes from the floor clamp that
  // ends every call.
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
  log.clear();
  running(false);
  run(em::em58_drop_onto_curve::address);
  EXPECT_EQ(step(), 3u);
  // The curve step runs before the played-out test, so the last call of step 2 still logs it ahead
  // of the change request.
  EXPECT_EQ(whats(), (std::vector<std::string>{"curvestep", "clearvel", "change2,1"}));
  log.clear();
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em58_drop_onto_curve::address);
  EXPECT_EQ(log, (std::vector<Call>{{"change2,1", 4}}));
}

}  // namespace
