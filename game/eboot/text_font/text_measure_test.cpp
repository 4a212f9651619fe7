// Measuring in columns with and without escape sequences, the full-width copy, the width
// classes and the pool copy of byte strings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
constexpr u32 TEXT = 0x099712C0;
constexpr u32 STRING = 0x08A00000;
constexpr u32 DEST = 0x08A01000;
constexpr u32 DECODER = 0x08A02000;

void put_bytes(u32 at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + s.size(), 0);
}

u32 seq_length(u32 b) {
  if (b == 0) return 0;
  if (b < 0x80) return 1;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF7) return 4;
  return 0;
}

class TextMeasureTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(TEXT_DECODER_PTR, DECODER);
    put_bytes(TILDE_STRING, "~");
    put_bytes(LINE_END_STRING, "\n");
    // A small UTF-8 decoder: the code at the cursor word a1, which it advances.
    fake_fn(eb::utf8_next_char::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER);
      u32 p = psp_load_u32(reg(R_A1));
      const u32 b = psp_load_u8(p);
      const u32 n = seq_length(b);
      u32 c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : 0;
      for (u32 i = 1; i < n; ++i) c = (c << 6) | (psp_load_u8(p + i) & 0x3F);
      if (b != 0) p += n == 0 ? 1 : n;
      psp_store_u32(reg(R_A1), p);
      reg(R_V0) = (b != 0 && (n == 0 || n == 4)) ? 63 : c;
    });
    fake_fn(eb::utf8_seq_length::address, [this] { reg(R_V0) = seq_length(reg(R_A1) & 0xFF); });
    fake_fn(eb::strstr::address, [this] {
      std::string needle;
      for (u32 q = reg(R_A1); psp_load_u8(q) != 0; ++q) needle += static_cast<char>(psp_load_u8(q));
      u32 found = 0;
      for (u32 p = reg(R_A0); psp_load_u8(p) != 0 && found == 0; ++p) {
        size_t i = 0;
        while (i < needle.size() && psp_load_u8(p + i) == static_cast<u8>(needle[i])) ++i;
        if (i == needle.size()) found = p;
      }
      reg(R_V0) = found;
    });
    // The escape parser for the sequences these tests use: C and B with digits, the literal
    // toggle and the tilde.
    fake_fn(eb::text_escape_parse::address, [this] {
      ++parses;
      const u32 p = reg(R_A1), type = psp_load_u8(p + 1), mode = reg(R_A3);
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_T0), 1u);
      u32 value = 0, next = p + 1;
      auto digits = [&](u32 base) {
        u32 q = p + 2, n = 0;
        while (q < p + 4 && psp_load_u8(q) >= '0' && psp_load_u8(q) <= '9') n = n * 10 + psp_load_u8(q++) - '0';
        value = base + n;
        next = q;
      };
      if (type == '%') value = mode == 0 ? 0x0800 : 0xFFFE, next = p + 2;
      else if (type == 'C' && mode == 0) digits(0x0100);
      else if (type == 'C') value = 0xFFFC, next = p + 4;
      else if (type == 'B' && mode == 0) digits(0x0400);
      else if (type == 'B') value = 0xFFFE, next = p + 4;
      else if (type == '~') value = mode == 0 ? 0 : 0xFFFF, next = mode == 0 ? p + 1 : p + 2;
      else value = mode == 0 ? 0 : 0xFFFF;
      psp_store_u16(reg(R_A2), value);
      reg(R_V0) = next;
    });
  }
  u32 measure(u32 address, const std::string& s) {
    put_bytes(STRING, s);
    reg(R_A0) = TEXT;
    reg(R_A1) = STRING;
    call(address);
    return reg(R_V0);
  }
  u32 parses = 0;
};

TEST_F(TextMeasureTest, LineWidthKeepsTheCallersRegisters) {
  // A stack that no earlier call left its saved registers on.
  for (u32 i = 4; i <= 256; i += 4) psp_store_u32(reg(R_SP) - i, 0xBAD0BAD0);
  EXPECT_EQ(measure(eb::text_line_width::address, "AB\nC"), 2u);
}

