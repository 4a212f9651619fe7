// The em82 action table B: every entry calls its handler with the monster; action numbers past the
// table run nothing.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;

// The tests set only the action number in this record; the handlers are replaced by fakes and read
// nothing else from it.
constexpr u32 MONSTER = 0x08C00000;

class Em82ActionTableBTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
  }
};

TEST_F(Em82ActionTableBTest, EveryEntryCallsItsHandler) {
  // Rows stand in the order of the table body. Table B's entries load no arguments, so the handler
  // address is all there is to compare.
  const struct {
    u32 entry, handler;
  } cases[] = {
      {0x09D25D3C, em::em82_motion_60_action::address},
      {0x09D25D4C, em::em82_motion_66_action::address},
      {0x09D25D5C, em::em82_motion_63_action_a::address},
      {0x09D25D6C, em::em82_motion_64_action::address},
      {0x09D25D7C, em::em82_action_noop_a::address},
      {0x09D25D8C, em::em82_timed_hold_action_a::address},
      {0x09D25D9C, em::em82_timed_hold_action_b::address},
      {0x09D25DAC, em::em82_drop_action::address},
      {0x09D25DBC, em::em82_fall_land_action::address},
      {0x09D25DCC, em::em82_fall_land_steer_action::address},
      {0x09D25DDC, em::em82_motion_61_action::address},
      {0x09D25DEC, em::em82_timed_motion_76_action::address},
      {0x09D25DFC, em::em82_motion_95_handover_action::address},
      {0x09D25E0C, em::em82_looped_motion_96_action_a::address},
      {0x09D25E1C, em::em82_timed_motion_97_action::address},
      {0x09D25E2C, em::em82_action_noop_b::address},
      {0x09D25E3C, em::em82_looped_motion_96_action_b::address},
      {0x09D25E4C, em::em82_motion_98_handover_action_a::address},
      {0x09D25E5C, em::em82_motion_98_handover_action_b::address},
      {0x09D25E6C, em::em82_motion_63_action_b::address},
      {0x09D25E7C, em::em82_three_motion_emit_action::address},
      {0x09D25E8C, em::em82_timed_motion_97_emit_action::address},
      {0x09D25E9C, em::em82_looped_motion_96_action_c::address},
      {0x09D25EAC, em::em82_motion_60_76_action::address},
  };
  u32 ran = 0;
  for (const auto& c : cases) {
    fake_fn(c.handler, [&ran, h = c.handler] {
      EXPECT_EQ(kit::reg(R_A0), MONSTER);
      // A known result in v0 lets the loop below check that the shared exit hands a handler's
      // return value on to the caller.
      kit::reg(R_V0) = 0x77;
      ran = h;
    });
  }
  for (u32 i = 0; i < 24; ++i) {
    // The order is reversed, so number 24, the last valid one, reaches the first entry and number
    // 1 the last. Word 0 is not used, since there are 24 entries for 25 words.
    psp_store_u32(EM82_ACTION_TABLE_B + 4 * (24 - i), cases[i].entry);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 24 - i);
    // Without this reset, a pass that ran no handler would be compared with the previous one's
    // address.
    ran = 0;
    reg(R_A0) = MONSTER;
    call(em::em82_action_table_b::address);
    EXPECT_EQ(ran, cases[i].handler) << std::hex << cases[i].entry;
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
}

TEST_F(Em82ActionTableBTest, NumbersPastTheTableRunNothing) {
  // 25 is the first number that fails the bound, and 200 stands for the numbers far beyond it.
  for (u32 n : {25u, 200u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    // The fakes are not installed here; v0 keeping its 5 shows that the early way out leaves the
    // result register alone.
    reg(R_V0) = 5;
    call(em::em82_action_table_b::address);
    EXPECT_EQ(reg(R_V0), 5u);
  }
}

}  // namespace
