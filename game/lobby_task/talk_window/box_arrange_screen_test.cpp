// The arrange sub-screen: choosing a box, the first and second picks, the exchange of item box and
// equipment box slots, the refusals and the guide selector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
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

constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;

// The callees are replaced by fakes that log one text line per call, a name and selected
// arguments. The box contents are real guest memory, so the exchanges are checked in the data
// itself.
class BoxArrangeScreenTest : public CallLinesTest {
 protected:
  // What the dialog and list fakes return, and whether the dialog counts as open. They start at
  // zero, and a test sets them before calling run.
  u32 dialog_result = 0, list_result = 0, dialog_open = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Gives the first eight slots of both boxes telling values: item slot 5 holds 105 and 15, and
    // equipment slot 7 holds 0x700, 0x702 and so on to 0x70A. A halfword that ends up in the wrong
    // place can be traced to its slot and offset.
    for (u32 n = 0; n < 8; ++n) {
      psp_store_u16(STATE + GAME_STATE_ITEM_BOX + 4 * n, 100 + n);
      psp_store_u16(STATE + GAME_STATE_ITEM_BOX + 4 * n + 2, 10 + n);
      for (u32 i = 0; i < 12; i += 2) psp_store_u16(STATE + GAME_STATE_EQUIP_BOX + 12 * n + i, 0x100 * n + i);
    }
    logged_line(eb::menu_cursor_input::address, "cursor", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_ACTIVE_LIST);
    });
    logged_line(lt::psp_func_09AEC4B0::address, "dialog", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // Set during the call because the handler reads this byte after the dialog function returns;
      // a value stored before run would be overwritten here.
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, dialog_open);
      // The set upper half shows that the handler keeps just the low 16 bits of the result. The
      // list fake does the same.
      reg(R_V0) = 0xFFFF0000 | dialog_result;
    });
    logged_line(lt::box_screen_input::address, "list", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      reg(R_V0) = 0xFFFF0000 | list_result;
    });
    logged_line(lt::equip_box_swap_refs::address, "refs", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
  }

  // Sets the two state bytes, the box and the panel flags before the call, so a test may call run
  // again without leftovers in them. Cursors, marked cell and mode keep what the test stored.
  u32 run(u32 state, u32 step, u32 box, u32 pad) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, step);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ACTIVE_LIST, box);
    // With all eight low bits set, hiding the panel gives 0xFB, which also shows that the other
    // flags survive.
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    clear_log();
    reg(R_A0) = RECORD;
    // The bits above the 16-bit pad value must not show up in the logged arguments or in the
    // result.
    reg(R_A1) = 0x70000 | pad;
    call(lt::item_box_arrange_screen::address);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE), 20 + box);  // in every state
    return reg(R_V0);
  }
  u32 menu_flags() { return psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS); }
};

TEST_F(BoxArrangeScreenTest, ChoosingWithoutCrossHidesThePanelAndPassesThePad) {
  // 0x2000 | 0x1FFF is 0x3FFF, or 16383: every button bit below cross, without cross itself.
  EXPECT_EQ(run(0, 0, 1, CIRCLE | 0x1FFF), static_cast<u32>(CIRCLE | 0x1FFF));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor 16383 2"}));
  EXPECT_EQ(menu_flags(), 0xFBu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
}

TEST_F(BoxArrangeScreenTest, CrossOnABoxStartsTheArranging) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 5);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_MODE, 1);  // the item box stays allowed
  // Step 3 is a leftover that entering the arranging must reset to 0, like the 5 in the input
  // mode.
  EXPECT_EQ(run(0, 3, 0, CROSS), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor 16384 2", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  EXPECT_EQ(menu_flags(), 0xFFu);
}

