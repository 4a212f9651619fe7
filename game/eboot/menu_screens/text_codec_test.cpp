// The text codec routines: Shift-JIS to UTF-8 with its capacity rules, UTF-8 to 16-bit strings,
// the range checks, the 16-bit length and search, the lower-case test and the UTF-8 byte walk.
// The decoders and the encoder are faked over plain byte strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/text_codec.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CODEC = 0x08B00000;
constexpr u32 SOURCE = 0x08B10000;
constexpr u32 DEST = 0x08B20000;
constexpr u32 HAY = 0x08B30000;
constexpr u32 NEEDLE = 0x08B31000;

class TextCodecTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(TEXT_DECODER_PTR, CODEC);
    // The fake decoders take one byte a character; the encoder writes len(code) bytes 0xE0 + i,
    // where codes below 0x80 take 1 byte, below 0x800 two, else three.
    auto next = [this] {
      EXPECT_EQ(reg(R_A0), CODEC);  // the codec is handed on
      const u32 p = psp_load_u32(reg(R_A1));
      reg(R_V0) = psp_load_u8(p);
      if (reg(R_V0) != 0) psp_store_u32(reg(R_A1), p + 1);
    };
    fake_fn(eb::sjis_next_char::address, next);
    fake_fn(eb::utf8_next_char::address, next);
    fake_fn(eb::utf8_put_char::address, [this] {
      EXPECT_EQ(reg(R_A0), CODEC);
      const u32 code = reg(R_A2);
      const u32 len = code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
      const u32 p = psp_load_u32(reg(R_A1));
      for (u32 i = 0; i < len; ++i) psp_store_u8(p + i, len == 1 ? code : 0xE0 + i);
      psp_store_u32(reg(R_A1), p + len);
    });
    for (u32 i = 0; i < 64; ++i) psp_store_u8(DEST + i, 0xAA);
  }
  static void bytes(u32 at, const std::vector<u32>& b) {
    for (u32 i = 0; i < b.size(); ++i) psp_store_u8(at + i, b[i]);
  }
  static void units(u32 at, const std::vector<u32>& u) {
    for (u32 i = 0; i < u.size(); ++i) psp_store_u16(at + 2 * i, u[i]);
  }
  static std::vector<u32> out(u32 n) {
    std::vector<u32> o;
    for (u32 i = 0; i < n; ++i) o.push_back(psp_load_u8(DEST + i));
    return o;
  }
  static void map(u32 code, u32 point) { psp_store_u16(SJIS_UNICODE_TABLE + 2 * code, point); }
  u32 convert(u32 capacity) {
    reg(R_A0) = CODEC;
    reg(R_A1) = DEST;
    reg(R_A2) = capacity;
    reg(R_A3) = SOURCE;
    call(eb::sjis_to_utf8::address);
    return reg(R_V0);
  }
};

TEST_F(TextCodecTest, CodeToUnicode) {
  map(0x41, 0x41);
  map(0x82, 0x3042);
  struct Case {
    u32 code, point;
  };
  const Case cases[] = {{0, 0}, {0x41, 0x41}, {0x82, 0x3042}, {0x83, 63}, {0x10000, 63}, {0x10041, 0x41}};
  for (const Case& c : cases) {
    reg(R_A1) = c.code;
    call(eb::sjis_code_to_unicode::address);
    EXPECT_EQ(reg(R_V0), c.point) << c.code;
  }
}

