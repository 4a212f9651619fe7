// The spins and the turn by motion of action group 1.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

class SpinsTest : public ActorStepTest {
 protected:
  f32 frame = 0;    // layer 0's current frame, as the frame test sees it
  u32 goal = 0;     // what yaw_between_points answers
  std::vector<f32> tested;  // the frames asked about

  void SetUp() override {
    ActorStepTest::SetUp();
    // The frame test as the model's: reached when the frame is at or past it and the gate is 0.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = guest_regs.f[12] <= frame && psp_load_u8(ACTOR + 190) == 0 ? 1 : 0;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      reg(R_V0) = goal;
    });
  }
};

TEST_F(SpinsTest, SpinsTurnEveryCallUntilFrame30ThenEightMore) {
  const struct {
    u32 routine;
    const char* start;
    u32 step, last;
  } spins[] = {{gt::actor_subaction_spin_motion15::address, "start 15 0 0", 2184, 8},
               {gt::actor_subaction_spin_motion22::address, "start 22 0 0", 0u - 2184, 0u - 8}};
  for (const auto& s : spins) {
    for (u32 n : {1u, 15u, 40u}) {  // the call of step 1 that reaches frame 30
      SCOPED_TRACE(n);
      events.clear();
      steps_at_change.clear();
      set_step(0);
      frame = 0;
      psp_store_u32(ACTOR + 500, 60000);
      step(s.routine);
      EXPECT_EQ(take(), Events{s.start});
      EXPECT_EQ(psp_load_u32(ACTOR + 500), 60000u);
      for (u32 i = 1; i <= n; ++i) {
        if (i == n) frame = 30.0f;
        step(s.routine);
      }
      // Whole-word additions: 60000 + 2184 n + 8 can pass 65535.
      EXPECT_EQ(psp_load_u32(ACTOR + 500), 60000 + s.step * n + s.last);
      EXPECT_EQ(step_byte(), 2u);
      tested.clear();
      playing(true);
      step(s.routine);
      EXPECT_TRUE(tested.empty());
      EXPECT_EQ(psp_load_u32(ACTOR + 500), 60000 + s.step * n + s.last);
      playing(false);
      step(s.routine);
      EXPECT_EQ(take(), Events{"change 0 1 0"});
      EXPECT_EQ(steps_at_change, std::vector<u32>{3});
    }
    // A gate byte that stays set: no turn, no step, however long.
    set_step(1);
    frame = 100.0f;
    psp_store_u8(ACTOR + 190, 0x80);
    psp_store_u32(ACTOR + 500, 0);
    tested.clear();
    for (int i = 0; i < 5; ++i) step(s.routine);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0u);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_TRUE(tested.empty());
    psp_store_u8(ACTOR + 190, 0);
    step(s.routine);
    EXPECT_EQ(tested, std::vector<f32>{30.0f});
    EXPECT_EQ(step_byte(), 2u);
    set_step(3);
    step(s.routine);
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(SpinsTest, TurnByMotionPicksTheMotionByTheWayToThePoint) {
  const struct {
    u32 kind, d;
    u32 record;
  } cases[] = {
      {69, 0, 7},       {69, 0x4000, 7},  {69, 0x4001, 15}, {69, 0x7FFF, 15}, {69, 0x8000, 22},
      {69, 0xBFFF, 22}, {69, 0xC000, 8},  {69, 0xFFFF, 8},  {0, 0, 18},       {0, 0x3000, 18},
      {0, 0x3001, 15},  {0, 0x4000, 15},  {0, 0x7FFF, 15},  {0, 0x8000, 22},  {0, 0xBFFF, 22},
      {0, 0xC000, 18},  {0, 0xFFFF, 18},  {68, 0x4000, 15}, {70, 0xC000, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 0x10000 + c.d);
    set_step(0);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 640, 3);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    psp_store_u32(ACTOR + 500, 0x12340000 + 1000);  // only the low 16 bits make the way
    goal = 0xABC0000 + ((1000 + c.d) & 0xFFFF);
    step(gt::actor_subaction_turn_to_point_by_motion::address);
    EXPECT_EQ(take(), Events{"start " + str(c.record) + " 0 0"});
    EXPECT_EQ(psp_load_u32(ACTOR + 1124), (1000 + c.d) & 0xFFFF);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFDu);
    EXPECT_EQ(step_byte(), 1u);
  }
}

TEST_F(SpinsTest, TurnByMotionTurnsAtTheMotionsRateUntilItsFrame) {
  const struct {
    u32 code;
    u32 yaw, goal;
    u32 yaw_after;  // after one call
    f32 frame;      // the frame its turn ends at
  } cases[] = {
      {1018, 0, 1000, 1000, 26.0f},          // within one step of 1260: (1000 + 1260) < 2520
      {1018, 0, 1260, 1260, 26.0f},          // exactly one step
      {1018, 0, 1261, 1260, 26.0f},
      {1018, 0, 0xF000, 0x10000 - 1260, 26.0f},  // the negative way, kept to 16 bits
      {1007, 0, 5000, 682, 48.0f},
      {1008, 0, 5000, 682, 48.0f},
      {1007, 0, 682, 682, 48.0f},
      {1022, 0, 0xFF00, 0xFF00, 30.0f},      // 256 units back: (0xFF00 + 2184) & 0xFFFF < 4368
      {1022, 0, 0xF000, 0x10000 - 2184, 30.0f},
      {1015, 0x70000, 10000, 2184, 30.0f},   // the yaw is kept to 16 bits
      {1000, 0, 10000, 2184, 30.0f},
      {1018, 5, 5, 5, 26.0f},                // at the goal
      {1018, 0, 0x8000, 0x10000 - 1260, 26.0f},  // half a turn away goes the negative way
      {1018, 0, 0x7FFF, 1260, 26.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code * 0x100000 + c.goal);
    set_step(1);
    frame = 0;
    tested.clear();
    psp_store_u16(ACTOR + 804, c.code);
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_u32(ACTOR + 1124, c.goal);
    step(gt::actor_subaction_turn_to_point_by_motion::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), c.yaw_after);
    EXPECT_EQ(tested, std::vector<f32>{c.frame});
    EXPECT_EQ(step_byte(), 1u);
    frame = c.frame;
    step(gt::actor_subaction_turn_to_point_by_motion::address);
    EXPECT_EQ(step_byte(), 2u);  // the frame ends the turn, reached or not
  }
  // The gate byte holds the turn and its frame test.
  set_step(1);
  psp_store_u8(ACTOR + 190, 1);
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u32(ACTOR + 1124, 5000);
  tested.clear();
  step(gt::actor_subaction_turn_to_point_by_motion::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0u);
  EXPECT_TRUE(tested.empty());
  psp_store_u8(ACTOR + 190, 0);
  // Step 2 waits for the motion, then action (0, 1) with step 3 stored.
  set_step(2);
  playing(true);
  step(gt::actor_subaction_turn_to_point_by_motion::address);
  EXPECT_TRUE(events.empty());
  playing(false);
  step(gt::actor_subaction_turn_to_point_by_motion::address);
  EXPECT_EQ(take(), Events{"change 0 1 0"});
  EXPECT_EQ(steps_at_change, std::vector<u32>{3});
  set_step(3);
  step(gt::actor_subaction_turn_to_point_by_motion::address);
  EXPECT_TRUE(events.empty());
}

}  // namespace
