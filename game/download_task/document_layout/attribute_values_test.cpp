// The attribute value scanner (states, quotes, folding, encodings, the buffer limit) and the
// colour, number and keyword parsers.
#include <gtest/gtest.h>

#include <string>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_name_entry.h"

namespace {

namespace dt = game::download_task;

constexpr u32 TEXT = 0x08A00000, CURSOR_WORD = 0x08A01000, OUT = 0x08A02000, NAMES = 0x08A03000;

class AttributeValueTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    const u32 rules[12] = {dt::psp_func_09A8CC28::address, dt::psp_func_09A8CC28::address,
                           dt::psp_func_09A8CC28::address, dt::psp_func_09A8CC38::address,
                           dt::psp_func_09A8CC38::address, dt::psp_func_09A8CC38::address,
                           dt::psp_func_09A8CC48::address, dt::psp_func_09A8CDDC::address,
                           dt::psp_func_09A8CE2C::address, dt::psp_func_09A8CC48::address,
                           dt::psp_func_09A8CDDC::address, dt::psp_func_09A8CE2C::address};
    for (u32 i = 0; i < 12; ++i) psp_store_u32(DL_SCAN_STATE_TABLE + 4 * i, rules[i]);
    for (u32 c = 0; c < 256; ++c) {
      psp_store_u8(DL_FOLD_TABLE + c, c >= 'A' && c <= 'Z' ? c + 32 : c);
      u32 d = 0;
      if (c >= '0' && c <= '9') d = c - '0' + 1;
      if (c >= 'a' && c <= 'f') d = c - 'a' + 11;
      if (c >= 'A' && c <= 'F') d = c - 'A' + 11;
      psp_store_u8(DL_HEX_DIGIT_TABLE + c, d);
    }
    // Blanks are skipped and end an unquoted value; '>' ends one; 0x81 starts a two-byte character.
    psp_store_u8(DL_CHAR_CLASS_TABLE + ' ', 2 | 4);
    psp_store_u8(DL_CHAR_CLASS_TABLE + '>', 4);
    psp_store_u8(DL_CHAR_CLASS_TABLE + 0x81, 1);
    put(OUT, "untouched");
  }

  // Reads the attribute value at TEXT with the given size and state; returns the value.
  std::string read(const std::string& s, u32 size, u32 state, bool clear = true) {
    put(TEXT, s);
    psp_store_u32(CURSOR_WORD, TEXT);
    reg(R_A0) = CURSOR_WORD;
    reg(R_A1) = OUT;
    reg(R_A2) = size;
    reg(R_A3) = state;
    if (clear) {
      call(dt::dl_attr_value_read_clear::address);
    } else {
      call(dt::dl_attr_value_read::address);
    }
    return text(OUT);
  }
  u32 cursor_offset() { return psp_load_u32(CURSOR_WORD) - TEXT; }

  void name_entry(u32 i, u32 name, u32 length, u32 v0, u32 v1, u32 v2) {
    const u32 e = NAMES + DL_NAME_ENTRY_SIZE * i;
    psp_store_u32(e + DL_NAME_ENTRY_NAME, name);
    psp_store_u8(e + DL_NAME_ENTRY_COMPARE_LENGTH, length);
    psp_store_u8(e + DL_NAME_ENTRY_VALUE, v0);
    psp_store_u8(e + DL_NAME_ENTRY_GREEN, v1);
    psp_store_u8(e + DL_NAME_ENTRY_BLUE, v2);
  }

  u32 parse_number(const std::string& s, u32 reference) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    reg(R_A1) = reference;
    call(dt::dl_parse_number::address);
    return reg(R_V0);
  }
  u32 parse_color(const std::string& s) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    call(dt::dl_parse_color::address);
    return reg(R_V0);
  }
};

