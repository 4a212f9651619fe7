// The fixture the em01 tests share: the monster fixture with em01's module and its class table's
// next-action slot faked, a log of the faked calls in the order they ran (with the step byte at
// each), and small readers of the layer fields.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em01.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

namespace em01_test {

constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08D10000, NEXT_ACTION = 0x08D50000;
using Log = std::vector<std::string>;

class Em01Test : public monster_test::MonsterTestOf<std::string> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em01::kit_register_module, VTABLE, NEXT_ACTION);
    fake_logged(NEXT_ACTION, "next", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("next " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(reg(R_A3)));
    });
  }

  // A fake at ADDRESS that logs what DESCRIBE says (with the step byte) and answers v0.
  void log_fake(u32 address, std::function<std::string()> describe, std::function<u32()> v0 = nullptr) {
    fake_logged(address, "", [this, describe, v0] {
      note(describe());
      if (v0) reg(R_V0) = v0();
    });
  }
  // A fake that checks a0 is the actor and logs NAME with a1 (and more registers when given).
  void actor_fake(u32 address, const std::string& name, std::vector<int> args = {R_A1}) {
    fake_logged(address, "", [this, name, args] {
      EXPECT_EQ(reg(R_A0), ACTOR) << name;
      std::ostringstream s;
      s << name;
      for (size_t k = 0; k < args.size(); ++k) s << (k ? "," : " ") << reg(args[k]);
      note(s.str());
    });
  }
  // actor_set_motion with blend and start 0, logged "motion R".
  void fake_set_motion() {
    fake_logged(game::game_task::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("motion " + std::to_string(reg(R_A1)));
    });
  }
  // actor_set_layer_motion with blend 10 and start 0, logged "layer L code".
  void fake_layer_motion() {
    fake_logged(game::game_task::actor_set_layer_motion::address, "layer", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    });
  }
  // The frame tests, answering 1 for the frames in `window` (or `reached`), logged when asked.
  void fake_frame_tests(bool log_tests = false) {
    auto frame_fake = [this, log_tests](const char* name, std::vector<f32>* hits) {
      return [this, log_tests, name, hits] {
        EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
        const f32 f = guest_regs.f[12];
        if (log_tests) {
          std::ostringstream s;
          s << name << " " << reg(R_A1) << "@" << f;
          note(s.str());
        }
        reg(R_V0) = 0;
        for (f32 h : *hits)
          if (h == f && (hit_layer < 0 || static_cast<u32>(hit_layer) == reg(R_A1))) reg(R_V0) = 1;
      };
    };
    fake_logged(game::eboot::animation_frame_window_test::address, "window", frame_fake("window", &window));
    fake_logged(game::eboot::animation_frame_reached_test::address, "reached", frame_fake("reached", &reached));
  }

  void note(const std::string& what) { log.push_back(what + " @" + std::to_string(step())); }

  static void layer_flags(u32 layer, u32 f) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * layer, f); }
  static void layer_code(u32 layer, u32 code) { psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2 * layer, code); }
  static void all_running() {
    for (u32 l = 0; l < 3; ++l) layer_flags(l, 1);
  }

  // One call of F with a0 = the actor; the calls it made.
  Log run(u32 f) {
    log.clear();
    reg(R_A0) = ACTOR;
    call(f);
    return log;
  }

  std::vector<f32> window, reached;
  int hit_layer = -1;  // the layer the frame hits answer on; -1 any
};

}  // namespace em01_test
