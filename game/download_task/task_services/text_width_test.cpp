// The width measures in half-width columns, bytewise mode, the width-bounded copy that never
// splits a character, and the mode text's append. The decoder, the classifier and the string
// routines are fakes that behave as their descriptions say.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// These tests drive the width measures, the bounded copy and the append through emulated registers
// and memory. SetUp replaces the routines they call with lambdas, which read their arguments from
// a0 to a2 and put any result in v0. Two fixture strings link the fakes to the tests: mode_text
// sets what the formatter produces, and traced keeps what the trace call received. The expected
// values follow from the fakes' own rules for decoding and width.
constexpr u32 TEXT = 0x08C00000, DEST = 0x08C01000;

u32 length(u32 at) {
  u32 n = 0;
  while (psp_load_u8(at + n) != 0) ++n;
  return n;
}

class TextWidthTest : public GuestTest {
 protected:
  // Holds the two lengths passed to the trace call, as "250,5", and stays empty if no trace is
  // made.
  std::string traced;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // Decodes two- and three-byte forms, so E3 81 82 gives 0x3042; any other first byte is
    // returned as its own value.
    fake_fn(dt::utf8_decode_char::address, [this] {
      const u32 b = psp_load_u8(reg(R_A0));
      u32 cp = b;
      if ((b & 0xE0) == 0xC0) cp = ((b & 0x1F) << 6) | (psp_load_u8(reg(R_A0) + 1) & 0x3F);
      else if ((b & 0xF0) == 0xE0)
        cp = ((b & 0x0F) << 12) | ((psp_load_u8(reg(R_A0) + 1) & 0x3F) << 6) | (psp_load_u8(reg(R_A0) + 2) & 0x3F);
      reg(R_V0) = 0xABCD0000 | cp;  // the callers keep the low 16 bits
    });
    // Class 0 means two columns. 0xD7 is wide and 0xE9 is not, though both take two bytes in
    // UTF-8, so a width derived from byte length would fail.
    fake_fn(dt::char_width_class_thunk::address, [this] {
      EXPECT_LT(reg(R_A0), 0x10000u);
      const u32 c = reg(R_A0);
      reg(R_V0) = c == 0xD7 || c >= 0x300 ? 0 : 1;
    });
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = length(reg(R_A0)); });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), DL_MODE_TEXT_FORMAT);
      // The format string's content is not used: the result is mode_text followed by the language
      // number, which lets a test choose its exact length.
      const std::string s = mode_text + std::to_string(reg(R_A2));
      put(reg(R_A0), s);
      reg(R_V0) = static_cast<u32>(s.size());
    });
    fake_fn(eb::printf::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_MODE_TEXT_TRACE);
      traced = std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2));
    });
    fake_fn(eb::strcat::address, [this] {
      const u32 end = reg(R_A0) + length(reg(R_A0));
      const u32 n = length(reg(R_A1));
      // The bound is inclusive so that the terminator is copied as well.
      for (u32 i = 0; i <= n; ++i) psp_store_u8(end + i, psp_load_u8(reg(R_A1) + i));
    });
  }
  // The formatter fake reads this at call time, so a test can change it after SetUp.
  std::string mode_text = "&m=";
  static void put(u32 at, const std::string& s) {
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  static std::string get(u32 at) {
    std::string s;
    for (u32 i = 0; psp_load_u8(at + i) != 0; ++i) s.push_back(static_cast<char>(psp_load_u8(at + i)));
    return s;
  }
  u32 width(u32 fn, const std::string& s) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    call(fn);
    return reg(R_V0);
  }
  std::string copy(const std::string& s, u32 limit, u32 unit) {
    put(TEXT, s);
    // The filler shows that the copy writes its own terminator, because the memcpy fake moves just
    // the counted bytes.
    for (u32 i = 0; i < 64; ++i) psp_store_u8(DEST + i, 0xEE);
    reg(R_A0) = DEST;
    reg(R_A1) = TEXT;
    reg(R_A2) = limit;
    reg(R_A3) = unit;
    call(dt::utf8_copy_to_width::address);
    EXPECT_EQ(reg(R_V0), 0u);
    return get(DEST);
  }
};

