#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/lobby_menu_screen.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 SCREEN = 0x08A10000;
constexpr u32 MENU = 0x08A20000;
constexpr u32 TEXTS = 0x08A30000;
constexpr u32 LOBBY = 0x08A40000;
constexpr u32 STATE = 0x08A50000;
constexpr u32 PANEL = 0x08A60000;
constexpr u32 TEXT_BASE = 0x08C00000;
constexpr u32 RECORD_BASE = 0x08D00000;

// Prints as signed, so a choice of 0xFF shows as -1 once the routine has sign-extended it.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class MenuPage5Test : public CallLinesTest {
 protected:
  static std::string name(u32 v) {
    // Undoes the text fake's addition: TEXT_BASE + 700 prints as t700. The range spans 0x10000
    // because the ids are 16-bit; other values print as plain numbers.
    if (v >= TEXT_BASE && v < TEXT_BASE + 0x10000) return "t" + std::to_string(v - TEXT_BASE);
    return n(v);
  }
  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, u32 v0 = 0) {
    for (const int r : args) EXPECT_TRUE(r >= R_A0 && r <= R_T3) << what << ": register " << r << " is no argument";
    logged_line(address, what, [this, args](const guest_call& c) {
      std::string line = c.name;
      // The fixture numbers arguments from zero, so the register number is rebased on R_A0.
      for (const int r : args) line += " " + name(c.arg(r - R_A0));
      return line;
    }, [this, v0] { reg(R_V0) = v0; });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(GAME_SUB_RECORDS_PTR, PANEL);
    // Returns an address that encodes the message id and logs nothing, so lookups appear only
    // through the texts they produce.
    fake_fn(0x09a7b790, [this] { reg(R_V0) = TEXT_BASE + reg(R_A1); });
    // Fills the window as the real layout would, with x 100 and width 60, so the title's centre is
    // expected at 130 and the rows at 30, 40 with a pitch of 16.
    logged_line(0x0882fa24, "layout", {}, [this] {  // ui_layout_copy_offset
      const u32 w = reg(R_A0);
      psp_store_u16(w + 0, 100);
      psp_store_u16(w + 4, 60);
      psp_store_u16(w + UI_LIST_PANEL_TEXT_X, 30);
      psp_store_u16(w + UI_LIST_PANEL_FIRST_LINE, 40);
      psp_store_u16(w + UI_LIST_PANEL_LINE_PITCH, 16);
      // Tells the stack copy from a template in the module by address: the templates lie near
      // 0x09B03000, below this limit.
      const bool copy = reg(R_A1) >= 0x09F00000;
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      if (copy) { EXPECT_EQ(psp_load_u32(reg(R_A1)), psp_load_u32(0x09B03150)); }  // the whole template copied
      note(" " + (copy ? std::string("copy rows ") + n(psp_load_u16(reg(R_A1) + 10)) + " colour " +
                                           n(psp_load_u32(reg(R_A1) + 16))
                                     : n(reg(R_A1))) +
                    " " + name(reg(R_A2)));
    });
    logged(0x09a6ba38, "top", {R_A1});
    logged_line(0x09a6bbc8, "help", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {  // lobby_menu_help_draw
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged(0x09a6bc48, "slot", {R_A1});
    logged(0x09a6bc60, "note", {});
    logged_line(0x0882f580, "window", {}, [this] {  // ui_window_draw
      EXPECT_EQ(reg(R_A0), MENU);
      // The title position is logged only when a title is passed; the action window has none and
      // its field is never filled.
      note(" " + name(reg(R_A2)) + " " + n(reg(R_A3)) +
                    (reg(R_A2) != 0 ? " title_x " + n(psp_load_u16(reg(R_A1) + 36)) : ""));
    });
    logged(0x088915b0, "row", {R_A1, R_A2, R_A3, R_T0});
    logged(0x0882fc50, "line", {R_A1, R_A2, R_A3});
    logged(0x0885151c, "record", {R_A1}, RECORD_BASE);
    logged(0x088920a8, "layout_text", {R_A1, R_A2, R_A3, R_T0});
    // The fixed result 77 must come back as title_x in the window line, which proves that the
    // centred value was stored before the draw.
    logged(0x08853004, "centre", {R_A1, R_A2, R_A3}, 77);
    logged(0x08890e38, "attr", {R_A1});
    logged(0x08891474, "printf", {R_A1, R_A2, R_A3});
    logged(0x09c23b20, "panel", {R_A0, R_A1, R_A2, R_A3});
    // The id ranges are kept apart (700 for actions, 800 for names, 901 and 902 for entry titles)
    // so that a text from the wrong table shows in the log.
    for (u32 i = 0; i < 2; ++i) psp_store_u16(0x09B05D90 + 2 * i, 700 + i);
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x09B05300 + 2 * i, 800 + i);
    psp_store_u16(0x09B05542, 901);
    psp_store_u16(0x09B05544, 902);
    psp_store_u16(0x09B03168 + 12, 10);
    psp_store_u16(0x09B03168 + 14, 20);
    // Every saved record starts in use, so a test has to free one to make the first action
    // available.
    for (u32 r = 0; r < 13; ++r) psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112 * r, 1);  // all in use
  }
  std::vector<std::string> draw(u32 step, u32 action) {
    clear_log();
    psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_PAGE_STEP, step);
    psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_CHOICE, action);
    reg(R_A0) = SCREEN;
    call(lt::lobby_menu_page5_draw::address);
    return lines();
  }
  using Lines = std::vector<std::string>;
};

