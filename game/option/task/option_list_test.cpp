// The options screen's list over faked text and gauge drawing: labels, values, gauges,
// attributes and the guide box of the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/option/globals.h"
#include "game_records/option/option_task_work.h"
#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

namespace {

namespace op = game::option;
namespace eb = game::eboot;

constexpr u32 TASK = 0x08C00000, GAME = 0x08800000, WORK = 0x08000000, MENU = 0x08C50000, TEXT = 0x08C60000,
              VALUES = 0x08D80000;

// option_gauge_draw and option_values_are_default belong to the same module as the list but are
// replaced here, so a gauge shows up as its five arguments and a test decides the answer about the
// defaults.
class OptionListTest : public CallLogTest {
 protected:
  // The whole v0 that the replaced option_values_are_default returns, kept as a word so that a
  // test can set bits above the low byte.
  u32 defaults = 0;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(op::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // Ten ids for eight rows: entries 8 and 9 are the guide texts, 9 being used while the cursor
    // is on row 7.
    for (u32 i = 0; i < 10; ++i) psp_store_u16(OPTION_LABEL_IDS + 2 * i, 0x200 + i);
    // Value tables: rows 0, 1, 2, 4 and 7 have one; the others none.
    for (u32 r : {0u, 1u, 2u, 4u, 7u}) psp_store_u32(OPTION_VALUE_TABLES + 4 * r, VALUES + 0x20 * r);
    // Row r's entry k is 0x300 + 0x10 * r + k, so 0x343 means row 4, entry 3. Tables are filled
    // for the rows without a pointer as well, but the list cannot reach those.
    for (u32 r = 0; r < 8; ++r)
      for (u32 k = 0; k < 8; ++k) psp_store_u16(VALUES + 0x20 * r + 2 * k, 0x300 + 0x10 * r + k);
    // Seven layouts of six halfwords, the 21 words that the list copies to its stack.
    for (u32 i = 0; i < 42; ++i) psp_store_u16(OPTION_GUIDE_LAYOUTS + 2 * i, 1000 + i);
    fn("layer", eb::text_set_layer::address, 2);
    fn("attr_pair", eb::text_set_attr_pair::address, 3);
    fn("record", eb::game_data_table0_record::address, 2);
    fn("print", eb::text_printf_attr::address, 5);
    fn("width", eb::text_string_width::address, 2);
    fn("gauge", op::option_gauge_draw::address, 5);
    fn("attr_302", eb::text_set_attr_302::address, 2);
    fn("panel", eb::ui_panel_draw_chain::address, 7);
    fn("layout_print", eb::text_printf_layout::address, 5);
    fake_fn(op::option_values_are_default::address, [this] { reg(R_V0) = defaults; });
    answers["record"] = [this] { return 0x08E00000 + reg(R_A1); };
    // The width comes from the low five bits of the text pointer, which are those of the id, so a
    // test can work out the centred x from the id.
    answers["width"] = [this] { return reg(R_A1) & 0x1F; };
  }
  void draw(u32 state, u32 cursor, std::vector<s8> options) {
    events.clear();
    psp_store_u32(TASK + OPTION_TASK_WORK_STATE, state);
    psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, cursor);
    for (u32 i = 0; i < options.size(); ++i) psp_store_u8(GAME + GAME_STATE_SETTINGS + i, static_cast<u8>(options[i]));
    reg(R_A0) = TASK;
    call(op::option_list_draw::address);
  }
  // The texts printed on row r's line, as {x, attribute, text id}.
  std::vector<std::vector<u32>> row(u32 r) {
    // Rows are 16 apart from y 56, so y alone identifies the row, and log order keeps the label
    // ahead of the values.
    std::vector<std::vector<u32>> out;
    for (const LoggedCall& e : named("print"))
      if (e.args[2] == 56 + 16 * r) out.push_back({e.args[1], e.args[3], e.args[4] - 0x08E00000});
    return out;
  }
};

