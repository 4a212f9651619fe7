// The own-profile title editor: field movement, the word lists and their paging, the comment
// keyboard, the profile view, the seen-word copy and the frame's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Runs the title editor one frame at a time on emulated memory, then checks the window bytes, the
// record and the log of calls made. The fixture plants the game state and keyboard pointers and
// puts logging fakes in place of the routines the editor calls. A test pokes the window's state
// byte, calls frame() and compares the results. State 1 is the field row, 10 and 15 the earned and
// fixed word lists, 20 the keyboard and 30 the profile view. Window bytes carry over between
// frames of a test, so later steps build on earlier ones.
constexpr u32 WINDOW = 0x08A00000;
constexpr u32 RECORD = 0x08A20000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 OSK = 0x08A30000;

class TitleEditorTest : public MenuLogTest {
 protected:
  // Answer of the faked fixed_title_word_count. 15 is one more than two full pages of seven, which
  // leaves a last page where row 0 is a word and row 1 is not.
  u32 fixed_count = 15;

  void SetUp() override {
    MenuLogTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The editor reaches the keyboard object through this pointer; byte 116 of the object is the
    // busy flag that the tests set by hand.
    psp_store_u32(0x08A62C60, OSK);
    log_fn(ge::title_word_list_build::address, "build", {R_A0});
    fake_fn(ge::fixed_title_word_count::address, [this] { log_line("fixed_count", {}, fixed_count); });
    fake_fn(ge::sound_effect_request::address, [this] {
      // The ninth argument of the sound request travels on the stack, so it is checked here at the
      // moment of the call; the log keeps just the sound number from a2.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log_line("sound", {R_A2}, 0);
    });
    fake_fn(ge::memcpy::address, [this] {
      log_line("memcpy", {R_A0, R_A1, R_A2}, reg(R_A0));
      // The bytes are really copied, since the keyboard test reads the comment back from the
      // record after the frame.
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    log_fn(ge::osk_open::address, "keyboard", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    log_fn(ge::text_game_data_lookup::address, "filter", {R_A0, R_A1, R_A2});
    log_fn(ge::profile_page_input::address, "page_input", {R_A0, R_A1, R_A2});
    log_fn(ge::profile_viewer_draw::address, "viewer", {R_A0, R_A1, R_A2});
    log_fn(ge::profile_title_edit_draw::address, "edit_window", {R_A0, R_A1, R_A2});
    log_fn(ge::title_word_list_draw::address, "word_list", {R_A0, R_A1});
  }
  // Runs one frame and returns its v0. The log is emptied first, so seen.front() is the first call
  // of this frame.
  u32 frame(u32 buttons) {
    seen.clear();
    reg(R_A0) = WINDOW;
    reg(R_A1) = 0xFFFF0000 | buttons;  // only the low half counts
    reg(R_A2) = RECORD;
    run(ge::profile_title_edit_screen::address);
    return reg(R_V0);
  }
  u32 state() { return psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_STATE); }
  u32 field() { return psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_CURSOR); }
  void set(u32 offset, u32 v) { psp_store_u8(WINDOW + offset, v); }
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Reads the field cursor when called, so a comparison made after frame() expects the window to
  // be drawn with the already updated field.
  std::string edit_window() { return "edit_window " + n(WINDOW) + " " + n(RECORD) + " " + n(field()); }
};

// The window's state byte is not set here, so the frame starts from state 0. The word list is
// built once, the state moves to 1 and the editor is drawn within the same frame.
TEST_F(TitleEditorTest, PrepareRunsIntoTheFields) {
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"build " + n(WINDOW), edit_window()}));
}

