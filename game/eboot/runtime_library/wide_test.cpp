// Wide characters to multibyte text: each character set, the JIS shift state across a string,
// counting without a destination, and limits that end inside a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 WCRTOMB_R = 0x08811520;
constexpr u32 WCSRTOMBS_R = 0x088115e0;
constexpr u32 REC = 0x08A00000;
constexpr u32 OUT = 0x08A10000;
constexpr u32 STATE = 0x08A20000;
constexpr u32 WIDE = 0x08A30000;
constexpr u32 CURSOR = 0x08A40000;

class WideTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    put(0x08910874, "UTF-8");
    put(0x0891087c, "SJIS");
    put(0x08910884, "EUCJP");
    put(0x0891088c, "JIS");
  }
  static void put(u32 at, const std::string& s) {
    for (std::size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  static std::string get(u32 at, u32 n) {
    std::string s;
    for (u32 i = 0; i < n; ++i) s.push_back(static_cast<char>(psp_load_u8(at + i)));
    return s;
  }
  s32 one(u32 w) {
    reg(R_A0) = REC;
    reg(R_A1) = OUT;
    reg(R_A2) = w;
    reg(R_A3) = STATE;
    call(WCRTOMB_R);
    return static_cast<s32>(reg(R_V0));
  }
  s32 string(const std::vector<u16>& units, u32 destination, u32 limit) {
    for (std::size_t i = 0; i < units.size(); ++i) psp_store_u16(WIDE + 2 * static_cast<u32>(i), units[i]);
    psp_store_u32(CURSOR, WIDE);
    reg(R_A0) = REC;
    reg(R_A1) = destination;
    reg(R_A2) = CURSOR;
    reg(R_A3) = limit;
    reg(R_T0) = STATE;
    call(WCSRTOMBS_R);
    return static_cast<s32>(reg(R_V0));
  }
};

TEST_F(WideTest, EncodingsOfOneCharacter) {
  struct Case {
    const char* charset;
    u32 w;
    s32 result;
    std::string bytes;
  };
  const Case CASES[] = {
      {"C", 0x5A7E, 1, "\x7E"},          {"", 0x5A7E, 1, "\x7E"},
      {"UTF-8", 0x7F, 1, "\x7F"},        {"UTF-8", 0x80, 2, "\xC2\x80"},
      {"UTF-8", 0x7FF, 2, "\xDF\xBF"},   {"UTF-8", 0x800, 3, "\xE0\xA0\x80"},
      {"UTF-8", 0xFFFF, 3, "\xEF\xBF\xBF"}, {"UTF-8", 0xD800, -1, ""},
      {"SJIS", 0x0041, 1, "A"},          {"SJIS", 0x82A0, 2, "\x82\xA0"},
      {"SJIS", 0xA0A0, -1, ""},          {"SJIS", 0x817F, -1, ""},
      {"EUCJP", 0xA4A2, 2, "\xA4\xA2"},  {"EUCJP", 0xA4A0, -1, ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.charset << " " << std::hex << c.w);
    put(CHARSET_NAME, c.charset);
    psp_store_u32(REC, 0);
    psp_store_u32(STATE, 7);
    EXPECT_EQ(one(c.w), c.result);
    if (c.result > 0) {
      EXPECT_EQ(get(OUT, static_cast<u32>(c.result)), c.bytes);
    }
    EXPECT_EQ(psp_load_u32(REC), c.result < 0 ? 138u : 0u);
    if (c.result < 0) {
      EXPECT_EQ(psp_load_u32(STATE), 0u);
    }
  }
}

TEST_F(WideTest, JisShiftsAcrossAString) {
  put(CHARSET_NAME, "JIS");
  EXPECT_EQ(string({'A', 0x2422, 'B', 0}, OUT, 100), 10);
  EXPECT_EQ(get(OUT, 10), std::string("A\x1B$B\x24\x22\x1B(BB"));
  EXPECT_EQ(psp_load_u32(STATE), 0u);   // the end restores single-byte mode
  EXPECT_EQ(psp_load_u32(CURSOR), 0u);  // and the cursor word is cleared
  // A shifted character that does not fit: the shift state as it was before it.
  psp_store_u32(STATE, 0);
  psp_store_u32(STATE + 4, 0);
  EXPECT_EQ(string({'A', 0x2422, 'B', 0}, OUT, 3), 1);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(STATE + 4), 0u);
}

TEST_F(WideTest, CountingAndLimits) {
  put(CHARSET_NAME, "UTF-8");
  EXPECT_EQ(string({0xE9, 'x', 0x20AC, 0}, 0, 0), 6);  // counted without the terminator
  EXPECT_EQ(psp_load_u32(CURSOR), WIDE);                // cursor untouched
  EXPECT_EQ(string({0x20AC, 0}, OUT, 3), 3);            // exactly the character
  EXPECT_EQ(get(OUT, 3), "\xE2\x82\xAC");
  EXPECT_EQ(string({'a', 0x20AC, 0}, OUT, 3), 1);       // stops before a character that does not fit
  EXPECT_EQ(psp_load_u32(CURSOR), WIDE + 2);            // naming the first one not converted
  EXPECT_EQ(string({'a', 0}, OUT, 0), 0);
  psp_store_u32(REC, 0);
  EXPECT_EQ(string({'a', 0xDC00, 0}, OUT, 10), -1);
  EXPECT_EQ(psp_load_u32(REC), 138u);
}

}  // namespace
