// The string routines: results, byte signedness, what each writes, and the case folding
// through the character-class table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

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

constexpr u32 S1 = 0x08A00001;  // odd on purpose: no routine may depend on alignment
constexpr u32 S2 = 0x08A01002;
constexpr u32 DST = 0x08A02003;

class StringsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 c = 'A'; c <= 'Z'; ++c) psp_store_u8(CHARACTER_CLASS_TABLE + c, 0x01);
    for (u32 c = 'a'; c <= 'z'; ++c) psp_store_u8(CHARACTER_CLASS_TABLE + c, 0x02);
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
  for (u32 a = STACK_TOP - 16; a < STACK_TOP; ++a) psp_store_u8(a, 0xAA);
  reg(R_S0) = 0x5EED0010;
  EXPECT_EQ(run(STRCAT, DST, S2), DST);
  EXPECT_EQ(get(DST, 11), std::string("hello, you\0", 11));
  EXPECT_EQ(psp_load_u32(STACK_TOP - 16), 0x5EED0010u);  // strcat's frame: s0 at +0, ra at +4
  EXPECT_EQ(psp_load_u32(STACK_TOP - 12), GuestTest::RETURN_POINT);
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

// The word scans run while the addresses are aligned: every alignment of both sides, every
// length up to a few words and every count give the byte-by-byte answers and write exactly the
// bytes the definitions write.
TEST_F(StringsTest, EveryAlignmentGivesTheByteByByteAnswers) {
  constexpr u32 A = 0x08A10000;
  constexpr u32 B = 0x08A11000;
  constexpr u32 D = 0x08A12000;
  const std::string source = "abcdefghijklmnopq";
  for (u32 da = 0; da < 4; ++da) {
    for (u32 sa = 0; sa < 4; ++sa) {
      for (u32 len = 0; len <= 13; ++len) {
        SCOPED_TRACE("destination +" + std::to_string(da) + ", source +" + std::to_string(sa) +
                     ", length " + std::to_string(len));
        const std::string s = source.substr(0, len);
        for (u32 i = 0; i < 24; ++i) psp_store_u8(B + i, '~');  // past the terminator: a byte searched for
        put(B + sa, s);
        put(D + da, std::string(40, 'X'));
        EXPECT_EQ(run(STRCPY, D + da, B + sa), D + da);
        EXPECT_EQ(get(D + da, 40), s + '\0' + std::string(40 - len - 1, 'X'));
        EXPECT_EQ(run(STRCHR, B + sa, 0), B + sa + len);
        EXPECT_EQ(run(STRCHR, B + sa, '~'), 0u);  // only past the terminator
        for (u32 i = 0; i < len; ++i) EXPECT_EQ(run(STRCHR, B + sa, 'a' + i), B + sa + i);
        for (u32 n = 0; n <= 22; ++n) {
          put(D + da, std::string(40, 'X'));
          run(STRNCPY, D + da, B + sa, n);
          std::string want = s.substr(0, n) + std::string(n > len ? n - len : 0, '\0');
          EXPECT_EQ(get(D + da, 40), want + std::string(40 - n, 'X')) << "strncpy n " << n;

          put(D + da, "xy");
          psp_store_u8(D + da + 3, 'Q');
          run(STRNCAT, D + da, B + sa, n);
          if (n == 0) {
            EXPECT_EQ(get(D + da, 4), std::string("xy\0Q", 4));
          } else {
            const std::string appended = "xy" + s.substr(0, n);
            EXPECT_EQ(get(D + da, static_cast<u32>(appended.size()) + 1), appended + '\0') << "strncat n " << n;
          }
        }
        // strncmp against a copy that differs in one byte, at each position and each count.
        for (u32 at = 0; at <= len; ++at) {
          std::string other = s;
          if (at < len) other[at] = static_cast<char>(other[at] + 1);
          else other += 'z';
          put(A + da, other);
          for (u32 n = 0; n <= len + 2; ++n) {
            const s32 want = n <= at ? 0 : static_cast<s32>(static_cast<u8>(at < len ? s[at] : 0)) -
                                               static_cast<s32>(static_cast<u8>(other[at]));
            EXPECT_EQ(static_cast<s32>(run(STRNCMP, B + sa, A + da, n)), want) << "strncmp at " << at << " n " << n;
          }
        }
      }
    }
  }
}

