// The string routines: results, byte signedness, what each writes, and the case folding
// through the character-class table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 STRLEN = 0x0880edf8;
constexpr u32 STRCPY = 0x0880ed70;
constexpr u32 STRCAT = 0x0880eb4c;
constexpr u32 STRNCPY = 0x0880f178;
constexpr u32 STRNCAT = 0x0880ef34;
constexpr u32 STRCMP = 0x0880ed04;
constexpr u32 STRNCMP = 0x0880eff8;
constexpr u32 STRNCASECMP = 0x0880ee10;
constexpr u32 STRCHR = 0x0880ebf0;
constexpr u32 STRRCHR = 0x0880f32c;
constexpr u32 STRSTR = 0x0880f394;
constexpr u32 CLASS_TABLE = 0x089101a5;

constexpr u32 S1 = 0x08A00001;  // odd on purpose: no routine may depend on alignment
constexpr u32 S2 = 0x08A01002;
constexpr u32 DST = 0x08A02003;

class StringsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 c = 'A'; c <= 'Z'; ++c) psp_store_u8(CLASS_TABLE + c, 0x01);
    for (u32 c = 'a'; c <= 'z'; ++c) psp_store_u8(CLASS_TABLE + c, 0x02);
  }
  static void put(u32 at, const std::string& s) {
    for (std::size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  static std::string get(u32 at, u32 n) {
    std::string s;
    for (u32 i = 0; i < n; ++i) s.push_back(static_cast<char>(psp_load_u8(at + i)));
    return s;
  }
  u32 run(u32 routine, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    return reg(R_V0);
  }
};

TEST_F(StringsTest, LengthCopyAndConcatenate) {
  put(S1, "hello");
  EXPECT_EQ(run(STRLEN, S1), 5u);
  put(S2, "");
  EXPECT_EQ(run(STRLEN, S2), 0u);
  put(DST, "xxxxxxxxxx");
  EXPECT_EQ(run(STRCPY, DST, S1), DST);
  EXPECT_EQ(get(DST, 8), std::string("hello\0xx", 8));
  put(S2, ", you");
  EXPECT_EQ(run(STRCAT, DST, S2), DST);
  EXPECT_EQ(get(DST, 11), std::string("hello, you\0", 11));
}

TEST_F(StringsTest, BoundedCopyAndConcatenate) {
  put(S1, "abc");
  put(DST, "XXXXXXXX");
  EXPECT_EQ(run(STRNCPY, DST, S1, 6), DST);  // shorter source: zero tail up to n
  EXPECT_EQ(get(DST, 8), std::string("abc\0\0\0XX", 8));
  put(DST, "XXXXXXXX");
  run(STRNCPY, DST, S1, 2);  // n filled: no terminator
  EXPECT_EQ(get(DST, 4), "abXX");

  put(DST, "ab");
  psp_store_u8(DST + 3, 'Q');
  EXPECT_EQ(run(STRNCAT, DST, S1, 0), DST);
  EXPECT_EQ(get(DST, 4), std::string("ab\0Q", 4));
  run(STRNCAT, DST, S1, 2);
  EXPECT_EQ(get(DST, 5), std::string("abab\0", 5));
  run(STRNCAT, DST, S1, 9);
  EXPECT_EQ(get(DST, 8), std::string("ababab" "c\0", 8));
}

TEST_F(StringsTest, ComparisonsTakeBytesUnsigned) {
  struct Case {
    u32 routine;
    std::string a, b;
    u32 n;
    s32 expected;
  };
  const Case CASES[] = {
      {STRCMP, "abc", "abc", 0, 0},
      {STRCMP, "a", "\xE9", 0, 0x61 - 0xE9},  // -136
      {STRCMP, "ab", "abc", 0, -'c'},
      {STRNCMP, "abcx", "abcy", 3, 0},
      {STRNCMP, "abcx", "abcy", 4, 'x' - 'y'},
      {STRNCMP, "a", "b", 0, 0},
      {STRNCMP, "ab", "ab", 10, 0},
      {STRNCASECMP, "ABC", "abd", 3, 0x63 - 0x64},
      {STRNCASECMP, "ABC", "abd", 2, 0},
      {STRNCASECMP, "Hello", "hello", 9, 0},
      {STRNCASECMP, "abc", "ab", 5, 'c'},
      {STRNCASECMP, "x", "y", 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a + " vs " + c.b);
    put(S1, c.a);
    put(S2, c.b);
    EXPECT_EQ(static_cast<s32>(run(c.routine, S1, S2, c.n)), c.expected);
  }
}

TEST_F(StringsTest, CharacterSearches) {
  put(S1, "banana");
  EXPECT_EQ(run(STRCHR, S1, 'n'), S1 + 2);
  EXPECT_EQ(run(STRCHR, S1, 0x16E), S1 + 2);  // low 8 bits only
  EXPECT_EQ(run(STRCHR, S1, 0), S1 + 6);
  EXPECT_EQ(run(STRCHR, S1, 'z'), 0u);
  EXPECT_EQ(run(STRRCHR, S1, 'a'), S1 + 5);
  EXPECT_EQ(run(STRRCHR, S1, 'b'), S1);
  EXPECT_EQ(run(STRRCHR, S1, 0), S1 + 6);
  EXPECT_EQ(run(STRRCHR, S1, 'q'), 0u);
}

TEST_F(StringsTest, SubstringSearch) {
  struct Case {
    std::string hay, needle;
    s32 at;  // -1: not found
  };
  const Case CASES[] = {
      {"hello world", "world", 6}, {"hello", "", 0}, {"", "", 0}, {"", "a", -1},
      {"aaab", "aab", 1},          {"abc", "abcd", -1}, {"abcabc", "cab", 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.hay + " / " + c.needle);
    put(S1, c.hay);
    put(S2, c.needle);
    EXPECT_EQ(run(STRSTR, S1, S2), c.at < 0 ? 0u : S1 + static_cast<u32>(c.at));
  }
}

}  // namespace
