// The lobby menu's panels: the visitor list window (title, dimming, title-bar line, marked bar,
// rows with their colours and setting column) and the active visitor's choice screen.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the guest drawing routines against faked engine calls and compares the order and arguments
// of what they draw. The shared fixture seeds guest tables and installs fakes that write short log
// lines; a test then sets up visitors and menu state, puts the arguments in registers, calls a
// routine and checks the log. Texts stay symbolic: a message id becomes a made-up address, which
// is turned back into "#id" when logged. The three addresses here are planted in the guest's
// pointer globals and expected back as call arguments.
constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, TEXTS = 0x08D20000;
constexpr u32 TEXT_BASE = 0x09000000;  // lobby_msg_text answers TEXT_BASE + 16 * id
// The faked record lookup answers this address, so a row without a visitor logs as "empty".
constexpr u32 EMPTY_RECORD = 0x08D30000;

std::string guest_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}

// Fakes work in two ways here: logged ones add a line to the compared log, while silent ones only
// check registers or keep state, such as the window address and colour, that later fakes check or
// print.
class PanelTest : public CallLinesOf<RosterTest> {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    // This number has to come back as the index in the faked record lookup below.
    psp_store_u16(0x089AC876, 77);
    // Page bounds 0, 3, 8, 13.
    for (const auto& [p, v] : {std::pair{0u, 0u}, {1u, 3u}, {2u, 8u}, {3u, 13u}}) psp_store_u8(0x09CF9468 + p, v);
    // Name number k maps to message 200 + k, so a visitor set up with kind(i, state, 2) is
    // expected as "#202".
    for (u32 k = 0; k < 8; ++k) psp_store_u16(0x09B05300 + 2 * k, 200 + k);
    for (u32 s = 0; s < 8; ++s) psp_store_u16(0x09B05D68 + 2 * s, 300 + s);
    psp_store_u16(0x09B05CF6, 11);
    psp_store_u16(0x09B05D04, 12);
    // This address is also entry 7 of the settings table filled above (0x09B05D68 + 14), so it
    // must be written after that loop; otherwise the settings title would read #307 instead of
    // #13.
    psp_store_u16(0x09B05D76, 13);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // Only the low 16 bits of the id count, which keeps each answer inside the range that name()
      // decodes.
      reg(R_V0) = TEXT_BASE + 16 * (reg(R_A1) & 0xFFFF);
    });
    logged_line(eb::sprintf::address, "title", [this](const guest_call& c) {
      // Only the format at 0x09CD0628 gets its extra argument logged; drawing page 1 logs a 2
      // there, so the shown page number counts from one.
      return c.name + " " + fmt(c.arg(1)) + " " + name(c.arg(2)) +
                    (c.arg(1) == 0x09CD0628 ? " " + std::to_string(c.arg(3)) : "");
    }, [this] {
      // A fixed one-letter string replaces real formatting, so the centring call logs 'T' whatever
      // the title was.
      psp_store_u8(reg(R_A0), 'T');
      psp_store_u8(reg(R_A0) + 1, 0);
    });
    // The window record: x = layout x + 100, y = 20, width 200, row x 30, first row 50, pitch 16,
    // bar x 40, bar y 48, bar width 180, bar height 17.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      // Keeps what the caller passed: the halfwords at 0, 8 and 10 and the word at 16, in that
      // order. Tests compare this to see which fields were changed before the copy.
      layout = {psp_load_u16(reg(R_A1)), psp_load_u16(reg(R_A1) + 8), psp_load_u16(reg(R_A1) + 10),
                psp_load_u32(reg(R_A1) + 16)};
      titled = reg(R_A2) != 0;
      const u32 w = reg(R_A0);
      const u16 values[][2] = {{0, 100}, {2, 20}, {4, 200}, {12, 30}, {14, 50}, {16, 16},
                               {28, 40}, {30, 48}, {32, 180}, {34, 17}, {36, 0}};
      // Only offset 0 depends on the layout: layout x 10 gives window x 110, and with width 200
      // the title centre is 110 + 100 = 210.
      for (const auto& [o, v] : values) psp_store_u16(w + o, o == 0 ? v + psp_load_u16(reg(R_A1)) : v);
      window = w;
    });
    logged_line(eb::text_x_centered::address, "centre", [this](const guest_call& c) {
      return c.name + " " + name(c.arg(1)) + " " + std::to_string(static_cast<int>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A3), 14u);
      // The upper half is filled on purpose: callers must keep just the low 16 bits, or the logged
      // x would not be 123.
      reg(R_V0) = 0xFFFF0000 | 123;
    });
    logged_line(eb::ui_list_panel_draw::address, "window", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), window);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 0u);
      // The title x is read from the window record at draw time, so the caller has to store it
      // before drawing the panel. It stays 0 when no centring result was stored.
      note(" " + std::string(reg(R_A2) ? "titled" : "plain") + " " +
                    std::to_string(static_cast<int>(reg(R_A3))) + " title x " + std::to_string(psp_load_u16(window + 36)));
    });
    logged_line(eb::ui_highlight_bar_pulse_draw::address, "pulse", {}, [this] {
      note(" " + xyw() + " " + std::to_string(reg(R_T0)));
    });
    logged_line(eb::ui_highlight_bar_draw::address, "bar", {}, [this] {
      note(" " + xyw() + " " + std::to_string(reg(R_T0)) + "," + std::to_string(reg(R_T1)) + "," +
                    std::to_string(reg(R_T2)) + "," + std::to_string(reg(R_T3)));
    });
    logged_line(eb::ui_pulse_rect_draw::address, "mark", {}, [this] {
      EXPECT_EQ(reg(R_T1), 0x00400000u);
      note(" " + xyw() + " " + std::to_string(reg(R_T0)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      // Setting the colour logs nothing itself; the next text line carries it after the "c".
      colour = reg(R_A1);
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 77u);
      reg(R_V0) = EMPTY_RECORD;
    });
    logged_line(eb::text_printf::address, "text", {}, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      note(" " + std::to_string(static_cast<int>(reg(R_A1))) + "," + std::to_string(static_cast<int>(reg(R_A2))) +
                    " c" + std::to_string(colour) + " " + name(reg(R_A3)));
    });
    // Shares the "text" label with the call above, but takes its attribute as an argument and logs
    // it after an "a", so the two kinds of row stay distinguishable.
    logged_line(eb::text_printf_attr::address, "text", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + "," + std::to_string(c.arg(2)) + " a" + std::to_string(c.arg(3)) +
                    " " + name(c.arg(4));
    });
  }
  // Shared by the bar fakes: checks the menu context, then formats x, y and width from the
  // argument registers.
  std::string xyw() {
    EXPECT_EQ(reg(R_A0), MENU);
    return std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " w" + std::to_string(reg(R_A3));
  }
  static std::string fmt(u32 at) {
    char text[16];
    snprintf(text, sizeof text, "%08x", at);
    return text;
  }
  // Turns a text address into something readable: the placeholder record, a message id worked back
  // from its address, or else the quoted guest string itself.
  static std::string name(u32 at) {
    if (at == EMPTY_RECORD) return "empty";
    if (at >= TEXT_BASE && at < TEXT_BASE + 16 * 0x10000) return "#" + std::to_string((at - TEXT_BASE) / 16);
    return "'" + guest_string(at) + "'";
  }
  // Clears the log first, so one test can draw several times and each comparison sees only the
  // latest call. A marked value of 0xFF stands for no visitor.
  void list(u32 view, u32 row, u32 focus, u32 marked, u32 page, u32 grey) {
    clear_log();
    reg(R_A0) = view;
    reg(R_A1) = row;
    reg(R_A2) = focus;
    reg(R_A3) = marked;
    reg(R_T0) = page;
    reg(R_T1) = grey;
    call(gs::partner_list_window_draw::address);
  }
  // Writes only the state and name number; a visitor left in state 0 is expected to be drawn as an
  // empty row.
  static void kind(u32 i, u32 state, u32 k) {
    psp_store_u8(visitor(i), state);
    psp_store_u8(visitor(i) + ROSTER_RECORD_NAME_NUMBER, k);
  }
  std::vector<u32> layout;
  bool titled = false;
  // The starting colour 99 matches no expected line, so text drawn before a colour is set would
  // show up.
  u32 window = 0, colour = 99;
};