TEST_F(MenuPage5Test, StepZeroActionsByFreeRecords) {
  // Help 18 appears with and without a free record because a non-zero choice skips the search;
  // 0xFF gives 17 - 1 = 16.
  const struct {
    bool free;
    u32 action, attr0, help;
  } cases[] = {{false, 0, 9, 19}, {false, 1, 9, 18}, {true, 0, 0, 17}, {true, 1, 0, 18}, {true, 0xFF, 0, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.free * 1000 + c.action);
    // Freeing only the last of the 13 makes the search run over the whole table; one that stopped
    // early would report none free.
    psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112 * 12, c.free ? 0 : 1);  // the last one
    EXPECT_EQ(draw(0, c.action), (Lines{"top 1", "layout " + n(0x09B03138) + " 0",
                                        "window 0 " + n(static_cast<u32>(static_cast<s8>(c.action))),
                                        "row 30 40 " + n(c.attr0) + " t700", "row 30 56 0 t701",
                                        "help " + n(c.help) + " 0"}));
  }
}

TEST_F(MenuPage5Test, EntryViewBeforeTheQuietStep) {
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ENTRY_VIEW, 1);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ENTRY_INDEX, 2);
  // Entry index 2 selects the third 16-bit id, hence the offset of 4 bytes.
  psp_store_u16(0x089AC588 + 4, 555);
  // An early step, the quiet step itself and one past the text panel's start: the entry view must
  // look the same on all three.
  for (const u32 step : {1u, 10u, 25u}) {
    for (const u32 action : {0u, 1u}) {
      SCOPED_TRACE(step * 10 + action);
      EXPECT_EQ(draw(step, action),
                (Lines{"line " + n(0x09B03168) + " t" + std::to_string(action ? 901 : 902) + " 255", "record 555",
                       "layout_text 178 68 " + n(0x09B03130) + " " + n(RECORD_BASE)}));
    }
  }
  // With the entry view off, the quiet step must make no logged call at all.
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ENTRY_VIEW, 0);
  EXPECT_TRUE(draw(10, 0).empty());
}

TEST_F(MenuPage5Test, ListStepsByLockAndStep) {
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_COUNT, 2);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_RECORDS, 4);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_RECORDS + 1, 0);
  // The cursor is on row 1, which maps to record 0. The slot line therefore expects the first
  // record; using the cursor directly as an index would give record 1.
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_LIST_CURSOR, 1);
  psp_store_u8(STATE + GAME_STATE_ROSTER_RECORDS + 112 * 4 + ROSTER_RECORD_NAME_NUMBER, 3);
  psp_store_u8(STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_NAME_NUMBER, 5);
  // Each word differs, so the row count in the copy would read 0x0909 if the routine did not
  // replace it with 2.
  for (u32 i = 0; i < 20; i += 4) psp_store_u32(0x09B03150 + i, 0x01010101 * (i + 1));
  const u32 tcolour = psp_load_u32(0x09B03150 + 16);
  // Flag 4 locks the list, as does 0xFF, which contains it. Steps 1 and 2 bracket the dimming and
  // 19 and 20 the text panel; 0x80 checks the signed comparison, and the last case that the lock
  // wins over the panel.
  const struct {
    u32 step, action, flags;
    bool grey;
    u32 attr;
    std::string tail;
  } cases[] = {
      {1, 0, 0, false, 0, "help 20 1"},  {1, 1, 0, false, 0, "help 21 1"},  {1, 0, 4, true, 9, "help 16 1"},
      {1, 1, 0xFF, true, 9, "help 15 1"}, {2, 0, 0, true, 0, "help 20 1"},  {19, 1, 0, true, 0, "help 21 1"},
      {20, 0, 0, true, 0, "panel " + n(PANEL) + " 24 24 7"},               {0x80, 0, 0, false, 0, "help 20 1"},
      {20, 0, 4, true, 9, "help 16 1"},
  };
  // Shows up as the last number of the panel line, the entry index handed to the text panel.
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ENTRY_INDEX, 7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step * 1000 + c.action * 100 + c.flags);
    psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_FLAGS, c.flags);
    const std::string title = "t" + std::to_string(700 + c.action);
    EXPECT_EQ(draw(c.step, c.action),
              (Lines{"layout copy rows 2 colour " + n(c.grey ? 0x80808080 : tcolour) + " " + title,
                     "centre " + title + " 130 14", "window " + title + " 1 title_x 77", "attr " + n(c.attr),
                     "printf 30 40 t803", "printf 30 56 t805",
                     "slot " + n(STATE + GAME_STATE_ROSTER_RECORDS), "note", c.tail}));
  }
}

TEST_F(MenuPage5Test, EmptyListStillDrawsThePanelAndHelp) {
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_COUNT, 0);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_RECORDS, 2);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_LIST_CURSOR, 0);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_FLAGS, 0);
  const Lines got = draw(1, 0);
  // Layout, centre, window, attribute, slot, note and help remain; a stray row would add a printf
  // line.
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[3], "attr 0");
  // Row 0 still maps to record 2, and 2 * 112 = 224.
  EXPECT_EQ(got[4], "slot " + n(STATE + GAME_STATE_ROSTER_RECORDS + 224));
  EXPECT_EQ(got[6], "help 20 1");
}
