// The top menu's item-pouch state: the list's buttons, a deposit's result and the question.
#include <gtest/gtest.h>

#include <vector>

#include "game/arcade_task/top_menu/top_menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace {

using namespace arcade_top_menu_test;

// Drives the pouch state through whole top menu frames, with the guest functions it calls replaced
// by fakes that log their arguments. A test sets bytes in guest memory, runs a frame with chosen
// buttons, then compares the calls and the memory left behind. Expected logs hold one frame's
// calls, in order, so they also check the sequence of deposit, sound and backup. The first number
// of a log entry tells which fake wrote it.
constexpr u32 POUCH = STATE + GAME_STATE_SAVED_POUCH;

class ArcadePouchStateTest : public TopMenuTest {
 protected:
  // The base set-up comes first, then this state's fakes. Log numbers: 1 panel drawing, 2 sound, 3
  // list cursor, 4 backup, 5 deposit, 6 button latch, 7 reorder.
  void SetUp() override {
    TopMenuTest::SetUp();
    fake_fn(eb::sound_effect_request::address, [this] {
      // The ninth argument lies at the bottom of the frame, so the sound call must have stored 0
      // there.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // The OR is 0 only if all five registers are 0.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({2, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::menu_paged_cursor_input::address, [this] {
      log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(at::arcade_loadout_backup::address, [this] { log.push_back({4, reg(R_A0)}); });
    fake_fn(eb::item_store_put::address, [this] {
      log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      // Stands for the count that did not fit; the test chooses it through the member below.
      reg(R_V0) = rest;
    });
    fake_fn(eb::menu_button_latch::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::pouch_compact_keep_selection::address, [this] { log.push_back({7, reg(R_A0), reg(R_A1)}); });
    // The shared end's draw case of the state: the title and the saved pouch's panel.
    fake_fn(at::arcade_pouch_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({1});
    });
    // Slot 3 starts at byte 12, hence the id at +12 and the count at +14.
    psp_store_u8(MENU + MENU_CONTEXT_POUCH_CURSOR, 3);
    psp_store_u16(POUCH + 12, 0x120);
    psp_store_u16(POUCH + 14, 5);
  }
  // Writes the sub-step every time, so a test can run several list frames in a row even when the
  // previous one moved on to the result. The repeat value feeds only the latched word.
  void frame(u32 step, u32 buttons, u32 repeat = 0) {
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, step);
    psp_store_u32(PAD_LATCHED_PTR, repeat);
    TopMenuTest::frame(9, buttons);
  }
  // The log without the list cursor's input and the shared end's drawing.
  Log steps() const {
    Log out;
    for (const auto& e : log)
      if (e[0] != 1 && e[0] != 3) out.push_back(e);
    return out;
  }
  static u32 menu_byte(u32 field) { return psp_load_u8(MENU + field); }
  static u32 code() { return psp_load_u16(MENU + MENU_CONTEXT_ENTRY_CODE); }
  // A full 32-bit return value, so tests can set bits above the 16 that count; 0 means everything
  // was stored.
  u32 rest = 0;
};

