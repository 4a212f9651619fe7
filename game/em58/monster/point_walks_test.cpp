// Walks to and away from the target point (steering by 64 a frame, the distance count, the wait
// for the motion), the turn in place with its speed profile, and the group-1 dispatch.
#include "game/em58/monster/em58_handler_test_fixture.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// The fixture answers the yaw and model-scale calls with fakes, so a test picks the direction
// through yaw_answer and the travel of one run through forward. Both calls also land in the log,
// which lets tests check whether and when a handler made them.
class PointWalksTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Checking both pointers fixes the direction of the query, from the monster to its target
    // point; swapped arguments would give a yaw half a circle off.
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = yaw_answer;
    });
    // Only the third float of the vector at a1 is written, and that is the component the walks
    // count against the distance left.
    logged(gt::actor_apply_model_scale::address, "scale", [this] {
      psp_store_float(guest_regs.r[R_A1] + 8, forward);
    });
  }
  // Reads the whole 32-bit word, so tests can see what happens to the bits above the 16 that make
  // a full circle.
  u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  u32 yaw_answer = 0;
  // Zero keeps the distance count still in tests that are only about steering.
  f32 forward = 0.0f;
};

TEST_F(PointWalksTest, WalkStartsMotion22OnTheGround) {
  for (u32 address : {u32{em::em58_walk_to_point::address}, u32{em::em58_walk_facing_away_from_point::address}}) {
    log.clear();
    set_step(0);
    // Starting from 0xFF shows that only bit 1 is cleared and the neighbouring flags survive.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(address);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 22}}));
  }
}

// d is the 16-bit difference from the current yaw to the wanted one, and turned is what the 32-bit
// yaw word gains. Up to and including 0x8000 the turn is positive, above it negative.
TEST_F(PointWalksTest, SteeringTurnsBy64OrSnaps) {
  struct Case { u32 d; u32 turned; };
  // A snap adds the raw 16-bit difference, not a signed one. With d = 0xFFC1 (-63) the word goes
  // from 0x21000 to 0x30FC1, whose low half is the wanted 0x0FC1, while d = 0xFFC0 (-64) is a
  // normal step down to 0x20FC0.
  const Case CASES[] = {
      {0, 0}, {63, 63}, {64, 64}, {0x7FFF, 64}, {0x8000, 64}, {0x8001, 0xFFFFFFC0},
      {0xFFC0, 0xFFFFFFC0}, {0xFFC1, 0xFFC1}, {0xFFFF, 0xFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.d);
    set_step(1);
    // A nonzero approach byte is what lets the walk to the point steer; the next test runs without
    // it.
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x20000 + 0x1000);  // above 16 bits: no wrap
    yaw_answer = 0xABCD0000 | ((0x1000 + c.d) & 0xFFFF);       // only the low half counts
    set_fl(GAME_ACTOR_APPROACH_LEFT, 100.0f);
    run(em::em58_walk_to_point::address);
    EXPECT_EQ(yaw(), 0x21000u + c.turned);
    // Facing away: the target is half a circle round.
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x21000);
    yaw_answer = (0x1000 + c.d + 0x8000) & 0xFFFF;
    run(em::em58_walk_facing_away_from_point::address);
    EXPECT_EQ(yaw(), 0x21000u + c.turned);
  }
}

TEST_F(PointWalksTest, WithoutApproachNoSteeringButDistanceCounts) {
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  yaw_answer = 0x4000;
  set_fl(GAME_ACTOR_APPROACH_LEFT, 10.0f);
  forward = 4.0f;
  run(em::em58_walk_to_point::address);
  EXPECT_EQ(yaw(), 0x1234u);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 6.0f);
  EXPECT_EQ(step(), 1u);
  // One entry means that the yaw was not even asked for, so the unused answer 0x4000 could not
  // have leaked into the steering.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "scale");
  forward = 6.0f;  // 6 - 6 = 0.0 ends the travel
  run(em::em58_walk_to_point::address);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 0.0f);
  EXPECT_EQ(step(), 2u);
}