// Fields 0 to 2 form a row that LEFT (0x80) and RIGHT (0x20) wrap around; field 3 sits apart,
// reached by UP (0x10) or DOWN (0x40) from the row and left by them to field 0. With two
// directions held, UP wins over RIGHT (0x30 takes 0 to 3) and LEFT over RIGHT (0xA0 takes 1 to 0).
// A cursor out of range is wrapped even without input: 0xFF reads as -1 and becomes 3, while 4
// becomes 0, both silently.
TEST_F(TitleEditorTest, FieldMovement) {
  const struct {
    u32 from, buttons, to;
    bool sound;
  } CASES[] = {
      {2, 0x20, 0, true},  {0, 0x80, 2, true},  {1, 0x80, 0, true},  {1, 0x20, 2, true},
      {0, 0x40, 3, true},  {2, 0x10, 3, true},  {3, 0x10, 0, true},  {3, 0x40, 0, true},
      {3, 0x80, 3, false}, {3, 0x20, 3, false}, {0, 0x30, 3, true},  {0xFF, 0, 3, false},
      {4, 0, 0, false},    {1, 0xA0, 0, true},
  };
  for (const auto& c : CASES) {
    // The trace packs the case into one number: the starting field above bit 16, the buttons below
    // it.
    SCOPED_TRACE(c.from * 0x10000 + c.buttons);
    set(LOBBY_LIST_WINDOW_STATE, 1);
    set(LOBBY_LIST_WINDOW_CURSOR, c.from);
    frame(c.buttons);
    EXPECT_EQ(field(), c.to);
    // A silent frame still logs the window's draw, so front() exists and simply differs from the
    // sound line.
    EXPECT_EQ(seen.front() == "sound 23", c.sound);
  }
}

TEST_F(TitleEditorTest, CrossOpensTheListsAndTheKeyboard) {
  set(LOBBY_LIST_WINDOW_STATE, 1);
  set(LOBBY_LIST_WINDOW_CURSOR, 1);
  set(LOBBY_LIST_WINDOW_ROW, 5);
  set(LOBBY_LIST_WINDOW_PAGE, 2);
  // CROSS on field 1 opens the fixed list. The row 5 and page 2 planted above must be cleared, or
  // the list would open at a stale place.
  frame(0x4000);
  EXPECT_EQ(state(), 15u);
  EXPECT_EQ(psp_load_u32(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT), 15u);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_PAGES), 3u);  // (15 - 1) / 7 + 1
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_ROW), 0u);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_PAGE), 0u);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_SEEN), 1u);
  // The list is drawn in the frame that opens it, before the edit window. Its second argument is
  // the seen-word copy, which CIRCLE and START refresh on leaving.
  EXPECT_EQ(seen, (std::vector<std::string>{"fixed_count", "sound 19", "word_list " + n(WINDOW) + " " + n(GAME_STATE + 0x6A504),
                                            edit_window()}));

  // Counts around the page size of seven: 7 gives 6 / 7 + 1 = 1 page, 8 gives 7 / 7 + 1 = 2, and
  // 418 gives 417 / 7 + 1 = 60.
  const struct {
    u32 count, pages;
  } COUNTS[] = {{7, 1}, {8, 2}, {1, 1}, {0, 37}, {418, 60}};  // an empty list: 0xFFFFFFFF / 7 + 1, as a byte
  for (const auto& c : COUNTS) {
    SCOPED_TRACE(c.count);
    set(LOBBY_LIST_WINDOW_STATE, 1);
    set(LOBBY_LIST_WINDOW_CURSOR, 2);
    // Field 2 takes its count from this halfword of the window instead of calling
    // fixed_title_word_count.
    psp_store_u16(WINDOW + LOBBY_LIST_WINDOW_TITLE_WORD_COUNT, c.count);
    frame(0x4000);
    EXPECT_EQ(state(), 10u);
    EXPECT_EQ(psp_load_u32(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT), c.count);
    EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_PAGES), c.pages);
  }

  set(LOBBY_LIST_WINDOW_STATE, 1);
  set(LOBBY_LIST_WINDOW_CURSOR, 3);
  // The keyboard fake just logs its call, so the busy byte must be set before the frame.
  psp_store_u8(OSK + 116, 1);  // the keyboard opens busy
  EXPECT_EQ(frame(0x4008), 0u);  // START is held back while it is open
  EXPECT_EQ(state(), 20u);
  // The current comment goes into the edit buffer before the keyboard opens. 98 bytes are the 49
  // two-byte characters passed as the keyboard's limit.
  EXPECT_EQ(seen[0], "memcpy " + n(0x09A5E71C) + " " + n(RECORD + 52) + " 98");
  EXPECT_EQ(seen[1], "keyboard " + n(OSK) + " 2 0 " + n(RECORD + 52) + " " + n(0x09A5E71C) + " 49 1");
  EXPECT_EQ(seen[2], "sound 19");
}

