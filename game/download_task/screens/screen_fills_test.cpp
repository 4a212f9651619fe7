// The screen-clamped rectangle fill, the visible-triangle test, the text colour word and the
// font-scale thunk. The fills and the scale setter are fakes that record what reaches them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

f32& freg(int r) { return guest_regs.f[r]; }

class ScreenFillsTest : public GuestTest {
 protected:
  f32 got[6] = {};
  u32 colour = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    fake_fn(dt::dl_fill_rect::address, [this] {
      colour = reg(R_A0);
      for (int i = 0; i < 4; ++i) got[i] = freg(12 + i);
    });
    fake_fn(dt::dl_fill_triangle::address, [this] {
      colour = reg(R_A0);
      for (int i = 0; i < 6; ++i) got[i] = freg(12 + i);
    });
  }
  void rect(f32 x0, f32 y0, f32 x1, f32 y1) {
    reg(R_A0) = 0x80112233;
    freg(12) = x0, freg(13) = y0, freg(14) = x1, freg(15) = y1;
    call(dt::dl_clip_rect_to_screen::address);
  }
  void tri(const f32 (&c)[6]) {
    reg(R_A0) = 0x80445566;
    for (int i = 0; i < 6; ++i) freg(12 + i) = c[i];
    call(dt::dl_fill_triangle_visible::address);
  }
};

struct RectCase {
  f32 in[4], out[4];
};

TEST_F(ScreenFillsTest, RectangleIsClampedToTheScreenCornersKeptInOrder) {
  const RectCase cases[] = {
      {{-10, -10, 500, 300}, {0, 0, 480, 272}},
      {{500, 300, 600, 400}, {480, 272, 480, 272}},
      {{100, 50, 20, 10}, {100, 50, 20, 10}},
      {{-5, -6, -7, -8}, {0, 0, 0, 0}},
      {{-5, 10, 100, -1}, {0, 10, 100, 0}},  // each corner's coordinates are tested on their own
      {{5, -10, -1, 100}, {5, 0, 0, 100}},
      {{490, 10, 100, 280}, {480, 10, 100, 272}},
      {{10, 280, 490, 100}, {10, 272, 480, 100}},
      {{480, 272, 0, 0}, {480, 272, 0, 0}},
      {{10.5f, 20.25f, 479.5f, 271.75f}, {10.5f, 20.25f, 479.5f, 271.75f}},
  };
  u32 n = 0;
  for (const RectCase& c : cases) {
    rect(c.in[0], c.in[1], c.in[2], c.in[3]);
    EXPECT_EQ(calls(dt::dl_fill_rect::address), ++n);
    EXPECT_EQ(colour, 0x80112233u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i], c.out[i]) << c.in[0] << " corner " << i;
      EXPECT_EQ(freg(12 + i), c.out[i]);  // the clamped corners are left in f12..f15
    }
  }
}

TEST_F(ScreenFillsTest, NanCoordinatesPassUnchanged) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  rect(nan, nan, nan, nan);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isnan(got[i]));
}

TEST_F(ScreenFillsTest, TriangleSkippedOnlyByItsFourTests) {
  struct Case {
    f32 c[6];
    bool drawn;
  };
  const Case cases[] = {
      {{10, 10, 100, 10, 5, -1}, false},       // third corner above the screen
      {{10, 10, 100, 10, -1, 5}, false},       // third corner left of the screen
      {{481, 10, 100, 10, 5, 5}, false},       // first corner right of the screen
      {{10, 273, 100, 10, 5, 5}, false},       // first corner below the screen
      {{480, 272, 100, 10, 0, 0}, true},       // on the edges: drawn
      {{-50, -50, 900, 900, 5, 5}, true},      // the second corner is never tested
      {{10, 10, -100, -100, 600, 600}, true},  // nor the third's far edges
  };
  u32 n = 0;
  for (const Case& c : cases) {
    tri(c.c);
    if (c.drawn) ++n;
    EXPECT_EQ(calls(dt::dl_fill_triangle::address), n) << c.c[0] << "," << c.c[5];
    if (c.drawn) {
      EXPECT_EQ(colour, 0x80445566u);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.c[i]);
    }
  }
}

TEST_F(ScreenFillsTest, TextColourSwapsRedAndBlueAndDropsAlpha) {
  const u32 cases[][2] = {
      {0x00FFFFFF, 0x00FFFFFF}, {0xFFFFFFFF, 0x00FFFFFF}, {0xFF112233, 0x00332211},
      {0x80FF0000, 0x000000FF}, {0x0000FF00, 0x0000FF00}, {0x120000AB, 0x00AB0000},
  };
  for (const auto& c : cases) {
    psp_store_u32(DL_TEXT_COLOUR, 0xDEADBEEF);
    reg(R_A0) = c[0];
    call(dt::dl_text_set_colour::address);
    EXPECT_EQ(psp_load_u32(DL_TEXT_COLOUR), c[1]) << std::hex << c[0];
  }
}

TEST_F(ScreenFillsTest, ScaleThunkEntersTheSetterWithItsArguments) {
  u32 seen[2] = {};
  fake_fn(dt::dl_font_set_scale::address, [&] {
    seen[0] = reg(R_A0);
    seen[1] = reg(R_A1);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // a jump: the setter returns to our caller
  });
  reg(R_A0) = 22;
  reg(R_A1) = 18;
  call(dt::dl_font_set_scale_thunk::address);
  EXPECT_EQ(seen[0], 22u);
  EXPECT_EQ(seen[1], 18u);
  EXPECT_EQ(calls(dt::dl_font_set_scale::address), 1u);
}

}  // namespace
