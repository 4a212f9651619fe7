// Shapes: the four-point sprite quads and their turned, scaled VFPU forms, lines and the frame
// rectangle in chain 10, the nine-slice boxes (the sprite routines faked), and the pulses.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;

constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 POINTS = 0x08A91000;

using Drawn = UiDrawTest::Drawn;

class UiShapesTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    fake_fn(ge::ui_texture_bind::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      binds.push_back(reg(R_A1) << 16 | reg(R_A2));
    });
    // The routines record a0..t3 and as many stack words as they take.
    record(ge::ui_sprite_draw::address, 0);
    record(ge::ui_sprite_draw_area::address, 0);
    record(ge::ui_sprite_draw_rgba::address, 0);
    record(ge::ui_sprite_draw_area_rgba::address, 2);
    record(ge::ui_sprite_draw_tinted::address, 3);
    record(ge::ui_sprite_draw_rgb_stackidx::address, 2);
    record(ge::ui_fill_rect_8888::address, 1);
  }
  static void row(u32 n, u32 u, u32 v, u32 w, u32 h, u32 texture, u32 palette) { sprite_row(n, u, v, w, h, texture, palette); }
  // The four (x, y) points of the last 8888 quad packet.
  Words quad_points() const {
    const Words v = list_words(packets.back().at - 64, 16);
    return {v[2] & 0xFFFF, v[2] >> 16, v[6] & 0xFFFF, v[6] >> 16, v[10] & 0xFFFF, v[10] >> 16, v[14] & 0xFFFF, v[14] >> 16};
  }
  Words binds;
};

TEST_F(UiShapesTest, QuadsMapTheSpriteOntoFourPoints) {
  row(12, 10, 20, 30, 40, 0x0105, 9);
  const s16 pts[8] = {100, 50, 90, 80, 140, 40, -5, 99};
  for (u32 i = 0; i < 8; ++i) psp_store_u16(POINTS + 2 * i, static_cast<u16>(pts[i]));
  run(ge::ui_sprite_quad_draw::address, {POINTS, 255, 0, 0, 12});
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(binds, Words{0x01050009});
  EXPECT_EQ(list_words(AREA, 12), (Words{10 | 20 << 16, 0x801F | 100 << 16, 50, 10 | 60 << 16, 0x801F | 90 << 16, 80,
                                         40 | 20 << 16, 0x801F | 140 << 16, 40, 40 | 60 << 16, 0x801F | 0xFFFBu << 16, 99}));
  EXPECT_EQ(packets[0].words, (Words{0x1E000001, 0x50000001, 0x12800116, 0x10080000, 0x01000000 | (AREA & 0xFFFFFF),
                                     0x04040004, 0x10000000, 0x08000000}));
  run(ge::ui_sprite_quad_draw_rgba::address, {POINTS, 0x10, 0x20, 0x30, 0x40, 12});
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(list_words(packets[1].at - 64, 4), (Words{10 | 20 << 16, 0x40302010, 100 | 50 << 16, 0}));
  EXPECT_EQ(packets[1].words[2], 0x1280011Eu);
  // The texture is bound even when the quad is dropped.
  psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 20);
  run(ge::ui_sprite_quad_draw::address, {POINTS, 255, 0, 0, 12});
  EXPECT_EQ(binds.size(), 3u);
  EXPECT_EQ(packets.size(), 2u);
}

