// The resident menus' entry line (text and item forms) and the saved-pouch panel.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, STATE = 0x08EA0000;
constexpr u32 IDS = 0x08EB0000;

using Log = std::vector<std::vector<u32>>;

// Runs the real arcade_entry_line_draw against fakes that append their arguments to log, the first
// number of an entry naming the fake. Comparing the whole log checks the order of the calls as
// well as their arguments, and a missing or extra draw fails too.
class ArcadeEntryLineTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    for (u32 c = 0; c < 4; ++c) psp_store_u32(0x0893af34 + 4 * c, IDS + 0x100 * c);
    // Two rising byte runs that do not overlap, 0x10 to 0x23 and 0x40 to 0x53, so a byte copied
    // from the wrong place or the wrong template shows in the log.
    for (u32 i = 0; i < 20; ++i) {
      psp_store_u8(ARCADE_TEXT_LINE_LAYOUT + i, 0x10 + i);
      psp_store_u8(ARCADE_NAME_LINE_LAYOUT + i, 0x40 + i);
    }
    // The first four go to the icon call and the last two place the grade. 0xFFF0 is -16 as a
    // halfword, so the grade's x must arrive sign-extended as 0xFFFFFFF0.
    const u32 form[] = {300, 100, 16, 18, 0xFFF0, 120};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(ARCADE_ITEM_LINE_FORM + 2 * i, form[i]);
    psp_store_u16(ITEM_GRADE_FORMAT, 0x777);
    // The returned record address carries the id that was asked for, so the text logged by the
    // later draw tells which id was looked up. Table 2 uses another base to keep the two apart.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::game_data_table2_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x09200000 + reg(R_A1);
    });
    // The layout is copied out during the call because it lies in the caller's stack frame; a
    // pointer alone would not show what it held.
    fake_fn(eb::ui_text_line_draw::address, [this] {
      std::vector<u32> e = {1, reg(R_A0), reg(R_A2), reg(R_A3)};
      for (u32 i = 0; i < 20; ++i) e.push_back(psp_load_u8(reg(R_A1) + i));
      log.push_back(e);
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
    // 0xF0 makes the result negative as a signed byte, so the log shows whether it is
    // sign-extended before text_set_attr_302.
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = 0xF0 + reg(R_A1);
    });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::text_printf_layout::address,
            [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  }
  void line(u32 category, u32 index) {
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = category;
    reg(R_A2) = index;
    call(at::arcade_entry_line_draw::address);
  }
  static std::vector<u32> text_line(u32 record, u32 first) {
    std::vector<u32> e = {1, MENU, record, 255};
    for (u32 i = 0; i < 20; ++i) e.push_back(first + i);
    return e;
  }
  Log log;
};

TEST_F(ArcadeEntryLineTest, TextVariantTakesTheCategorysId) {
  // The index is doubled to reach a halfword: 24 gives +48. In the last case the upper halves are
  // dropped, leaving category 3 and entry 2, so the id is read at +4.
  struct Case { u32 category, index, id_at; } const CASES[] = {
      {1, 24, IDS + 0x100 + 48},        // category 1 below 25: a text
      {2, 30, IDS + 0x200 + 60},        // other categories never have items
      {0x10003, 0x10002, IDS + 0x300 + 4},  // both taken as signed halfwords
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    log.clear();
    psp_store_u16(c.id_at, 0x400 + c.index);
    line(c.category, c.index);
    EXPECT_EQ(log, (Log{text_line(0x09000000 + ((0x400 + c.index) & 0xFFFF), 0x10)}));
  }
}

TEST_F(ArcadeEntryLineTest, ItemVariantDrawsNameIconAndGrade) {
  const u32 CASES[][2] = {{0, 1}, {4, 5}};  // the grade byte, the printed grade
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    log.clear();
    psp_store_u8(ITEM_DATA_TABLE + 24 * 1 + 2, c[0]);
    line(1, 25);  // item 1
    const Log expected = {text_line(0x09200000 + 1, 0x40),
                          {2, MENU, 1, 300, 100, 16, 18, 1, 255},
                          {3, TEXT, 0xFFFFFFF0 + c[0]},
                          {4, TEXT, 12, 12},
                          {5, TEXT, 300 - 300 + 0xFFFFFFF0, 120, 0x09000000 + 0x777, c[1]}};
    EXPECT_EQ(log, expected);
  }
  // The item form lies at frame +68, the name layout at +48.
  const u32 frame = GuestTest::STACK_TOP - 80;
  EXPECT_EQ(psp_load_u16(frame + 68), 300u);
  EXPECT_EQ(psp_load_u16(frame + 78), 120u);
  EXPECT_EQ(psp_load_u8(frame + 48), 0x40u);
}

