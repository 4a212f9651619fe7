// The take sub-screen: browsing the box and taking into the slot that holds the item, the pouch
// slot choice with its guide checks, the quantity dialog, the exchange question and the result
// message with its SELECT question.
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

// Guest addresses that stand for the game's records. RECORD is passed in a0, while the others are
// reached through the pointers and the player lookup that SetUp prepares; the fakes check that the
// same addresses arrive.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 PLAYERS = 0x08AB0000, PLAYER = 0x08AB8000, STORAGE = 0x08AC0000;
// The log lines print buttons in decimal: SELECT is 1, CIRCLE 8192, CROSS 16384 and SQUARE 32768.
constexpr u32 SELECT = 0x0001, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;
// ITEM is what the box cursor points at; OTHER fills pouch slots that must not match it.
constexpr u32 ITEM = 77, OTHER = 90, CURSOR = 12;

using Log = std::vector<std::string>;

// Runs the sub-screen on guest memory with the called functions replaced by fakes. A test writes
// the record, pouch and box, calls run(), then compares the ordered call log and the memory. Fakes
// made with logged_line appear in the log; those made with fake_fn just check their arguments and
// return a value.
class BoxTakeScreenTest : public CallLinesTest {
 protected:
  // Answers the fakes give. By default the entry can be taken and no quantity is asked for, so a
  // cross press moves items directly.
  u32 dialog_open = 0, takeable = 1, needs_quantity = 0, splittable = 0;
  // Room for the slot's old item. The defaults let an exchange through: 50 is more than the small
  // counts used here.
  u32 room_capped = 5, free_room = 50;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  // A slot is 4 bytes, id then count, so slot 3 lies 12 bytes into the pouch.
  u32 pouch(u32 slot) { return STATE + GAME_STATE_SAVED_POUCH + 4 * slot; }
  u32 box(u32 i) { return STATE + GAME_STATE_ITEM_BOX + 4 * i; }
  void set_pair(u32 at, u32 id, u32 count) {
    psp_store_u16(at, id);
    psp_store_u16(at + 2, count);
  }
  // Text form of a pair for short comparisons: 4 units of item 77 give "77x4", and a cleared pair
  // gives "0x0".
  std::string pair(u32 at) { return std::to_string(psp_load_u16(at)) + "x" + std::to_string(psp_load_u16(at + 2)); }
  // Writes the stack limit in the item table. The tests use 10 for a normal stack, 1 for an item
  // that goes one at a time and 255 for one that does not stack.
  void set_limit(u32 id, u32 limit) { psp_store_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_STACK_LIMIT, limit); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The player lookup fake expects this same index, which ties the pouch reload to the own
    // player.
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, CURSOR);
    // The resting value of the blink counter, from which the first count-up wraps to 0.
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 0xFF);
    set_pair(box(CURSOR), ITEM, 4);
    set_limit(ITEM, 10);
    set_limit(OTHER, 10);
    // Logs the bank and the sound number, so "sound 1 136" is the moved sound and "sound 0 21" a
    // refusal.
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // Joins the remaining arguments, including the one on the stack, with OR; a single nonzero
      // one makes the check fail.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    logged_line(lt::psp_func_09AEC4B0::address, "arrange", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
      // Stands in for the question's own handling. It overwrites the dialog byte on every browsing
      // call, so a test opens the question through dialog_open and not by writing the record.
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, dialog_open);
      // The upper half is filled on purpose: the sub-screen has to mask the returned buttons to 16
      // bits before using them.
      reg(R_V0) = 0xFFFF0000 | (dialog_open != 0 ? 0 : reg(R_A1));
    });
    // Leaves the cursor where it is, so the browsing tests always act on entry 12. The logged
    // number is the button mask after the detail view had its turn.
    logged_line(lt::box_slot_picker_step::address, "picker", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_fn(lt::box_slot_item_selectable::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), CURSOR);
      reg(R_V0) = takeable;
    });
    fake_fn(lt::box_move_quantity_needed::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      reg(R_V0) = needs_quantity;
    });
    fake_fn(lt::box_entry_splittable::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = splittable;
    });
    // Records the call without changing the choice, so tests that answer no write the choice byte
    // themselves.
    logged_line(lt::box_toggle_step::address, "toggle", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(lt::box_quantity_input::address, "quantity", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    // Does not move the slot either. The last argument is the number of pouch slots, 24.
    logged_line(eb::menu_paged_cursor_input::address, "grid", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_POUCH_SLOT);
      EXPECT_EQ(reg(R_A3), 24u);
    });
    logged_line(eb::item_store_room_capped::address, "room", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = room_capped;
    });
    logged_line(eb::item_store_free_room::address, "free", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = free_room;
    });
    // The count is printed as signed because it is passed sign-extended.
    logged_line(eb::item_store_put::address, "put", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
      reg(R_V0) = 3;  // not used
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(eb::pouch_load_copy::address, "reload", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    logged_line(eb::pouch_compact_keep_selection::address, "apply", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 1u);
    });
  }

  // Sets the sub-state and the slot anew and empties the log, but leaves the rest of memory as it
  // was. Tests with several runs rely on that: the dialog byte, the counts and the blink carry
  // over from one to the next.
  u32 run(u32 buttons, u32 state, u32 slot = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_POUCH_SLOT, slot);
    clear_log();
    reg(R_A0) = RECORD;
    // The filled upper half proves that the sub-screen drops everything above the 16 button bits.
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::item_box_take_screen::address);
    return reg(R_V0);
  }
};

