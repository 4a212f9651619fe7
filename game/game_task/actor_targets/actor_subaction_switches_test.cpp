// The sub-action switches of action groups 1 and 3: each sub-action reaches its step routine,
// which shows itself by what its first two passes do.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

constexpr u32 G1_CASES[15] = {0x09adcf1c, 0x09adcf2c, 0x09adcf3c, 0x09adcf4c, 0x09adcf5c,
                              0x09adcf6c, 0x09adcf7c, 0x09adcf8c, 0x09adcf9c, 0x09adcfac,
                              0x09adcfbc, 0x09adcfcc, 0x09adcfdc, 0x09adcfec, 0x09adcffc};

class SwitchesTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(gt::yaw_between_points::address, [this] {
      log("yaw");
      reg(R_V0) = 0;
    });
    fake_fn(gt::actor_root_motion_scaled::address, [] { psp_store_float(kit::reg(R_A1) + 8, 0.0f); });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      log("reached");
      reg(R_V0) = 0;
    });
    track(eb::actor_clear_velocity_acceleration::address, "clear");
    track(eb::actor_flags_set::address, "flag");
    fake_fn(gs::floor_height_query::address, [this] { log("floor"); });
    // The smoothed turns find their turn over at once.
    psp_store_u8(ACTOR + 1591, 0);
    psp_store_float(ACTOR + 1900, 0.0f);
  }
  // Two passes of the switch: step 0 with layer 0 playing, then one with it over.
  Events two_passes(u32 group, u32 subaction, u32 routine) {
    events.clear();
    set_step(0);
    psp_store_u32(ACTOR + 500, 0);
    psp_store_u8(ACTOR + 664, group);
    psp_store_u8(ACTOR + 665, subaction);
    psp_store_u8(ACTOR + 1120, 0xEE);
    psp_store_u8(ACTOR + 1121, 0xEE);
    playing(true);
    step(routine);
    playing(false);
    psp_store_u8(ACTOR + 665, subaction);  // a change of action in between would show here
    step(routine);
    return take();
  }
};

TEST_F(SwitchesTest, Group1RunsTheRoutineOfTheTableEntry) {
  const Events shows[15] = {
      {"yaw", "start 9 0 0", "change 0 1 0"},            // turn to the point
      {"start 9 0 0", "change 0 1 0"},                   // smoothed turn, motion 9
      {"start 10 0 0", "start 14 4 0"},                  // smoothed turn, motion 10
      {"start 11 0 0", "start 14 4 0"},                  // smoothed turn, motion 11
      {"start 12 0 0", "start 14 0 26"},
      {"start 13 0 0", "start 14 0 26"},
      {"start 15 0 0", "reached"},                       // spins
      {"start 22 0 0", "reached"},
      {"start 18 0 0", "change 0 1 0"},
      {"start 10 0 0", "start 14 4 0"},                  // 9 and 10 run the routines of 2 and 3
      {"start 11 0 0", "start 14 4 0"},
      {"start 12 0 0", "start 13 0 0"},
      {"yaw", "start 18 0 0", "reached"},                // turn by motion
      {"motion 20 0 0", "clear", "reached", "reached", "floor"},  // leap
      {"start 11 0 0", "start 14 4 0", "flag"},
  };
  // The table in the game's data decides which entry a sub-action reaches: reverse it so a
  // hard-coded order would show.
  for (u32 s = 0; s < 15; ++s) psp_store_u32(0x09C0D188 + 4 * s, G1_CASES[14 - s]);
  reg(R_SP) = STACK_TOP - 0x100;  // in the fixture's stack pattern: a wrong reload stands out
  for (u32 s = 0; s < 18; ++s) {
    SCOPED_TRACE(s);
    const Events e = two_passes(1, s, gt::actor_subaction_switch_g1::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), s);
    if (s >= 15) {
      EXPECT_TRUE(e.empty());
      EXPECT_EQ(step_byte(), 0u);
    } else {
      EXPECT_EQ(e, shows[14 - s]);
    }
  }
}

TEST_F(SwitchesTest, Group3TestsTheSubactionAgainst2Then1Then0) {
  const Events shows[3] = {{"start 38 0 0", "change 0 1 0"},
                           {"start 17 0 0", "start 14 0 26"},
                           {"start 20 0 0", "start 24 0 8"}};
  for (u32 s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    const Events e = two_passes(3, s, gt::actor_subaction_switch_g3::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), s);
    EXPECT_EQ(e, s < 3 ? shows[s] : Events{});
  }
  // The pair is copied whatever it is.
  psp_store_u8(ACTOR + 664, 200);
  psp_store_u8(ACTOR + 665, 255);
  step(gt::actor_subaction_switch_g3::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 1120), 200u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1121), 255u);
}

}  // namespace
