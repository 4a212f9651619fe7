// The fixture the em15 action handler tests share: an object with a class table whose
// request-action slot is faked, a log of the neighbours' calls with their arguments, and
// fakes that answer by address with a chosen v0.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em15.h"

namespace em15_test {

constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, REQUEST = 0x08C18000;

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

class Em15ActionFixture : public monster_test::MonsterTestOf<Call> {
 protected:
  std::map<std::string, u32> answer;  // v0 of a fake, by its name (0 when not set)
  std::vector<f32> f12_seen;          // f12 of the fakes noted with with_f12

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em15::kit_register_module, VTABLE, REQUEST);
    layer_bits = 0x0002;
    note(REQUEST, "request", 4);
  }
  // Fakes the function at `address`, logging its first `args` argument registers (a0.., t0..).
  void note(u32 address, const std::string& what, int args, bool with_f12 = false) {
    fake_logged(address, "", [this, what, args, with_f12] {
      const guest_call& g = call_log.back();
      Call c{what, {}};
      for (int i = 0; i < args; ++i) c.args.push_back(g.arg(i));
      log.push_back(c);
      if (with_f12) f12_seen.push_back(g.f[0]);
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
