// A fixture for the em75 motion-event handlers: the dispatcher runs for real with the layer-0 code
// in the work block, its handlers and its exit included (the fixture sees the exit restore s0 to s2
// and ra and release the 432-byte frame); the spawners log what they were asked for.
#pragma once

#include <bit>
#include <sstream>
#include <tuple>
#include <vector>

#include "game/em75/monster/step_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace em75_test {

constexpr u32 MANAGER = 0x08D70000;
constexpr u32 WORK_AREA = 0x08D80000;

class MotionEventTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    namespace em = game::em75;
    namespace gs = game::game_sub;
    namespace gt = game::game_task;
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    auto spawn = [this](const char* what, int args) {
      return [this, what, args] {
        EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
        std::ostringstream s;
        s << what;
        const int order[] = {R_A1, R_A2, R_A3, R_T0};
        for (int i = 0; i < args; ++i) s << " " << guest_regs.r[order[i]];
        s << " x" << guest_regs.f[12];
        log.push_back({s.str(), 0});
      };
    };
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, spawn("c0d_s", 2));
    fake_fn(gs::spawn_class0d_at_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      log.push_back({"c0d " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " x" +
                         fmt(guest_regs.f[12]),
                     0});
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"c14 " + std::to_string(guest_regs.r[R_A1]) + " x" + fmt(guest_regs.f[12]), 0});
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(guest_regs.r[R_T0] + i), 0u);
      log.push_back({"c14b " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " " +
                         std::to_string(guest_regs.r[R_A3]) + " x" + fmt(guest_regs.f[12]),
                     0});
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"task_a", guest_regs.r[R_A2]});
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_POSITION);
      log.push_back({"task07", guest_regs.r[R_A3]});
    });
    logged(em::em75_spawn_kind75_joint_effects::address, "effect");
    // The frame tests answer from crossed and reached as the step fixture's do, note each frame
    // asked for (reached tests negated) and leave a0 with every bit set, so a handler that runs on
    // into another shows.
    for (auto [address, answers, sign] : {std::tuple<u32, std::set<f32>*, f32>{game::eboot::animation_frame_window_test::address, &crossed, 1.0f},
                                          {game::eboot::animation_frame_reached_test::address, &reached, -1.0f}}) {
      fake_fn(address, [this, answers, sign] {
        EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
        EXPECT_EQ(guest_regs.r[R_A1], 0u);
        tested.push_back(sign * guest_regs.f[12]);
        guest_regs.r[R_V0] = answers->count(guest_regs.f[12]) ? 1 : 0;
        guest_regs.r[R_A0] = 0xFFFFFFFF;  // what a callee may leave, for the gates that test a0
      }, {regs(R_V0, R_A0)});
    }
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = random;
    });
  }
  static std::string fmt(f32 v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  // One update of the dispatcher with layer-0 code CODE for kind K.
  Log update(u32 code, u32 k = 75) {
    kind(k);
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, code);
    log.clear();
    tested.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + 1936;
    call(game::em75::em75_motion_event_dispatch::address);
    return log;
  }
  void flags(u32 f) { psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, f); }
  void countdown(u32 c) { psp_store_u16(ACTOR + EM75_MONSTER_EFFECT_COUNTDOWN, c); }
  u32 countdown() { return psp_load_u16(ACTOR + EM75_MONSTER_EFFECT_COUNTDOWN); }

  std::vector<f32> tested;
  u32 random = 0;
};

}  // namespace em75_test