using Log = std::vector<std::string>;

class ListWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // These fill one layout starting at 0x09CD0610: x, the halfwords at +8 and +10, and the word
    // at +16. The 9 at +10 is expected to be replaced by the page's row count.
    psp_store_u16(0x09CD0610, 10);
    psp_store_u16(0x09CD0618, 5);
    psp_store_u16(0x09CD061A, 9);
    psp_store_u32(0x09CD0620, 0x11223344);
  }
};

TEST_F(ListWindowTest, TheSettingsViewShowsEachVisitorsSetting) {
  kind(0, 1, 2);
  kind(2, 9, 5);
  // Settings are indexed by visitor number: visitor 0 has 1 and logs #301, visitor 2 has 4 and
  // logs #304. Visitor 1 is empty and gets no setting text.
  psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + 0, 1);
  psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + 2, 4);
  list(0, 1, 3, 0xFF, 0, 0);
  // The bar moves 112 to the right for the settings: x 152, width 68, centre 186.
  EXPECT_EQ(lines(), (Log{"title 09cd0638 #13", "centre 'T' 210", "window titled 1 title x 123", "text 30,50 c0 #202",
                      "centre #301 186", "text 123,50 c0 #301", "text 30,66 c9 empty", "text 30,82 c0 #205",
                      "centre #304 186", "text 123,82 c0 #304"}));
  // Page 0 spans visitors 0 to 2, hence the 3 rows in place of the stored 9.
  EXPECT_EQ(layout, (std::vector<u32>{10, 5, 3, 0x11223344}));
  EXPECT_TRUE(titled);
}

