// The projectile volleys: the shot timing from the frame table, the point at joint 2 with the
// variant's turned offset and the seed's scatter, the list's end and the limits of each volley.
#include <cmath>

#include "game/em75/monster/effect_forms.h"
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MANAGER = 0x08D70000;
constexpr u32 LIST = 0x08C70000;

class VolleyActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      psp_store_float(guest_regs.r[R_A1], 100.0f);
      psp_store_float(guest_regs.r[R_A1] + 4, 50.0f);
      psp_store_float(guest_regs.r[R_A1] + 8, 200.0f);
      log.push_back({"joint", 0});
    });
    fake_fn(gt::spawn_task_object_em75_d::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 1u);
      EXPECT_EQ(guest_regs.f[12], 3.0f);
      const u32 p = guest_regs.r[R_A2];
      EXPECT_EQ(p, GuestTest::STACK_TOP - 48 + 32);  // the point in the volley's 48-byte frame
      shots.push_back({psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8)});
      log.push_back({"shot", 0});
    });
    noted(em::em75_action_finish_0_25::address, "finish 0,25");
    fake_fn(em::em75_spawn_class23_on_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.8f);
      log.push_back({"class23", 0});
    });
    // Variant 3's list: offset records 2, 0, 5, then the end.
    psp_store_u32(EM75_VOLLEY_SHOT_LISTS + 12, LIST);
    const u8 list[] = {2, 0, 5, 0xFF};
    for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, list[i]);
    for (u32 e = 0; e < 8; ++e) {
      psp_store_float(EM75_VOLLEY_OFFSETS + 8 * e, 10.0f * e);
      psp_store_float(EM75_VOLLEY_OFFSETS + 8 * e + 4, 1.0f + e);
    }
    const s16 times[] = {0, 3, 5, 9};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(EM75_VOLLEY_SHOT_UPDATES + 2 * i, static_cast<u16>(times[i]));
    kind(76);
  }
  // The guest's point for shot index i of list entry e with seed and yaw.
  std::vector<f32> expected(u32 i, u32 e, u32 seed, u32 yaw) {
    f32 s, c;
    game::em75::effect::vfpu_sin_cos(game::em75::effect::radians(yaw), s, c);
    const f32 x = 10.0f * e, z = 1.0f + e;
    f32 px = 100.0f + (x * c + z * s), py = 50.0f, pz = 200.0f + (z * c - x * s);
    u32 r = seed;
    for (u32 n = i & 7; n > 0; --n) {
      if (r == 0) r = 1;
      r = r * 176 % 65363;
    }
    game::em75::effect::vfpu_sin_cos(game::em75::effect::radians(r), s, c);
    const f32 d = static_cast<f32>(r & 0xFF);
    px = px + (0.0f * c + d * s);
    pz = pz + (d * c - 0.0f * s);
    return {px, py, pz};
  }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  std::vector<std::vector<f32>> shots;
};

TEST_F(VolleyActionsTest, VolleyAShootsOnItsUpdatesAndEndsWithTheList) {
  const u32 F = em::em75_action_volley_a::address;
  dirty_start();
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 9);
  EXPECT_EQ(at(F, 0, 3), Log{motion(92)});
  expect_started(1);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 0u);
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x1234);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x14000);
  // Count 0: the first shot at once; then at counts 3 and 5 (the list ends at its third shot).
  std::vector<u32> shot_calls;
  for (u32 call = 0; call < 6; ++call) {
    const Log l = at(F, 1, 3);
    if (!l.empty()) shot_calls.push_back(call);
    if (call == 5) { EXPECT_EQ(l, (Log{{"joint", 0}, {"shot", 0}, {"finish 0,25", 0}})); }
  }
  EXPECT_EQ(shot_calls, (std::vector<u32>{0, 3, 5}));
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0], expected(0, 2, 0x1234, 0x14000));
  EXPECT_EQ(shots[1], expected(1, 0, 0x1234, 0x14000));
  EXPECT_EQ(shots[2], expected(2, 5, 0x1234, 0x14000));
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 2u);
}

TEST_F(VolleyActionsTest, VolleyALimitAndOtherKinds) {
  const u32 F = em::em75_action_volley_a::address;
  // At the limit: the finish on every call of step 1, twice when the list ends there too.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 599);
  psp_store_u16(EM75_VOLLEY_SHOT_UPDATES + 4, 599);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 2);
  EXPECT_EQ(at(F, 1, 3), (Log{{"joint", 0}, {"shot", 0}, {"finish 0,25", 0}, {"finish 0,25", 0}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 650);
  EXPECT_EQ(at(F, 1, 3), (Log{{"finish 0,25", 0}}));
  // Kind 75 computes the point but creates nothing.
  kind(75);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 0);
  EXPECT_EQ(at(F, 1, 3), (Log{{"joint", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 1u);
  // Two equal entries in a row: the second never fires.
  psp_store_u16(EM75_VOLLEY_SHOT_UPDATES + 2, 0);
  EXPECT_EQ(at(F, 1, 3), Log{});
  EXPECT_EQ(at(F, 1, 3), Log{});
  EXPECT_EQ(at(F, 7, 3), Log{});
}

TEST_F(VolleyActionsTest, SeedZeroAndTheSeedSteps) {
  const u32 F = em::em75_action_volley_a::address;
  // A variant read as a signed byte: 0x103 is variant 3.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 0);
  EXPECT_EQ(at(F, 1, 0x103), (Log{{"joint", 0}, {"shot", 0}}));
  EXPECT_EQ(shots[0], expected(0, 2, 0, 0));  // n = 0 keeps the seed 0: no scatter
  EXPECT_EQ(shots[0], (std::vector<f32>{120.0f, 50.0f, 203.0f}));  // record 2: (20, 3) unturned
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  EXPECT_EQ(at(F, 1, 3), (Log{{"joint", 0}, {"shot", 0}}));
  EXPECT_EQ(shots[1], expected(1, 0, 0, 0));  // one step from 0: r = 176
}

TEST_F(VolleyActionsTest, VolleyBWaitsForFrame200AndFinishesWithTheMotion) {
  const u32 F = em::em75_action_volley_b::address;
  dirty_start();
  EXPECT_EQ(at(F, 0, 3), Log{motion(46)});
  expect_started();
  reached = {};
  EXPECT_EQ(at(F, 1, 3), Log{});
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 40);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 4);
  reached = {200.0f};
  EXPECT_EQ(at(F, 1, 3), Log{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 0u);
  running(true);
  crossed = {222.0f};
  EXPECT_EQ(at(F, 2, 3), (Log{{"class23", 0}, {"joint", 0}, {"shot", 0}}));
  crossed = {};
  for (u32 i = 1; i < 5; ++i) at(F, 2, 3);
  EXPECT_EQ(at(F, 2, 3), (Log{{"joint", 0}, {"shot", 0}}));  // count 5: the list ends
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(F, 3, 3), Log{});
  running(false);
  EXPECT_EQ(at(F, 3, 3), Log{FINISH});
  EXPECT_EQ(step(), 4u);
  // The motion ending before the list: the finish from step 2.
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(at(F, 2, 3), Log{FINISH});
  EXPECT_EQ(step(), 3u);
}

}  // namespace
