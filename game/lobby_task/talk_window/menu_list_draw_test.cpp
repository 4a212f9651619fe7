// The equipment entry's drawing: the option list by variant and line count with its attributes,
// the open option's sheet alone, the colour sheets with the dimmed list behind them in their
// first sub-states, and the states that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Calls the equipment entry's drawing routine with its callees replaced by fakes, most of which
// append a line of text to one log. SetUp fills the guest tables the routine reads, run() writes
// the state and cursor bytes and makes the call, and list() builds the lines expected for the
// option list. Comparing whole logs checks the order, the arguments and the absence of calls
// together. The fakes read lines, variant and allowed when they are called, so a test sets them
// before run().
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, TEXTS = 0x08A30000, LOBBY = 0x08A40000;
// Base for made-up text addresses: the message fake returns TEXT + id and the print fake subtracts
// TEXT again, so the log shows the id and no string is read.
constexpr u32 TEXT = 0x0CA00000;
// Jump targets by option number. They must match the inner entries the routine declares, since it
// jumps to whatever address the table holds.
constexpr u32 CASES[6] = {0x09ae4b58, 0x09ae4b68, 0x09ae4b78, 0x09ae4b88, 0x09ae4b98, 0x09ae4bd4};

// Prints as signed, so a y of 0xFFFFFFFE reads -2 in both the logged and the expected lines.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class MenuListDrawTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 lines = 4, variant = 0, allowed = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x09B0FC08 + 4 * k, CASES[k]);
    // Variant v shows the options v, v + 1, ... wrapping at 6.
    for (u32 v = 0; v < 4; ++v) {
      for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09B0ADD0 + 6 * v + i, (v + i) % 6);
    }
    for (u32 o = 0; o < 6; ++o) psp_store_u16(0x09B050A8 + 2 * o, 80 + o);
    // Five distinct words, so a word left out of the copy or moved shows in the "copy" line.
    for (u32 k = 0; k < 20; k += 4) psp_store_u32(0x09B0AEE0 + k, 0x22000000 + k);
    fake_fn(lt::state_6ac3d_count::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The extra bit 8 checks that only the low byte is used: unmasked, 4 lines would become 260.
      reg(R_V0) = 0x100 | lines;
    });
    fake_fn(lt::state_6ac3d_bits::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = 0x100 | variant;
    });
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      for (const int r : {R_A2, R_A3, R_T0}) EXPECT_EQ(reg(r), 0u) << r;  // no header, no offsets
      std::string line = "copy";
      for (u32 k = 0; k < 20; k += 4) line += " " + n(psp_load_u32(reg(R_A1) + k));
      log.push_back(line);
      psp_store_u16(reg(R_A0) + 12, 30);   // text x
      // Read without sign extension this would put the first line at 65534 instead of -2.
      psp_store_u16(reg(R_A0) + 14, 0xFFFE);  // first line y, signed
      psp_store_u16(reg(R_A0) + 16, 16);   // line step
    });
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("window " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back("attr " + n(reg(R_A1))); });
    fake_fn(lt::own_piece_attr_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("check " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = allowed;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A3), 0x09B0AE20u);
      log.push_back("text " + n(reg(R_T0) - TEXT) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(lt::item_menu_list_window_draw::address, [this] { log.push_back("menu_list " + n(reg(R_A1))); });
    const u32 sheets[6] = {lt::own_card_sheet_draw::address,      lt::record_browse_sheet_draw::address,
                           lt::record_sheet_draw::address,        lt::record_select_sheet_draw::address,
                           lt::colour_preset_sheet_draw::address, lt::colour_rgb_sheet_draw::address};
    for (u32 k = 0; k < 6; ++k) {
      // k is captured by value because the fake runs long after this loop has ended.
      fake_fn(sheets[k], [this, k] {
        EXPECT_EQ(reg(R_A0), MENU);
        log.push_back("sheet " + std::to_string(k));
      });
    }
  }
  void run(u32 state, u32 cursor = 0) {
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_ACTIVE_LIST, cursor);
    log.clear();
    reg(R_A0) = MENU;
    call(lt::menu_list_window_draw::address);
  }
  // The list's calls: the copied record (its line count and colour as given), the window, the
  // option lines from y -2 by 16 (with the checks the colour options ask), the menu's list.
  std::vector<std::string> list(u32 count, u32 first, u32 cursor, bool dimmed) {
    std::vector<std::string> out;
    // The count is the u16 at offset 10, the upper half of the little-endian word at 8: 4 lines
    // give 0x00040008.
    out.push_back("copy " + n(0x22000000) + " " + n(0x22000004) + " " + n((0x22000008 & 0xFFFF) | (count << 16)) + " " +
                  n(0x2200000C) + " " + n(dimmed ? 0x80808080 : 0x22000010));
    out.push_back("window 0 " + n(cursor) + " 255 1");
    u32 y = 0xFFFFFFFE;
    for (u32 i = 0; i < count; ++i) {
      const u32 option = (first + i) % 6;
      // Each line starts by going back to attribute 0, otherwise the 9 of a refused colour option
      // would carry over to the next line.
      out.push_back("attr 0");
      if (option == 4 || option == 5) {
        out.push_back("check " + n(option == 4 ? 2 : 3) + " 5");
        if (allowed == 0) out.push_back("attr 9");
      }
      out.push_back("text " + n(80 + option) + " 30 " + n(y));
      y += 16;
    }
    out.push_back("menu_list 1");
    return out;
  }
};

TEST_F(MenuListDrawTest, ListByVariantAndLineCount) {
  const struct {
    u32 lines, variant, cursor;
  } CASES_[] = {{4, 0, 2}, {6, 3, 5}, {5, 1, 0}};
  for (const auto& c : CASES_) {
    SCOPED_TRACE(c.variant);
    lines = c.lines;
    variant = c.variant;
    for (const u32 ok : {1u, 0u}) {
      allowed = ok;
      run(0, c.cursor);
      EXPECT_EQ(log, list(c.lines, c.variant, c.cursor, false));
    }
  }
}

TEST_F(MenuListDrawTest, OpenOptionDrawsItsSheet) {
  variant = 0;
  for (u32 cursor = 0; cursor < 4; ++cursor) {
    SCOPED_TRACE(cursor);
    run(1, cursor);
    EXPECT_EQ(log, (std::vector<std::string>{"sheet " + std::to_string(cursor)}));
  }
}

TEST_F(MenuListDrawTest, ColourSheetsKeepTheDimmedListInTheirFirstSubStates) {
  variant = 0;
  lines = 6;
  for (const u32 cursor : {4u, 5u}) {
    // 1 is the last sub-state that keeps the list; 2 and 9 must leave the sheet alone.
    for (const u8 sub : {0, 1, 2, 9}) {
      SCOPED_TRACE(std::to_string(cursor) + " " + std::to_string(sub));
      psp_store_u8(MENU + BOX_SCREEN_RECORD_COLOUR_STATE, sub);
      run(1, cursor);
      std::vector<std::string> expected = {"sheet " + std::to_string(cursor)};
      if (sub <= 1) {
        const auto rest = list(6, 0, cursor, true);
        expected.insert(expected.end(), rest.begin(), rest.end());
      }
      EXPECT_EQ(log, expected);
    }
  }
}

TEST_F(MenuListDrawTest, NothingForOtherStatesOrOptions) {
  // Option 6 is one past the last, so the routine must stop before it reads the jump table.
  psp_store_u8(0x09B0ADD0 + 2, 6);
  run(1, 2);
  EXPECT_TRUE(log.empty());
  run(2);
  EXPECT_TRUE(log.empty());
}

}  // namespace