TEST_F(ListWindowTest, AnInactiveWindowIsDimmedWithTheStillLine) {
  kind(3, 1, 1);  // no ability: greyed by the rule
  kind(4, 1, 2);
  // A bit in the second owned-items word keeps visitor 4 at colour 0; visitor 6 below does it with
  // a bit in the first word.
  psp_store_u32(visitor(4) + ROSTER_RECORD_OWNED_ITEMS + 4, 0x8);
  kind(6, 1, 3);
  psp_store_u32(visitor(6) + ROSTER_RECORD_OWNED_ITEMS, 0x1);
  list(1, 2, 4, 4, 1, 1);
  // Visitor 4 is the second of page 1, which starts at 3, so the mark sits one pitch down at 48 +
  // 16 = 64. The title line is the still "bar" rather than "pulse", at window x 174 and y 20 + 8.
  EXPECT_EQ(lines(), (Log{"title 09cd0628 #12 2", "centre 'T' 274", "window titled 2 title x 123", "bar 174,28 w180 32,112,32,160",
                      "mark 40,64 w180 17", "text 30,50 c9 #201", "text 30,66 c0 #202", "text 30,82 c9 empty",
                      "text 30,98 c0 #203", "text 30,114 c9 empty"}));
  // Outside the settings view x is 64 further right (10 + 64 = 74), and the dimmed window swaps
  // the stored word for 0x80808080.
  EXPECT_EQ(layout, (std::vector<u32>{74, 16, 5, 0x80808080}));
}

TEST_F(ListWindowTest, ViewTwoIsAlwaysActive) {
  list(2, 0, 7, 8, 2, 1);
  // Stops the test here if lines are missing, since the checks below index into the log.
  ASSERT_GE(lines().size(), 5u);
  EXPECT_EQ(lines()[3], "pulse 174,28 w180 240");
  EXPECT_EQ(lines()[4], "mark 40,48 w180 17");  // the page's first visitor marks the first row
  EXPECT_EQ(layout[3], 0x11223344u);
  // Five rows of page 2: visitors 8..12, all empty here.
  const Lines seen_lines = lines();
  EXPECT_EQ(Log(seen_lines.begin() + 5, seen_lines.end()),
            (Log{"text 30,50 c9 empty", "text 30,66 c9 empty", "text 30,82 c9 empty", "text 30,98 c9 empty", "text 30,114 c9 empty"}));
}

