// The form control cases through dl_elem_draw: the buttons' spring-back, the label places, the
// input field's cut by bytes and by display columns, the mask text and the marks.
#include "game/download_task/screens/page_elements_fixture.h"

namespace {

using namespace page_elements_test;

class FormControlsTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    cases();
    // utf8_display_width counts one column per byte below 0x80 and two per 3-byte character.
    fake_fn(dt::utf8_display_width::address, [this] {
      u32 n = 0;
      for (u32 p = reg(R_A0); psp_load_u8(p) != 0;) {
        if (psp_load_u8(p) < 0x80) {
          n += 1, p += 1;
        } else {
          n += 2, p += 3;
        }
      }
      reg(R_V0) = n;
    });
    // The cut keeps whole characters while the width is at most a2 - a3.
    fake_fn(dt::dl_utf8_cut_to_width::address, [this] {
      const u32 limit = reg(R_A2) - reg(R_A3), unit = reg(R_A3);
      u32 used = 0, p = reg(R_A1), kept = 0;
      while (psp_load_u8(p) != 0) {
        const bool wide = psp_load_u8(p) >= 0x80;
        used += wide ? 2 * unit : unit;
        if (used > limit) break;
        p += wide ? 3 : 1;
        kept = p - reg(R_A1);
      }
      cut_limit = reg(R_A2);
      for (u32 i = 0; i < kept; ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      psp_store_u8(reg(R_A0) + kept, 0);
      reg(R_V0) = 0;
    });
  }
  u32 cut_limit = 0;
  void control(u32 kind, u32 st, const std::string& label) {
    element(kind, st, 20, 30, 100, 18);
    u8_at(DL_PROC_NODE_FONT_SIZE, 16);
    u32_at(DL_PROC_NODE_COLOUR, 0xFF0000FF);
    u32_at(DL_PROC_NODE_TARGET, text("caption"));
    u32_at(DL_PROC_NODE_TEXT_BUFFER, text(label));
  }
  void countdown(u32 v) { psp_store_u16(STATE + DL_TASK_STATE_ARROW_COUNTDOWN, v); }
};

TEST_F(FormControlsTest, PushButtonPressedReleasedAndSprungBack) {
  control(3, 1, "OK");
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 1);
  countdown(3);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_sprite_kind::address);
  EXPECT_EQ(drawn[0].colour, 9u);
  EXPECT_EQ(drawn[0].a1, 0u);
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{20, 30, 100, 18}));
  EXPECT_EQ(drawn[1].text, "OK");
  EXPECT_EQ(drawn[1].f[0], 23.0f);
  EXPECT_EQ(drawn[1].f[1], 32.0f);
  countdown(0);  // springs back in this very frame
  draw();
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), 0u);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 8u);
  EXPECT_EQ(drawn[1].f[0], 23.0f);
  // A one-character label stands at X0 + 6 on the released button, X0 + 3 on the pressed one.
  control(3, 1, "X");
  draw();
  EXPECT_EQ(drawn[1].f[0], 26.0f);
  countdown(1);
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 1);
  draw();
  EXPECT_EQ(drawn[1].f[0], 23.0f);
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
  draw();
  EXPECT_TRUE(drawn.empty());
}

TEST_F(FormControlsTest, ValueButtonStates) {
  control(8, 11, "x");
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 22u);
  EXPECT_EQ(drawn[1].text, "caption");
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 32.0f);
  u8_at(0, 12);
  countdown(2);
  draw();
  EXPECT_EQ(drawn[0].colour, 23u);
  EXPECT_EQ(psp_load_u8(ELEM), 12u);
  countdown(0);
  draw();
  EXPECT_EQ(drawn[0].colour, 23u);  // drawn pressed once
  EXPECT_EQ(psp_load_u8(ELEM), 11u);
  u8_at(0, 1);
  draw();
  EXPECT_TRUE(drawn.empty());
}

TEST_F(FormControlsTest, TextFieldCutByBytes) {
  psp_store_u8(DL_TEXT_ENCODING, 1);
  control(6, 1, "0123456789");  // need (10 + 2) * 16 / 2 = 96
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 7u);
  EXPECT_EQ(drawn[1].text, "0123456789");
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 33.0f);
  control(6, 1, "0123456789A");  // need 104: 100 / 8 - 2 = 10 bytes
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "0123456789");
  control(6, 1, "");
  draw();
  ASSERT_EQ(drawn.size(), 1u);  // the frame alone
  // A field narrower than its font: the count stays inside the text and the buffer.
  control(6, 1, "abcdef");
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 7);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "abcdef");
  u8_at(DL_PROC_NODE_FONT_SIZE, 1);  // h = 0
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "abcdef");
  control(6, 1, std::string(600, 'w'));
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 7);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, std::string(479, 'w'));
}

TEST_F(FormControlsTest, TextFieldCutByColumns) {
  psp_store_u8(DL_TEXT_ENCODING, 0);
  control(6, 1, "0123456789A");  // 11 columns: need 96
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "0123456789A");
  control(6, 1, "0123456789AB");  // 12 columns: need 104, cut to 84 / 8 = 10
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "0123456789");
  EXPECT_EQ(cut_limit, 92u);
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 33.0f);
  const std::string wide = "\xE3\x81\x82";
  control(6, 1, wide + wide + wide + wide + wide + wide);  // 12 columns, 16 pixels each
  draw();
  EXPECT_EQ(drawn[1].text, wide + wide + wide + wide + wide);
  control(6, 1, "01234567890");  // 11 columns, width 96: exactly the need
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 96.0f);
  draw();
  EXPECT_EQ(drawn[1].text, "01234567890");
  control(6, 1, "01234567890");  // 11 columns, width 95.9: 95 < 96
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 95.9f);
  draw();
  EXPECT_NE(drawn[1].text, "01234567890");
}

TEST_F(FormControlsTest, MaskedFieldShowsTheMaskText) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(DL_MASK_TEXT + i, '*');
  control(7, 1, "");
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, 7u);
  control(7, 1, "secret that is long");
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "****");
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 33.0f);
}

TEST_F(FormControlsTest, MarksShowTheirIcons) {
  struct Case {
    u32 kind, on, icon;
  } const CASES[] = {{10, 0, 24}, {10, 1, 25}, {10, 2, 24}, {11, 0, 26}, {11, 1, 27}, {11, 2, 26}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.on);
    control(c.kind, 1, "");
    u8_at(DL_PROC_NODE_PICTURE_STATUS, c.on);
    draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].fn, dt::dl_draw_icon::address);
    EXPECT_EQ(drawn[0].colour, c.icon);
    EXPECT_EQ(drawn[0].f[0], 20.0f);
    EXPECT_EQ(drawn[0].f[1], 30.0f);
  }
}

}  // namespace
