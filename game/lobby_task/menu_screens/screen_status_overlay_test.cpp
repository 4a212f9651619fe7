// The list screens' status overlays: which overlay each kind and state of the screen draws, the
// hint and box-check messages, the level line.
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

// The guest addresses are spaced at least 0x10000 apart, so offsets added to one record stay clear
// of the next. MESSAGES is a base for made-up text pointers: a message id is added to it, and
// subtracting it again gives the id back, so no text has to be stored there.
constexpr u32 SCREEN = 0x08C00000, MENU = 0x08C10000, TEXT = 0x08C20000, LOBBY = 0x08C30000;
constexpr u32 STATE = 0x08C40000, LIST = 0x08C50000, WORK = 0x08C60000, MESSAGES = 0x08E00000;
// Non-zero indices, so a draw that ignored the cursor, the box index or the language would read a
// different element and fail the expected values.
constexpr u32 CURSOR = 2, BOX_ENTRY = 9, LANGUAGE = 3;

// Prints the register as signed, so a sign-extended y of 0xFFFFFFF3 appears in an event as -13.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Reads a NUL-terminated guest string; the limit of 64 bytes stops the loop if the terminator was
// not written.
std::string text_at(u32 at) {
  std::string s;
  for (u32 i = 0; i < 64 && psp_load_u8(at + i) != 0; ++i) s += static_cast<char>(psp_load_u8(at + i));
  return s;
}

// Fixture that runs the real overlay chooser over a hand-built screen record. The faked callees
// append to one event list, so a test checks both which overlays were drawn and in what order.
class ScreenStatusOverlayTest : public GuestTest {
 protected:
  Events events;
  // Answers handed back in v0 by the fakes: note_answer by both upgrade note checks, kind_answer
  // by the slot check. A test sets them before calling draw().
  u32 note_answer = 0, kind_answer = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, LANGUAGE);
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, LIST);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, CURSOR);
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, BOX_ENTRY);
    // The draw loads one byte here, so the little-endian value 0x1205 must arrive at the kind
    // check as 5. The high byte is there to expose a 16-bit load.
    psp_store_u16(LIST + ITEM_LIST_ENTRY_SIZE * CURSOR + ITEM_LIST_ENTRY_KIND, 0x1205);  // its low byte is read
    psp_store_u16(LIST + ITEM_LIST_ENTRY_SIZE * CURSOR + ITEM_LIST_ENTRY_ITEM, 777);
    // The level line prints this value plus one, so 41 is expected as '42'.
    psp_store_u16(STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * BOX_ENTRY + EQUIP_ENTRY_VALUE, 41);
    psp_store_u16(ENTRY_LIST_EMPTY_MSG_ID, 500);
    for (u32 i = 0; i < 5; ++i) psp_store_u16(BOX_HINT_MSG_IDS + 2 * i, 600 + i);
    // Each language row gets its own value, so the result proves which row was used. With LANGUAGE
    // 3 the box-check y is 103 before its drop, and the level line stands at x 303 and y -13. A
    // level line row is 4 bytes: x, then y.
    for (u32 l = 0; l < 7; ++l) {
      psp_store_u16(BOX_CHECK_MSG_Y + 2 * l, 100 + l);
      psp_store_u16(LEVEL_LINE_POSITIONS + 4 * l, 300 + l);
      psp_store_u16(LEVEL_LINE_POSITIONS + 4 * l + 2, 0xFFF0 + l);  // a signed y: -16 + l
    }

    // The three overlays run for real; each shows itself by its own drawing call.
    fake_fn(eb::text_printf_attr::address, [this] { events.push_back("quantity"); });
    fake_fn(lt::quantity_allowed_by_mode::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(lt::quantity_allowed_with_materials::address, [] { kit::reg(R_V0) = 0; });
    // Measuring the text is a step of the caption alone among the overlays shown, so this call
    // stands for the caption. The width of 0 leaves it at its anchor, which these tests don't
    // check.
    fake_fn(eb::text_string_width::address, [this] {
      events.push_back("caption");
      reg(R_V0) = 0;
    });
    fake_fn(eb::ui_sprite_draw::address, [this] { events.push_back("hint bar"); });
    // The hint bar also prints its text through this call; it records nothing because the sprite
    // has already logged the bar.
    fake_fn(eb::text_printf::address, [] {});
    fake_fn(eb::text_set_attr_302::address, [] {});
    fake_fn(eb::text_set_attr_pair::address, [] {});
    // Returns the id as an offset from MESSAGES, which lets the later printing fakes name the
    // message by its number.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::menu_table_text_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("prompt " + num(reg(R_A1)));
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The caption and the hint message share this call. The caption passes the common format in
      // a3 and its text in t0, while the hint message passes its own text as the format, so a3
      // tells them apart.
      if (reg(R_A3) == SCREEN_TEXT_FORMAT) return;  // the caption's own line
      events.push_back("hint message " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " #" + num(reg(R_A3) - MESSAGES));
    });
    // Both note checks return the same note_answer but log different names, so the event shows
    // which one the screen's mode selected.
    fake_fn(lt::main_upgrade_note_check::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("main check");
      reg(R_V0) = note_answer;
    });
    fake_fn(lt::part_upgrade_note_check::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("part check");
      reg(R_V0) = note_answer;
    });
    // Writes plain decimal digits to the caller's buffer and remembers its address, so the
    // attribute print below can recognise the level line by its pointer.
    fake_fn(lt::lobby_format_value::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      const std::string n = num(reg(R_A1));
      // The bound is inclusive so that the last pass stores the terminating zero.
      for (u32 i = 0; i <= n.size(); ++i) psp_store_u8(reg(R_A2) + i, i < n.size() ? n[i] : 0);
      level_text = reg(R_A2);
    });
    fake_fn(eb::text_printf_layout_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The level line and the box-check message both come through here. A pointer equal to
      // level_text is the level line, and its text must be read now, because the buffer lies in
      // the stack frame of the routine still running. Any other pointer is turned back into a
      // message id.
      const std::string what = reg(R_T0) == level_text ? "level '" + text_at(reg(R_T0)) + "'" : "#" + num(reg(R_T0) - MESSAGES);
      events.push_back("attr " + num(reg(R_A3)) + " " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + what);
    });
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("kind check " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      // A non-zero low byte makes the routine jump past the caption to the hint-bar test.
      reg(R_V0) = kind_answer;
    });
  }
  u32 level_text = 0;

  // The test tables fill this by position, so the order of the members matters. Some names differ
  // from the record's: state goes to the step byte, view to the detail level, level to CURSOR_B,
  // hint_ok to CURSOR_C and hint_index to the type filter.
  struct Screen {
    u32 kind, state, view, mode, level, hint_ok, hint_index, flags;
  };
  // Stores all eight fields on each call, so nothing carries over from the previous case, then
  // empties the log and runs the routine with the screen in a0. The other inputs, such as the
  // answers and the list entry, keep the values set before.
  Events draw(const Screen& s) {
    psp_store_u8(SCREEN + ITEM_SCREEN_KIND, s.kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, s.state);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, s.view);
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, s.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, s.level);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, s.hint_ok);
    psp_store_u8(SCREEN + ITEM_SCREEN_TYPE_FILTER, s.hint_index);
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, s.flags);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::screen_status_overlay_draw::address);
    return events;
  }
};

