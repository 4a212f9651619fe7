// The line drawers through the real clip test, the view fill and the view outline. The flat fills
// are fakes that record every rectangle and colour.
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

constexpr u32 STATE = 0x08C00000;

f32& freg(int r) { return guest_regs.f[r]; }

struct Fill {
  u32 colour;
  std::array<f32, 4> r;
};

// Keeps two records: rects for the flat fills made by the lines and the outline, clipped for what
// the view fill hands to the screen clip routine. The line tests run the module's own
// dl_clip_rect_visible, which is not faked.
class ViewLinesTest : public GuestTest {
 protected:
  std::vector<Fill> rects, clipped;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    // A callee may change every caller-saved float register: the fakes leave them NaN.
    fake_fn(dt::dl_fill_rect::address, [this] {
      // The corners must be taken before spoil(), which overwrites f12 to f15 as well.
      rects.push_back(take());
      spoil();
    });
    // No spoiling here: the view fill reaches this routine by a tail call and reads no register
    // afterwards.
    fake_fn(dt::dl_clip_rect_to_screen::address, [this] { clipped.push_back(take()); });
  }
  static void spoil() {
    // With f0 to f19 lost after each fill, the outline passes only if it reloads the corners from
    // its frame for every side.
    for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
  }
  static Fill take() { return {guest_regs.r[R_A0], {freg(12), freg(13), freg(14), freg(15)}}; }
  // Margins are signed 16-bit values, so a test may pass negative ones, which move the limits
  // outside the screen.
  void margins(s16 top, s16 bottom, s16 left, s16 right, u16 flags) {
    psp_store_u16(STATE + DL_TASK_STATE_MARGIN_TOP, static_cast<u16>(top));
    psp_store_u16(STATE + DL_TASK_STATE_MARGIN_BOTTOM, static_cast<u16>(bottom));
    psp_store_u16(STATE + DL_TASK_STATE_MARGIN_LEFT, static_cast<u16>(left));
    psp_store_u16(STATE + DL_TASK_STATE_MARGIN_RIGHT, static_cast<u16>(right));
    psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, flags);
  }
  // Loads the arguments as the drawers expect them: colour in a0, then left, top, right and bottom
  // in f12 to f15.
  void run(u32 address, u32 colour, std::array<f32, 4> r) {
    reg(R_A0) = colour;
    for (int i = 0; i < 4; ++i) freg(12 + i) = r[static_cast<size_t>(i)];
    call(address);
  }
};

TEST_F(ViewLinesTest, LinesAreClippedThenWidenedByOnePixel) {
  struct Case {
    u32 fn;
    std::array<f32, 4> in;
    bool drawn;
    std::array<f32, 4> out;
  };
  // The extra pixel is added after clipping. A horizontal line from -10 to 600 is first held to 0
  // to 480, then its bottom goes from 20 to 21. The last four lines lie wholly off one side of the
  // 480 by 272 screen, one for each side.
  const Case cases[] = {
      {dt::dl_draw_hline::address, {10, 20, 100, 20}, true, {10, 20, 100, 21}},
      {dt::dl_draw_vline::address, {30, 5, 30, 50}, true, {30, 5, 31, 50}},
      {dt::dl_draw_hline::address, {-10, 20, 600, 20}, true, {0, 20, 480, 21}},
      {dt::dl_draw_vline::address, {40, -10, 40, 300}, true, {40, 0, 41, 272}},
      {dt::dl_draw_vline::address, {481, 5, 481, 50}, false, {}},
      {dt::dl_draw_hline::address, {10, -2, 100, -1}, false, {}},
      {dt::dl_draw_hline::address, {10, 273, 100, 273}, false, {}},
      {dt::dl_draw_vline::address, {-5, 5, -1, 50}, false, {}},
  };
  size_t n = 0;
  for (const Case& c : cases) {
    run(c.fn, 0xFF102030, c.in);
    if (!c.drawn) {
      // A rejected line must leave the number of fills as it was.
      EXPECT_EQ(rects.size(), n) << c.in[0] << "," << c.in[1];
      continue;
    }
    ASSERT_EQ(rects.size(), ++n);
    EXPECT_EQ(rects.back().colour, 0xFF102030u);
    EXPECT_EQ(rects.back().r, c.out) << c.in[0] << "," << c.in[1];
  }
}

