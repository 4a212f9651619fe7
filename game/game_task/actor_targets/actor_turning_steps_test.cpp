// The turning step routines of action group 1.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MANAGER = 0x08C78000;

class TurningStepsTest : public ActorStepTest {
 protected:
  u32 goal = 0;        // what yaw_between_points answers
  f32 per_pass = 0;    // the forward displacement of the motion on each pass
  bool window = false;  // what animation_frame_window_test answers

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      log("yaw");
      reg(R_V0) = goal;
    });
    // The smoothed turn runs for real: its displacement comes from the motion, its turn (byte
    // +1591) from yaw_between_points.
    fake_fn(gt::actor_root_motion_scaled::address, [this] { psp_store_float(reg(R_A1) + 8, per_pass); });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 20.0f);
      log("window");
      reg(R_V0) = window ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), 22u);
      log("spawn");
      reg(R_V0) = 0;  // no object: the attempt still counts
    });
    track(eb::actor_flags_set::address, "flag");
  }
  // The smoothed turn's distance left (+1900) and whether it turns (+1591).
  void approach(f32 left, bool turning) {
    psp_store_float(ACTOR + 1900, left);
    psp_store_u8(ACTOR + 1591, turning ? 1 : 0);
  }
};

TEST_F(TurningStepsTest, TurnToPointTakesAtMost256PerCallTheShorterWay) {
  struct Case {
    u32 yaw, goal;   // the goal as yaw_between_points answers it (only its low 16 bits count)
    u32 calls;       // calls of step 1 until the action changes
    u32 final_yaw;
  };
  const Case cases[] = {
      {1000, 1000, 1, 1000},                     // straight ahead
      {0x10000 + 1000, 0x30000 + 1000, 1, 0x10000 + 1000},  // equal modulo 65536
      {0, 0x8000, 129, 0xFFFF8000},              // behind: subtracts, 128 x 256 then a step of 0
      {0, 300, 2, 300},                          // 256, then 44
      {0, 256, 2, 256},                          // exactly 256: one more call with a step of 0
      {0, 255, 1, 255},
      {65500, 100, 1, 65636},                    // d = 136: the word is not wrapped
      {5000, 4000, 4, 4000},                     // the negative way: 256, 256, 256, 232
      {0, 0x7FFF, 128, 0x7FFF},                  // the positive way at the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    events.clear();
    set_step(0);
    goal = c.goal;
    psp_store_u32(ACTOR + 500, c.yaw);
    step(gt::actor_subaction_turn_to_point::address);
    EXPECT_EQ(take(), (std::vector<std::string>{"yaw", "start 9 0 0"}));
    EXPECT_EQ(psp_load_u32(ACTOR + 1124), c.goal & 0xFFFF);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), c.yaw);  // the first call does not turn
    steps_at_change.clear();
    EXPECT_EQ(step_until_change(gt::actor_subaction_turn_to_point::address, 500), c.calls);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), c.final_yaw);
    EXPECT_EQ(take(), (std::vector<std::string>{"change 0 1 0"}));
    EXPECT_EQ(steps_at_change, std::vector<u32>{2});
  }
  // The goal is read from +1124 on every call, and a later step does nothing.
  set_step(1);
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u32(ACTOR + 1124, 1000);
  step(gt::actor_subaction_turn_to_point::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 256u);
  set_step(2);
  step(gt::actor_subaction_turn_to_point::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 256u);
  EXPECT_TRUE(events.empty());
}

