// The record sheet's theme byte, zero-extended.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Checks that the theme getter returns the sheet's byte at offset 152 as an unsigned value and
// leaves its argument registers alone.
class SheetThemeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};

TEST_F(SheetThemeTest, ReturnsTheThemeByteZeroExtended) {
  constexpr u32 SHEET = 0x08A40000;
  for (u32 theme : {0u, 6u, 200u}) {
    psp_store_u8(SHEET + 152, theme);
    // Neighbouring bytes of 0xFF would show up in the result if the load were wider or misplaced.
    psp_store_u8(SHEET + 151, 0xFF);
    psp_store_u8(SHEET + 153, 0xFF);
    reg(R_A0) = 0x12345678;
    reg(R_A1) = SHEET;
    call(game::eboot::sheet_theme_get::address);
    EXPECT_EQ(reg(R_V0), theme);
    EXPECT_EQ(reg(R_A1), SHEET);
    EXPECT_EQ(reg(R_A0), 0x12345678u);
  }
}

}  // namespace
