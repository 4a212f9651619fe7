// The put sub-screen: the slot choice and its refusals, the whole and the partial put, the cursor
// on the stored item, the stored view, the information panel, the SELECT question and the
// quantity choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/data_tables/data_tables.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Separate guest areas for each object the screen reaches through a pointer, so that a fake can
// tell from the address alone whether it was given the right one.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 PLAYERS = 0x08AB0000, PLAYER = 0x08AB8000, STORAGE = 0x08AC0000;
constexpr u32 SELECT = 0x0001, TRIANGLE = 0x1000, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;
constexpr u32 ITEM = 77;

// Runs the real put screen with its callees faked. Most fakes write a line to a log, so a test can
// compare which calls were made, in what order and with which varying argument, and then read the
// record, the pouch and the message code from guest memory.
class BoxPutScreenTest : public CallLinesTest {
 protected:
  // What the fakes answer: whether the box has room, how many pieces a put could not store,
  // whether the slot can be split, and the number of box pairs.
  u32 room = 1, left_over = 0, splittable = 0, entries = 10;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  // The message code the screen last set in the menu context.
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  // Address of a pouch pair: the item id in the first halfword, the count in the second.
  u32 pouch(u32 slot) { return STATE + GAME_STATE_SAVED_POUCH + 4 * slot; }
  u32 box(u32 i) { return STATE + GAME_STATE_ITEM_BOX + 4 * i; }
  void set_pair(u32 at, u32 id, u32 count) {
    psp_store_u16(at, id);
    psp_store_u16(at + 2, count);
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The player index that the player table fake expects when the pouch is reloaded.
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_POUCH_SLOT, 5);
    // The resting value that leaving the stored view puts back.
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 0xFF);
    // A bit the screen has no business with. It has to survive when bit 0, the stored view, is set
    // and cleared.
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x40);
    set_pair(pouch(5), ITEM, 10);
    // Logs the bank and the sound number. The remaining arguments, including the one on the stack,
    // are ORed together so that a single check catches any that is not zero.
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    // Logs the buttons handed to the cursor, which are the ones left over after the SELECT
    // question and not the raw input. The fake does not move the slot, so it stays where the test
    // put it.
    logged_line(eb::menu_paged_cursor_input::address, "grid", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_POUCH_SLOT);
      EXPECT_EQ(reg(R_A3), 24u);
    });
    // Logs the item id. An empty slot is refused before this call, so its log has no "room" line.
    logged_line(eb::item_store_room_capped::address, "room", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = room;
    });
    // Not logged: its answer shows up in the record's splittable byte. It has to be given the pair
    // of the slot under the cursor.
    fake_fn(lt::box_entry_splittable::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), pouch(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT)));
      reg(R_V0) = splittable;
    });
    // Logs the buttons, which are 0 when the choice has just been opened. The quantity itself is
    // left as the test or the screen stored it.
    logged_line(lt::box_quantity_input::address, "quantity", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 2u);
    });
    logged_line(lt::box_toggle_step::address, "toggle", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    // Logs the pad bits, which the stored view has cut down to L and R.
    logged_line(lt::box_slot_picker_step::address, "picker", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    // Logs the item and the quantity as a signed number. The return value is the number of pieces
    // that did not fit, so 0 means everything was stored.
    logged_line(eb::item_store_put::address, "put", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
      reg(R_V0) = 0xABCD0000 | left_over;  // only the low half counts
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    // The reload and apply fakes only log, so the pouch keeps exactly what the screen wrote to it.
    logged_line(eb::pouch_load_copy::address, "reload", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    logged_line(eb::pouch_compact_keep_selection::address, "apply", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    fake_fn(eb::equip_box_capacity::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x30000 | entries;  // read as an s16
    });
  }

  // Runs one frame of the screen. The sub-state and the step are set anew on each call, whatever
  // the last frame left in them; the other fields carry over, and some tests rely on that. The
  // high half of a1 is filled with ones to show that only 16 button bits are used and returned.
  u32 run(u32 buttons, u32 sub_state = 0, u32 step = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE, sub_state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, step);
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::item_box_put_screen::address);
    return reg(R_V0);
  }
};

