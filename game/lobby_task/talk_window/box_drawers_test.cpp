// The arrange and sell drawers by state and sub-state (the box choice window, the list's style
// word, the caption, side label and table text, the first picked cell's mark, the counter and the
// question), and the pouch slot detail's two modes.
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

// Distinct guest addresses let the logged pointers show which object a drawer passed on.
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, STATE = 0x08A30000, EQUIP_DATA = 0x08A40000;

// Prints a register as signed, so the position 0xFFFFFFF5 reads as -11.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs the drawers with their callees replaced by logging fakes, so a test sees which parts are
// drawn, in what order and with which style word. set() fills the record bytes that the drawers
// branch on, run() makes one call, and list() builds the line expected from the list drawer.
class BoxDrawersTest : public CallLinesTest {
 protected:
  u32 attached = 2;

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    logged(lt::entry_list_window_draw::address, "choice", {R_A0, R_A1});
    logged(lt::item_menu_list_window_draw::address, "menu_list", {R_A1});
    logged(lt::box_caption_draw::address, "caption", {R_A0});
    logged(lt::box_panel_title_draw::address, "side_label", {R_A0});
    logged(eb::menu_table_text_draw::address, "table_text", {R_A0, R_A1});
    logged(lt::box_list_draw::address, "list", {R_A1, R_A2, R_A3});
    logged(lt::box_cell_highlight_draw::address, "cell", {R_A0});
    logged(lt::box_info_line_draw::address, "question", {R_A1});
    logged(lt::box_quantity_spinner_draw::address, "counter", {R_A1});
    logged(lt::box_help_line_draw::address, "info", {R_A1, R_A2, R_A3});
    // Logs the byte offset of the record from the start of the equipment box rather than its
    // address. The fake's count then has to reach the question as its argument.
    logged_line(eb::equip_used_slot_count::address, "attached", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) - STATE - GAME_STATE_EQUIP_BOX);
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = attached;
    });
    psp_store_u16(MENU + BOX_SCREEN_RECORD_ITEM_CURSOR, 0xFFF5);  // shown as a signed halfword
    // The equipment cursor is the halfword after the item cursor, and the drawers pick between
    // them by the active list. The different values show which one was read.
    psp_store_u16(MENU + BOX_SCREEN_RECORD_EQUIP_CURSOR, 7);
    // 0xFF is -1 as a signed byte, which means no guide message, so the sell drawer adds the side
    // label and the table text.
    psp_store_u8(MENU + BOX_SCREEN_RECORD_GUIDE_MESSAGE, 0xFF);
  }
  void set(u32 state, u32 step, u32 box, u32 input = 0, u32 select = 0) {
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SCREEN_STEP, step);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_ACTIVE_LIST, box);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_INPUT_MODE, input);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SELECT_DIALOG, select);
  }
  // Only a0 is set, which is all that the arrange and sell drawers take; the pouch slot detail
  // needs two more arguments and is called directly.
  void run(u32 address) {
    clear_log();
    reg(R_A0) = MENU;
    call(address);
  }
  static std::string list(u32 position, u32 style) { return "list " + n(position) + " " + n(style) + " 0"; }
};

// State 0 draws the choice window and the list behind it and stops there, and the two drawers
// differ just in the window's height. A state above 1 draws nothing.
TEST_F(BoxDrawersTest, ChoiceWindowAndOtherStates) {
  const std::pair<u32, u32> DRAWERS[] = {{lt::item_box_arrange_draw::address, 72u}, {lt::item_box_sell_draw::address, 88u}};
  for (const auto& [address, y] : DRAWERS) {
    set(0, 0, 0);
    run(address);
    EXPECT_EQ(lines(), (std::vector<std::string>{"choice " + n(MENU) + " " + n(y), "menu_list 1"}));
    set(2, 0, 0);
    run(address);
    EXPECT_TRUE(lines().empty());
  }
}

