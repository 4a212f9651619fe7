// The roster menu's state clear: only its state bytes and two flags.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;

// An address inside the overlay's statics, so the clear runs on a record that starts away from the
// block's base.
constexpr u32 ROSTER = LOBBY_STATICS_OBJECT + 0xDA88;

class RosterMenuStateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
  }
};

TEST_F(RosterMenuStateTest, ClearsOnlyTheStatesAndFlags) {
  // The 64 values run from 0xA0 to 0xDF, all different and none zero, so a stray or missing store
  // shows.
  for (u32 k = 0; k < 64; ++k) psp_store_u8(ROSTER + k, 0xA0 + k);
  for (u32 round = 0; round < 2; ++round) {  // twice: the same
    reg(R_A0) = ROSTER;
    reg(R_V0) = 0x1234;
    call(lt::roster_menu_state_clear::address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    for (u32 k = 0; k < 64; ++k) {
      // Offsets 0 to 3, 33 and 34 are the six bytes the clear stores.
      const bool cleared = k <= 3 || k == 33 || k == 34;
      EXPECT_EQ(psp_load_u8(ROSTER + k), cleared ? 0u : 0xA0 + k) << k;
    }
  }
}

}  // namespace
