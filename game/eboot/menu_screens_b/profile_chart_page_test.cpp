// The profile viewer's bar-chart page as a log of its calls: the step indicator, the grid lines
// of the lower steps and the bars with their clipping, icons and shadowed values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 WINDOW = 0x08A90000;
constexpr u32 RECORD = 0x08AB0000;

std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ChartPageTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x09B22D70, 0x08A20000);
    for (u32 a = 0x09B05580; a < 0x09B055D0; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gl::lobby_msg_text::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::ui_emit_2d_state::address,
                                            ge::ui_text_block_centred_draw::address}) {
      fake_fn(a, [] {});
    }
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_ctx_fn(ge::ui_text_box_draw::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_fill_rect::address, "rect", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_draw_rgb::address, "icon", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
    const u32 SCALES[] = {100, 500, 1000, 5000};
    for (u32 k = 0; k < 4; ++k) psp_store_u32(0x089B85D0 + 4 * k, SCALES[k]);
    for (u32 i = 0; i < 11; ++i) {
      psp_store_u32(0x089B85A4 + 4 * i, 0x00102030 + i);
      psp_store_u32(0x089B83B8 + 8 * i, i);
      psp_store_u32(0x089B83B8 + 8 * i + 4, 300 + i);
    }
    psp_store_u32(0x089B81F8 + 4 * 2, 0x5151);
  }
  std::vector<std::string> draw(s8 step, s8 steps) {
    seen.clear();
    psp_store_u8(WINDOW + 16, static_cast<u8>(step));
    psp_store_u8(WINDOW + 29, static_cast<u8>(steps));
    reg(R_A0) = WINDOW;
    reg(R_A1) = RECORD;
    reg(R_A2) = 2;
    run(ge::profile_page_chart_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  static std::vector<std::string> matching(const std::vector<std::string>& l, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& x : l) {
      if (x.rfind(prefix, 0) == 0) out.push_back(x);
    }
    return out;
  }
};

TEST_F(ChartPageTest, StepIndicatorAndGrid) {
  std::vector<std::string> got = draw(0, 0);
  EXPECT_EQ(matching(got, "box"), std::vector<std::string>{"box 16 76 448 168 255 " + s(0x5151)});
  EXPECT_EQ(matching(got, "rect 50"), std::vector<std::string>{"rect 50 99 410 1 255 0 0"});  // the top line only
  got = draw(1, 2);
  EXPECT_EQ(matching(got, "box").size(), 2u);
  EXPECT_NE(std::find(got.begin(), got.end(), "sprite 342 50 53"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "printf 436 52 " + s(0x089B8588) + " 2 3"), got.end());
  // Step 3 (maximum 5000): the lines of 100 (y 237, below 229: dropped), 500 (225) and 1000 (211).
  got = draw(3, 3);
  EXPECT_EQ(matching(got, "rect 50"), (std::vector<std::string>{"rect 50 99 410 1 255 0 0", "rect 50 225 410 1 255 0 0",
                                                                 "rect 50 211 410 1 255 0 0"}));
  EXPECT_NE(std::find(got.begin(), got.end(), "printf 20 95 " + s(0x089B85A0) + " 5000 " + s(0xDEAD0009)), got.end());
}

TEST_F(ChartPageTest, Bars) {
  psp_store_u16(RECORD + 1576, 500);       // bar 0: the maximum of step 1
  psp_store_u16(RECORD + 1576 + 2, 0);     // bar 1: empty
  psp_store_u16(RECORD + 1576 + 4, 501);   // bar 2: clipped
  psp_store_u16(RECORD + 1576 + 6, 250);   // bar 3: half
  const std::vector<std::string> got = draw(1, 1);
  const std::vector<std::string> rects = matching(got, "rect");
  ASSERT_EQ(rects.size(), 2u + 11);  // the top line, step 0's grid line (y 211), the bars
  EXPECT_EQ(rects[2], "rect 58 99 20 140 " + s(0x10) + " " + s(0x20) + " " + s(0x30));       // x 56 + 2, width 24 - 4
  EXPECT_EQ(rects[3], "rect 95 239 20 0 " + s(0x10) + " " + s(0x20) + " " + s(0x31));
  EXPECT_EQ(rects[4], "rect 132 79 20 160 " + s(0x10) + " " + s(0x20) + " " + s(0x32));
  EXPECT_EQ(rects[5], "rect 169 169 20 70 " + s(0x10) + " " + s(0x20) + " " + s(0x33));
  const std::vector<std::string> icons = matching(got, "icon");
  ASSERT_EQ(icons.size(), 11u);
  EXPECT_EQ(icons[10], "icon 430 246 16 16 16 32 58 310");  // column 10: 56 + 370, + 4
  const std::vector<std::string> values = matching(got, "printf");
  // The shadow one pixel right and down in attribute 1, then the value: bar 1's label at 225,
  // bar 2's at 80.
  EXPECT_NE(std::find(values.begin(), values.end(), "printf 94 226 " + s(0x089B85A0) + " 0 " + s(0xDEAD0009)), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), "printf 93 225 " + s(0x089B85A0) + " 0 " + s(0xDEAD0009)), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), "printf 130 80 " + s(0x089B85A0) + " 501 " + s(0xDEAD0009)), values.end());
  // The chart's numbers in the small size; each value's shadow in attribute 1, the value in 0.
  const auto chart = std::find(got.begin(), got.end(), "box 16 76 448 168 255 " + s(0x5151));
  ASSERT_NE(chart, got.end());
  EXPECT_EQ(*(chart + 1), "pair 12 12");
  const auto shadow = std::find(got.begin(), got.end(), "printf 94 226 " + s(0x089B85A0) + " 0 " + s(0xDEAD0009));
  ASSERT_NE(shadow, got.end());
  EXPECT_EQ(*(shadow - 1), "attr 1");
  EXPECT_EQ(*(shadow + 1), "attr 0");
  // Step 0: bars 24 wide at the label x.
  const std::vector<std::string> wide = matching(draw(0, 0), "rect");
  EXPECT_EQ(wide[2].substr(0, 16), "rect 93 239 24 0");
}

}  // namespace
