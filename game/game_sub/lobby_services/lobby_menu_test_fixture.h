// The fixture of the lobby menu's mode handlers: the LobbyMenuRecord at its static address, the
// pad read answered from `buttons`, both menu cursors moving by one on UP / RIGHT, and the menu
// sounds and sound effects read from the one call log.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "kit_gen/lobby_task.h"

class LobbyMenuTest : public RosterTest {
 protected:
  static constexpr u32 RECORD = 0x09CFB8B0, LOBBY = 0x09B40000, MENU = 0x08D00000, SOUNDS = 0x08D10000;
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
    row_counts.bind(call_log, game::eboot::menu_cursor_input::address, 3);
    page_counts.bind(call_log, game::eboot::menu_cursor_input_lr::address, 3);
    sounds.bind(call_log, game::lobby_task::lobby_menu_sound::address, 1);
    effects.bind(call_log, game::eboot::sound_effect_request::address,
                 [](const guest_call& c) { return Effect{c.arg(1), c.arg(2)}; });
    fake_logged(game::eboot::menu_cursor_input::address, "menu_cursor_input", cursor(UP));
    fake_logged(game::eboot::menu_cursor_input_lr::address, "menu_cursor_input_lr", cursor(RIGHT));
    fake_logged(game::lobby_task::lobby_menu_sound::address, "lobby_menu_sound",
                [this] { EXPECT_EQ(reg(R_A0), LOBBY); });
    fake_logged(game::eboot::sound_effect_request::address, "sound_effect_request", [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      for (const u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
  }
  // One call of the handler at ADDRESS with the record in a0 and PRESSED on the pad.
  u32 run_handler(u32 address, u32 pressed) {
    buttons = pressed;
    sounds.clear();
    row_counts.clear();
    page_counts.clear();
    effects.clear();
    reg(R_A0) = RECORD;
    call(address);
    return reg(R_V0);
  }
  static u32 at(u32 field) { return psp_load_u8(RECORD + field); }
  static void set(u32 field, u32 v) { psp_store_u8(RECORD + field, v); }

  u32 buttons = 0;
  // Read from the one call log: a1 of each menu sound, a3 (the count) of each row and page
  // cursor step, a1 and a2 of each sound effect.
  callee_arg_list sounds, row_counts, page_counts;
  callee_rows<Effect> effects;
};
