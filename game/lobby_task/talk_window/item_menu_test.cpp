// The item box menu driver: the opening, the handler run, the initialiser's resets and camera
// hold, and the update's START toggle, the list (cursor, cross, circle, mode 1's closed entry),
// the sub-screen cases and their finish, the close handler and the drawing every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses for the records the driver reaches through its global pointers. PLAYERS, PLAYER
// and SOUNDS are only passed on and compared, so nothing is stored behind them.
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, CAMERA = 0x08A30000, STATE = 0x08A40000;
constexpr u32 PLAYERS = 0x08A50000, PLAYER = 0x08A58000, SOUNDS = 0x08A60000;
// Jump targets inside item_menu_update in cursor order; they must match the inner labels in its
// KIT_ENTRIES.
constexpr u32 CASES[6] = {0x09adce90, 0x09adcea4, 0x09adceb8, 0x09adcecc, 0x09adcee0, 0x09adcef4};
// Repeated here because the driver keeps its own button constants in an unnamed namespace.
constexpr u32 START = 0x0008, CIRCLE = 0x2000, CROSS = 0x4000;

std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Calls the driver's handlers one at a time by address. The routines they call are fakes that
// write to one shared log, so the order of effects can be compared, while the results kept in the
// menu, the context and the camera are read back from guest memory. An installed handler is only
// inspected, not run.
class ItemMenuTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // What the pad fake and the sub-screen fakes return. They are read at the time of the call, so a
  // test sets them before each update.
  u32 buttons = 0, screen_result = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The sub-screen table that the update jumps through, one word for each cursor value.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x09B0FAF8 + 4 * k, CASES[k]);
    // The handler records for the initialiser, the update and the close handler, in that order.
    // Each one's first word is its own address, so the log and handler() tell which record was
    // installed, and no word is zero, so each counts as set.
    for (const u32 c : {0x09B0ADE8u, 0x09B0ADF8u, 0x09B0AE08u}) {
      for (u32 w = 0; w < 3; ++w) psp_store_u32(c + 4 * w, c + w);
    }
    // Checks the whole argument list, including the ninth argument stacked at sp+0. The return
    // value is neither 0 nor 1, so a handler that failed to set its own v0 after the sound would
    // be noticed.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      for (const int r : {R_A1, R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u) << r;
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + n(reg(R_A2)));
      reg(R_V0) = 0x55;  // a request's handle, not a handler's result
    });
    // Reads the stack copy that the driver passes, not the record itself. The answer is 1 when at
    // least one of the three words is non-zero, so a test can make an install fail by zeroing the
    // record.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      const u32 a = reg(R_A0);
      log.push_back("install " + n(psp_load_u32(a)));
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    // Logs the step and the kind as they are at the call. The initialiser raises the step
    // afterwards, so the final memory alone could not show that it was cleared first.
    fake_fn(eb::camera_focus_set::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back("camera " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " step " +
                    n(psp_load_u32(CAMERA + CAMERA_VIEW_STEP)) + " kind " + n(psp_load_u8(CAMERA + CAMERA_VIEW_KINDS)));
    });
    fake_fn(eb::camera_focus_release::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back("release " + n(reg(R_A1)));
    });
    // Returns a known address, so that the skills line in the log proves the initialiser passes on
    // the player it looked up.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log.push_back("player " + n(reg(R_A1)));
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::player_skill_slots_reset::address, [this] { log.push_back("skills " + n(reg(R_A0))); });
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0xABCD0000 | buttons;  // the high half is dropped
    });
    // Leaves the cursor where it is, so the entry a test stores is the one that cross opens.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), MENU + BOX_SCREEN_RECORD_LIST_CURSOR);
      EXPECT_EQ(reg(R_A3), 6u);
      log.push_back("cursor " + n(reg(R_A2)));
    });
    const u32 screens[6] = {lt::item_box_put_screen::address, lt::item_box_take_screen::address,
                            lt::item_box_combine_screen::address, lt::equipment_menu_screen::address,
                            lt::item_box_arrange_screen::address, lt::item_box_sell_screen::address};
    // The number logged is the table position, which ties each cursor value to its screen; the
    // second number is the buttons that the screen was given.
    for (u32 k = 0; k < 6; ++k) {
      fake_fn(screens[k], [this, k] {
        EXPECT_EQ(reg(R_A0), MENU);
        log.push_back("screen " + std::to_string(k) + " " + n(reg(R_A1)));
        reg(R_V0) = screen_result;
      });
    }
    fake_fn(lt::item_menu_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("draw");
    });
    // Shown by default; with 0 the update would replace the buttons with none.
    psp_store_u8(MENU + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
  }
  // a1 matters to item_menu_open alone, which takes the mode from it.
  u32 run(u32 address, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = MENU;
    reg(R_A1) = a1;
    call(address);
    return reg(R_V0);
  }
  // One frame with these buttons held. The menu's memory is kept between calls, so calls in a row
  // act as frames in a row.
  u32 update(u32 pressed) {
    buttons = pressed;
    return run(lt::item_menu_update::address);
  }
  // The first of the record's three words, which is enough to name it; it stays zero until
  // something is installed.
  static u32 handler() { return psp_load_u32(MENU + BOX_SCREEN_RECORD_HANDLER); }
  static u32 byte(u32 offset) { return psp_load_u8(MENU + offset); }
  static u32 menu_flags() { return psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS); }
};

