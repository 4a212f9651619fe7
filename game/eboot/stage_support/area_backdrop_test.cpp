// The backdrop band: the colour blend byte by byte, and the band's colours, heights and GE words
// for each quarter of the heading difference between the camera and the backdrop direction.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08B20000;
constexpr u32 CAMERA = 0x08B60000;
constexpr u32 LIST = 0x08B50000;
constexpr u32 P = 0x08B30000, Q = 0x08B30010, OUT = 0x08B30020;

class AreaBackdropTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    // Colours A-H: bytes 0x10 c, 0x20 c, 0x30 c, 0x40 c for colour c.
    for (u32 c = 0; c < 8; ++c) psp_store_u32(OBJECT + 948 + 4 * c, colour(c));
  }
  static u32 colour(u32 c) { return (0x40 + c) << 24 | (0x30 + c) << 16 | (0x20 + c) << 8 | (0x10 + c); }
  static u32 swapped(u32 w) { return (w & 0xFF00FF00) | (w & 0xFF) << 16 | (w >> 16 & 0xFF); }
  // Camera heading from (y, x) = (-camera +3232, -camera +3240); direction from (+932, +940).
  void draw(f32 cam_y, f32 cam_x, f32 dir_y, f32 dir_x) {
    psp_store_float(CAMERA + 3232, -cam_y);
    psp_store_float(CAMERA + 3240, -cam_x);
    psp_store_float(OBJECT + 932, dir_y);
    psp_store_float(OBJECT + 940, dir_x);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJECT;
    call(eb::area_backdrop_draw::address);
  }
  static u32 vertex_colour(u32 v) { return psp_load_u32(OBJECT + 996 + 12 * v); }
};

TEST_F(AreaBackdropTest, BlendTruncatesTowardZeroAndSwapsBytes) {
  struct Case {
    u32 p, q;
    f32 t;
    u32 out;
  };
  const Case cases[] = {
      {0x0A0A0A0A, 0x00000000, 0.5f, 0x05050505},  // 10 toward 0: 5
      {0x0A0A0A0A, 0x0B0B0B0B, 0.5f, 0x0A0A0A0A},  // 10 toward 11: 10
      {0x44332211, 0x44332211, 0.7f, 0x44112233},  // equal colours: only the swap
      {0x00000000, 0xFF80FF01, 1.0f, 0xFF01FF80},
      {0xFF000010, 0x00FF0000, 0.25f, 0xC00C003F},  // 16 - 4, 0 + 63 (of 63.75), 255 - 63
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    psp_store_u32(P, c.p);
    psp_store_u32(Q, c.q);
    guest_regs.f[12] = c.t;
    reg(R_A0) = OUT;
    reg(R_A2) = P;
    reg(R_A3) = Q;
    call(eb::backdrop_color_lerp::address);
    EXPECT_EQ(psp_load_u32(OUT), c.out);
  }
}

TEST_F(AreaBackdropTest, QuartersPickTheirColourPairs) {
  struct Case {
    f32 cam_y, cam_x, dir_y, dir_x;
    u32 colours[4];
  };
  const Case cases[] = {
      {0, 1, 0, 1, {0, 0, 4, 4}},    // d = 0: A, A, E, E
      {0, 1, 1, 0, {2, 3, 6, 7}},    // d = 0x4000: C, D, G, H
      {0, 1, 0, -1, {1, 1, 5, 5}},   // d = 0x8000: B, B, F, F
      {1, 0, 0, 1, {3, 2, 7, 6}},    // d = 0xC000: D, C, H, G
      {0, -1, 0, 1, {1, 1, 5, 5}},   // camera facing away
  };
  psp_store_u16(OBJECT + 944, 30);
  psp_store_u16(OBJECT + 946, 448);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colours[0] * 10 + c.colours[1]);
    draw(c.cam_y, c.cam_x, c.dir_y, c.dir_x);
    for (u32 v = 0; v < 4; ++v) EXPECT_EQ(vertex_colour(v), swapped(colour(c.colours[v]))) << v;
  }
}

TEST_F(AreaBackdropTest, HalfwayBlendsAndBandHeights) {
  // d = 0x2000 (45 degrees): t = 0.5 between A and C, A and D, E and G, E and H.
  psp_store_u16(OBJECT + 944, 0xFFF6);  // -10
  const struct {
    u32 bottom, y;
  } heights[] = {{448, 272}, {224, 136}, {100, 60}, {0xFFE0, 0xFFED}};  // -32 -> -19.4 -> -19
  for (const auto& h : heights) {
    SCOPED_TRACE(h.bottom);
    psp_store_u16(OBJECT + 946, h.bottom);
    draw(0, 1, 1, 1);
    for (u32 v = 0; v < 4; ++v) {
      EXPECT_EQ(psp_load_u16(OBJECT + 996 + 12 * v + 6), v < 2 ? 0xFFF6u : h.y) << v;
    }
  }
  // A (c0) to C (c2): every byte + 1.
  EXPECT_EQ(vertex_colour(0), swapped(colour(0) + 0x01010101));
  EXPECT_EQ(vertex_colour(1), swapped(colour(0) + 0x01010101));  // A to D: + 1.5 -> 1
  EXPECT_EQ(vertex_colour(2), swapped(colour(4) + 0x01010101));
  std::vector<u32> words;
  for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) words.push_back(psp_load_u32(a));
  const u32 vertices = OBJECT + 996;
  EXPECT_EQ(words, (std::vector<u32>{0x1280011C, 0x10000000 | ((vertices >> 8) & 0xFF0000),
                                     0x01000000 | (vertices & 0xFFFFFF), 0x04040004}));
}

}  // namespace
