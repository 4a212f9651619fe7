// A test fixture for the em20 action handlers: the monster at a fixed address with its virtual
// table's start-action slot, fakes that log the calls they get (with the arguments the callee
// takes) and answer a set value, and the handler run at a chosen step.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"

namespace em20_test {

constexpr u32 MONSTER = 0x08C00000, MONSTER_VTABLE = 0x08C10000, MONSTER_START = 0x08C28000;

struct Call {
  u32 fn, a1 = 0, a2 = 0, a3 = 0;
  f32 f12 = 0;
  bool operator==(const Call&) const = default;
};

class HandlerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, MONSTER_VTABLE);
    psp_store_u32(MONSTER_VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, MONSTER_START);
    logs(MONSTER_START, 3);
  }
  // A fake for FN that logs a0 (checked to be A0) and ARGS arguments, takes f12 when F12, and
  // answers *ANSWER in v0 when given.
  void logs(u32 fn, int args, const u32* answer = nullptr, bool f12 = false, u32 a0 = MONSTER) {
    fake_fn(fn, [this, fn, args, answer, f12, a0] {
      EXPECT_EQ(reg(R_A0), a0) << std::hex << "a0 of 0x" << fn;
      Call c{fn};
      if (args > 0) c.a1 = reg(R_A1);
      if (args > 1) c.a2 = reg(R_A2);
      if (args > 2) c.a3 = reg(R_A3);
      if (f12) c.f12 = guest_regs.f[12];
      log.push_back(c);
      if (answer) reg(R_V0) = *answer;
    });
  }
  std::vector<Call> run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    call(handler);
    return log;
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  u32 timer() const { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  f32 height() const { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void place(f32 y, f32 floor) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, floor);
  }
  void layer_running(u32 layer, bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * layer, on); }
  void controlled(bool on) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, on); }
  void at(u32 field, f32 v) { psp_store_float(MONSTER + field, v); }
  f32 at(u32 field) const { return psp_load_float(MONSTER + field); }

  std::vector<Call> log;
};

inline Call start(u32 g, u32 s, u32 m) { return {MONSTER_START, g, s, m}; }

}  // namespace em20_test
