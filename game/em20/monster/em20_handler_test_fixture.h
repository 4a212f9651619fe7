// The em20 action handlers' fixture: the monster fixture with em20's module and its class table's
// start-action slot, fakes that log the calls they get (with the arguments the callee takes) and
// answer a set value, and the monster's height above its floor.
#pragma once

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em20.h"

namespace em20_test {

using monster_test::MONSTER;
constexpr u32 MONSTER_VTABLE = 0x08C10000, MONSTER_START = 0x08C28000;

struct Call {
  u32 fn, a1 = 0, a2 = 0, a3 = 0;
  f32 f12 = 0;
  bool operator==(const Call&) const = default;
};

class HandlerTest : public monster_test::MonsterTestOf<Call> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, MONSTER_VTABLE, MONSTER_START);
    layer_bits = 0;
    logs(MONSTER_START, 3);
  }
  // A fake for FN that logs a0 (checked to be A0) and ARGS arguments, takes f12 when F12, and
  // answers *ANSWER in v0 when given.
  void logs(u32 fn, int args, const u32* answer = nullptr, bool f12 = false, u32 a0 = MONSTER) {
    fake_logged(fn, "", [this, args, answer, f12, a0] {
      const guest_call& g = call_log.back();
      EXPECT_EQ(g.arg(0), a0) << std::hex << "a0 of 0x" << g.fn;
      Call c{g.fn};
      if (args > 0) c.a1 = g.arg(1);
      if (args > 1) c.a2 = g.arg(2);
      if (args > 2) c.a3 = g.arg(3);
      if (f12) c.f12 = g.f[0];
      log.push_back(c);
      if (answer) reg(R_V0) = *answer;
    });
  }
  f32 height() const { return fl(GAME_ACTOR_POSITION_Y); }
  void place(f32 y, f32 floor) {
    set_fl(GAME_ACTOR_POSITION_Y, y);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, floor);
  }
};

inline Call start(u32 g, u32 s, u32 m) { return {MONSTER_START, g, s, m}; }

}  // namespace em20_test
