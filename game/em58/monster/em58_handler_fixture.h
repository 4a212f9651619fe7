// A fixture for the em58 action handlers: the monster with its virtual change request, and fakes
// for the actor-core services and the em58 neighbours they call, each logging its call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em58/em58_monster.h"

namespace em58_test {

constexpr u32 MONSTER = 0x08C00000;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 CHANGE_REQUEST = 0x08C30000;

// One logged call: what was called and its a1 (the motion record, the curve set, the mode ...).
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
    register_module(game::em58::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + 136, CHANGE_REQUEST);
    fake_fn(CHANGE_REQUEST, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"change" + std::to_string(guest_regs.r[R_A1]) + "," + std::to_string(guest_regs.r[R_A2]),
                     guest_regs.r[R_A3]});
    });
    logged(game::game_task::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    logged(game::em58::em58_enter_action_0_1::address, "enter01");
    logged(game::em58::em58_enter_action_2_0::address, "enter20");
    logged(game::em58::em58_select_move_curve::address, "curve");
    logged(game::em58::em58_move_curve_step::address, "curvestep");
    logged(game::em58::em58_aim_at_point::address, "aim");
    logged(game::eboot::actor_clear_velocity_acceleration::address, "clearvel");
    logged(game::game_task::actor_move_by_velocity::address, "move", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM58_MONSTER_MOVE_ANGLES);
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4 * i,
                        psp_load_float(MONSTER + GAME_ACTOR_POSITION + 4 * i) +
                            psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4 * i));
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
  void set_step(u8 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  u8 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void playing(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 0xF001 : 0xF000); }
  u8 stance() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  f32 fl(u32 offset) { return psp_load_float(MONSTER + offset); }
  void set_fl(u32 offset, f32 v) { psp_store_float(MONSTER + offset, v); }
  std::vector<Call> log;
};

}  // namespace em58_test
