// The jump and leap actions: the take-off at frame 70, the fall and its landing band, the heavy
// gravity, and the leap's curves, descent and touch-down; the floor tail after each update.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <bit>

#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Runs the two jump variants and the leap from frame 96 one update at a time against faked game
// calls, then checks the call order, the step and the actor's fields. The fakes and the actions
// share guest memory: the mover fakes shift the height by the vertical speed, so a test can place
// the monster, set its speed and predict where it lands. The members passes and curve_end choose
// what the frame window and the curve step report. A test that enters a later step through
// set_step has to supply whatever the skipped steps would have stored.
constexpr u32 CAMERA = 0x08C70000;
// The second float of the acceleration triple, the one the accelerating mover fake adds to the
// vertical speed.
constexpr u32 GRAVITY = GAME_ACTOR_ACCELERATION + 4;

class JumpTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logged(gt::actor_set_motion::address, "motion", [this] { motion_args = {guest_regs.r[R_A2], guest_regs.r[R_A3]}; });
    // The step is sampled inside the call, which proves that the action advances it before handing
    // over to em17_end_action.
    logged(em::em17_end_action::address, "ground", [this] { step_at_end = step(); });
    logged(eb::actor_clear_velocity_acceleration::address, "clear");
    logged(em::em17_move_curves_start::address, "curves");
    logged(em::em17_move_curves_step::address, "curvestep", [this] { guest_regs.r[R_V0] = curve_end; });
    // Both movers share one fake. The height changes by the old speed first and gravity is added
    // afterwards, so a take-off at 73 rises 73 in its first move and 69.62 in the next. acc is
    // captured by value because it ends with the loop pass.
    for (const char* what : {"move", "accelerate"}) {
      const bool acc = std::string(what) == "accelerate";
      const u32 mover = acc ? u32{gt::actor_move_and_accelerate::address} : u32{gt::actor_move_by_velocity::address};
      logged(mover, what, [this, acc] {
        EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
        // The yaw stored in SetUp must already be in the move angles when a mover runs, so a test
        // that skips the take-off has to write it itself.
        EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4), 0x1234u);
        const f32 v = psp_load_float(MONSTER + GAME_ACTOR_LIFT_A);
        psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) + v);
        if (acc) psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v + psp_load_float(MONSTER + GRAVITY));
      });
    }
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 70.0f);
      log.push_back({"window", 70});
      guest_regs.r[R_V0] = passes;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
    psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 1.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // Starts at 1 so that the take-off's write of 0 can be seen.
    psp_store_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD, 1);
  }
  void height(f32 y, f32 floor) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, floor);
  }
  f32 y() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  f32 speed() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  u32 passes = 0, curve_end = 0;
  // Starts at a value that none of the tests expects, so a missing em17_end_action call fails the
  // comparison.
  u8 step_at_end = 0xEE;
  std::vector<u32> motion_args;
};

TEST_F(JumpTest, TakeOffTestRunsInTheFirstUpdate) {
  // The order matters: the pass with 1 leaves stance 2 behind, so the pass with 2 also proves that
  // the first step puts the stance back to 0. A window result of 2 does not count as a take-off.
  for (u32 p : {0u, 1u, 2u}) {
    SCOPED_TRACE(p);
    log.clear();
    set_step(0);
    passes = p;
    run(em::em17_action_jump_119_122::address);
    EXPECT_EQ(whats(), (Strings{"motion", "clear", "window"}));
    EXPECT_EQ(log[0].arg, 119u);
    EXPECT_EQ(step(), p == 1 ? 2u : 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), p == 1 ? 2u : 0u);
  }
  // These values were written in the pass with 1. They survive the last pass because the faked
  // clear leaves memory alone and no second take-off happens.
  EXPECT_EQ(speed(), 73.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GRAVITY), -3.38f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4), 0x1234u);
}

TEST_F(JumpTest, FallLandsWithinTheBandOnlyOnTheWayDown) {
  // The second gravity is about -16.9, five times -3.38. It is given as bits because EXPECT_EQ on
  // floats allows no tolerance.
  const struct { u32 fn; f32 gravity_down; } cases[] = {
      {em::em17_action_jump_119_122::address, -3.38f},
      {em::em17_action_jump_119_122_heavy_fall::address, std::bit_cast<f32>(0xC1873334u)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gravity_down);
    log.clear();
    set_step(1);
    passes = 1;
    height(0.0f, 0.0f);
    run(c.fn);
    EXPECT_EQ(step(), 2u);
    // Rise: 73, 69.62, ...; the band (100 x size 1.0) is not tested while rising.
    log.clear();
    // The move ends at 73, already inside the band of 100, yet the step stays at 2 because the
    // speed is still upward. Both variants also keep the light gravity here.
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"accelerate"}));
    EXPECT_EQ(psp_load_float(MONSTER + GRAVITY), -3.38f);
    EXPECT_EQ(step(), 2u);
    // Past the top, above the band.
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -50.0f);
    // One move at -50 ends at 250, well above the band, so just the choice of the falling gravity
    // is tested.
    height(300.0f, 0.0f);
    run(c.fn);
    EXPECT_EQ(psp_load_float(MONSTER + GRAVITY), c.gravity_down);
    EXPECT_EQ(step(), 2u);
    // Clamped to -100 before the landing test; lands at 100 above the floor.
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -150.0f);
    // The move still uses the full -150 and ends at 250 - 150 = 100, exactly on the band's edge. A
    // limit applied before the move would end at 150 and miss the landing.
    height(250.0f, 0.0f);
    log.clear();
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"accelerate", "motion", "clear"}));
    EXPECT_EQ(log[1].arg, 122u);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    log.clear();
    // The motion stays stopped for the second case too, whose landing update must still end in
    // step 3: the motion's end is looked at one update later.
    running(false);
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    EXPECT_EQ(step_at_end, 4u);
  }
}