TEST_F(ViewLinesTest, ViewFillKeepsToMarginsAndViewAndFadesAlpha) {
  struct Case {
    u16 flags;
    s16 top, bottom, left, right;
    u32 colour;
    std::array<f32, 4> in;
    bool drawn;
    u32 out_colour;
    std::array<f32, 4> out;
  };
  // In the first case the margins give the limits 8, 30, 480 - 8 = 472 and 272 - 6 = 266, and the
  // small view ends at the same place: 8 + 464 and 30 + 236. In the fifth, negative margins put
  // the margin limits at 600 and 472, so the large view decides: -150 + 584 = 434 and -100 + 380 =
  // 280. Flag 0x4 has no effect there because 0x2 is clear. Alpha is masked with 0x60, not set to
  // it, so 0xFF becomes 0x60 but 0x80 becomes 0.
  const Case cases[] = {
      {0x6, 30, 6, 8, 8, 0xFF000000, {0, 0, 480, 272}, true, 0x60000000, {8, 30, 472, 266}},
      {0x6, 0, 0, 0, 0, 0x80FFFFFF, {1, 2, 3, 4}, true, 0x00FFFFFF, {1, 2, 3, 4}},
      {0x2, 10, 0, 4, 0, 0xFF123456, {0, 0, 480, 400}, true, 0x60123456, {4, 10, 468, 272}},
      {0x0, 10, 0, 4, 0, 0xFFFFFFFF, {0, 0, 900, 900}, true, 0x60FFFFFF, {4, 10, 480, 272}},
      {0x4, -100, -200, -150, -120, 0xFFFFFFFF, {-200, -200, 900, 900}, true, 0x60FFFFFF,
       {-150, -100, 434, 280}},
      {0x6, 0, 0, 0, 0, 0xFFFFFFFF, {464, 0, 470, 10}, false, 0, {}},   // past L + 463
      {0x6, 0, 0, 0, 0, 0xFFFFFFFF, {463, 235, 470, 240}, true, 0x60FFFFFF, {463, 235, 464, 236}},
      {0x6, 0, 0, 0, 0, 0xFFFFFFFF, {0, 236, 10, 240}, false, 0, {}},   // past T + 235
      {0x2, 0, 0, 0, 0, 0xFFFFFFFF, {0, 271, 10, 280}, true, 0x60FFFFFF, {0, 271, 10, 272}},
      {0x2, 0, -10, 0, 0, 0xFFFFFFFF, {0, 100, 10, 300}, true, 0x60FFFFFF, {0, 100, 10, 272}},
      {0x0, -200, 0, -200, 0, 0xFFFFFFFF, {384, 180, 400, 200}, false, 0, {}},  // past L + 583
      {0x0, -200, 0, -200, 0, 0xFFFFFFFF, {383, 179, 400, 200}, true, 0x60FFFFFF, {383, 179, 384, 180}},
      {0x0, -200, 0, -200, 0, 0xFFFFFFFF, {0, 180, 10, 200}, false, 0, {}},     // past T + 379
      {0x6, 0, 0, 0, 0, 0xFFFFFFFF, {481, 0, 490, 10}, false, 0, {}},
      {0x6, 0, 0, 0, 0, 0xFFFFFFFF, {0, 273, 10, 280}, false, 0, {}},
      {0x0, 0, 0, 0, 0, 0xFFFFFFFF, {0, 0, -1, 10}, false, 0, {}},
      {0x0, 0, 0, 0, 0, 0xFFFFFFFF, {0, 0, 10, -1}, false, 0, {}},
  };
  size_t n = 0;
  for (const Case& c : cases) {
    margins(c.top, c.bottom, c.left, c.right, c.flags);
    run(dt::dl_fill_view_rect::address, c.colour, c.in);
    // The view fill must never call the flat fill directly; its only way out to drawing is the
    // clip routine.
    EXPECT_TRUE(rects.empty());
    if (!c.drawn) {
      EXPECT_EQ(clipped.size(), n) << c.in[0] << "," << c.in[1] << " flags " << c.flags;
      continue;
    }
    ASSERT_EQ(clipped.size(), ++n) << c.in[0] << "," << c.in[1] << " flags " << c.flags;
    EXPECT_EQ(clipped.back().colour, c.out_colour);
    EXPECT_EQ(clipped.back().r, c.out) << c.in[0] << "," << c.in[1] << " flags " << c.flags;
  }
}

TEST_F(ViewLinesTest, ViewFillPassesANanCornerOn) {
  margins(10, 0, 10, 0, 0x6);
  run(dt::dl_fill_view_rect::address, 0xFFFFFFFF, {std::numeric_limits<f32>::quiet_NaN(), 20, 30, 40});
  ASSERT_EQ(clipped.size(), 1u);  // no comparison holds for a NaN: nothing clamps or rejects it
  EXPECT_TRUE(std::isnan(clipped[0].r[0]));
  EXPECT_EQ(clipped[0].r[1], 20.0f);
}

TEST_F(ViewLinesTest, OutlineFillsFourSidesInsideTheMargins) {
  margins(0, 0, 0, 0, 0);
  run(dt::dl_draw_view_rect_outline::address, 0xFFFF0000, {10, 10, 20, 20});
  ASSERT_EQ(rects.size(), 4u);
  // The sides in drawing order: top, right, bottom, left. Each is one pixel thick and lies inside
  // the rectangle, so the right side runs from 19 to 20. Neighbouring sides share their corner
  // pixel, which is filled twice.
  const std::array<f32, 4> sides[] = {{10, 10, 20, 11}, {19, 10, 20, 20}, {10, 19, 20, 20}, {10, 10, 11, 20}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rects[i].colour, 0xFFFF0000u);
    EXPECT_EQ(rects[i].r, sides[i]) << "side " << i;
  }
  rects.clear();
  margins(30, 6, 8, 8, 0);
  run(dt::dl_draw_view_rect_outline::address, 0x12345678, {0, 0, 500, 300});
  ASSERT_EQ(rects.size(), 4u);
  // The margins hold the corners to 8, 30, 472 and 266 before the sides are formed, so the right
  // side starts at 472 - 1 = 471 and the bottom at 266 - 1 = 265.
  const std::array<f32, 4> clamped[] = {{8, 30, 472, 31}, {471, 30, 472, 266}, {8, 265, 472, 266}, {8, 30, 9, 266}};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rects[i].r, clamped[i]) << "side " << i;
  rects.clear();
  // The margins from the previous call still apply. They pull only the far corner in, to 472 and
  // 266, while the near one stays at 600 and 400, and all four fills are still made.
  run(dt::dl_draw_view_rect_outline::address, 0x12345678, {600, 400, 700, 500});  // no screen test
  EXPECT_EQ(rects.size(), 4u);
}

}  // namespace