TEST_F(ListWindowTest, TheMarkedBarNeedsAVisitorOfThePage) {
  const struct {
    u32 marked, page;
    bool bar;
  } cases[] = {{0xFF, 1, false}, {2, 1, false}, {3, 1, true}, {7, 1, true}, {8, 1, false}, {2, 0, true}, {13, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.marked << " page " << c.page);
    list(3, 0, 3, c.marked, c.page, 0);
    bool bar = false;
    for (const auto& line : lines()) bar = bar || line.rfind("mark", 0) == 0;
    EXPECT_EQ(bar, c.bar);
    EXPECT_EQ(lines()[3], "pulse 174,28 w180 240");
  }
}

TEST_F(ListWindowTest, TheGreyRuleOnlyCountsInViewOne) {
  kind(0, 1, 4);
  // The visitor owns nothing, so it would be greyed if the rule applied; colour 9 is expected only
  // when view 1 and the grey flag come together.
  for (const auto& [view, grey, c] : {std::tuple{1u, 0u, 0u}, {3u, 1u, 0u}, {1u, 1u, 9u}}) {
    // With no marked visitor there is no "mark" line, which puts the first row at index 4, after
    // title, centring, window and title bar.
    list(view, 0, 0, 0xFF, 0, grey);
    EXPECT_EQ(lines()[4], "text 30,50 c" + std::to_string(c) + " #204");
  }
}

class ChoiceScreenTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    psp_store_u16(0x09B05CFE, 21);
    psp_store_u16(0x09B05CFC, 22);
    // The x values of two layouts, one for each window this screen draws.
    psp_store_u16(0x09CD06E0, 1);
    psp_store_u16(0x09CD06F8, 2);
  }
  void draw(u32 row) {
    clear_log();
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_ROW, row);
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::partner_choice_screen_draw::address);
  }
};

TEST_F(ChoiceScreenTest, WithoutAnActiveVisitorTheFourthEntryIsHighlighted) {
  kind(0, 1, 3);
  kind(2, 4, 6);
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 4);
  draw(3);
  // No visitor here counts as active (states 1, 0 and 4), so the upper window shows the
  // placeholder. The empty row keeps colour 0, unlike in the list window, and row 3 highlights the
  // fixed last entry with attribute 5.
  EXPECT_EQ(lines(), (Log{"title 09cd0710 #21", "window titled -1 title x 0", "text 30,50 c0 empty", "window plain 3 title x 0",
                      "text 30,50 c0 #203", "text 30,66 c0 empty", "text 30,82 c0 #206", "text 30,98 a5 #22"}));
}

TEST_F(ChoiceScreenTest, TheFirstActiveVisitorIsShown) {
  kind(0, 1, 3);
  kind(1, 3, 5);
  kind(2, 2, 6);
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 1);
  draw(1);
  // Visitor 0 in state 1 is passed over and visitor 1 in state 3 is shown on top. The highlight is
  // now colour 5 on the second row, and language 1 uses another title format than language 4 did.
  EXPECT_EQ(lines(), (Log{"title 09cd0718 #21", "window titled -1 title x 0", "text 30,50 c0 #205", "window plain 1 title x 0",
                      "text 30,50 c0 #203", "text 30,66 c5 #205", "text 30,82 c0 #206", "text 30,98 a0 #22"}));
}

class SmallWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Installed after the base setup so that it replaces the "text" logger for the same call.
    logged_line(eb::text_printf_attr::address, "row", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + "," + std::to_string(c.arg(2)) + " a" + std::to_string(c.arg(3)) +
                    " " + name(c.arg(4));
    });
    // Two layouts, each with x followed by y: (1, 10) and (2, 20). The menu level decides which
    // one is used.
    psp_store_u16(0x09CD05E8, 1);
    psp_store_u16(0x09CD05EA, 10);
    psp_store_u16(0x09CD05FC, 2);
    psp_store_u16(0x09CD05FE, 20);
    // The menu record holds a pointer to the option texts, here three message ids from 40 to 42.
    psp_store_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_LIST, 0x09B05D80);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(0x09B05D80 + 2 * i, 40 + i);
  }
  void draw(u32 address) {
    clear_log();
    reg(R_A0) = PARTNER_MENU_STATE;
    call(address);
  }
  std::vector<u32> ys;
};