TEST_F(TitleEditorTest, CircleLeavesAndMarksWordsSeen) {
  // Fills the 56 source bytes with 1 to 56, so a copied byte can't be mistaken for the zero of an
  // untouched target.
  for (u32 i = 0; i < 56; ++i) psp_store_u8(GAME_STATE + 0x479C + i, i + 1);
  set(LOBBY_LIST_WINDOW_STATE, 1);
  EXPECT_EQ(frame(0x2000), 0x2000u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 20", edit_window()}));  // no list opened: no copy
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A504), 0u);
  set(LOBBY_LIST_WINDOW_TITLE_LIST_SEEN, 1);
  EXPECT_EQ(frame(0x2008), 0x2008u);
  // Byte 55 holding 56 shows that the copy reaches its last byte.
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A504 + 55), 56u);
  EXPECT_EQ(state(), 1u);
  // START alone copies too, and is reported.
  psp_store_u8(GAME_STATE + 0x6A504, 0);
  // Just the first target byte was cleared, so reading 1 there again proves a fresh copy.
  EXPECT_EQ(frame(0x0008), 0x0008u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A504), 1u);
}

TEST_F(TitleEditorTest, WordListPagingAndChoice) {
  // 15 fixed words: three pages, the last with one word.
  set(LOBBY_LIST_WINDOW_STATE, 15);
  set(LOBBY_LIST_WINDOW_CURSOR, 1);
  psp_store_u32(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT, 15);
  set(LOBBY_LIST_WINDOW_TITLE_LIST_PAGES, 3);
  // LEFT goes from page 0 to page 2.
  frame(0x80);  // LEFT on page 0: the last page, sound 17
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_PAGE), 2u);
  EXPECT_EQ(seen.front(), "sound 17");
  // The index is page x 7 + row, here 2 x 7 + 0 = 14, the last one below the count of 15. For the
  // fixed list the index itself is stored.
  frame(0x4000);  // row 0 of page 2: index 14
  EXPECT_EQ(psp_load_u16(RECORD + 156), 14u);
  EXPECT_EQ(state(), 1u);
  set(LOBBY_LIST_WINDOW_STATE, 15);
  set(LOBBY_LIST_WINDOW_ROW, 1);
  // The page is still 2 from the earlier choice, so row 1 gives 2 x 7 + 1 = 15, equal to the
  // count.
  frame(0x4000);  // index 15: refused
  EXPECT_EQ(state(), 15u);
  EXPECT_EQ(seen.front(), "sound 21");
  frame(0x20);  // RIGHT past the last page: page 0
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_PAGE), 0u);
  frame(0x10);  // UP from row 1, then from row 0 to row 6
  frame(0x10);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_ROW), 6u);
  frame(0x40);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_ROW), 0u);
  EXPECT_EQ(seen.front(), "sound 23");
  // One page: LEFT and RIGHT keep it without a sound.
  set(LOBBY_LIST_WINDOW_TITLE_LIST_PAGES, 1);
  frame(0x80);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_PAGE), 0u);
  // With no sound requested, the list's draw is the first call of the frame.
  EXPECT_EQ(seen.front(), "word_list " + n(WINDOW) + " " + n(GAME_STATE + 0x6A504));
  frame(0x2000);  // CIRCLE: back to the fields, nothing stored, no 0x2000
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(seen.front(), "sound 20");

  // The earned list for field 2: page 1, row 3 is entry 10.
  set(LOBBY_LIST_WINDOW_STATE, 10);
  set(LOBBY_LIST_WINDOW_CURSOR, 2);
  set(LOBBY_LIST_WINDOW_TITLE_LIST_PAGES, 2);
  set(LOBBY_LIST_WINDOW_PAGE, 1);
  set(LOBBY_LIST_WINDOW_ROW, 3);
  // Entries are four bytes apart with the word number in the first halfword. The earned list
  // stores that number, 77, and not the index 10; field 2 lives at record offset 158, two bytes
  // after field 1.
  psp_store_u16(WINDOW + LOBBY_LIST_WINDOW_TITLE_WORDS + 4 * 10, 77);
  EXPECT_EQ(frame(0x4000), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 158), 77u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(seen.front(), "sound 19");
  set(LOBBY_LIST_WINDOW_STATE, 10);
  psp_store_u16(WINDOW + LOBBY_LIST_WINDOW_TITLE_WORDS + 4 * 10, 418);  // no word there
  frame(0x4000);
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(seen.front(), "sound 21");
  // The refused choice must leave the earlier word in place.
  EXPECT_EQ(psp_load_u16(RECORD + 158), 77u);
}

