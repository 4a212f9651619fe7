// The fixture of the workshop's tests: a GameState, the LobbyContext with its screen at +64, and
// the neighbours of the workshop's routines faked by address, each call logged in order by name
// with the answer a test gives it (v0, or the verdict byte +42 for the steps that leave one).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

class WorkshopTest : public CallLinesTest {
 public:
  static constexpr u32 SCREEN = LOBBY_STATICS_OBJECT + 64, STATE = 0x08C00000;
  static constexpr u32 PARTNER = 0x08D00000, PLAYER = 0x08D10000, QUEUE = 0x08D50000;
  static constexpr u32 LEFT_ALONE = 0x5A;  // v0 of a neighbour the test gives no answer

 protected:

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    psp_store_u32(SCREEN + ITEM_SCREEN_PARTNER, PARTNER);
    psp_store_u32(SCREEN + ITEM_SCREEN_OWN_PLAYER, PLAYER);
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
  }

  // A neighbour by address: logged by its name (read as "name a1=N" when `with_a1`), answers v0
  // from `answers` and the verdict byte from `verdicts` when the test names it there.
  void stub(u32 address, const char* name, bool with_a1 = false) {
    auto body = [this, name] {
      if (verdicts.count(name) != 0) psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, verdicts[name]);
      reg(R_V0) = answers.count(name) != 0 ? answers[name] : LEFT_ALONE;
    };
    if (with_a1) {
      logged_with_a1(address, name, body);
    } else {
      logged_line(address, name, {}, body);
    }
  }
  u32 run(u32 address, u32 a1 = 0) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = a1;
    call(address);
    return reg(R_V0);
  }
  static u32 u8_at(u32 offset) { return psp_load_u8(SCREEN + offset); }
  static u32 word_at(u32 offset) { return psp_load_u32(SCREEN + offset); }

  std::map<std::string, u32> answers;
  std::map<std::string, u32> verdicts;
};
