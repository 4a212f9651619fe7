// The combine drawer: the list flags by state and question, the parts each state reaches through
// the case table, the item lines of the chosen and the cursor's items, the language-placed title
// layouts, and the detail lines of a learned or unlearned pair and of a rolled product.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses for the records the draw reads. The fixture fills in only the fields it needs,
// and the bases lie at least 0x10000 bytes apart.
constexpr u32 MENU = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A30000, TEXTS = 0x08A40000;
// The log line expected when the table text is drawn: a0 is the context and a1 is zero.
const std::string TABLE_TEXT = "table_text " + std::to_string(CONTEXT) + " 0";
constexpr u32 WORK = 0x08B00000, STORAGE = 0x08A50000, PAIR = 0x08A60000;
// Code addresses inside the draw, which SetUp puts into its case table. A wrong one would send the
// draw into the middle of another step.
constexpr u32 PANEL = 0x09ae3e18, SECOND = 0x09ae3e90, FIRST = 0x09ae4020, DETAIL = 0x09ae420c;

// Prints a register as signed, so 0xFFFFFFFF reads as -1 in the expected lines.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs the draw against faked callees and compares the calls it makes, as text lines in order.
// SetUp gives nearly every input its own number, so a value in a line points back to the field it
// came from.
class BoxCombineDrawTest : public CallLinesTest {
 protected:
  // combinable answers both the pair and the presence fake. The rate 0x1F7 is wider than a byte on
  // purpose: its low byte 0xF7 is -9 when signed, and that is what the grade and the printed rate
  // must show.
  u32 combinable = 1, rating = 0x1F7;

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // Language 2 selects the third entry of the language tables filled below: 200, 0xFFF2, 0x114
    // and 0x228.
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
    // Kinds 0 and 3 start at the panel, 1 at the first item, 2 at the second, 4..6 at the details.
    const u32 cases[7] = {PANEL, FIRST, SECOND, PANEL, DETAIL, DETAIL, DETAIL};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x09B0FBE8 + 4 * k, cases[k]);
    for (u32 l = 0; l < 7; ++l) {
      psp_store_u16(0x09B0AE58 + 2 * l, 100 * l);
      psp_store_u16(0x09B0AE98 + 4 * l + 2, 0xFFF0 + l);
      psp_store_u16(0x09B0AEB8 + 2 * l, 0x100 + 10 * l);  // above a byte, so a misplaced halfword shows
      psp_store_u16(0x09B0AEC8 + 2 * l, 0x200 + 20 * l);
    }
    // Halfwords at +12 and +14 of the layout at 0x09B0AE28 are its position, and the word at +16
    // is the step down to the next line. The item line under this title is therefore expected at
    // 30, 40 + 12 = 52. The layouts at 0x09B0AE40 and 0x09B0AE68 are filled the same way.
    psp_store_u16(0x09B0AE34, 30);
    psp_store_u16(0x09B0AE36, 40);
    psp_store_u32(0x09B0AE38, 12);
    psp_store_u16(0x09B0AE4C, 130);
    psp_store_u16(0x09B0AE4E, 140);
    psp_store_u32(0x09B0AE50, 14);
    psp_store_u16(0x09B0AE74, 8);
    psp_store_u16(0x09B0AE76, 100);
    psp_store_u32(0x09B0AE78, 16);
    psp_store_u8(0x09B0AE70, 20);  // second column at 8 + 100
    // Text ids are 200 plus their index, so 207 in an expected line means entry 7 of this table.
    for (u32 k = 0; k < 10; ++k) psp_store_u16(0x089AC834 + 2 * k, 200 + k);
    // The attribute for grade 3, the grade the fake below returns; it shows up as "attr 13" just
    // before the rate is printed.
    psp_store_u8(0x0893AF2C + 3, 13);
    psp_store_u16(PAIR + 2, 0x77);
    psp_store_u32(MENU + BOX_SCREEN_RECORD_PAIR_RECORD, PAIR);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_ITEM_CURSOR, 5);
    // Box entries are four bytes apart with the item id first, so the cursor at 5 stands on item
    // 0x42, printed as 66.
    psp_store_u16(STATE + GAME_STATE_ITEM_BOX + 4 * 5, 0x42);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_GIFT_SLOT_A, 1);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_GIFT_ITEM_A, 0x11);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_GIFT_SLOT_B, 2);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_GIFT_ITEM_B, 0x22);
    psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0x333);
    logged(lt::box_caption_draw::address, "caption", {});
    logged(lt::box_list_draw::address, "list", {R_A1, R_A2});
    logged(lt::box_help_line_draw::address, "info", {R_A1, R_A2, R_A3});
    // The two record fakes return the id on top of different bases, so a line shows both which
    // table was asked and for which id.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x0C000000 + reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = 0x0D000000 + reg(R_A1); });
    logged_line(eb::ui_text_line_draw::address, "title", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2) - 0x0C000000);
    });
    logged_line(eb::text_printf_attr::address, "attr_text", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(5) - 0x0C000000);
    });
    logged_line(lt::item_pair_combinable::address, "pair?", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      reg(R_V0) = combinable;
    });
    logged_line(lt::item_present::address, "present?", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0)) + " " + n(c.arg(1));
    }, [this] {
      reg(R_V0) = combinable;
    });
    logged(lt::item_line_draw::address, "line", {R_A1, R_A2, R_A3, R_T0, R_T1});
    logged(eb::menu_table_text_draw::address, "table_text", {R_A0, R_A1});
    // The two halfwords are read at the moment of the copy, which proves the draw wrote them
    // beforehand. The fake then puts 61 and 62 into the copy's position, so a header drawn at 61,
    // 62 must have used the copy and not the source layout.
    logged_line(eb::ui_layout_copy_offset::address, "copy", {}, [this] {
      note(" " + n(psp_load_u16(0x09B0AE80)) + " " + n(psp_load_u16(0x09B0AE88)));
      psp_store_u16(reg(R_A0) + 12, 61);
      psp_store_u16(reg(R_A0) + 14, 62);
    });
    logged(eb::ui_list_panel_draw::address, "icon", {R_A3});
    logged(eb::text_set_attr_302::address, "attr", {R_A1});
    logged_line(eb::text_printf::address, "print", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    });
    fake_fn(eb::combination_record_rate::address, [this] {
      EXPECT_EQ(reg(R_A1), PAIR);
      reg(R_V0) = rating;
    });
    logged_line(eb::combination_rate_grade::address, "grade", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0));
    }, [this] {
      reg(R_V0) = 3;
    });
    fake_fn(eb::record_kind_name_text::address, [this] { reg(R_V0) = 0x0E000000; });
    fake_fn(eb::item_store_total::address, [this] { reg(R_V0) = 9; });
    logged(lt::item_count_draw::address, "count", {R_A1, R_A2, R_A3, R_T0, R_T1});
  }
  // Only the state and the question byte are set here; other fields keep what SetUp or an earlier
  // step of the same test stored. The log is cleared so that a second run starts from an empty
  // list.
  void run(u32 kind, u32 select = 0) {
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SUB_STATE, kind);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SELECT_DIALOG, select);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::item_box_combine_draw::address);
  }
  // Matches a whole line, not a part of one.
  bool has(const std::string& line) const {
    const Lines seen_lines = lines();
    return std::find(seen_lines.begin(), seen_lines.end(), line) != seen_lines.end();
  }
};