TEST_F(ItemMenuTest, OpenPlaysItsSoundAndInstallsTheInitialiser) {
  // Only the low byte of a1 is the mode, so 0x101 is stored as 1.
  run(lt::item_menu_open::address, 0x101);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 35", "install " + n(0x09B0ADE8)}));
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_MODE), 1u);
  EXPECT_EQ(handler(), 0x09B0ADE8u);
  // With all three words zero the check answers 0 and the copy into the menu is skipped, so the
  // marker value stored next must survive.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(0x09B0ADE8 + 4 * w, 0);
  psp_store_u32(MENU + BOX_SCREEN_RECORD_HANDLER, 0x1234);
  run(lt::item_menu_open::address, 0);
  EXPECT_EQ(handler(), 0x1234u);  // a null record installs nothing
}

TEST_F(ItemMenuTest, RunCallsTheHandlerRecordOnTheMenu) {
  // The record's address travels in t9 and the menu stays in a0. The run is a tail call, so the
  // handler's v0 reaches the caller unchanged, here 77.
  fake_fn(eb::member_function_pointer_call::address, [this] {
    EXPECT_EQ(reg(R_A0), MENU);
    EXPECT_EQ(reg(R_T9), MENU + BOX_SCREEN_RECORD_HANDLER);
    reg(R_V0) = 77;
  });
  EXPECT_EQ(run(lt::item_menu_run::address), 77u);
}

TEST_F(ItemMenuTest, InitialiserResetsTheMenuAndHoldsTheCamera) {
  // Filler, so that a field the initialiser clears is seen to change. The mode is stored after it,
  // since a non-zero mode would skip the camera.
  for (u32 k = 48; k < 100; ++k) psp_store_u8(MENU + k, 0x5A);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 0);
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
  psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0x1234);  // the last menu's entry
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
  // A step of 3 is cleared before the camera call and raised to 1 after it. A step of 0 gets the
  // same call but is not raised, so both cases log step 0 and differ only in what is left behind.
  const struct {
    u32 step;
    std::string camera;
    u32 step_after;
  } CASES_[] = {{3, "camera 0 0 step 0 kind 1", 1}, {0, "camera 0 0 step 0 kind 1", 0}};
  for (const auto& c : CASES_) {
    SCOPED_TRACE(c.step);
    psp_store_u32(CAMERA + CAMERA_VIEW_STEP, c.step);
    // Any value but 1, so that the initialiser's store is visible.
    psp_store_u8(CAMERA + CAMERA_VIEW_KINDS, 9);
    EXPECT_EQ(run(lt::item_menu_init::address), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{c.camera, "player 2", "skills " + n(PLAYER), "install " + n(0x09B0ADF8)}));
    EXPECT_EQ(psp_load_u32(CAMERA + CAMERA_VIEW_STEP), c.step_after);
  }
  // The same fields as the loop in item_menu_init; a byte added there needs adding here.
  for (const u32 f : {BOX_SCREEN_RECORD_LIST_STATE, BOX_SCREEN_RECORD_SUB_STATE, BOX_SCREEN_RECORD_SCREEN_STEP,
                      BOX_SCREEN_RECORD_BYTE_59, BOX_SCREEN_RECORD_LIST_CURSOR, BOX_SCREEN_RECORD_ACTIVE_LIST,
                      BOX_SCREEN_RECORD_POUCH_SLOT, BOX_SCREEN_RECORD_INPUT_MODE, BOX_SCREEN_RECORD_LIST_PAGE}) {
    EXPECT_EQ(byte(f), 0u) << f;
  }
  EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_ITEM_CURSOR), 0u);
  EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_EQUIP_CURSOR), 0u);
  EXPECT_EQ(psp_load_u32(MENU + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0u);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_BLINK), 0xFFu);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_PAD_ENABLE), 1u);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 0x5Au);  // not the initialiser's
  // Only the sub-screen bit 0x4 is cleared: 0xFF becomes 0xFB.
  EXPECT_EQ(menu_flags(), 0xFBu);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_ENTRY_KIND), 5u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL), 0xFFu);
  EXPECT_EQ(handler(), 0x09B0ADF8u);
  // Mode 1 leaves the camera alone.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 1);
  run(lt::item_menu_init::address);
  EXPECT_EQ(log, (std::vector<std::string>{"player 2", "skills " + n(PLAYER), "install " + n(0x09B0ADF8)}));
}