// The walk away adds the forward travel instead of subtracting it. The sum -10 + 4 = -6 moves on
// to step 2, whereas -10 + 10.5 = 0.5 is above zero and stays in step 1.
TEST_F(PointWalksTest, WalkAwayCountsTheDisplacementUp) {
  set_step(1);
  set_fl(GAME_ACTOR_APPROACH_LEFT, -10.0f);
  forward = 4.0f;
  run(em::em58_walk_facing_away_from_point::address);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), -6.0f);
  EXPECT_EQ(step(), 2u);
  set_step(1);
  set_fl(GAME_ACTOR_APPROACH_LEFT, -10.0f);
  forward = 10.5f;
  run(em::em58_walk_facing_away_from_point::address);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 0.5f);
  EXPECT_EQ(step(), 1u);
}

TEST_F(PointWalksTest, WalkEndsWhenTheMotionHasPlayedOut) {
  for (u32 address : {u32{em::em58_walk_to_point::address}, u32{em::em58_walk_facing_away_from_point::address}}) {
    // The log is emptied for each walk because the exact entry counts below would otherwise
    // include the first walk's call.
    log.clear();
    set_step(2);
    running(true);
    run(address);
    EXPECT_EQ(step(), 2u);
    EXPECT_TRUE(log.empty());
    running(false);
    run(address);
    EXPECT_EQ(step(), 3u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].what, "enter01");
    run(address);  // step 3: nothing more
    EXPECT_EQ(log.size(), 1u);
  }
}

TEST_F(PointWalksTest, TurnStartByMode) {
  // stance is the expected ground byte, and motions lists the motions started. Mode 3 starts none
  // and leaves the ground byte at the 7 stored beforehand; only mode 2 raises the flag byte.
  struct Case { u32 mode; bool layer1_idle; u8 stance; std::vector<u32> motions; u8 flag; };
  const Case CASES[] = {
      {0, true, 0, {1}, 0}, {0, false, 0, {}, 0}, {1, false, 2, {22}, 0},
      {2, false, 2, {22}, 1}, {3, true, 7, {}, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 0);
    // 1001 in layer 1's halfword counts as idle and 1000 does not. The check matters in mode 0
    // only: mode 1 and mode 2 start motion 22 with a busy layer as well.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.layer1_idle ? 1001 : 1000);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x31000);
    yaw_answer = 0xFFFF3000;  // a turn of 0x2000
    // A speed left over from an earlier turn has to be cleared, or the new turn would not build up
    // from 32.
    psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, 77);
    run(em::em58_turn_to_point::address, c.mode);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 0u);
    EXPECT_EQ(ground(), c.stance);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FLAG_BYTE), c.flag);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x5u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x3000u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_HALF), 0x1000u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED), 0u);
    std::vector<u32> motions;
    for (const Call& l : log) {
      if (l.what == "motion") motions.push_back(l.arg);
    }
    EXPECT_EQ(motions, c.motions);
    // The yaw is asked for after any motion start, and in every mode, so the log has a last entry
    // even when no motion was started.
    EXPECT_EQ(log.back().what, "yaw");
  }
}

// The way is measured in the shorter direction, then halved and rounded down: 0x7FFF gives 0x3FFF,
// and 0xF000 is 0x1000 the other way, which gives 0x800.
TEST_F(PointWalksTest, TurnHalfIsTheShorterWay) {
  for (auto [target, half] : {std::pair<u32, u32>{0x7FFF, 0x3FFF}, {0x8000, 0x4000}, {0xF000, 0x800}, {0x0001, 0}}) {
    SCOPED_TRACE(target);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
    yaw_answer = target;
    run(em::em58_turn_to_point::address, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_HALF), half);
  }
}

TEST_F(PointWalksTest, TurnSpeedsUpThenSlowsAndSnaps) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  yaw_answer = 0x200;  // half = 0x100 = 256
  run(em::em58_turn_to_point::address, 1);
  std::vector<u32> yaws, speeds;
  // The start in step 0 has already run, so each pass is one turning frame. The cap of 40 ends the
  // loop if the turn never leaves step 1.
  for (int frame = 0; frame < 40 && step() == 1; ++frame) {
    run(em::em58_turn_to_point::address, 1);
    yaws.push_back(psp_load_u32(MONSTER + GAME_ACTOR_YAW));
    speeds.push_back(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED));
  }
  // Speeds up by 32 while the half (256) lasts: 256 - 32 - 64 - 96 - 128 < 0 after the fourth
  // frame; then down by 32, never below 32. The last frame snaps when (s + d) < 2s: d = 0 at s = 32.
  EXPECT_EQ(speeds, (std::vector<u32>{32, 64, 96, 128, 96, 64, 32, 32}));
  // These are the running sums of the speeds up to 480 + 32 = 512. The eighth frame has no way
  // left, so the yaw stays at the target although a speed of 32 is still stored.
  EXPECT_EQ(yaws, (std::vector<u32>{32, 96, 192, 320, 416, 480, 512, 512}));
  EXPECT_EQ(step(), 2u);
}

