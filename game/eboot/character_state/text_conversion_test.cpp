// UTF-8 and UTF-16: single code points through a text pointer, and the string converters with
// their size limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Checks the text routines by planting text and a pointer word in guest memory, calling by guest
// address and comparing the code point or count, the advanced pointer and the bytes written. The
// single-step tests go through the pointer at PP, which the routine moves on, while the string
// converters take destination, size in bytes and source in registers. Both replacement code points
// live in guest words that the fixture seeds first. Output areas are filled with a marker
// beforehand, so a write past the expected end shows up.
constexpr u32 PP = 0x08B00000;     // the word that holds the text pointer
constexpr u32 TEXT = 0x08B00100;
constexpr u32 DST = 0x08B01000;
constexpr u32 UTF8_REPL = 0x3F;    // '?'
constexpr u32 UTF16_REPL = 0xFFFD;

class TextConversionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The two replacements differ, so an expected value also tells which of the two words the
    // routine read.
    psp_store_u32(0x09A4F0C8, UTF8_REPL);
    psp_store_u32(0x09A4F0CC, UTF16_REPL);
  }
  // Writes just the listed values and adds no terminator; string cases must carry their own zero.
  static void bytes(u32 at, const std::vector<u32>& b) {
    for (std::size_t i = 0; i < b.size(); ++i) psp_store_u8(at + i, b[i]);
  }
  static void units(u32 at, const std::vector<u32>& u) {
    for (std::size_t i = 0; i < u.size(); ++i) psp_store_u16(at + 2 * i, u[i]);
  }
  u32 decode(u32 fn) {
    reg(R_A0) = PP;
    call(fn);
    return reg(R_V0);
  }
  // The size is in bytes for both directions, including the room for the terminator.
  u32 convert(u32 fn, u32 size, u32 src) {
    reg(R_A0) = DST;
    reg(R_A1) = size;
    reg(R_A2) = src;
    call(fn);
    return reg(R_V0);
  }
};

TEST_F(TextConversionTest, Utf16Decode) {
  struct Case { std::vector<u32> text; u32 code, advance; };
  // For 0xD83D 0xDE00 the low ten bits give 0x3D << 10 | 0x200 = 0xF600, and adding 0x10000 makes
  // 0x1F600. A high surrogate swallows a wrong partner (advance 4), while a lone low surrogate
  // takes only itself (advance 2).
  const Case cases[] = {
      {{0x0041}, 0x41, 2}, {{0x0000}, 0, 2}, {{0xFFFF}, 0xFFFF, 2}, {{0xD83D, 0xDE00}, 0x1F600, 4},
      {{0xDBFF, 0xDFFF}, 0x10FFFF, 4}, {{0xD800, 0x0041}, UTF16_REPL, 4}, {{0xDC00, 0x0041}, UTF16_REPL, 2},
      {{0xDFFF}, UTF16_REPL, 2}, {{0xD800, 0x0000}, UTF16_REPL, 2},   // the terminator is kept
  };
  for (const Case& c : cases) {
    units(TEXT, c.text);
    psp_store_u32(PP, TEXT);
    EXPECT_EQ(decode(eb::utf16_decode_next::address), c.code) << c.text[0];
    EXPECT_EQ(psp_load_u32(PP), TEXT + c.advance) << c.text[0];
  }
}