// With the detail view closed, circle stays in the result, which is how the sub-screen ends. 8208
// is circle (8192) plus 0x10.
TEST_F(BoxTakeScreenTest, BrowsingPassesTheButtonsWithoutCross) {
  EXPECT_EQ(run(CIRCLE | 0x10, 0), static_cast<u32>(CIRCLE | 0x10));
  EXPECT_EQ(lines(), (Log{"arrange 8208", "picker 8208"}));
  EXPECT_EQ(code(), 3u);
  EXPECT_EQ(run(0x10, 7), 0x10u);  // an unknown state does nothing
  EXPECT_TRUE(lines().empty());
}

TEST_F(BoxTakeScreenTest, TheArrangeQuestionHoldsTheInput) {
  dialog_open = 1;
  // Set beforehand to show that the browsing code 3 is not written while the question is open.
  psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 27);
  EXPECT_EQ(run(SELECT | CROSS, 0), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 16385"}));
  EXPECT_EQ(code(), 27u);
}

// Circle is taken out before the picker sees it, hence "picker 0" and a result of 0. Square opens
// the view and is passed on.
TEST_F(BoxTakeScreenTest, TheDetailViewOnlyClosesWithCircle) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  EXPECT_EQ(run(CIRCLE, 0), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 8192", "sound 0 20", "picker 0"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  EXPECT_EQ(run(SQUARE, 0), static_cast<u32>(SQUARE));
  EXPECT_EQ(lines(), (Log{"arrange 32768", "sound 0 9", "picker 32768"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 1u);
  EXPECT_EQ(run(0x10, 0), 0x10u);  // other buttons keep it
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 1u);
}

// Cross is used up by the refusal, so the result is 0 and the state stays on browsing.
TEST_F(BoxTakeScreenTest, AnEntryThatCannotBeTakenIsRefused) {
  takeable = 0;
  EXPECT_EQ(run(CROSS, 0), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 16384", "picker 16384", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
}

TEST_F(BoxTakeScreenTest, OneUnitJoinsTheSlotThatHoldsTheItem) {
  set_pair(pouch(5), ITEM, 3);
  set_pair(box(CURSOR), ITEM, 1);
  // Starts with the detail view open, because choosing an entry must also close it.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  EXPECT_EQ(run(CROSS, 0), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 16384", "picker 16384", "reload", "sound 1 136"}));
  EXPECT_EQ(pair(pouch(5)), "77x4");
  EXPECT_EQ(pair(box(CURSOR)), "0x0");  // its last unit
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 5u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 7u);
  EXPECT_EQ(code(), 7u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);

  // Refills the entry for a second take. The slot still holds 4 from the first one, so it goes to
  // 5 while the box drops from 4 to 3.
  set_pair(box(CURSOR), ITEM, 4);
  EXPECT_EQ(run(CROSS, 0), 0u);
  EXPECT_EQ(pair(box(CURSOR)), "77x3");
  EXPECT_EQ(pair(pouch(5)), "77x5");
}

TEST_F(BoxTakeScreenTest, AFullOrUnstackedSlotGivesTheFullMessage) {
  // Limit and slot count: an item that does not stack, a slot exactly at its limit, and one
  // already above it.
  const u32 cases[][2] = {{255, 1}, {10, 10}, {10, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0] * 100 + c[1]);
    set_limit(ITEM, c[0]);
    set_pair(pouch(5), ITEM, c[1]);
    EXPECT_EQ(run(CROSS, 0), 0u);
    EXPECT_EQ(lines(), (Log{"arrange 16384", "picker 16384", "sound 0 21"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 6u);
    EXPECT_EQ(code(), 6u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
    EXPECT_EQ(pair(pouch(5)), "77x" + std::to_string(c[1]));
  }
}

TEST_F(BoxTakeScreenTest, AStackThatNeedsAQuantityOpensTheDialog) {
  set_pair(pouch(5), ITEM, 3);
  needs_quantity = 1;
  // Stale values that opening the dialog has to replace: the maximum flag goes to 0 and the return
  // state from 9 to browsing.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_AT_MAXIMUM, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, 9);
  EXPECT_EQ(run(CROSS, 0), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 16384", "picker 16384", "sound 0 19"}));
  EXPECT_EQ(code(), 5u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_AT_MAXIMUM), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 3u);
  EXPECT_EQ(pair(pouch(5)), "77x3");
}

// Starting from slot 9 shows that the old slot is not kept. "grid 0" shows that the slot choice
// runs in the same call but without the cross that led to it.
TEST_F(BoxTakeScreenTest, WithoutASlotForTheItemTheChoiceStartsOnTheFirstEmptySlot) {
  for (u32 s = 0; s < 3; ++s) set_pair(pouch(s), OTHER + s, 1);
  EXPECT_EQ(run(CROSS, 0, 9), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 16384", "picker 16384", "sound 0 19", "grid 0"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 3u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(code(), 4u);

  for (u32 s = 0; s < 24; ++s) set_pair(pouch(s), OTHER, 1);  // no empty slot: slot 0
  EXPECT_EQ(run(CROSS, 0, 9), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
}

TEST_F(BoxTakeScreenTest, AnEmptySlotTakesTheWholeEntryOrOneOfAnItemThatDoesNotStack) {
  // Limit and box count, then the expected slot and entry. Limit 1 moves one unit of 4 and leaves
  // 3; 10 and 255 move the whole entry.
  struct Case {
    u32 limit, count;
    const char *slot, *entry;
  } const cases[] = {{1, 4, "77x1", "77x3"}, {1, 1, "77x1", "0x0"}, {10, 1, "77x1", "0x0"}, {255, 6, "77x6", "0x0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    set_limit(ITEM, c.limit);
    // Empties the slot again, since the previous case filled it.
    set_pair(pouch(3), 0, 0);
    set_pair(box(CURSOR), ITEM, c.count);
    // Cross stays in the result here, unlike on the browsing paths, where it is cleared.
    EXPECT_EQ(run(CROSS, 1, 3), static_cast<u32>(CROSS));
    EXPECT_EQ(lines(), (Log{"grid 16384", "reload", "sound 1 136"}));
    EXPECT_EQ(pair(pouch(3)), c.slot);
    EXPECT_EQ(pair(box(CURSOR)), c.entry);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
    EXPECT_EQ(code(), 7u);
  }
}

TEST_F(BoxTakeScreenTest, ASplittableEntryAsksForTheQuantityAtOnce) {
  splittable = 1;
  EXPECT_EQ(run(CROSS, 1, 3), 0u);
  // The dialog steps in the same call with no buttons, and its last argument 1 names the slot
  // choice as the state to return to.
  EXPECT_EQ(lines(), (Log{"grid 16384", "sound 0 19", "quantity 0 1"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 4u);
  EXPECT_EQ(code(), 5u);

  set_limit(ITEM, 1);  // an item that goes one at a time is not asked for
  EXPECT_EQ(run(CROSS, 1, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
}

// The choice starts at 1 to show that opening the question resets it to yes. The 2 units in the
// slot fit the free room of 50, so the question is allowed.
TEST_F(BoxTakeScreenTest, AnOccupiedSlotAsksTheExchangeQuestion) {
  set_pair(pouch(3), OTHER, 2);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  EXPECT_EQ(run(CROSS, 1, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"grid 16384", "free 90", "sound 0 19"}));
  EXPECT_EQ(code(), 8u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY), 1u);
}

TEST_F(BoxTakeScreenTest, ASlotWhoseItemWouldNotFitBackIsRefused) {
  // Limit 255 asks for some room, limit 10 compares the free room with the count: 2 against 3 is
  // refused, 3 against 3 passes. The last case returns -1, which has to be refused even against a
  // count of 0.
  struct Case {
    u32 limit, capped, free, count;
    bool refused;
    const char* check;
  } const cases[] = {{255, 0, 0, 1, true, "room 90"}, {255, 1, 0, 1, false, "room 90"},
                     {10, 0, 2, 3, true, "free 90"},  {10, 0, 3, 3, false, "free 90"},
                     {10, 0, 0xFFFFFFFF, 0, true, "free 90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) + " " + std::to_string(c.free));
    set_limit(OTHER, c.limit);
    room_capped = c.capped;
    free_room = c.free;
    set_pair(pouch(3), OTHER, c.count);
    // Opened before each case, since a refusal must also put the detail view back on its first
    // page.
    psp_store_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL, 1);
    EXPECT_EQ(run(CROSS, 1, 3), static_cast<u32>(CROSS));
    if (c.refused) {
      EXPECT_EQ(lines(), (Log{"grid 16384", c.check, "sound 0 21"}));
      EXPECT_EQ(code(), 2u);
      EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL), 0u);
      EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
    } else {
      EXPECT_EQ(code(), 8u);
      EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
    }
  }
  // Without cross the guide only marks the slot.
  set_limit(OTHER, 10);
  free_room = 0;
  set_pair(pouch(3), OTHER, 3);
  EXPECT_EQ(run(0x10, 1, 3), 0x10u);
  EXPECT_EQ(code(), 2u);
}

TEST_F(BoxTakeScreenTest, TheSlotChoiceGoesBackWithCircleAndKeepsItsDetailView) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 0);
  EXPECT_EQ(run(CIRCLE, 1, 3), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 20"}));
  EXPECT_EQ(code(), 3u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);

  EXPECT_EQ(run(SQUARE, 1, 3), static_cast<u32>(SQUARE));
  EXPECT_EQ(lines(), (Log{"sound 0 9", "grid 32768"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 1u);

  // A nonzero value in this table field gives the item its second detail page.
  const u32 second = ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * OTHER + ITEM_DATA_TABLE_REQUIREMENT;
  // State before the press, then the state expected after it. Circle gives result 0 because it is
  // consumed by the view, while square is passed on. In the last case no sound comes first, so the
  // log begins with the grid call.
  struct Case {
    const char* name;
    u32 id, has_second, page, buttons, open_after, page_after, result;
    const char* sound;
  } const cases[] = {
      {"square turns", OTHER, 1, 0, SQUARE, 1, 1, SQUARE, "sound 0 9"},
      {"square on page 1 closes", OTHER, 1, 1, SQUARE, 0, 0, SQUARE, "sound 0 20"},
      {"circle on page 1 goes back", OTHER, 1, 1, CIRCLE, 1, 0, 0, "sound 0 20"},
      {"circle on page 0 closes", OTHER, 1, 0, CIRCLE, 0, 0, 0, "sound 0 20"},
      {"no second view", OTHER, 0, 0, SQUARE, 0, 0, SQUARE, "sound 0 20"},
      {"an empty slot", 0, 1, 0, CIRCLE, 0, 0, 0, "sound 0 20"},
      {"other buttons", OTHER, 1, 1, 0x10, 1, 1, 0x10, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_pair(pouch(3), c.id, 1);
    psp_store_u16(second, c.has_second);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
    psp_store_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL, c.page);
    EXPECT_EQ(run(c.buttons, 1, 3), c.result);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), c.open_after);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL), c.page_after);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
    EXPECT_EQ(lines().front(), c.sound != nullptr ? c.sound : "grid 16");
  }
}

// Opened by the first run, the question stays open through the toggle run and is answered by the
// third. Opening it set the choice to 0, so cross means yes there: 13 & 7 = 5.
TEST_F(BoxTakeScreenTest, TheSlotChoicesSelectQuestion) {
  EXPECT_EQ(run(SELECT | CROSS, 1, 13), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 15"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 1u);
  EXPECT_EQ(code(), 27u);

  EXPECT_EQ(run(0x80, 1, 13), 0x80u);
  EXPECT_EQ(lines(), (Log{"toggle 128"}));
  EXPECT_EQ(code(), 27u);

  EXPECT_EQ(run(CROSS, 1, 13), 0u);  // yes: slot 13 becomes 5
  EXPECT_EQ(lines(), (Log{"apply", "reload", "sound 0 19", "grid 0"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 5u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);

  // Button and choice: cross on no, and circle whatever the choice. Both keep slot 13 and the
  // state, and "grid 0" shows that the button is not used a second time.
  const u32 cancels[][2] = {{CROSS, 1}, {CIRCLE, 0}};
  for (const auto& c : cancels) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, c[1]);
    EXPECT_EQ(run(c[0], 1, 13), 0u);
    EXPECT_EQ(lines(), (Log{"sound 0 20", "grid 0"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 13u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  }
}

// The first take moves all 3 units into an empty slot and clears the entry. The second adds 2 to
// those 3 and leaves 3 of the 5 in the box.
TEST_F(BoxTakeScreenTest, TheQuantityDialogMovesTheChosenCount) {
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, 3);
  set_pair(box(CURSOR), ITEM, 3);
  EXPECT_EQ(run(CROSS, 2, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"reload", "sound 1 136"}));
  EXPECT_EQ(pair(pouch(3)), "77x3");
  EXPECT_EQ(pair(box(CURSOR)), "0x0");
  EXPECT_EQ(code(), 7u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);

  set_pair(box(CURSOR), ITEM, 5);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, 2);
  EXPECT_EQ(run(CROSS, 2, 3), static_cast<u32>(CROSS));  // the same item joins the slot
  EXPECT_EQ(pair(pouch(3)), "77x5");
  EXPECT_EQ(pair(box(CURSOR)), "77x3");
}

TEST_F(BoxTakeScreenTest, TheQuantityDialogOnAnotherItemAsksTheExchange) {
  set_pair(pouch(3), OTHER, 2);
  EXPECT_EQ(run(CROSS, 2, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"sound 0 19"}));
  EXPECT_EQ(code(), 8u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
  // Nothing has moved yet; the swap waits for the answer.
  EXPECT_EQ(pair(pouch(3)), "90x2");
}

TEST_F(BoxTakeScreenTest, TheQuantityDialogStepsAndGoesBack) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, 1);
  EXPECT_EQ(run(0x10, 2, 3), 0x10u);
  EXPECT_EQ(lines(), (Log{"quantity 16 1"}));
  EXPECT_EQ(code(), 5u);

  // Return state and stored guide: 3 belongs to browsing, 4 to the slot choice. Pressing cross
  // together with circle shows that circle wins.
  const u32 from[][2] = {{0, 3}, {1, 4}};
  for (const auto& f : from) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, f[0]);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, f[1]);
    EXPECT_EQ(run(CIRCLE | CROSS, 2, 3), 0u);
    EXPECT_EQ(lines(), (Log{"sound 0 20"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), f[0]);
    EXPECT_EQ(code(), f[1]);
  }
}