TEST_F(UiShapesTest, ShapesTurnScaleAndPlaceTheCorners) {
  row(3, 0, 0, 8, 8, 1, 0);
  const f32 corners[8] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f};
  for (u32 i = 0; i < 8; ++i) {
    psp_store_float(0x08938718 + 4 * i, corners[i]);
    psp_store_float(0x08938738 + 4 * i, corners[i] + 0.5f);
  }
  struct Case {
    u32 angle, sx, sy;
    Words points;
  };
  const u32 x = 200, y = 100;
  for (const Case& c : std::vector<Case>{
           {0, 20, 10, {190, 95, 190, 105, 210, 95, 210, 105}},
           {16384, 20, 10, {205, 90, 195, 90, 205, 110, 195, 110}},
           {static_cast<u32>(-16384), 20, 10, {195, 110, 205, 110, 195, 90, 205, 90}},
           {0, 1, 1, {200, 100, 200, 100, 200, 100, 200, 100}},  // -0.5 truncates to 0
           {0, 0, 0, {200, 100, 200, 100, 200, 100, 200, 100}},
       }) {
    run(ge::ui_shape_draw_vfpu::address, {x, y, c.sx, c.sy, c.angle, 0x80, 3});
    // The VFPU's cosine of a quarter turn is not exactly 0: a turned corner may truncate one
    // pixel toward the centre.
    const Words got = quad_points();
    for (u32 i = 0; i < 8; ++i) {
      const u32 slack = c.angle == 0 ? 0 : 1;
      EXPECT_LE(got[i] > c.points[i] ? got[i] - c.points[i] : c.points[i] - got[i], slack) << c.angle << " " << i;
    }
    EXPECT_EQ(list_words(packets.back().at - 64, 2)[1], 0x80FFFFFFu);  // white, the alpha given
  }
  // The pivot form: corners 0..1 scaled, less the pivot, turned; alpha from stack word 0's low
  // byte, the sprite from stack word 1.
  run(ge::ui_shape_draw_vfpu_pivot::address, {x, y, 10, static_cast<u32>(-5), 20, 10, 0}, {0x1C0, 3});
  EXPECT_EQ(quad_points(), (Words{190, 105, 190, 115, 210, 105, 210, 115}));
  EXPECT_EQ(list_words(packets.back().at - 64, 2)[1], 0xC0FFFFFFu);
  run(ge::ui_shape_draw_vfpu_pivot::address, {x, y, 0, 0, 20, 20, 16384}, {0xFF, 3});
  const Words turned = quad_points(), want = {200, 100, 180, 100, 200, 120, 180, 120};
  for (u32 i = 0; i < 8; ++i) EXPECT_LE(turned[i] > want[i] ? turned[i] - want[i] : want[i] - turned[i], 1u) << i;
}

TEST_F(UiShapesTest, LinesAndTheFrameRectangle) {
  run(ge::ui_line_draw::address, {10, 20, 0x10030, 40, 0, 255, 0});
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(list_words(AREA, 4), (Words{0x83E0 | 10 << 16, 20, 0x83E0 | 0x30 << 16, 40}));
  EXPECT_EQ(packets[0].words, (Words{0x1E000000, 0x50000001, 0x12800114, 0x10080000, 0x01000000 | (AREA & 0xFFFFFF),
                                     0x04010002, 0x10000000, 0x08000000}));
  EXPECT_EQ(packets[0].chain, 7u);

  packets.clear();
  psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 25);  // ignored
  run(ge::ui_frame_rect_draw::address, {10, 20, 0, 0, 0x00FF0000});
  ASSERT_EQ(packets.size(), 10u);
  for (const Packet& p : packets) EXPECT_EQ(p.chain, 10u);
  EXPECT_EQ(packets[0].words, (Words{0x21000001, 0xDF000000, 0x10000000, 0x08000000}));
  EXPECT_EQ(packets[1].words, (Words{0x23000000, 0xDE000000, 0x10000000, 0x08000000}));
  const u32 lines[8][4] = {{10, 20, 10, 20}, {10, 20, 10, 20}, {10, 20, 10, 20}, {10, 20, 10, 20},
                           {9, 19, 11, 19},  {11, 19, 11, 21}, {11, 21, 9, 21},  {9, 21, 9, 19}};
  for (u32 i = 0; i < 8; ++i) {
    const Words v = list_words(packets[2 + i].at - 16, 4);
    EXPECT_EQ(v, (Words{0x801F | lines[i][0] << 16, lines[i][1], 0x801F | lines[i][2] << 16, lines[i][3]})) << i;
    EXPECT_EQ(packets[2 + i].words[5], 0x04010002u);
  }
  // A list area with room for some of the packets only: each is tested on its own.
  packets.clear();
  psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA + 4 * (0x10000 - 16));
  run(ge::ui_frame_rect_draw::address, {100, 60, 30, 20, 0x0000FF});
  ASSERT_EQ(packets.size(), 2u);  // blend and depth (4 words each); no line (12) fits in the last 8
  EXPECT_EQ(packets[1].words[0], 0x23000000u);
  EXPECT_EQ(write_pointer(), AREA + 4 * (0x10000 - 8));
}

