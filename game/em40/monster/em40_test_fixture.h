// A fixture for the em40 routines: the actor with its virtual action change, and fakes that log
// each call of a neighbour (what was called and its a1).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em40.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace em40_test {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 ACTION_CHANGE = 0x08C30000;
constexpr u32 GAME_STATE = 0x08D00000;

// One logged call: what was called and its a1 (for an action change "change g,n" and the mode).
struct Call {
  std::string what;
  u32 arg;
  bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "(" << c.arg << ")"; }
inline Call change(u32 group, u32 number, u32 mode) {
  return {"change " + std::to_string(group) + "," + std::to_string(number), mode};
}

class Em40Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em40::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, ACTION_CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(ACTION_CHANGE, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]));
    });
  }
  // A fake of a neighbour that takes the actor in a0 and logs its a1.
  template <typename F = void (*)()>
  void logged(u32 address, const char* what, F extra = [] {}) {
    fake_fn(address, [this, what, extra] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, guest_regs.r[R_A1]});
      extra();
    });
  }
  // A fake of a neighbour that takes only the actor (a0): logged with 0.
  void noted(u32 address, const char* what) {
    fake_fn(address, [this, what] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, 0});
    });
  }
  void run(u32 address) {
    reg(R_A0) = ACTOR;
    call(address);
  }
  void set_pair(u32 group, u32 number) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
  }
  u8 byte(u32 offset) { return psp_load_u8(ACTOR + offset); }
  void set_byte(u32 offset, u32 v) { psp_store_u8(ACTOR + offset, v); }

  std::vector<Call> log;
};

// For the action start routines: actor_change_action logged as an action change.
class ActionStartTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    fake_fn(game::game_task::actor_change_action::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]));
    });
  }
  void start(u32 address, u32 group_or_number, u32 number_or_mode, u32 mode = 0) {
    reg(R_A1) = group_or_number;
    reg(R_A2) = number_or_mode;
    reg(R_A3) = mode;
    run(address);
  }
  f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED); }
};

}  // namespace em40_test