TEST_F(BoxDrawersTest, ArrangeStylesByInputAndDialog) {
  // Only the low three bits of the view reach the style: 0xFD & 7 is 5, and 5 | 0x38 gives the
  // 0x3D expected in the last row.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_VIEW, 0xFD);
  const struct {
    const char* name;
    u32 box, input, select;
    std::vector<std::string> before;
    u32 position, style;
  } CASES[] = {
      {"item box plain", 0, 0, 0, {"side_label " + n(MENU), "table_text " + n(CONTEXT) + " 0"}, 0xFFFFFFF5, 0},
      {"equipment box plain", 1, 0, 0, {"side_label " + n(MENU), "table_text " + n(CONTEXT) + " 0"}, 7, 0x10},
      {"select dialog", 1, 0, 1, {"caption " + n(MENU)}, 7, 0x110},
      {"info item box", 0, 2, 1, {}, 0xFFFFFFF5, 8},
      {"info equipment box", 1, 1, 0, {}, 7, 0x3D},
  };
  // The input mode is tested before the dialog, so the fourth row, which has both set, gets style
  // 8 and no caption.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    set(1, 0, c.box, c.input, c.select);
    run(lt::item_box_arrange_draw::address);
    std::vector<std::string> expected = c.before;
    expected.push_back(list(c.position, c.style));
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(BoxDrawersTest, ArrangeMarksTheFirstCellOnItsPage) {
  // Cell 250 is on page 250 / 100 = 2, so the mark shows for positions 200 to 299 and is gone at
  // 300. It also needs step 1, and the equipment box loses it in input mode while the item box
  // keeps it.
  psp_store_u16(MENU + BOX_SCREEN_RECORD_MARKED_CELL, 250);
  const struct {
    u32 box, step, input;
    u16 shown;
    bool marked;
  } CASES[] = {
      {0, 1, 0, 299, true}, {0, 1, 0, 300, false}, {0, 1, 0, 200, true}, {0, 0, 0, 299, false},
      {1, 1, 0, 299, true}, {1, 1, 1, 299, false}, {0, 1, 1, 299, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.box) + " " + std::to_string(c.step) + " " + std::to_string(c.input) + " " +
                 std::to_string(c.shown));
    set(1, c.step, c.box, c.input);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_ITEM_CURSOR + 2 * c.box, c.shown);
    run(lt::item_box_arrange_draw::address);
    ASSERT_FALSE(lines().empty());
    // The mark is queued after the list, so it must be the last line when it is drawn.
    EXPECT_EQ(lines().back() == "cell " + n(MENU), c.marked);
  }
}

TEST_F(BoxDrawersTest, SellSubStates) {
  // 0x0A & 7 is 2, which joins 0x40002B8 to give the style 0x40002BA of the equipment box in input
  // mode.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_VIEW, 0x0A);
  struct Case {
    const char* name;
    u32 box, step, input, select;
    u8 message;
    std::vector<std::string> before;
    u32 style;
  };
  // The offset 84 is equipment cursor 7 times the 12 bytes of a record. Step 3 matches none of the
  // branches, so its input and dialog bytes have no effect and the box's basic style stays. The
  // dialog replaces the whole style word, 0x180 | 0x10 = 0x190, and a message of 0x7F is not
  // negative, so it leaves out the side label.
  const Case CASES[] = {
      {"question item box", 0, 2, 0, 0, 0xFF, {"question 0"}, 0x4000080},
      {"question equipment box", 1, 2, 0, 0, 0xFF, {"attached 84", "question 2"}, 0x4000290},
      {"quantity", 1, 1, 0, 0, 0xFF, {"counter 0"}, 0x4000290},
      {"step 3", 0, 3, 1, 1, 0xFF, {}, 0x4000080},
      {"browse info item box", 0, 0, 1, 0, 0xFF, {}, 0x4000088},
      {"browse info equipment box", 1, 0, 1, 1, 0xFF, {}, 0x40002BA},
      {"browse select", 1, 0, 0, 1, 0xFF, {"caption " + n(MENU)}, 0x190},
      {"browse no message", 0, 0, 0, 0, 0xFF, {"side_label " + n(MENU), "table_text " + n(CONTEXT) + " 0"}, 0x4000080},
      {"browse message", 0, 0, 0, 0, 0x7F, {}, 0x4000080},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    set(1, c.step, c.box, c.input, c.select);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_GUIDE_MESSAGE, c.message);
    run(lt::item_box_sell_draw::address);
    std::vector<std::string> expected = c.before;
    expected.push_back(list(c.box == 0 ? 0xFFFFFFF5 : 7, c.style));
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(BoxDrawersTest, PairDetailShowsTheSlotItemOrTheSideLabel) {
  // The id is chosen so that the sum wraps: 0xFFF0 + 24 is 65544, which is 8 in 16 bits.
  psp_store_u16(STATE + GAME_STATE_SAVED_POUCH + 4 * 5, 0xFFF0);
  psp_store_u8(CONTEXT + MENU_CONTEXT_ENTRY_DETAIL, 0xFF);
  clear_log();
  reg(R_A0) = MENU;
  // The mode and the slot carry extra high bits, 0x101 and 0x205. Only their low bytes count, so
  // this is mode 1 for slot 5.
  reg(R_A1) = 0x101;
  reg(R_A2) = 0x205;
  call(lt::pair_detail_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"info 1 " + n((0xFFF0 + 24) & 0xFFFF) + " -1"}));
  clear_log();
  reg(R_A0) = MENU;
  // Any mode other than 1 draws the side label, and the slot is then not read.
  reg(R_A1) = 2;
  reg(R_A2) = 5;
  call(lt::pair_detail_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"side_label " + n(MENU)}));
  // An empty slot passes 24.
  clear_log();
  reg(R_A0) = MENU;
  reg(R_A1) = 1;
  reg(R_A2) = 6;
  call(lt::pair_detail_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"info 1 24 -1"}));
}

}  // namespace