TEST_F(OptionListTest, RowsShowLabelsValuesAndGauges) {
  // The cursor is on row 3, a gauge row that has no value table here, so row 2 draws the only
  // gauge.
  draw(4, 3, {2, 1, 4, 5, 3, 1, 0, 2});
  EXPECT_EQ(named("layer")[0].args, (std::vector<u32>{TEXT, 0}));
  EXPECT_EQ(named("attr_pair").size(), 8u);
  EXPECT_EQ(named("attr_pair")[7].args, (std::vector<u32>{TEXT, 14, 14}));
  // Row 0: value table entry v - 1; the text centred on 345 by its width (id & 31) x 14 / 4.
  const u32 id0 = 0x300 + 1, w0 = id0 & 0x1F;
  // Option 0 is 2, so entry 1 is read: id 0x301, width 1. 14 / 2 is 7, 7 / 2 is 3, and x is 342.
  EXPECT_EQ(row(0), (std::vector<std::vector<u32>>{{58, 0, 0x200}, {345 - (w0 * 14 / 2) / 2, 0, id0}}));
  EXPECT_EQ(row(1)[1][2], 0x310u);  // v = 1: entry 0
  // Row 2, a gauge: its end labels at 268 and 401, then the gauge at 296.
  EXPECT_EQ(row(2), (std::vector<std::vector<u32>>{{58, 0, 0x202}, {268, 0, 0x320}, {401, 0, 0x321}}));
  // Row 2 lies at y 56 + 2 * 16 = 88; the last argument is its option byte, 4.
  EXPECT_EQ(named("gauge"), (std::vector<LoggedCall>{{"gauge", {TASK, 296, 88, 0, 4}}}));
  EXPECT_EQ(row(3), (std::vector<std::vector<u32>>{{58, 3, 0x203}}));  // the cursor row, no value table
  EXPECT_EQ(row(4)[1][2], 0x340u + 3);  // rows 4..7: entry v
  EXPECT_EQ(row(5).size(), 1u);
  // The value's x is taken from the result itself, so only its attribute and id are checked:
  // option 7 is 2, giving 0x372.
  EXPECT_EQ(row(7), (std::vector<std::vector<u32>>{{58, 0, 0x207}, {row(7)[1][0], 0, 0x372}}));
  EXPECT_EQ(named("attr_302")[0].args, (std::vector<u32>{TEXT, 0}));
}

TEST_F(OptionListTest, HighlightOnlyBeforeLeavingAndRowSevenShowsTheDefaults) {
  defaults = 1;
  draw(4, 2, {1, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(row(2)[0][1], 3u);
  // The gauge gets the row's attribute as well, since it chooses its colours by it.
  EXPECT_EQ(named("gauge")[0].args[3], 3u);
  EXPECT_EQ(row(7)[0][1], 9u);
  // State 5 is the first without a highlight, as the list tests for a state below 5. Row 7 keeps
  // attribute 9, which does not depend on the state.
  draw(5, 2, {1, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(row(2)[0][1], 0u);
  EXPECT_EQ(row(7)[0][1], 9u);
  defaults = 0x100;  // only the low byte counts
  // With the cursor on row 7 the highlight is chosen before the defaults are asked about, so it is
  // the next draw that tests the low byte.
  draw(4, 7, {1, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(row(7)[0][1], 3u);
  draw(4, 0, {1, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(row(7)[0][1], 0u);
  EXPECT_EQ(row(0)[0][1], 3u);
  EXPECT_EQ(row(0)[1][1], 3u);
}

TEST_F(OptionListTest, GuideBoxFollowsTheLanguageAndTheCursor) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  draw(4, 1, {1, 1, 0, 0, 0, 0, 0, 0});
  const u32 l = 12;  // layout 2 starts at halfword 12
  // The panel takes halfwords 2 to 5 of the layout, here 1014 to 1017; halfwords 0 and 1, 1012 and
  // 1013, place the guide text.
  EXPECT_EQ(named("panel"), (std::vector<LoggedCall>{{"panel", {MENU, 1000 + l + 2, 1000 + l + 3, 1000 + l + 4,
                                                               1000 + l + 5, 0x801D3905, 129}}}));
  EXPECT_EQ(named("layout_print"),
            (std::vector<LoggedCall>{{"layout_print", {TEXT, 1000 + l, 1000 + l + 1, OPTION_TEXT_FORMAT, 0x08E00208}}}));
  draw(4, 7, {1, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(named("layout_print")[0].args[4], 0x08E00209u);
  psp_store_u16(OPTION_GUIDE_LAYOUTS + 2 * l, 0xFFF0);  // signed: -16
  // The copy holds plain halfwords, and the sign is extended when the x is read from it, so 0xFFF0
  // arrives as 0xFFFFFFF0.
  draw(4, 7, {1, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(named("layout_print")[0].args[1], 0xFFFFFFF0u);
}

}  // namespace