TEST_F(TextCodecTest, SjisToUtf8DropsACharacterThatDoesNotFitWhole) {
  map('a', 'a');
  map('b', 0x3042);  // three bytes
  map('c', 'c');
  bytes(SOURCE, {'a', 'b', 'c', 'x', 0});  // 'x' has no mapping: '?'
  struct Case {
    u32 capacity, count;
    std::vector<u32> written;  // through the terminator; the rest stays 0xAA
  };
  const Case cases[] = {
      {0, 0, {0xAA}},
      {0xFFFFFFFF, 0, {0xAA}},
      {1, 0, {0}},
      {2, 1, {'a', 0}},
      {4, 1, {'a', 0, 0xAA}},  // three bytes need four of room
      {5, 2, {'a', 0xE0, 0xE1, 0xE2, 0}},
      {7, 4, {'a', 0xE0, 0xE1, 0xE2, 'c', '?', 0}},
      {20, 4, {'a', 0xE0, 0xE1, 0xE2, 'c', '?', 0, 0xAA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(DEST + i, 0xAA);
    EXPECT_EQ(convert(c.capacity), c.count);
    EXPECT_EQ(out(static_cast<u32>(c.written.size())), c.written);
  }
  // An empty source gives the terminator only.
  bytes(SOURCE, {0});
  for (u32 i = 0; i < 16; ++i) psp_store_u8(DEST + i, 0xAA);
  EXPECT_EQ(convert(20), 0u);
  EXPECT_EQ(out(2), (std::vector<u32>{0, 0xAA}));
}

TEST_F(TextCodecTest, Utf8ToU16StoresAtMostCapacityLessOne) {
  bytes(SOURCE, {'h', 'i', '!', 0});
  struct Case {
    u32 capacity, count;
    std::vector<u32> written;
  };
  const Case cases[] = {{0, 0, {0xAAAA}}, {0x80000000, 0, {0xAAAA}}, {1, 0, {0}},
                        {3, 2, {'h', 'i', 0}}, {9, 3, {'h', 'i', '!', 0, 0xAAAA}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(DEST + i, 0xAA);
    reg(R_A0) = CODEC;
    reg(R_A1) = DEST;
    reg(R_A2) = c.capacity;
    reg(R_A3) = SOURCE;
    call(eb::utf8_to_u16_string::address);
    EXPECT_EQ(reg(R_V0), c.count);
    for (u32 i = 0; i < c.written.size(); ++i) EXPECT_EQ(psp_load_u16(DEST + 2 * i), c.written[i]) << i;
  }
}

TEST_F(TextCodecTest, RangeChecks) {
  const u32 codes[] = {0, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (u32 code : codes) {
    reg(R_A1) = code;
    call(eb::code_fits_16_bits::address);
    EXPECT_EQ(reg(R_V0), code < 0x10000 ? 1u : 0u) << code;
    for (u32 address : std::initializer_list<u32>{eb::code_fits_31_bits::address, eb::utf8_code_valid::address}) {
      reg(R_A1) = code;
      call(address);
      EXPECT_EQ(reg(R_V0), code < 0x80000000u ? 1u : 0u) << code;
    }
  }
  const struct {
    u32 code, lower;
  } letters[] = {{64, 0}, {65, 0}, {90, 0}, {96, 0}, {97, 1}, {122, 1}, {123, 0}, {0x10061, 1}, {0xFFFF, 0}};
  for (const auto& l : letters) {
    reg(R_A1) = l.code;
    call(eb::is_ascii_lowercase::address);
    EXPECT_EQ(reg(R_V0), l.lower) << l.code;
  }
}

TEST_F(TextCodecTest, U16LengthAndFind) {
  units(HAY, {'a', 'b', 'a', 'b', 'c', 0});
  reg(R_A1) = HAY;
  call(eb::u16_string_length::address);
  EXPECT_EQ(reg(R_V0), 5u);
  reg(R_A1) = HAY + 10;
  call(eb::u16_string_length::address);
  EXPECT_EQ(reg(R_V0), 0u);
  u32 compared = 0;
  fake_fn(eb::memcmp::address, [&] {
    compared += 1;
    u32 differ = 0;
    for (u32 i = 0; i < reg(R_A2); ++i) differ |= psp_load_u8(reg(R_A0) + i) ^ psp_load_u8(reg(R_A1) + i);
    reg(R_V0) = differ;
  });
  struct Case {
    std::vector<u32> needle;
    u32 found;  // 0: not found, else the address
    u32 compares;
  };
  const Case cases[] = {
      {{'a', 'b', 0}, HAY, 1},           // the first occurrence
      {{'b', 'c', 0}, HAY + 6, 2},
      {{'a', 'b', 'c', 0}, HAY + 4, 2},
      {{'c', 'a', 0}, 0, 0},             // 'c' is last: too few units remain
      {{'x', 0}, 0, 0},
      {{0}, 0, 0},                       // an empty sought string is never found
      {{'a', 'b', 'a', 'b', 'c', 'd', 0}, 0, 0},  // longer than the searched string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needle.size() * 100 + c.needle[0]);
    units(NEEDLE, c.needle);
    compared = 0;
    reg(R_A0) = 0x1234;  // not passed on: the nested calls take the codec's word
    reg(R_A1) = HAY;
    reg(R_A2) = NEEDLE;
    call(eb::u16_string_find::address);
    EXPECT_EQ(reg(R_V0), c.found);
    EXPECT_EQ(compared, c.compares);
  }
  units(NEEDLE, {'a', 0});
  reg(R_A1) = HAY + 10;  // an empty searched string
  reg(R_A2) = NEEDLE;
  call(eb::u16_string_find::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(TextCodecTest, Utf8SequenceLength) {
  const u32 cases[][2] = {{0x00, 0}, {0x01, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2},
                          {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 0}, {0xFF, 0}, {0x141, 1}};
  for (const auto& c : cases) {
    reg(R_A1) = c[0];
    call(eb::utf8_sequence_length::address);
    EXPECT_EQ(reg(R_V0), c[1]) << c[0];
  }
}

TEST_F(TextCodecTest, Utf8ByteWalk) {
  struct Case {
    std::vector<u32> text;
    u32 total;
  };
  const Case cases[] = {
      {{0}, 0},
      {{'a', 'b', 0}, 2},
      {{'a', 0xC3, 0xA9, 0xE3, 0x81, 0x82, 0}, 6},
      {{0xF0, 0x9F, 0x98, 0x80, 'z', 0}, 5},
      {{'a', 0x80, 'b', 0}, 1},        // a stray continuation byte ends the walk
      {{'a', 0xE3, 0x81, 0, 'x', 0}, 3},  // cut short: only the bytes before the terminator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    bytes(SOURCE, c.text);
    reg(R_A0) = CODEC;
    reg(R_A1) = SOURCE;
    call(eb::utf8_string_bytes::address);
    EXPECT_EQ(reg(R_V0), c.total);
  }
}

}  // namespace
