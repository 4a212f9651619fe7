// The character routines: Shift-JIS to JIS codes, UTF-8 in and out, the cursor word advanced.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs the three character routines on bytes placed at TEXT, with CURSOR holding the guest address
// they read and then advance. read() and write() prepare memory and registers, make the call and
// return what was decoded or written, and the tests feed them tables of cases. The code point
// checks that the UTF-8 routines call are replaced by fakes, which also record a0 so that its
// passing through can be tested.
constexpr u32 CURSOR = 0x08B00000;  // the cursor word
constexpr u32 TEXT = 0x08B00100;

class TextCharsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The code point checks, as the menu code's routines answer.
    fake_fn(eb::code_point_is_bmp::address, [this] {
      // Remembers the a0 that reached the check, to be compared with the marker 0x1234 set by the
      // helpers.
      check_a0 = reg(R_A0);
      // Only the low byte is the answer. Bit 8 is set either way, so a caller that tested the
      // whole word would take 0x100 for true.
      reg(R_V0) = reg(R_A1) < 0x10000 ? 0x101 : 0x100;
    });
    fake_fn(eb::code_point_is_non_negative::address, [this] {
      check_a0 = reg(R_A0);
      reg(R_V0) = static_cast<s32>(reg(R_A1)) >= 0 ? 0x101 : 0x100;
    });
  }
  // Runs a reader on the bytes; returns v0 and the bytes consumed.
  std::pair<u32, u32> read(u32 address, std::vector<u32> bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(TEXT + i, bytes[i]);
    // A known byte after the text keeps a read past the end from depending on what an earlier case
    // left there.
    psp_store_u8(TEXT + bytes.size(), 0xAB);
    psp_store_u32(CURSOR, TEXT);
    reg(R_A0) = 0x1234;
    reg(R_A1) = CURSOR;
    call(address);
    return {reg(R_V0), psp_load_u32(CURSOR) - TEXT};
  }
  std::vector<u32> write(u32 code_point) {
    // The longest output is six bytes, so at least two of the eight filled bytes stay 0xEE and the
    // one at the final cursor can show that nothing more was written.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(TEXT + i, 0xEE);
    psp_store_u32(CURSOR, TEXT);
    reg(R_A0) = 0x1234;
    reg(R_A1) = CURSOR;
    reg(R_A2) = code_point;
    call(eb::utf8_put_char::address);
    std::vector<u32> out;
    for (u32 p = TEXT; p < psp_load_u32(CURSOR); ++p) out.push_back(psp_load_u8(p));
    EXPECT_EQ(psp_load_u8(psp_load_u32(CURSOR)), 0xEEu);  // no terminator
    return out;
  }
  u32 check_a0 = 0;
};

TEST_F(TextCharsTest, ShiftJisCharacters) {
  struct Case {
    std::vector<u32> bytes;
    u32 result, consumed;
  };
  // For 0x82 0xA0 the row starts as 2 * 130 - 257 = 3, the second byte gives cell 2 and moves the
  // row to 4, and adding 0x20 to each gives 0x2422. For 0xF0 0x40 row 7 is remapped to 1 and bit
  // 15 marks plane 2, giving 0xA121. A lone 0x80 uses up one byte, a bad second byte two.
  const Case CASES[] = {
      {{0x00}, 0, 1},          {{0x41}, 0x41, 1},       {{0x7F}, 0x7F, 1},       {{0xA0}, 0xA0, 1},
      {{0xDF}, 0xDF, 1},       {{0xFD}, 0xFD, 1},       {{0xFF}, 0xFF, 1},       {{0x80, 0x40}, 63, 1},
      {{0x82, 0xA0}, 0x2422, 2}, {{0x81, 0x40}, 0x2121, 2}, {{0x81, 0x7E}, 0x215F, 2}, {{0x81, 0x80}, 0x2160, 2},
      {{0x81, 0x9E}, 0x217E, 2}, {{0x81, 0x9F}, 0x2221, 2}, {{0x81, 0xFC}, 0x227E, 2}, {{0x9F, 0x40}, 0x5D21, 2},
      {{0xE0, 0x40}, 0x5F21, 2}, {{0xEF, 0xFC}, 0x7E7E, 2}, {{0x81, 0x00}, 63, 2},  {{0x81, 0x7F}, 63, 2},
      {{0x81, 0x3F}, 63, 2},   {{0x81, 0xFD}, 63, 2},
      {{0xF0, 0x40}, 0xA121, 2}, {{0xF0, 0x9F}, 0xA821, 2}, {{0xF1, 0x40}, 0xA921, 2}, {{0xF1, 0x9F}, 0xAA21, 2},
      {{0xF2, 0x40}, 0xA521, 2}, {{0xF2, 0x9F}, 0xAC21, 2}, {{0xF3, 0x40}, 0xAD21, 2}, {{0xF3, 0x9F}, 0xAE21, 2},
      {{0xF4, 0x40}, 0xAF21, 2}, {{0xF4, 0x9F}, 0xEE21, 2}, {{0xF5, 0x40}, 0xEF21, 2}, {{0xFC, 0xFC}, 0xFE7E, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bytes[0] << " " << (c.bytes.size() > 1 ? c.bytes[1] : 0));
    const auto [result, consumed] = read(eb::sjis_next_char::address, c.bytes);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(consumed, c.consumed);
  }
}

