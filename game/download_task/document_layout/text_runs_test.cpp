// Laying a run of text (blanks, fixed spaces, UTF-8 and two-byte characters, line breaks, the
// line pass's heights, the early flush of a long run) and measuring a cell's run in the
// measuring pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * 1;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 SLOT = 0x08A00000, TEXT = 0x08A00100;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS + 4 * 2;

class TextRunTest : public LayoutTest {
 protected:
  std::vector<std::string> lines;  // the run buffer at each line break and flush
  void SetUp() override {
    LayoutTest::SetUp();
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 1);
    psp_store_u32(SLOT, EXTENT);
    psp_store_u8(DOC + DL_DOC_STATE_FULL_ADVANCE, 12);
    psp_store_u8(DOC + DL_DOC_STATE_HALF_ADVANCE, 6);
    psp_store_u8(DOC + DL_DOC_STATE_RUN_START, 1);
    psp_store_u8(DL_CHAR_CLASS_TABLE + ' ', 2);
    psp_store_u8(DL_CHAR_CLASS_TABLE + 0x81, 1);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 1000);
    psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 1000);
    // The neighbours, as they behave.
    fake_fn(dt::dl_skip_blanks::address, [this] {
      u32 p = reg(R_A0);
      if (psp_load_u8(reg(R_A2) + DL_TEXT_CURSOR_LINE_USED) == 0 && (psp_load_u8(reg(R_A1) + DL_BLOCK_FLAGS) & 1) == 0) {
        while (psp_load_u8(p) != 0 && (psp_load_u8(DL_CHAR_CLASS_TABLE + psp_load_u8(p)) & 2) != 0) ++p;
      }
      reg(R_V0) = p;
    });
    fake_fn(dt::utf8_decode_char::address, [this] {
      const u32 b0 = psp_load_u8(reg(R_A0));
      reg(R_V0) = (b0 & 0xE0) == 0xC0 ? ((b0 & 0x1F) << 6) | (psp_load_u8(reg(R_A0) + 1) & 0x3F)
                                      : ((b0 & 0x0F) << 12) | ((psp_load_u8(reg(R_A0) + 1) & 0x3F) << 6) |
                                            (psp_load_u8(reg(R_A0) + 2) & 0x3F);
    });
    fake_fn(dt::char_width_class_thunk::address, [this] { reg(R_V0) = reg(R_A0) >= 0x3000 ? 0 : 1; });
    fake_fn(dt::dl_run_line_break::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOT);
      lines.push_back(buffer() + "|" + std::to_string(psp_load_u16(reg(R_A1) + DL_TEXT_CURSOR_PEN_X)));
      psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
      psp_store_u16(reg(R_A1) + DL_TEXT_CURSOR_PEN_X, 0);
      psp_store_u8(reg(R_A1) + DL_TEXT_CURSOR_LINE_USED, 0);
    });
    fake_fn(dt::dl_run_flush::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOT);
      EXPECT_EQ(reg(R_A1), cursor());
      lines.push_back("flush " + buffer());
      psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
    });
  }
  u32 cursor() { return psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH) == 0 ? PAGE : CELL; }
  std::string buffer() {
    const u32 n = psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH);
    std::string s;
    for (u32 i = 0; i < n; ++i) s.push_back(static_cast<char>(psp_load_u8(DOC + DL_DOC_STATE_RUN_BUFFER + i)));
    return s;
  }
  u32 lay(const std::string& s) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    reg(R_A1) = SLOT;
    call(dt::dl_text_run_layout::address);
    return reg(R_V0);
  }
  u32 pen(u32 t = PAGE) { return psp_load_u16(t + DL_TEXT_CURSOR_PEN_X); }
};

TEST_F(TextRunTest, BlanksOnlyLeaveNothing) {
  EXPECT_EQ(lay("   "), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 1u);
  EXPECT_EQ(buffer(), "");
  EXPECT_EQ(lay(""), 0xFFFFFFFFu);
}

TEST_F(TextRunTest, CharactersArePutByKind) {
  struct Case {
    std::string in;
    u32 flags;
    std::string out;
    u32 pen;
  } const cases[] = {
      {"a  b", 0, "a b", 18},
      {"a  b", 1, "a  b", 24},
      {"a \tb", 0, "a b", 18},        // a tab after a space collapses
      {"a\t b", 0, "a b", 18},
      {"a\tb", 0, "a b", 18},         // a tab is a space
      {"\x07\x07 \x07", 0, "    ", 24},  // fixed spaces are never collapsed
      {"a \x07 b", 0, "a   b", 30},
      {"  a", 2, "a", 6},             // no wrapping: blanks still collapse (and lead ones go)
      {"x\x80y", 0, "x\x80y", 18},    // a stray continuation byte is a one-byte-long sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in + " " + std::to_string(c.flags));
    psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
    psp_store_u8(BLOCK + DL_BLOCK_FLAGS, c.flags);
    psp_store_u8(DOC + DL_DOC_STATE_RUN_START, 1);
    EXPECT_EQ(lay(c.in), 0u);
    EXPECT_EQ(buffer(), c.out);
    EXPECT_EQ(pen(), c.pen);
    EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 0u);
    EXPECT_TRUE(lines.empty());
  }
}

