// The info menu's drawing: the screen by phase, the band, marker and record text, the main menu
// panel, and the topic book's windows and rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// MENU sits inside the lobby statics object, so the lobby pointer and the menu argument refer to
// overlapping memory. The other bases stand for separate objects that SetUp links through the
// global pointers.
constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000, MC = 0x08C10000;
// TEXTS is only a base for made-up string addresses: the text lookups return TEXTS plus the
// message id, and the drawing fakes subtract it again, so the log shows ids instead of pointers.
constexpr u32 TS = 0x08C20000, WORK = 0x08C30000, TOPICS = 0x08C40000, TEXTS = 0x09000000;

using Log = std::vector<std::string>;
// Prints the register as a signed number, so coordinates left of or above the origin read
// naturally: 0xFFFFFFFE becomes "-2". Colours with the top bit set also come out negative:
// 0x80808080 is logged as -2139062144.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs the drawing routines against guest memory with their callees replaced by fakes. Each
// drawing fake appends one line to the log, so a test compares the order of calls and their
// arguments together. Arguments that must not vary are checked inside the fake instead of being
// logged.
class InfoDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(TEXT_SYSTEM_PTR, TS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The returned closure keeps the bare name pointer, so pass only strings that outlive SetUp,
    // such as literals.
    const auto logged = [this](const char* name) {
      return [this, name] { log.push_back(name); };
    };
    fake_fn(eb::text_set_layer::address, [this] { log.push_back("layer " + n(reg(R_A1))); });
    // The draw layer must already be in the menu context when this call comes; setting it
    // afterwards would fail here even if the final state were right.
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      EXPECT_EQ(psp_load_u8(MC + MENU_CONTEXT_DRAW_LAYER), 10u);
      log.push_back("2d");
    });
    fake_fn(lt::variant_menu_draw::address, logged("variant screen"));
    fake_fn(lt::lobby_msg_text_t3::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    // The extra 0x100000 (1048576) tells this lookup apart from the one above. A logged id of
    // 1048653 therefore means message 77 fetched through this routine.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      reg(R_V0) = TEXTS + 0x100000 + reg(R_A1);
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B16Cu);
      log.push_back("band " + n(reg(R_A2) - TEXTS) + " " + n(reg(R_A3)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      log.push_back("sprite " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x08E00000 + reg(R_A1);
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      EXPECT_EQ(reg(R_A3), 0x09B02C48u);
      log.push_back("record " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_T0) - 0x08E00000));
    });
    // Decodes the layout while the call is running, because the caller may hand over a temporary
    // copy. The raw bytes are kept in main_layout for checks after the return.
    fake_fn(eb::ui_icon_row_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 5u);
      const u32 l = reg(R_A1);
      main_layout.clear();
      for (u32 k = 0; k < 20; ++k) main_layout.push_back(psp_load_u8(l + k));
      log.push_back("main menu rows " + n(psp_load_u16(l + 10)) + " table " + n(psp_load_u32(l + 12)) + " colour " +
                    n(psp_load_u32(l + 16)) + " marked " + n(reg(R_A3)) + " x " + n(psp_load_u16(l)));
    });
    // Besides logging, this fake fills in the window copy as the caller expects: row x at +12,
    // first row y at +14 and row pitch at +16. The rows logged later follow from these values,
    // which shows that the caller reads them after the call and not before.
    fake_fn(eb::ui_list_window_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the window in the caller's frame
      log.push_back("window " + n(reg(R_A2) - TEXTS) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)));
      psp_store_u16(reg(R_A1) + 12, 30);
      psp_store_u16(reg(R_A1) + 14, 40);
      psp_store_u16(reg(R_A1) + 16, 0xFFF0);  // a negative pitch: rows go up
    });
    fake_fn(eb::text_printf_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      EXPECT_EQ(reg(R_T0), 0x09B02C48u);
      log.push_back("row " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T1) - TEXTS));
    });
    // The odd results pin down how the caller reads the answer. Category 3 returns 0x101 and must
    // still count as read, while category 4 returns 2 and must not, so neither a plain nonzero
    // test nor a full-word compare with 1 passes.
    fake_fn(lt::topic_category_all_read::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = reg(R_A1) == 2 ? 0 : reg(R_A1) == 3 ? 0x101 : reg(R_A1) == 4 ? 2 : 1;
    });
    fake_fn(lt::topic_available::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = reg(R_A1) == TOPICS + 16 * 9 ? 0 : 1;  // topic 9 locked
    });
    // The flag number is 100 plus the topic, as stored at +10 of its record. Topic 8 tests as set;
    // topic 10 returns 0x100, whose low byte is zero, and must be treated as unset.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) == 108 ? 1 : reg(R_A1) == 110 ? 0x100 : 0;
    });
    // Hands back a text origin of (-2, 60). The negative x checks that the caller sign-extends the
    // halfword.
    fake_fn(eb::ui_page_window_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);
      log.push_back("page window " + n(reg(R_A2) - TEXTS) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)));
      psp_store_u16(reg(R_A1) + 12, 0xFFFE);
      psp_store_u16(reg(R_A1) + 14, 60);
    });
    fake_fn(eb::text_printf_layout_attr::address, [this] {
      EXPECT_EQ(reg(R_T0), 0x09B02C48u);
      log.push_back("text " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T1) - TEXTS));
    });
    // Message ids for the seven categories. Category k is 200 + k, which also serves as the title
    // of its topic list: category 3 gives window 203.
    for (u32 k = 0; k < 7; ++k) psp_store_u16(0x09B01B58 + 2 * k, 200 + k);
    psp_store_u16(0x09B01B50, 199);
    // The text shown in place of a locked topic's name.
    psp_store_u16(0x09B05282, 77);
    psp_store_u32(TOPIC_CATEGORIES + 8 * 3, TOPICS);
    // Each 16-byte topic entry points to its name record at +0 and to its list of page texts at
    // +4. The page ids encode both indexes: topic 5, page 2 is 400 + 50 + 2 = 452.
    for (u32 t = 0; t < 16; ++t) {
      psp_store_u32(TOPICS + 16 * t, 0x08C50000 + 4 * t);  // the topic's record: its name id first
      psp_store_u16(0x08C50000 + 4 * t, 300 + t);
      psp_store_u16(TOPICS + 16 * t + 10, 100 + t);
      psp_store_u32(TOPICS + 16 * t + 4, 0x08C60000 + 0x20 * t);
      for (u32 p = 0; p < 4; ++p) psp_store_u16(0x08C60000 + 0x20 * t + 2 * p, 400 + 10 * t + p);
    }
  }
  // Writes a single byte, so it must not be used for the draw flags, which are a halfword and are
  // stored separately by the tests.
  void set(u32 field, u32 v) { psp_store_u8(MENU + field, v); }
  void draw(u32 routine) {
    reg(R_A0) = MENU;
    call(routine);
  }
  Log log;
  std::vector<u32> main_layout;  // the 20 bytes of the layout the icon row was handed
};

