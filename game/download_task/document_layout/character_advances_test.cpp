// Character decoding, the width class entry, the advances of the current text size and the
// blanks skipped at a run's start.
#include <gtest/gtest.h>

#include <string>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

constexpr u32 TEXT = 0x08A00000, BLOCK = 0x08A01000, CURSOR = 0x08A01100;

using CharacterTest = LayoutTest;

// The lead byte alone picks the length, and continuation bytes are masked without being checked.
// E3 81 82 gives 3 << 12 | 1 << 6 | 2 = 0x3042. A stray 80 is taken for a three-byte lead, and F0
// 9F 98 gives 0x1F << 6 | 0x18 = 0x7D8.
TEST_F(CharacterTest, Utf8DecodesOneCharacterWithoutChecks) {
  struct Case {
    std::string bytes;
    u32 code;
  } const cases[] = {
      {"\xE3\x81\x82", 0x3042}, {"\xC3\xA9", 0xE9},        {"A", 0x41},
      {"\x80\x80\x80", 0},      {"\xF0\x9F\x98\x80", 0x07D8},  // a four-byte one from its first three
      {"\xC3", 0xC0},           {"\xE3", 0x3000},           // cut short: the terminator's bits
      {"\xDF\xBF", 0x7FF},      {"\xEF\xBF\xBF", 0xFFFF},   {"\x7F", 0x7F},
      {"\xFF\xFF\xFF", 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A cut-short sequence makes the decoder read past its text, so the bytes there must be 0 and
    // not leftovers of the previous case.
    psp_store_u32(TEXT, 0);
    put(TEXT, c.bytes);
    reg(R_A0) = TEXT;
    call(dt::utf8_decode_char::address);
    EXPECT_EQ(reg(R_V0), c.code);
    // The decoder leaves the pointer as it was; it doesn't step over the character.
    EXPECT_EQ(reg(R_A0), TEXT);
  }
}

TEST_F(CharacterTest, WidthClassEntryPassesTheCodePointOn) {
  // The entry is a tail jump: the code point must arrive in a0 untouched and the class in v0 must
  // come back as it is.
  fake_fn(dt::char_width_class::address, [this] {
    EXPECT_EQ(reg(R_A0), 0xFF61u);
    reg(R_V0) = 3;
  });
  reg(R_A0) = 0xFF61;
  call(dt::char_width_class_thunk::address);
  EXPECT_EQ(reg(R_V0), 3u);
  EXPECT_EQ(calls(dt::char_width_class::address), 1u);
}

TEST_F(CharacterTest, AdvancesComeFromTheRowOfTheSelectorAndTheCurrentSize) {
  // Each table byte is 100 plus its index, so an advance tells where it was read: 103 is index 3,
  // and 119 is index 19, the same size in the half-width part 16 bytes on.
  for (u32 i = 0; i < 32; ++i) psp_store_u8(DL_ADVANCE_TABLE + i, 100 + i);
  // The current size is the one at the style depth, here 3 at level 4.
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 4);
  psp_store_u8(DOC + DL_DOC_STATE_STYLE_SIZES + 4, 3);
  psp_store_u8(DOC + DL_DOC_STATE_STYLE_SIZES, 6);  // level 0 is not the current one
  // Any non-zero selector moves 8 bytes on, from 103 to 111. 0x100 shows that the whole register
  // is tested, not its low byte.
  struct Case {
    u32 selector, full, half;
  } const cases[] = {{0, 103, 119}, {1, 111, 127}, {2, 111, 127}, {0x100, 111, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    reg(R_A0) = c.selector;
    call(dt::dl_font_metrics_select::address);
    EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_FULL_ADVANCE), c.full);
    EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_HALF_ADVANCE), c.half);
  }
  // At depth 0 the size of level 0 applies: index 6 gives 106, and index 22 gives 122.
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 0);
  reg(R_A0) = 0;
  call(dt::dl_font_metrics_select::address);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_FULL_ADVANCE), 106u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_HALF_ADVANCE), 122u);
}

TEST_F(CharacterTest, LeadingBlanksAreSkippedOnlyOnAFreshLineOfACollapsingBlock) {
  // Bit 2 of the class marks a blank and is tested by itself, so the extra 4 on the space makes no
  // difference.
  psp_store_u8(DL_CHAR_CLASS_TABLE + ' ', 2 | 4);
  psp_store_u8(DL_CHAR_CLASS_TABLE + '\t', 2);
  psp_store_u8(DL_CHAR_CLASS_TABLE + 'x', 4 | 1);  // other class bits do not count
  // Skipped is how far the returned pointer moves. Any non-zero used byte, 0x80 included, means
  // the line has begun and stops the skipping, as does bit 0 of the flags.
  struct Case {
    const char* text;
    u32 used, flags, skipped;
  } const cases[] = {
      {"  \tab", 0, 0, 3}, {"   ", 0, 0, 3}, {"", 0, 0, 0},      {"xy", 0, 0, 0},
      {"  ab", 1, 0, 0},   {"  ab", 0, 1, 0}, {"  ab", 0, 2, 2},  // bit 1 alone does not keep them
      {"  ab", 0x80, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.used) + " " + std::to_string(c.flags));
    put(TEXT, c.text);
    psp_store_u8(CURSOR + DL_TEXT_CURSOR_LINE_USED, c.used);
    psp_store_u8(BLOCK + DL_BLOCK_FLAGS, c.flags);
    reg(R_A0) = TEXT;
    reg(R_A1) = BLOCK;
    reg(R_A2) = CURSOR;
    call(dt::dl_skip_blanks::address);
    EXPECT_EQ(reg(R_V0), TEXT + c.skipped);
  }
  // The terminator ends the blanks even where the class table marks byte 0 as one.
  psp_store_u8(DL_CHAR_CLASS_TABLE, 2);
  put(TEXT, "  ");
  // A blank behind the terminator: a loop that trusted the class table alone would run over byte 2
  // and this one too, instead of stopping at TEXT + 2.
  psp_store_u8(TEXT + 3, ' ');
  psp_store_u8(CURSOR + DL_TEXT_CURSOR_LINE_USED, 0);
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 0);
  reg(R_A0) = TEXT;
  reg(R_A1) = BLOCK;
  reg(R_A2) = CURSOR;
  call(dt::dl_skip_blanks::address);
  EXPECT_EQ(reg(R_V0), TEXT + 2);
}

}  // namespace
