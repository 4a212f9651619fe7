// The sell sub-screen: choosing the box, browsing with the worn-piece message, picking an item
// (with or without a quantity) or a piece, the question with its back-outs and the sale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the sell sub-screen one call at a time with its helper routines faked, and checks the
// buttons returned, the guide code, the record's fields and the order of the calls. SetUp plants
// one item stack and one piece of equipment under the two cursors, and the fakes verify their
// arguments and answer from the fixture's fields. A test sets those fields, calls run with the
// buttons and the wanted state, then reads lines() for that call. Record fields that run does not
// write carry over between calls in a test.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 DATA = 0x08AB0000;
constexpr u32 CIRCLE = 0x2000, CROSS = 0x4000;
// The stack lies in slot 8 of the item box and the piece in entry 12 of the equipment box;
// different numbers make a mixed-up cursor show in the argument checks.
constexpr u32 ITEM = 60, ITEM_SLOT = 8, PIECE = 12;

using Log = std::vector<std::string>;

class BoxSellScreenTest : public CallLinesTest {
 protected:
  // What the fakes answer. The defaults describe the plain path: no dialog, an item that can be
  // sold without asking a quantity, and a free piece without attachments.
  u32 dialog_open = 0, list_result = 0, takeable = 1, splittable = 0, piece_state = 1, attachments = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  // Pairs are 4 bytes, so slot 8 lies 32 bytes into the item box.
  static u32 pair() { return STATE + GAME_STATE_ITEM_BOX + 4 * ITEM_SLOT; }
  static u32 piece() { return STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * PIECE; }
  // Records are 24 bytes, so item 60 starts 1440 bytes into the table.
  static u32 item(u32 field) { return ITEM_DATA_TABLE + 24 * ITEM + field; }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(EQUIPMENT_DATA_PTR, DATA);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, ITEM_SLOT);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, PIECE);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 0xFF);
    psp_store_u16(pair(), ITEM);
    psp_store_u16(pair() + 2, 5);
    psp_store_u32(item(16), 250);  // the unit price
    // A limit other than 255 makes the default item a counted stack, which is reduced by the
    // quantity and not cleared whole.
    psp_store_u8(item(3), 99);
    // With the low eight bits set, a hidden info panel shows up as 0xFB, and a wrongly cleared
    // neighbour bit would show as well.
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // Combining the remaining arguments with OR checks them in one comparison, the stacked one
      // at sp + 0 included: the result is 0 only if each of them is 0.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    logged_line(eb::menu_cursor_input::address, "boxes", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_ACTIVE_LIST);
      EXPECT_EQ(reg(R_A3), 2u);
    });
    logged_line(lt::psp_func_09AEC4B0::address, "arrange", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST));
      // The dialog flag is written by the fake during the call, as the screen reads it right after
      // this routine returns.
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, dialog_open);
      // The upper half is filled with ones to check that the screen cuts the result to 16 bits. An
      // open dialog returns no buttons.
      reg(R_V0) = 0xFFFF0000 | (dialog_open != 0 ? 0 : reg(R_A1));
    });
    logged_line(lt::box_screen_input::address, "list", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // The list's answer does not depend on the buttons passed in, so a test can tell returned
      // buttons from the original ones.
      reg(R_V0) = 0xFFFF0000 | list_result;
    });
    fake_fn(lt::box_slot_item_selectable::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), ITEM_SLOT);
      reg(R_V0) = takeable;
    });
    fake_fn(lt::box_entry_splittable::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = splittable;
    });
    logged_line(lt::box_quantity_input::address, "quantity", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 3u);
    });
    // This fake leaves CHOICE alone, so a test plants the answer itself before it presses cross.
    logged_line(lt::box_toggle_step::address, "toggle", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    fake_fn(lt::equip_box_entry_state::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), PIECE);
      // The 0x1200 above the byte would make a worn piece look positive if the whole register were
      // tested: state 0 comes back as 0x1200.
      reg(R_V0) = 0x1200 | (piece_state & 0xFF);  // read as a signed byte
    });
    fake_fn(eb::equip_used_slot_count::address, [this] {
      EXPECT_EQ(reg(R_A0), DATA);
      EXPECT_EQ(reg(R_A1), piece());
      reg(R_V0) = attachments;
    });
    fake_fn(eb::equip_trade_value::address, [this] {
      EXPECT_EQ(reg(R_A0), DATA);
      EXPECT_EQ(reg(R_A1), piece());
      reg(R_V0) = 1800;
    });
    // The removal steps and the payment are logged by name, so a sale's order can be compared as a
    // list.
    logged_line(lt::equip_sets_drop_ref::address, "forget", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(eb::equip_box_remove::address, "clear", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(eb::balance_add_clamped::address, "money", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
  }

  // Sets state, step and box, clears the log and makes one call. The upper half of a1 is filled
  // with ones, so a result without them shows that the buttons were masked.
  u32 run(u32 buttons, u32 state, u32 step = 0, u32 box = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, step);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ACTIVE_LIST, box);
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::item_box_sell_screen::address);
    return reg(R_V0);
  }
  u32 flags() { return psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS); }
};