TEST_F(TextCharsTest, Utf8Reading) {
  struct Case {
    std::vector<u32> bytes;
    u32 result, consumed;
  };
  // An invalid lead byte uses up only itself, while a well-formed character beyond 0xFFFF uses up
  // all four bytes and still reads as '?'.
  const Case CASES[] = {
      {{0x00}, 0, 1},
      {{0x7F}, 0x7F, 1},
      {{0x80}, 63, 1},
      {{0xC0, 0x80}, 63, 1},
      {{0xC1, 0x80}, 63, 1},
      {{0xF5, 0x80}, 63, 1},
      {{0xC2, 0x80}, 0x80, 2},
      {{0xDF, 0xBF}, 0x7FF, 2},
      {{0xC3, 0x00}, 0xC0, 2},              // continuation bytes are not checked
      {{0xE3, 0x81, 0x82}, 0x3042, 3},
      {{0xE0, 0x80, 0x80}, 0, 3},           // overlong, as decoded
      {{0xED, 0xA0, 0x80}, 0xD800, 3},      // a surrogate, as decoded
      {{0xEF, 0xBF, 0xBF}, 0xFFFF, 3},
      {{0xF0, 0x9F, 0x98, 0x80}, 63, 4},
      {{0xF0, 0x80, 0x80, 0x80}, 0, 4},
      {{0xF4, 0x8F, 0xBF, 0xBF}, 63, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bytes[0]);
    const auto [result, consumed] = read(eb::utf8_next_char::address, c.bytes);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(check_a0, 0x1234u);
  }
  // The continuation loop entered with the cursor in v1, the code point in s0, the limit in t0:
  // the second byte of 0xE3 0x81 0x82 still to read.
  psp_store_u32(CURSOR, TEXT);
  // Earlier cases reused this memory, so the third byte is put back.
  psp_store_u8(TEXT + 2, 0x82);
  constexpr u32 HEAD = 0x08D00000;
  // The loop's exit restores ra and s0 from the routine's own frame, so the fake must open one of
  // the same size with the same offsets before it jumps in.
  fake_fn(HEAD, [] {
    kit::frame_open(16);
    kit::save(R_RA, 12);
    kit::save(R_S0, 8);
    guest_regs.r[R_V1] = TEXT + 2;
    // The state after one pass: 0xE3 leaves 0x23, and (0x23 << 6) | 1 is 0x8C1. That is not below
    // the limit 2048, so one more byte is read, giving 0x3042.
    guest_regs.r[R_S0] = 0x8C1;
    guest_regs.r[R_T0] = 2048;
    guest_regs.r[R_A1] = CURSOR;
    psp_dispatch(0x088164b0);
  });
  call(HEAD);
  EXPECT_EQ(reg(R_V0), 0x3042u);
  EXPECT_EQ(psp_load_u32(CURSOR), TEXT + 3);
}

TEST_F(TextCharsTest, Utf8Writing) {
  struct Case {
    u32 code_point;
    std::vector<u32> bytes;
  };
  // The cases sit on both sides of each length limit. For 0x3042 the count loop stops at two
  // continuation bytes, 0x82 and 0x81 are written from the end backwards, and the remaining 3
  // joins 0xE0 as the lead byte 0xE3. The last two values are negative as signed words and become
  // '?'.
  const Case CASES[] = {
      {0, {0x00}},
      {0x41, {0x41}},
      {0x7F, {0x7F}},
      {0x80, {0xC2, 0x80}},
      {0x7FF, {0xDF, 0xBF}},
      {0x800, {0xE0, 0xA0, 0x80}},
      {0x3042, {0xE3, 0x81, 0x82}},
      {0xFFFF, {0xEF, 0xBF, 0xBF}},
      {0x10000, {0xF0, 0x90, 0x80, 0x80}},
      {0x1FFFFF, {0xF7, 0xBF, 0xBF, 0xBF}},
      {0x200000, {0xF8, 0x88, 0x80, 0x80, 0x80}},
      {0x4000000, {0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}},
      {0x7FFFFFFF, {0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}},
      {0xFFFFFFFF, {0x3F}},
      {0x80000000, {0x3F}},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(write(c.code_point), c.bytes) << std::hex << c.code_point;
    EXPECT_EQ(check_a0, 0x1234u);
  }
}

}  // namespace
