// MonsterTest: the fixture of a monster's step routines and action handlers. The monster stands
// at MONSTER with a class table whose change-action slot holds a logging fake; the handler is
// entered with a0 = the monster; the fakes of the services it calls log "what" and a1 in `log`,
// in the order they come. A monster's own fixture gives its module, its table addresses and the
// neighbours it fakes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"

#include "game_records/eboot/game_actor.h"

namespace monster_test {

constexpr u32 MONSTER = 0x08C00000;

// One logged call: what was called and its a1 (for a change of action: "change g,i" and the mode).
struct Call {
  std::string what;
  u32 arg;
  bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "(" << c.arg << ")"; }

// `Entry` is what one call leaves in `log`: a Call, or the monster's own form of it.
template <typename Entry = Call>
class MonsterTestOf : public GuestTest {
 protected:
  // Registers the monster's module and gives the monster a class table whose change-action slot
  // holds `change` (which the monster's fixture fakes).
  void set_up_monster(void (*registration)(), u32 vtable, u32 change) {
    register_module(registration);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, vtable);
    psp_store_u32(vtable + GAME_ACTOR_VT_ACTION_CHANGE, change);
  }
  // Fakes the change of action at `change` to log `name` "g,i" (a1, a2) with the mode (a3); with
  // change_sets_pair it also stores the pair in the monster, as the real change does.
  void log_changes(u32 change, const char* name = "change") {
    const std::string prefix = name;
    fake_logged(change, name, [this, prefix] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({prefix + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)), reg(R_A3)});
      if (change_sets_pair) {
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, reg(R_A1) & 0xFF);
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, reg(R_A2) & 0xFF);
      }
    });
  }

  // A fake of a service that takes the monster in a0 and logs its a1.
  template <typename F = void (*)()>
  void logged(u32 address, const char* what, F extra = [] {}) {
    fake_logged(address, what, [this, what, extra] {
      EXPECT_EQ(reg(R_A0), MONSTER) << what;
      log.push_back({what, reg(R_A1)});
      extra();
    });
  }
  // A fake that logs its a1 without looking at a0.
  template <typename F = void (*)()>
  void logged_any(u32 address, const char* what, F extra = [] {}) {
    fake_logged(address, what, [this, what, extra] {
      log.push_back({what, reg(R_A1)});
      extra();
    });
  }

  // Enters the handler at `address` with a0 = the monster and a1 (the log emptied first when
  // fresh_log_per_run).
  void run(u32 address, u32 a1 = 0xA1A1A1A1) {
    if (fresh_log_per_run) log.clear();
    enter(address, a1);
  }
  // Runs the handler once at `step` with a1; returns the log of that run alone.
  std::vector<Entry> run_at(u32 handler, u32 at_step, u32 a1 = 0) {
    log.clear();
    set_step(at_step);
    enter(handler, a1);
    return log;
  }

  static void set_action(u8 group, u8 index) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
  }
  static void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  static u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Bit 0 of a layer's flags: set while its motion runs; layer_bits stay set beside it.
  void running(bool on, u32 layer = 0) {
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer, layer_bits | (on ? 1 : 0));
  }
  static void controlled(u32 v) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, v); }
  static u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  static void set_timer(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  static u32 ground() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  static u32 collision() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  static f32 fl(u32 offset) { return psp_load_float(MONSTER + offset); }
  static void set_fl(u32 offset, f32 v) { psp_store_float(MONSTER + offset, v); }

  // The names of the logged calls in order.
  std::vector<std::string> whats() const {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  // The changes of action in order, "change g,i/mode".
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    for (const Call& c : log) {
      if (c.what.rfind("change", 0) == 0) out.push_back(c.what + "/" + std::to_string(c.arg));
    }
    return out;
  }

  // Inside a fake called from the handler: its frame is `size` bytes below the caller's sp and
  // holds the return address at `ra_slot`.
  void expect_frame(u32 size, u32 ra_slot) {
    EXPECT_EQ(reg(R_SP), entry_sp - size);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + ra_slot), RETURN_POINT);
  }
  // Inside a fake: the caller's s-register `r` saved at `slot` of the handler's frame.
  void expect_saved(u32 slot, int r) { EXPECT_EQ(psp_load_u32(reg(R_SP) + slot), seeds[r - R_S0]) << "s" << r - R_S0; }

  std::vector<Entry> log;
  bool change_sets_pair = false;
  bool fresh_log_per_run = false;
  u16 layer_bits = 0xF000;
  u32 entry_sp = 0;
  u32 seeds[8] = {};

 private:
  void enter(u32 address, u32 a1) {
    entry_sp = reg(R_SP);
    for (u32 i = 0; i < 8; ++i) seeds[i] = reg(R_S0 + i);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(address);
  }
};

using MonsterTest = MonsterTestOf<Call>;

}  // namespace monster_test