TEST_F(AttributeValueTest, ScannerReadsEachKindOfValue) {
  struct Case {
    const char* text;
    u32 state;
    const char* value;
    u32 cursor;  // where the cursor is left, from the text's start
  } const cases[] = {
      {"=3", 0, "3", 2},
      {"=\"+2\"", 0, "+2", 4},                 // the closing quote is not stepped over
      {"=ab\r\nc", 0, "abc", 6},               // line ends are dropped
      {"=MiXed>", 0, "MiXed", 6},              // raw, unquoted: ends at class bit 4
      {"=MiXed>", 1, "mixed", 6},              // folded
      {"=\"A b>c\"", 0, "A b>c", 7},           // quoted raw: class bit 4 does not end it
      {"=\"A b>c\"", 1, "a b>c", 7},           // quoted folded
      {"=A B", 1, "a", 2},                     // unquoted folded: a blank ends it
      {"=\"x;y\"", 2, "x", 3},                 // up to a semicolon
      {"=a b;c", 2, "a b", 4},                 // unquoted: a blank does not end it
      {"=\"q\"", 2, "q", 3},
      {"= 5", 0, "", 1},                       // a blank after the equals sign: empty
      {"=", 0, "", 1},
      {"abc", 0, "", 0},                       // no equals sign: nothing read
      {"", 0, "", 0},
      {"=xyz", 12, "", 4},                     // state 12: the rest is stepped over
      {"\"x\"", 3, "x", 2},                    // any state of the table is accepted
      {"ab\"", 9, "ab\"", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " state " + std::to_string(c.state));
    EXPECT_EQ(read(c.text, 256, c.state), c.value);
    EXPECT_EQ(cursor_offset(), c.cursor);
  }
}

TEST_F(AttributeValueTest, WithoutAnEqualsSignTheOutputStaysAsTheCallerLeftIt) {
  EXPECT_EQ(read("abc", 256, 0, false), "untouched");
  EXPECT_EQ(cursor_offset(), 0u);
  EXPECT_EQ(read("", 256, 1, false), "");  // an empty text terminates the output
}

TEST_F(AttributeValueTest, LimitDependsOnTheInitialState) {
  const std::string long_value = "=" + std::string(40, 'k');
  EXPECT_EQ(read(long_value, 20, 0), std::string(18, 'k'));  // count > 20 - 3 ends
  EXPECT_EQ(cursor_offset(), 19u);
  EXPECT_EQ(read(long_value, 20, 1), std::string(19, 'k'));  // 20 - 2
  EXPECT_EQ(read(long_value, 20, 2), std::string(19, 'k'));
}

TEST_F(AttributeValueTest, Utf8SequencesAreCopiedWhole) {
  // e3 81 82 is one character of three bytes; c3 a9 one of two.
  EXPECT_EQ(read("=a\xE3\x81\x82\xC3\xA9z", 256, 0), "a\xE3\x81\x82\xC3\xA9z");
  EXPECT_EQ(cursor_offset(), 8u);
  // A quote inside a run ends a quoted value at that byte.
  EXPECT_EQ(read("=\"\xE3\"xx\"", 256, 0), "\xE3");
  EXPECT_EQ(cursor_offset(), 3u);
  // A blank inside a run ends an unquoted value; the text's end inside a run ends it too.
  EXPECT_EQ(read("=\xE3 b", 256, 0), "\xE3");
  EXPECT_EQ(cursor_offset(), 2u);
  EXPECT_EQ(read("=\xE3\x81", 256, 0), "\xE3\x81");
  EXPECT_EQ(cursor_offset(), 3u);
  // After a run the loop goes on by its rules: a line end is dropped, not copied as part of it.
  EXPECT_EQ(read("=\xC3\xA9\r\nb", 256, 0), "\xC3\xA9" "b");
  // A continuation byte alone is a run of one.
  EXPECT_EQ(read("=\x80q", 256, 0), "\x80q");
  // A lead byte of all ones asks for 8 bytes.
  EXPECT_EQ(read("=\xFF" "abcdefgh", 256, 0), "\xFF" "abcdefgh");
}

TEST_F(AttributeValueTest, Utf8RunAtTheLimitStaysInsideTheBuffer) {
  // With size 8 and state 0 the limit is 5: at count 5 a four-byte run would need bytes 5..8 and
  // a terminator at 9; the value is cut where the terminator still fits.
  psp_store_u8(OUT + 8, 0xAA);
  psp_store_u8(OUT + 9, 0xBB);
  EXPECT_EQ(read("=abcde\xF0\x9F\x98\x80", 8, 0), "abcde\xF0\x9F");
  EXPECT_EQ(psp_load_u8(OUT + 8), 0xAAu);
  EXPECT_EQ(psp_load_u8(OUT + 9), 0xBBu);
  EXPECT_EQ(cursor_offset(), 8u);  // on the first byte not written
}