TEST_F(BoxSellScreenTest, ChoosingTheBox) {
  // Circle together with down is 0x2000 + 0x40 = 8256, and both come back, since this level leaves
  // circle to the driver.
  EXPECT_EQ(run(CIRCLE | 0x40, 0), 0x2040u);
  EXPECT_EQ(lines(), (Log{"boxes 8256"}));
  EXPECT_EQ(flags(), 0xFBu);

  for (u32 box : {0u, 1u}) {
    // A stale message is planted here, and run is given step 4 below, to show that opening a box
    // resets both.
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 3);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    EXPECT_EQ(run(CROSS, 0, 4, box), 0u);
    EXPECT_EQ(lines(), (Log{"boxes 16384", "sound 0 19"}));
    EXPECT_EQ(code(), 22 + box);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 0xFFu);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
    // Opening a box leaves the info panel bit set, unlike the paths that stay at the choice.
    EXPECT_EQ(flags(), 0xFFu);
  }
}

TEST_F(BoxSellScreenTest, AMenuInModeOneRefusesTheEquipmentBox) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_MODE, 1);
  // The refusal hands the cross back and leaves the sub-state at 0, so the choice stays open.
  EXPECT_EQ(run(CROSS, 0, 0, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"boxes 16384", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(flags(), 0xFBu);
  EXPECT_EQ(run(CROSS, 0, 0, 0), 0u);  // the item box still opens
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
}

TEST_F(BoxSellScreenTest, BrowsingPassesTheListsButtons) {
  // Differs from the 0x10 pressed, so the result can be traced to the list's answer.
  list_result = 0x0110;
  EXPECT_EQ(run(0x10, 1), 0x0110u);
  EXPECT_EQ(lines(), (Log{"arrange 16", "list 16"}));
  EXPECT_EQ(code(), 22u);

  list_result = CIRCLE;  // back to the choice of the box
  // The list returned circle but the screen returns 0: the press was spent on going back to the
  // choice of the box.
  EXPECT_EQ(run(CIRCLE, 1, 0, 1), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(flags(), 0xFBu);

  dialog_open = 1;
  // No "list" line follows, as the open dialog ends the call before the list is run.
  EXPECT_EQ(run(CROSS, 1), 0u);
  EXPECT_EQ(lines(), (Log{"arrange 16384"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
}

TEST_F(BoxSellScreenTest, AnItemIsPickedWithOrWithoutAQuantity) {
  list_result = CROSS;
  // Both bytes are planted as 1, so finding 0 later shows that the pick reset them.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_AT_MAXIMUM, 1);
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"arrange 16384", "list 16384", "sound 0 19"}));
  EXPECT_EQ(code(), 25u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  // Without a quantity step the stored price is that of a single unit.
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_INFO_VALUE), 250u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_AT_MAXIMUM), 0u);

  splittable = 2;  // any non-zero answer asks the quantity
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(code(), 24u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);

  takeable = 2;  // only 1 can be sold
  // The splittable answer is still 2, yet the item is refused: whether it can be sold is tested
  // first, and the step stays at browsing.
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines().back(), "sound 0 21");
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(BoxSellScreenTest, APieceIsPickedUnlessItIsWornOrEmpty) {
  list_result = CROSS;
  EXPECT_EQ(run(CROSS, 1, 0, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"arrange 16384", "list 16384", "sound 0 19"}));
  EXPECT_EQ(code(), 25u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_INFO_VALUE), 1800u);

  // The question opens with CHOICE at 1, so a cross pressed straight away would answer no.
  attachments = 2;  // asked with no preselected
  EXPECT_EQ(run(CROSS, 1, 0, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);

  piece_state = 0;  // worn
  EXPECT_EQ(run(CROSS, 1, 0, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines().back(), "sound 0 21");
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 26u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);

  piece_state = 0xFF;  // empty
  // The worn piece left message 26 behind. It is cleared so that this call starts without a
  // message, and 0xFF at the end shows that an empty slot raises none.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 0xFF);
  EXPECT_EQ(run(CROSS, 1, 0, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines().back(), "sound 0 21");
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 0xFFu);
}