TEST_F(InfoDrawTest, ScreenByPhaseAndDecorations) {
  // The screens of this part run for real: each is told by its first drawing call.
  struct Case { u32 phase, cursor, sub; std::string screen; } const CASES[] = {
      {0, 2, 0, "main menu"}, {1, 0, 0, "window 199"}, {1, 0, 1, "window 203"}, {1, 0, 2, "page window"},
      {1, 0, 3, ""},          {1, 1, 0, "main menu rows 0 table 0 colour -2139062144"}, {1, 2, 0, "variant screen"}, {1, 3, 0, ""},
      {2, 0, 0, ""},
  };
  // Log and state carry over between cases, so each pass clears the log and sets every field that
  // picks the screen.
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.phase << c.cursor << c.sub);
    log.clear();
    set(INFO_MENU_STATE_PHASE, c.phase);
    set(INFO_MENU_STATE_CURSOR, c.cursor);
    set(INFO_MENU_STATE_SUB_PHASE, c.sub);
    set(INFO_MENU_STATE_CATEGORY, 3);
    psp_store_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS, 6);  // bits 1 and 2 alone: nothing after the screen
    draw(lt::info_menu_draw::address);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "layer 1");
    EXPECT_EQ(log[1], "2d");
    if (c.screen.empty()) {
      EXPECT_EQ(log.size(), 2u);
    } else {
      ASSERT_GE(log.size(), 3u);
      // Only the start of the line is compared, since this test cares which screen ran and not
      // about its arguments.
      EXPECT_EQ(log[2].substr(0, c.screen.size()), c.screen);
    }
  }
}