TEST_F(TextRunTest, Utf8AndTwoByteCharacters) {
  EXPECT_EQ(lay("\xE3\x81\x82" "a\xC3\xA9"), 0u);  // full, half, half
  EXPECT_EQ(buffer(), "\xE3\x81\x82" "a\xC3\xA9");
  EXPECT_EQ(pen(), 24u);
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  lay("\xE3\x81");  // cut short by the terminator: stops there
  EXPECT_EQ(buffer(), "\xE3\x81");
  psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, 1);
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  EXPECT_EQ(lay("\x81\x40z\xE3"), 0u);  // a pair, a letter, a high byte that is no first byte
  EXPECT_EQ(buffer(), "\x81\x40z\xE3");
  EXPECT_EQ(pen(), 24u);
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  lay("q\x81");
  EXPECT_EQ(buffer(), "q\x81");
}

TEST_F(TextRunTest, LinesBreakBeforeTheCharacterThatWouldPassTheLimit) {
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 34);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 4);  // 5 letters fit: 4 + 30 = 34
  EXPECT_EQ(lay("abcdefgh"), 0u);
  EXPECT_EQ(lines, std::vector<std::string>{"abcde|30"});
  EXPECT_EQ(buffer(), "fgh");
  EXPECT_EQ(pen(), 18u);
  lines.clear();
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  EXPECT_EQ(lay("abcde  fg"), 0u);  // the space that does not fit goes, with the blanks behind it
  EXPECT_EQ(lines, std::vector<std::string>{"abcde|30"});
  EXPECT_EQ(buffer(), "fg");
  lines.clear();
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  psp_store_u8(DL_CHAR_CLASS_TABLE + 0x0B, 2);  // blank by the class table, though no space or tab
  EXPECT_EQ(lay("abcde \x0B" "fg"), 0u);  // the skip after the break goes by the table
  EXPECT_EQ(buffer(), "fg");
  psp_store_u8(DL_CHAR_CLASS_TABLE + 0x0B, 0);
  lines.clear();
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  EXPECT_EQ(lay("abcde\t f"), 0u);  // a tab is put at the new line's start
  EXPECT_EQ(buffer(), " f");
  lines.clear();
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  EXPECT_EQ(lay("abcde\x07"), 0u);  // so is a fixed space
  EXPECT_EQ(buffer(), " ");
  lines.clear();
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
  EXPECT_EQ(lay("abcde "), 0u);  // a space at the break that ends the run leaves nothing
  EXPECT_EQ(buffer(), "");
  for (u32 flags : {1u, 2u}) {
    lines.clear();
    psp_store_u8(BLOCK + DL_BLOCK_FLAGS, flags);
    psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 0);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0);
    lay("abcdefgh");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(pen(), 48u);
  }
}

TEST_F(TextRunTest, BreakBeforeTheFirstCharacterOfARun) {
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 34);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 30);
  lay("ab");
  EXPECT_EQ(lines, std::vector<std::string>{"|30"});
  EXPECT_EQ(buffer(), "ab");
}

TEST_F(TextRunTest, ALeadingBlankStaysWhereTheLineIsInUse) {
  // The page line holds an image (its line-used byte set): the blank is not skipped, and a run
  // starts with nothing before it to collapse into.
  psp_store_u8(PAGE + DL_TEXT_CURSOR_LINE_USED, 1);
  lay(" a");
  EXPECT_EQ(buffer(), " a");
}

TEST_F(TextRunTest, LongRunOfSequencesIsFlushedBeforeTheBufferFills) {
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 1);
  std::string s;
  for (int i = 0; i < 100; ++i) s += "\xE3\x81\x82";
  lay(s);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 6u + 252u);  // "flush " and 84 characters
  EXPECT_EQ(buffer().size(), 48u);
}

TEST_F(TextRunTest, LimitIsComparedSigned) {
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 0xFFFF);  // 65535 as a signed 32-bit value
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 0xFFF8);
  lay("ab");
  EXPECT_EQ(lines.size(), 1u);  // 0xFFF8 + 6 fits, 0xFFFE + 6 passes
}

