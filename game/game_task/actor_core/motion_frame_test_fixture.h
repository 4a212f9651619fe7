// A fixture for the monsters' motion-frame event routines: layer 0's frame tests answered from one
// current frame (the window test passes that frame only, the reached test every frame up to it),
// random stream 1 from a set value, and fakes that log each spawn as "name(a1,...)" in call order.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace motion_frame_test {

using Log = std::vector<std::string>;

constexpr u32 STATE = 0x08D80000, TASKS = 0x08DA0000, WORK = 0x08DB0000;

inline std::string num(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}
inline std::string arg(u32 v) { return std::to_string(static_cast<int32_t>(v)); }

class MotionFrameTest : public GuestTest {
 protected:
  // Registers MODULE and the fakes every routine needs, for the actor at ACTOR.
  void set_up(void (*module)(), u32 actor) {
    register_module(module);
    actor_ = actor;
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
    tick(8);
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), actor_ + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tests.push_back("W" + num(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] == frame ? window_result : 0;
    });
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), actor_ + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tests.push_back("R" + num(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] <= frame ? reached_result : reached_result & ~0xFFu;
    });
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("rnd");
      reg(R_V0) = random_value;
    });
  }
  // A spawn at a point of the actor: "NAME(a1,a2,f12)".
  void log_point(u32 address, const std::string& name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), actor_) << name;
      log.push_back(name + "(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + num(guest_regs.f[12]) + ")");
    });
  }
  // A call on the actor with COUNT integer arguments after a0: "NAME(a1,...)".
  void log_args(u32 address, const std::string& name, int count) {
    fake_fn(address, [this, name, count] {
      EXPECT_EQ(reg(R_A0), actor_) << name;
      static constexpr int REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
      std::string s = name + "(";
      for (int i = 0; i < count; ++i) s += (i ? "," : "") + arg(reg(REGS[i]));
      log.push_back(s + ")");
    });
  }
  // A task-object factory: a0 the task manager, a1 the actor, "NAME(a2)".
  void log_task(u32 address, const std::string& name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), TASKS) << name;
      EXPECT_EQ(reg(R_A1), actor_) << name;
      log.push_back(name + "(" + arg(reg(R_A2)) + ")");
    });
  }
  // Runs ROUTINE on the actor while layer 0 plays CODE at frame AT; the spawns it made.
  Log run_at(u32 routine, u32 code, f32 at) {
    psp_store_u16(actor_ + GAME_ACTOR_MOTION_ID, code);
    frame = at;
    log.clear();
    tests.clear();
    reg(R_A0) = actor_;
    reg(R_V0) = 0;  // no answer of an earlier call left over
    call(routine);
    return log;
  }
  void tick(u32 counter) { psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, counter); }
  void motion_flags(u32 flags) { psp_store_u32(actor_ + GAME_ACTOR_MOTION_FLAGS, flags); }
  void speed(f32 s) { psp_store_float(actor_ + GAME_ACTOR_MOTION_SPEED, s); }

  f32 frame = -1.0f;
  u32 window_result = 1, reached_result = 1, random_value = 0;
  Log log, tests;

 private:
  u32 actor_ = 0;
};

}  // namespace motion_frame_test