TEST_F(TextMeasureTest, WidthsCountColumns) {
  const std::pair<std::string, u32> whole[] = {
      {"", 0}, {"AB", 2}, {"\xE4\xB8\x80", 2}, {"A\xE3\x81\x82", 3}, {"\xEF\xBD\xB6", 1}, {"A\nB", 3}};
  for (auto& [s, w] : whole) EXPECT_EQ(measure(eb::text_string_width::address, s), w) << s;
  const std::pair<std::string, u32> line[] = {{"AB\nCDE", 2}, {"ABC", 3}, {"\nA", 0}, {"\xE4\xB8\x80" "A\nB", 3}};
  for (auto& [s, w] : line) EXPECT_EQ(measure(eb::text_line_width::address, s), w) << s;
  const std::pair<std::string, u32> first[] = {{"", 0}, {"A", 1}, {"\xE4\xB8\x80", 2}, {"\xEF\xBD\xB6", 1}};
  for (auto& [s, w] : first) EXPECT_EQ(measure(eb::text_first_char_width::address, s), w) << s;
  reg(R_A0) = TEXT;
  reg(R_A1) = 0;
  call(eb::text_first_char_width::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(TextMeasureTest, EscapedWidthsCorrectForSequences) {
  const std::pair<std::string, u32> whole[] = {
      {"~C01AB", 2},
      {"~%~C01~%AB", 6},  // inside the literal section the colour sequence counts as text
      {"~B12X", 3},       // an icon: four raw columns corrected to two
      {"A~~B", 3},
      {"plain", 5},
      {"AB~C", 4},        // a sequence cut short by the end: no correction past the terminator
      {"~C1", 3},
      {"~C01A\n~C02B", 3},
  };
  for (auto& [s, w] : whole) EXPECT_EQ(measure(eb::text_escaped_width::address, s), w) << s;
  const std::pair<std::string, u32> line[] = {
      {"~C01AB\n~C02CD", 2},  // the second line's sequence is not subtracted
      {"~C01AB", 6},          // no line feed: the missing line end ends the walk uncorrected
      {"~%~C01~%AB\nX", 6},
      {"AB\nCD", 2},
  };
  for (auto& [s, w] : line) EXPECT_EQ(measure(eb::text_escaped_line_width::address, s), w) << s;
}

TEST_F(TextMeasureTest, ByteLengthIsStrlenOfTheText) {
  fake_fn(eb::strlen::address, [this] { reg(R_V0) = reg(R_A0) + 1; });
  reg(R_A0) = TEXT;
  reg(R_A1) = STRING;
  call(eb::text_byte_length::address);
  EXPECT_EQ(reg(R_V0), STRING + 1);
  EXPECT_EQ(calls(eb::strlen::address), 1u);
}

TEST_F(TextMeasureTest, FullwidthCopyTurnsPrintableAscii) {
  for (u32 c = 0; c < 256; ++c)
    for (u32 k = 0; k < 3; ++k) psp_store_u8(FULLWIDTH_TABLE + 3 * c + k, static_cast<u8>(0xE0 + k + (c & 0x0F)));
  auto convert = [&](const std::string& s) {
    for (u32 i = 0; i < 64; ++i) psp_store_u8(DEST + i, 0xAA);
    put_bytes(STRING, s);
    reg(R_A0) = 0;
    reg(R_A1) = STRING;
    reg(R_A2) = DEST;
    call(eb::text_to_fullwidth_utf8::address);
    std::string out;
    for (u32 q = DEST; psp_load_u8(q) != 0 && q < DEST + 64; ++q) out += static_cast<char>(psp_load_u8(q));
    return out;
  };
  EXPECT_EQ(convert("0"), "\xE0\xE1\xE2");
  EXPECT_EQ(convert("a\nb"), "\xE1\xE2\xE3\n\xE2\xE3\xE4");
  EXPECT_EQ(convert(" ~"), "\xE0\xE1\xE2\xEE\xEF\xF0");
  EXPECT_EQ(convert("\x7F\x1F"), "\x7F\x1F");
  EXPECT_EQ(convert("\xC3\xA9\xE3\x81\x82"), "\xC3\xA9\xE3\x81\x82");
  EXPECT_EQ(convert("A\x80" "B"), "\xE1\xE2\xE3");  // an invalid lead byte ends the output
  EXPECT_EQ(convert("\xE3\x81"), "\xE3\x81");       // a sequence cut short stops at the terminator
  EXPECT_EQ(psp_load_u8(DEST + 2), 0u);
  EXPECT_EQ(convert(""), "");
}

TEST_F(TextMeasureTest, WidthClasses) {
  const std::pair<u32, u32> cases[] = {
      {0x0041, 1}, {0x00E9, 1}, {0x2026, 1}, {0x20AC, 1}, {0xFFFD, 1}, {0x3035, 1}, {0x3042, 0},
      {0x4E00, 0}, {0xFF01, 0}, {0x0391, 0}, {0xFF76, 2}, {0x0000, 1}, {0x024F, 1}, {0x0250, 0},
      {0x1FFF, 0}, {0x2000, 1}, {0x206F, 1}, {0x2070, 0}, {0x209F, 0}, {0x20A0, 1}, {0x20CF, 1},
      {0x20D0, 0}, {0x3034, 0}, {0x3036, 0}, {0xFF5F, 0}, {0xFF60, 2}, {0xFFDF, 2}, {0xFFE0, 0},
      {0xFFEF, 0}, {0xFFF0, 1}, {0xFFFF, 1}, {0x10041, 1}, {0x13042, 0}};
  for (auto [c, cls] : cases) {
    reg(R_A0) = TEXT;
    reg(R_A1) = c;
    call(eb::char_width_class::address);
    EXPECT_EQ(reg(R_V0), cls) << std::hex << c;
  }
}

TEST_F(TextMeasureTest, PoolAppendDecodesIntoThePool) {
  auto append = [&](const std::string& s, u32 flag) {
    put_bytes(STRING, s);
    reg(R_A0) = TEXT;
    reg(R_A1) = STRING;
    reg(R_A2) = flag;
    call(eb::text_pool_append::address);
  };
  auto pool = [](u32 offset) { return psp_load_u16(TEXT + TEXT_SYSTEM_POOL + offset); };
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x20);
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL + 0x20, 0x5555);
  append("", 1);
  EXPECT_EQ(pool(0x20), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x22u);
  append("A\xE3\x81\x82", 0x101);  // only the flag's low byte counts
  EXPECT_EQ(pool(0x22), 'A');
  EXPECT_EQ(pool(0x24), 0x3042u);
  EXPECT_EQ(pool(0x26), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x28u);

  // Shift-JIS: each code from the decoder goes through the code map.
  fake_fn(eb::sjis_next_char::address, [this] {
    const u32 p = psp_load_u32(reg(R_A1));
    psp_store_u32(reg(R_A1), p + 1);
    reg(R_V0) = 0x10000 | psp_load_u8(p);  // only the low halfword is the code
  });
  fake_fn(eb::sjis_code_to_unicode::address, [this] {
    EXPECT_EQ(reg(R_A0), DECODER);
    reg(R_V0) = 0x100 + reg(R_A1);
  });
  append("xy", 0);
  EXPECT_EQ(pool(0x28), 0x178u);
  EXPECT_EQ(pool(0x2A), 0x179u);
  EXPECT_EQ(pool(0x2C), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x2Eu);
  EXPECT_EQ(calls(eb::utf8_next_char::address), 2u);

  // Near the end: the first code fits, the rest land in the last slot, the zero ends it there.
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x2FFC);
  append("PQR", 1);
  EXPECT_EQ(pool(0x2FFC), 'P');
  EXPECT_EQ(pool(0x2FFE), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x2FFEu);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL + 0x3000), 0u);  // nothing past the pool
  // A string that just fits leaves the offset on the last slot.
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x2FFA);
  append("PQ", 1);
  EXPECT_EQ(pool(0x2FFA), 'P');
  EXPECT_EQ(pool(0x2FFC), 'Q');
  EXPECT_EQ(pool(0x2FFE), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x2FFEu);
}

}  // namespace
