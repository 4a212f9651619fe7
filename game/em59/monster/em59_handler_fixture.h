// A fixture for the em59 action handlers: the monster with its class's change-action operation,
// and fakes for the actor-core services and the em59 neighbours they call, each logging its call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"

namespace em59_test {

constexpr u32 MONSTER = 0x08C00000;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 CHANGE_ACTION = 0x08C30000;

// One logged call: what was called and its a1 (the motion record, the layer, the group ...).
struct Call {
  std::string what;
  u32 arg;
  bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "(" << c.arg << ")"; }

class HandlerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE_ACTION);
    fake_fn(CHANGE_ACTION, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({"change" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)), reg(R_A3)});
    });
    logged(game::game_task::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    logged(game::em59::em59_return_to_idle::address, "idle");
  }
  // A fake of a service that takes the monster in a0 and logs its a1.
  template <typename F = void (*)()>
  void logged(u32 address, const char* what, F extra = [] {}) {
    fake_fn(address, [this, what, extra] {
      EXPECT_EQ(reg(R_A0), MONSTER) << what;
      log.push_back({what, reg(R_A1)});
      extra();
    });
  }
  // A fake that logs its a1 without looking at a0.
  template <typename F = void (*)()>
  void logged_any(u32 address, const char* what, F extra = [] {}) {
    fake_fn(address, [this, what, extra] {
      log.push_back({what, reg(R_A1)});
      extra();
    });
  }
  void run(u32 address, u32 a1 = 0xA1A1A1A1) {
    log.clear();
    entry_sp = reg(R_SP);
    for (u32 i = 0; i < 8; ++i) seeds[i] = reg(R_S0 + i);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(address);
  }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Bit 0 of a layer's flags: set while its motion runs; the other bits stay set.
  void playing(u32 layer, bool on) {
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer, on ? 0xF001 : 0xF000);
  }
  void controlled(bool on) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, on ? 1 : 0); }
  u32 ground() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  u32 collision() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  f32 fl(u32 offset) { return psp_load_float(MONSTER + offset); }
  void set_fl(u32 offset, f32 v) { psp_store_float(MONSTER + offset, v); }
  // Inside a fake called from the handler: its frame is `size` bytes below the caller's sp and
  // holds the return address at `ra_slot`.
  void expect_frame(u32 size, u32 ra_slot) {
    EXPECT_EQ(reg(R_SP), entry_sp - size);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + ra_slot), RETURN_POINT);
  }
  // Inside a fake: the caller's s-register `r` saved at `slot` of the handler's frame.
  void expect_saved(u32 slot, int r) { EXPECT_EQ(psp_load_u32(reg(R_SP) + slot), seeds[r - R_S0]) << "s" << r - R_S0; }
  std::vector<Call> log;
  u32 entry_sp = 0;
  u32 seeds[8] = {};
};

}  // namespace em59_test
