// The pouch exchange dialog through its states: the notice push and its retry, the wait for the
// notice, the question, the slot pick with its detail toggle, the confirmation, the close, and
// the message timer of the common tail.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;

// Guest addresses for the objects the dialog reaches through pointers; the fakes compare their
// arguments against them.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 SOUNDS = 0x08A94000;

class PouchExchangeTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PLAYER, CHARACTER);
    // The dialog jumps through a table in guest memory, so the fixture has to write it. The order
    // is the state number: entry 3, for example, is the question.
    const u32 handlers[7] = {0x08828978, 0x08828998, 0x08828a3c, 0x08828a60, 0x08828b78, 0x08828d00, 0x08828e34};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x08930B10 + 4 * i, handlers[i]);
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // ORing the registers gives 0 only if every one of them is 0, so a single check covers all
      // six fixed arguments.
      EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      sounds.push_back(reg(R_A2));
    });
    fake_fn(ge::menu_grid_cursor_step::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), CONTEXT + MENU_CONTEXT_POUCH_CURSOR);
      EXPECT_EQ(reg(R_A3), 24u);
      // Only the buttons are kept; they show which presses each state lets through to the grid.
      grid_buttons.push_back(reg(R_A2));
    });
    fake_fn(ge::menu_button_latch::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], CONTEXT);
      // 0x50 is PAD_UP (0x10) with PAD_DOWN (0x40).
      EXPECT_EQ(guest_regs.r[R_A2], 0x50u);
      if ((guest_regs.r[R_A1] & PAD_DOWN) != 0) psp_store_u8(CONTEXT + MENU_CONTEXT_SELECTOR, 1);
      if ((guest_regs.r[R_A1] & PAD_UP) != 0) psp_store_u8(CONTEXT + MENU_CONTEXT_SELECTOR, 0);
    });
  }
  // Runs one frame. The sound log is cleared each time but the grid log is not, so tests look at
  // its last entry.
  u32 update(u32 buttons) {
    sounds.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = buttons;
    call(ge::pouch_exchange_dialog_update::address);
    // Checks that the body restored ra from its frame, whichever state it ran.
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static u32 state() { return psp_load_u8(CONTEXT + MENU_CONTEXT_PROMPT_KIND); }
  static void set_state(u32 s) { psp_store_u8(CONTEXT + MENU_CONTEXT_PROMPT_KIND, static_cast<u8>(s)); }
  static u32 text() { return psp_load_u16(CONTEXT + MENU_CONTEXT_DIALOG_TEXT); }
  static u32 timer() { return psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_TIMER); }
  std::vector<u32> sounds, grid_buttons;
};

// The hold goes 2, 1, 0 and then stays at 0 instead of wrapping, and CROSS has no effect while the
// dialog is idle.
TEST_F(PouchExchangeTest, IdleCountsItsHoldDown) {
  psp_store_u16(CONTEXT + MENU_CONTEXT_LOCK_HOLD, 2);
  EXPECT_EQ(update(PAD_CROSS), 0u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_LOCK_HOLD), 1u);
  update(0);
  update(0);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_LOCK_HOLD), 0u);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(PouchExchangeTest, NoticeIsPushedRetriedAndAwaited) {
  // Captured by reference, so the test can change the push's answer between frames.
  u32 serial = 255;
  fake_fn(ge::ui_request_push::address, [&serial] {
    EXPECT_EQ(guest_regs.r[R_A0], CONTEXT);
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    EXPECT_EQ(guest_regs.r[R_A3], 0xFFFF8001u);  // the item as a signed halfword
    guest_regs.r[R_V0] = serial;
  });
  u32 pending = 1;
  fake_fn(ge::ui_request_pending_test::address, [&pending] {
    // Only serial 9 is accepted, which also shows that the pending test is not reached while the
    // serial is still 255.
    EXPECT_EQ(guest_regs.r[R_A1], 9u);
    guest_regs.r[R_V0] = pending;
  });
  set_state(1);
  // The top bit is set so that sign extension of the item id becomes visible.
  psp_store_u16(CONTEXT + MENU_CONTEXT_GIVE_ITEM, 0x8001);
  psp_store_u8(CONTEXT + MENU_CONTEXT_NOTICE_SERIAL, 255);
  EXPECT_EQ(update(0), 0u);  // the ring was full
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_NOTICE_SERIAL), 255u);
  EXPECT_EQ(state(), 1u);
  serial = 9;
  EXPECT_EQ(update(0), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_NOTICE_SERIAL), 9u);
  EXPECT_EQ(timer(), 0xFFu);
  EXPECT_EQ(update(0), 1u);  // still queued
  EXPECT_EQ(state(), 1u);
  // One push for the full ring and one that succeeded; the waiting frame added none.
  EXPECT_EQ(calls(ge::ui_request_push::address), 2u);
  psp_store_u8(GAME_STATE + GAME_STATE_OWNER_BYTE, 9);  // its notice started
  EXPECT_EQ(update(0), 1u);
  EXPECT_EQ(state(), 2u);
  // Still 4 and not 3, because the opening frame does not pass through the common tail.
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), 0x100u);
  // A notice that left the ring unseen goes on with the timer at 0.
  set_state(1);
  psp_store_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS, 0);
  // The owner byte is neither the serial 9 nor followed by a pending request, so the dialog takes
  // its third way out of state 1.
  psp_store_u8(GAME_STATE + GAME_STATE_OWNER_BYTE, 3);
  pending = 0;
  EXPECT_EQ(update(0), 1u);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), 0x100u);
}

