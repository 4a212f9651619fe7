// The top menu's entry list and its confirmation.
#include <gtest/gtest.h>

#include <vector>

#include "game/arcade_task/top_menu/top_menu_test_fixture.h"
#include "game_records/eboot/player_manager.h"

namespace {

using namespace arcade_top_menu_test;

// Guest address of the entry id list that the handler reads as 16-bit values.
constexpr u32 SHOWN = 0x08E70000;

// The shared end's poll of the load's read, {1, 1}, shows that the handler left a load request
// for it.
class ArcadeEntryListTest : public TopMenuTest {
 protected:
  // Each fake logs a record whose first number tells the call: 1 read poll, 2 sound, 3 motion, 4
  // slots clear, 5 loadout apply, 6 queue cancel, 7 loadout restore. Comparing the whole log
  // therefore checks the order of the calls along with their arguments.
  void SetUp() override {
    TopMenuTest::SetUp();
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, SHOWN);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, 4);
    // The ids run from 20001 to 20004, so an id read back tells which index was used: cursor 2
    // gives 20003.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(SHOWN + 2 * i, 20001 + i);
    fake_fn(READ_STATUS, [this] {
      log.push_back({1, 1});
      reg(R_V0) = 1;  // still reading
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      // The ninth argument travels in stack word 0, so the handler has to store it before each
      // sound.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({2, reg(R_A1), reg(R_A2)});
    });
    fake_fn(at::arcade_own_char_motion_play::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({3, reg(R_A1)});
    });
    fake_fn(at::arcade_player_slots_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      // The request byte is logged as it stands during the call: 0 proves that the request was
      // dropped before the slots were cleared.
      log.push_back({4, psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST)});
    });
    fake_fn(at::arcade_loadout_apply::address, [this] {
      // Here the last value has to be 1, since the request is raised again before the loadout is
      // applied.
      log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST)});
    });
    fake_fn(eb::request_queue_cancel_all::address, [this] { log.push_back({6, reg(R_A0)}); });
    fake_fn(at::arcade_loadout_restore::address, [this] { log.push_back({7, reg(R_A0)}); });
  }
};

TEST_F(ArcadeEntryListTest, CursorMovesRoundTheList) {
  // The sound depends on the cursor having changed, not on the button. With one entry, Left takes
  // 0 to -1, which wraps to the last index, 0 again, so the frame stays silent.
  struct Case { u32 count, cursor, buttons, after; bool sound; } const CASES[] = {
      {4, 0, 0x0080, 3, true}, {4, 3, 0x0020, 0, true}, {4, 1, 0x00A0, 0, true},  // Left first
      {1, 0, 0x0080, 0, false}, {1, 0, 0x0020, 0, false},                          // one entry: no move
      {0, 0, 0x0080, 0xFF, true},                                                   // an empty list
      {4, 2, 0x0001, 2, false},                                                     // Select: no move
  };
  for (const Case& c : CASES) {
    // Packs the row into one number for the failure message: count 4, cursor 3 and Right give
    // 0x40320.
    SCOPED_TRACE(c.count * 0x10000 + c.cursor * 0x100 + c.buttons);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, c.count);
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, c.cursor);
    frame(2, c.buttons);
    EXPECT_EQ(byte(ARCADE_TASK_LIST_CURSOR), c.after);
    EXPECT_EQ(byte(ARCADE_TASK_PREV_CURSOR), c.cursor);
    // The exact comparison relies on each frame starting with an empty log. No row raises the load
    // request, so no poll record is expected.
    EXPECT_EQ(log, (c.sound ? Log{{2, 0, 23}} : Log{}));
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 2u);
  }
}

TEST_F(ArcadeEntryListTest, CircleGoesBackAndCrossChoosesTheEntry) {
  frame(2, 0x2000);
  EXPECT_EQ(log, (Log{{2, 0, 20}}));
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 1u);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 2);
  // These fields start with values other than the expected ones, so the checks below pass only if
  // the Cross branch writes them itself.
  psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);  // the slots are cleared with no load asked
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 4);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 9);
  for (u32 s = 0; s < 7; ++s) psp_store_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 4 * s, 8);  // and the word after
  frame(2, 0x4000);
  // The clear logs 0 although the request was 1 before the frame, and the apply logs 1: the
  // handler lowers the request, clears, then raises it. The closing poll comes from the shared
  // end.
  EXPECT_EQ(log, (Log{{3, 698}, {2, 0, 19}, {4, 0}, {5, TASK, 20003, 0, 1}, {1, 1}}));
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 3u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_ENTRY_ID), 20003u);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_SPAWN_SLOT), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_SPAWN_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_YES_NO), 0u);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 4 * s), 0u) << s;
  EXPECT_EQ(psp_load_u32(MANAGER + PLAYER_MANAGER_LOAD_STATES + 4 * 6), 8u);  // six slots only
}

TEST_F(ArcadeEntryListTest, ConfirmationMovesAndAnswers) {
  // Left selects Yes (1) and Right No (0); pressing towards the side already selected is silent.
  // Cross on No and Circle share one way back, and neither changes the answer.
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
    // Stands for the load that choosing an entry has started, so that going back has something to
    // undo.
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
    psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 2);
    frame(3, c.buttons);
    EXPECT_EQ(byte(ARCADE_TASK_YES_NO), c.yes_after);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), c.next);
    Log expected = c.steps;
    const bool back = c.next == 2;
    // Going back drops the request before the shared end runs, so only the other rows still poll.
    if (!back) expected.push_back({1, 1});
    EXPECT_EQ(log, expected);
    if (back) {
      EXPECT_EQ(byte(ARCADE_TASK_SPAWN_SLOT), 0u);
    }
    // Answering Yes or moving the cursor must keep a load that is already done.
    EXPECT_EQ(byte(ARCADE_TASK_LOAD_DONE), back ? 0u : 1u);
  }
}

}  // namespace
