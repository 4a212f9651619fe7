/*
 * Runs the leap, crouch-and-leap and drop handlers one frame at a time and compares the calls they
 * make and the actor fields they leave. The calls go to a log that take() returns and empties, so
 * an expected list also fixes their order. Movement comes from a fake integrator, which lets the
 * heights and speeds be worked out by hand. A test enters a phase with set_step and says through
 * playing whether the current motion still runs; that answer stays until it is changed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from the actor. Position, velocity and acceleration start at 512, 576 and 592, so Y
// is the second float of the position and 588 is the word between VZ and AX.
constexpr u32 MODE = 640, YAW = 500, Y = 516, VX = 576, VY = 580, VZ = 584, AX = 592, AY = 596, AZ = 600;
constexpr u32 FLOOR = 716, SELECTOR = 829, SUBSTEP = 470, LATCH = 471;
constexpr u32 MANAGER = 0x08B60000;

using Events = std::vector<std::string>;

class ResidentALeapsTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    track(gt::resident_a_end_action::address, "end");
    fake_fn(gt::spawn_task_object_05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn05 " + str(reg(R_A2)));
    });
    // velocity += acceleration, then position += velocity
    fake_fn(game::eboot::actor_motion_integrate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // i is a byte offset: 0, 4 and 8 for x, y and z. The velocity has to change first: with
      // speed 30 and acceleration -3 the first frame moves 27, not 30.
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(ACTOR + VX + i, psp_load_float(ACTOR + VX + i) + psp_load_float(ACTOR + AX + i));
        psp_store_float(ACTOR + 512 + i, psp_load_float(ACTOR + 512 + i) + psp_load_float(ACTOR + VX + i));
      }
      ++moves;
    });
  }
  // Integrator calls so far, so that a test can demand exactly one per flight frame.
  int moves = 0;
  f32 value(u32 o) { return psp_load_float(ACTOR + o); }
};

TEST_F(ResidentALeapsTest, TakeOffTurnsTheVelocityByTheYaw) {
  struct Case {
    // 65536 units make a turn and the word is read as signed: 0xFFFFC000 is -16384, a quarter turn
    // back, giving VX about -5, while 0x8000 stays positive, half a turn, giving VZ about -5.
    u32 yaw;
  } cases[] = {{0}, {16384}, {0x8000}, {0xFFFFC000}, {1234}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u32(ACTOR + YAW, c.yaw);
    // A marker the take-off must leave alone. The 9.0 accelerations and the sub-step 5 are stale
    // values it must replace.
    psp_store_u32(ACTOR + 588, 0x77);
    psp_store_float(ACTOR + AX, 9.0f);
    psp_store_float(ACTOR + AZ, 9.0f);
    psp_store_u8(ACTOR + SUBSTEP, 5);
    step(gt::resident_a_leap::address);
    EXPECT_EQ(take(), (Events{"motion 22 0 0", "spawn05 1"}));
    // The exact comparisons rest on this order of float operations; regrouping the factors could
    // change the last bit.
    const f32 a = static_cast<f32>(static_cast<s32>(c.yaw)) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    EXPECT_EQ(value(VX), 0.0f * gt::vec::vcos(a) + 5.0f * gt::vec::vsin(a)) << c.yaw;
    EXPECT_EQ(value(VZ), 5.0f * gt::vec::vcos(a) - 0.0f * gt::vec::vsin(a)) << c.yaw;
    EXPECT_NEAR(value(VX), 5.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(value(VZ), 5.0f * std::cos(a), 1e-3f);
    // Still the full 30, because the take-off frame does not integrate; one pass with -3 would
    // have left 27.
    EXPECT_EQ(value(VY), 30.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 588), 0x77u);
    EXPECT_EQ(value(AX), 0.0f);
    EXPECT_EQ(value(AY), -3.0f);
    EXPECT_EQ(value(AZ), 0.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + SUBSTEP), 0u);
    EXPECT_EQ(step_byte(), 1u);
  }
}

// The whole leap: the crouch (3,0 only), the flight until the take-off motion has ended within 50
// of the floor, the landing motion and the end by the selector.
TEST_F(ResidentALeapsTest, LeapsLandByTheSelector) {
  struct Case {
    u32 routine;
    u32 selector;
    Events landing;
    Events end;
    f32 vy_after_landing_start;  // NAN: not checked
  } cases[] = {
      {gt::resident_a_crouch_and_leap::address, 1, {"motion 23 0 0"}, {"end"}, NAN},
      {gt::resident_a_crouch_and_leap::address, 0, {"motion 24 0 0"}, {"change 0 3 4"}, 0.5f},
      {gt::resident_a_leap::address, 1, {"motion 24 0 0"}, {"end"}, NAN},
      {gt::resident_a_leap::address, 0, {"motion 24 0 0"}, {"change 0 3 4"}, 0.5f},
  };
  for (const Case& c : cases) {
    const bool crouch = c.routine == gt::resident_a_crouch_and_leap::address;
    set_step(0);
    psp_store_u32(ACTOR + YAW, 0);
    psp_store_float(ACTOR + Y, 100.0f);
    psp_store_float(ACTOR + FLOOR, 100.0f);
    psp_store_u8(ACTOR + SELECTOR, c.selector);
    // 9 matches neither selector value, so reading the selector here after the flight proves that
    // it was written.
    psp_store_u8(ACTOR + LATCH, 9);
    playing(true);
    step(c.routine);
    if (crouch) {
      EXPECT_EQ(take(), Events{"motion 21 0 0"});
      step(c.routine);  // the crouch plays
      EXPECT_TRUE(take().empty());
      playing(false);
      step(c.routine);
      // The next motion has to count as running again, or the flight could end on its first frame,
      // at height 127.
      playing(true);
    }
    EXPECT_EQ(take(), (Events{"motion 22 0 0", "spawn05 1"}));
    // The crouch occupies step 1, which moves the flight to step 2 in that routine.
    const u32 flight = crouch ? 2 : 1;
    moves = 0;
    step(c.routine);  // y 127: the motion still plays
    EXPECT_EQ(step_byte(), flight);
    // From here the heights run 151, 172 and on up to 235, then back down to 151 and 127. The
    // limit is 100 + 50, so 151 is still too high and the 18th move is the first to meet it.
    playing(false);
    int n = 1;
    // The cap of 100 turns a flight that never ends into a failed check instead of a hang.
    while (step_byte() == flight && n < 100) {
      step(c.routine);
      ++n;
    }
    EXPECT_EQ(moves, n);
    EXPECT_LE(psp_load_float(ACTOR + Y) - 50.0f, 100.0f);
    EXPECT_EQ(take(), c.landing);
    EXPECT_EQ(psp_load_u8(ACTOR + LATCH), c.selector);
    if (!std::isnan(c.vy_after_landing_start)) {
      EXPECT_EQ(value(AY), -0.5f);
    } else {
      EXPECT_EQ(value(AY), -3.0f);
    }
    // The landing falls on while above the floor, then the end once the motion is over.
    playing(true);
    int landing_frames = 0;
    while (psp_load_u8(ACTOR + MODE) != 0 && landing_frames < 200) {
      step(c.routine);
      ++landing_frames;
    }
    // The mode drops to 0 only with the actor exactly at the floor height, yet the end is not
    // called while the landing motion plays.
    EXPECT_EQ(value(Y), 100.0f);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(c.routine);
    EXPECT_EQ(take(), c.end);
    EXPECT_EQ(value(Y), 100.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + LATCH), 0u);
  }
}

TEST_F(ResidentALeapsTest, FlightWaitsForBothTheMotionAndTheHeight) {
  set_step(1);
  psp_store_float(ACTOR + FLOOR, 0.0f);
  psp_store_float(ACTOR + Y, 200.0f);
  psp_store_float(ACTOR + VY, 0.0f);
  psp_store_float(ACTOR + AY, 0.0f);
  playing(false);
  step(gt::resident_a_leap::address);  // 150 above the floor
  EXPECT_EQ(step_byte(), 1u);
  psp_store_float(ACTOR + Y, 50.0f);
  playing(true);
  step(gt::resident_a_leap::address);  // near enough, the motion plays
  EXPECT_EQ(step_byte(), 1u);
  playing(false);
  psp_store_float(ACTOR + Y, 40.0f);
  psp_store_float(ACTOR + VY, 8.0f);
  step(gt::resident_a_leap::address);  // 48: within 50
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(value(VY), 4.0f);
  // Comparisons with NaN are false, so a test for being near enough keeps the flight going; the
  // opposite test, for being too high, would let it land.
  psp_store_float(ACTOR + Y, std::nanf(""));
  set_step(1);
  step(gt::resident_a_leap::address);
  EXPECT_EQ(step_byte(), 1u);
}

TEST_F(ResidentALeapsTest, DropKeepsTheHorizontalVelocity) {
  const u32 f = gt::resident_a_drop_to_floor::address;
  psp_store_float(ACTOR + VX, 2.0f);
  psp_store_float(ACTOR + VY, 9.0f);
  psp_store_float(ACTOR + AX, 1.0f);
  psp_store_float(ACTOR + Y, 1.0f);
  psp_store_float(ACTOR + FLOOR, 0.0f);
  // The first frame must not touch this mode; reaching the floor is what clears it.
  psp_store_u8(ACTOR + MODE, 2);
  step(f);
  EXPECT_EQ(take(), Events{"motion 13 0 0"});
  EXPECT_EQ(value(VY), 0.0f);
  EXPECT_EQ(value(AY), -0.5f);
  EXPECT_EQ(value(VX), 2.0f);
  EXPECT_EQ(value(AX), 1.0f);
  step(f);  // 0.5
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  // Speed -1 takes the height from 0.5 to -0.5, below the floor at 0, so it is set back to 0.
  step(f);  // -1: on the floor
  EXPECT_EQ(take(), Events{"end"});
  EXPECT_EQ(value(Y), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  // 2 plus two integrated frames of acceleration 1: the starting frame does not move, and landing
  // does not stop the horizontal speed.
  EXPECT_EQ(value(VX), 4.0f);
  set_step(2);
  step(f);
  EXPECT_TRUE(take().empty());
  // Already on the floor: it lands on its second frame.
  set_step(0);
  step(f);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 13 0 0", "end"}));
}

}  // namespace
