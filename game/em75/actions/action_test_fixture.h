// A fixture for the em75 action handlers: the monster with its virtual action change, and fakes
// that log each call of a neighbour (what was called and its a1; an action change as "change
// g,n" with its mode).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace em75_action_test {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
namespace em = game::em75;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C20000, ACTION_CHANGE = 0x08C30000;
constexpr u32 WORK = 0x08AB0000, GAME_STATE = 0x08D00000;

using monster_test::Call;
inline Call change(u32 group, u32 number, u32 mode) {
  return {"change " + std::to_string(group) + "," + std::to_string(number), mode};
}
using Log = std::vector<Call>;

class ActionTest : public monster_test::MonsterTestOf<Call> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em75::kit_register_module, VTABLE, ACTION_CHANGE);
    layer_bits = 0;
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_logged(ACTION_CHANGE, "change", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(change(reg(R_A1), reg(R_A2), reg(R_A3)));
      if (on_change) on_change();
    });
  }
  // The usual neighbours: the motion starts and the finish (logged with its variant).
  void motions() {
    logged(gt::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_logged(gt::actor_set_layer_motion::address, "layer", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back({"layer " + std::to_string(reg(R_T0)), reg(R_A1)});
    });
  }
  void finishes() { logged(em::em75_action_finish::address, "finish"); }
  // The layer-0 frame tests answer `window` and `reached` for the frame asked (logged as its
  // frame number).
  void frame_tests() {
    fake_logged(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      reg(R_V0) = window(guest_regs.f[12]);
    });
    fake_logged(eb::animation_frame_reached_test::address, "reached", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({"reached", static_cast<u32>(guest_regs.f[12])});
      reg(R_V0) = reached(guest_regs.f[12]);
    });
  }
  void run(u32 fn, u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
  }
  void set_kind(u32 k) { psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, k); }
  s32 timer() { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }

  std::function<void()> on_change;
  std::function<u32(f32)> window = [](f32) { return 0u; };
  std::function<u32(f32)> reached = [](f32) { return 0u; };
};

}  // namespace em75_action_test
