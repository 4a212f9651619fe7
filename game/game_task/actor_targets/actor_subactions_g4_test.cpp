// Action group 4: the switch, the launch that lands and rises, the gauge-2 hold and motions 65
// and 64.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

constexpr u32 G4_CASES[6] = {0x09add714, 0x09add724, 0x09add734, 0x09add744, 0x09add754, 0x09add764};

class SubactionsG4Test : public ActorStepTest {
 protected:
  std::vector<u32> launch_flags;  // the a1 each launch got

  void SetUp() override {
    ActorStepTest::SetUp();
    track(gt::actor_begin_action::address, "begin");
    track(gt::actor_gauge0_raise_threshold::address, "raise0");
    track(gt::actor_gauge2_end::address, "end2");
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      log("behaviour");
    });
    fake_throw_moves("move");
  }
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  void launch(u32 flag) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = flag;
    run(gt::actor_subaction_launch_land_rise::address);
  }
};

TEST_F(SubactionsG4Test, SwitchRunsTheTableCaseWithTheLaunchFlag) {
  const Events shows[6] = {{"start 60 0 0", "begin"},
                           {"start 61 0 0", "begin"},
                           {"start 62 0 0", "clear", "begin"},            // the plain launch
                           {"motion 68 0 0", "end2", "begin"},
                           {"start 65 0 0", "begin"},
                           {"start 62 0 0", "raise0", "clear", "begin"}};  // the flagged launch
  for (u32 s = 0; s < 6; ++s) psp_store_u32(0x09C0D1C8 + 4 * s, G4_CASES[5 - s]);
  // A stack below the top, in the fixture's pattern: a return address reloaded from the wrong
  // slot stands out.
  reg(R_SP) = STACK_TOP - 0x100;
  for (u32 s = 0; s < 9; ++s) {
    SCOPED_TRACE(s);
    events.clear();
    set_step(0);
    psp_store_u8(ACTOR + 664, 4);
    psp_store_u8(ACTOR + 665, s);
    psp_store_u8(ACTOR + 1120, 0xEE);
    psp_store_u8(ACTOR + 1121, 0xEE);
    psp_store_u8(ACTOR + 1206, 0);
    step(gt::actor_subaction_switch_g4::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0xEEu);  // no pair is recorded
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), 0xEEu);
    EXPECT_EQ(take(), s < 6 ? shows[5 - s] : Events{});
    EXPECT_EQ(step_byte(), s < 6 ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), s == 0 ? 2u : 0u);  // entry 5 (the flagged launch)
  }
}

TEST_F(SubactionsG4Test, LaunchThrowsFallsLandsWaitsAndRises) {
  // A clear that leaves velocity x as it was: the launch stores its own 0.0 there.
  fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
    for (u32 o = 580; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
    psp_store_u32(ACTOR + 576, 0x12345678);
    log("clear");
  });
  for (u32 flag : {0u, 1u, 0x10001u, 2u, 0xFFFF0000u}) {
    SCOPED_TRACE(flag);
    const bool flagged = (flag & 0xFFFF) == 1;
    events.clear();
    steps_at_change.clear();
    set_step(0);
    psp_store_u16(ACTOR + 864, 0x9000);
    psp_store_u32(ACTOR + 500, 5);
    psp_store_u8(ACTOR + 1206, 0);
    psp_store_u32(ACTOR + 1952, 9);
    psp_store_u32(ACTOR + 1960, 9);
    psp_store_float(ACTOR + 516, 0.0f);
    psp_store_float(ACTOR + 716, -30.0f);
    launch(flag);
    EXPECT_EQ(take(), flagged ? (Events{"start 62 0 0", "raise0", "clear", "begin"})
                              : (Events{"start 62 0 0", "clear", "begin"}));
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x11000u);  // 0x9000 + 0x8000, not kept to 16 bits
    EXPECT_EQ(f(576), 0.0f);
    EXPECT_EQ(f(580), 17.0f);
    EXPECT_EQ(f(584), -20.0f);
    EXPECT_EQ(f(592), 0.0f);
    EXPECT_EQ(f(596), -2.38f);
    EXPECT_EQ(f(600), 0.11f);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1952), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1960), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), flagged ? 2u : 0u);
    // The fall: a move per pass, then the landing height.
    u32 passes = 0;
    while (step_byte() == 1 && passes < 100) {
      psp_store_u32(ACTOR + 500, 0x11000 + passes);  // the move takes the yaw of its pass
      launch(flag);
      ++passes;
    }
    // y after move k: 17 k - 1.19 k (k - 1): -13.6 after the 16th move, -34.68 after the 17th.
    EXPECT_EQ(passes, 17u);
    EXPECT_LE(f(516), -30.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 90u);
    EXPECT_EQ(events.back(), "start 63 0 0");
    EXPECT_EQ(events.size(), 18u);  // 17 moves and the landing motion
    take();
    for (u32 i = 0; i < 89; ++i) launch(flag);
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_TRUE(events.empty());
    launch(flag);  // stores 0
    EXPECT_EQ(take(), Events{"start 64 0 0"});
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), flagged ? 2u : 0u);
    playing(true);
    launch(flag);
    EXPECT_TRUE(events.empty());
    // Every pass that finds the motion over returns to (0, 1); the step byte stays 3.
    fake_fn(CHANGE, [this] { log("change"); });
    playing(false);
    launch(flag);
    launch(flag);
    EXPECT_EQ(take(), (Events{"change", "change"}));
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
    set_step(4);
    launch(flag);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), flagged ? 2u : 0u);  // the flagged mark on every pass
    fake_fn(CHANGE, [this] {
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      steps_at_change.push_back(step_byte());
      set_step(0);
    });
  }
}