TEST_F(TextWidthTest, WidthsInHalfWidthColumns) {
  const std::pair<std::string, u32> cases[] = {
      {"", 0}, {"abcde", 5}, {"\xE3\x81\x82", 2}, {"\xC3\xA9", 1}, {"\xC3\x97", 2},
      {"a\xE3\x81\x82z", 4},
  };
  for (const auto& [s, w] : cases) {
    SCOPED_TRACE(s);
    psp_store_u8(DL_TEXT_ENCODING, 0);
    EXPECT_EQ(width(dt::utf8_display_width::address, s), w);
    EXPECT_EQ(width(dt::dl_text_width::address, s), w);
    // A nonzero encoding byte makes dl_text_width return the byte count, so the three-byte
    // character measures 3 instead of 2.
    psp_store_u8(DL_TEXT_ENCODING, 1);
    EXPECT_EQ(width(dt::dl_text_width::address, s), s.size());  // bytewise
    EXPECT_EQ(width(dt::utf8_display_width::address, s), w);    // not affected
  }
}

TEST_F(TextWidthTest, CopyKeepsTheLongestFittingPrefix) {
  EXPECT_EQ(copy("abcdefghijkl", 10, 1), "abcdefghi");  // effective limit 9
  EXPECT_EQ(copy("abcdefghijkl", 10, 2), "abcd");       // 2, 4, 6, 8; 10 > 8
  EXPECT_EQ(copy("", 10, 1), "");
  // For an empty source only the terminator is written, and the next byte keeps its filler.
  EXPECT_EQ(psp_load_u8(DEST + 1), 0xEEu);
  // The literal is split because "cd" would otherwise be read as more digits of the \x82 escape.
  EXPECT_EQ(copy("ab\xE3\x81\x82" "cd", 4, 1), "ab");       // the wide one would make 4 > 3
  // The effective limit is 4: "ab" and the wide character reach exactly 4, and 'c' would make 5.
  EXPECT_EQ(copy("ab\xE3\x81\x82" "cd", 5, 1), "ab\xE3\x81\x82");
  EXPECT_EQ(copy("ab\xE3\x81\x82" "cd", 6, 1), "ab\xE3\x81\x82" "c");
  // The effective limit is 2, so two characters fit. The copy counts bytes apart from columns and
  // takes 4 bytes for 2 columns.
  EXPECT_EQ(copy("\xC3\xA9\xC3\xA9\xC3\xA9", 3, 1), "\xC3\xA9\xC3\xA9");  // class 1, one column each
  EXPECT_EQ(copy("abc", 100, 8), "abc");
  // The first character already needs 2 columns against an effective limit of 1, so the result is
  // empty.
  EXPECT_EQ(copy("\xE3\x81\x82", 2, 1), "");
}

TEST_F(TextWidthTest, ModeTextIsAppendedOnlyWhenItFits) {
  psp_store_u32(DL_TEXT_LANGUAGE, 3);
  put(TEXT, std::string(250, 'x'));
  mode_text = "&m=0";  // with the 3: five characters, room 6 = 5 + 1
  reg(R_A0) = TEXT;
  call(dt::dl_append_mode_text::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(get(TEXT), std::string(250, 'x') + "&m=03");
  // The trace comes before the append, so the first number is the old length.
  EXPECT_EQ(traced, "250,5");
  // One more character leaves room for 5 where 6 are needed; the call then returns 0, changes
  // nothing and makes no trace.
  put(TEXT, std::string(251, 'x'));
  traced.clear();
  reg(R_A0) = TEXT;
  call(dt::dl_append_mode_text::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(get(TEXT), std::string(251, 'x'));
  EXPECT_TRUE(traced.empty());
  // With an empty prefix the appended text is just the language number, the shortest case here.
  mode_text = "";
  put(TEXT, std::string(255, 'x'));
  reg(R_A0) = TEXT;
  call(dt::dl_append_mode_text::address);  // "3" needs 2 places, 1 left
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
