// The window frame's pieces over faked texture pick and sprite: counts, the snapped size, the
// partial pieces and the truncation of fractional corners.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

constexpr u32 TEXTURE = 0x08D00000;

f32& freg(int r) { return guest_regs.f[r]; }

using V = std::array<s32, 8>;  // x, y, w, h, tu0, tv0, tu1, tv1

class WindowFrameTest : public GuestTest {
 protected:
  std::vector<V> pieces;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    fake_fn(dt::dl_pick_block_ptr::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], 0u);
      guest_regs.r[R_V0] = TEXTURE;
    });
    fake_fn(dt::dl_draw_sprite::address, [this] {
      EXPECT_EQ(reg(R_A0), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_A1), TEXTURE);
      const u32 sp = reg(R_SP);
      pieces.push_back({s(reg(R_A2)), s(reg(R_A3)), s(reg(R_T0)), s(reg(R_T1)), s(reg(R_T2)), s(reg(R_T3)),
                        s(psp_load_u32(sp)), s(psp_load_u32(sp + 4))});
      for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
    });
  }
  static s32 s(u32 v) { return static_cast<s32>(v); }
  void frame(f32 x0, f32 y0, f32 x1, f32 y1) {
    pieces.clear();
    freg(12) = x0, freg(13) = y0, freg(14) = x1, freg(15) = y1;
    call(dt::dl_draw_window_frame::address);
  }
  // The pieces of one texel region, in drawing order.
  std::vector<V> with(s32 tu0, s32 tv0, s32 tu1) const {
    std::vector<V> out;
    for (const V& p : pieces)
      if (p[4] == tu0 && p[5] == tv0 && p[6] == tu1) out.push_back(p);
    return out;
  }
};

TEST_F(WindowFrameTest, ThreeHundredByTwoHundred) {
  frame(10, 20, 310, 220);
  // corners, 10 top and 10 bottom pieces, 1+1 partials across, 4+4 edge pieces and 1+1 partials down, the centre
  EXPECT_EQ(pieces.size(), 4u + 20u + 2u + 8u + 2u + 1u);
  EXPECT_EQ(pieces.front(), (V{10, 20, 16, 16, 0, 0, 16, 16}));
  EXPECT_EQ(pieces.back(), (V{303, 204, 16, 16, 16, 48, 0, 64}));  // R = x0 + 309, B = y0 + 200
  const auto top = with(15, 0, 42);
  ASSERT_EQ(top.size(), 10u);
  EXPECT_EQ(top[0], (V{25, 20, 27, 16, 15, 0, 42, 16}));
  EXPECT_EQ(top[9], (V{268, 20, 27, 16, 15, 0, 42, 16}));
  EXPECT_EQ(with(15, 0, 24), (std::vector<V>{{295, 20, 9, 16, 15, 0, 24, 16}}));  // the 9-wide partial
  EXPECT_EQ(with(15, 48, 24), (std::vector<V>{{295, 204, 9, 16, 15, 48, 24, 64}}));
  const auto left = with(0, 12, 16);
  ASSERT_EQ(left.size(), 5u);  // four 40-row pieces and the 16-row partial
  EXPECT_EQ(left[0], (V{10, 32, 16, 40, 0, 12, 16, 52}));
  EXPECT_EQ(left[3], (V{10, 152, 16, 40, 0, 12, 16, 52}));
  EXPECT_EQ(left[4], (V{10, 192, 16, 16, 0, 12, 16, 28}));
  const auto right = with(16, 12, 0);
  ASSERT_EQ(right.size(), 5u);
  EXPECT_EQ(right[0], (V{303, 32, 16, 40, 16, 12, 0, 52}));
  EXPECT_EQ(right[4], (V{303, 192, 16, 16, 16, 12, 0, 28}));
  // the centre: CW = 309 - 30 + 8, CH = 200 - 28 + 4, drawn after the left edge
  EXPECT_EQ(with(16, 16, 32), (std::vector<V>{{18, 32, 287, 176, 16, 16, 32, 32}}));
  EXPECT_EQ(pieces[2 + 10 + 1 + 5], (V{18, 32, 287, 176, 16, 16, 32, 32}));
  EXPECT_EQ(with(16, 0, 0), (std::vector<V>{{303, 20, 16, 16, 16, 0, 0, 16}}));
  const auto bottom = with(15, 48, 42);
  ASSERT_EQ(bottom.size(), 10u);
  EXPECT_EQ(bottom[0], (V{25, 204, 27, 16, 15, 48, 42, 64}));
  EXPECT_EQ(bottom[9], (V{268, 204, 27, 16, 15, 48, 42, 64}));
  EXPECT_EQ(with(0, 48, 16), (std::vector<V>{{10, 204, 16, 16, 0, 48, 16, 64}}));
}

TEST_F(WindowFrameTest, WidthsSnapToWholePieces) {
  struct Case {
    f32 w;
    size_t full;
    s32 partial, frame_width;
  };
  const Case cases[] = {
      {57, 1, 9, 66},   // r = 0 still adds 9
      {49, 1, 0, 57},   // r = 19: one more piece, no partial
      {40, 0, 18, 48},  // r = 10
      {48, 0, 18, 48},  // r = 18
      {20, 0, 9, 39},   // narrower than 30: nx 0, r negative
  };
  for (const Case& c : cases) {
    frame(0, 0, c.w, 100);
    EXPECT_EQ(with(15, 0, 42).size(), c.full) << c.w;
    EXPECT_EQ(with(15, 48, 42).size(), c.full) << c.w;  // the bottom edge as the top
    EXPECT_EQ(with(15, 0, 15 + c.partial).size(), c.partial != 0 ? 1u : 0u) << c.w;
    EXPECT_EQ(with(16, 0, 0).at(0)[0], c.frame_width - 16) << c.w;
  }
}

TEST_F(WindowFrameTest, HeightsSnapToWholePieces) {
  struct Case {
    f32 h;
    size_t full;
    s32 partial, frame_height;
  };
  const Case cases[] = {
      {64, 1, 8, 72},     // q = 0
      {72, 1, 8, 72},     // q = 8
      {73, 1, 16, 80},    // q = 9
      {81, 1, 24, 88},    // q = 17
      {96, 1, 32, 96},    // q = 32
      {97, 2, 0, 104},    // q = 33: one more piece, no partial
  };
  for (const Case& c : cases) {
    frame(0, 0, 100, c.h);
    const auto left = with(0, 12, 16);
    size_t full = 0;
    for (const V& p : left) full += p[3] == 40 ? 1 : 0;
    EXPECT_EQ(full, c.full) << c.h;
    size_t right_full = 0;
    for (const V& p : with(16, 12, 0)) right_full += p[3] == 40 ? 1 : 0;
    EXPECT_EQ(right_full, c.full) << c.h;
    EXPECT_EQ(left.size() - full, c.partial != 0 ? 1u : 0u) << c.h;
    if (c.partial != 0) { EXPECT_EQ(left.back()[3], c.partial) << c.h; }
    EXPECT_EQ(with(0, 48, 16).at(0)[1], c.frame_height - 16) << c.h;
  }
}

TEST_F(WindowFrameTest, FractionalCornersAreCutTowardZero) {
  frame(10.9f, -0.5f, 310.9f, 199.5f);
  EXPECT_EQ(pieces.front()[0], 10);
  EXPECT_EQ(pieces.front()[1], 0);
}

}  // namespace
