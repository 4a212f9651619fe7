// Character extraction by index: Shift-JIS and UTF-8 byte strings, and escaped message texts
// counted as they are shown (tilde pairs, icons, inserted numbers, colours, the literal marker).
#include <gtest/gtest.h>

#include <string>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Handed over in a0 as the TextSystem; the strings, output and resume word below sit in separate
// ranges so that one write cannot disturb another.
constexpr u32 TEXT = 0x099712C0;
constexpr u32 STRING = 0x08A00000;
constexpr u32 OUT = 0x08A01000;
constexpr u32 WORD = 0x08A02000;

u32 utf8_length(u32 b) {
  if (b == 0) return 0;
  if (b < 0x80) return 1;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF7) return 4;
  return 0;
}

class TextCharAtTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The decoder address only has to be loadable: the fakes below never read through it.
    psp_store_u32(TEXT_DECODER_PTR, 0x08A20000);
    fake_fn(eb::utf8_sequence_length::address, [this] { reg(R_V0) = utf8_length(reg(R_A1) & 0xFF); });
    // Steps the pointer word at a1 past one character, taking a stray byte as one long but staying
    // put on the terminating zero. Only three-byte sequences are decoded to a code; any other
    // character yields its first byte.
    fake_fn(eb::utf8_next_char::address, [this] {
      const u32 p = psp_load_u32(reg(R_A1));
      const u32 b = psp_load_u8(p);
      const u32 n = b == 0 ? 0 : utf8_length(b) ? utf8_length(b) : 1;
      reg(R_V0) = n == 3 ? ((b & 0xF) << 12) | ((psp_load_u8(p + 1) & 0x3F) << 6) | (psp_load_u8(p + 2) & 0x3F) : b;
      psp_store_u32(reg(R_A1), p + n);
    });
    // Ignores the format and writes the third argument in decimal. The loop runs to i == size so
    // that the terminating zero is written too.
    fake_fn(eb::sprintf::address, [this] {
      const std::string s = std::to_string(reg(R_A2));
      for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(reg(R_A0) + static_cast<u32>(i), i < s.size() ? s[i] : 0);
    });
    // Counts bytes up to the zero, not characters.
    fake_fn(eb::utf8_string_bytes::address, [this] {
      u32 n = 0;
      for (u32 p = reg(R_A1); psp_load_u8(p) != 0; ++p) ++n;
      reg(R_V0) = n;
    });
  }

  static void put(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(STRING + static_cast<u32>(i), static_cast<u8>(s[i]));
    psp_store_u8(STRING + static_cast<u32>(s.size()), 0);
  }
  static std::string out() {
    std::string s;
    // The limit of 8 keeps a missing terminator from running the read on through memory.
    for (u32 p = OUT, c; (c = psp_load_u8(p)) != 0 && s.size() < 8; ++p) s += static_cast<char>(c);
    return s;
  }

  // The word at WORD is both input and output here: it holds the string's address before the call
  // and the resume address after it.
  u32 extract(u32 index, u32 flag) {
    psp_store_u32(WORD, STRING);
    // Filled with 'X' so that a terminator the routine failed to write shows up as extra
    // characters in out().
    psp_store_u32(OUT, 0x58585858);
    reg(R_A0) = TEXT;
    reg(R_A1) = index;
    reg(R_A2) = OUT;
    reg(R_A3) = WORD;
    reg(R_T0) = flag;
    call(eb::text_char_extract::address);
    return reg(R_V0);
  }

  u32 char_at(u32 index) {
    // text_char_at takes the text in a3 and only writes this word, so it starts at 0 rather than
    // at the string.
    psp_store_u32(WORD, 0);
    psp_store_u32(OUT, 0x58585858);
    reg(R_A0) = TEXT;
    reg(R_A1) = index;
    reg(R_A2) = OUT;
    reg(R_A3) = STRING;
    reg(R_T0) = WORD;
    call(eb::text_char_at::address);
    return reg(R_V0);
  }
};