TEST_F(BoxArrangeScreenTest, ARestrictedMenuRefusesTheEquipmentBox) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_MODE, 2);
  // The refused cross comes back in the result, unlike the accepted one below, which returns 0.
  EXPECT_EQ(run(0, 0, 1, CROSS), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor 16384 2", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(menu_flags(), 0xFBu);
  // The same press with mode 0 is accepted, so the mode alone caused the refusal.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_MODE, 0);
  EXPECT_EQ(run(0, 0, 1, CROSS), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
}

TEST_F(BoxArrangeScreenTest, AnOpenDialogDropsTheFirstPick) {
  dialog_open = 1;
  dialog_result = 0x1234;
  EXPECT_EQ(run(1, 1, 1, 0x100), 0x1234u);
  // No list line follows: the open dialog ends the call before the list sees the buttons.
  EXPECT_EQ(lines(), (std::vector<std::string>{"dialog 256 1"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(BoxArrangeScreenTest, TheFirstPickKeepsTheChosenBoxsPosition) {
  // The two cursors differ, so storing the position of the wrong list would give 3 in place of 6.
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, 3);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, 6);
  dialog_result = 0x4444;
  list_result = CROSS | 0x10;
  EXPECT_EQ(run(1, 0, 1, 0), static_cast<u32>(CROSS | 0x10));
  // 17476 is 0x4444, the dialog's result: the list gets what the dialog leaves and not the pad.
  EXPECT_EQ(lines(), (std::vector<std::string>{"dialog 0 1", "list 17476", "sound 1 138"}));
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_MARKED_CELL), 6u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  // Without cross the first pick stays pending and the remaining button passes through.
  list_result = 0x10;
  EXPECT_EQ(run(1, 0, 0, 0), 0x10u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(BoxArrangeScreenTest, CircleOnTheFirstPickGoesBackToChoosingTheBox) {
  // Both buttons at once show that circle wins over cross.
  list_result = CIRCLE | CROSS;
  EXPECT_EQ(run(1, 0, 0, 0), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(menu_flags(), 0xFBu);
}

TEST_F(BoxArrangeScreenTest, CircleOnTheSecondPickDropsTheFirst) {
  list_result = CIRCLE | CROSS;
  EXPECT_EQ(run(1, 1, 0, 0), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  // The panel flag survives here, since this circle leaves the step and not the arranging.
  EXPECT_EQ(menu_flags(), 0xFFu);
  list_result = 0x9;  // no circle bit
  EXPECT_EQ(run(1, 1, 0, 0), 0x9u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
}

TEST_F(BoxArrangeScreenTest, TheSameSlotTwiceIsRefused) {
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_MARKED_CELL, 2);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, 2);
  list_result = CROSS;
  EXPECT_EQ(run(1, 1, 0, 0), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"dialog 0 0", "list 0", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  // Slot 2 starts at byte 8 and still holds its first value, 100 + 2.
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 8), 102u);
}

TEST_F(BoxArrangeScreenTest, TheSecondPickExchangesTwoItemBoxSlots) {
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_MARKED_CELL, 1);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, 5);
  // The equipment cursor equals the marked cell, so reading the wrong cursor would end in the
  // refusal and not in an exchange.
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, 1);
  list_result = CROSS;
  EXPECT_EQ(run(1, 1, 0, 0), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"dialog 0 0", "list 0", "sound 1 139"}));
  // Slot 1 lies at bytes 4 to 7 and slot 5 at bytes 20 to 23; both halfwords of each must change
  // places.
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 4), 105u);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 6), 15u);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 20), 101u);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 22), 11u);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_EQUIP_BOX + 12), 0x100u);  // the other box untouched
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 8), 102u);       // and the neighbours
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 24), 106u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(BoxArrangeScreenTest, TheSecondPickExchangesEquipmentSlotsAndTheirReferences) {
  // The first pick is the higher slot here, so the logged "refs 7 2" fixes the argument order as
  // first, then second, and not sorted.
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_MARKED_CELL, 7);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, 2);
  list_result = CROSS;
  EXPECT_EQ(run(1, 1, 1, 0), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"dialog 0 1", "list 0", "refs 7 2", "sound 1 139"}));
  for (u32 i = 0; i < 12; i += 2) {
    EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_EQUIP_BOX + 12 * 7 + i), 0x200u + i);
    EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_EQUIP_BOX + 12 * 2 + i), 0x700u + i);
  }
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_EQUIP_BOX + 12 * 3), 0x300u);  // the neighbours untouched
  // Slot 8 lies past the eight filled ones and must still be zero, so a copy running beyond slot 7
  // would show.
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_EQUIP_BOX + 12 * 8), 0u);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_ITEM_BOX + 8), 102u);
}

TEST_F(BoxArrangeScreenTest, OtherStatesPassThePad) {
  // An unknown sub-state makes no call at all, while an unknown step within sub-state 1 still runs
  // the dialog function and returns what that leaves.
  EXPECT_EQ(run(2, 0, 0, 0x55), 0x55u);
  EXPECT_TRUE(lines().empty());
  dialog_result = 0x66;
  EXPECT_EQ(run(1, 2, 0, 0x55), 0x66u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"dialog 85 0"}));
}

}  // namespace
