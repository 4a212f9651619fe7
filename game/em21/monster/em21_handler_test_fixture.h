// The em21 action handlers' fixture: the monster fixture with em21's module and its class table's
// change-of-action method, and fakes that log the calls the handlers make (motions, set-up, the
// ends, the change of action) with their arguments.
#pragma once

#include <initializer_list>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

namespace em21_test {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 CHANGE_METHOD = 0x08C18000;

struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em21HandlerTest : public monster_test::MonsterTestOf<Call> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, CHANGE_METHOD);
    fresh_log_per_run = true;
    layer_bits = 0;
    logged({CHANGE_METHOD, game::game_task::actor_set_motion::address, game::em21::em21_action_setup::address,
            game::em21::em21_end_action_stance0::address, game::em21::em21_end_action_stance4::address});
  }

  // Fakes that log each call of FNS with a0..a3.
  void logged(std::initializer_list<u32> fns) {
    for (const u32 fn : fns) fake_logged(fn, "", [this, fn] { note(fn); });
  }
  // Only the argument registers a callee reads are kept: the others hold what was left there.
  void note(u32 fn) {
    Call c{fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)};
    if (fn == game::em21::em21_action_setup::address) c.a3 = 0;
    if (fn == game::em21::em21_end_action_stance0::address || fn == game::em21::em21_end_action_stance4::address) {
      c.a1 = c.a2 = c.a3 = 0;
    }
    log.push_back(c);
  }

  // One frame of the handler at ENTRY with a0 = the actor and a1 = A1.
  void frame(u32 entry, u32 a1 = 0) { run(entry, a1); }

  static Call motion(u32 record, u32 start = 0) {
    return {game::game_task::actor_set_motion::address, ACTOR, record, 0, start};
  }
  static Call setup(u32 stance, u32 flag) { return {game::em21::em21_action_setup::address, ACTOR, stance, flag, 0}; }
  static Call change(u32 group, u32 action, u32 mode) { return {CHANGE_METHOD, ACTOR, group, action, mode}; }

  Call end0() const { return {game::em21::em21_end_action_stance0::address, ACTOR, 0, 0, 0}; }
  Call end4() const { return {game::em21::em21_end_action_stance4::address, ACTOR, 0, 0, 0}; }
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
};

}  // namespace em21_test
