// Handing the gathered fragment on at a run's end, a line break and a line end, and trimming a
// run's trailing blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// The emit fake reads the fragment width from PAGE even when CELL is passed, because the routines
// store it in the page cursor whichever cursor they are given.
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 SLOT = 0x08A00000, TEXT = 0x08A00100;
// Three 4-byte steps into the array, so a routine that took the array's start instead of following
// the slot would miss this record.
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS + 4 * 3;

// The routines called by the code under test are replaced with fakes that log their name and
// arguments, so one comparison of the log checks both which calls were made and their order.
class RunFlushTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    // The slot holds the record's address: dl_run_emit must receive the loaded address, while
    // dl_cursor_new_line and dl_line_advance must receive the slot itself.
    psp_store_u32(SLOT, EXTENT);
    auto note = [this](const char* name, bool slot_first) {
      return [this, name, slot_first] {
        const u32 cursor = slot_first ? reg(R_A1) : reg(R_A0);
        std::string s = name;
        if (slot_first) {
          s += " " + std::to_string(reg(R_A0) == SLOT ? 0 : reg(R_A0) - DOC);
        }
        s += " " + std::to_string(cursor - DOC);
        log.push_back(s);
      };
    };
    // Text and width are read at the moment of the call, so both the terminator and the width have
    // to be stored before the emitter runs.
    fake_fn(dt::dl_run_emit::address, [this] {
      EXPECT_EQ(reg(R_A0), EXTENT);
      log.push_back("emit " + std::to_string(reg(R_A1) - DOC) + " " + text(DOC + DL_DOC_STATE_RUN_BUFFER) + " " +
                    std::to_string(psp_load_u16(DOC + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_WIDTH)));
    });
    fake_fn(dt::dl_cursor_new_line::address, [this] {
      EXPECT_EQ(reg(R_A1), SLOT);
      log.push_back("new_line " + std::to_string(reg(R_A0) - DOC));
    });
    fake_fn(dt::dl_line_advance::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOT);
      log.push_back("advance");
    });
    fake_fn(dt::dl_page_bottom_update::address, note("bottom", false));
    fake_fn(dt::dl_doc_block_place::address, note("place", false));
  }
  void gather(const std::string& s, u32 t, u32 frag_x, u32 pen) {
    // The tail lies past the stored length; without the NUL written at that length, the emitter
    // would log "abcgarbage" instead of "abc".
    put(DOC + DL_DOC_STATE_RUN_BUFFER, s + "garbage");
    psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, static_cast<u32>(s.size()));
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_X, frag_x);
    psp_store_u16(t + DL_TEXT_CURSOR_PEN_X, pen);
    // Starts at 1 so that a flush clearing it can be told from a path that leaves it alone.
    psp_store_u8(DOC + DL_DOC_STATE_RUN_START, 1);
  }
  void run(u32 fn, u32 cursor) {
    reg(R_A0) = SLOT;
    reg(R_A1) = cursor;
    call(fn);
  }
};

TEST_F(RunFlushTest, FlushHandsOnTheFragmentAndKeepsThePen) {
  gather("abc", CELL, 10, 34);
  run(dt::dl_run_flush::address, CELL);
  // The width is pen minus fragment start, 34 - 10 = 24; 52420 is CELL's offset in the document
  // state.
  EXPECT_EQ(log, std::vector<std::string>{"emit 52420 abc 24"});
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_X), 34u);
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_PEN_X), 34u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 0u);
}

TEST_F(RunFlushTest, FlushOfAnEmptyBufferChangesNothing) {
  gather("", PAGE, 10, 34);
  run(dt::dl_run_flush::address, PAGE);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X), 10u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 1u);
}

