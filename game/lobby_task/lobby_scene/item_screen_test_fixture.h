// The fixture of the item screen's tests: a GameState, the LobbyContext with its ItemScreen, a
// vendor, the pad and the lobby's menu sounds recorded in order.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/data_tables/data_tables.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

class ItemScreenTest : public GuestTest {
 protected:
  static constexpr u32 SCREEN = LOBBY_STATICS_OBJECT + 64, STATE = 0x08C00000;
  static constexpr u32 VENDOR = 0x08D00000, PLAYER = 0x08D10000, STORAGE = 0x08D20000;
  static constexpr u32 SOUNDS = 0x08D30000, MENU = 0x08D40000;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN + ITEM_SCREEN_PARTNER, VENDOR);
    psp_store_u32(SCREEN + ITEM_SCREEN_OWN_PLAYER, PLAYER);
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
    fake_fn(game::eboot::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = pad;
    });
    fake_logged(game::lobby_task::lobby_menu_sound::address, "lobby_menu_sound",
                [this] { EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT); });
  }
  u32 run(u32 address, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return reg(R_V0);
  }
  static u32 entry(u32 i) { return SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * i; }
  static u32 item(u32 id) { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id; }
  static void pouch_pair(u32 i, u32 id, u32 count) {
    psp_store_u16(STATE + GAME_STATE_SAVED_POUCH + 4 * i, id);
    psp_store_u16(STATE + GAME_STATE_SAVED_POUCH + 4 * i + 2, count);
  }
  static void set_mode(u32 mode) { psp_store_u8(SCREEN + ITEM_SCREEN_MODE, mode); }
  static void set_money(u32 money) { psp_store_u32(STATE + GAME_STATE_BALANCE, money); }

  u32 pad = 0;
  // The menu sounds asked for since SetUp (or the last call_log.clear()), in order: a1 of each
  // call of the sound routine in the call log.
  std::vector<u32> sounds() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == game::lobby_task::lobby_menu_sound::address) out.push_back(c.arg(1));
    }
    return out;
  }
};