TEST_F(AttributeValueTest, DoubleByteEncodingKeepsPairsTogether) {
  psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, 1);
  EXPECT_EQ(read("=\x81\x40x\x81\x41", 256, 0), "\x81\x40x\x81\x41");
  EXPECT_EQ(cursor_offset(), 6u);
  // A second byte that is a quote ends a quoted value in place of the second byte.
  EXPECT_EQ(read("=\"\x81\"rest", 256, 0), "\x81");
  EXPECT_EQ(cursor_offset(), 3u);
  EXPECT_EQ(read("=\x81 rest", 256, 0), "\x81");  // unquoted: a blank second byte
  EXPECT_EQ(cursor_offset(), 2u);
  EXPECT_EQ(read("=\x81", 256, 0), "\x81");  // the text ends after the first byte
  EXPECT_EQ(cursor_offset(), 2u);
  // Bytes above 0x7F without class bit 0 are single characters in this encoding.
  EXPECT_EQ(read("=\xB1\xB2>", 256, 0), "\xB1\xB2");
  // A pair that would leave no room for the terminator is not written: size 6 entered in state 9
  // has the limit 4, so the pair would take bytes 4 and 5 and the terminator 6.
  psp_store_u8(OUT + 5, 0xAA);
  EXPECT_EQ(read("abcd\x81\x40", 6, 9), "abcd");
  EXPECT_EQ(psp_load_u8(OUT + 5), 0xAAu);
  EXPECT_EQ(cursor_offset(), 4u);
}

TEST_F(AttributeValueTest, HexColoursSkipNonDigits) {
  put(DL_HEX_COLOR_MARKER, "#");
  EXPECT_EQ(parse_color("#ff0000"), 0xFF0000u);
  EXPECT_EQ(parse_color("#fzf"), 0xFFu);
  EXPECT_EQ(parse_color("#"), 0u);
  EXPECT_EQ(parse_color("#123456789"), 0x23456789u);  // wraps at 32 bits
}

TEST_F(AttributeValueTest, ColourNamesAreFoldedAndLookedUpInOrder) {
  put(DL_HEX_COLOR_MARKER, "#");
  put(NAMES + 0x800, "red");
  put(NAMES + 0x810, "navy");
  put(NAMES + 0x820, "white");
  for (u32 i = 0; i < 147; ++i) {
    const u32 e = DL_COLOR_NAME_TABLE + DL_NAME_ENTRY_SIZE * i;
    psp_store_u32(e + DL_NAME_ENTRY_NAME, NAMES + 0x820);  // never matched: "white" with length 6
    psp_store_u8(e + DL_NAME_ENTRY_COMPARE_LENGTH, 6);
  }
  auto entry = [](u32 i, u32 name, u32 len, u32 r, u32 g, u32 b) {
    const u32 e = DL_COLOR_NAME_TABLE + DL_NAME_ENTRY_SIZE * i;
    psp_store_u32(e + DL_NAME_ENTRY_NAME, name);
    psp_store_u8(e + DL_NAME_ENTRY_COMPARE_LENGTH, len);
    psp_store_u8(e + DL_NAME_ENTRY_VALUE, r);
    psp_store_u8(e + DL_NAME_ENTRY_GREEN, g);
    psp_store_u8(e + DL_NAME_ENTRY_BLUE, b);
  };
  entry(3, NAMES + 0x800, 4, 0xFF, 0x01, 0x02);    // exact: the terminator is compared
  entry(146, NAMES + 0x810, 4, 0x00, 0x00, 0x80);  // the last entry is searched
  EXPECT_EQ(parse_color("RED"), 0xFF0102u);
  EXPECT_EQ(parse_color("navy"), 0x80u);
  EXPECT_EQ(parse_color("redx"), 0xFFFFFFFFu);
  EXPECT_EQ(parse_color("whit"), 0xFFFFFFFFu);
  EXPECT_EQ(parse_color(""), 0xFFFFFFFFu);
  entry(146, NAMES + 0x810, 2, 0x00, 0x00, 0x80);  // a prefix entry
  EXPECT_EQ(parse_color("nacho"), 0x80u);
  // A name longer than the frame's buffer is cut, not written past it.
  EXPECT_EQ(parse_color(std::string(300, 'q')), 0xFFFFFFFFu);
}