TEST_F(InfoDrawTest, BandMarkerAndRecordText) {
  set(INFO_MENU_STATE_PHASE, 1);
  set(INFO_MENU_STATE_CURSOR, 3);  // no screen
  set(INFO_MENU_STATE_TITLE, 2);
  set(INFO_MENU_STATE_CHOICE, 1);
  // Both tables hold halfwords, so the index is doubled: title 2 reads offset 4 and choice 1 reads
  // offset 2.
  psp_store_u16(0x09B01B30 + 4, 55);
  psp_store_u16(0x089AC588 + 2, 66);
  psp_store_u16(0x0893B16C + 0, 100);  // left
  psp_store_u16(0x0893B16C + 4, 200);  // width
  psp_store_u16(0x0893B16C + 12, 0xFFF0);  // text x -16
  psp_store_u16(0x0893B16C + 14, 50);  // text y
  psp_store_u32(0x0893B16C + 16, 12);  // row offset
  // Bit 0 draws the band, and the marker (bit 1) and record text (bit 2) are seen here only
  // together with it. Frame 63 is 31 within the second run of 32 frames, so it checks that the
  // blink repeats and is not a one-time delay.
  struct Case { u32 flags, frame; Log extra; } const CASES[] = {
      {1, 13, {"band 55 255"}},
      {3, 12, {"band 55 255"}},                                  // the marker is off in 0..12
      {3, 13, {"band 55 255", "sprite 268 74 51"}},              // 100 + 200 - 32, 50 + 24
      {3, 32 + 31, {"band 55 255", "sprite 268 74 51"}},
      {5, 0, {"band 55 255", "record 82 74 66"}},                // -16 + 98
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    log.clear();
    psp_store_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS, c.flags);
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, c.frame);
    draw(lt::info_menu_draw::address);
    Log want = {"layer 1", "2d"};
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(log, want);
  }
}

TEST_F(InfoDrawTest, MainMenuPanelCopiesAndAdjustsItsLayout) {
  // Distinct bytes 1 to 20 make each field recognisable when read little-endian: the x at +0 is
  // 0x0201 = 513, the table at +12 is 0x100F0E0D and the colour at +16 is 0x14131211.
  for (u32 k = 0; k < 20; ++k) psp_store_u8(0x09B02C50 + k, k + 1);
  set(INFO_MENU_STATE_ENTRY_COUNT, 3);
  set(INFO_MENU_STATE_CURSOR, 2);
  // Stage 1 alone swaps in the other table. The last case passes 0x100 as the bright argument: its
  // low byte is zero, so the panel must come out dimmed.
  struct Case { u32 stage, bright; u32 table, colour; } const CASES[] = {
      {0, 1, 0x100F0E0D, 0x14131211}, {1, 1, 0x09B01B08, 0x14131211}, {2, 0x100, 0x100F0E0D, 0x80808080},
  };
  for (const Case& c : CASES) {
    log.clear();
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_PROGRESS_STAGE, c.stage);
    reg(R_A0) = MENU;
    reg(R_A1) = c.bright;
    call(lt::info_main_menu_draw::address);
    EXPECT_EQ(log, Log{"main menu rows 3 table " + n(c.table) + " colour " + n(c.colour) + " marked 2 x 513"});
  }
  for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(0x09B02C50 + k), k + 1);  // never written
  // The fields before the line count come over as they stand.
  ASSERT_EQ(main_layout.size(), 20u);
  // Bytes 10 and 11 are left out because the line count there is replaced by the menu's entry
  // count.
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(main_layout[k], k + 1) << k;
}

