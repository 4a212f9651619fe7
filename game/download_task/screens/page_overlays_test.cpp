// The clip test on its own, and the page overlays: margin bars, the dim layer's exception and the
// fade sequence. The fills are fakes that record what reaches them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

// RECT is the start of four consecutive floats, x0, y0, x1, y1, which the clip test changes in
// place.
constexpr u32 STATE = 0x08C00000, RECT = 0x08C10000;

f32& freg(int r) { return guest_regs.f[r]; }

// One recorded fill: the colour from a0 and the corners x0, y0, x1, y1 from f12 to f15.
struct Fill {
  u32 colour;
  std::array<f32, 4> r;
};

// Points the screens at a private task state and fakes both fills. Layers drawn through
// dl_clip_rect_to_screen collect in fills in call order; the dim layer leaves no record there and
// is checked through calls(), which keeps counting for the whole test.
class PageOverlaysTest : public GuestTest {
 protected:
  std::vector<Fill> fills;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_fn(dt::dl_clip_rect_to_screen::address,
            [this] {
              // The registers are copied before the loop below overwrites them with NaN. A bar
              // that relied on a coordinate left over from the previous call would then record NaN
              // and fail its comparison.
              fills.push_back({reg(R_A0), {freg(12), freg(13), freg(14), freg(15)}});
              // a callee may change every caller-saved float register
              for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
            });
    fake_fn(dt::dl_fill_screen_dim::address, [] {});
  }
  // Passes the addresses of the corners and not their values, since the routine writes its clamps
  // back through them. Returns the visibility result; rect() then reads the corners as they were
  // left.
  u32 clip(std::array<f32, 4> r) {
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECT + 4 * i, r[i]);
    reg(R_A0) = RECT;
    reg(R_A1) = RECT + 4;
    reg(R_A2) = RECT + 8;
    reg(R_A3) = RECT + 12;
    call(dt::dl_clip_rect_visible::address);
    return reg(R_V0);
  }
  std::array<f32, 4> rect() const {
    return {psp_load_float(RECT), psp_load_float(RECT + 4), psp_load_float(RECT + 8), psp_load_float(RECT + 12)};
  }
  void overlays() { call(dt::dl_draw_page_overlays::address); }
  // Bit 0x200 turns the margin bars on and bit 0x1 turns the dim layer off.
  void flags(u16 f) { psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, f); }
};

TEST_F(PageOverlaysTest, ClipTestTrimsInPlaceAndKeepsEarlierClamps) {
  struct Case {
    std::array<f32, 4> in;
    u32 visible;
    std::array<f32, 4> out;
  };
  // The corners are handled in the order x0, x1, y0, y1, and a rejection returns at once. In the
  // second case x0 goes from -10 to 0, then x1 = -1 rejects, so y0 and y1 are not looked at.
  const Case cases[] = {
      {{-10, -10, 500, 300}, 1, {0, 0, 480, 272}},
      {{-10, 5, -1, 20}, 0, {0, 5, -1, 20}},      // x0's clamp stays
      {{480, 272, 0, 0}, 1, {480, 272, 0, 0}},    // the edges exactly pass
      {{500, 0, 600, 10}, 0, {500, 0, 600, 10}},  // rejected at once, nothing written
      {{300, 10, 200, 5}, 1, {300, 10, 200, 5}},  // never reordered
      {{5, -3, 10, -1}, 0, {5, 0, 10, -1}},       // y0's clamp stays
      {{5, 273, 10, 300}, 0, {5, 273, 10, 300}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clip(c.in), c.visible) << c.in[0] << "," << c.in[1];
    EXPECT_EQ(rect(), c.out) << c.in[0] << "," << c.in[1];
  }
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  EXPECT_EQ(clip({nan, nan, nan, nan}), 1u);  // a NaN is neither clamped nor rejected
  // NaN compares unequal to itself, so the array comparison used above could not check this case.
  for (f32 v : rect()) EXPECT_TRUE(std::isnan(v));
}

TEST_F(PageOverlaysTest, MarginBarsFillTheFourMargins) {
  flags(0x201);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_TOP, 30);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_BOTTOM, 6);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_LEFT, 8);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_RIGHT, 12);
  overlays();
  ASSERT_EQ(fills.size(), 4u);
  // The bottom bar starts at 272 - 6 = 266 and the right one at 480 - 12 = 468. The side bars run
  // from 30 to 266 only, so no bar overlaps another at the corners.
  const std::array<f32, 4> bars[] = {{0, 0, 480, 30}, {0, 30, 8, 266}, {0, 266, 480, 272}, {468, 30, 480, 266}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(fills[i].colour, 0xFF000001u);
    EXPECT_EQ(fills[i].r, bars[i]) << "bar " << i;
  }
  fills.clear();
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_TOP, 0);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_BOTTOM, 0);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_LEFT, 0);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_RIGHT, 0);
  overlays();
  EXPECT_EQ(fills.size(), 4u);  // empty bars are still issued
  EXPECT_EQ(calls(dt::dl_fill_screen_dim::address), 0u);
}