TEST_F(TitleEditorTest, KeyboardClosesIntoTheComment) {
  set(LOBBY_LIST_WINDOW_STATE, 20);
  psp_store_u8(OSK + 116, 1);
  frame(0);
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(seen, (std::vector<std::string>{edit_window()}));
  // With the busy flag down, the frame copies the buffer back, returns to the fields and lets
  // START through again.
  psp_store_u8(OSK + 116, 0);
  psp_store_u16(0x09A5E71C, 0x41);
  EXPECT_EQ(frame(0x8), 0x8u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + 52), 0x41u);
  EXPECT_EQ(seen[0], "memcpy " + n(RECORD + 52) + " " + n(0x09A5E71C) + " 98");
  // The filter works on the record's copy, so it has to come after the memcpy.
  EXPECT_EQ(seen[1], "filter " + n(GAME_STATE) + " " + n(RECORD + 52) + " 1");
}

TEST_F(TitleEditorTest, ProfileView) {
  set(LOBBY_LIST_WINDOW_STATE, 1);
  set(LOBBY_LIST_WINDOW_CURSOR, 2);
  set(LOBBY_LIST_WINDOW_VIEW_READY, 1);
  // SQUARE opens the view. Clearing the ready flag makes profile_viewer_draw recount its lists;
  // the drawer is faked here, so the flag stays 0.
  frame(0x8000);
  EXPECT_EQ(state(), 30u);
  EXPECT_EQ(seen.front(), "sound 19");
  EXPECT_EQ(field(), 0u);
  EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_VIEW_READY), 0u);
  EXPECT_EQ(seen.back(), "viewer " + n(WINDOW) + " " + n(RECORD) + " 0");
  // L (0x100) steps back and R (0x200) forward through nine pages, wrapping between 0 and 8.
  const struct {
    u32 buttons, page_before, page_after;
  } PAGES[] = {{0x100, 0, 8}, {0x100, 5, 4}, {0x200, 8, 0}, {0x200, 3, 4}};
  for (const auto& c : PAGES) {
    SCOPED_TRACE(c.buttons + c.page_before);
    set(LOBBY_LIST_WINDOW_VIEW_PAGE, c.page_before);
    set(LOBBY_LIST_WINDOW_CURSOR, 5);
    set(LOBBY_LIST_WINDOW_VIEW_TOGGLE, 1);
    set(LOBBY_LIST_WINDOW_ENTRY_CURSOR, 2);
    frame(c.buttons);
    EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_VIEW_PAGE), c.page_after);
    EXPECT_EQ(field(), 0u);
    EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_VIEW_TOGGLE), 0u);
    EXPECT_EQ(psp_load_u8(WINDOW + LOBBY_LIST_WINDOW_ENTRY_CURSOR), 0u);
    // A frame that turns the page does not pass its buttons to page_input.
    EXPECT_EQ(seen, (std::vector<std::string>{"sound 17", "viewer " + n(WINDOW) + " " + n(RECORD) + " " + n(c.page_after)}));
  }
  set(LOBBY_LIST_WINDOW_CURSOR, 4);
  frame(0x4010);  // the page's own input, the cursor kept
  EXPECT_EQ(seen.front(), "page_input " + n(WINDOW) + " " + n(0x4010) + " " + n(RECORD));
  EXPECT_EQ(field(), 4u);
  frame(0x2000);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(field(), 0u);
  EXPECT_EQ(seen.front(), "sound 20");
  set(LOBBY_LIST_WINDOW_STATE, 44);  // an unknown state: no input, the viewer drawn
  set(LOBBY_LIST_WINDOW_VIEW_PAGE, 0);
  EXPECT_EQ(frame(0x4000), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"viewer " + n(WINDOW) + " " + n(RECORD) + " 0"}));
}

}  // namespace