TEST_F(InfoDrawTest, CategoryWindow) {
  set(INFO_MENU_STATE_CATEGORY, 4);
  draw(lt::topic_category_window_draw::address);
  // Rows climb from y 40 by the fake's pitch of -16, ending at 40 - 6 * 16 = -56. Attribute 5
  // marks categories 2 and 4, the two that do not count as fully read.
  EXPECT_EQ(log, (Log{"window 199 4 0 1 0", "row 30 40 0 200", "row 30 24 0 201", "row 30 8 5 202",
                      "row 30 -8 0 203", "row 30 -24 5 204", "row 30 -40 0 205", "row 30 -56 0 206"}));
}

TEST_F(InfoDrawTest, TopicListRows) {
  set(INFO_MENU_STATE_CATEGORY, 3);
  set(INFO_MENU_STATE_BYTE_9, 2);
  set(INFO_MENU_STATE_LIST_PAGE, 1);
  set(INFO_MENU_STATE_LIST_PAGES, 2);
  set(INFO_MENU_STATE_COUNT, 11);  // page 1: entries 8, 9, 10
  draw(lt::topic_list_window_draw::address);
  // Page 1 starts at entry 8, but its rows start again at the window's first row. The three rows
  // cover the three looks: attribute 0 with the flag set, 9 with the substitute text when locked,
  // and 5 with the flag unset.
  EXPECT_EQ(log, (Log{"window 203 2 1 2 1", "row 30 40 0 308", "row 30 24 9 1048653", "row 30 8 5 310"}));
  log.clear();
  set(INFO_MENU_STATE_COUNT, 8);  // nothing on page 1, the window still drawn
  draw(lt::topic_list_window_draw::address);
  EXPECT_EQ(log, (Log{"window 203 2 1 2 1"}));
}

TEST_F(InfoDrawTest, PageWindow) {
  set(INFO_MENU_STATE_CATEGORY, 3);
  set(INFO_MENU_STATE_TOPIC, 5);
  set(INFO_MENU_STATE_TEXT_PAGE, 2);
  set(INFO_MENU_STATE_TEXT_PAGES, 3);
  draw(lt::topic_page_window_draw::address);
  EXPECT_EQ(log, (Log{"page window 305 2 3 1", "text -2 60 0 452"}));
}

}  // namespace

namespace {

// Adds the callees of the choice screen to the base fixture. The main menu panel still runs for
// real and shows up through the base class's icon row fake.
class ChoiceScreenDrawTest : public InfoDrawTest {
 protected:
  void SetUp() override {
    InfoDrawTest::SetUp();
    const auto logged = [this](const char* name) {
      return [this, name] { log.push_back(name); };
    };
    fake_fn(lt::choice_b_window_draw::address, logged("choice b"));
    fake_fn(lt::choice_preview_panel_draw::address, logged("preview"));
    fake_fn(lt::colour_editor_window_draw::address, logged("colour editor"));
    fake_fn(eb::ui_panel_draw_chain::address, [this] {
      EXPECT_EQ(reg(R_A3), 172u);
      EXPECT_EQ(reg(R_T0), 32u);
      EXPECT_EQ(reg(R_T1), 0x801D3905u);
      log.push_back("bar " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_T2)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      log.push_back("attr " + n(reg(R_A1)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back("size " + n(reg(R_A1)) + " " + n(reg(R_A2))); });
    // This routine takes no attribute argument, so the format and string sit one register earlier
    // than in the attribute variants faked by the base class.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A3), 0x09B02C48u);
      log.push_back("text " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_T0) - TEXTS));
    });
    // Two six-byte records, one per form of the prompt bar: x, y, then a byte passed on as the
    // bar's last logged argument.
    psp_store_u16(0x09B02C80, 10);
    psp_store_u16(0x09B02C82, 200);
    psp_store_u8(0x09B02C84, 3);
    psp_store_u16(0x09B02C86, 0xFFFB);  // the second form at (-5, 100)
    psp_store_u16(0x09B02C88, 100);
    psp_store_u8(0x09B02C8A, 4);
    for (u32 k = 0; k < 4; ++k) psp_store_u16(0x09B05078 + 2 * k, 60 + k);
  }
  // The zeros come from layout memory and an entry count that these tests leave unset; only the
  // dimmed colour is written by the panel.
  static std::string main_dimmed() { return "main menu rows 0 table 0 colour -2139062144 marked 0 x 0"; }
};

