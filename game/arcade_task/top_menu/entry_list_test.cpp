// The top menu's entry list and its confirmation.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_manager.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, SOUNDS = 0x08E30000, MANAGER = 0x08E40000, FILES = 0x08E50000;
constexpr u32 LIST = 0x08E60000;

using Log = std::vector<std::vector<u32>>;

class ArcadeEntryListTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, LIST);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, 4);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(LIST + 2 * i, 20001 + i);
    fake_fn(at::arcade_top_menu_common::address, [this] {
      log.push_back({1, reg(R_V1)});
      reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({2, reg(R_A1), reg(R_A2)});
    });
    fake_fn(at::arcade_own_char_motion_play::address, [this] { log.push_back({3, reg(R_A1)}); });
    fake_fn(at::arcade_player_slots_clear::address,
            [this] { log.push_back({4, psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST)}); });
    fake_fn(at::arcade_loadout_apply::address, [this] {
      log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST)});
    });
    fake_fn(eb::request_queue_cancel_all::address, [this] { log.push_back({6, reg(R_A0)}); });
    fake_fn(at::arcade_loadout_restore::address, [this] { log.push_back({7, reg(R_A0)}); });
  }
  void enter(u32 address, u32 buttons) {
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    log.clear();
    reg(R_S0) = TASK;
    reg(R_SP) -= 80;
    psp_store_u32(reg(R_SP) + 28, GuestTest::RETURN_POINT);
    call(address);
    reg(R_SP) += 80;
  }
  static u32 byte(u32 field) { return psp_load_u8(TASK + field); }
  Log log;
};

TEST_F(ArcadeEntryListTest, CursorMovesRoundTheList) {
  struct Case { u32 count, cursor, buttons, after; bool sound; } const CASES[] = {
      {4, 0, 0x0080, 3, true}, {4, 3, 0x0020, 0, true}, {4, 1, 0x00A0, 0, true},  // Left first
      {1, 0, 0x0080, 0, false}, {1, 0, 0x0020, 0, false},                          // one entry: no move
      {0, 0, 0x0080, 0xFF, true},                                                   // an empty list
      {4, 2, 0x0001, 2, false},                                                     // Select: no move
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count * 0x10000 + c.cursor * 0x100 + c.buttons);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, c.count);
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 2);
    enter(at::arcade_top_menu_state2::address, c.buttons);
    EXPECT_EQ(byte(ARCADE_TASK_LIST_CURSOR), c.after);
    EXPECT_EQ(byte(ARCADE_TASK_PREV_CURSOR), c.cursor);
    Log expected;
    if (c.sound) expected.push_back({2, 0, 23});
    expected.push_back({1, 0});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 2u);
  }
}

TEST_F(ArcadeEntryListTest, CircleGoesBackAndCrossChoosesTheEntry) {
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 2);
  enter(at::arcade_top_menu_state2::address, 0x2000);
  EXPECT_EQ(log, (Log{{2, 0, 20}, {1, 0}}));
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 1u);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 2);
  psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);  // the slots are cleared with no load asked
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 4);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 9);
  for (u32 s = 0; s < 6; ++s) psp_store_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 4 * s, 8);
  enter(at::arcade_top_menu_state2::address, 0x4000);
  EXPECT_EQ(log, (Log{{3, 698}, {2, 0, 19}, {4, 0}, {5, TASK, 20003, 0, 1}, {1, 1}}));
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 3u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_ENTRY_ID), 20003u);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_SPAWN_SLOT), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_SPAWN_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_YES_NO), 0u);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 4 * s), 0u) << s;
}

TEST_F(ArcadeEntryListTest, ConfirmationMovesAndAnswers) {
  struct Case { u32 yes, buttons, yes_after, next; Log steps; } const CASES[] = {
      {0, 0x0080, 1, 3, {{2, 0, 23}}}, {1, 0x0080, 1, 3, {}},
      {1, 0x0020, 0, 3, {{2, 0, 23}}}, {0, 0x0020, 0, 3, {}},
      {1, 0x4000, 1, 4, {{3, 699}, {2, 0, 19}, {2, 7, 112}}},
      {0, 0x4000, 0, 2, {{2, 0, 20}, {4, 0}, {6, FILES}, {7, TASK}}},
      {1, 0x2000, 1, 2, {{2, 0, 20}, {4, 0}, {6, FILES}, {7, TASK}}},
      {1, 0x0008, 1, 3, {}}, {0, 0x0001, 0, 3, {}}, {1, 0x0001, 1, 3, {}},  // Select: none
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yes * 0x10000 + c.buttons);
    psp_store_u8(TASK + ARCADE_TASK_YES_NO, c.yes);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 3);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
    psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 2);
    enter(at::arcade_top_menu_state3::address, c.buttons);
    EXPECT_EQ(byte(ARCADE_TASK_YES_NO), c.yes_after);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), c.next);
    Log expected = c.steps;
    const bool back = c.next == 2;
    expected.push_back({1, back ? 0u : 1u});
    EXPECT_EQ(log, expected);
    if (back) EXPECT_EQ(byte(ARCADE_TASK_SPAWN_SLOT), 0u);
    EXPECT_EQ(byte(ARCADE_TASK_LOAD_DONE), back ? 0u : 1u);
  }
}

}  // namespace
