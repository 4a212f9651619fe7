// The em83 action handlers' fixture: the monster fixture with em83's module and class table, and
// fakes that log each call of the actor core, the animation services and em83's own routines as
// "name(arg,...)" in the order they come.
#pragma once

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

namespace em83_test {

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
using Log = std::vector<std::string>;

class Em83HandlerTest : public monster_test::MonsterTestOf<std::string> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em83::kit_register_module, VTABLE, CHANGE);
    layer_bits = 0x8000;
    log_fn(CHANGE, "vchange", 3);
  }
  static std::string arg(u32 v) { return std::to_string(static_cast<int32_t>(v)); }
  // Logs "NAME(a1..)" with ARGS integer arguments after a0 (which must be the monster).
  void log_fn(u32 address, const char* name, int args, u32 v0 = 0) {
    fake_logged(address, name, [this, args, v0] {
      const guest_call& c = call_log.back();
      EXPECT_EQ(c.arg(0), MONSTER) << c.name;
      std::string s = c.name + "(";
      for (int i = 0; i < args; ++i) s += (i ? "," : "") + arg(c.arg(1 + i));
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
};

}  // namespace em83_test