// A string that ends at the last byte of RAM: no word scan reads beyond the aligned word that
// holds the terminator (strncpy may, by its description, and is left out).
TEST_F(StringsTest, WordScansStopAtTheTerminatorsWord) {
  constexpr u32 RAM_END = 0x0A000000;
  constexpr u32 D = 0x08A12000;
  for (u32 len = 0; len <= 9; ++len) {
    SCOPED_TRACE(testing::Message() << "length " << len);
    const u32 s = RAM_END - 1 - len;
    put(s, std::string(len, 'q'));
    const u64 before = psp_bad_access_count();
    EXPECT_EQ(run(STRLEN, s), len);
    EXPECT_EQ(run(STRCHR, s, 0), RAM_END - 1);
    EXPECT_EQ(run(STRCHR, s, 'x'), 0u);
    EXPECT_EQ(run(STRCPY, D, s), D);
    EXPECT_EQ(run(STRCMP, s, D), 0u);
    EXPECT_EQ(run(STRNCMP, s, D, 40), 0u);
    put(D, "ab");
    run(STRNCAT, D, s, 40);
    EXPECT_EQ(get(D, 2 + len + 1), "ab" + std::string(len, 'q') + '\0');
    put(D + 0x100, "");
    run(STRNCAT, s, D + 0x100, 4);  // the destination's end found by the word scan
    EXPECT_EQ(psp_bad_access_count(), before);
  }
}

// Entered at an inner entry, a routine resumes that step from the registers: t0 and t1 the
// cursors, t2 the count left, t3 the search byte.
TEST_F(StringsTest, InnerEntriesResumeTheirOwnStep) {
  constexpr u32 D = 0x08A12000;
  put(D, "XXXXXXXXXX");
  reg(R_A0) = D;
  reg(R_T0) = D + 2;
  reg(R_T2) = 5;
  call(0x0880f268);  // strncpy's zero tail: five zeros at t0
  EXPECT_EQ(reg(R_V0), D);
  EXPECT_EQ(get(D, 8), std::string("XX\0\0\0\0\0X", 8));

  put(D, "XXXX");
  reg(R_A0) = D;
  reg(R_T0) = D;
  reg(R_T1) = D + 0x100;
  reg(R_T2) = 0;
  call(0x0880f21c);  // strncpy with its count used up: returns, writes nothing
  EXPECT_EQ(reg(R_V0), D);
  EXPECT_EQ(get(D, 4), "XXXX");

  put(S1, "aab");
  put(S2, "aac");
  reg(R_T0) = S1;
  reg(R_T1) = S2;
  reg(R_T2) = 3;
  call(0x0880f0cc);  // strncmp after an equal byte: counts it and compares on
  EXPECT_EQ(static_cast<s32>(reg(R_V0)), 'b' - 'c');
  reg(R_T0) = S1;
  reg(R_T1) = S2;
  reg(R_T2) = 1;
  call(0x0880f0cc);  // ... and stops when that was the last byte of the count
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_T0) = S1 + 2;
  reg(R_T1) = S2 + 2;
  call(0x0880f128);  // the difference at the cursors
  EXPECT_EQ(static_cast<s32>(reg(R_V0)), 'b' - 'c');

  put(D, "xxyx");
  psp_store_u8(D + 4, 0);
  reg(R_T0) = D;
  reg(R_T3) = 'y';
  call(0x0880ec70);  // strchr's word scan, the pattern built from t3
  EXPECT_EQ(reg(R_V0), D + 2);
  reg(R_T0) = D + 3;
  reg(R_T3) = 'y';
  call(0x0880ecfc);  // the bytes of the word from t0: the terminator comes first
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
