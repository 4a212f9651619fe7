// The result pages' shared drawing: the centred line, the five background boxes in their order,
// and the value rating against a display record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/threshold_record.h"

namespace {

namespace ge = game::eboot;

// Runs three guest routines against fake callees and compares the calls they make, or the value
// they leave in V0, with fixed expectations. The fixture stores the menu context and text system
// addresses in global words first, so the routines can find them in guest memory. The two drawing
// tests read the calls back in order from the list named seen, while the rating test fills its own
// record.
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 RECORD = 0x08A70000;

class ResultPanelsTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
  }
};

TEST_F(ResultPanelsTest, CentredLine) {
  struct Case { u32 width, x; };
  // The expected x is 240 - 4 x width: width 2 gives 232 and width 61 gives -4. The last two
  // widths check that high bits drop out, since 0x10000005 still gives 240 - 20 = 220.
  const Case CASES[] = {{0, 240}, {2, 232}, {60, 0}, {61, 0xFFFFFFFC}, {0x20000000, 240}, {0x10000000 + 5, 220}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.width);
    fake_fn(ge::text_escaped_width::address, [this, c] {
      // A0 is junk on entry, so finding TEXT here shows that the routine loads the text system
      // from its global word.
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), 0x0A001234u);
      reg(R_V0) = c.width;
    });
    seen.clear();
    log_text_fn(ge::text_printf_layout::address, "line", {R_A1, R_A2, R_A3, R_T0});
    reg(R_A0) = 0xDEADBEEF;  // not read
    reg(R_A1) = 77;
    reg(R_A2) = 0x0A001234;
    run(ge::text_draw_centered::address);
    EXPECT_EQ(seen, std::vector<std::string>{"line " + std::to_string(static_cast<s32>(c.x)) + " 77 " +
                                             std::to_string(0x089A8870) + " " + std::to_string(0x0A001234)});
  }
}

TEST_F(ResultPanelsTest, BackgroundBoxesInOrder) {
  // Each box has four halfwords, eight bytes after the box before it. The second box is expected
  // ahead of the first, so reordering the draw calls fails the test.
  const u32 BOXES[] = {0x089A88C8, 0x089A88D0, 0x089A88D8, 0x089A88E0, 0x089A88E8};
  for (u32 b = 0; b < 5; ++b) {
    for (u32 f = 0; f < 4; ++f) psp_store_u16(BOXES[b] + 2 * f, static_cast<u16>(b * 10 + f + (f == 3 ? 0xFFF0 : 0)));
  }
  log_ctx_fn(ge::ge_texfilter_draw_by_kind::address, "filter", {R_A1});
  log_ctx_fn(ge::ui_text_box_draw_set64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
  run(ge::result_panels_draw::address);
  // Heights b x 10 + 3 - 16 as u16: zero-extended.
  EXPECT_EQ(seen, (std::vector<std::string>{"filter 0", "box 10 11 12 65533 255", "box 0 1 2 65523 255",
                                            "box 20 21 22 7 255", "box 30 31 32 17 255", "box 40 41 42 27 255"}));
}

TEST_F(ResultPanelsTest, ValueRating) {
  psp_store_u16(RECORD + THRESHOLD_RECORD_HIGH, 50);  // threshold
  psp_store_u16(RECORD + THRESHOLD_RECORD_MIDDLE, 100);  // upper bound
  psp_store_u16(RECORD + THRESHOLD_RECORD_LOW, static_cast<u16>(-20));  // lower bound
  struct Case { u32 value; u32 rating; };
  // Values from 100 up or from -20 down rate 2; between them, 50 and up rates 1 and the rest 0.
  const Case CASES[] = {
      {0, 0},                  // 0 only against the threshold: 0 < 50
      {49, 0}, {50, 1}, {99, 1}, {100, 2}, {101, 2},
      {0xFFFFFFEC, 2},         // -20, the lower bound
      {0xFFFFFFED, 0},         // -19
      {0x10032, 1},            // the low halfword only: 50
      {0x8000, 2},             // -32768
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    reg(R_A1) = RECORD;
    reg(R_A2) = c.value;
    run(ge::value_rating_get::address);
    EXPECT_EQ(reg(R_V0), c.rating);
  }
  // With a threshold of 0 or below a value of 0 rates 1, even outside the bounds.
  psp_store_u16(RECORD + THRESHOLD_RECORD_HIGH, 0);
  // A lower bound of 10 would put 0 in the outer range and rate it 2, so the expected 1 shows that
  // 0 skips the bounds.
  psp_store_u16(RECORD + THRESHOLD_RECORD_LOW, 10);
  reg(R_A1) = RECORD;
  reg(R_A2) = 0;
  run(ge::value_rating_get::address);
  EXPECT_EQ(reg(R_V0), 1u);
  psp_store_u16(RECORD + THRESHOLD_RECORD_HIGH, 1);
  run(ge::value_rating_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
