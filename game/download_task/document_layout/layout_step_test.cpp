// The layout step by kind and pass, and the flush of a full pending buffer with its held-back
// tail in both encodings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * 4;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 PENDING = LayoutTest::DOC + DL_DOC_STATE_PENDING_TEXT;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS + 4 * 6;

// Runs the real layout step over faked callees that log their order and arguments. The flush tests
// build on it, so there the real flush drives the real step.
class LayoutStepTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  // The address of the step's line slot, kept from the layout call so that later fakes can check
  // they are handed the same slot and not a copy.
  u32 slot_word = 0;
  void SetUp() override {
    LayoutTest::SetUp();
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 4);
    psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, 6);
    // Only logs, so the text laid afterwards is the same with or without a trim.
    fake_fn(dt::dl_text_trim_end::address, [this] { log.push_back("trim " + text(reg(R_A0))); });
    fake_fn(dt::dl_text_run_layout::address, [this] {
      slot_word = reg(R_A1);
      // The slot must already hold the current line's extent when the layout starts.
      EXPECT_EQ(psp_load_u32(reg(R_A1)), EXTENT);
      log.push_back("lay " + text(reg(R_A0)));
      // The run moves the pen and a new line begins on the way (the slot moves on).
      psp_store_u16(cursor() + DL_TEXT_CURSOR_PEN_X, 30);
      psp_store_u16(cursor() + DL_TEXT_CURSOR_LINE_Y, 40);
      // Moving the slot here lets the later fakes prove that the step passes on the changed line
      // rather than the one it began with.
      psp_store_u32(reg(R_A1), EXTENT + 4);
      psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 9);  // the block is read before the call
    });
    // Builds one fake per name. The inner lambda copies what it captures, so it stays valid after
    // this call returns. Cursors are logged as offsets from DOC: 52402 is the page cursor and
    // 52420 the cell cursor.
    auto slot_and_cursor = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), slot_word);
        EXPECT_EQ(psp_load_u32(reg(R_A0)), EXTENT + 4);
        log.push_back(std::string(name) + " " + std::to_string(reg(R_A1) - DOC));
      };
    };
    fake_fn(dt::dl_run_flush::address, slot_and_cursor("flush"));
    fake_fn(dt::dl_run_line_end::address, slot_and_cursor("line_end"));
    fake_fn(dt::dl_page_bottom_update::address, [this] { log.push_back("bottom " + std::to_string(reg(R_A0) - DOC)); });
    fake_fn(dt::dl_doc_block_place::address, [this] { log.push_back("place " + std::to_string(reg(R_A0) - DOC)); });
  }
  u32 cursor() { return psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH) == 0 ? PAGE : CELL; }
  void step(const std::string& s, u32 kind) {
    put(PENDING, s);
    // A real length is stored first, so the zero expected afterwards shows that the step cleared
    // it.
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, static_cast<u32>(s.size()));
    reg(R_A0) = PENDING;
    reg(R_A1) = kind;
    call(dt::dl_layout_step::address);
  }
};

// Kind 0 leaves the line open and moves the fragment start to the pen; 1 ends the line; 2 ends it
// only when fragment x is not zero. Kind 3 matches no branch, so it trims and lays but neither
// ends the line nor moves the fragment start.
TEST_F(LayoutStepTest, KindsEndTheLineOrLeaveItOpen) {
  struct Case {
    u32 kind, fragment_x;
    std::vector<std::string> log;
  } const cases[] = {
      {0, 5, {"lay ab", "flush 52402", "bottom 52402"}},
      {0x100, 5, {"lay ab", "flush 52402", "bottom 52402"}},  // the low 8 bits
      {1, 5, {"trim ab", "lay ab", "flush 52402", "line_end 52402", "bottom 52402", "place 52402"}},
      {2, 5, {"trim ab", "lay ab", "flush 52402", "line_end 52402", "bottom 52402", "place 52402"}},
      {2, 0, {"trim ab", "lay ab", "flush 52402", "bottom 52402"}},
      {3, 5, {"trim ab", "lay ab", "flush 52402", "bottom 52402"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.fragment_x);
    log.clear();
    // The layout fake changes the current block to 9, so each round has to put 4 back.
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 4);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, c.fragment_x);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y, 3);
    step("ab", c.kind);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);
    EXPECT_EQ(text(PENDING), "");
    const bool open = (c.kind & 0xFF) == 0;
    // An open line takes the pen x of 30 and line y of 40 set by the layout fake; otherwise the
    // fragment keeps its starting values, as the faked line end changes nothing.
    EXPECT_EQ(psp_load_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X), open ? 30u : c.fragment_x);
    EXPECT_EQ(psp_load_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y), open ? 40u : 3u);
  }
}

