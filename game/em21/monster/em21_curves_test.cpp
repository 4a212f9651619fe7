/*
 * Runs the em21 curve routines on a fake actor in guest memory and checks the speeds, flags, frame
 * counter and v0 they leave behind. The fixture lays out one curve set with short key arrays, and
 * its step helper places the curve frame before calling a routine by address. The move and
 * velocity-clear routines are replaced by fakes that check a0 and count calls. Speeds and flags
 * are preloaded with values the code would not produce, so a write that is missing or not wanted
 * shows up.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORK = ACTOR + EM21_MONSTER_WORK;
// The two arrays lie 0x1000 bytes apart, room for 512 keys of 8 bytes, so the height keys cannot
// run into the forward keys.
constexpr u32 HEIGHT_KEYS = 0x08C20000, FORWARD_KEYS = 0x08C21000;

class Em21CurvesTest : public GuestTest {
 protected:
  u32 moves = 0;
  u32 move_angles = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    // Stands in for the real move, so the actor's position is not changed; a1 is kept so that a
    // test can check which angle vector was passed.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      move_angles = reg(R_A1);
      ++moves;
    });
    // set 1: height keys {0: 0}, {10: 20}, {30: 60}, end; forward keys {0: 5}, {20: 25}, end
    psp_store_u32(EM21_HEIGHT_CURVES + 4, HEIGHT_KEYS);
    // The tables hold one 4-byte pointer per set, so + 4 is the entry of set 1, which is selected
    // below. No end key is written: the search stops at a key whose frame is 0.0, so the memory
    // after the last key must read as zero.
    psp_store_u32(EM21_FORWARD_CURVES + 4, FORWARD_KEYS);
    key(HEIGHT_KEYS, 0, 0.0f, 0.0f);
    key(HEIGHT_KEYS, 1, 10.0f, 20.0f);
    key(HEIGHT_KEYS, 2, 30.0f, 60.0f);
    key(FORWARD_KEYS, 0, 0.0f, 5.0f);
    key(FORWARD_KEYS, 1, 20.0f, 25.0f);
    psp_store_u8(WORK + EM21_WORK_CURVE_SET, 1);
    // A step of 2.0 halves the number of updates in a segment: 10 frames take 5 updates, so a rise
    // of 20 gives a speed of 4.0.
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.0f);
  }
  // Writes the frame at +0 and the value at +4; this must match the key size and offsets that the
  // curve code reads with.
  void key(u32 at, u32 i, f32 frame, f32 value) {
    psp_store_float(at + 8 * i, frame);
    psp_store_float(at + 8 * i + 4, value);
  }
  // The cast keeps the low 16 bits, so -3 is stored as 0xFFFD and the code sign-extends it back to
  // -3. The frame is rewritten on each call, so calls do not continue from the previous counter.
  u32 step(u32 entry, s32 frame) {
    psp_store_u16(WORK + EM21_WORK_CURVE_FRAME, static_cast<u16>(frame));
    reg(R_A0) = ACTOR;
    reg(R_V0) = 0x1234;  // a result must be written
    call(entry);
    return reg(R_V0);
  }
};

TEST_F(Em21CurvesTest, StartChoosesTheCurvesBySet) {
  const struct {
    // Set 4 starts no curve and leaves the counter at 77. 0x105 shows that only the low byte
    // counts: it becomes set 5, not set 1 or 3.
    u32 set, height, forward, counter;
  } CASES[] = {{0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 0, 38}, {4, 0, 0, 77}, {0x105, 0, 0, 77}};
  u32 clears = 0;
  fake_fn(ge::actor_clear_velocity_acceleration::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    ++clears;
  });
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.set);
    psp_store_u8(WORK + EM21_WORK_CURVE_HOOK, 1);
    // 9 is neither 0 nor 1, so the flags must really be written in both the enabled and the
    // disabled cases.
    psp_store_u8(WORK + EM21_WORK_HEIGHT_CURVE, 9);
    psp_store_u8(WORK + EM21_WORK_FORWARD_CURVE, 9);
    psp_store_u16(WORK + EM21_WORK_CURVE_FRAME, 77);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.set;
    const u32 before = clears;
    call(em::em21_motion_curve_start::address);
    // The velocity clear is the tail call of the start routine, so it runs once for every set,
    // also for those that start no curve.
    EXPECT_EQ(clears, before + 1);
    EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_CURVE_HOOK), 0u);
    EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_CURVE_SET), c.set & 0xFF);
    EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_HEIGHT_CURVE), c.height);
    EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_FORWARD_CURVE), c.forward);
    EXPECT_EQ(psp_load_u16(WORK + EM21_WORK_CURVE_FRAME), c.counter);
  }
}

TEST_F(Em21CurvesTest, HeightCurveFollowsItsKeys) {
  const struct {
    s32 frame;
    f32 speed;
    u32 result;
  } CASES[] = {
      {0, 7.0f, 0},            // frames 0 and 1: no change
      {1, 7.0f, 0},
      {2, 4.0f, 0},            // (20 - 0) / (10 / 2)
      {10, 4.0f, 0},           // at the key itself: still its segment
      {11, 4.0f, 0},           // (60 - 20) / (20 / 2)
      {30, 4.0f, 0},
      {31, 6.0f, 2},           // past the last key: 7 - 1
      {-3, 7.0f, 0},           // a negative frame is below key 1
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
    EXPECT_EQ(step(em::em21_height_curve_step::address, c.frame), c.result);
    // Only frames 0 and 1 are skipped, so -3 reaches the search; key 1 at frame 10 is not below
    // it, and the first segment's speed of 4.0 is stored.
    if (c.frame == -3) {
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 4.0f);
    } else {
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), c.speed);
    }
  }
}

TEST_F(Em21CurvesTest, FallAfterTheLastKeyStopsAtMinus50) {
  const struct {
    // The limit is tested before the subtraction: -49.5 is still above -50.0 and drops a full 1.0
    // to -50.5, while -50.0 and anything lower stay as they are.
    f32 before, after;
  } CASES[] = {{-49.5f, -50.5f}, {-50.0f, -50.0f}, {-60.0f, -60.0f}};
  for (const auto& c : CASES) {
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(step(em::em21_height_curve_step::address, 100), 2u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), c.after);
  }
}

TEST_F(Em21CurvesTest, ForwardCurveKeepsItsLastSpeed) {
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  EXPECT_EQ(step(em::em21_forward_curve_step::address, 5), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 2.0f);  // (25 - 5) / (20 / 2)
  EXPECT_EQ(step(em::em21_forward_curve_step::address, 21), 4u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 2.0f);
  // Back to 3.0, since a wrong write of the segment speed 2.0 could not be told from the value
  // left by the calls above.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  EXPECT_EQ(step(em::em21_forward_curve_step::address, 1), 0u);  // frame 1: no change
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 3.0f);
  EXPECT_EQ(step(em::em21_forward_curve_step::address, 0), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 3.0f);
}

TEST_F(Em21CurvesTest, NoCurveOrAGateLeavesTheSpeeds) {
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 7.0f);
  // With the gate set the curve frame reads as 0.0 whatever the counter holds, so frame 5 takes
  // the same early exit as frame 0.
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
  EXPECT_EQ(step(em::em21_height_curve_step::address, 5), 0u);
  EXPECT_EQ(step(em::em21_forward_curve_step::address, 5), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
  psp_store_u8(WORK + EM21_WORK_CURVE_SET, 2);  // set 2 has no keys
  EXPECT_EQ(step(em::em21_height_curve_step::address, 5), 0u);
  EXPECT_EQ(step(em::em21_forward_curve_step::address, 5), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 7.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 7.0f);
}

TEST_F(Em21CurvesTest, CurveStepAppliesCurvesCountsAndMovesInStances2And4) {
  const struct {
    u32 stance, moved;
  } CASES[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.stance);
    moves = 0;
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(WORK + EM21_WORK_CURVE_HOOK, 1);
    psp_store_u8(WORK + EM21_WORK_HEIGHT_CURVE, 1);
    psp_store_u8(WORK + EM21_WORK_FORWARD_CURVE, 1);
    // The fraction matters in one place only: the speeds use the full 2.75, the counter adds the
    // truncated 2.
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.75f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
    // The yaw is copied as a 32-bit word, so any bit pattern must arrive unchanged; the 9s around
    // it must be cleared to 0.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xABCD1234);
    psp_store_u32(WORK + EM21_WORK_MOVE_ANGLES, 9);
    psp_store_u32(WORK + EM21_WORK_MOVE_ANGLES + 8, 9);
    // The curves run before the counter advances, so they see -1 and use their first segments. Had
    // the counter moved first, they would see frame 1 and leave both speeds at 0.0.
    EXPECT_EQ(step(em::em21_motion_curve_step::address, 0xFFFF), 0u);  // -1 + 2 (2.75 truncated)
    EXPECT_EQ(psp_load_u16(WORK + EM21_WORK_CURVE_FRAME), 1u);
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 5.5f);  // (20 - 0) / (10 / 2.75)
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 2.75f);  // (25 - 5) / (20 / 2.75)
    EXPECT_EQ(moves, c.moved);
    if (c.moved != 0) {
      EXPECT_EQ(move_angles, WORK + EM21_WORK_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(WORK + EM21_WORK_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(WORK + EM21_WORK_MOVE_ANGLES + 4), 0xABCD1234u);
      EXPECT_EQ(psp_load_u32(WORK + EM21_WORK_MOVE_ANGLES + 8), 0u);
    }
  }
}

TEST_F(Em21CurvesTest, CurveStepSkipsDisabledCurves) {
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 7.0f);
  psp_store_u8(WORK + EM21_WORK_HEIGHT_CURVE, 0);
  psp_store_u8(WORK + EM21_WORK_FORWARD_CURVE, 1);
  // v0 comes from the hook alone; the results of the curve steps are not passed on.
  EXPECT_EQ(step(em::em21_motion_curve_step::address, 5), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 7.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 2.0f);
  // 5 plus the fixture's step of 2.0; the counter advances whichever curves are enabled.
  EXPECT_EQ(psp_load_u16(WORK + EM21_WORK_CURVE_FRAME), 7u);
  psp_store_u8(WORK + EM21_WORK_HEIGHT_CURVE, 1);
  psp_store_u8(WORK + EM21_WORK_FORWARD_CURVE, 0);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 7.0f);
  EXPECT_EQ(step(em::em21_motion_curve_step::address, 5), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 4.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 7.0f);
}

TEST_F(Em21CurvesTest, HookReturnsZero) {
  reg(R_A0) = ACTOR;
  // A nonzero start value proves that the hook itself writes the 0.
  reg(R_V0) = 5;
  call(em::em21_curve_hook::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