// The search starts at pair 9, which holds another item, and stops at 7, so pair 3 is not reached.
TEST_F(BoxPutScreenTest, CrossPutsTheWholeStackAndShowsTheBoxAtTheItem) {
  set_pair(box(3), ITEM, 4);
  set_pair(box(7), ITEM, 9);  // the last pair that holds it
  set_pair(box(9), ITEM + 1, 1);
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 16384", "room 77", "put 77 10", "sound 1 136", "reload"}));
  // Putting all ten pieces clears the item id along with the count, which makes the slot empty.
  EXPECT_EQ(psp_load_u16(pouch(5)), 0u);
  EXPECT_EQ(psp_load_u16(pouch(5) + 2), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 1u);
  EXPECT_EQ(code(), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_STORED_ITEM), ITEM);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  // 0x40 was there before; only the stored view bit is added.
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x41u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR), 7u);
}

// Six pieces come back, so 10 - 6 = 4 were stored and 10 - 4 = 6 stay in the slot under the same
// item. The stored view opens here too, but with the refused sound and message 2.
TEST_F(BoxPutScreenTest, APartialPutLeavesTheRestInTheSlot) {
  left_over = 6;  // the box takes 4 of 10
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 16384", "room 77", "put 77 10", "sound 0 21", "reload"}));
  EXPECT_EQ(psp_load_u16(pouch(5)), ITEM);
  EXPECT_EQ(psp_load_u16(pouch(5) + 2), 6u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 2u);
  EXPECT_EQ(code(), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
}

// The search runs from the last pair down to 1. With ten entries, pair 9 is found and pair 10 is
// out of range. 0xFFFF entries read as -1, so the loop does not run at all. A match in pair 0
// looks the same as no match, because the cursor is 0 in both cases.
TEST_F(BoxPutScreenTest, TheCursorSearchSkipsEntryZero) {
  struct Case {
    u32 entries, at, cursor;
  } const cases[] = {{10, 0, 0}, {10, 1, 1}, {10, 9, 9}, {10, 10, 0}, {1, 0, 0}, {0, 0, 0}, {0xFFFF, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " " + std::to_string(c.at));
    for (u32 i = 0; i < 12; ++i) set_pair(box(i), i == c.at ? ITEM : 5, 1);
    // The put in the previous round emptied the slot, so it has to be filled again.
    set_pair(pouch(5), ITEM, 10);
    // A leftover value, to show that the cursor is reset even when nothing is found.
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, 0x55);
    entries = c.entries;
    EXPECT_EQ(run(CROSS), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR), c.cursor);
  }
}

// In step 1 the slot cursor and the room check are skipped, and the put takes the chosen 3 instead
// of the whole stack: 10 - 3 = 7 stay.
TEST_F(BoxPutScreenTest, ACountedPutTakesTheChosenQuantity) {
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, 3);
  EXPECT_EQ(run(CROSS, 0, 1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"quantity 16384", "put 77 3", "sound 1 136", "reload"}));
  EXPECT_EQ(psp_load_u16(pouch(5)), ITEM);
  EXPECT_EQ(psp_load_u16(pouch(5) + 2), 7u);
  EXPECT_EQ(code(), 1u);

  left_over = 1;  // two of three go in
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, 3);
  EXPECT_EQ(run(CROSS, 0, 1), 0u);
  // Seven were left; two of the three went in, which leaves 5.
  EXPECT_EQ(psp_load_u16(pouch(5) + 2), 5u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 2u);
}

// Both refusals play the same sound and store nothing, but just the full box shows a message. The
// result is 0, so the caller does not see the cross.
TEST_F(BoxPutScreenTest, AnEmptySlotOrOneTheBoxCannotTakeIsRefused) {
  set_pair(pouch(5), 0, 0);
  splittable = 1;  // not asked: the slot cannot be split
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_SPLITTABLE, 1);
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 16384", "sound 0 21"}));
  EXPECT_EQ(code(), 0u);
  // The old 1 is cleared: the byte is rewritten each frame of the slot choice and stays 0 for a
  // slot that cannot be put.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SPLITTABLE), 0u);

  set_pair(pouch(5), ITEM, 10);
  room = 0;
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 16384", "room 77", "sound 0 21"}));
  EXPECT_EQ(code(), 2u);
  EXPECT_EQ(psp_load_u16(pouch(5) + 2), 10u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
}