TEST_F(TextRunTest, LinePassGivesEachLineTheFullHeightAndCellsCountTheirAdvances) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 5);
  lay("ab");
  EXPECT_EQ(psp_load_u16(EXTENT + DL_LINE_EXTENT_HEIGHT), 12u);
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 20);
  lay("ab");
  EXPECT_EQ(psp_load_u16(EXTENT + DL_LINE_EXTENT_HEIGHT), 20u);
  EXPECT_EQ(psp_load_u8(PAGE + DL_TEXT_CURSOR_LINE_USED), 0u);  // not counted on the page
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u8(CELL + DL_TEXT_CURSOR_LINE_USED, 250);
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 5);
  lay("a\xE3\x81\x82");
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 12u);  // 250 + 6 + 12, modulo 256
  EXPECT_EQ(pen(CELL), 18u);
  EXPECT_EQ(psp_load_u16(EXTENT + DL_LINE_EXTENT_HEIGHT), 5u);  // the drawing pass records nothing
}

TEST_F(TextRunTest, LongRunIsFlushedBeforeTheBufferFills) {
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 1);
  put(TEXT, std::string(300, 'w'));
  reg(R_A0) = TEXT;
  reg(R_A1) = SLOT;
  call(dt::dl_text_run_layout::address);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "flush " + std::string(252, 'w'));
  EXPECT_EQ(buffer(), std::string(48, 'w'));
}

class TextMeasureTest : public TextRunTest {
 protected:
  void SetUp() override {
    TextRunTest::SetUp();
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  }
  u32 min() { return psp_load_u16(BLOCK + DL_BLOCK_MIN_WIDTH); }
  u32 max() { return psp_load_u16(BLOCK + DL_BLOCK_MAX_WIDTH); }
  u32 line_width() { return psp_load_u16(DOC + DL_DOC_STATE_RUN_WIDTH); }
};

TEST_F(TextMeasureTest, CellRunRaisesTheMinimumAndMaximumWidths) {
  EXPECT_EQ(lay("ab"), 0u);
  EXPECT_EQ(buffer(), "");
  EXPECT_EQ(min(), 6u);
  EXPECT_EQ(max(), 12u);
  EXPECT_EQ(line_width(), 12u);
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 12u);
  EXPECT_EQ(lay(" c\xE3\x81\x82"), 0u);  // the line goes on: its leading blank counts now
  EXPECT_EQ(min(), 12u);
  EXPECT_EQ(max(), 36u);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);  // a line end between runs
  lay("d");
  EXPECT_EQ(max(), 36u);
  EXPECT_EQ(lay(""), 0u);
}

TEST_F(TextMeasureTest, IndentBlanksAndFlags) {
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 10);
  lay("a   b\x07");
  EXPECT_EQ(min(), 16u);
  EXPECT_EQ(max(), 34u);  // 10 + 4 half advances: one space, byte 7 counts as one
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 1);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);
  psp_store_u16(BLOCK + DL_BLOCK_MIN_WIDTH, 0);
  psp_store_u16(BLOCK + DL_BLOCK_MAX_WIDTH, 0);
  psp_store_u8(CELL + DL_TEXT_CURSOR_LINE_USED, 1);
  lay("a  b");
  EXPECT_EQ(max(), 34u);  // blanks kept
  EXPECT_EQ(min(), 34u);  // a block that does not wrap is as wide as its widest line
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 2);
  lay("\xE3\x81\x82");
  EXPECT_EQ(max(), 46u);
  EXPECT_EQ(min(), 46u);
}

TEST_F(TextMeasureTest, SequencesCountAsOneCharacter) {
  lay("\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" "a");
  EXPECT_EQ(line_width(), 6u + 12u + 6u + 6u);  // the fake gives class 1 to the cut 4-byte code
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);
  lay("\xE3\x81");  // cut short: stops at the terminator
  EXPECT_EQ(line_width(), 12u);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);
  lay("x\x80y");  // a stray continuation byte takes one byte along
  EXPECT_EQ(line_width(), 12u);
  psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, 1);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);
  lay("\x81\x40\xE3z\x81");
  EXPECT_EQ(line_width(), 12u + 6u + 6u + 12u);
}

TEST_F(TextMeasureTest, MeasureEnteredOnItsOwn) {
  put(TEXT, "abc");
  reg(R_A0) = TEXT;
  reg(R_A1) = BLOCK;
  call(dt::dl_text_run_measure::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(max(), 18u);
}

TEST_F(TextMeasureTest, LineUsedByteWrapsToZero) {
  psp_store_u8(CELL + DL_TEXT_CURSOR_LINE_USED, 250);
  lay("a");
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 0u);
  lay(" b");  // the byte reads 0 again: the leading blank is skipped
  EXPECT_EQ(line_width(), 12u);
}

}  // namespace
