// A fixture for the em75 motion-frame dispatcher of kinds 88 and 76: each step runs the real
// dispatcher with the kept layer-0 code, its handlers and its exit included (call() sees the exit
// give back s0, s1, f20 to f25, sp and ra); the frame tests answer from `passing` and note each
// frame asked for (reached tests negated).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace em75_test {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, TASKS = 0x08C10000, CAMERA = 0x08C20000;

class Em75MotionFrameTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? answer : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(-guest_regs.f[12]);
      reg(R_V0) = reached;
    });
  }
  // One game step of the dispatcher with kept code CODE. The saved registers hold values no
  // handler uses, so an exit that fails to give one back fails call()'s check.
  void run(u32 code) {
    log.clear();
    tested.clear();
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + EM75_MONSTER_ACTION_WORK;
    reg(R_S0) = 0x50505050;
    reg(R_S1) = 0x51515151;
    for (int f = 20; f <= 25; ++f) guest_regs.f[f] = -3.25f * static_cast<f32>(f);
    call(em::em75_motion_frame_dispatch::address);
  }
  std::vector<std::string> log;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 answer = 1, reached = 0;
};

}  // namespace em75_test