TEST_F(TextConversionTest, Utf16Encode) {
  struct Case { u32 code; std::vector<u32> want; };
  const Case cases[] = {
      {0x41, {0x41}}, {0xFFFF, {0xFFFF}}, {0x10000, {0xD800, 0xDC00}}, {0x1F600, {0xD83D, 0xDE00}},
      {0x10FFFF, {0xDBFF, 0xDFFF}}, {0x110000, {UTF16_REPL}}, {0xD800, {UTF16_REPL}}, {0xDFFF, {UTF16_REPL}},
  };
  for (const Case& c : cases) {
    psp_store_u32(PP, TEXT);
    // One unit more than the longest encoding, so the unit after the output can be checked for
    // being untouched.
    units(TEXT, {0xEEEE, 0xEEEE, 0xEEEE});
    reg(R_A0) = PP;
    reg(R_A1) = c.code;
    call(eb::utf16_encode_next::address);
    EXPECT_EQ(psp_load_u32(PP), TEXT + 2 * c.want.size()) << c.code;
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(psp_load_u16(TEXT + 2 * i), c.want[i]) << c.code;
    EXPECT_EQ(psp_load_u16(TEXT + 2 * c.want.size()), 0xEEEEu);
  }
  // A replacement that is itself not encodable is written as it is: not tested again.
  psp_store_u32(0x09A4F0CC, 0x12345);
  psp_store_u32(PP, TEXT);
  reg(R_A0) = PP;
  reg(R_A1) = 0xD800;
  call(eb::utf16_encode_next::address);
  // 0x12345 - 0x10000 is 0x2345; its upper bits, 8, give 0xD808 and its low ten, 0x345, give
  // 0xDF45.
  EXPECT_EQ(psp_load_u16(TEXT), 0xD808u);
  EXPECT_EQ(psp_load_u16(TEXT + 2), 0xDF45u);
}

TEST_F(TextConversionTest, Utf8Decode) {
  struct Case { std::vector<u32> text; u32 code, advance; };
  // Lead bytes 0xC2 to 0xF4 open a sequence; 0xC1 and 0xF5 sit just outside and are replaced one
  // byte at a time. For 0xE2 0x82 0xAC the value grows from 0x62 to 0x882, which is not below the
  // limit 0x800, so a third byte is taken and gives 0x20AC. A sequence cut by a zero stops on it:
  // 0xE2 0x82 0x00 advances 2, leaving the zero as the next character.
  const Case cases[] = {
      {{0x61}, 0x61, 1}, {{0x00}, 0, 1}, {{0x7F}, 0x7F, 1}, {{0xC3, 0xA9}, 0xE9, 2},
      {{0xC2, 0x80}, 0x80, 2}, {{0xDF, 0xBF}, 0x7FF, 2}, {{0xE2, 0x82, 0xAC}, 0x20AC, 3},
      {{0xEF, 0xBF, 0xBF}, 0xFFFF, 3}, {{0xF0, 0x9F, 0x98, 0x80}, 0x1F600, 4},
      {{0xF4, 0x8F, 0xBF, 0xBF}, 0x10FFFF, 4}, {{0xE0, 0x80, 0x80}, 0, 3},   // overlong, as decoded
      {{0xED, 0xA0, 0x80}, 0xD800, 3}, {{0xC3, 0x29}, 0xE9, 2},             // continuation untested
      {{0x80}, UTF8_REPL, 1}, {{0xC0, 0x80}, UTF8_REPL, 1}, {{0xC1}, UTF8_REPL, 1}, {{0xF5}, UTF8_REPL, 1},
      {{0xFF}, UTF8_REPL, 1}, {{0xE2, 0x82, 0x00}, UTF8_REPL, 2}, {{0xC3, 0x00}, UTF8_REPL, 1},
  };
  for (const Case& c : cases) {
    bytes(TEXT, c.text);
    psp_store_u32(PP, TEXT);
    EXPECT_EQ(decode(eb::utf8_decode_next::address), c.code) << c.text[0] << " " << c.text.size();
    EXPECT_EQ(psp_load_u32(PP), TEXT + c.advance) << c.text[0];
  }
}