TEST_F(JumpTest, SpeedLimitAndSizeScaleTheBand) {
  set_step(2);
  psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4, 0x1234);  // the triple of the take-off
  psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 2.0f);
  // Without gravity the speed changes through the limit alone, which keeps the heights below
  // exact.
  psp_store_float(MONSTER + GRAVITY, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -120.0f);
  height(450.0f, 10.0f);  // 330 after the move: above 10 + 200
  run(em::em17_action_jump_119_122::address);
  EXPECT_EQ(speed(), -100.0f);
  EXPECT_EQ(step(), 2u);
  // The limited speed of -100 carries over from the run before, so 310 becomes 210 = 10 + 100 x
  // 2.0, and the comparison includes the edge.
  height(310.0f, 10.0f);  // 210 after the move: exactly at the band
  run(em::em17_action_jump_119_122::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(y(), 10.0f);
  set_step(2);
  // The height goes from 10 to 10.5, deep inside the band. The untouched gravity of 0 shows that
  // the heavy value waits for a downward speed.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.5f);  // still rising inside the band
  height(10.0f, 10.0f);
  run(em::em17_action_jump_119_122_heavy_fall::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GRAVITY), 0.0f);
}

TEST_F(JumpTest, LeapFromFrame96) {
  const u32 F = em::em17_action_leap_from_frame_96::address;
  // Nonzero values in both reaction bytes make the clearing in the first update visible.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 5);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 5);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 18}, {"curves", 2}}));
  EXPECT_EQ(motion_args, (std::vector<u32>{10, 96}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  log.clear();
  running(true);
  // A curve's end is reported while the motion still runs; the step must wait for the motion, not
  // for the curve.
  curve_end = 2;
  run(F);
  EXPECT_EQ(whats(), (Strings{"curvestep"}));
  EXPECT_EQ(step(), 1u);
  running(false);
  run(F);
  EXPECT_EQ(step(), 2u);
  log.clear();
  // 800.5 above the floor, just outside the bound, although curve_end still reports an end.
  height(900.5f, 100.0f);
  run(F);  // above 800: waits
  EXPECT_EQ(step(), 2u);
  // The low byte is 0, so this does not count as an end even though the height, 300 above the
  // floor, would allow the descent.
  curve_end = 0x100;
  height(400.0f, 100.0f);
  run(F);
  EXPECT_EQ(step(), 2u);
  curve_end = 1;
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"curvestep", "motion", "clear"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(speed(), -10.0f);  // (100 - 400) / 30
  log.clear();
  // 29 moves of -10 bring the height from 400 to 110; the 30th reaches the floor at 100 and
  // touches down.
  for (u32 i = 0; i < 29; ++i) run(F);
  EXPECT_EQ(step(), 3u);
  EXPECT_FLOAT_EQ(y(), 110.0f);
  run(F);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(log.back(), (Call{"camera", 2}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN), 150u);
}

TEST_F(JumpTest, LeapDescentFromTheFloorOrBelow) {
  const u32 F = em::em17_action_leap_from_frame_96::address;
  // Any nonzero low byte counts as a curve's end; the test above used 1.
  curve_end = 4;
  for (f32 start : {100.0f, 90.0f}) {
    SCOPED_TRACE(start);
    log.clear();
    set_step(2);
    height(start, 100.0f);
    run(F);
    EXPECT_EQ(y(), 100.0f);       // raised to the floor first
    EXPECT_EQ(speed(), -10.0f);   // (floor - height) = 0: not below 0
    run(F);                       // moves down 10 and touches down in the same update
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(y(), 100.0f);
  }
}

TEST_F(JumpTest, FloorTailForEveryStep) {
  for (u32 fn : {u32{em::em17_action_jump_119_122::address}, u32{em::em17_action_leap_from_frame_96::address}}) {
    // A step past the last one the actions use runs no step code, so the empty log and the
    // corrected height come from the tail alone. The tail raises a monster below the floor and
    // leaves one above it where it is.
    set_step(9);
    height(-3.0f, 0.0f);
    run(fn);
    EXPECT_EQ(y(), 0.0f);
    height(3.0f, 0.0f);
    run(fn);
    EXPECT_EQ(y(), 3.0f);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