TEST_F(TurningStepsTest, SmoothedTurnsWaitForTheTurnAndThenTheirMotions) {
  const struct {
    u32 routine;
    u32 record;
    bool closing;  // a closing motion 14 after the turn
  } routines[] = {{gt::actor_subaction_turn_motion9::address, 9, false},
                  {gt::actor_subaction_turn_motion10::address, 10, true},
                  {gt::actor_subaction_turn_motion11::address, 11, true}};
  for (const auto& r : routines) {
    SCOPED_TRACE(r.record);
    events.clear();
    steps_at_change.clear();
    set_step(0);
    playing(true);
    step(r.routine);
    EXPECT_EQ(take(), std::vector<std::string>{"start " + str(r.record) + " 0 0"});
    EXPECT_EQ(step_byte(), 1u);
    // The turn: 64 units a call toward the target (yaw_between_points), while 1.0 is left.
    approach(1.0f, true);
    per_pass = 0.6f;
    goal = 1000;
    psp_store_u32(ACTOR + 500, 0);
    step(r.routine);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 64u);
    EXPECT_EQ(step_byte(), 1u);
    step(r.routine);  // 0.4 - 0.6: the turn is over
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 128u);
    if (!r.closing) {
      EXPECT_EQ(take(), (std::vector<std::string>{"yaw", "yaw", "change 0 1 0"}));
      EXPECT_EQ(steps_at_change, std::vector<u32>{2});
      continue;
    }
    // Over while the motion plays: the turn goes on being called until the motion ends.
    EXPECT_EQ(step_byte(), 1u);
    step(r.routine);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 192u);
    playing(false);
    step(r.routine);
    EXPECT_EQ(take(), (std::vector<std::string>{"yaw", "yaw", "yaw", "yaw", "start 14 4 0"}));
    EXPECT_EQ(step_byte(), 2u);
    playing(true);
    step(r.routine);
    EXPECT_EQ(step_byte(), 2u);
    playing(false);
    step(r.routine);
    EXPECT_EQ(take(), std::vector<std::string>{"change 0 1 0"});
    EXPECT_EQ(steps_at_change, std::vector<u32>{3});
    set_step(3);
    step(r.routine);
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(TurningStepsTest, TurnAndMotionOverOnOneCallAndTheDistanceCountsWithoutATurn) {
  // Both over on the first call of step 1: the closing motion starts at once.
  approach(0.0f, false);
  per_pass = 0.0f;
  playing(false);
  set_step(1);
  step(gt::actor_subaction_turn_motion10::address);
  EXPECT_EQ(take(), std::vector<std::string>{"start 14 4 0"});
  // With no turn to make (+1591 clear) the motion's displacement still uses up the distance.
  approach(0.5f, false);
  per_pass = 1.0f;
  const struct {
    u32 routine;
    u32 step;  // changed to (0, 1), or on to the closing motion
  } routines[] = {{gt::actor_subaction_turn_motion9::address, 0}, {gt::actor_subaction_turn_motion11::address, 2}};
  for (const auto& r : routines) {
    approach(0.5f, false);
    set_step(1);
    step(r.routine);
    EXPECT_EQ(step_byte(), r.step);
    EXPECT_FALSE(take().empty());
  }
  approach(1.5f, false);
  set_step(1);
  step(gt::actor_subaction_turn_motion9::address);
  EXPECT_EQ(psp_load_float(ACTOR + 1900), 0.5f);
  EXPECT_TRUE(events.empty());
}

TEST_F(TurningStepsTest, Kind69SpawnsOnceWhenLayer0PassesFrame20) {
  const struct {
    u32 routine;
    const char* closing_flag;  // what follows the closing motion's start
  } routines[] = {{gt::actor_subaction_turn_motion11::address, nullptr},
                  {gt::actor_subaction_turn_motion11_flag::address, "flag"}};
  for (const auto& r : routines) {
    for (u32 kind : {69u, 68u, 0u}) {
      SCOPED_TRACE(kind);
      events.clear();
      psp_store_u8(ACTOR + 488, kind);
      psp_store_u8(ACTOR + 470, 7);
      set_step(0);
      playing(true);
      step(r.routine);
      EXPECT_EQ(psp_load_u8(ACTOR + 470), 0u);
      take();
      approach(10.0f, false);
      window = false;
      step(r.routine);
      window = true;
      step(r.routine);
      step(r.routine);
      if (kind == 69) {
        EXPECT_EQ(take(), (std::vector<std::string>{"window", "window", "spawn"}));
        EXPECT_EQ(psp_load_u8(ACTOR + 470), 1u);
      } else {
        EXPECT_TRUE(take().empty());
        EXPECT_EQ(psp_load_u8(ACTOR + 470), 0u);
      }
      approach(0.0f, false);
      playing(false);
      step(r.routine);
      std::vector<std::string> closing = {"start 14 4 0"};
      if (r.closing_flag != nullptr) closing.push_back(r.closing_flag);
      EXPECT_EQ(take(), closing);
    }
  }
  // The flag call sets 0x20000 of the flag set.
  fake_fn(eb::actor_flags_set::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x20000u);
    log("flag");
  });
  set_step(1);
  step(gt::actor_subaction_turn_motion11_flag::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"start 14 4 0", "flag"}));
}

}  // namespace