TEST_F(ItemMenuTest, StartTogglesTheMenuInMode0Only) {
  // The toggle comes first and the buttons are dropped after it, so the cursor routine is still
  // called but with 0.
  update(START);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_PAD_ENABLE), 0u);
  EXPECT_EQ(psp_load_u8(CAMERA + CAMERA_PAD_ADJUST), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 19", "cursor 0", "draw"}));  // hidden: no buttons
  // Cross on a hidden menu is dropped before the list sees it, so no entry opens.
  update(CROSS);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 0", "draw"}));
  // The menu is shown again before the buttons would be dropped, so this frame's cross still
  // counts.
  update(START | CROSS);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_PAD_ENABLE), 1u);
  EXPECT_EQ(psp_load_u8(CAMERA + CAMERA_PAD_ADJUST), 0u);
  EXPECT_EQ(log[0], "sound 17");
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 1u);  // the cross of the same frame opened the entry
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 0);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 1);
  // In mode 1 the START bit is removed before the toggle is tested, so the menu cannot be hidden
  // and the cursor routine gets 0.
  update(START);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_PAD_ENABLE), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 0", "draw"}));  // START is dropped
}

TEST_F(ItemMenuTest, CrossOpensTheEntryAndRunsItsScreenWithNoButtons) {
  for (u32 entry = 0; entry < 6; ++entry) {
    SCOPED_TRACE(entry);
    for (u32 k = 48; k < 100; ++k) psp_store_u8(MENU + k, 0x5A);
    // A bit outside the entry flags, to show that opening an entry adds its flag and keeps the
    // rest.
    psp_store_u32(MENU + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x100);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 0);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 0);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, entry);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0);
    psp_store_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL, 9);
    // The low 16 bits are 0x4000, which is cross and not circle, so the screen's result leaves the
    // entry open.
    screen_result = 0x14000;
    // The extra 0x10 shows that the cursor routine gets the full buttons while the screen, run in
    // the same frame, gets 0. Otherwise the cross that opened the entry would also act inside it.
    EXPECT_EQ(update(CROSS | 0x10), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"cursor " + n(CROSS | 0x10), "sound 19", "screen " + std::to_string(entry) + " 0",
                                             "draw"}));
    for (const u32 f : {BOX_SCREEN_RECORD_ACTIVE_LIST, BOX_SCREEN_RECORD_POUCH_SLOT, BOX_SCREEN_RECORD_INPUT_MODE,
                        BOX_SCREEN_RECORD_VIEW, BOX_SCREEN_RECORD_SELECT_DIALOG, BOX_SCREEN_RECORD_BYTE_53,
                        BOX_SCREEN_RECORD_SUB_STATE, BOX_SCREEN_RECORD_SCREEN_STEP}) {
      EXPECT_EQ(byte(f), 0u) << f;
    }
    EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_ITEM_CURSOR), 0u);
    EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_EQUIP_CURSOR), 0u);
    EXPECT_EQ(byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 0xFFu);
    EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_HALF_90), 0xFFFFu);
    EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 1u);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL), 0u);
    EXPECT_EQ(menu_flags(), 0x4u);
    // Entry 3 adds 2, entry 0 adds nothing and the others add 1, giving 0x102, 0x100 and 0x101.
    EXPECT_EQ(psp_load_u32(MENU + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x100u | (entry == 3 ? 2u : entry == 0 ? 0u : 1u));
  }
}

