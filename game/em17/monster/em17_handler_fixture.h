// A fixture for the em17 step routines and action handlers: the monster with its virtual action
// change, and logging fakes for the services they call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace em17_test {

constexpr u32 MONSTER = 0x08C00000;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 CHANGE = 0x08C30000;
constexpr u32 GAME_STATE = 0x08C40000;

// One logged call: what was called and its a1 (for a change: "change g,i" and the mode).
struct Call {
  std::string what;
  u32 arg;
  bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "(" << c.arg << ")"; }

class Em17Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em17::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"change " + std::to_string(guest_regs.r[R_A1]) + "," + std::to_string(guest_regs.r[R_A2]),
                     guest_regs.r[R_A3]});
      if (change_sets_pair) {
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, guest_regs.r[R_A1] & 0xFF);
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, guest_regs.r[R_A2] & 0xFF);
      }
    });
  }
  // A fake of a service that takes the monster in a0 and logs its a1.
  template <typename F = void (*)()>
  void logged(u32 address, const char* what, F extra = [] {}) {
    fake_fn(address, [this, what, extra] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER) << what;
      log.push_back({what, guest_regs.r[R_A1]});
      extra();
    });
  }
  void run(u32 address, u32 a1 = 0xA1A1A1A1) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(address);
  }
  void set_action(u8 group, u8 index) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
  }
  void set_step(u8 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  u8 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void running(bool on, u32 layer = 0) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * layer, on ? 0xF001 : 0xF000); }
  std::vector<std::string> whats() const {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  // The change requests in order, "change g,i/mode".
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    for (const Call& c : log) {
      if (c.what.rfind("change", 0) == 0) out.push_back(c.what + "/" + std::to_string(c.arg));
    }
    return out;
  }
  std::vector<Call> log;
  bool change_sets_pair = false;
};

}  // namespace em17_test
