// The single-motion actions with actor_begin_action, the pair copy after the change, the wait for
// the playing motion, the drop to frame 14 and the two falls with their touch-down.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Drives the single-motion actions update by update against faked engine calls, and checks which
// calls a step makes, in what order, and what it leaves in the monster's memory. The fakes write
// to log, and the two movers also carry height and speed forward, so a fall can be followed to the
// floor in numbers. The step lives in the monster's memory, so a run continues where the last one
// stopped unless the test sets the step itself.
constexpr u32 GRAVITY = GAME_ACTOR_ACCELERATION + 4;

class SingleMotionTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    logged(gt::actor_set_motion::address, "motion", [this] { blend = guest_regs.r[R_A2]; });
    logged(gt::actor_begin_action::address, "begin");
    logged(em::em17_end_action::address, "ground", [this] {
      // Read before the pair changes, so it holds the step the action had already raised when it
      // asked for the end.
      step_at_end = step();
      set_action(0, 1);  // the change takes effect at once
    });
    logged(em::em17_end_action_to_2_14::address, "hold");
    logged(eb::actor_clear_velocity_acceleration::address, "clear");
    for (const char* what : {"move", "accelerate"}) {
      const bool acc = std::string(what) == "accelerate";
      const u32 mover = acc ? u32{gt::actor_move_and_accelerate::address} : u32{gt::actor_move_by_velocity::address};
      // Moves by the old speed first and adds gravity afterwards, so a new acceleration shows in
      // the height one update later. The capture of acc is by value because the lambda outlives
      // the loop pass.
      logged(mover, what, [this, acc] {
        EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
        speed_at_move = psp_load_float(MONSTER + GAME_ACTOR_LIFT_A);
        psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) + speed_at_move);
        if (acc) psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, speed_at_move + psp_load_float(MONSTER + GRAVITY));
      });
    }
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 14.0f);
      guest_regs.r[R_V0] = passes;
    });
    // With all low bits set, a cleared bit 1 shows as 0xFD and an untouched word stays 0xFF.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  }
  // 0xEE is a marker no action is expected to write, so a blend of 0 must come from a real motion
  // call.
  u32 passes = 0, blend = 0xEE;
  f32 speed_at_move = 0.0f;
  u8 step_at_end = 0xEE;
};

// Step 0 begins and sets the motion, step 1 waits for its end, and step 2 does nothing. The copies
// flag marks the two actions that also record the action pair.
TEST_F(SingleMotionTest, MotionRecordsToTheirEnd) {
  struct Case { u32 fn, motion; bool copies; };
  const Case cases[] = {
      {em::em17_action_motion_60::address, 60, false},  {em::em17_action_motion_61::address, 61, false},
      {em::em17_action_motion_63::address, 63, false},  {em::em17_action_motion_64::address, 64, false},
      {em::em17_action_motion_66::address, 66, false},  {em::em17_action_motion_115::address, 115, false},
      {em::em17_action_motion_69_record_pair::address, 69, true},
      {em::em17_action_motion_74_record_pair::address, 74, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    log.clear();
    set_step(0);
    // The pair 3, 9 differs from the 0, 1 written by the end fake. A copy taken before the change
    // would therefore leave 3 and 9 instead of the expected 0 and 1.
    set_action(3, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 0xAA);
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION, 0xBB);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"begin", "motion"}));
    EXPECT_EQ(log[1].arg, c.motion);
    EXPECT_EQ(blend, 0u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    log.clear();
    running(true);
    run(c.fn);
    EXPECT_TRUE(log.empty());
    running(false);
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    EXPECT_EQ(step_at_end, 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), c.copies ? 0u : 0xAAu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), c.copies ? 1u : 0xBBu);
    log.clear();
    set_step(2);
    run(c.fn);
    EXPECT_TRUE(log.empty());
  }
}