TEST_F(ChoiceScreenDrawTest, ScreenByState) {
  struct Case { u32 state; u32 colour; Log log; } const CASES[] = {
      {1, 0x8000C040, {"main menu rows 0 table 0 colour 0 marked 1 x 0", main_dimmed()}},
      {2, 0x80808080, {"main menu rows 0 table 0 colour -2139062144 marked 1 x 0", main_dimmed()}},
      {0, 0x12345678, {main_dimmed()}},
      {6, 0x12345678, {main_dimmed()}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state);
    log.clear();
    // The screen writes its colour into this lasting layout, so the marker value is restored
    // before each case. States 0 and 6 must leave it untouched.
    psp_store_u32(0x09B02C68 + 16, 0x12345678);
    set(INFO_MENU_STATE_SUB_PHASE, c.state);
    set(INFO_MENU_STATE_BYTE_9, 1);
    draw(lt::info_choice_screen_draw::address);
    EXPECT_EQ(psp_load_u32(0x09B02C68 + 16), c.colour);
    // The two-entry menu draws its own (overlay) layout: the fake reads its colour at +16.
    Log want = c.log;
    // The first line of those table entries is a placeholder; the expected text is rebuilt from
    // the case's colour, printed signed as the fake does.
    if (c.state == 1 || c.state == 2) want[0] = "main menu rows 0 table 0 colour " + n(c.colour) + " marked 1 x 0";
    EXPECT_EQ(log, want);
  }
}

TEST_F(ChoiceScreenDrawTest, PromptBarInBothForms) {
  set(INFO_MENU_STATE_SUB_PHASE, 4);
  draw(lt::info_choice_screen_draw::address);
  EXPECT_EQ(log, (Log{"choice b", "bar 10 200 3", "attr 0", "size 14 14", "text 38 201 1048636", "sprite 20 200 56",
                      "sprite 20 216 57", "text 42 217 1048637"}));
  log.clear();
  set(INFO_MENU_STATE_SUB_PHASE, 3);
  set(INFO_MENU_STATE_HIDDEN, 1);  // hidden: no list, the second form
  draw(lt::info_choice_screen_draw::address);
  // The same offsets from (-5, 100) give 23, 5 and 27. This form uses message 62 where the other
  // has 61, and adds a third pair at x + 114 and x + 96.
  EXPECT_EQ(log, (Log{"bar -5 100 4", "attr 0", "size 14 14", "text 23 101 1048636", "sprite 5 100 56",
                      "sprite 5 116 57", "text 27 117 1048638", "text 109 101 1048639", "sprite 91 100 59"}));
}

