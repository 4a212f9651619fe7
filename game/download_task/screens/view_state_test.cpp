/*
 * Drives the view switches, the URL setter and the scroll-arrow routines as guest code: arguments
 * go into registers, an entry is called by its address, and the resulting fields are read back
 * from guest memory. The base fixture points the two state pointers at a task record and a scratch
 * page UI record, and the derived fixtures add fakes for the copy helpers or fill the arrow jump
 * table. Fields are mostly seeded with values that differ from the expected ones, so a store that
 * does not happen shows up as a failure.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace eb = game::eboot;

namespace {

// Scratch guest memory standing in for the page UI record. TEXT lies 0x10000 bytes above it, so
// the strings written there do not overlap its fields.
constexpr u32 UI = 0x08A00000;
constexpr u32 TEXT = 0x08A10000;

}  // namespace

class ViewStateTest : public GuestTest {
 protected:
  // Fakes append here in call order, so one vector comparison checks both which helpers ran and
  // their sequence.
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The routines load these two pointers again for each field access, so both must be set before
    // the first call.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
  }
  u8 ts8(u32 f) { return psp_load_u8(DL_TASK_STATE + f); }
  u8 ui8(u32 f) { return psp_load_u8(UI + f); }
  // Seeds a mode and step unlike the expected pair, so that expect_mode proves the routine wrote
  // them.
  void mode(u32 m, u32 s) {
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_MODE, static_cast<u8>(m));
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_STEP, static_cast<u8>(s));
  }
  void expect_mode(u32 m, u32 s) {
    EXPECT_EQ(ts8(DL_TASK_STATE_MODE), m);
    EXPECT_EQ(ts8(DL_TASK_STATE_STEP), s);
  }
};

TEST_F(ViewStateTest, RestartsClearTheOptionOwner) {
  struct Case {
    u32 entry, step;
  };
  for (const Case& c : {Case{dl::dl_view_restart::address, 0}, Case{dl::dl_view_restart_step16::address, 16}}) {
    mode(4, 9);
    psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 33);
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_DIM_LEVEL, 0x12345678);  // only the halfword is cleared
    // A plain restart must leave the page state alone; only the loading and failure switches write
    // it.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE, 8);
    call(c.entry);
    expect_mode(1, c.step);
    EXPECT_EQ(psp_load_u32(UI + DL_PAGE_UI_STATE_FOCUS), 0u);
    // Guest memory is little-endian, so the 16-bit store at the field's offset replaces the low
    // half 0x5678 and keeps 0x1234.
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_DIM_LEVEL), 0x12340000u);
    EXPECT_EQ(ts8(DL_TASK_STATE_PAGE_STATE), 8u);
  }
}

TEST_F(ViewStateTest, NopViewChangesNothing) {
  mode(4, 9);
  call(dl::dl_nop_view::address);
  expect_mode(4, 9);
}

TEST_F(ViewStateTest, LoadingByElementTableAndStartFlag) {
  struct Case {
    u32 first_element;
    u8 busy;
    u8 hidden;
    u32 colour;
  };
  // The first row shows that a filled element table keeps 240 and the old colour even when busy is
  // 1. The cover colour needs both an empty table and a nonzero busy byte, as in the last row.
  const Case cases[] = {{0x08B00000, 1, 240, 0x11}, {0, 0, 0, 0x11}, {0, 1, 0, 0xFF000001}};
  for (const Case& c : cases) {
    mode(3, 3);
    psp_store_u32(DL_ELEM_TABLE, c.first_element);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_BUSY, c.busy);
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_COLOUR, 0x11);
    psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 5);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_DIM_LEVEL, 7);
    call(dl::dl_view_loading::address);
    expect_mode(1, 1);
    EXPECT_EQ(ts8(DL_TASK_STATE_PAGE_STATE), 1u);
    EXPECT_EQ(psp_load_u32(UI + DL_PAGE_UI_STATE_FOCUS), 0u);
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_DIM_LEVEL), 0u);
    EXPECT_EQ(ts8(DL_TASK_STATE_POINTER_HIDDEN), c.hidden);
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_COLOUR), c.colour);
  }
}

TEST_F(ViewStateTest, FailureAndFailureDialog) {
  // Both failure routines switch the mode without going through restart_at, so this 5 has to
  // survive the two calls.
  psp_store_u32(UI + DL_PAGE_UI_STATE_FOCUS, 5);
  call(dl::dl_view_failure::address);
  expect_mode(1, 5);
  EXPECT_EQ(ts8(DL_TASK_STATE_PAGE_STATE), 10u);
  EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 1u);
  EXPECT_EQ(psp_load_u32(UI + DL_PAGE_UI_STATE_FOCUS), 5u);  // the option list stays
  // The first call already left mode 1, step 5. Moving away from it makes the second check depend
  // on the dialog routine's own stores.
  mode(2, 2);
  call(dl::dl_view_failure_dialog::address);
  expect_mode(1, 5);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), 7u);
  EXPECT_EQ(ts8(DL_TASK_STATE_FAILURE_SHOWN), 1u);
  EXPECT_EQ(ts8(DL_TASK_STATE_POINTER_REQUEST), 2u);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 1u);
  EXPECT_EQ(psp_load_u32(UI + DL_PAGE_UI_STATE_FOCUS), 5u);
}

TEST_F(ViewStateTest, ExitCoversAndSuspends) {
  fake_fn(dl::dl_request_fill::address, [this] {
    log.push_back("cover " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    // Checked inside the fake because the values after the return could not show whether they were
    // stored before or after this call.
    EXPECT_EQ(ts8(DL_TASK_STATE_MODE), 2u);  // the state is switched before the cover
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_LAYER), 2u);
    EXPECT_EQ(ts8(DL_TASK_STATE_START_COUNTDOWN), 0u);
  });
  fake_fn(dl::dl_win_cancel_all::address, [this] { log.push_back("suspend"); });
  mode(1, 7);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_START_COUNTDOWN, 9);
  call(dl::dl_view_exit::address);
  expect_mode(2, 0);
  // 4278190081 is 0xFF000001 in decimal, as to_string prints the unsigned register.
  EXPECT_EQ(log, (std::vector<std::string>{"cover 20 4278190081", "suspend"}));
}

TEST_F(ViewStateTest, FinishStoresTheResultByte) {
  // Only the low byte is kept: 0xFFFFFFFF is stored as 255 and -100 as 156.
  for (u32 code : {1u, 0xFFFFFFFFu, static_cast<u32>(-100)}) {
    mode(1, 4);
    reg(R_A0) = code;
    call(dl::dl_view_finish::address);
    expect_mode(3, 0);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_EXIT_CODE), code & 0xFF);
  }
}

class RequestUrlTest : public ViewStateTest {
 protected:
  void SetUp() override {
    ViewStateTest::SetUp();
    // The fakes do the real memory work, since the tests read the buffer afterwards and the cut
    // text depends on the zeros written here.
    fake_fn(eb::memset::address, [this] {
      log.push_back("memset");
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::strcpy::address, [this] {
      log.push_back("strcpy");
      u32 i = 0;
      // Copies before testing, so the terminator is written too and an empty text still stores one
      // zero byte.
      do psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      while (psp_load_u8(reg(R_A1) + i++) != 0);
    });
    fake_fn(dl::store_word::address, [this] {
      log.push_back("store");
      psp_store_u32(reg(R_A0), reg(R_A1));
    });
  }
  void text(const std::string& s) {
    for (u32 i = 0; i < s.size(); ++i) psp_store_u8(TEXT + i, static_cast<u8>(s[i]));
    psp_store_u8(TEXT + static_cast<u32>(s.size()), 0);
  }
  std::string url() {
    std::string s;
    // The bound ends the read when a terminator is lost; the result would then be 256 characters
    // long and fail the comparison.
    for (u32 i = 0; i < 256 && psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + i); ++i)
      s += static_cast<char>(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + i));
    return s;
  }
  void set() {
    reg(R_A0) = TEXT;
    call(dl::dl_request_url_set::address);
    // The pointer field must refer to the record's own buffer, not to the caller's text.
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL_PTR), DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL);
  }
};

TEST_F(RequestUrlTest, CopiesOverAClearedBuffer) {
  for (u32 i = 0; i < 256; ++i) psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + i, 'x');
  text("http://a/b");
  set();
  EXPECT_EQ(url(), "http://a/b");
  // The text has 10 characters, so strcpy writes indexes 0 to 10. Index 11 is zero only because
  // memset cleared the 'x' there first.
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + 11), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"memset", "strcpy", "store"}));
}

TEST_F(RequestUrlTest, EmptyTextLeavesTheBufferZero) {
  for (u32 i = 0; i < 256; ++i) psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + i, 'x');
  text("");
  set();
  // strcpy writes just byte 0 here; the other 255 zeros come from memset.
  for (u32 i = 0; i < 256; ++i) EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + i), 0u) << i;
}

TEST_F(RequestUrlTest, LongTextIsCutAfter255Characters) {
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + 256, 0x5A);  // the byte after the buffer
  // At 255 the scan finds the terminator and strcpy fills the buffer exactly. At 256 and 300 it
  // stops at the limit, and a byte loop copies indexes 0 to 254, leaving the cleared byte 255 as
  // terminator.
  for (u32 len : {255u, 256u, 300u}) {
    log.clear();
    std::string s;
    for (u32 i = 0; i < len; ++i) s += static_cast<char>('a' + i % 26);
    text(s);
    set();
    EXPECT_EQ(url(), s.substr(0, 255)) << len;
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + 255), 0u);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + 256), 0x5Au);
    // Only the ends of the log are compared, because strcpy appears between them for length 255
    // but not for the longer texts.
    EXPECT_EQ(log.front(), "memset");
    EXPECT_EQ(log.back(), "store");
  }
}

TEST_F(ViewStateTest, ScrollByWrapsAndDropsTheOptionList) {
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X, 0x7FFFFFFF);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 10);
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_COUNT, 4);
  reg(R_A0) = 1;
  reg(R_A1) = static_cast<u32>(-30);
  call(dl::dl_view_scroll_by::address);
  // The sum is plain 32-bit addition without clamping: 0x7FFFFFFF + 1 becomes 0x80000000, and 10 -
  // 30 gives -20 below.
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X), 0x80000000u);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y), static_cast<u32>(-20));
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 0u);
}

class ScrollArrowTest : public ViewStateTest {
 protected:
  void SetUp() override {
    ViewStateTest::SetUp();
    // the overlay's table as the arrow numbers use it: 0 marks only, 1-4 the page, 5-6 the list
    const u32 targets[] = {dl::dl_scroll_arrow_mark::address,    dl::dl_scroll_arrow_page::address,
                           dl::dl_scroll_arrow_page::address,    dl::dl_scroll_arrow_page::address,
                           dl::dl_scroll_arrow_page::address,    dl::dl_scroll_arrow_optlist::address,
                           dl::dl_scroll_arrow_optlist::address};
    // The press routine jumps to the word at table + 4 * arrow for arrows 0 to 6, so these seven
    // slots must hold valid entries before a press.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(DL_SCROLL_ARROW_TABLE + 4 * i, targets[i]);
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X, 100);
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 200);
    psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_FIRST, 3);
  }
  // Takes the entry as a parameter so the same register setup serves the dispatcher and the
  // routines behind it. The arrow stays in a2 up to the mark routine, which stores it.
  void press(u32 entry, s32 dx, s32 dy, u32 arrow) {
    reg(R_A0) = static_cast<u32>(dx);
    reg(R_A1) = static_cast<u32>(dy);
    reg(R_A2) = arrow;
    call(entry);
  }
  void expect(u32 x, u32 y, u32 first, u32 arrow) {
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X), x);
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y), y);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), first);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_ARROW), arrow);
    // Page, list and mark-only paths all end in the mark routine, so the countdown is 6 whichever
    // one ran.
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_ARROW_COUNTDOWN), 6u);
  }
};

TEST_F(ScrollArrowTest, PageArrowsScrollTheView) {
  press(dl::dl_scroll_arrow_press::address, 0, -20, 1);
  expect(100, 180, 3, 1);
  // 0x304 & 0xFF is 4, a page entry. The y of 180 carries over from the press before, and x goes
  // from 100 to 120.
  press(dl::dl_scroll_arrow_press::address, 20, 0, 0x304);  // only the low byte picks the arrow
  expect(120, 180, 3, 4);
}

TEST_F(ScrollArrowTest, OptionArrowsMoveTheFirstOptionWrapping) {
  press(dl::dl_scroll_arrow_press::address, 0, 1, 6);
  expect(100, 200, 4, 6);
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_FIRST, 0);
  // The first option is a byte: 0 + 0xFF is stored as 255, with no stop at zero.
  press(dl::dl_scroll_arrow_press::address, 0, -1, 5);
  expect(100, 200, 255, 5);
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_FIRST, 2);
  press(dl::dl_scroll_arrow_press::address, 0, 0x101, 5);  // only the low byte of dy counts
  expect(100, 200, 3, 5);
}

TEST_F(ScrollArrowTest, NumbersPastTheTableOnlyMark) {
  for (u32 arrow : {7u, 0x107u, 255u}) {
    // Cleared on each pass so that the 6 must come from this press and not from the one before.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_ARROW_COUNTDOWN, 0);
    press(dl::dl_scroll_arrow_press::address, 20, 20, arrow);
    expect(100, 200, 3, arrow & 0xFF);
  }
  press(dl::dl_scroll_arrow_press::address, 20, 20, 0);  // the table's own mark entry
  expect(100, 200, 3, 0);
}

TEST_F(ScrollArrowTest, RoutinesEnteredDirectly) {
  // State carries through the three calls: x drops to 80 and stays, then the first option goes
  // from 3 to 5. The last call ignores its deltas and accepts 9, since the range test sits in the
  // press routine alone.
  press(dl::dl_scroll_arrow_page::address, -20, 0, 3);
  expect(80, 200, 3, 3);
  press(dl::dl_scroll_arrow_optlist::address, 0, 2, 6);
  expect(80, 200, 5, 6);
  press(dl::dl_scroll_arrow_mark::address, 99, 99, 9);
  expect(80, 200, 5, 9);
}