TEST_F(TextConversionTest, Utf8Encode) {
  struct Case { u32 code; std::vector<u32> want; };
  // The rows sit on both sides of each length change: 0x7F/0x80, 0x7FF/0x800 and 0xFFFF/0x10000.
  // For 0x20AC the tail is built from the end, 0xAC then 0x82, and the remaining 2 joins the lead
  // mark 0xE0 as 0xE2.
  const Case cases[] = {
      {0x00, {0x00}}, {0x61, {0x61}}, {0x7F, {0x7F}}, {0x80, {0xC2, 0x80}}, {0x7FF, {0xDF, 0xBF}},
      {0x800, {0xE0, 0xA0, 0x80}}, {0x20AC, {0xE2, 0x82, 0xAC}}, {0xFFFF, {0xEF, 0xBF, 0xBF}},
      {0x10000, {0xF0, 0x90, 0x80, 0x80}}, {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
      {0x110000, {UTF8_REPL}}, {0xD800, {UTF8_REPL}}, {0xDFFF, {UTF8_REPL}},
  };
  for (const Case& c : cases) {
    psp_store_u32(PP, TEXT);
    // The longest form takes four bytes, so the fifth marker is always left to check.
    bytes(TEXT, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    reg(R_A0) = PP;
    reg(R_A1) = c.code;
    call(eb::utf8_encode_next::address);
    EXPECT_EQ(psp_load_u32(PP), TEXT + c.want.size()) << c.code;
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(psp_load_u8(TEXT + i), c.want[i]) << c.code;
    EXPECT_EQ(psp_load_u8(TEXT + c.want.size()), 0xEEu);
  }
}

TEST_F(TextConversionTest, Utf8ToUtf16) {
  struct Case { std::vector<u32> src; u32 size, count; std::vector<u32> want; };
  // Two bytes are kept for the terminator, so size 3 leaves room for no unit and size 4 for one.
  // At size 6 the pair needs four bytes with two left, and conversion ends there instead of trying
  // the following 0x62. The count is in characters: size 8 gives 2 although three units are
  // stored. A stray 0x80 yields the UTF-8 replacement, a decoded surrogate the UTF-16 one.
  const Case cases[] = {
      {{0x61, 0x62, 0x63, 0}, 100, 3, {0x61, 0x62, 0x63, 0}},
      {{0x61, 0x62, 0x63, 0}, 2, 0, {0}},
      {{0x61, 0x62, 0x63, 0}, 3, 0, {0}},
      {{0x61, 0x62, 0x63, 0}, 4, 1, {0x61, 0}},
      {{0x61, 0xF0, 0x9F, 0x98, 0x80, 0x62, 0}, 6, 1, {0x61, 0}},          // not split
      {{0x61, 0xF0, 0x9F, 0x98, 0x80, 0x62, 0}, 8, 2, {0x61, 0xD83D, 0xDE00, 0}},
      {{0xC3, 0xA9, 0x80, 0}, 100, 2, {0xE9, UTF8_REPL, 0}},
      {{0xED, 0xA0, 0x80, 0}, 100, 1, {UTF16_REPL, 0}},                    // a decoded surrogate
      {{0}, 2, 0, {0}},
  };
  for (const Case& c : cases) {
    bytes(TEXT, c.src);
    for (u32 i = 0; i < 16; ++i) psp_store_u16(DST + 2 * i, 0xEEEE);
    EXPECT_EQ(convert(eb::utf8_to_utf16::address, c.size, TEXT), c.count) << c.size;
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(psp_load_u16(DST + 2 * i), c.want[i]) << c.size;
    EXPECT_EQ(psp_load_u16(DST + 2 * c.want.size()), 0xEEEEu);
  }
  // Below two bytes not even the terminator fits, so the destination must stay untouched and a
  // caller cannot count on a terminated string.
  for (u32 size : {0u, 1u}) {
    psp_store_u16(DST, 0xEEEE);
    EXPECT_EQ(convert(eb::utf8_to_utf16::address, size, TEXT), 0u);
    EXPECT_EQ(psp_load_u16(DST), 0xEEEEu);
  }
}

TEST_F(TextConversionTest, Utf16ToUtf8) {
  struct Case { std::vector<u32> src; u32 size, count; std::vector<u32> want; };
  // One byte is kept for the zero, so 0x20AC needs size 4 and the pair needs size 5. In the 0xD83D
  // 0x41 row the 0x41 is consumed as the failed partner, so it is missing from the output and the
  // count is 2. Unreadable units become 0xFFFD, which is written as 0xEF 0xBF 0xBD.
  const Case cases[] = {
      {{0x61, 0x62, 0}, 100, 2, {0x61, 0x62, 0}},
      {{0x61, 0x62, 0}, 1, 0, {0}},
      {{0x61, 0x62, 0}, 2, 1, {0x61, 0}},
      {{0x20AC, 0x61, 0}, 3, 0, {0}},                 // three bytes do not fit in two
      {{0x20AC, 0x61, 0}, 4, 1, {0xE2, 0x82, 0xAC, 0}},
      {{0xD83D, 0xDE00, 0}, 5, 1, {0xF0, 0x9F, 0x98, 0x80, 0}},
      {{0xD83D, 0x41, 0x42, 0}, 100, 2, {0xEF, 0xBF, 0xBD, 0x42, 0}},
      {{0xD83D, 0}, 100, 1, {0xEF, 0xBF, 0xBD, 0}},    // ends at the terminator
  };
  for (const Case& c : cases) {
    units(TEXT, c.src);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(DST + i, 0xEE);
    EXPECT_EQ(convert(eb::utf16_to_utf8::address, c.size, TEXT), c.count) << c.size;
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(psp_load_u8(DST + i), c.want[i]) << c.size << " " << i;
    EXPECT_EQ(psp_load_u8(DST + c.want.size()), 0xEEu);
  }
  // Size 0 leaves no room for the zero byte, so nothing may be written.
  psp_store_u8(DST, 0xEE);
  EXPECT_EQ(convert(eb::utf16_to_utf8::address, 0, TEXT), 0u);
  EXPECT_EQ(psp_load_u8(DST), 0xEEu);
}

TEST_F(TextConversionTest, InnerEntriesFinishTheirStep) {
  // The decoders' and the encoder's inner steps, entered as the guest's own code may.
  psp_store_u32(PP, TEXT);
  bytes(TEXT, {0x41, 0xEE});
  reg(R_A0) = PP;
  reg(R_A1) = 0x42;
  call(0x088dd5a8);   // utf8_encode_next: one byte
  EXPECT_EQ(psp_load_u8(TEXT), 0x42u);
  EXPECT_EQ(psp_load_u8(TEXT + 1), 0xEEu);
  EXPECT_EQ(psp_load_u32(PP), TEXT + 1);
  psp_store_u32(PP, TEXT);
  reg(R_A0) = PP;
  // Takes the byte without looking at its class and sets t1 itself, so only a0 is needed; it reads
  // back the 0x42 stored above.
  call(0x088dd4fc);   // utf8_decode_next: one byte as it is
  EXPECT_EQ(reg(R_V0), 0x42u);
  EXPECT_EQ(psp_load_u32(PP), TEXT + 1);
  reg(R_A0) = PP;
  // This entry loads only the replacement and stores t1 as the new pointer, so t1 has to be set by
  // whoever jumps here; the odd distance of 3 shows that it is taken as given.
  reg(R_T1) = TEXT + 3;
  call(0x088dd500);   // utf8_decode_next: the replacement
  EXPECT_EQ(reg(R_V0), UTF8_REPL);
  EXPECT_EQ(psp_load_u32(PP), TEXT + 3);
  reg(R_A0) = PP;
  // Same contract in the UTF-16 decoder: t1 goes into the pointer word unchanged, and the code
  // point comes from the UTF-16 replacement word.
  reg(R_T1) = TEXT + 6;
  call(0x088dd44c);   // utf16_decode_next: the replacement
  EXPECT_EQ(reg(R_V0), UTF16_REPL);
  EXPECT_EQ(psp_load_u32(PP), TEXT + 6);
}

}  // namespace
