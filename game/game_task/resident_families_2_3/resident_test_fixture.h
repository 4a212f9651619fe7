// The fixture of the resident actors' tests: the step routines' fixture (an actor whose action
// change is a logging fake that clears the step, an event log) plus the GameState record, a
// game-data reader and fakes that log their name with the registers a test names.
#pragma once

#include <bit>
#include <cmath>
#include <initializer_list>
#include <string>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

class ResidentTest : public ActorStepTest {
 protected:
  static constexpr u32 STATE = 0x08D00000;  // the GameState record

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x089CC438, STATE);
  }

 public:  // the table-driven cases reach them through lambdas
  void frame(u32 counter) { psp_store_u16(STATE + 28, counter); }
  void put8(u32 offset, u32 v) { psp_store_u8(ACTOR + offset, v); }
  void put16(u32 offset, u32 v) { psp_store_u16(ACTOR + offset, v); }
  void put32(u32 offset, u32 v) { psp_store_u32(ACTOR + offset, v); }
  void putf(u32 offset, f32 v) { psp_store_float(ACTOR + offset, v); }
  u32 u8_at(u32 offset) { return psp_load_u8(ACTOR + offset); }
  u32 u16_at(u32 offset) { return psp_load_u16(ACTOR + offset); }
  u32 u32_at(u32 offset) { return psp_load_u32(ACTOR + offset); }
  f32 f_at(u32 offset) { return psp_load_float(ACTOR + offset); }
  u32 fbits(u32 offset) { return psp_load_u32(ACTOR + offset); }
  void store_pos(f32 x, f32 y, f32 z) {
    putf(512, x);
    putf(516, y);
    putf(520, z);
  }
  void pair(u32 set, u32 action) {
    put8(664, set);
    put8(665, action);
  }

 protected:
  // A fake that logs "name r1 r2 ..." with the registers given (f12/f13 as f12=<value>) and
  // answers v0 = `result`.
  void logged(u32 address, const std::string& name, std::initializer_list<int> regs_shown, u32 result = 0,
              std::initializer_list<int> floats_shown = {}) {
    const std::vector<int> shown(regs_shown);
    const std::vector<int> fshown(floats_shown);
    fake_fn(address, [this, name, shown, fshown, result] {
      std::string e = name;
      for (int r : shown) e += " " + hex(reg(r));
      for (int f : fshown) e += " f" + std::to_string(f) + "=" + fstr(guest_regs.f[f]);
      log(e);
      reg(R_V0) = result;
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    snprintf(b, sizeof b, "%x", v);
    return b;
  }
  static std::string fstr(f32 v) {
    char b[32];
    snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
  }
};
