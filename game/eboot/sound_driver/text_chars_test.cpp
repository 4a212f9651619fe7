// The character advance and the raised-capital test over the whole range the test looks at.
#include <gtest/gtest.h>

#include <set>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

class TextCharsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
};

TEST_F(TextCharsTest, AdvanceIsHalvedForHalfWidth) {
  // 0x1F3 is cut to its low byte 0xF3 = 243, and half of that, rounded down, is 121 = 0x79. The
  // half-width indication is tested as a whole word, so 0x100 counts as set although its low byte
  // is 0.
  struct Case {
    u32 half, advance, expected;
  } const CASES[] = {{1, 0x1F3, 0x79}, {0, 0x1F3, 0xF3}, {0x100, 16, 8}, {0, 0, 0}, {1, 1, 0}, {0, 0xFF, 0xFF}};
  for (const Case& c : CASES) {
    reg(R_A1) = 'A', reg(R_A2) = c.half, reg(R_A3) = c.advance;
    call(eb::text_char_advance::address);
    EXPECT_EQ(reg(R_V0), c.expected) << c.half << " " << c.advance;
  }
}

TEST_F(TextCharsTest, AccentedCapitals) {
  std::set<u32> raised;
  for (u32 c = 0xC0; c <= 0xDD; ++c) {
    if (c != 0xC7 && c != 0xD7) raised.insert(c);
  }
  for (u32 c : {0x0100u, 0x0112u, 0x011Au, 0x0128u, 0x012Au, 0x014Cu, 0x0160u, 0x0168u, 0x016Au, 0x016Eu,
                0x0178u, 0x017Du, 0x01CDu, 0x01CFu, 0x01D1u, 0x01D3u}) {
    raised.insert(c);
  }
  // 0xC0 to 0xDD are 30 codes, less the two left out, plus 16 from the list: 28 + 16 = 44. A
  // duplicate in the list would make the set smaller.
  ASSERT_EQ(raised.size(), 44u);
  for (u32 c = 0; c < 0x300; ++c) {
    reg(R_A1) = c;
    call(eb::char_is_accented_capital::address);
    ASSERT_EQ(reg(R_V0), raised.count(c) ? 1u : 0u) << std::hex << c;
  }
  // 0x10C0 would pass if only the low byte were tested, and 0x101D3 passes because it is cut to
  // 0x01D3.
  for (u32 c : {0x10C0u, 0x101D3u, 0xFFFFu}) {  // all 16 bits count; bits above them do not
    reg(R_A1) = c;
    call(eb::char_is_accented_capital::address);
    EXPECT_EQ(reg(R_V0), c == 0x101D3 ? 1u : 0u) << std::hex << c;
  }
}

}  // namespace