TEST_F(PouchExchangeTest, QuestionBlinksMovesAndAnswers) {
  set_state(2);
  psp_store_u16(CONTEXT + MENU_CONTEXT_GIVE_ITEM, 300);
  // The flags, blink and cursor start with leftover values so that the resets of state 2 can be
  // seen.
  psp_store_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS, 0x900);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK, 50);
  psp_store_u8(CONTEXT + MENU_CONTEXT_EXCHANGE_CURSOR, 1);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_TIMER, 0xFF);
  EXPECT_EQ(update(PAD_LEFT | PAD_UP | PAD_TRIANGLE), 1u);  // state 2 runs into state 3
  EXPECT_EQ(state(), 3u);
  // 0x900 without 0x800 leaves 0x100, so the open flag survives the reset.
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), 0x100u);
  // Reset to 0 by state 2, then stepped once by state 3 in the same frame.
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK), 1u);
  EXPECT_EQ(text(), 20u);
  EXPECT_EQ(grid_buttons.back(), u32{PAD_LEFT});  // left and right only
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_EXCHANGE_CURSOR), 1u);  // cleared, then toggled by up
  EXPECT_EQ(sounds, std::vector<u32>{23});
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK, 63);
  update(0);
  // 24 + 300 = 324.
  EXPECT_EQ(text(), 324u);  // blink 64: the item's text
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK, 127);
  update(0);
  // 127 + 1 = 128, which the seven-bit mask turns into 0.
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK), 0u);
  EXPECT_EQ(text(), 20u);
  // Declining closes; accepting picks a slot.
  EXPECT_EQ(update(PAD_CROSS), 1u);
  // The cursor is still at 1 from the earlier PAD_UP, so this CROSS declines.
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(sounds, std::vector<u32>{19});
  set_state(3);
  psp_store_u8(CONTEXT + MENU_CONTEXT_EXCHANGE_CURSOR, 0);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_DETAIL, 1);
  // DOWN is pressed as well, yet only sound 19 is heard: CROSS takes precedence and the cursor
  // does not toggle.
  EXPECT_EQ(update(PAD_CROSS | PAD_DOWN), 1u);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(text(), 21u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{19});
}

TEST_F(PouchExchangeTest, SlotPickDetailAndBack) {
  // Item 77 in slot 5 makes the expected detail text 24 + 77 = 101.
  fake_fn(ge::menu_pouch_slot_item::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 5u);
    guest_regs.r[R_V0] = 77;
  });
  set_state(4);
  psp_store_u8(CONTEXT + MENU_CONTEXT_POUCH_CURSOR, 5);
  update(PAD_SQUARE);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_DETAIL), 1u);
  EXPECT_EQ(sounds, std::vector<u32>{9});
  EXPECT_EQ(text(), 101u);  // 24 + the item under the cursor
  // Back with the detail on only turns the detail off.
  update(PAD_CIRCLE | PAD_RIGHT);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{20});
  // CIRCLE was removed before the grid step, so just PAD_RIGHT arrives there.
  EXPECT_EQ(grid_buttons.back(), u32{PAD_RIGHT});
  EXPECT_EQ(text(), 21u);
  // Back with the detail off returns to the question.
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK, 40);
  update(PAD_CIRCLE);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(text(), 20u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_BLINK), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{20});
  // Confirm asks, the cursor on its second position.
  set_state(4);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_DETAIL, 1);
  update(PAD_CROSS);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(text(), 22u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_SELECTOR), 1u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{19});
}