TEST_F(BoxTakeScreenTest, TheExchangeSwapsTheSlotAndTheEntry) {
  // An entry of 5 against quantities of 2, 5 and 7: the first leaves 3 in the box, the others move
  // everything and no more than the 5 there are. The last case does not stack, so it moves whole
  // in spite of the quantity 2.
  struct Case {
    u32 limit, quantity;
    const char *slot, *entry;
  } const cases[] = {{10, 2, "77x2", "77x3"}, {10, 5, "77x5", "0x0"}, {10, 7, "77x5", "0x0"}, {255, 2, "77x5", "0x0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit * 100 + c.quantity);
    set_limit(ITEM, c.limit);
    set_pair(pouch(3), OTHER, 4);
    set_pair(box(CURSOR), ITEM, 5);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, c.quantity);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 0xFF);
    EXPECT_EQ(run(CROSS, 3, 3), 0u);
    // The slot's old 4 units go back into the box, whatever part of the entry was taken.
    EXPECT_EQ(lines(), (Log{"put 90 4", "reload", "sound 1 136"}));
    EXPECT_EQ(pair(pouch(3)), c.slot);
    EXPECT_EQ(pair(box(CURSOR)), c.entry);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 7u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
    EXPECT_EQ(code(), 7u);  // the result message ran with no buttons
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0u);
  }
}

