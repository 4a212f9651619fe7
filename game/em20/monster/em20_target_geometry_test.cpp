// The em20 bite-reach test: no target, the reach by the forward speed (at most counts), the bite
// that already runs, and the frame's scratch vector handed to the slot lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 H = em::em20_target_reach_test::address;

struct Motion {
  u32 motion, blend, a3;
  bool operator==(const Motion&) const = default;
};

class Em20TargetGeometryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 48 + 16);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 36), GuestTest::RETURN_POINT);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, target[i]);
      ++lookups;
      reg(R_V0) = 1;
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      motions.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 3);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 50.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, -20.0f);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1044);
  }
  u32 run(f32 speed) {
    motions.clear();
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, speed);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x77;
    reg(R_A2) = 0x88;
    reg(R_A3) = 0x99;
    reg(R_V0) = 0x55;
    call(H);
    return reg(R_V0);
  }
  f32 target[3] = {103.0f, 54.0f, -8.0f};  // 13 away: 3, 4, 12
  int lookups = 0;
  std::vector<Motion> motions;
};

TEST_F(Em20TargetGeometryTest, NoTargetIsNotInReach) {
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(run(100.0f), 0u);
  EXPECT_EQ(lookups, 0);
  EXPECT_TRUE(motions.empty());
}

TEST_F(Em20TargetGeometryTest, ReachIsThirtyFramesOfSpeedPlusFourAndAHalf) {
  struct Case {
    f32 speed;
    u32 in;
  };
  // 13 = 0.285 x 30 + 4.5 (8.55 + 4.5 = 13.05); 0.28 x 30 + 4.5 = 12.9
  for (const Case& c : {Case{0.3f, 1}, Case{0.28f, 0}, Case{-1.0f, 0}, Case{NAN, 0}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(run(c.speed), c.in);
    EXPECT_EQ(motions, c.in ? (std::vector<Motion>{{45, 10, 0}}) : (std::vector<Motion>{}));
  }
  // exactly at the reach: 8.5 / 30 is not exact, so place the target instead
  target[0] = 100.0f;
  target[1] = 50.0f;
  target[2] = -20.0f + 4.5f;
  EXPECT_EQ(run(0.0f), 1u) << "at most counts";
  target[2] = -20.0f + 4.5f + 0.001f;
  EXPECT_EQ(run(0.0f), 0u);
  target[2] = -20.0f - 4.5f;
  target[1] = 50.0f;
  EXPECT_EQ(run(0.0f), 1u) << "every axis counts";
}

TEST_F(Em20TargetGeometryTest, HeightCountsToo) {
  target[0] = 100.0f;
  target[1] = 50.0f + 4.6f;
  target[2] = -20.0f;
  EXPECT_EQ(run(0.0f), 0u);
  target[0] = 100.0f + 4.6f;
  target[1] = 50.0f;
  EXPECT_EQ(run(0.0f), 0u);
}

TEST_F(Em20TargetGeometryTest, BiteAlreadyRunningAnswersYesAndStartsNothing) {
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1045);
  EXPECT_EQ(run(0.0f), 1u);
  EXPECT_EQ(lookups, 1);
  EXPECT_TRUE(motions.empty());
}

}  // namespace