// This action starts no motion of its own, so the collision flags keep bit 1. Its first call does
// not look at the motion at all, which is why an already ended one still costs a second call.
TEST_F(SingleMotionTest, WaitForThePlayingMotion) {
  const u32 F = em::em17_action_wait_motion_end::address;
  running(false);  // already ended: the change comes on the second call
  run(F);
  EXPECT_EQ(whats(), (Strings{"begin"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 2u);
}

TEST_F(SingleMotionTest, DropToFrame14) {
  const u32 F = em::em17_action_drop_motion_77::address;
  // The starting speed is capped at -50: -20 and 30 are pulled down to it, while the faster fall
  // of -80 is kept.
  const struct { f32 before, after; } speeds[] = {{-80.0f, -80.0f}, {-20.0f, -50.0f}, {30.0f, -50.0f}, {-50.0f, -50.0f}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(s.before);
    log.clear();
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, s.before);
    run(F);
    EXPECT_EQ(whats(), (Strings{"motion", "begin"}));
    EXPECT_EQ(log[0].arg, 77u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), s.after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
  // Continues from the last row above, which left step 1 and a speed of -50.
  psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES, 0x11);
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"move"}));
  EXPECT_EQ(speed_at_move, -50.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES), 0x11u);  // the angles as they stand
  passes = 1;
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"hold", "move"}));
  // The speed is zeroed before the move of the same update, so the monster does not sink further
  // on the frame where the hold is requested.
  EXPECT_EQ(speed_at_move, 0.0f);
  EXPECT_EQ(step(), 2u);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

// Both falls share one path; the b form differs here by writing 2 to the gauge event.
TEST_F(SingleMotionTest, FallsLandOnTheFloor) {
  for (u32 fn : {u32{em::em17_action_fall_and_land::address}, u32{em::em17_action_fall_and_land_b::address}}) {
    const bool b = fn == em::em17_action_fall_and_land_b::address;
    SCOPED_TRACE(b);
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -10.0f);
    // Three distinct words show which are reset: the first and third go to 0, the middle one keeps
    // 0x101.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4 * i, 0x100 + i);
    run(fn);
    EXPECT_EQ(whats(), (Strings{"begin", "motion"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -50.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GRAVITY), -10.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4), 0x101u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), b ? 2u : 0u);
    // From 200 the moves are -50, -60 and -70, giving 150, 90 and 20. Only the third is below the
    // floor at 80, and the height is then set back to 80.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 200.0f);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 80.0f);
    log.clear();
    run(fn);  // 150
    run(fn);  // 90
    EXPECT_EQ(whats(), (Strings{"accelerate", "accelerate"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    log.clear();
    run(fn);  // 20: lands
    // The accelerate and clear entries are compared with their own logged arguments, so only the
    // order and motion 78 are really checked.
    EXPECT_EQ(log, (std::vector<Call>{{"accelerate", log[0].arg}, {"motion", 78}, {"clear", log[2].arg}}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 80.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 2u);
    log.clear();
    running(true);
    run(fn);
    EXPECT_TRUE(log.empty());
    running(false);
    run(fn);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 118}}));
    EXPECT_EQ(blend, 6u);
    EXPECT_EQ(step(), 3u);
    log.clear();
    run(fn);
    EXPECT_EQ(whats(), (Strings{"ground", "clear"}));
    EXPECT_EQ(step_at_end, 4u);
    log.clear();
    // Reset to 0 so the next run shows that the b form writes 2 even after its end, when it makes
    // no logged call.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    run(fn);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), b ? 2u : 0u);
  }
}

// 25 - 5 is exactly the floor height 20, so the landing test must include equality. Starting at
// step 1 skips the cap that would turn -5 into -50.
TEST_F(SingleMotionTest, FallLandsExactlyAtTheFloorHeight) {
  set_step(1);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -5.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 25.0f);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  run(em::em17_action_fall_and_land_b::address);
  EXPECT_EQ(step(), 2u);
}

// The speed is upward, yet 10 + 5 = 15 is still under the floor at 20. Landing depends on height
// alone, and it lifts the monster to the floor.
TEST_F(SingleMotionTest, FallStartingAtTheFloorLandsOnTheFirstMove) {
  set_step(1);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 5.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  run(em::em17_action_fall_and_land::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 20.0f);
}

}  // namespace