TEST_F(ItemMenuTest, ModeOneRefusesTheEquipmentEntry) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 1);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 3);
  update(CROSS);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor " + n(CROSS), "sound 21", "draw"}));
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 0u);
  // The next entry opens in the same mode, so the refusal depends on the cursor as well as on the
  // mode.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 4);
  update(CROSS);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 1u);
}

TEST_F(ItemMenuTest, ListWithoutCrossOnlyMovesTheCursor) {
  // The list clears bit 0x4 on each frame that reaches it, so 0x7 becomes 0x3.
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x7);
  update(0x40);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 64", "draw"}));
  EXPECT_EQ(menu_flags(), 0x3u);
  EXPECT_EQ(handler(), 0u);
  update(0x0001);  // SELECT is not circle
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 1", "draw"}));
  EXPECT_EQ(handler(), 0u);
  // Nor does a screen's SELECT finish it.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 1);
  screen_result = 0x0001;
  update(0);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 1u);
  EXPECT_EQ(handler(), 0u);
}

TEST_F(ItemMenuTest, CircleInTheListInstallsTheCloseHandler) {
  // Circle is tested before the cursor and cross, so pressing both closes the menu: no cursor call
  // and no entry opened. The frame is still drawn, and the close handler waits for the next run.
  update(CIRCLE | CROSS);
  EXPECT_EQ(log, (std::vector<std::string>{"install " + n(0x09B0AE08), "draw"}));
  EXPECT_EQ(handler(), 0x09B0AE08u);
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 0u);
}

TEST_F(ItemMenuTest, ARunningScreenGetsTheButtonsAndItsFinishReturnsToTheList) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 1);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 2);
  // The finish clears the three entry flags and keeps the others: 0x1F becomes 0x18.
  psp_store_u32(MENU + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x1F);
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x100);
  // No circle bit, so the screen goes on and list state 1 is kept.
  screen_result = 0x10;
  update(0x50);
  EXPECT_EQ(log, (std::vector<std::string>{"screen 2 80", "draw"}));
  EXPECT_EQ(menu_flags(), 0x104u);
  // The low half is 0x2000, circle alone. The update removes that bit once it has returned to the
  // list; if it stayed, the check at the end of the frame would install the close handler as well.
  screen_result = 0xF2000;  // the finish; only the low 16 bits count
  update(0x50);
  EXPECT_EQ(log, (std::vector<std::string>{"screen 2 80", "sound 20", "draw"}));
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 0u);
  EXPECT_EQ(psp_load_u32(MENU + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x18u);
  EXPECT_EQ(menu_flags(), 0x100u);
  EXPECT_EQ(handler(), 0u);  // the menu stays open
  // A hidden menu runs the screen with no buttons.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 1);
  // The screen is still called each frame while the menu is hidden; only its buttons are taken
  // away.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_PAD_ENABLE, 0);
  screen_result = 0;
  update(0x50);
  EXPECT_EQ(log, (std::vector<std::string>{"screen 2 0", "draw"}));
}

TEST_F(ItemMenuTest, ListStateTwoOrMoreSkipsTheListAndCircleCloses) {
  // A state other than 0 or 1 goes straight to the end of the frame, past the list and the
  // screens, so cross does nothing while circle still closes the menu.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 2);
  update(CROSS);
  EXPECT_EQ(log, (std::vector<std::string>{"draw"}));
  update(CIRCLE);
  EXPECT_EQ(log, (std::vector<std::string>{"install " + n(0x09B0AE08), "draw"}));
}

TEST_F(ItemMenuTest, ACursorPastTheTableRunsNoScreen) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 1);
  // Past the six entries the jump is skipped and no screen replaces the buttons. The circle
  // pressed is then read as a screen's finish: the list comes back with the back sound, and the
  // menu is not closed.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 6);
  update(CIRCLE);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20", "draw"}));  // the buttons are the result
  EXPECT_EQ(byte(BOX_SCREEN_RECORD_LIST_STATE), 0u);
}

TEST_F(ItemMenuTest, CloseLetsTheCameraGoInMode0) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 0);
  // The 0 is what item_menu_run hands back to tell its caller that the menu is done. It must be
  // set after the sound request, whose fake leaves 0x55 in v0.
  EXPECT_EQ(run(lt::item_menu_close::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"release 0", "sound 20"}));
  // Mode 1 did not take hold of the camera in the initialiser, so there is nothing to release; the
  // sound plays in both modes.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_MODE, 1);
  EXPECT_EQ(run(lt::item_menu_close::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20"}));
}

}  // namespace