TEST_F(TextCharAtTest, ExtractByIndex) {
  struct Case {
    std::string text;
    u32 flag, index, result;
    std::string out;
    u32 resume;
  };
  // For "\x80" at index 1, the first pass raises the count to 1 with length 0, the second matches
  // and copies nothing, so the resume offset stays 0. A lone lead byte "\x82" is cut to one byte
  // yet still reports full width. Flag 0x101 is masked to 1 and so selects UTF-8.
  const Case cases[] = {
      {"\x82\xa0" "b", 0, 0, 1, "\x82\xa0", 2},  {"\x82\xa0" "b", 0, 1, 0, "b", 3},
      {"\x82\xa0" "b", 0, 2, 4, "", 3},          {"\x82", 0, 0, 1, "\x82", 1},
      {"\x82", 0, 1, 4, "", 1},                  {"", 0, 0, 4, "", 0},
      {"a\xe3\x81\x82" "c", 1, 1, 1, "\xe3\x81\x82", 4}, {"a\xe3\x81\x82" "c", 1, 2, 0, "c", 5},
      {"a\xe3\x81\x82" "c", 1, 9, 4, "", 5},     {"\x80" "b", 1, 0, 0, "", 0},
      {"\x80" "b", 1, 1, 0, "", 0},              {"a\xe3\x81", 1, 1, 1, "\xe3\x81", 3},
      {"a\xe3\x81", 1, 2, 4, "", 3},             {"ab", 0x101, 1, 0, "b", 2},
  };
  for (const Case& c : cases) {
    put(c.text);
    EXPECT_EQ(extract(c.index, c.flag), c.result) << c.text << " " << c.index;
    EXPECT_EQ(out(), c.out) << c.text << " " << c.index;
    EXPECT_EQ(psp_load_u32(WORD), STRING + c.resume) << c.text << " " << c.index;
  }
  put("abc");
  // 0xFFFF sign-extends to -1, while the count runs 0, 1, 2, 3 and meets the end of "abc" first.
  EXPECT_EQ(extract(0xFFFF, 1), 4u) << "a negative index is never reached";
}

TEST_F(TextCharAtTest, ShownCharacters) {
  struct Case {
    std::string text;
    u32 index, result;
    std::string out;
    u32 resume;
  };
  // In "~A1z" the inserted number fills indexes 0 to 2, all resuming at offset 3 after the escape,
  // and z is index 3. In "a~C07b" the colour adds nothing, so b is index 1. After "~%" the tildes
  // are ordinary characters, one index each.
  const Case cases[] = {
      {"AB", 1, 0, "B", 2},           {"AB", 2, 4, "", 2},          {"~~x", 0, 0, "~", 2},
      {"~~x", 1, 0, "x", 3},          {"~B12X", 0, 2, "\x0c", 4},   {"~B12X", 1, 0, "X", 5},
      {"a~C07b", 1, 0, "b", 6},       {"a~C07b", 2, 4, "", 6},      {"~%~~", 0, 0, "~", 3},
      {"~%~~", 1, 0, "~", 4},         {"~A1z", 0, 0, "5", 3},       {"~A1z", 2, 0, "0", 3},
      {"~A1z", 3, 0, "z", 4},         {"~qz", 0, 0, "q", 2},        {"\xe3\x81\x82", 0, 1, "\xe3\x81\x82", 3},
      {"\x80", 0, 0, "", 0},          {"\x80", 3, 0, "", 0},        {"~", 0, 4, "", 1},
  };
  for (const Case& c : cases) {
    put(c.text);
    EXPECT_EQ(char_at(c.index), c.result) << c.text << " " << c.index;
    EXPECT_EQ(out(), c.out) << c.text << " " << c.index;
    EXPECT_EQ(psp_load_u32(WORD), STRING + c.resume) << c.text << " " << c.index;
  }
}

}  // namespace