TEST_F(RunFlushTest, LineBreakHandsOnEvenAnEmptyFragmentAndStartsANewLine) {
  for (s8 mode : {s8{1}, s8{0}, s8{-10}}) {
    SCOPED_TRACE(int{mode});
    log.clear();
    // -10 is stored as the byte 0xF6, which sign-extends to the measuring pass's 0xFFFFFFF6.
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, static_cast<u8>(mode));
    psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 5);
    // The pen is below the fragment start to show 16-bit wrapping: 0x10 - 0xFFF0 keeps 0x20 in its
    // low half, logged as 32.
    gather("", PAGE, 0xFFF0, 0x10);
    run(dt::dl_run_line_break::address, PAGE);
    // The two spaces before 32 enclose the empty fragment text.
    EXPECT_EQ(log, (std::vector<std::string>{"emit 52402  32", "new_line 52402", "advance", "bottom 52402",
                                             "place 52402"}));
    EXPECT_EQ(psp_load_u16(EXTENT + DL_LINE_EXTENT_WIDTH), mode == 1 ? 0x10u : 5u);
    EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH), 0u);
    EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 1u);  // not touched
  }
  // A gathered fragment is handed on and its run emptied.
  log.clear();
  gather("ab", PAGE, 0, 0x10);
  run(dt::dl_run_line_break::address, PAGE);
  EXPECT_EQ(log.front(), "emit 52402 ab 16");
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH), 0u);
}

TEST_F(RunFlushTest, LineEndByPassAndDepth) {
  // With the pen at 500, the measuring pass raises a page width of 464 but keeps 600. The line
  // pass stores 500 in the extent and fills in a height of 16 only where it was 0, so 22 stays.
  // Mode 0 changes neither.
  struct Case {
    s8 mode;
    u32 depth, page_width, height;
    u32 want_width, want_extent_width, want_height;
  } const cases[] = {
      {-10, 0, 464, 0, 500, 7, 0},  {-10, 0, 600, 0, 600, 7, 0}, {1, 0, 464, 0, 464, 500, 16},
      {1, 1, 464, 22, 464, 500, 22}, {0, 1, 464, 0, 464, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.mode} << " " << c.depth << " " << c.page_width);
    log.clear();
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, static_cast<u8>(c.mode));
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, c.depth);
    psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, c.page_width);
    // 77 marks the run width as untouched; it is zeroed only when the open depth is not 0.
    psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 77);
    psp_store_u8(DOC + DL_DOC_STATE_FULL_ADVANCE, 16);
    psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 7);
    psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, c.height);
    const u32 t = c.depth == 0 ? PAGE : CELL;
    gather("xy", t, 0, 500);
    run(dt::dl_run_line_end::address, t);
    EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PAGE_WIDTH), c.want_width);
    EXPECT_EQ(psp_load_u16(EXTENT + DL_LINE_EXTENT_WIDTH), c.want_extent_width);
    EXPECT_EQ(psp_load_u16(EXTENT + DL_LINE_EXTENT_HEIGHT), c.want_height);
    const std::string at = std::to_string(t - DOC);
    std::vector<std::string> expected{"new_line " + at, "advance"};
    // At depth 0 the routine returns right after the advance, with no page bottom update or
    // placement.
    if (c.depth != 0) {
      expected.push_back("bottom " + at);
      expected.push_back("place " + at);
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_RUN_WIDTH), c.depth != 0 ? 0u : 77u);
    EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH), 2u);  // the fragment is not handed on
  }
}

TEST_F(RunFlushTest, TrimCutsTrailingBlanksButNotASecondByte) {
  // Only bit 0 of the class protects a following blank. The space gets class 2, so a blank after
  // another blank is still cut: "\x81  " loses its last space, then stops at the one after 0x81.
  psp_store_u8(DL_CHAR_CLASS_TABLE + 0x81, 1);
  psp_store_u8(DL_CHAR_CLASS_TABLE + ' ', 2);
  struct Case {
    std::string in, out;
  } const cases[] = {
      {"ab \t", "ab"},   {"  \t ", ""},  {"", ""},          {"a b", "a b"},
      {"\x81 ", "\x81 "}, {"\x81  ", "\x81 "}, {"x\n ", "x\n"}, {" ", ""},
  };
  psp_store_u8(TEXT - 1, ' ');  // a blank before the text is not the text's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    put(TEXT, c.in);
    // Sits just past the terminator, to catch a write beyond the text.
    psp_store_u8(TEXT + c.in.size() + 1, 'Q');
    reg(R_A0) = TEXT;
    call(dt::dl_text_trim_end::address);
    EXPECT_EQ(text(TEXT), c.out);
    EXPECT_EQ(psp_load_u8(TEXT + c.in.size() + 1), 'Q');
    EXPECT_EQ(psp_load_u8(TEXT - 1), ' ');
  }
}

}  // namespace