TEST_F(UiShapesTest, NineSliceBoxes) {
  row(64, 0, 0, 8, 6, 0, 0);
  run(ge::ui_text_box_draw_set64::address, {100, 50, 40, 30, 0x1FF});
  const u32 C = CONTEXT;
  const u32 D = ge::ui_sprite_draw::address, A = ge::ui_sprite_draw_area::address;
  auto corner = [&](u32 x, u32 y, u32 s) { return Drawn{D, {C, x, y, s}}; };
  auto area = [&](u32 x, u32 y, u32 w, u32 h, u32 s) { return Drawn{A, {C, x, y, w, h, s}}; };
  std::vector<Drawn> want = {corner(100, 50, 64),    area(108, 50, 24, 6, 65),  corner(132, 50, 66),
                             area(100, 56, 8, 18, 67), area(132, 56, 8, 18, 68), area(108, 56, 24, 18, 72),
                             corner(100, 74, 69),    area(108, 74, 24, 6, 70),  corner(132, 74, 71)};
  ASSERT_EQ(drawn.size(), 9u);
  for (u32 i = 0; i < 9; ++i) {
    const Words got(drawn[i].args.begin(), drawn[i].args.begin() + static_cast<long>(want[i].args.size()));
    EXPECT_EQ(drawn[i].routine, want[i].routine) << i;
    EXPECT_EQ(got, want[i].args) << i;
  }
  // Any other alpha: the 8888 routines for all nine, the alpha and sprite as stack words of the
  // areas; a width of 2 cw gives the middle pieces width 0.
  drawn.clear();
  row(158, 0, 0, 8, 6, 0, 0);
  run(ge::ui_text_box_draw_set158::address, {100, 50, 16, 30, 254});
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0], (Drawn{ge::ui_sprite_draw_rgba::address, {C, 100, 50, 255, 255, 255, 254, 158}}));
  EXPECT_EQ(drawn[1].routine, ge::ui_sprite_draw_area_rgba::address);
  EXPECT_EQ(drawn[1].args, (Words{C, 108, 50, 0, 6, 255, 255, 255, 254, 159}));
  EXPECT_EQ(drawn[5].args, (Words{C, 108, 56, 0, 18, 255, 255, 255, 254, 166}));
  EXPECT_EQ(drawn[8], (Drawn{ge::ui_sprite_draw_rgba::address, {C, 108, 74, 255, 255, 255, 254, 165}}));
  // A height below 2 ch passes its 16-bit pattern on.
  drawn.clear();
  run(ge::ui_text_box_draw::address, {0, 0, 40, 10, 255, 64});
  EXPECT_EQ(drawn[3].args[4], 0xFFFEu);
}

TEST_F(UiShapesTest, PulsesFollowTheFrameCounter) {
  row(142, 0, 0, 12, 9, 0, 0);
  struct Case {
    u32 frame, green, alpha;
  };
  for (const Case c : {Case{0, 175, 191}, Case{64, 175, 191}, Case{16, 223, 239}, Case{48, 127, 143}, Case{8, 208, 224}}) {
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, c.frame);
    call(ge::ui_pulse_colour_get::address);
    EXPECT_EQ(reg(R_V0), 0xF0200020 | c.green << 8) << c.frame;
    drawn.clear();
    run(ge::ui_pulse_rect_draw::address, {10, 20, 30, 40, 0xAB123456});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].args, (Words{CONTEXT, 10, 20, 30, 40, 0x12, 0x34, 0x56, c.alpha})) << c.frame;
    drawn.clear();
    run(ge::ui_highlight_bar_pulse_draw::address, {10, 20, 100, 77});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (Drawn{ge::ui_sprite_draw_tinted::address, {CONTEXT, 10, 20, 12, 9, 32, c.green, 32, 77, 142, 1}}));
    EXPECT_EQ(drawn[1],
              (Drawn{ge::ui_sprite_draw_rgb_stackidx::address, {CONTEXT, 110, 20, 12, 9, 32, c.green, 32, 77, 142}}));
  }
  drawn.clear();
  run(ge::ui_highlight_bar_draw::address, {0xFFF0, 20, 0x20, 1, 2, 3, 4});
  EXPECT_EQ(drawn[1].args[1], 0x10u);  // x + dx in 16 bits
}

}  // namespace