TEST_F(LayoutStepTest, LinePassRecordsThePageContentHeight) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  step("", 0);
  EXPECT_EQ(psp_load_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 40u);  // the block chosen first
  EXPECT_EQ(log[0], "lay ");
  psp_store_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT, 0);
  // Back to block 4, so that a wrongly written height would land in the block being checked.
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 4);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  log.clear();
  step("x", 1);
  EXPECT_EQ(psp_load_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 0u);  // not inside a cell
  EXPECT_EQ(log.back(), "place 52420");
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 4);
  // In the drawing pass the height stays 0 even on the page, since only the line pass records it.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0);
  step("x", 1);
  EXPECT_EQ(psp_load_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 0u);
}

class TextFlushTest : public LayoutStepTest {
 protected:
  std::string laid;
  void SetUp() override {
    LayoutStepTest::SetUp();
    // Marks 0x81 as the first byte of a two-byte character, the only such mark these tests make.
    psp_store_u8(DL_CHAR_CLASS_TABLE + 0x81, 1);
  }
  // Flushes a pending buffer of these bytes; returns what was laid.
  std::string flush(const std::string& s) {
    step_text = s;
    put(PENDING, s);
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, static_cast<u32>(s.size()));
    log.clear();
    reg(R_A0) = PENDING;
    call(dt::dl_text_flush::address);
    for (const std::string& l : log) {
      if (l.rfind("lay ", 0) == 0) return l.substr(4);
    }
    // Tells a layout that never ran from one that ran on empty text, which returns an empty
    // string.
    return "<none>";
  }
  std::string step_text;
  u32 pending_length() { return psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH); }
};

// The scan stops one byte short of the end, and unless it lands exactly on the end, everything
// from the last scanned character on is kept. For "ab" it stops at 1 of 2 with the last start at
// 0, so both letters are held back; for 126 letters it stops at 125 and keeps the two from 124.
TEST_F(TextFlushTest, Utf8TailIsHeldBack) {
  struct Case {
    std::string in, laid, kept;
  } const cases[] = {
      {std::string(124, 'a') + "\xE3\x81", std::string(124, 'a'), "\xE3\x81"},
      {std::string(126, 'a'), std::string(124, 'a'), "aa"},
      {std::string(122, 'a') + "\xE3\x81\x82", std::string(122, 'a') + "\xE3\x81\x82", ""},  // ends at 125
      {"ab", "", "ab"},
      {"a", "", "a"},
      {"", "", ""},
      {"ab\xC3\xA9", "ab\xC3\xA9", ""},  // the scan ends exactly at the end: complete
      {"a\xF0\x9F\x98", "a", "\xF0\x9F\x98"},
      {"abc\x80", "ab", "c\x80"},  // a stray continuation byte counts as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(flush(c.in), c.laid);
    EXPECT_EQ(text(PENDING), c.kept);
    EXPECT_EQ(pending_length(), c.kept.size());
  }
}

TEST_F(TextFlushTest, CarryOfAnAllOnesLeadByteStaysInItsEightBytes) {
  // 0xFF counts 8 bytes, so the scan stops at the last byte and the whole 9 are the tail.
  const std::string in = std::string("\xFF") + "abcdefgz";
  EXPECT_EQ(flush(in), "");
  // The tail is cut to 8 bytes because the carry area ends there; a ninth would overwrite the
  // saved s0 at frame offset 8.
  EXPECT_EQ(text(PENDING), "\xFF" "abcdefg");
  EXPECT_EQ(pending_length(), 8u);
}

// Here only a first byte at the very end is held back. In the pair of 0x81 bytes the scan steps
// over both and lands on the end, so the last-byte test is never reached. Empty input skips that
// test as well, which would otherwise read the byte before the buffer.
TEST_F(TextFlushTest, TwoByteTextKeepsALoneFirstByte) {
  psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, 1);
  struct Case {
    std::string in, laid, kept;
  } const cases[] = {
      {"ab\x81", "ab", "\x81"},
      {"ab\x81\x40", "ab\x81\x40", ""},
      {"a\x81\x40\x81", "a\x81\x40", "\x81"},
      {"\x81\x81", "\x81\x81", ""},  // the pair is complete: its second byte is no first byte here
      {"abc", "abc", ""},
      {"x", "x", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(flush(c.in), c.laid);
    EXPECT_EQ(text(PENDING), c.kept);
    // A held first byte leaves a pending length of 1, so the next character is appended right
    // after it.
    EXPECT_EQ(pending_length(), c.kept.size());
  }
}

}  // namespace