TEST_F(SmallWindowTest, OptionsAreGreyedOrTheCurrentOneHighlighted) {
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_COUNT, 3);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT, 2);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_ENABLED + 0, 1);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_ENABLED + 1, 0);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT_ENABLED + 2, 1);
  // Option 1 is both the current one and the disabled one, so the test shows which of the two wins
  // at each level.
  psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, 1);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_MODE, 1);
  draw(gs::partner_option_window_draw::address);
  EXPECT_EQ(lines(), (Log{"window plain 2 title x 0", "row 30,50 a0 #40", "row 30,66 a9 #41", "row 30,82 a0 #42"}));
  EXPECT_EQ(layout, (std::vector<u32>{1, 0, 3, 0}));
  // Level 3: the second layout, the current option highlighted even though it is refused.
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_MODE, 3);
  draw(gs::partner_option_window_draw::address);
  EXPECT_EQ(lines(), (Log{"window plain 2 title x 0", "row 30,50 a0 #40", "row 30,66 a5 #41", "row 30,82 a0 #42"}));
  EXPECT_EQ(layout[0], 2u);
}

TEST_F(SmallWindowTest, TheOptionWindowIsLoweredByItsLevel) {
  fake_fn(eb::ui_layout_copy_offset::address, [this] { ys.push_back(psp_load_u16(reg(R_A1) + 2)); });
  // The panel fake must be silenced too: it compares its argument with the window address, which
  // the replaced copy fake no longer records.
  fake_fn(eb::ui_list_panel_draw::address, [] {});
  for (const u32 level : {0u, 2u, 3u}) {
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_MODE, level);
    draw(gs::partner_option_window_draw::address);
  }
  // The drop is 16 * (level + 1): level 2 gives 10 + 48, and level 3 starts from the second
  // layout's y with 20 + 64.
  EXPECT_EQ(ys, (std::vector<u32>{10 + 16, 10 + 48, 20 + 64}));
  EXPECT_EQ(psp_load_u16(0x09CD05EA), 10u);  // the layout itself keeps its y
}

TEST_F(SmallWindowTest, LanguagesThreeToFiveMoveTheLayouts) {
  // The order of these cases matters: the x change is written into the layouts themselves and is
  // not undone, so language 0 after language 4 still finds 247 and 215.
  for (const auto& [language, x1, x2] : {std::tuple{2u, 1u, 2u}, {4u, 247u, 215u}, {0u, 247u, 215u}}) {
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, language);
    draw(gs::partner_option_window_draw::address);
    EXPECT_EQ(psp_load_u16(0x09CD05E8), x1);
    EXPECT_EQ(psp_load_u16(0x09CD05FC), x2);
  }
}

TEST_F(SmallWindowTest, NoOptionsNoRows) {
  // The option count is left at zero; the window is still drawn, just without rows.
  draw(gs::partner_option_window_draw::address);
  EXPECT_EQ(lines(), Log{"window plain 0 title x 0"});
}

TEST_F(SmallWindowTest, TheSettingWindowHighlightsTheVisitorsSetting) {
  for (u32 k = 1; k <= 6; ++k) psp_store_u16(0x09B05D68 + 2 * k, 60 + k);
  // The row picks the visitor whose setting is read, hence the + 2 on the mirror below; the cursor
  // separately gives the window's selected row, 4.
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_ROW, 2);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_CURSOR, 4);
  // Setting s highlights row s - 1, so 3 gives row 2. Setting 0 shares the last row with 6, and 7
  // matches none of the six rows, written here as the unreachable row 9.
  for (const auto& [setting, marked] : {std::pair{3u, 2u}, {0u, 5u}, {6u, 5u}, {7u, 9u}}) {
    SCOPED_TRACE(setting);
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SETTING_MIRROR + 2, setting);
    draw(gs::partner_setting_window_draw::address);
    Log expected = {"window plain 4 title x 0"};
    for (u32 r = 0; r < 6; ++r)
      expected.push_back("row 30," + std::to_string(50 + 16 * r) + (r == marked ? " a5" : " a0") + " #" + std::to_string(61 + r));
    EXPECT_EQ(lines(), expected);
  }
}

}  // namespace