TEST_F(ArcadePouchStateTest, ListCursorAndCircle) {
  // Bit 16 of the latched word is set to show that it is masked off before the cursor call.
  frame(0, 0x2000, 0x10042);
  // Being first in the log shows that the cursor input runs before the button handling.
  EXPECT_EQ(log.front(), (std::vector<u32>{3, MENU, MENU + MENU_CONTEXT_POUCH_CURSOR, 0x0042, 24}));
  EXPECT_EQ(steps(), (Log{{2, 0, 20}, {4, TASK}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 1u);
  EXPECT_EQ(log.back(), (std::vector<u32>{1}));  // the shared end drew the pouch
  EXPECT_EQ(calls(READ_STATUS), 0u);              // with no load asked
}

TEST_F(ArcadePouchStateTest, DepositsIntoTheItemBox) {
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);  // the description was open
  frame(0, 0x4000);  // all stored
  EXPECT_EQ(steps(), (Log{{5, STATE, 0x120, 5, 0xFFFF}, {2, 1, 136}, {4, TASK}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(psp_load_u32(POUCH + 12), 0u);
  EXPECT_EQ(code(), 1u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 1u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  // The full deposit emptied the slot, so both id and count are filled again.
  psp_store_u16(POUCH + 12, 0x121);
  psp_store_u16(POUCH + 14, 90);
  rest = 0x10007;  // 7 did not fit (16 bits)
  frame(0, 0x4000);
  EXPECT_EQ(steps(), (Log{{5, STATE, 0x121, 90, 0xFFFF}, {2, 0, 21}, {4, TASK}}));
  EXPECT_EQ(psp_load_u16(POUCH + 12), 0x121u);
  EXPECT_EQ(psp_load_u16(POUCH + 14), 7u);
  EXPECT_EQ(code(), 2u);
  // The partial deposit kept the id, so only the count needs refilling.
  psp_store_u16(POUCH + 14, 90);
  rest = 0x10000;  // nothing left: only the low 16 bits are the rest
  frame(0, 0x4000);
  EXPECT_EQ(steps(), (Log{{5, STATE, 0x121, 90, 0xFFFF}, {2, 1, 136}, {4, TASK}}));
  EXPECT_EQ(psp_load_u32(POUCH + 12), 0u);
  EXPECT_EQ(code(), 1u);
  psp_store_u32(POUCH + 12, 0);
  // With id 0 the deposit fake is not reached; the refusal sound is the sole step, and no backup
  // follows.
  frame(0, 0x4000);  // an empty slot
  EXPECT_EQ(steps(), (Log{{2, 0, 21}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
}

TEST_F(ArcadePouchStateTest, SquareTogglesTheDescriptionWhichFollowsTheCursor) {
  // One press opens the description and sets its line in the same frame: 0x120 + 24 = 0x138.
  frame(0, 0x8000);
  EXPECT_EQ(steps(), (Log{{2, 0, 9}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 1u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 1u);
  EXPECT_EQ(code(), 0x120u + 24);
  // The cursor fake moves nothing, so the test moves the cursor itself.
  psp_store_u8(MENU + MENU_CONTEXT_POUCH_CURSOR, 0);
  psp_store_u16(POUCH, 0x130);
  // No button is pressed: the open description alone must refresh the line to 0x130 + 24.
  frame(0, 0);
  EXPECT_EQ(code(), 0x130u + 24);
  frame(0, 0x8000);
  EXPECT_EQ(steps(), (Log{{2, 0, 20}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(code(), 0u);
}

TEST_F(ArcadePouchStateTest, ButtonsCountInTheirOrder) {
  // The sum of 0x8000, 0x4000, 0x2000 and 0x0001, all four buttons at once.
  frame(0, 0xE001);  // Circle wins over Cross, Square and Select
  EXPECT_EQ(steps(), (Log{{2, 0, 20}, {4, TASK}}));
  frame(0, 0x8001);  // Square wins over Select
  EXPECT_EQ(steps(), (Log{{2, 0, 9}}));
}

TEST_F(ArcadePouchStateTest, ResultWaitsForCross) {
  psp_store_u8(MENU + MENU_CONTEXT_PAGE_STATE_C, 255);
  // Circle does not end the result, yet the counter still advances, from 255 to 0.
  frame(1, 0x2000);
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(menu_byte(MENU_CONTEXT_PAGE_STATE_C), 0u);  // wraps
  // Values unlike the reset ones, so the checks below prove that Cross writes each field.
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);
  psp_store_u8(MENU + MENU_CONTEXT_ENTRY_KIND, 1);
  psp_store_u16(MENU + MENU_CONTEXT_ENTRY_CODE, 2);
  frame(1, 0x4000);
  EXPECT_EQ(steps(), (Log{{2, 0, 9}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(code(), 0u);
  // The reset wins over this frame's increment, which comes before it.
  EXPECT_EQ(menu_byte(MENU_CONTEXT_PAGE_STATE_C), 255u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
}

TEST_F(ArcadePouchStateTest, QuestionOpensAndAnswers) {
  // An unrelated flag that must survive: opening gives 0x01 | 0x10 = 0x11, closing brings back
  // 0x01.
  psp_store_u32(MENU + MENU_CONTEXT_UI_FLAGS, 0x1);
  // Starts on the second choice so that the reset to 0 can be seen.
  psp_store_u8(MENU + MENU_CONTEXT_CHOICE, 1);
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);  // the description was open
  psp_store_u8(MENU + MENU_CONTEXT_ENTRY_KIND, 1);
  frame(0, 0x0001);
  EXPECT_EQ(steps(), (Log{{2, 0, 15}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_CHOICE), 0u);  // the question opens on its first choice
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_UI_FLAGS), 0x11u);
  EXPECT_EQ(code(), 3u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 2u);
  // Expected step 0 means the question closed, 2 that it stayed open. The rows are reordering,
  // declining with Cross, cancelling with Circle, and Right, which answers nothing.
  struct Case { u32 choice, buttons; Log steps; u32 step; } const CASES[] = {
      {0, 0x4000, {{6, MENU, 0x4000, 0xA0}, {7, MENU, 1}, {2, 0, 19}, {4, TASK}}, 0},
      {1, 0x4000, {{6, MENU, 0x4000, 0xA0}, {2, 0, 20}}, 0},
      {0, 0x2000, {{6, MENU, 0x2000, 0xA0}, {2, 0, 20}}, 0},
      {0, 0x0020, {{6, MENU, 0x0020, 0xA0}}, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.buttons + c.choice);
    // Reopens the question for each row, since an earlier row may have closed it.
    psp_store_u32(MENU + MENU_CONTEXT_UI_FLAGS, 0x11);
    psp_store_u16(MENU + MENU_CONTEXT_ENTRY_CODE, 3);
    psp_store_u8(MENU + MENU_CONTEXT_CHOICE, c.choice);
    frame(2, c.buttons);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), c.step);
    // Closing clears just bit 0x10, and a question still open keeps both bits.
    EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_UI_FLAGS), c.step == 0 ? 0x1u : 0x11u);
    EXPECT_EQ(code(), c.step == 0 ? 0u : 3u);
  }
}

}  // namespace