TEST_F(BoxPutScreenTest, WithoutCrossTheButtonsGoBack) {
  splittable = 1;
  // With no panel open circle stays in the result, which is how the sub-screen ends. The log's
  // 8208 is 0x2010, both buttons together.
  EXPECT_EQ(run(CIRCLE | 0x10), static_cast<u32>(CIRCLE | 0x10));
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 8208", "room 77"}));
  EXPECT_EQ(code(), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SPLITTABLE), 1u);
}

TEST_F(BoxPutScreenTest, OtherViewsReturnTheButtons) {
  // Sub-state 2 is neither the put nor the stored view, so the screen returns at once without a
  // call.
  EXPECT_EQ(run(CROSS | 0x10, 2), static_cast<u32>(CROSS | 0x10));
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(run(CROSS, 0, 2), 0u);  // a later list state only puts
  // The whole-stack quantity is filled in at step 0 only, so step 2 puts whatever the record
  // holds, here 0.
  EXPECT_EQ(lines(), (std::vector<std::string>{"put 77 0", "sound 1 136", "reload"}));
}

// Opening the choice moves to step 1, starts the quantity at 1, clears the old maximum mark and
// calls the quantity input once with no buttons, so the triangle press cannot change the number.
TEST_F(BoxPutScreenTest, TriangleOpensTheQuantityChoiceOnASplittableSlot) {
  splittable = 1;
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_AT_MAXIMUM, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 0);
  EXPECT_EQ(run(TRIANGLE), static_cast<u32>(TRIANGLE));
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 4096", "room 77", "quantity 0", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_AT_MAXIMUM), 0u);
  EXPECT_EQ(code(), 44u);

  splittable = 2;  // only 1 means splittable
  EXPECT_EQ(run(TRIANGLE), static_cast<u32>(TRIANGLE));
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 4096", "room 77", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(BoxPutScreenTest, TheQuantityChoiceStepsOrGoesBackWithCircle) {
  EXPECT_EQ(run(0x10, 0, 1), 0x10u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"quantity 16"}));
  EXPECT_EQ(code(), 44u);
  EXPECT_EQ(run(SELECT, 0, 1), SELECT);  // only circle goes back
  EXPECT_EQ(lines(), (std::vector<std::string>{"quantity 1"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  // Circle returns to the slot choice and is taken out of the result; otherwise the same press
  // would end the whole sub-screen.
  EXPECT_EQ(run(CIRCLE, 0, 1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 0u);
}

TEST_F(BoxPutScreenTest, TheStoredViewTurnsPagesUntilCrossOrCircle) {
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x43);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 2);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 4);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_SPLITTABLE, 1);
  // Of these buttons only 0x0300 reaches the picker, 768 in the log. Square and 0x10 are dropped,
  // and the result is 0 for any input in this view.
  EXPECT_EQ(run(0x0310 | SQUARE, 1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"picker 768"}));
  EXPECT_EQ(code(), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 5u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);

  struct Case {
    u32 buttons, id, count, splittable;
  } const cases[] = {{CIRCLE, ITEM, 2, 1}, {CROSS, ITEM, 1, 0}, {CROSS, 0, 5, 0}, {CIRCLE, ITEM, 0xFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    set_pair(pouch(5), c.id, c.count);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SPLITTABLE, 1);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x43);
    // Starts from step 3 so that the return to step 0 can be seen.
    EXPECT_EQ(run(c.buttons, 1, 3), 0u);
    EXPECT_EQ(lines(), (std::vector<std::string>{"picker 0", "sound 0 9"}));
    EXPECT_EQ(code(), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0xFFu);
    // Only the stored view bit goes: 0x43 becomes 0x42.
    EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x42u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SPLITTABLE), c.splittable);
  }
}

