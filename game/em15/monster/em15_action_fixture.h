// The fixture the em15 action handler tests share: an object with a class table whose
// request-action slot is faked, a log of the neighbours' calls with their arguments, and
// fakes that answer by address with a chosen v0.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em15.h"
#include "game_records/eboot/game_actor.h"

namespace em15_test {

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, REQUEST = 0x08C18000;

struct Call {
  std::string what;
  std::vector<u32> args;
  bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Call& c) {
  o << c.what << "(" << std::hex;
  for (size_t i = 0; i < c.args.size(); ++i) o << (i ? "," : "") << c.args[i];
  return o << ")";
}

class Em15ActionFixture : public GuestTest {
 protected:
  std::vector<Call> log;
  std::map<std::string, u32> answer;  // v0 of a fake, by its name (0 when not set)
  std::vector<f32> f12_seen;          // f12 of the fakes noted with with_f12

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, REQUEST);
    note(REQUEST, "request", 4);
  }
  // Fakes the function at `address`, logging its first `args` argument registers (a0.., t0..).
  void note(u32 address, const std::string& what, int args, bool with_f12 = false) {
    fake_fn(address, [this, what, args, with_f12] {
      static constexpr int REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      Call c{what, {}};
      for (int i = 0; i < args; ++i) c.args.push_back(reg(REGS[i]));
      log.push_back(c);
      if (with_f12) f12_seen.push_back(guest_regs.f[12]);
      reg(R_V0) = answer.count(what) ? answer[what] : 0;
    });
  }
  void run(u32 fn, u32 step) {
    log.clear();
    f12_seen.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(fn);
  }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  void plays(u32 layer, bool on) {
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer, on ? 0x0003 : 0x0002);
  }
  void control(bool on) { psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, on ? 1 : 0); }
  // The names logged, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  size_t count(const std::string& what) const {
    size_t n = 0;
    for (const Call& c : log) n += c.what == what;
    return n;
  }
  static Call motion(u32 record) { return {"motion", {ACTOR, record, 0, 0}}; }
  static Call request(u32 group, u32 index, u32 argument) { return {"request", {ACTOR, group, index, argument}}; }
  static Call idle() { return {"idle", {ACTOR}}; }
};

}  // namespace em15_test