// The panel calls the real entry line, so its draw appears in the log through the base fixture's
// fakes, between the pouch list and the part of the sub-step.
class ArcadePouchPanelTest : public ArcadeEntryLineTest {
 protected:
  void SetUp() override {
    ArcadeEntryLineTest::SetUp();
    // Pair k is (10 + k, 0xFFF0 + k). The negative y tells sprite calls, which take the halfword
    // as it is, from text calls, which take it sign-extended: 0xFFF2 against 0xFFFFFFF3.
    for (u32 k = 0; k < 6; ++k) {
      psp_store_u16(ARCADE_POUCH_PANEL_POSITIONS + 4 * k, 10 + k);
      psp_store_u16(ARCADE_POUCH_PANEL_POSITIONS + 4 * k + 2, 0xFFF0 + k);
    }
    psp_store_u16(0x089AC9FE, 0x555);
    psp_store_u16(CHOICE_RECORD_IDS, 0x660);
    psp_store_u16(CHOICE_RECORD_IDS + 2, 0x661);
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({10, reg(R_A0), reg(R_A1)}); });
    // Logs the draw layer byte as it stands at this call, so the expected 11 proves it was stored
    // before.
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back({11, reg(R_A0), psp_load_u8(MENU + 1332)}); });
    fake_fn(eb::menu_table_text_draw::address, [this] { log.push_back({12, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::menu_pouch_line_draw::address,
            [this] { log.push_back({13, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::ui_sprite_draw::address, [this] { log.push_back({15, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(eb::text_printf_attr::address,
            [this] { log.push_back({16, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    psp_store_u8(MENU + MENU_CONTEXT_POUCH_CURSOR, 7);
    psp_store_u8(MENU + MENU_CONTEXT_ENTRY_KIND, 1);
    // Entry -2 is below 25 only in a signed comparison, so it takes the text form and reads its id
    // 4 bytes before category 1's table.
    psp_store_u16(MENU + MENU_CONTEXT_ENTRY_CODE, 0xFFFE);
    psp_store_u16(IDS + 0x100 - 4, 0x3FE);
  }
  void panel(u32 step) {
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, step);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_pouch_panel_draw::address);
  }
  // The calls that the sub-steps share. An open question drops the heading, passes cursor 0
  // instead of 7 and changes the mode to 0x32.
  static Log head(bool question) {
    Log h = {{10, TEXT, 2}, {11, MENU, 11}};
    if (!question) h.push_back({12, MENU, 2});
    h.push_back({13, MENU, question ? 0u : 7u, 0x8000C040, question ? 0x32u : 0x12u, 0});
    // The information line of menu 1, entry -2: the text form, its id from before the list.
    h.push_back(text_line(0x09000000 + 0x3FE, 0x10));
    return h;
  }
};

TEST_F(ArcadePouchPanelTest, ListStepShowsTheHintUnlessTheDescriptionIs) {
  panel(0);
  Log expected = head(false);
  expected.push_back({15, MENU, 12, 0xFFF2, 53});
  expected.push_back({16, TEXT, 13, 0xFFFFFFF3, 0, 0x09000000 + 0x555});
  EXPECT_EQ(log, expected);
  psp_store_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL, 1);
  panel(0);
  EXPECT_EQ(log, head(false));
}

TEST_F(ArcadePouchPanelTest, ResultStepBlinksThePrompt) {
  // The counter is taken modulo 32 and shows the prompt below 20: 255 becomes 31 and hides it, 51
  // becomes 19 and shows it.
  const u32 CASES[][2] = {{255, 0}, {0, 1}, {19, 1}, {20, 0}, {31, 0}, {32, 1}, {51, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    psp_store_u8(MENU + MENU_CONTEXT_PAGE_STATE_C, c[0]);
    panel(1);
    Log expected = head(false);
    if (c[1]) expected.push_back({15, MENU, 15, 0xFFF5, 51});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(ArcadePouchPanelTest, QuestionShowsTheChosenAnswer) {
  psp_store_u32(MENU + MENU_CONTEXT_UI_FLAGS, 0x10);
  // 0x80 is -128 as a signed byte. Being neither 0 nor 1, it takes the same last branch as 2.
  for (u32 step : {2u, 0x80u}) {
    for (u32 choice : {0u, 1u}) {
      SCOPED_TRACE(step * 10 + choice);
      psp_store_u8(MENU + MENU_CONTEXT_CHOICE, choice);
      panel(step);
      Log expected = head(true);
      expected.push_back({5, TEXT, 14, 0xFFFFFFF4, ARCADE_STRING_FORMAT, 0x09000000 + 0x660 + choice});
      EXPECT_EQ(log, expected);
    }
  }
}

}  // namespace
