// The em59 velocity curves: the start table of each curve set, the vertical curve's scan with
// its free-fall and stop ends, the forward curve's scan and end, the holds at clock 0 and 1,
// the clock's advance and the move while the monster moves.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"
#include "game_records/em59/velocity_curve_key.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, Y_KEYS = 0x08C10000, Z_KEYS = 0x08C10100;

struct Key {
  f32 frame, value;
};

class Em59VelocityCurvesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 i = 0; i < 8; ++i) psp_store_u32(ACTOR + GAME_ACTOR_VELOCITY + 4 * i, 0);
      ++clears;
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM59_MONSTER_MOVE_ANGLES);
      moved.push_back(psp_load_u32(reg(R_A1)));
      moved.push_back(psp_load_u32(reg(R_A1) + 4));
      moved.push_back(psp_load_u32(reg(R_A1) + 8));
    });
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x00054000);
  }
  static void keys(u32 at, std::vector<Key> ks) {
    for (u32 i = 0; i < ks.size(); ++i) {
      psp_store_float(at + VELOCITY_CURVE_KEY_SIZE * i + VELOCITY_CURVE_KEY_FRAME, ks[i].frame);
      psp_store_float(at + VELOCITY_CURVE_KEY_SIZE * i + VELOCITY_CURVE_KEY_VALUE, ks[i].value);
    }
  }
  void active(u32 set, u32 y, u32 z, s32 clock) {
    psp_store_u8(ACTOR + EM59_MONSTER_CURVE_SET, set);
    psp_store_u8(ACTOR + EM59_MONSTER_CURVE_Y_ACTIVE, y);
    psp_store_u8(ACTOR + EM59_MONSTER_CURVE_Z_ACTIVE, z);
    psp_store_u16(ACTOR + EM59_MONSTER_CURVE_CLOCK, static_cast<u32>(clock) & 0xFFFF);
  }
  u32 step() {
    reg(R_A0) = ACTOR;
    call(em::em59_velocity_curves_step::address);
    return reg(R_V0);
  }
  f32 vy() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 vz() const { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  u32 clock() const { return psp_load_u16(ACTOR + EM59_MONSTER_CURVE_CLOCK); }
  u32 clears = 0;
  std::vector<u32> moved;
};

TEST_F(Em59VelocityCurvesTest, StartAppliesTheSetsRowAndClearsTheVelocity) {
  struct Case {
    u32 a1, set, y, z, clock;
  };
  const Case CASES[] = {
      {0, 0, 1, 0, 58}, {1, 1, 1, 1, 102}, {0x102, 2, 1, 1, 78}, {3, 3, 0, 0, 777}, {0xFF, 0xFF, 0, 0, 777},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + EM59_MONSTER_CURVE_X_ACTIVE, 5);
    psp_store_u8(ACTOR + EM59_MONSTER_CURVE_Y_ACTIVE, 5);
    psp_store_u8(ACTOR + EM59_MONSTER_CURVE_Z_ACTIVE, 5);
    psp_store_u16(ACTOR + EM59_MONSTER_CURVE_CLOCK, 777);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 3.0f);
    clears = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.a1;
    call(em::em59_velocity_curves_start::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_CURVE_X_ACTIVE), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_CURVE_SET), c.set);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_CURVE_Y_ACTIVE), c.y);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_CURVE_Z_ACTIVE), c.z);
    EXPECT_EQ(clock(), c.clock);
    EXPECT_EQ(clears, 1u);
    EXPECT_EQ(vz(), 0.0f);
  }
}

TEST_F(Em59VelocityCurvesTest, VerticalCurveScansToTheKeyAtOrPastTheClock) {
  psp_store_u32(EM59_VERTICAL_CURVES + 4 * 2, Y_KEYS);
  // Key 0 is never tested (its frame 50 is past every clock below).
  keys(Y_KEYS, {{50.0f, 0.0f}, {10.0f, 40.0f}, {30.0f, 20.0f}, {60.0f, 80.0f}, {0.0f, 0.0f}});
  struct Case {
    s32 clock;
    f32 s, vy;
    u32 r, clock_after;
  };
  const Case CASES[] = {
      {5, 1.0f, 40.0f / ((10.0f - 50.0f) / 1.0f), 0, 6},  // key 1 (10 is not below 5): (40 - 0) / ((10 - 50) / 1)
      {10, 1.0f, -1.0f, 0, 11},                           // 10 < 10 does not hold: key 1 again
      {11, 2.0f, -20.0f / (20.0f / 2.0f), 0, 13},  // key 2: (20 - 40) / ((30 - 10) / 2)
      {30, 0.5f, -20.0f / (20.0f / 0.5f), 0, 30},  // a step of 0.5 leaves the clock
      {31, 1.0f, 60.0f / 30.0f, 0, 32},           // key 3
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    active(2, 1, 0, c.clock);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, c.s);
    EXPECT_EQ(step(), c.r);
    EXPECT_EQ(vy(), c.vy);
    EXPECT_EQ(clock(), c.clock_after);
  }
}