TEST_F(BoxPutScreenTest, TheInformationPanelOpensTurnsAndCloses) {
  // The halfword in the item's table row that decides whether the panel has a second page.
  const u32 second_page = ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * ITEM + ITEM_DATA_TABLE_REQUIREMENT;
  // Each row gives the panel and page before, the buttons, and the state, result and sound
  // expected after. Square moves on through the pages and closes from the last one, while circle
  // goes back one page or closes from the first. An open panel removes circle from the result, so
  // closing it does not end the sub-screen; square is left in.
  struct Case {
    const char* name;
    u32 open, page, has_second, buttons;
    u32 open_after, page_after, result;
    const char* sound;
  } const cases[] = {
      {"square opens", 0, 0, 1, SQUARE, 1, 0, SQUARE, "sound 0 9"},
      {"square turns", 1, 0, 1, SQUARE, 1, 1, SQUARE, "sound 0 9"},
      {"square on page 1 closes", 1, 1, 1, SQUARE, 0, 0, SQUARE, "sound 0 20"},
      {"circle on page 1 goes to page 0", 1, 1, 1, CIRCLE, 1, 0, 0, "sound 0 20"},
      {"circle on page 0 closes", 1, 0, 1, CIRCLE, 0, 0, 0, "sound 0 20"},
      {"no second page closes", 1, 0, 0, SQUARE | CIRCLE, 0, 0, SQUARE, "sound 0 20"},
      {"other buttons keep it", 1, 1, 1, 0x10, 1, 1, 0x10, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0x100 has an empty low byte, so a check that read just that byte would miss the second page.
    psp_store_u16(second_page, c.has_second ? 0x100 : 0);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, c.open);
    psp_store_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL, c.page);
    EXPECT_EQ(run(c.buttons), c.result);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), c.open_after);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL), c.page_after);
    // The slot is filled in each of these cases, so the cursor and the room check run before the
    // panel's own sound.
    std::vector<std::string> expected{"grid " + std::to_string(c.buttons), "room 77"};
    if (c.sound != nullptr) expected.push_back(c.sound);
    EXPECT_EQ(lines(), expected);
  }
  // An empty slot closes the panel too.
  set_pair(pouch(5), 0, 0);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  EXPECT_EQ(run(CIRCLE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  // No "room" line, since the slot is empty.
  EXPECT_EQ(lines(), (std::vector<std::string>{"grid 8192", "sound 0 20"}));
}

// The question takes over the frame it opens in: the cross pressed along with SELECT puts nothing,
// and neither the slot cursor nor the room check runs. The choice is set back to 0, which is yes,
// and an open panel is closed.
TEST_F(BoxPutScreenTest, SelectAsksWhetherToApplyThePouch) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  EXPECT_EQ(run(SELECT | CROSS), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sound 0 15"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  EXPECT_EQ(code(), 27u);

  // Open: other buttons move the yes/no cursor.
  EXPECT_EQ(run(0x20), 0x20u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"toggle 32"}));
  EXPECT_EQ(code(), 27u);

  // Yes: the pouch is applied again and the slot cursor keeps its low three bits.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_POUCH_SLOT, 13);
  // 13 & 7 = 5, so the cursor lands on slot 5, and that pair is what the rest of the frame looks
  // at.
  set_pair(pouch(13 & 7), ITEM, 10);
  EXPECT_EQ(run(CROSS), 0u);
  // The pouch is applied before it is reloaded. The frame then goes on with the slot choice, but
  // with no buttons left ("grid 0"), so the cross that said yes does not also put the stack.
  EXPECT_EQ(lines(), (std::vector<std::string>{"apply", "reload", "sound 0 19", "grid 0", "room 77"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 5u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
  EXPECT_EQ(code(), 0u);

  // No, or circle: closed without applying.
  const u32 cancels[][2] = {{CROSS, 1}, {CIRCLE, 0}, {CIRCLE | CROSS, 0}};
  // Circle is tested first, so circle and cross together cancel even with the cursor on yes. Cross
  // alone cancels only when the choice is not 0.
  for (const auto& c : cancels) {
    SCOPED_TRACE(c[0]);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, c[1]);
    EXPECT_EQ(run(c[0]), 0u);
    // No "apply" or "reload" line. As after a yes, the slot choice runs on in the same frame
    // without buttons.
    EXPECT_EQ(lines(), (std::vector<std::string>{"sound 0 20", "grid 0", "room 77"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
  }
}

}  // namespace