TEST_F(BoxCombineDrawTest, ListFlagsByStateAndQuestion) {
  // Kind 9 lies past the seven table entries, yet the list must still be drawn. An open question
  // changes the flags in state 2, from 0x1000 to 0x1100, but state 0 keeps 0x2020.
  const struct {
    u32 kind, select, flags;
  } CASES[] = {{1, 0, 0x800}, {2, 1, 0x1100}, {0, 1, 0x2020}, {6, 0, 0x2020}, {9, 0, 0x2020}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind);
    run(c.kind, c.select);
    ASSERT_FALSE(lines().empty());
    // An open question draws the caption first, which moves the list to the second line.
    EXPECT_EQ(lines()[c.select != 0 ? 1 : 0], "list 5 " + n(c.flags));
    EXPECT_EQ(lines()[0] == "caption", c.select != 0);
  }
  // The title layout's width is set from the language in every state.
  EXPECT_EQ(psp_load_u16(0x09B0AE6C), (0xFFF2u + 156) & 0xFFFF);
}

TEST_F(BoxCombineDrawTest, ChoosingTheFirstItem) {
  run(1);
  // The text beside the title starts at the language's 200 plus three steps of 12 plus the
  // layout's 30, which is 266.
  EXPECT_EQ(lines(), (std::vector<std::string>{"list 5 2048", "title " + n(0x09B0AE28) + " 200",
                                           "attr_text " + n(200 + 3 * 12 + 30) + " 40 3 209", "present? 5 66",
                                           "line 30 52 5 66 0", "info 0 819 -1", TABLE_TEXT}));
  combinable = 0;
  // With the item refused and the question open, the entry becomes 65535, the help line's first
  // argument goes from 0 to 5, and the table text is left out.
  run(1, 1);
  EXPECT_TRUE(has("line 30 52 65535 66 0"));  // not selectable
  EXPECT_TRUE(has("info 5 819 -1"));
  EXPECT_FALSE(has(TABLE_TEXT));
}