// Saying no leads to the slot choice, not to the box, and the button is consumed.
TEST_F(BoxTakeScreenTest, TheExchangeQuestionStepsOrGoesBack) {
  EXPECT_EQ(run(0x20, 3, 3), 0x20u);
  EXPECT_EQ(lines(), (Log{"toggle 32"}));
  EXPECT_EQ(code(), 8u);
  const u32 cancels[][2] = {{CROSS, 1}, {CIRCLE, 0}};
  for (const auto& c : cancels) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, c[1]);
    EXPECT_EQ(run(c[0], 3, 3), 0u);
    EXPECT_EQ(lines(), (Log{"sound 0 20"}));
    EXPECT_EQ(code(), 4u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  }
}

TEST_F(BoxTakeScreenTest, TheResultMessageBlinksUntilCrossOrCircle) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 7);
  // The message returns 0 even for buttons it does not react to.
  EXPECT_EQ(run(0x10, 4), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(code(), 7u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0u);  // 255 wraps to 0
  EXPECT_EQ(run(0x10, 4), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 1u);
  EXPECT_EQ(run(CIRCLE, 4), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 9"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0xFFu);
  EXPECT_EQ(run(CROSS, 4), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
}

TEST_F(BoxTakeScreenTest, TheResultMessagesSelectQuestionFollowsTheItem) {
  // The full guide, 6, differs from the code left by other paths, so the later check shows that
  // the message's own guide comes back after the question.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 6);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 3);
  EXPECT_EQ(run(SELECT, 4, 9), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 15"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0xFFu);
  EXPECT_EQ(code(), 27u);

  // While the question is open, other buttons are passed on, unlike under the plain message.
  EXPECT_EQ(run(0x20, 4, 9), 0x20u);
  EXPECT_EQ(lines(), (Log{"toggle 32"}));

  // Yes: the applied pouch moved the item from slot 9 to slot 2.
  set_pair(pouch(9), OTHER, 1);
  // Replaces the fixture's fake with one that rearranges the pouch, so the cursor has something to
  // follow.
  logged_line(eb::pouch_compact_keep_selection::address, "apply", {}, [this] {
    set_pair(pouch(9), 0, 0);
    set_pair(pouch(2), OTHER, 1);
  });
  EXPECT_EQ(run(CROSS, 4, 9), 0u);
  EXPECT_EQ(lines(), (Log{"apply", "reload", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);  // the message stays
  EXPECT_EQ(code(), 6u);

  // The item is gone: slot 0.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
  set_pair(pouch(2), 0, 0);
  // Item 55 is remembered from slot 9, but the fake clears that slot and fills slot 2 with OTHER.
  // The search finds no 55, so the cursor goes to 0.
  set_pair(pouch(9), 55, 1);
  EXPECT_EQ(run(CROSS, 4, 9), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 0u);

  const u32 cancels[][2] = {{CROSS, 1}, {CIRCLE, 0}};
  for (const auto& c : cancels) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, c[1]);
    EXPECT_EQ(run(c[0], 4, 9), 0u);
    EXPECT_EQ(lines(), (Log{"sound 0 20"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);  // the cancel button does not end the message
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 9u);
  }
}

}  // namespace
