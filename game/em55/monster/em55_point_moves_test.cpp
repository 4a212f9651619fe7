// The em55 point moves: the entry step, the turn of at most 64 units toward (or away from) the
// target point, the distance counted by the motion's forward movement and the end at 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

// Guest address used as the monster's record; the tests seed and read its fields relative to it.
constexpr u32 MONSTER = 0x08C00000;

// What sets the four moves apart: `motion` is the number the entry step must pass to
// actor_set_motion, `selector` the byte it must leave in GAME_ACTOR_GROUND, and `away` turns the
// aim by half a turn and flips the sign of the forward movement.
struct Move {
  u32 entry, motion, selector;
  bool away;
};
const Move MOVES[4] = {{em::em55_walk_to_point_a::address, 2, 1, false},
                       {em::em55_back_to_point_a::address, 3, 1, true},
                       {em::em55_walk_to_point_b::address, 31, 0, false},
                       {em::em55_back_to_point_b::address, 32, 0, true}};

// The callees are fakes, so a test steers a move through `toward` (the bearing returned) and `z`
// (the forward movement returned) and judges it by the record, `motions` and the call counts.
class Em55PointMovesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      motions.push_back(reg(R_A1));
    });
    // The bearing must run from the position to the target point; swapped arguments would describe
    // the opposite direction.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = toward;
    });
    // Only the component at +8 is the forward movement. The 99s in the others would spoil the
    // expected distances if a move read the wrong one.
    fake_fn(gt::actor_apply_model_scale::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_float(reg(R_A1), 99.0f);
      psp_store_float(reg(R_A1) + 4, 99.0f);
      psp_store_float(reg(R_A1) + 8, z);
      psp_store_float(reg(R_A1) + 12, 99.0f);
    });
    // The fake leaves the record alone, so the step a move had at its end can still be checked.
    fake_fn(em::em55_return_to_rest::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  }

  // One update of a move; the record keeps its state in guest memory from one call to the next.
  void run(u32 entry) {
    reg(R_A0) = MONSTER;
    call(entry);
  }
  // The first state byte is the step: 0 enters, 1 moves, 2 or more is idle.
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }

  std::vector<u32> motions;
  u32 toward = 0;
  f32 z = 0.0f;
};

TEST_F(Em55PointMovesTest, EntryStepStartsTheMotion) {
  for (const Move& m : MOVES) {
    motions.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    // Seeded with the opposite of the expected selector, so a move that left the byte alone would
    // fail.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1 - m.selector);
    // 0x13 must become 0x11: bit 0x2 is cleared and the other set bits survive.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x13);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 50.0f);
    run(m.entry);
    EXPECT_EQ(motions, (std::vector<u32>{m.motion}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), m.selector);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x11u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), 30u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 50.0f);  // not counted on entry
  }
  // Covers all four moves: the entry step doesn't ask for the movement at all.
  EXPECT_EQ(calls(gt::actor_apply_model_scale::address), 0u);
}

// The difference to the target is taken in 16 bits: up to 0x8000 turns upward, above that
// downward. With d = 0x8001 the yaw drops by 64, 0x11000 to 0x10FC0. With d = 0xFFC1, which is
// -63, it lands, but the unsigned difference is added: 0x11000 + 0xFFC1 = 0x20FC1.
TEST_F(Em55PointMovesTest, TurnIsAtMost64UnitsAndLandsWithin64) {
  const struct {
    u32 yaw, d, expected;
  } cases[] = {
      {0x00011000, 63, 0x0001103F},    {0x00011000, 64, 0x00011040},     {0x00011000, 65, 0x00011040},
      {0x00011000, 0x8000, 0x00011040}, {0x00011000, 0x8001, 0x00010FC0}, {0x00011000, 0xFFC1, 0x00020FC1},
      {0x00011000, 0xFFC0, 0x00010FC0}, {0x00011000, 0, 0x00011000},      {0x0000FFF0, 0x20, 0x00010010},
      {0x00000010, 0xFFE0, 0x0000FFF0},  // a landing adds the 16-bit difference to the whole word
  };
  for (const Move& m : MOVES) {
    for (const auto& c : cases) {
      psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
      // With `z` at 0 and 1000 left, the move can't end while the turn is tested.
      psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 1000.0f);
      psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
      // The away moves aim half a turn past the point's yaw; the high bits are dropped.
      const u32 target = (c.yaw + c.d) & 0xFFFF;
      // The 0x70000 must be ignored by the move. For d = 63 and an away move the target is 0x103F,
      // the fake returns 0x7903F, and half a turn past 0x903F is 0x103F again.
      toward = 0x70000 | (m.away ? (target + 0x8000) & 0xFFFF : target);
      run(m.entry);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.expected) << std::hex << c.d << " " << m.motion;
    }
  }
}

TEST_F(Em55PointMovesTest, WithoutTheTargetFlagOnlyTheDistanceCounts) {
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
  z = 10.0f;
  run(em::em55_walk_to_point_a::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 90.0f);
  EXPECT_EQ(calls(gt::yaw_between_points::address), 0u);
}

TEST_F(Em55PointMovesTest, DistanceShrinksByTheForwardMovementAndEndsAtZero) {
  for (const Move& m : MOVES) {
    // The call count runs on across the four moves, so each pass compares against its own starting
    // value.
    const u32 rests = calls(em::em55_return_to_rest::address);
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 25.0f);
    // Away moves travel backward, so their z is negative and is added to the distance, while the
    // others subtract it; both go 25, 15, 5, 0.
    z = m.away ? -10.0f : 10.0f;
    run(m.entry);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 15.0f) << m.motion;
    run(m.entry);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 5.0f);
    EXPECT_EQ(calls(em::em55_return_to_rest::address), rests);
    z = m.away ? -5.0f : 5.0f;  // exactly 0 ends
    run(m.entry);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 0.0f);
    EXPECT_EQ(calls(em::em55_return_to_rest::address), rests + 1);
    EXPECT_EQ(step(), 1u);  // the step stays
    z = 0.0f;
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 0.5f);  // no movement: no end
    run(m.entry);
    EXPECT_EQ(calls(em::em55_return_to_rest::address), rests + 1);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, -3.0f);  // already past: ends at once
    run(m.entry);
    EXPECT_EQ(calls(em::em55_return_to_rest::address), rests + 2);
  }
}

// A distance of -1 would end the move at once in step 1, so the absence of calls shows that the
// step is tested first.
TEST_F(Em55PointMovesTest, StepTwoOrMoreDoesNothing) {
  for (const Move& m : MOVES) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 2);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, -1.0f);
    run(m.entry);
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0xFF);
    run(m.entry);
  }
  EXPECT_EQ(calls(em::em55_return_to_rest::address), 0u);
  EXPECT_EQ(calls(gt::actor_apply_model_scale::address), 0u);
  EXPECT_TRUE(motions.empty());
}

}  // namespace