TEST_F(Em59VelocityCurvesTest, VerticalFreeFallAndStopEnds) {
  psp_store_u32(EM59_VERTICAL_CURVES, Y_KEYS);
  keys(Y_KEYS, {{0.0f, 0.0f}, {10.0f, 5.0f}, {0.0f, 0.0f}, {20.0f, 1.0f}});
  struct Case {
    f32 vy, after;
  };
  // Past key 1: free fall, one unit a step while above -50.
  const Case FALLS[] = {{-49.5f, -50.5f}, {-50.0f, -50.0f}, {-80.0f, -80.0f}, {3.0f, 2.0f}};
  for (const Case& c : FALLS) {
    SCOPED_TRACE(c.vy);
    active(0, 1, 0, 12);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.vy);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(vy(), c.after);
    EXPECT_EQ(clock(), 13u);
  }
  // A negative frame stops: the clock goes to 0 (then the step's advance), the velocity to 0.
  keys(Y_KEYS, {{0.0f, 0.0f}, {10.0f, 5.0f}, {-1.0f, 0.0f}, {20.0f, 1.0f}});
  active(0, 1, 0, 12);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.5f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(clock(), 2u);
}

TEST_F(Em59VelocityCurvesTest, ForwardCurvePassesNegativeFramesAndEndsAtZero) {
  psp_store_u32(EM59_FORWARD_CURVES + 4, Z_KEYS);
  psp_store_u32(EM59_VERTICAL_CURVES + 4, 0);
  keys(Z_KEYS, {{0.0f, 10.0f}, {-5.0f, 30.0f}, {20.0f, 50.0f}, {0.0f, 0.0f}});
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 9.0f);
  active(1, 1, 1, 3);  // key 1's negative frame is passed over: key 2
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(vz(), 20.0f / 25.0f);  // (50 - 30) / ((20 - -5) / 1)
  EXPECT_EQ(vy(), 9.0f);           // no vertical keys: left alone
  active(1, 1, 1, 20);  // 20 < 20 does not hold: key 2 again
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 6.0f);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(vz(), 20.0f / 25.0f);
  active(1, 1, 1, 21);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 6.0f);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(vz(), 6.0f);
  EXPECT_EQ(clock(), 22u);
  // Both at their ends in one update: 6.
  psp_store_u32(EM59_VERTICAL_CURVES + 4, Y_KEYS);
  keys(Y_KEYS, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  active(1, 1, 1, 21);
  EXPECT_EQ(step(), 6u);
  // The forward curve alone when the vertical one is not active.
  active(1, 0, 1, 21);
  EXPECT_EQ(step(), 4u);
  active(1, 1, 0, 21);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em59VelocityCurvesTest, ClockAtZeroOrOneAndTheMove) {
  psp_store_u32(EM59_VERTICAL_CURVES, Y_KEYS);
  psp_store_u32(EM59_FORWARD_CURVES, Z_KEYS);
  keys(Y_KEYS, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  keys(Z_KEYS, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  struct Case {
    s32 clock;
    u32 ground, r, clock_after;
    bool moves;
  };
  const Case CASES[] = {
      {0, 2, 0, 1, true}, {1, 0, 0, 2, false}, {2, 2, 6, 3, true}, {-1, 1, 6, 0, false}, {0x7FFF, 2, 6, 0x8000, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    active(0, 1, 1, c.clock);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.ground);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 9.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM59_MONSTER_MOVE_ANGLES + 4 * i, 0xFFFFFFFF);
    moved.clear();
    EXPECT_EQ(step(), c.r);
    EXPECT_EQ(clock(), c.clock_after);
    EXPECT_EQ(moved, (c.moves ? std::vector<u32>{0, 0x00054000, 0} : std::vector<u32>{}));
    if (c.r == 0) {
      EXPECT_EQ(vy(), 9.0f);
    }
  }
  // A set of 3 or above starts no curve: only the clock and the move.
  active(3, 0, 0, 40);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  moved.clear();
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(clock(), 41u);
  EXPECT_EQ(moved.size(), 3u);
  // The curve that never runs reports 0 when its byte is set.
  psp_store_u8(ACTOR + EM59_MONSTER_CURVE_X_ACTIVE, 1);
  active(3, 0, 0, 40);
  EXPECT_EQ(step(), 0u);
}

}  // namespace