TEST_F(SubactionsG4Test, LaunchBrakesUntilTheZVelocityTurnsAndLandsAtOnceFromBelow) {
  // z velocity -20.0 gains 0.11 a move until the product test clears the braking.
  set_step(0);
  psp_store_float(ACTOR + 516, 0.0f);
  psp_store_float(ACTOR + 716, -1.0e9f);
  launch(0);
  u32 moves = 0;
  while (f(600) != 0.0f && moves < 400) {
    launch(0);
    ++moves;
  }
  EXPECT_GE(f(584), 0.0f);
  EXPECT_LT(f(584) - 0.11f, 0.0f);  // cleared on the first move after it reached or crossed 0
  EXPECT_GT(moves, 150u);
  // Already at or below the landing height: lands on the first move.
  set_step(0);
  psp_store_float(ACTOR + 516, -50.0f);
  psp_store_float(ACTOR + 716, 0.0f);
  launch(0);
  take();
  launch(0);
  EXPECT_EQ(take(), (Events{"move", "start 63 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(SubactionsG4Test, Gauge2HoldLastsTheCountItFinds) {
  const struct {
    u32 countdown;
    u32 passes;  // passes of step 1, each with one behaviour call
  } cases[] = {{0, 1}, {0xFFFFFFF0u, 1}, {1, 1}, {2, 2}, {30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.countdown);
    events.clear();
    steps_at_change.clear();
    set_step(0);
    psp_store_u8(ACTOR + 975, 0);
    psp_store_u8(ACTOR + 1315, 0);
    step(gt::actor_subaction_gauge2_end_hold::address);
    EXPECT_EQ(take(), (Events{"motion 68 0 0", "end2", "begin"}));  // no layer-1 copy
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
    psp_store_u32(ACTOR + 1044, c.countdown);
    psp_store_u8(ACTOR + 975, 0);
    const u32 n = step_until_change(gt::actor_subaction_gauge2_end_hold::address, 100);
    EXPECT_EQ(n, c.passes);
    Events expected(c.passes, "behaviour");
    expected.push_back("change 0 10 4");
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(steps_at_change, std::vector<u32>{2});
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 4u);
    set_step(2);
    psp_store_u8(ACTOR + 975, 0);
    step(gt::actor_subaction_gauge2_end_hold::address);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 4u);  // on every pass
  }
}

TEST_F(SubactionsG4Test, Motions65Then64ThenAction01) {
  step(gt::actor_subaction_play_motions_65_64::address);
  EXPECT_EQ(take(), (Events{"start 65 0 0", "begin"}));
  playing(true);
  step(gt::actor_subaction_play_motions_65_64::address);
  EXPECT_TRUE(events.empty());
  playing(false);
  step(gt::actor_subaction_play_motions_65_64::address);
  EXPECT_EQ(take(), Events{"start 64 0 0"});
  EXPECT_EQ(step_byte(), 2u);
  playing(true);
  step(gt::actor_subaction_play_motions_65_64::address);
  EXPECT_TRUE(events.empty());
  playing(false);
  step(gt::actor_subaction_play_motions_65_64::address);
  EXPECT_EQ(take(), Events{"change 0 1 0"});
  EXPECT_EQ(steps_at_change, std::vector<u32>{3});
  set_step(3);
  step(gt::actor_subaction_play_motions_65_64::address);
  EXPECT_TRUE(events.empty());
}

}  // namespace
