// A fixture for the em83 action handlers: the monster with its virtual action change, and fakes
// that log each call of the actor core, the animation services and em83's own routines as
// "name(arg,...)" in the order they come.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace em83_test {

constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000;
using Log = std::vector<std::string>;

class Em83HandlerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    log_fn(CHANGE, "vchange", 3);
  }
  static std::string arg(u32 v) { return std::to_string(static_cast<int32_t>(v)); }
  // Logs "NAME(a1..)" with ARGS integer arguments after a0 (which must be the monster).
  void log_fn(u32 address, const std::string& name, int args, u32 v0 = 0) {
    fake_fn(address, [this, name, args, v0] {
      EXPECT_EQ(reg(R_A0), MONSTER) << name;
      static constexpr int REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
      std::string s = name + "(";
      for (int i = 0; i < args; ++i) s += (i ? "," : "") + arg(reg(REGS[i]));
      log.push_back(s + ")");
      reg(R_V0) = v0;
    });
  }
  // The usual neighbours of a handler.
  void fake_common() {
    log_fn(game::em83::em83_set_stance::address, "stance", 2);
    log_fn(game::em83::em83_end_action::address, "end", 1);
    log_fn(game::em83::em83_end_action_stance4::address, "end4", 1);
    log_fn(game::game_task::actor_set_motion::address, "motion", 3);
    log_fn(game::game_task::actor_set_layer_motion::address, "layer", 4);
    log_fn(game::eboot::actor_flags_set::address, "flags_set", 1);
    log_fn(game::eboot::actor_flags_clear::address, "flags_clear", 1);
    log_fn(game::game_task::actor_set_byte_975::address, "b975", 1);
    log_fn(game::game_task::actor_clear_byte_1350::address, "clear1350", 0);
    log_fn(game::em83::em83_sound_at_joint::address, "sound", 2);
    log_fn(game::game_task::actor_begin_action::address, "begin", 0);
  }
  // Runs HANDLER once at STEP with a1 = A1; returns the log of that call.
  Log run(u32 handler, u32 step, u32 a1 = 0) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(handler);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void motion_running(bool running, u32 layer = 0) {
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * layer, running ? 0x8001 : 0x8000);
  }
  void permission(u32 v) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, v); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  u32 flags1040() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }

  Log log;
};

}  // namespace em83_test
