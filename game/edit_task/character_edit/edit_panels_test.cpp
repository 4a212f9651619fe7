// The centred text of the edit screen's panels: the string's width measured, its x moved left by
// half of it. The panels themselves are tested through edit_screen_draw.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/edit_task/edit_screen_layout.h"

namespace {

using namespace edit_test;

constexpr u32 TEXTS = 0x090D0000;

class EditPanelsTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    note(eb::text_escaped_width::address, "measure", 2, [this] {
      // in edit_text_centred's 48-byte frame, its caller's ra at +0x20
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 48);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 0x20), GuestTest::RETURN_POINT);
      reg(R_V0) = results["cells"];
    });
    note(eb::text_printf_layout::address, "printf", 5);
  }
};

TEST_F(EditPanelsTest, CentredTextArithmetic) {
  struct Case {
    u32 x, cells, width, expected;
  };
  const Case cases[] = {
      {240, 10, 14, 205},     // 240 - (7 x 10) / 2
      {240, 0, 14, 240},      // an empty string stays at the centre
      {240, 3, 15, 230},      // 15 / 2 = 7 cells of half width: 240 - 21 / 2
      {10, 10, 14, 0xFFE7},   // 10 - 35, masked to 16 bits
      {240, 4, 0x1FFFE, 242}, // the width as a signed halfword: 240 - ((-2 >> 1) x 4 >> 1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    seen.clear();
    results["cells"] = c.cells;
    reg(R_A0) = 0xBAD;
    reg(R_A1) = c.x;
    reg(R_A2) = 77;
    reg(R_A3) = 0x09510000;
    reg(R_T0) = c.width;
    call(et::edit_text_centred::address);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.front(), "measure " + signed_text(TEXTS) + " " + signed_text(0x09510000));
    EXPECT_EQ(seen.back(), "printf " + signed_text(TEXTS) + " " + std::to_string(c.expected) + " 77 " +
                               signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT) + " " + signed_text(0x09510000));
  }
}

}  // namespace