TEST_F(BoxCombineDrawTest, ChoosingTheSecondItem) {
  run(2);
  // The cursor's item 66 is checked against the first choice, 17, instead of for presence. The
  // first choice is then drawn below its own title from its stored entry 1, with a last argument
  // of 1.
  EXPECT_EQ(lines(), (std::vector<std::string>{"list 5 4096", "title " + n(0x09B0AE40) + " 201",
                                           "attr_text " + n(200 + 3 * 14 + 130) + " 140 3 209", "pair? 17 66",
                                           "line 130 154 5 66 0", "title " + n(0x09B0AE28) + " 200", "line 30 52 1 17 1",
                                           "info 0 819 -1", TABLE_TEXT}));
}

TEST_F(BoxCombineDrawTest, LearnedPairDetails) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_ERROR, 0);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 0);
  psp_store_u16(MENU + BOX_SCREEN_RECORD_SHOWN_PRODUCT, 0x77);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_CHOICE, 4);
  run(3);
  // State 3 enters at the panel and runs on through both chosen items, the product header and the
  // details. Detail rows step by 16 from 100, giving 116, 132, 148 and 164.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                     "list 5 8224", "info 1 819 -1", "title " + n(0x09B0AE40) + " 201", "line 130 154 2 34 1",
                     "title " + n(0x09B0AE28) + " 200", "line 30 52 1 17 1", "copy 65418 561", "icon 4",
                     "attr_text 61 62 0 206", "title " + n(0x09B0AE68) + " 202", "attr 0",
                     "print 8 116 " + n(0x09B0AE20) + " " + n(0x0D000077), "grade -9", "attr 13",
                     "print 108 132 " + n(0x0C000000 + 204) + " -9", "attr 0",
                     "print 108 148 " + n(0x09B0AE20) + " " + n(0x0E000000), "count 108 164 0 119 9"}));
}

TEST_F(BoxCombineDrawTest, UnlearnedPairShowsPlaceholders) {
  psp_store_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_ERROR, 2);
  run(4);
  // State 4 enters at the details, so neither item lines nor header appear. Texts 203 and 205
  // replace the product's name, rate, kind and count, and no grade is asked for.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                     "list 5 8224", "title " + n(0x09B0AE68) + " 202", "attr 10",
                     "print 8 116 " + n(0x09B0AE20) + " " + n(0x0C000000 + 203),
                     "print 108 132 " + n(0x09B0AE20) + " " + n(0x0C000000 + 205),
                     "print 108 148 " + n(0x09B0AE20) + " " + n(0x0C000000 + 203),
                     "print 108 164 " + n(0x09B0AE20) + " " + n(0x0C000000 + 203)}));
  run(3);
  EXPECT_TRUE(has("info 5 819 -1"));
  EXPECT_TRUE(has("attr_text 61 62 10 206"));  // the product header dimmed by the error
}

TEST_F(BoxCombineDrawTest, RolledProduct) {
  // Item 155 is the failure item: it takes title 208 in place of 207, and its amount reads 1
  // although the stored count is 3.
  const struct {
    u16 product;
    u8 count;
    u32 title, shown;
  } CASES[] = {{0x66, 3, 207, 3}, {155, 3, 208, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.product);
    psp_store_u16(MENU + BOX_SCREEN_RECORD_ROLLED_PRODUCT, c.product);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_PRODUCT_COUNT, c.count);
    run(6);
    EXPECT_EQ(lines(), (std::vector<std::string>{"list 5 8224", "title " + n(0x09B0AE68) + " " + n(c.title), "attr 0",
                                             "print 8 116 " + n(0x09B0AE20) + " " + n(0x0D000000 + c.product),
                                             "print 108 148 " + n(0x09B0AED8) + " " + n(c.shown),
                                             "count 108 164 0 " + n(c.product) + " 9"}));
  }
}

}  // namespace
