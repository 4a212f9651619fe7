// strtol: white space, signs, bases and prefixes, the end pointer and overflow.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 STRTOL = 0x0880f5e4;
constexpr u32 CURRENT_REENT = 0x0880b368;
constexpr u32 REC = 0x08A00000;
constexpr u32 TEXT = 0x08A10001;
constexpr u32 END = 0x08A20000;

class StrtolTest : public GuestTest {
 protected:
  // strtol takes its record from the faked call, so the range error lands in REC, where the cases
  // read it back as the first word. Characters given no class here, such as the signs and the
  // terminator, must read as class 0 for the digit loop to stop at them.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(CURRENT_REENT, [] { guest_regs.r[R_V0] = REC; });
    for (u32 c : {' ', '\t', '\n'}) psp_store_u8(CHARACTER_CLASS_TABLE + c, 0x08);
    for (u32 c = '0'; c <= '9'; ++c) psp_store_u8(CHARACTER_CLASS_TABLE + c, 0x04);
    for (u32 c = 'A'; c <= 'Z'; ++c) psp_store_u8(CHARACTER_CLASS_TABLE + c, 0x01);
    for (u32 c = 'a'; c <= 'z'; ++c) psp_store_u8(CHARACTER_CLASS_TABLE + c, 0x02);
  }
};

TEST_F(StrtolTest, Conversions) {
  // end is the offset from TEXT of the first character not consumed; it is 0 when no digit was
  // taken, even after skipped spaces, a sign or a 0x prefix.
  struct Case {
    std::string text;
    u32 base, value, end, error;
  };
  // The limits in base 10: 0x80000000 divides into cutoff 214748364 and remainder 8, so a final 8
  // is accepted after a minus and 9 clamps; for positive numbers the remainder is 7.
  const Case CASES[] = {
      {" +42", 10, 42, 4, 0},
      {"\t-17x", 10, 0xFFFFFFEF, 4, 0},
      {"0755", 0, 0755, 4, 0},
      {"0x1aF", 0, 0x1AF, 5, 0},
      {"0X10", 16, 16, 4, 0},
      {"0xg", 0, 0, 0, 0},           // no hexadecimal digit after the prefix
      {"12a", 10, 12, 2, 0},          // a letter at or above the base ends the number
      {"zz", 36, 35 * 36 + 35, 2, 0},
      {"", 10, 0, 0, 0},
      {"  -", 10, 0, 0, 0},
      {"2147483647", 10, 0x7FFFFFFF, 10, 0},
      {"2147483648", 10, 0x7FFFFFFF, 10, 34},
      {"-2147483648", 10, 0x80000000, 11, 0},
      {"-2147483649", 10, 0x80000000, 11, 34},
      {"99999999999999999999z", 10, 0x7FFFFFFF, 20, 34},  // overflow keeps consuming digits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    for (std::size_t i = 0; i <= c.text.size(); ++i) psp_store_u8(TEXT + static_cast<u32>(i), i < c.text.size() ? c.text[i] : 0);
    // Only an overflow writes the error word, so a 34 from an earlier case would otherwise
    // persist.
    psp_store_u32(REC, 0);
    reg(R_A0) = TEXT;
    reg(R_A1) = END;
    reg(R_A2) = c.base;
    call(STRTOL);
    EXPECT_EQ(reg(R_V0), c.value);
    EXPECT_EQ(psp_load_u32(END), TEXT + c.end);
    EXPECT_EQ(psp_load_u32(REC), c.error);
  }
  psp_store_u32(END, 0x1234);  // no end pointer: nothing stored
  reg(R_A0) = TEXT;
  reg(R_A1) = 0;
  reg(R_A2) = 10;
  call(STRTOL);
  EXPECT_EQ(psp_load_u32(END), 0x1234u);
}

}  // namespace