// The first run starts the turn with a half of 0, and the second takes 32 from it, enters the
// slowing sub-step and snaps in the same frame. The snap replaces the whole yaw word, so the bit
// above 16 in 0x11234 is lost, unlike in the walks.
TEST_F(PointWalksTest, TurnOntoTheCurrentYawSnapsAtOnce) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x11234);
  yaw_answer = 0x1234;
  run(em::em58_turn_to_point::address, 0);
  run(em::em58_turn_to_point::address, 0);
  EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED), 32u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);  // the target halfword
}

// At exactly 0x8000 the turn in place goes negative, 0x100 to 0xE0, while the walks' steering goes
// positive for the same difference.
TEST_F(PointWalksTest, HalfCircleTurnsNegative) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x100);
  yaw_answer = 0x8100;
  run(em::em58_turn_to_point::address, 1);
  run(em::em58_turn_to_point::address, 1);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x100u - 32);
}

// The speed goes back to 32 only when the subtraction leaves zero or less, so a small positive
// rest such as 8 stands for that frame.
TEST_F(PointWalksTest, SlowingSpeedNeverDropsBelow32) {
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 1);
  psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, 40);
  // Step 1 turns towards this stored halfword and does not ask for the yaw again: yaw_answer is 0
  // here, yet the monster turns away from 0.
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0x4000);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  run(em::em58_turn_to_point::address, 1);
  EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED), 8u);  // 40 - 32 is still above 0
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 8u);
  for (u32 speed : {32u, 30u}) {  // 0 and -2: back up to 32
    psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, speed);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
    run(em::em58_turn_to_point::address, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED), 32u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 32u);
  }
}

TEST_F(PointWalksTest, TurnEndsByMode) {
  struct Case { u32 mode; const char* ending; };
  // Each mode reaches step 3 once the motion is over, but mode 3 hands over to no other action.
  const Case CASES[] = {{0, "enter01"}, {1, "enter20"}, {2, "enter20"}, {3, nullptr}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    log.clear();
    set_step(2);
    running(true);
    run(em::em58_turn_to_point::address, c.mode);
    EXPECT_EQ(step(), 2u);
    running(false);
    run(em::em58_turn_to_point::address, c.mode);
    EXPECT_EQ(step(), 3u);
    if (c.ending) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].what, c.ending);
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(PointWalksTest, Group1RunsTheHandlerOfItsNumber) {
  // Step 0 of each: the walks start motion 22, the turn in mode 0 with layer 1 at 1001 motion 1.
  for (u8 id = 0; id < 5; ++id) {
    SCOPED_TRACE(int(id));
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, id);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1001);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    // The turn still starts as in mode 0, with motion 1 and ground 0, although the dispatcher
    // itself is called with 7.
    run(em::em58_group1_run::address, 7);
    // Numbers 3 and 4 have no effect at all, and even the step stays at 0.
    if (id > 2) {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), 0u);
      continue;
    }
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], (Call{"motion", id == 2 ? 1u : 22u}));
  }
}

}  // namespace

namespace {

// Adds nothing of its own and only reuses the fakes and helpers of the walk tests.
class TurnHalfTest : public PointWalksTest {};

TEST_F(TurnHalfTest, SlowDownStartsWhenTheHalfReachesZero) {
  // Sub-step 0 at speed 0: the speed becomes 32 and the half loses it.
  for (auto [half, sub_step] : {std::pair<u32, u32>{32, 1}, {33, 0}, {31, 1}}) {
    SCOPED_TRACE(half);
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
    psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, 0);
    psp_store_u32(MONSTER + EM58_MONSTER_TURN_HALF, half);
    psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0x4000);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
    run(em::em58_turn_to_point::address, 1);
    // For a half of 31 both sides wrap to 0xFFFFFFFF, the stored form of -1. The handler must read
    // the word as signed to see that the half has run out.
    EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_TURN_HALF), half - 32);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), sub_step);
  }
}

}  // namespace