TEST_F(ChoiceScreenDrawTest, ListStates) {
  struct Case { u32 sub; Log log; } const CASES[] = {
      {0, {"list", "preview"}}, {1, {"list", "preview"}}, {2, {"colour editor", "preview"}}, {3, {}}, {4, {}},
  };
  // choice_list_window_draw runs for real in this part: its first call is the title's sprintf.
  fake_fn(eb::sprintf::address, [this] { log.push_back("list"); });
  // The real list window also calls these three, so they are silenced to keep the log down to one
  // line per screen.
  fake_fn(eb::ui_layout_copy_offset::address, [] {});
  fake_fn(eb::ui_icon_draw_by_kind::address, [] {});
  fake_fn(eb::ui_number_text_draw::address, [] {});
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sub);
    log.clear();
    set(INFO_MENU_STATE_CHOICE_A_STATE, c.sub);
    psp_store_u8(0x09B01B68, 0);
    psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + 8, 9);  // a page past the list: no rows
    draw(lt::choice_list_state_draw::address);
    EXPECT_EQ(log, c.log);
  }
  set(INFO_MENU_STATE_HIDDEN, 1);
  log.clear();
  set(INFO_MENU_STATE_CHOICE_A_STATE, 0);
  draw(lt::choice_list_state_draw::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(ChoiceScreenDrawTest, ListWindowRows) {
  fake_fn(eb::sprintf::address, [this] {
    EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
    EXPECT_EQ(reg(R_A1), 0x09B02CA8u);
    log.push_back("title " + n(reg(R_A2) - TEXTS));
  });
  // The title buffer that sprintf filled must be the one passed here, so both fakes check the same
  // frame address. The fake then supplies the row origin (40, 20) and a pitch of 12.
  fake_fn(eb::ui_layout_copy_offset::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x09B02C90u);
    EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
    EXPECT_EQ(reg(R_A3) | reg(R_T0), 0u);
    psp_store_u16(reg(R_A0) + 12, 40);
    psp_store_u16(reg(R_A0) + 14, 20);
    psp_store_u16(reg(R_A0) + 16, 12);
  });
  fake_fn(eb::ui_icon_draw_by_kind::address, [this] { log.push_back("frame " + n(reg(R_A3))); });
  fake_fn(eb::ui_number_text_draw::address, [this] { log.push_back("pages " + n(reg(R_A2)) + " " + n(reg(R_A3))); });
  psp_store_u16(0x09B01B68, 90);
  // Two adjacent tables of 28 halfwords, 56 bytes each; the 500s and 600s show in the log which
  // one was read.
  for (u32 k = 0; k < 28; ++k) {
    psp_store_u16(0x09B01B70 + 2 * k, 500 + k);
    psp_store_u16(0x09B01BA8 + 2 * k, 600 + k);
  }
  psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + 7, 2);
  psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + 9, 4);
  // The stored value is one less than the highlighted entry and is read as signed: 0xFF is -1 and
  // gives entry 0, just as 25 gives entry 26 below.
  psp_store_u8(STATE + 1207, 0xFF);  // highlights entry 0
  psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + 8, 0);
  draw(lt::choice_list_window_draw::address);
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ((Log{log[0], log[1], log[2], log[3], log[4]}),
            (Log{"title 90", "frame 2", "pages 0 4", "attr 5", "text 58 20 500"}));  // entry 0: no mark
  // Entry 1 is the first with a mark, drawn one pixel above its row: 20 + 12 - 1 = 31.
  EXPECT_EQ(log[5], "sprite 40 31 408");
  log.clear();
  psp_store_u8(STATE + 1203, 1);  // the second table
  psp_store_u8(STATE + 1207, 25);  // highlights entry 26
  psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + 8, 3);  // entries 24..27
  draw(lt::choice_list_window_draw::address);
  // Page 3 starts at entry 3 * 8 = 24 and stops after four rows, where the 28 entries end. Only
  // entry 26 gets attribute 5, and all four carry the mark that entry 0 lacks.
  EXPECT_EQ(log, (Log{"title 90", "frame 2", "pages 3 4", "sprite 40 19 408", "attr 0", "text 58 20 624",
                      "sprite 40 31 408", "attr 0", "text 58 32 625", "sprite 40 43 408", "attr 5", "text 58 44 626",
                      "sprite 40 55 408", "attr 0", "text 58 56 627"}));
}

}  // namespace
