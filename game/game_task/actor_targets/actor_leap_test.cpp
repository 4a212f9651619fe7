// The leap: take-off at frame 26, the flight frozen at frame 36, the landing on the floor and the
// landing motion at frame 44.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

constexpr u32 MAP = 0x08C78000;

class LeapTest : public ActorStepTest {
 protected:
  f32 frame = 0;   // layer 0's current frame
  f32 floor = 0;   // what the floor query stores
  u32 moves = 0;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x09D1A060, MAP);
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= frame && psp_load_u8(ACTOR + 190) == 0 ? 1 : 0;
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    // The move as the actor core's, without the rotation: position += velocity, then velocity
    // += acceleration; it checks the triple it is given.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      EXPECT_EQ(psp_load_u32(ACTOR + 1952), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + 1956), psp_load_u32(ACTOR + 500));
      EXPECT_EQ(psp_load_u32(ACTOR + 1960), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(ACTOR + 512 + i, psp_load_float(ACTOR + 512 + i) + psp_load_float(ACTOR + 576 + i));
        psp_store_float(ACTOR + 576 + i, psp_load_float(ACTOR + 576 + i) + psp_load_float(ACTOR + 592 + i));
      }
      ++moves;
    });
    fake_fn(gs::floor_height_query::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + 512);
      EXPECT_EQ(reg(R_A3), ACTOR + 716);
      psp_store_float(reg(R_A3), floor);
      log("floor");
    });
  }
  f32 y() { return psp_load_float(ACTOR + 516); }
  void take_off() {
    for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0xDEADBEEF);
    psp_store_u32(ACTOR + 1952, 7);
    psp_store_u32(ACTOR + 1960, 7);
    psp_store_u8(ACTOR + 640, 5);
    psp_store_u32(ACTOR + 500, 0x12345);
    set_step(0);
    step(gt::actor_subaction_leap::address);
  }
};

TEST_F(LeapTest, TakeOffSetsTheFlight) {
  take_off();
  EXPECT_EQ(take(), (Events{"motion 20 0 0", "clear"}));  // actor_set_motion itself: no layer-1 copy
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 576), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 580), 75.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), 50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 592), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -10.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 600), 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1952), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1960), 0u);
  EXPECT_EQ(moves, 0u);
}

TEST_F(LeapTest, FlightFromFrame26HeldAt36UntilTheLanding) {
  take_off();
  take();
  psp_store_float(ACTOR + 516, 100.0f);
  floor = 80.0f;
  // Before frame 26: no move, no landing, yet the floor query runs on every call.
  frame = 25.0f;
  for (int i = 0; i < 3; ++i) step(gt::actor_subaction_leap::address);
  EXPECT_EQ(take(), (Events{"floor", "floor", "floor"}));
  EXPECT_EQ(moves, 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 716), 80.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  psp_store_float(ACTOR + 516, 70.0f);  // below the floor, but no move: no landing
  step(gt::actor_subaction_leap::address);
  EXPECT_EQ(step_byte(), 1u);
  psp_store_float(ACTOR + 516, 100.0f);
  // From frame 26 one move per call: y 100, 175, 240, 295, 340, 375, 400, 415, 420, 415, ...
  frame = 26.0f;
  psp_store_float(ACTOR + 1200, 1.0f);
  step(gt::actor_subaction_leap::address);
  EXPECT_EQ(y(), 175.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  frame = 36.0f;
  step(gt::actor_subaction_leap::address);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);  // the animation is held while in the air
  u32 calls = 2;
  while (step_byte() == 1 && calls < 100) {
    step(gt::actor_subaction_leap::address);
    ++calls;
  }
  // Down through 80 on the 17th move, which takes y from 100 to 15.
  EXPECT_EQ(calls, 17u);
  EXPECT_EQ(moves, 17u);
  EXPECT_EQ(y(), 80.0f);  // set to the floor exactly
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  EXPECT_EQ(step_byte(), 2u);
  // The landing motion at frame 44, from frame 10 with 4 blend frames.
  take();
  step(gt::actor_subaction_leap::address);
  EXPECT_TRUE(events.empty());
  frame = 44.0f;
  step(gt::actor_subaction_leap::address);
  EXPECT_EQ(take(), Events{"motion 14 4 10"});
  EXPECT_EQ(step_byte(), 3u);
  playing(true);
  step(gt::actor_subaction_leap::address);
  EXPECT_TRUE(events.empty());
  playing(false);
  step(gt::actor_subaction_leap::address);
  EXPECT_EQ(take(), Events{"change 0 1 0"});
  EXPECT_EQ(steps_at_change, std::vector<u32>{4});
  set_step(4);
  step(gt::actor_subaction_leap::address);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(moves, 17u);
}

TEST_F(LeapTest, LandingCases) {
  const struct {
    f32 start_y, floor, at;
    u32 calls;   // calls of step 1 until the landing (y after move k: 75 k - 5 k (k - 1))
  } cases[] = {
      {0.0f, 200.0f, 40.0f, 1},  // a floor above the take-off point: lands on the first move
      {0.0f, 75.0f, 26.0f, 1},   // exactly on the floor after the first move
      {0.0f, 74.0f, 26.0f, 16},  // 75 after the 15th move, 0 after the 16th
      {0.0f, 0.0f, 35.0f, 16},
      {10.0f, -30.0f, 36.0f, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    moves = 0;
    take_off();
    psp_store_float(ACTOR + 516, c.start_y);
    psp_store_float(ACTOR + 1200, 1.0f);
    floor = c.floor;
    frame = c.at;
    u32 calls = 0;
    while (step_byte() == 1 && calls < 100) {
      step(gt::actor_subaction_leap::address);
      ++calls;
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(y(), c.floor);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  }
  // With the gate byte set no frame test passes: no take-off, no move, the floor query goes on.
  take_off();
  take();
  psp_store_u8(ACTOR + 190, 1);
  frame = 50.0f;
  moves = 0;
  for (int i = 0; i < 3; ++i) step(gt::actor_subaction_leap::address);
  EXPECT_EQ(moves, 0u);
  EXPECT_EQ(take(), (Events{"floor", "floor", "floor"}));
  EXPECT_EQ(step_byte(), 1u);
}

}  // namespace