TEST_F(PouchExchangeTest, ConfirmationExchangesTheItem) {
  // Records the order as well as the arguments: 100 + slot for the discard, item * 10 + count for
  // the give, and 1 for the save copy.
  std::vector<u32> log;
  fake_fn(ge::pouch_slot_discard::address, [&log] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    log.push_back(100 + guest_regs.r[R_A1]);
  });
  fake_fn(ge::item_give_local::address, [&log] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    log.push_back(guest_regs.r[R_A1] * 10 + guest_regs.r[R_A2]);
  });
  fake_fn(ge::pouch_save_copy::address, [&log] { log.push_back(1); });
  set_state(5);
  psp_store_u8(CONTEXT + MENU_CONTEXT_SELECTOR, 1);
  psp_store_u8(CONTEXT + MENU_CONTEXT_POUCH_CURSOR, 6);
  psp_store_u16(CONTEXT + MENU_CONTEXT_GIVE_ITEM, 42);
  psp_store_u8(CONTEXT + MENU_CONTEXT_GIVE_COUNT, 3);
  EXPECT_EQ(update(PAD_CROSS), 1u);  // on "no": back to the pick
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(sounds, std::vector<u32>{20});
  set_state(5);
  // Moves the selector to 0 through the fake latch. It stays there, since the later jumps back to
  // state 5 are made by the test and bypass the reset to 1 in state 4.
  update(PAD_UP);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_SELECTOR), 0u);
  EXPECT_EQ(state(), 5u);
  update(PAD_CIRCLE);
  // CIRCLE backs out even with the selector on the accepting position, and nothing has been logged
  // by then.
  EXPECT_EQ(state(), 4u);
  set_state(5);
  // Bit 0 of the game state flags is what makes the dialog call the save copy.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  EXPECT_EQ(update(PAD_CROSS), 1u);
  // Discard of slot 6, then item 42 with count 3 (42 * 10 + 3 = 423), then the copy.
  EXPECT_EQ(log, (std::vector<u32>{106, 423, 1}));
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(sounds, std::vector<u32>{19});
}

TEST_F(PouchExchangeTest, CloseAndTheTimer) {
  fake_fn(ge::menu_pouch_cursor_step::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], CONTEXT + MENU_CONTEXT_POUCH_CURSOR);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
  });
  struct Case {
    // The first two fields are inputs; the last two are the flag words expected after closing.
    u32 mode, list_cursor, ui_flags, menu_flags;
  };
  // Only mode 1 with list cursor 0 keeps 0x100 and sets 0x4. The other two cases each break one
  // half of that condition and must clear both bits.
  for (const Case c : {Case{1, 0, 0x101, 0x4}, Case{0, 0, 0x001, 0x0}, Case{1, 3, 0x001, 0x0}}) {
    set_state(6);
    psp_store_u16(CONTEXT + MENU_CONTEXT_GIVE_ITEM, 9);
    // Bit 0 is unrelated to the dialog and has to survive in each case.
    psp_store_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS, 0x101);
    // Starts the 0x4 bit opposite to its expected result, so a close that left it alone would
    // fail.
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x4 * (c.menu_flags == 0));
    psp_store_u8(CONTEXT + MENU_CONTEXT_MENU_MODE, static_cast<u8>(c.mode));
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_LIST_CURSOR, static_cast<u8>(c.list_cursor));
    EXPECT_EQ(update(0), 0u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_GIVE_ITEM), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), c.ui_flags);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), c.menu_flags);
  }
  // The timer counts down to 0 while the dialog's notice is current, then -1 once it is not.
  set_state(9);
  // State 9 has no handler, so these frames exercise the common tail alone.
  psp_store_u8(CONTEXT + MENU_CONTEXT_NOTICE_SERIAL, 4);
  psp_store_u8(GAME_STATE + GAME_STATE_OWNER_BYTE, 4);
  psp_store_u8(CONTEXT + MENU_CONTEXT_DIALOG_TIMER, 2);
  EXPECT_EQ(update(0), 1u);
  EXPECT_EQ(timer(), 1u);
  update(0);
  update(0);
  // The three frames go 2 to 1, 1 to 0, and then hold at 0 while the serials still match.
  EXPECT_EQ(timer(), 0u);
  psp_store_u8(GAME_STATE + GAME_STATE_OWNER_BYTE, 5);
  update(0);
  EXPECT_EQ(timer(), 0xFFu);
  update(0);
  // A timer that is already off is left alone, even though the serials still differ.
  EXPECT_EQ(timer(), 0xFFu);
  EXPECT_EQ(state(), 9u);
}

}  // namespace