// The rows read kind, state, view, mode, level, hint_ok, hint_index, flags. For example {2, 6, 0,
// 1, 0, 1, 3, 0x4} is a box screen in its list state at level 0: mode 1, hint_ok 1 and view 0
// allow message 600 + 3, and flag 0x4 then adds the hint bar.
TEST_F(ScreenStatusOverlayTest, EachKindAndStateChoosesItsOverlays) {
  struct Case {
    const char* what;
    Screen screen;
    Events expected;
  } const CASES[] = {
      {"items, quantity", {0, 7, 1, 1, 0, 0, 0, 0x4}, {"quantity"}},
      {"items, list in mode 1: the prompt", {0, 6, 1, 1, 0, 0, 0, 0x4}, {"prompt 4"}},
      {"items, list in mode 0", {0, 6, 1, 0, 0, 0, 0, 0x4}, {}},
      {"items never show the hint bar", {0, 11, 0, 0, 0, 0, 0, 0x4}, {}},
      {"caption kind, list, view 1", {1, 6, 1, 0, 0, 0, 0, 0}, {"caption"}},
      {"caption kind, list, view 0", {1, 6, 0, 0, 0, 0, 0, 0x4}, {}},
      {"caption kind: the hint bar in state 11 whatever the flags", {1, 11, 0, 0, 0, 0, 0, 0}, {"hint bar"}},
      {"caption kind: state 7 draws nothing", {1, 7, 1, 0, 0, 0, 0, 0x4}, {}},
      {"materials, quantity and hint bar", {3, 7, 0, 0, 0, 0, 0, 0x4}, {"quantity", "hint bar"}},
      {"materials, any state with the flag", {3, 2, 0, 0, 0, 0, 0, 0x4}, {"hint bar"}},
      {"materials without the flag", {3, 7, 0, 0, 0, 0, 0, 0}, {"quantity"}},
      {"box kind in another state: only the hint bar", {2, 3, 1, 1, 1, 1, 0, 0x4}, {"hint bar"}},
      {"box kind, list, view 1: caption", {2, 6, 1, 1, 0, 1, 0, 0}, {"caption"}},
      {"box kind, list: the hint message", {2, 6, 0, 1, 0, 1, 3, 0x4}, {"hint message 16 66 #603", "hint bar"}},
      {"box kind, list: no hint message in the material view", {2, 6, 0, 1, 0, 1, 3, 0x20}, {}},
      {"box kind, list: no hint message when +38 is 0", {2, 6, 0, 1, 0, 0, 3, 0}, {}},
      {"box kind, list: no hint message in mode 0", {2, 6, 0, 0, 0, 1, 3, 0}, {}},
      {"other kinds draw nothing", {4, 7, 1, 1, 1, 1, 0, 0x4}, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Compares the whole list, so an extra overlay or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(draw(c.screen), c.expected);
  }
}

TEST_F(ScreenStatusOverlayTest, TheHintMessageIndexIsSigned) {
  // Index byte 0xFF is sign-extended to -1, which selects the halfword just before the table. Read
  // as unsigned 255 it would land far beyond the table and miss 599.
  psp_store_u16(BOX_HINT_MSG_IDS - 2, 599);
  EXPECT_EQ(draw({2, 6, 0, 1, 0, 1, 0xFF, 0}), (Events{"hint message 16 66 #599"}));
}

TEST_F(ScreenStatusOverlayTest, TheBoxCheckShowsItsMessageOnlyForAnAnswerOfZero) {
  struct Case {
    u32 mode, answer;
    Events expected;
  } const CASES[] = {
      // y = the language's value (100 + 3) + 56
      {0, 0, {"main check", "attr 2 16 159 #500"}},
      {1, 0, {"part check", "attr 2 16 159 #500"}},
      {2, 0x100, {"part check", "attr 2 16 159 #500"}},  // only the low byte is the answer
      {0, 1, {"main check"}},
      {1, 0xFF, {"part check"}},
  };
  for (const Case& c : CASES) {
    // The trace number packs both inputs: mode 2 with answer 0x100 shows as 2256.
    SCOPED_TRACE(c.mode * 1000 + c.answer);
    note_answer = c.answer;
    // Level 1 selects the check branch, so the hint message stays away although hint_ok is 1.
    EXPECT_EQ(draw({2, 6, 0, c.mode, 1, 1, 0, 0}), c.expected);
  }
  note_answer = 0;
  // Level 2 takes the same branch as level 1, since the list state only tests for non-zero. The
  // hint bar follows because its flag is tested after the check.
  EXPECT_EQ(draw({2, 6, 0, 0, 2, 0, 0, 0x4}), (Events{"main check", "attr 2 16 159 #500", "hint bar"}));
}

// In this state the level line needs level 1 and mode 1 together, while the kind check runs in
// each case. The caption comes last and needs both a zero answer and view 1.
TEST_F(ScreenStatusOverlayTest, TheQuantityStateOfTheBoxKind) {
  struct Case {
    const char* what;
    Screen screen;
    u32 kind_answer;
    Events expected;
  } const CASES[] = {
      // The level line: the box entry's value 41 + 1, at the language's place (303, -13).
      {"level line and caption", {2, 7, 1, 1, 1, 0, 0, 0}, 0,
       {"attr 0 303 -13 level '42'", "kind check 5 777", "caption"}},
      {"no level line in mode 0", {2, 7, 1, 0, 1, 0, 0, 0}, 0, {"kind check 5 777", "caption"}},
      {"no level line at level 2", {2, 7, 1, 1, 2, 0, 0, 0}, 0, {"kind check 5 777", "caption"}},
      {"the kind check refuses the caption", {2, 7, 1, 1, 0, 0, 0, 0x4}, 1, {"kind check 5 777", "hint bar"}},
      {"view 0 shows no caption", {2, 7, 0, 0, 0, 0, 0, 0x4}, 0, {"kind check 5 777", "hint bar"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Must be set before draw(), as the fake reads it during the call.
    kind_answer = c.kind_answer;
    EXPECT_EQ(draw(c.screen), c.expected);
  }
}

}  // namespace