TEST_F(BoxSellScreenTest, AMessageSwallowsTheButtonsUntilCross) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 26);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 0xFF);
  // Even circle is swallowed while the message stands, and neither the arranging routine nor the
  // list is called.
  EXPECT_EQ(run(CIRCLE | 0x10, 1, 0, 1), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(code(), 26u);
  // 0xFF plus 1 wraps to 0 in a byte, the first count of a new message.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0u);

  list_result = 0x10;
  EXPECT_EQ(run(CROSS, 1, 0, 1), 0x10u);
  // Both routines receive 0, so the cross that dismissed the message does not reach them. The list
  // still runs, and its answer of 0x10 is returned.
  EXPECT_EQ(lines(), (Log{"sound 0 9", "arrange 0", "list 0"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE), 0xFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0xFFu);
  EXPECT_EQ(code(), 23u);
}

TEST_F(BoxSellScreenTest, TheQuantityStepsThenAsks) {
  EXPECT_EQ(run(0x10, 1, 1), 0x10u);
  EXPECT_EQ(lines(), (Log{"quantity 16"}));
  EXPECT_EQ(code(), 24u);

  psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, 4);
  // A no is planted to show that confirming the quantity puts the answer back to yes.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  EXPECT_EQ(run(CROSS, 1, 1), 0u);
  // "toggle 0" shows that the question already runs in the same call, but with the buttons
  // cleared; otherwise the planted stack would be sold at once.
  EXPECT_EQ(lines(), (Log{"quantity 16384", "sound 0 19", "toggle 0"}));
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_INFO_VALUE), 1000u);  // 250 x 4
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(code(), 25u);

  // Circle wins over cross: the quantity is not stepped, no price is stored, and the screen goes
  // back to browsing.
  EXPECT_EQ(run(CIRCLE | CROSS, 1, 1), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 22u);
}

TEST_F(BoxSellScreenTest, CircleOrNoBacksOutOfTheQuestion) {
  // Circle returns no buttons, while cross on no returns the cross. For an item with a splittable
  // answer of 1, backing out leads to step 1 with code 24; a piece goes to step 0 with code 23.
  struct Case {
    u32 buttons, choice, box, splittable, step, code, result;
  } const cases[] = {
      {CIRCLE, 0, 1, 0, 0, 23, 0},    {CIRCLE, 0, 0, 1, 1, 24, 0},    {CIRCLE, 0, 0, 2, 0, 22, 0},
      {CROSS, 1, 1, 0, 0, 23, CROSS}, {CROSS, 1, 0, 1, 1, 24, CROSS}, {CROSS, 1, 0, 0, 0, 22, CROSS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons + c.box * 10 + c.splittable);
    splittable = c.splittable;
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, c.choice);
    EXPECT_EQ(run(c.buttons, 1, 2, c.box), c.result);
    // Just the last line is compared, because a cross passes through the toggle before backing out
    // and a circle does not.
    EXPECT_EQ(lines().back(), "sound 0 20");
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), c.step);
    EXPECT_EQ(code(), c.code);
    // Backing out must not touch the stack, so its count is still 5.
    EXPECT_EQ(psp_load_u16(pair() + 2), 5u);
  }
  EXPECT_EQ(run(0x20, 1, 2), 0x20u);
  EXPECT_EQ(lines(), (Log{"toggle 32"}));
  EXPECT_EQ(code(), 25u);
}

TEST_F(BoxSellScreenTest, YesSellsTheItems) {
  // Taking 2 of 5 keeps the id with 3 left, and taking 5 of 5 clears the id too. With limit 255
  // the pair is cleared even when the quantity of 3 is more than the count of 1.
  struct Case {
    u32 limit, count, quantity, id_after, count_after;
  } const cases[] = {{99, 5, 2, ITEM, 3}, {99, 5, 5, 0, 0}, {255, 1, 1, 0, 0}, {255, 1, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit * 100 + c.quantity);
    psp_store_u8(item(3), c.limit);
    // The pair is filled again for each case, since an earlier one may have emptied it.
    psp_store_u16(pair(), ITEM);
    psp_store_u16(pair() + 2, c.count);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_QUANTITY, c.quantity);
    // 700 fits none of the unit price multiples here, so "money 700" shows that the stored amount
    // is paid and not worked out again.
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_INFO_VALUE, 700);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
    EXPECT_EQ(run(CROSS, 1, 2), static_cast<u32>(CROSS));
    EXPECT_EQ(lines(), (Log{"toggle 16384", "money 700", "sound 0 36"}));
    EXPECT_EQ(psp_load_u16(pair()), c.id_after);
    EXPECT_EQ(psp_load_u16(pair() + 2), c.count_after);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
    EXPECT_EQ(code(), 22u);
  }
}

TEST_F(BoxSellScreenTest, YesSellsThePiece) {
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_INFO_VALUE, 1800);
  EXPECT_EQ(run(CROSS, 1, 2, 1), static_cast<u32>(CROSS));
  // The sets forget the piece before its entry is cleared, and the money follows after both.
  EXPECT_EQ(lines(), (Log{"toggle 16384", "forget 12", "clear 12", "money 1800", "sound 0 36"}));
  EXPECT_EQ(code(), 23u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(BoxSellScreenTest, OtherStatesReturnTheButtons) {
  // An unknown sub-state, and below it an unknown step, must give the buttons back without calling
  // a helper.
  EXPECT_EQ(run(CROSS | 0x10, 2), static_cast<u32>(CROSS | 0x10));
  EXPECT_EQ(run(CROSS | 0x10, 1, 3), static_cast<u32>(CROSS | 0x10));
  EXPECT_TRUE(lines().empty());
}

}  // namespace