TEST_F(AttributeValueTest, NumbersByForm) {
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 2);
  psp_store_u8(DOC + DL_DOC_STATE_STYLE_SIZES + 2, 5);  // the current size
  psp_store_u8(DOC + DL_DOC_STATE_BASE_SIZE, 3);
  struct Case {
    const char* text;
    u32 reference;
    u32 value;
  } const cases[] = {
      {"5", 0, 5},      {"0", 0, 0},       {"x", 0, 5},            // one character
      {"+9", 0, 7},     {"+2", 0, 5},      {"+4", 0, 7},           // 3 + 4 = 7 is held at 7
      {"+3", 0, 6},     {"-4", 0, 1},      {"-2", 0, 1},           // 3 - 4 and 3 - 2 give 1
      {"-1", 0, 2},     {"-x", 0, 5},      {"+x", 0, 5},
      {"+12", 0, 4},    {"-5%", 0, 1},                              // only the digit after a sign
      {"50%", 200, 100}, {"50%", 0, 232},  {"1x5%", 0, 69},        // 15 * 464 / 100
      {"%", 0, 5},      {"120", 0, 120},   {"12px", 0, 12},
      {"", 0, 0},       {"ab", 0, 0},
      {"-50%", 0, 1},
      {"200%", 0xFFFFFFFEu, 0xFFFFFFFCu},                           // signed: -2 * 200 / 100
      {"33%", 0xFFFFFFFFu, 0},                                       // -33 / 100 truncates to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_number(c.text, c.reference), c.value);
  }
}

TEST_F(AttributeValueTest, AttributeNumberReadsIntoTheTokenBuffer) {
  put(TEXT, "=\"50%\" x");
  psp_store_u32(CURSOR_WORD, TEXT);
  reg(R_A0) = CURSOR_WORD;
  call(dt::dl_attr_number::address);
  EXPECT_EQ(reg(R_V0), 232u);
  EXPECT_EQ(text(DOC + DL_DOC_STATE_TOKEN_BUFFER), "50%");
  EXPECT_EQ(psp_load_u32(CURSOR_WORD), TEXT + 5);
  for (const char* s : {"width", "=", "= 7"}) {
    SCOPED_TRACE(s);
    put(DOC + DL_DOC_STATE_TOKEN_BUFFER, "99");
    put(TEXT, s);
    psp_store_u32(CURSOR_WORD, TEXT);
    reg(R_A0) = CURSOR_WORD;
    call(dt::dl_attr_number::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(AttributeValueTest, KeywordsAreFoldedIntoTheTokenBuffer) {
  put(NAMES + 0x800, "left");
  put(NAMES + 0x810, "center");
  put(NAMES + 0x820, "right");
  name_entry(0, NAMES + 0x800, 5, 1, 0, 0);
  name_entry(1, NAMES + 0x810, 3, 2, 0, 0);  // "cen" as a prefix
  name_entry(2, NAMES + 0x820, 6, 3, 0, 0);
  auto keyword = [&](u32 at, u32 count) {
    reg(R_A0) = at;
    reg(R_A1) = NAMES;
    reg(R_A2) = count;
    call(dt::dl_attr_keyword_value::address);
    return reg(R_V0);
  };
  put(TEXT, "LEFT");
  psp_store_u8(TEXT + 5, 'Z');  // bytes behind the terminator are not copied
  put(DOC + DL_DOC_STATE_TOKEN_BUFFER, "stale-stale");
  EXPECT_EQ(keyword(TEXT, 3), 1u);
  EXPECT_EQ(text(DOC + DL_DOC_STATE_TOKEN_BUFFER), "left");
  EXPECT_EQ(text(DOC + DL_DOC_STATE_TOKEN_BUFFER + 5), "-stale");
  put(TEXT, "Centre");
  EXPECT_EQ(keyword(TEXT, 3), 2u);
  put(TEXT, "right");
  EXPECT_EQ(keyword(TEXT, 2), 0u);            // only the first count entries
  EXPECT_EQ(keyword(TEXT, 0x10003), 3u);      // the count is taken as 16 bits
  EXPECT_EQ(keyword(TEXT, 0), 0u);
  put(TEXT, "middle");
  EXPECT_EQ(keyword(TEXT, 3), 0u);
  // In place: the text is the token buffer itself.
  put(DOC + DL_DOC_STATE_TOKEN_BUFFER, "RIGHT");
  EXPECT_EQ(keyword(DOC + DL_DOC_STATE_TOKEN_BUFFER, 3), 3u);
  EXPECT_EQ(text(DOC + DL_DOC_STATE_TOKEN_BUFFER), "right");
  // A text longer than the buffer is cut at 255 bytes.
  put(TEXT, std::string(400, 'L'));
  psp_store_u8(DOC + DL_DOC_STATE_TOKEN_BUFFER + 256, 0x5A);
  EXPECT_EQ(keyword(TEXT, 3), 0u);
  EXPECT_EQ(text(DOC + DL_DOC_STATE_TOKEN_BUFFER).size(), 255u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_TOKEN_BUFFER + 256), 0x5Au);
}

}  // namespace
