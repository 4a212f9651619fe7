// The item box menu's drawing: the draw state, the hidden menu's guide panel, the information
// panel and its marker's blink and place, the list, and the open entry's drawer by the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses for the menu record, the menu context and the text system, 0x10000 apart so that
// a store through one cannot be taken for a store through another. TEXTS is only passed on and
// compared here; nothing is stored behind it.
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, TEXTS = 0x08A30000;
// Jump targets inside item_menu_draw in cursor order. They must match the inner labels in its
// KIT_ENTRIES, because SetUp writes them into the table it jumps through.
constexpr u32 CASES[6] = {0x09ae3948, 0x09ae3958, 0x09ae3968, 0x09ae3978, 0x09ae3988, 0x09ae3998};

// Signed decimal, so an argument of 0xFFFFFFFF is expected as -1.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs the real item_menu_draw with a logging fake behind each routine it calls, so that a test
// compares one frame's calls, in order and with their arguments.
class ItemMenuDrawTest : public CallLinesTest {
 protected:

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    // The drawer table, one word for each cursor value: cursor 3 loads the word at 0x09B0FBDC and
    // jumps to 0x09ae3978.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x09B0FBD0 + 4 * k, CASES[k]);
    // The marker's two rows of x and y, 4 bytes apart. The four values differ, so a wrong row or a
    // swapped x and y shows in the log.
    psp_store_u16(0x09B0AE18, 11);
    psp_store_u16(0x09B0AE1A, 22);
    psp_store_u16(0x09B0AE1C, 33);
    psp_store_u16(0x09B0AE1E, 44);
    logged(eb::text_set_layer::address, "layer", {R_A0, R_A1});
    logged(eb::ui_emit_2d_state::address, "state", {R_A0});
    logged(lt::guide_panel_draw::address, "guide", {R_A0, R_A1});
    logged(lt::box_help_line_draw::address, "info", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::ui_sprite_draw::address, "marker", {R_A0, R_A1, R_A2, R_A3});
    logged(lt::item_menu_list_window_draw::address, "list", {R_A0, R_A1});
    // In cursor order. Entry 3 is drawn by menu_list_window_draw, which is not the
    // item_menu_list_window_draw that list state 0 calls.
    const u32 drawers[6] = {lt::item_box_put_draw::address, lt::item_box_take_draw::address,
                            lt::item_box_combine_draw::address, lt::menu_list_window_draw::address,
                            lt::item_box_arrange_draw::address, lt::item_box_sell_draw::address};
    static const char* const DRAWER[6] = {"drawer 0", "drawer 1", "drawer 2", "drawer 3", "drawer 4", "drawer 5"};
    for (u32 k = 0; k < 6; ++k) logged(drawers[k], DRAWER[k], {R_A0});
    // Shown by default; with 0 here each run would stop at the guide panel.
    psp_store_u8(MENU + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
  }
  void run() {
    // Cleared first so that lines() holds one frame only, which lets a test run several cases in a
    // loop.
    clear_log();
    reg(R_A0) = MENU;
    call(lt::item_menu_draw::address);
  }
  // Puts the two calls made before the first branch, the text layer and the 2D state, in front of
  // the calls a test expects.
  static std::vector<std::string> head(std::vector<std::string> rest) {
    std::vector<std::string> all = {"layer " + n(TEXTS) + " 1", "state " + n(CONTEXT)};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  }
};

TEST_F(ItemMenuDrawTest, HiddenMenuDrawsOnlyTheGuidePanel) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_PAD_ENABLE, 0);
  // An open entry and the information bit are both set, to show that the hidden menu's early exit
  // wins over them.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 1);
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 4);
  run();
  EXPECT_EQ(lines(), head({"guide " + n(MENU) + " 1"}));
  // The layer is a plain store, so it is checked in memory; it is made before the hidden menu's
  // branch.
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 10u);
}

TEST_F(ItemMenuDrawTest, ListStateZeroDrawsTheList) {
  // Nothing is stored first: the test relies on the list state and the menu flags reading as zero.
  run();
  EXPECT_EQ(lines(), head({"list " + n(MENU) + " 0"}));
}

TEST_F(ItemMenuDrawTest, OpenEntryDrawsItsDrawer) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 1);
  for (u32 k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, k);
    run();
    EXPECT_EQ(lines(), head({"drawer " + std::to_string(k) + " " + n(MENU)}));
  }
  // 6 is the first cursor value past the table. The bound check must stop it before a jump target
  // is loaded from beyond the sixth word.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 6);
  run();
  EXPECT_EQ(lines(), head({}));
  // The cursor is valid again, so it is the list state of 2 alone that leaves out both the list
  // and the drawer.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_CURSOR, 0);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_STATE, 2);
  run();
  EXPECT_EQ(lines(), head({}));
}

TEST_F(ItemMenuDrawTest, InformationPanelComesFirstWithItsBlinkingMarker) {
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x4);
  psp_store_u8(CONTEXT + MENU_CONTEXT_ENTRY_KIND, 3);
  // The top bit is set, so a sign-extending load would log -32477 instead of 33059.
  psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0x8123);
  // The marker shows while the blink's low five bits are below 20: 19 shows, 20 and 31 do not, 51
  // wraps to 19 and shows, and 0xFF gives 31 and does not. Layout bit 0x2 picks the second row;
  // 0xFD sets the other low bits and still gets the first.
  const struct {
    u8 blink;
    u32 flags;
    std::vector<std::string> marker;
  } CASES_[] = {
      {0, 0, {"marker " + n(CONTEXT) + " 11 22 51"}},
      {19, 0x2, {"marker " + n(CONTEXT) + " 33 44 51"}},
      {20, 0, {}},
      {31, 0, {}},
      {32 + 19, 0xFD, {"marker " + n(CONTEXT) + " 11 22 51"}},
      {0xFF, 0, {}},
  };
  for (const auto& c : CASES_) {
    SCOPED_TRACE(c.blink);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_BLINK, c.blink);
    psp_store_u32(MENU + BOX_SCREEN_RECORD_LAYOUT_FLAGS, c.flags);
    run();
    std::vector<std::string> rest = {"info " + n(MENU) + " 3 " + n(0x8123) + " -1"};
    rest.insert(rest.end(), c.marker.begin(), c.marker.end());
    rest.push_back("list " + n(MENU) + " 0");
    EXPECT_EQ(lines(), head(rest));
  }
  // Left out while the item information view is shown, or without the menu context's bit.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  run();
  EXPECT_EQ(lines(), head({"list " + n(MENU) + " 0"}));
  // Input mode 2 would let the panel through, so here it is the missing bit 0x4 in 0xFB that
  // leaves it out.
  psp_store_u8(MENU + BOX_SCREEN_RECORD_INPUT_MODE, 2);
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFB);
  run();
  EXPECT_EQ(lines(), head({"list " + n(MENU) + " 0"}));
}

}  // namespace
