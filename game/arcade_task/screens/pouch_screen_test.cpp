// The item-pouch screen: the list's buttons, a deposit's result, the question, the leave and the
// drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// These tests run arcade_pouch_screen_update for one frame at a time on planted guest memory, with
// the routines it calls replaced by fakes. Most fakes push a numbered record into log, and a few
// hand back values that a test sets beforehand, such as the rest of a deposit. frame() writes only
// the task's sub-step and next state and the two button words, so the menu context and the pouch
// carry over from one frame to the next within a test. The tests then compare the log, often
// filtered by steps() or drawn(), with the expected calls and check the bytes left in memory.
constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, MENU = 0x08E30000, SOUNDS = 0x08E40000;
constexpr u32 POUCH = STATE + GAME_STATE_SAVED_POUCH, WORK = 0x08E50000, MSG = 0x09000000;

using Log = std::vector<std::vector<u32>>;

// The record numbers carry meaning for the filters: 9 is the clock, 10 and up are drawing, 3 is
// the list cursor's input, and the other numbers below 9 are the screen's own actions. A new fake
// needs a number from the right range, or steps() and drawn() will sort it wrongly.
class ArcadePouchScreenTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Only the title's entry is planted, at index 18 of the 16-bit table. The text fake adds MSG
    // to it, so the title draw must receive 0x09000118.
    psp_store_u16(ARCADE_MSG_IDS + 2 * 18, 0x118);
    fake_fn(at::arcade_net_error_check::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = failed;
    });
    // Records the state byte as it stands during the call, which shows whether the state copy came
    // before the clock.
    fake_fn(eb::play_clock_tick::address, [this] { log.push_back({9, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_STATE)}); });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({2, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::menu_paged_cursor_input::address, [this] {
      log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(at::arcade_loadout_backup::address, [this] { log.push_back({4, reg(R_A0)}); });
    fake_fn(eb::item_store_put::address, [this] {
      // Records the arguments before v0 is set to the rest that the test has chosen.
      log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = rest;
    });
    fake_fn(eb::menu_button_latch::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::pouch_compact_keep_selection::address, [this] { log.push_back({7, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      // The fake opens no frame of its own, so sp is still the screen's and the difference is the
      // vector's place in its frame, 40 or 52.
      vector_at = reg(R_A0) - reg(R_SP);
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(at::arcade_scene_update::address, [this] { log.push_back({10, reg(R_A0)}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { log.push_back({11, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(at::arcade_screen_title_draw::address, [this] { log.push_back({12, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_pouch_panel_draw::address, [this] { log.push_back({13, reg(R_A0)}); });
    // Cursor 3 points at the pair 12 bytes into the pouch: item 0x120, count 5.
    psp_store_u8(MENU + MENU_CONTEXT_POUCH_CURSOR, 3);
    psp_store_u16(POUCH + 12, 0x120);
    psp_store_u16(POUCH + 14, 5);
  }
  // repeat goes into the latched word that moves the list cursor, apart from the pressed buttons.
  // The state defaults to 1, in which the sub-steps run.
  void frame(u32 step, u32 buttons, u32 repeat = 0, u32 state = 1) {
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, step);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    psp_store_u32(PAD_LATCHED_PTR, repeat);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_pouch_screen_update::address);
  }
  // The log without the list cursor's input, the clock and the drawing.
  Log steps() const {
    Log out;
    for (const auto& e : log)
      if (e[0] < 9 && e[0] != 3) out.push_back(e);
    return out;
  }
  static Log drawing(u32 backdrop) { return {{10, TASK}, {11, TASK, backdrop}, {12, TASK, MSG + 0x118}, {13, TASK}}; }
  Log drawn() const {
    Log out;
    for (const auto& e : log)
      if (e[0] >= 10) out.push_back(e);
    return out;
  }
  static u32 menu_byte(u32 field) { return psp_load_u8(MENU + field); }
  static u32 code() { return psp_load_u16(MENU + MENU_CONTEXT_ENTRY_CODE); }
  u32 rest = 0, failed = 0, vector_at = 0;
  Log log;
};

TEST_F(ArcadePouchScreenTest, NetworkFailureStopsTheFrame) {
  failed = 1;
  frame(0, 0x2000);
  EXPECT_TRUE(log.empty());
  // Circle would have stored 0 here, so the 1 shows that the input was not handled.
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 1u);
}

TEST_F(ArcadePouchScreenTest, StatesAndDrawing) {
  frame(0, 0, 0x10042, 0);  // state 0 becomes 1 and runs the list
  // The clock sees state 0 although the next state is already 1 at the end of the frame.
  EXPECT_EQ(log.front(), (std::vector<u32>{9, STATE, 0}));
  // Of the latched word 0x10042 only the low half, 0x0042, reaches the list.
  EXPECT_EQ(log[1], (std::vector<u32>{3, MENU, MENU + MENU_CONTEXT_POUCH_CURSOR, 0x0042, 24}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 1u);
  EXPECT_EQ(drawn(), drawing(0));
  frame(0, 0x4000, 0, 5);  // another state: no input, only the drawing
  EXPECT_EQ(log, (Log{{9, STATE, 5}, {10, TASK}, {11, TASK, 0}, {12, TASK, MSG + 0x118}, {13, TASK}}));
  EXPECT_EQ(psp_load_u16(POUCH + 12), 0x120u);
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0xFFFFFFFE);  // other bits than network play
  frame(0, 0);
  EXPECT_EQ(drawn(), drawing(0));
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  frame(3, 0x4000);  // an unknown sub-step: only the drawing
  EXPECT_EQ(steps(), Log{});
  // Network play draws backdrop 3 where local play draws 0.
  EXPECT_EQ(drawn(), drawing(3));
}

TEST_F(ArcadePouchScreenTest, CircleLeavesWithTheVectorOfThePlay) {
  struct Case { u32 flags, vector, at; } const CASES[] = {{0, ARCADE_POUCH_LEAVE_VECTOR, 52}, {1, ARCADE_POUCH_NET_LEAVE_VECTOR, 40}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.flags);
    // Both leave vectors are cleared on each pass, so that later only the one belonging to the
    // case is set. If the screen read the other one, the camera would keep its 0x100 values.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(ARCADE_POUCH_LEAVE_VECTOR + 4 * i, 0);
      psp_store_u32(ARCADE_POUCH_NET_LEAVE_VECTOR + 4 * i, 0);
      psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    }
    frame(0, 0x2000);  // all zero: the camera stays
    EXPECT_EQ(steps(), (Log{{2, 0, 20}, {4, TASK}}));
    EXPECT_EQ(vector_at, c.at);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 0u);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x102u);
    // The three words differ, so a copy that mixed up their order would show.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(c.vector + 4 * i, 0x3F800000 + i);
    frame(0, 0x2000);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i), 0x3F800000u + i);
  }
}

TEST_F(ArcadePouchScreenTest, DepositsIntoTheItemBox) {
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);  // the description was open
  frame(0, 0x4000);  // all stored
  EXPECT_EQ(steps(), (Log{{5, STATE, 0x120, 5, 0xFFFF}, {2, 1, 136}, {4, TASK}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  // One 32-bit load covers both the id and the count of the emptied pair.
  EXPECT_EQ(psp_load_u32(POUCH + 12), 0u);
  EXPECT_EQ(code(), 1u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 1u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  psp_store_u16(POUCH + 12, 0x121);
  psp_store_u16(POUCH + 14, 90);
  rest = 0x10007;  // 7 did not fit (16 bits)
  frame(0, 0x4000);
  EXPECT_EQ(steps(), (Log{{5, STATE, 0x121, 90, 0xFFFF}, {2, 0, 21}, {4, TASK}}));
  // The id must survive a partial deposit; only the count changes, from 90 to 7.
  EXPECT_EQ(psp_load_u16(POUCH + 12), 0x121u);
  EXPECT_EQ(psp_load_u16(POUCH + 14), 7u);
  EXPECT_EQ(code(), 2u);
  // Clears id and count together, which makes the slot under the cursor empty.
  psp_store_u32(POUCH + 12, 0);
  frame(0, 0x4000);  // an empty slot
  // No store call and no backup, just the sound.
  EXPECT_EQ(steps(), (Log{{2, 0, 21}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
}

TEST_F(ArcadePouchScreenTest, SquareTogglesTheDescriptionWhichFollowsTheCursor) {
  frame(0, 0x8000);
  EXPECT_EQ(steps(), (Log{{2, 0, 9}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 1u);
  // Kind and line are already set in the frame of the button press, not one frame later.
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 1u);
  EXPECT_EQ(code(), 0x120u + 24);
  // Moves the cursor to the first pair without a button, so the changed line can only come from
  // the per-frame refresh.
  psp_store_u8(MENU + MENU_CONTEXT_POUCH_CURSOR, 0);
  psp_store_u16(POUCH, 0x130);
  frame(0, 0);
  EXPECT_EQ(code(), 0x130u + 24);
  // The detail byte is still 1 from the first press, so this second press closes the description.
  frame(0, 0x8000);
  EXPECT_EQ(steps(), (Log{{2, 0, 20}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(code(), 0u);
}

TEST_F(ArcadePouchScreenTest, ButtonsCountInTheirOrder) {
  // 0xE001 holds all four buttons: 0x8000, 0x4000, 0x2000 and 0x0001.
  frame(0, 0xE001);  // Circle wins over Cross, Square and Select
  EXPECT_EQ(steps(), (Log{{2, 0, 20}, {4, TASK}}));
  frame(0, 0x8001);  // Square wins over Select
  EXPECT_EQ(steps(), (Log{{2, 0, 9}}));
}

TEST_F(ArcadePouchScreenTest, ResultWaitsForCross) {
  psp_store_u8(MENU + MENU_CONTEXT_PAGE_STATE_C, 255);
  // Circle does nothing on the result, but the frame counter still steps from 255 to 0.
  frame(1, 0x2000);
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(menu_byte(MENU_CONTEXT_PAGE_STATE_C), 0u);  // wraps
  // Plants values left over from an open description and a partial deposit, so that each reset by
  // Cross can be seen.
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);
  psp_store_u8(MENU + MENU_CONTEXT_ENTRY_KIND, 1);
  psp_store_u16(MENU + MENU_CONTEXT_ENTRY_CODE, 2);
  frame(1, 0x4000);
  EXPECT_EQ(steps(), (Log{{2, 0, 9}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(code(), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_PAGE_STATE_C), 255u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
}

TEST_F(ArcadePouchScreenTest, QuestionOpensAndAnswers) {
  // Bit 0x1 stands for flags that are not the question's. It must survive both the opening, which
  // gives 0x11, and the closing, which gives 0x1 again.
  psp_store_u32(MENU + MENU_CONTEXT_UI_FLAGS, 0x1);
  psp_store_u8(MENU + MENU_CONTEXT_CHOICE, 1);
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);  // the description was open
  psp_store_u8(MENU + MENU_CONTEXT_ENTRY_KIND, 1);
  frame(0, 0x0001);
  EXPECT_EQ(steps(), (Log{{2, 0, 15}}));
  EXPECT_EQ(menu_byte(MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(menu_byte(MENU_CONTEXT_CHOICE), 0u);  // the question opens on its first choice
  EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_UI_FLAGS), 0x11u);
  EXPECT_EQ(code(), 3u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 2u);
  // Each case holds the choice, the buttons, the expected actions and the sub-step afterwards.
  // Cross on choice 0 compacts the pouch and backs it up, Cross on choice 1 only closes, and
  // Circle closes without compacting even on choice 0. Right (0x0020) reaches the button latch
  // alone, and the question stays open.
  struct Case { u32 choice, buttons; Log steps; u32 step; } const CASES[] = {
      {0, 0x4000, {{6, MENU, 0x4000, 0xA0}, {7, MENU, 1}, {2, 0, 19}, {4, TASK}}, 0},
      {1, 0x4000, {{6, MENU, 0x4000, 0xA0}, {2, 0, 20}}, 0},
      {0, 0x2000, {{6, MENU, 0x2000, 0xA0}, {2, 0, 20}}, 0},
      {0, 0x0020, {{6, MENU, 0x0020, 0xA0}}, 2},
  };
  for (const Case& c : CASES) {
    // The sum tells the cases apart in a failure message: 0x4000 and 0x4001 are the two Cross
    // cases.
    SCOPED_TRACE(c.buttons + c.choice);
    // A closing case clears the flag and the line, so the open question is planted anew for each
    // case.
    psp_store_u32(MENU + MENU_CONTEXT_UI_FLAGS, 0x11);
    psp_store_u16(MENU + MENU_CONTEXT_ENTRY_CODE, 3);
    psp_store_u8(MENU + MENU_CONTEXT_CHOICE, c.choice);
    frame(2, c.buttons);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), c.step);
    EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_UI_FLAGS), c.step == 0 ? 0x1u : 0x11u);
    EXPECT_EQ(code(), c.step == 0 ? 0u : 3u);
  }
}

}  // namespace