TEST_F(PageOverlaysTest, DimLayerUnlessOffOrExcepted) {
  struct Case {
    u16 flags;
    u8 option_box, text_entry, panel;
    bool dimmed;
  };
  // Only the exact combination 0, 2, 1 suppresses the layer while flag 0x1 is clear; each of the
  // last three cases changes one of those bytes and must dim again.
  const Case cases[] = {
      {0x0, 0, 0, 0, true}, {0x1, 0, 0, 0, false}, {0x0, 0, 2, 1, false},
      {0x0, 1, 2, 1, true}, {0x0, 0, 1, 1, true}, {0x0, 0, 2, 2, true},
  };
  // Running total of expected dim calls, as calls() is not reset between the cases.
  u32 n = 0;
  for (const Case& c : cases) {
    flags(c.flags);
    psp_store_u8(STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, c.option_box);
    psp_store_u8(STATE + DL_TASK_STATE_TEXT_ENTRY_REQUEST, c.text_entry);
    psp_store_u8(STATE + DL_TASK_STATE_PANEL_REQUEST, c.panel);
    overlays();
    if (c.dimmed) ++n;
    EXPECT_EQ(calls(dt::dl_fill_screen_dim::address), n) << c.flags << " " << int(c.option_box);
  }
  EXPECT_TRUE(fills.empty());
}

TEST_F(PageOverlaysTest, FadeStepsTowardZeroDrawingTheMatchingLayer) {
  // Keeps the dim layer out, and with bit 0x200 clear there are no bars, so every recorded fill
  // belongs to the fade.
  flags(0x1);
  psp_store_u8(STATE + DL_TASK_STATE_BUSY, 1);
  // fading out from -16: 0x10 first, 0xFF on the sixteenth call, then nothing
  psp_store_u8(STATE + DL_TASK_STATE_POINTER_HIDDEN, static_cast<u8>(-16));
  for (int i = 0; i < 17; ++i) overlays();
  ASSERT_EQ(fills.size(), 16u);
  // The counter steps before the alpha is taken: -16 becomes -15, -15 * 255 / 16 truncates to
  // -239, less 1 is -240, and its low byte is 0x10.
  EXPECT_EQ(fills[0].colour, 0x10000000u);
  EXPECT_EQ(fills[3].colour, 0x40000000u);
  EXPECT_EQ(fills[7].colour, 0x80000000u);
  EXPECT_EQ(fills[15].colour, 0xFF000000u);
  EXPECT_EQ(fills[0].r, (std::array<f32, 4>{0, 0, 480, 272}));
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_POINTER_HIDDEN), 0u);
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_BUSY), 1u);  // the switch is left on
  fills.clear();
  // fading in from 16
  psp_store_u8(STATE + DL_TASK_STATE_POINTER_HIDDEN, 16);
  for (int i = 0; i < 17; ++i) overlays();
  ASSERT_EQ(fills.size(), 16u);
  // On the positive side 16 becomes 15, and 15 * 255 / 16 truncates to 239, which is 0xEF. No 1 is
  // subtracted here, so the last layer has alpha 0.
  EXPECT_EQ(fills[0].colour, 0xEF000000u);
  EXPECT_EQ(fills[3].colour, 0xBF000000u);
  EXPECT_EQ(fills[14].colour, 0x0F000000u);
  EXPECT_EQ(fills[15].colour, 0x00000000u);
  fills.clear();
  // wrapped alphas above 16
  const u8 starts[][2] = {{17, 0xFF}, {18, 0x0E}};
  for (const auto& s : starts) {
    psp_store_u8(STATE + DL_TASK_STATE_POINTER_HIDDEN, s[0]);
    overlays();
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().colour, u32{s[1]} << 24) << int(s[0]);
  }
  // the switch off: the counter is not touched
  fills.clear();
  psp_store_u8(STATE + DL_TASK_STATE_BUSY, 0);
  psp_store_u8(STATE + DL_TASK_STATE_POINTER_HIDDEN, 5);
  overlays();
  EXPECT_TRUE(fills.empty());
  EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_POINTER_HIDDEN), 5u);
}

}  // namespace
