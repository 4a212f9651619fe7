// The fixture of the lobby menu's mode handlers: the LobbyMenuRecord at its static address, the
// pad read answered from `buttons`, both menu cursors moving by one on UP / RIGHT, and the menu
// sounds and sound effects recorded.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "kit_gen/lobby_task.h"

class LobbyMenuTest : public RosterTest {
 protected:
  static constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, SOUNDS = 0x08D10000;
  static constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, LEFT = 0x80, RIGHT = 0x20, UP = 0x10;

  struct Effect {
    u32 bank, id;
  };

  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(game::eboot::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0xFFFF0000 | buttons;
    });
    const auto cursor = [this](u32 key) {
      return [this, key] {
        EXPECT_EQ(reg(R_A0), MENU);
        EXPECT_EQ(reg(R_A2), buttons);
        reg(R_V0) = 0x100;
        if ((reg(R_A2) & key) != 0) {
          psp_store_u8(reg(R_A1), (psp_load_u8(reg(R_A1)) + 1) % reg(R_A3));
          reg(R_V0) = 0x101;
        }
      };
    };
    fake_logged(game::eboot::menu_cursor_input::address, "menu_cursor_input", cursor(UP));
    fake_logged(game::eboot::menu_cursor_input_lr::address, "menu_cursor_input_lr", cursor(RIGHT));
    fake_logged(game::lobby_task::lobby_menu_sound::address, "lobby_menu_sound", [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    fake_logged(game::eboot::sound_effect_request::address, "sound_effect_request", [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      for (const u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
  }
  // One call of the handler at ADDRESS with the record in a0 and PRESSED on the pad.
  u32 run_handler(u32 address, u32 pressed) {
    buttons = pressed;
    call_log.clear();
    reg(R_A0) = PARTNER_MENU_STATE;
    call(address);
    return reg(R_V0);
  }
  static u32 at(u32 field) { return psp_load_u8(PARTNER_MENU_STATE + field); }
  static void set(u32 field, u32 v) { psp_store_u8(PARTNER_MENU_STATE + field, v); }

  u32 buttons = 0;
  // Since the last run, from the call log in order: the menu sounds (a1), the row and page counts
  // the cursor inputs were given (a3), the sound effects (bank a1, id a2).
  std::vector<u32> arg_of(u32 fn, int n) const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == fn) out.push_back(c.arg(n));
    }
    return out;
  }
  std::vector<u32> sounds() const { return arg_of(game::lobby_task::lobby_menu_sound::address, 1); }
  std::vector<u32> row_counts() const { return arg_of(game::eboot::menu_cursor_input::address, 3); }
  std::vector<u32> page_counts() const { return arg_of(game::eboot::menu_cursor_input_lr::address, 3); }
  std::vector<Effect> effects() const {
    std::vector<Effect> out;
    for (const guest_call& c : call_log) {
      if (c.fn == game::eboot::sound_effect_request::address) out.push_back({c.arg(1), c.arg(2)});
    }
    return out;
  }
};
