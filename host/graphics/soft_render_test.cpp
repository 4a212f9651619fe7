#include "host/graphics/soft_render.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_test_support.h"
#include "host/graphics/ge_texture.h"

namespace {

using namespace ge_test;

TEST(Pixel16, ExpandsEachFormat) {
  struct Case {
    u32 value, format, expect;
  };
  const Case CASES[] = {
      {0xFFFF, 0, 0xFFFFFFFF},   {0x001F, 0, 0xFF0000FF}, {0x07E0, 0, 0xFF00FF00}, {0xF800, 0, 0xFFFF0000},
      {0x0010, 0, 0xFF000084},   // red 16: 16 << 3 | 16 >> 2 = 0x84
      {0x0020, 0, 0xFF000400},   // green 1: 1 << 2 | 1 >> 4 = 4
      {0x7FFF, 1, 0x00FFFFFF},   {0x8000, 1, 0xFF000000}, {0x03E0, 1, 0x0000FF00},
      {0xF000, 2, 0xFF000000},   {0x0123, 2, 0x00112233}, {0x12345678, 3, 0x12345678},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(pixel16_to_rgba8888(c.value, c.format), c.expect);
  }
}

class SoftRender : public GeFixture {
 protected:
  void SetUp() override {
    GeFixture::SetUp();
    g_software_renderer.begin_run();  // whichever renderer the GE started with
    s = g_ge.rs;  // the initial render state
    s.depth_addr = DEPTH_ADDR;
    s.depth_stride = 512;
    g_software_renderer.set_target(FB_ADDR, 512, 3);
  }
  static render_vertex vtx(s32 x, s32 y, u32 color = 0xFFFFFFFF, f32 u = 0, f32 v = 0, f32 z = 0, f32 fog = 1) {
    return {x, y, color, u, v, z, 0.0f, fog, static_cast<f32>(x), static_cast<f32>(y)};
  }
  void draw(u32 kind, std::initializer_list<render_vertex> v) {
    std::vector<render_vertex> a(v);
    g_software_renderer.draw(kind, a.data(), static_cast<u32>(a.size()), &s);
  }
  void sprite(s32 x0, s32 y0, s32 x1, s32 y1, u32 color, f32 z = 0, f32 fog = 1) {
    draw(GE_PRIM_SPRITES, {vtx(x0, y0), vtx(x1, y1, color, 0, 0, z, fog)});
  }
  int count_pixels(u32 color) {
    int n = 0;
    for (int y = 0; y < 272; ++y) {
      for (int x = 0; x < 480; ++x) n += fb_pixel(x, y) == color;
    }
    return n;
  }
  ge_render_state s;
};

TEST_F(SoftRender, EitherWindingFillsTheSamePixelsEdgesIncluded) {
  draw(GE_PRIM_TRIANGLES, {vtx(10, 10, 0xFF0000FF), vtx(30, 10, 0xFF0000FF), vtx(10, 30, 0xFF0000FF)});
  std::vector<u32> first;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) first.push_back(fb_pixel(x, y));
  }
  EXPECT_EQ(fb_pixel(30, 10), 0xFF0000FFu);  // corners and edges belong to the triangle
  EXPECT_EQ(fb_pixel(10, 30), 0xFF0000FFu);
  EXPECT_EQ(fb_pixel(20, 20), 0xFF0000FFu);  // on the hypotenuse
  EXPECT_EQ(fb_pixel(21, 20), 0u);
  psp_mem_init();
  draw(GE_PRIM_TRIANGLES, {vtx(10, 10, 0xFF0000FF), vtx(10, 30, 0xFF0000FF), vtx(30, 10, 0xFF0000FF)});
  std::size_t i = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(fb_pixel(x, y), first[i++]) << x << "," << y;
  }
  EXPECT_EQ(count_pixels(0xFF0000FF), 231);  // 21 + 20 + ... + 1
}

TEST_F(SoftRender, DegenerateAndHugeTrianglesAreSafe) {
  draw(GE_PRIM_TRIANGLES, {vtx(5, 5), vtx(50, 50), vtx(100, 100)});  // zero area
  EXPECT_EQ(soft_pixels_written(), 0u);
  draw(GE_PRIM_TRIANGLES, {vtx(-100000, -1000), vtx(100000, -1000), vtx(-1000, 100000)});
  EXPECT_EQ(soft_pixels_written(), 480u * 272u);  // the screen lies wholly inside
}

// Gouraud colour against the formula (sum of e_k / A x c_k + 0.5, truncated) on thin triangles.
TEST_F(SoftRender, GouraudMatchesTheBarycentricFormulaOnSlivers) {
  s.shade_mode = 1;
  struct Case {
    const char* name;
    render_vertex v[3];
    int min_pixels;
  };
  const Case CASES[] = {
      {"long and flat", {vtx(0, 100, 0xFF0000FF), vtx(479, 101, 0xFF00FF00), vtx(400, 101, 0xFFFF0000)}, 80},
      // Twice the area is -1 (272 x 270 - 271 x 271): the colour changes by about 10^5 per pixel
      // across the sliver, so its plane is near 10^7 at the box's left edge. Only the three
      // corners lie on it.
      {"diagonal, area 1/2", {vtx(0, 0, 0xFF0000FF), vtx(272, 271, 0xFF00FF00), vtx(271, 270, 0xFFFF0000)}, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_mem_init();
    const render_vertex* v = c.v;
    draw(GE_PRIM_TRIANGLES, {v[0], v[1], v[2]});
    const s64 area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
    int checked = 0;
    for (int y = 0; y < 272; ++y) {
      for (int x = 0; x < 480; ++x) {
        const s64 e2 = (v[1].x - v[0].x) * (y - v[0].y) - (v[1].y - v[0].y) * (x - v[0].x);
        const s64 e1 = (v[0].x - v[2].x) * (y - v[2].y) - (x - v[2].x) * (v[0].y - v[2].y);
        const s64 e0 = (v[2].x - v[1].x) * (y - v[1].y) - (x - v[1].x) * (v[2].y - v[1].y);
        const bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
        if (!inside) {
          ASSERT_EQ(fb_pixel(x, y), 0u) << x << "," << y;
          continue;
        }
        u32 expect = 0;
        for (int k = 0; k < 32; k += 8) {
          const double f = (static_cast<double>(e0) * ((v[0].color >> k) & 0xFF) +
                            static_cast<double>(e1) * ((v[1].color >> k) & 0xFF) +
                            static_cast<double>(e2) * ((v[2].color >> k) & 0xFF)) /
                               static_cast<double>(area) +
                           0.5;
          expect |= static_cast<u32>(f < 0 ? 0 : (f > 255 ? 255 : static_cast<int>(f))) << k;
        }
        ASSERT_EQ(fb_pixel(x, y), expect) << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GE(checked, c.min_pixels);
  }
}

TEST_F(SoftRender, SpriteFillsToTheLargerCornerExcluded) {
  sprite(20, 20, 10, 10, 0xFF00FF00);
  EXPECT_EQ(count_pixels(0xFF00FF00), 100);
  EXPECT_EQ(fb_pixel(10, 10), 0xFF00FF00u);
  EXPECT_EQ(fb_pixel(19, 19), 0xFF00FF00u);
  EXPECT_EQ(fb_pixel(20, 19), 0u);
  sprite(30, 30, 30, 40, 0xFF00FF00);  // zero width
  EXPECT_EQ(count_pixels(0xFF00FF00), 100);
}

TEST_F(SoftRender, ScissorAndTargetLimits) {
  s.scissor_x1 = 5;
  s.scissor_y1 = 6;
  s.scissor_x2 = 7;
  s.scissor_y2 = 8;
  sprite(0, 0, 480, 272, 0xFF123456);
  EXPECT_EQ(count_pixels(0xFF123456), 9);  // inclusive: 3 x 3
  EXPECT_EQ(fb_pixel(5, 6), 0xFF123456u);
  g_software_renderer.set_target(0, 512, 3);
  s.scissor_x2 = 479;
  s.scissor_y2 = 271;
  sprite(0, 0, 480, 272, 0xFF654321);
  EXPECT_EQ(soft_pixels_written(), 9u);  // no target: nothing
}

TEST_F(SoftRender, HostileTargetsAndTexturesStayInsideGuestMemory) {
  // A stride that runs rows past the end of VRAM: those pixels are bad stores, nothing else.
  g_software_renderer.set_target(0x041FF000, 0xFFFF, 3);
  sprite(0, 0, 480, 272, 0xFFFFFFFF);
  // A texture at the top of RAM with the largest sizes and buffer width.
  g_software_renderer.set_target(FB_ADDR, 512, 3);
  s.tex_enable = 1;
  s.tex_addr = 0x09FFFFF0;
  s.tex_width = s.tex_height = 32768;
  s.tex_buffer_width = 0xFFFF;
  s.tex_format = 3;
  draw(GE_PRIM_SPRITES, {vtx(0, 0, 0xFFFFFFFF, 1e30f, -1e30f), vtx(64, 64, 0xFFFFFFFF, std::nanf(""), 40000.0f)});
  EXPECT_EQ(tex_fetch(s, 32767, 32767), 0u);  // unmapped reads give 0
  s.tex_swizzled = 1;
  EXPECT_EQ(tex_fetch(s, 32767, 32767), 0u);
}

TEST_F(SoftRender, CompressedTextureIsMagentaAndCounted) {
  s.tex_format = 8;
  EXPECT_EQ(tex_fetch(s, 0, 0), 0xFFFF00FFu);
  s.tex_format = 3;
  s.tex_buffer_width = 0;
  EXPECT_EQ(tex_fetch(s, 0, 0), 0xFFFF00FFu);
  EXPECT_EQ(ge_texture_undecoded_texels(), 2u);
}

TEST_F(SoftRender, TexelFetchAddressesEachFormat) {
  for (u32 i = 0; i < 4096; ++i) psp_store_u8(TEXTURE_ADDR + i, i * 13 + 5);
  for (u32 i = 0; i < 256; ++i) psp_store_u32(0x08B00000 + i * 4, 0xFF000000u | i * 0x010101u);
  static u8 clut32[GE_CLUT_BYTES];
  std::memcpy(clut32, psp_mem_translate(0x08B00000, GE_CLUT_BYTES), GE_CLUT_BYTES);
  auto byte = [](u32 offset) { return static_cast<u32>(static_cast<u8>(offset * 13 + 5)); };
  auto word = [&](u32 o) { return byte(o) | byte(o + 1) << 8 | byte(o + 2) << 16 | byte(o + 3) << 24; };
  auto grey = [](u32 i) { return 0xFF000000u | (i & 0xFF) * 0x010101u; };
  s.tex_addr = TEXTURE_ADDR;
  s.tex_width = s.tex_height = 16;
  s.tex_buffer_width = 16;
  s.clut = clut32;
  s.clut_format = 3;
  struct Case {
    const char* name;
    u32 format;
    u32 swizzled;
    s32 x, y;
    u32 expect;
  };
  const Case CASES[] = {
      {"8888", 3, 0, 3, 2, word((3 + 2 * 16) * 4)},
      {"8888 wraps", 3, 0, 3 + 16, 2 - 16, word((3 + 2 * 16) * 4)},
      {"5551", 1, 0, 5, 1, pixel16_to_rgba8888((word((5 + 16) * 2) & 0xFFFF), 1)},
      {"clut8", 5, 0, 7, 3, grey(byte(7 + 3 * 16))},
      {"clut4 even", 4, 0, 6, 1, grey(byte(3 + 8) & 0xF)},
      {"clut4 odd", 4, 0, 7, 1, grey(byte(3 + 8) >> 4)},
      {"clut16", 6, 0, 2, 0, grey(word(4) & 0xFF)},  // mask 255 keeps the low byte
      {"clut32", 7, 0, 1, 0, grey(word(4) & 0xFF)},
      // Swizzled 32-bit, 16 texels wide: 4 blocks of 16 bytes per row of blocks. Texel (5, 9):
      // r = 20 -> block 1 of block row 1, row 1 inside it: ((1 x 4 + 1) x 8 + 1) x 16 + 4.
      {"swizzled 8888", 3, 1, 5, 9, word(((1 * 4 + 1) * 8 + 1) * 16 + 4)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    s.tex_format = c.format;
    s.tex_swizzled = c.swizzled;
    EXPECT_EQ(tex_fetch(s, c.x, c.y), c.expect);
  }
  // Clamp limits instead of wrapping.
  s.tex_format = 3;
  s.tex_swizzled = 0;
  s.tex_clamp_u = s.tex_clamp_v = 1;
  EXPECT_EQ(tex_fetch(s, 40, -3), word(15 * 4));
  // CLUT index: ((i >> shift) & mask) | start x 16; beyond the 32-bit table gives 0.
  s.tex_format = 5;
  s.tex_clamp_u = s.tex_clamp_v = 0;
  s.clut_shift = 4;
  s.clut_mask = 0x3;
  s.clut_start = 2;
  EXPECT_EQ(tex_fetch(s, 0, 0), grey(((byte(0) >> 4) & 3) | 32));
  s.clut_start = 16;
  EXPECT_EQ(tex_fetch(s, 0, 0), 0u);
  // A table ends at 1024 bytes: 256 32-bit or 512 16-bit entries; the next entry gives 0 even when
  // the bytes behind the table are not zero.
  static u8 padded[GE_CLUT_BYTES + 8];
  std::memcpy(padded, s.clut, GE_CLUT_BYTES);
  std::memset(padded + GE_CLUT_BYTES, 0xFF, 8);
  s.clut = padded;
  s.clut_mask = 0;
  s.clut_start = 16;  // entry 256
  EXPECT_EQ(tex_fetch(s, 0, 0), 0u);
  s.clut_format = 1;
  s.clut_mask = 0xF;
  s.clut_shift = 0;
  s.clut_start = 31;  // 496 | (byte(0) & 15)
  u16 last;
  std::memcpy(&last, s.clut + 2 * (496 | (byte(0) & 0xF)), 2);
  EXPECT_EQ(tex_fetch(s, 0, 0), pixel16_to_rgba8888(last, 1));
  s.clut_mask = 0;
  s.clut_start = 32;  // entry 512
  EXPECT_EQ(tex_fetch(s, 0, 0), 0u);
  s.clut_format = 3;
  s.clut = nullptr;
  s.clut_start = 0;
  EXPECT_EQ(tex_fetch(s, 0, 0), 0u);
}

TEST_F(SoftRender, DepthTestWritesOnlyWhenItPasses) {
  for (int x = 0; x < 8; ++x) psp_store_u16(DEPTH_ADDR + static_cast<u32>(x) * 2, 0x8000);
  // Depth test off with depth write on: the depth buffer stays.
  sprite(0, 0, 4, 1, 0xFF0000FF, 100.0f);
  EXPECT_EQ(depth_at(0, 0), 0x8000u);
  s.depth_test_enable = 1;
  s.depth_func = 6;  // greater
  sprite(0, 0, 4, 1, 0xFF00FF00, 0x9000);
  EXPECT_EQ(depth_at(1, 0), 0x9000u);
  EXPECT_EQ(fb_pixel(1, 0), 0xFF00FF00u);
  sprite(0, 0, 4, 1, 0xFFFF0000, 0x8500);  // fails: 0x8500 > 0x9000 is false
  EXPECT_EQ(fb_pixel(1, 0), 0xFF00FF00u);
  s.depth_write = 0;
  sprite(4, 0, 8, 1, 0xFFFF0000, 1e9f);  // passes, clamped to 65535, not written
  EXPECT_EQ(fb_pixel(5, 0), 0xFFFF0000u);
  EXPECT_EQ(depth_at(5, 0), 0x8000u);
  render_stats drawn{};
  g_software_renderer.stats(&drawn);
  EXPECT_EQ(drawn.depth_tested, 12u);
  EXPECT_EQ(drawn.depth_rejected, 4u);
}

TEST_F(SoftRender, ClearModeKeepsWhatItIsNotAskedToClear) {
  for (int x = 0; x < 4; ++x) psp_store_u32(FB_ADDR + static_cast<u32>(x) * 4, 0x80112233);
  s.clear_mode = 1;
  s.clear_color = 1;
  s.depth_clear = 1;
  sprite(0, 0, 2, 1, 0x00AABBCC, 0x1234);
  EXPECT_EQ(fb_pixel(0, 0), 0x80AABBCCu);
  EXPECT_EQ(depth_at(0, 0), 0x1234u);
  s.clear_color = 0;
  s.clear_alpha = 1;
  s.depth_clear = 0;
  sprite(2, 0, 4, 1, 0xFFAABBCC, 0x4321);
  EXPECT_EQ(fb_pixel(2, 0), 0xFF112233u);
  EXPECT_EQ(depth_at(2, 0), 0u);
}

TEST_F(SoftRender, FogFactor) {
  s.fog_enable = 1;
  s.fog_color = 0xFF00FF00;
  struct Case {
    f32 fog;
    u32 expect;
  };
  // (channel - fog channel) x f + fog channel + 0.5: red (255 - 0) x 0.5 + 0.5 = 128.
  const Case CASES[] = {{1.0f, 0xFF0000FF}, {2.0f, 0xFF0000FF}, {0.0f, 0xFF00FF00}, {-1.0f, 0xFF00FF00}, {0.5f, 0xFF008080}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fog);
    sprite(0, 0, 1, 1, 0xFF0000FF, 0, c.fog);
    EXPECT_EQ(fb_pixel(0, 0), c.expect);
  }
}

TEST_F(SoftRender, AlphaTestFunctions) {
  s.alpha_test_enable = 1;
  s.alpha_ref = 0x80;
  struct Case {
    u32 func;
    u32 alpha;
    bool pass;
  };
  const Case CASES[] = {{0, 0x80, false}, {1, 0, true},     {2, 0x80, true},  {3, 0x80, false},
                        {4, 0x7F, true},  {5, 0x81, false}, {6, 0x81, true},  {7, 0x7F, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.func);
    psp_store_u32(FB_ADDR, 0);
    s.alpha_test_func = c.func;
    sprite(0, 0, 1, 1, c.alpha << 24 | 0xFF);
    EXPECT_EQ(fb_pixel(0, 0) != 0, c.pass);
  }
  // The mask applies to both sides.
  s.alpha_test_func = 2;
  s.alpha_mask = 0xF0;
  sprite(0, 0, 1, 1, 0x8F0000FF);
  EXPECT_EQ(fb_pixel(0, 0), 0x8F0000FFu);
}

TEST_F(SoftRender, BlendFactorsAndEquations) {
  s.blend_enable = 1;
  struct Case {
    const char* name;
    u32 src, dst, eq;
    u32 fix_a, fix_b;
    u32 source, dest;
    u32 expect;
  };
  const Case CASES[] = {
      // factor 6 with Sa 128: 255; with 127: 254 -> (254 x 255 + 127) / 255 = 254.
      {"double alpha 128", 6, 10, 0, 0, 0, 0x80FFFFFF, 0, 0x80FFFFFF},
      {"double alpha 127", 6, 10, 0, 0, 0, 0x7FFFFFFF, 0, 0x7FFEFEFE},
      // src alpha / one minus: red (200 x 128 + 127) / 255 = 100, + (100 x 127 + 127) / 255 = 50.
      {"alpha over", 2, 3, 0, 0, 0, 0x800000C8, 0x00000064, 0x80000096},
      {"subtract", 10, 10, 1, 0xFFFFFF, 0xFFFFFF, 0xFF000010, 0x00000030, 0xFF000000},
      {"reverse subtract", 10, 10, 2, 0xFFFFFF, 0xFFFFFF, 0xFF000010, 0x00000030, 0xFF000020},
      {"min", 10, 10, 3, 0, 0, 0xFF203010, 0x00103020, 0xFF103010},
      {"max", 10, 10, 4, 0, 0, 0xFF203010, 0x00103020, 0xFF203020},
      {"absolute difference", 10, 10, 5, 0, 0, 0xFF203010, 0x00103020, 0xFF100010},
      // factor 0: the other side's colour; 1: its complement. Red: (0x40 x 0x80 + 127) / 255 = 32 twice.
      {"colour factors", 0, 0, 0, 0, 0, 0xFF000080, 0x00000040, 0xFF000040},
      {"destination alpha", 4, 5, 0, 0, 0, 0xFF0000FF, 0xFF000010, 0xFF0000FF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    s.blend_src = c.src;
    s.blend_dst = c.dst;
    s.blend_eq = c.eq;
    s.blend_fix_a = c.fix_a;
    s.blend_fix_b = c.fix_b;
    psp_store_u32(FB_ADDR, c.dest);
    sprite(0, 0, 1, 1, c.source);
    EXPECT_EQ(fb_pixel(0, 0), c.expect);
  }
}

TEST_F(SoftRender, TextureFunctions) {
  psp_store_u32(TEXTURE_ADDR, 0x80204080);  // texel: a 0x80, b 0x20, g 0x40, r 0x80
  s.tex_enable = 1;
  s.tex_addr = TEXTURE_ADDR;
  s.tex_format = 3;
  s.tex_buffer_width = 1;
  s.tex_env_color = 0x0000FF;
  struct Case {
    const char* name;
    u32 func, alpha, dbl;
    u32 expect;
  };
  // Vertex colour 0xFF808080. Modulate red: (128 x 128 + 127) / 255 = 64.
  const Case CASES[] = {
      {"modulate rgba", 0, 1, 0, 0x80102040},
      {"modulate rgb", 0, 0, 0, 0xFF102040},
      // decal red: (128 x 127 + 128 x 128 + 127) / 255 = 128; green (128 x 127 + 64 x 128 + 127) / 255 = 96
      {"decal", 1, 1, 0, 0xFF506080},
      {"decal rgb", 1, 0, 0, 0xFF204080},
      // blend red: (128 x 127 + 255 x 128 + 127) / 255 = 192; green (128 x 191 + 0) / 255 = 96 (+127)
      {"blend", 2, 1, 0, 0x807060C0},
      {"replace", 3, 1, 0, 0x80204080},
      {"replace rgb", 3, 0, 0, 0xFF204080},
      {"add", 4, 1, 0, 0x80A0C0FF},
      {"modulate doubled", 0, 1, 1, 0x80204080},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    s.tex_func = c.func;
    s.tex_alpha = c.alpha;
    s.tex_double = c.dbl;
    sprite(0, 0, 1, 1, 0xFF808080);
    EXPECT_EQ(fb_pixel(0, 0), c.expect);
  }
}

TEST_F(SoftRender, SixteenBitTargetsPackTheTopBits) {
  struct Case {
    u32 format;
    u32 color;
    u32 expect;
  };
  const Case CASES[] = {
      {0, 0xFFFF8040, (0x40 >> 3) | (0x80 >> 2) << 5 | (0xFF >> 3) << 11},
      {1, 0x80FF8040, (0x40 >> 3) | (0x80 >> 3) << 5 | (0xFF >> 3) << 10 | 0x8000},
      {1, 0x7FFF8040, (0x40 >> 3) | (0x80 >> 3) << 5 | (0xFF >> 3) << 10},
      {2, 0x80FF8040, 0x4 | 0x8 << 4 | 0xF << 8 | 0x8 << 12},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.format);
    g_software_renderer.set_target(FB_ADDR, 512, c.format);
    sprite(0, 0, 1, 1, c.color);
    EXPECT_EQ(psp_load_u16(FB_ADDR), c.expect);
  }
}

TEST_F(SoftRender, NoDepthZeroKeepsDepthTesting) {
  setenv("TARROW_NO_DEPTH", "0", 1);
  s.depth_test_enable = 1;
  s.depth_func = 0;  // never
  sprite(0, 0, 1, 1, 0xFFFFFFFF);
  EXPECT_EQ(fb_pixel(0, 0), 0u);
  unsetenv("TARROW_NO_DEPTH");
}

TEST_F(SoftRender, NoDepthOneDisablesDepthTestsAndClears) {
  setenv("TARROW_NO_DEPTH", "1", 1);
  s.depth_test_enable = 1;
  s.depth_func = 0;
  sprite(0, 0, 1, 1, 0xFFFFFFFF);
  EXPECT_EQ(fb_pixel(0, 0), 0xFFFFFFFFu);
  s.clear_mode = s.depth_clear = 1;
  sprite(0, 0, 1, 1, 0xFFFFFFFF, 0x1234);
  EXPECT_EQ(depth_at(0, 0), 0u);
  unsetenv("TARROW_NO_DEPTH");
}

TEST_F(SoftRender, TracedPixelIsReportedDuringADump) {
  setenv("TARROW_TRACE_PIXEL", "3,0", 1);
  g_software_renderer.begin_run();
  unsetenv("TARROW_TRACE_PIXEL");
  g_software_renderer.set_trace(true);
  ::testing::internal::CaptureStderr();
  sprite(0, 0, 8, 1, 0xFF0000FF);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("pixel (3,0): vertex FF0000FF texel 00000000"), std::string::npos) << err;
  EXPECT_NE(err.find("pixel (3,0): FF0000FF (no blend) tex 0 fn 0"), std::string::npos) << err;
}

// The raster loops picked for a fixed state of texturing, blending and the depth test must
// draw what the loop that tests every stage per pixel draws (the one tracing and clear mode
// use): the same colour and depth bytes and the same counts, over a table of states and a
// seeded set of triangles and sprites, on random starting buffers.
class SoftRenderPaths : public SoftRender {
 protected:
  struct result {
    std::vector<u8> vram;  // colour and depth buffers (and a texture there)
    render_stats stats;
  };
  u32 next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  f32 unit() { return static_cast<f32>(next() & 0xFFFF) / 65535.0f; }
  void fill(u32 address, u32 bytes, u32 fill_seed) {
    u8* p = psp_mem_translate(address, bytes);
    ASSERT_NE(p, nullptr);
    u32 x = fill_seed;
    for (u32 i = 0; i < bytes; i += 4) {
      x = x * 1664525u + 1013904223u;
      std::memcpy(p + i, &x, 4);
    }
  }
  // Triangles or sprites of up to 160 pixels across, some reaching past the screen's edges, with
  // texture coordinates that wrap or clamp, depths past both ends and fog factors past 0 and 1.
  std::vector<render_vertex> primitives(u32 kind, u32 count, bool perspective) {
    std::vector<render_vertex> v;
    const u32 per = kind == GE_PRIM_SPRITES ? 2 : 3;
    for (u32 i = 0; i < count; ++i) {
      const s32 cx = static_cast<s32>(next() % 560) - 40, cy = static_cast<s32>(next() % 340) - 34;
      for (u32 k = 0; k < per; ++k) {
        render_vertex a = vtx(cx + static_cast<s32>(next() % 160) - 80, cy + static_cast<s32>(next() % 160) - 80,
                              next() << 8 | next() >> 16, unit() * 300.0f - 20.0f, unit() * 300.0f - 20.0f,
                              unit() * 70000.0f - 2000.0f, unit() * 1.4f - 0.2f);
        if (perspective && kind != GE_PRIM_SPRITES) a.q = 0.05f + unit();
        v.push_back(a);
      }
    }
    return v;
  }
  // Draws with the fixed-stage loops (generic false) or the loop that tests every stage.
  // Video memory starts as one of four random images (made once: filling 2 MB per draw would
  // dominate the sanitizer runs).
  const result& draw_with(bool generic, u32 kind, const std::vector<render_vertex>& v, u32 buffer_seed) {
    std::vector<u8>& start = starts[buffer_seed % 4];
    if (start.empty()) {
      fill(FB_ADDR, VRAM_SIZE, buffer_seed % 4 + 1);
      start.assign(guest_memory.vram, guest_memory.vram + VRAM_SIZE);
    }
    std::memcpy(guest_memory.vram, start.data(), VRAM_SIZE);
    if (generic) setenv("TARROW_TRACE_PIXEL", "1000,1000", 1);  // tracing on, no pixel traced
    g_software_renderer.begin_run();
    unsetenv("TARROW_TRACE_PIXEL");
    g_software_renderer.set_trace(generic);
    g_software_renderer.draw(kind, v.data(), static_cast<u32>(v.size()), &s);
    g_software_renderer.set_trace(false);
    result& r = results[generic ? 1 : 0];  // kept, so that no test allocates 2 MB per draw
    r.vram.assign(guest_memory.vram, guest_memory.vram + VRAM_SIZE);
    g_software_renderer.stats(&r.stats);
    return r;
  }
  // The stages a case turns on (the rest as the GE's reset state leaves them), over one texture
  // of `tex_size` (width, height, buffer width) at `tex_addr`.
  struct stage_set {
    u32 tex = 0, format = 3, swizzled = 0, clamp_u = 0, clamp_v = 0, func = 0, tex_alpha = 1, doubled = 0;
    u32 blend = 0, eq = 0, src = 2, dst = 3;
    u32 depth = 0, depth_func = 7, depth_write = 1;
    u32 fog = 0, alpha_test = 0, target_format = 3, shade = 1;
  };
  struct texture_at {
    u32 addr, width, height;
  };
  void set_stages(const stage_set& c, texture_at t, u32 alpha_ref) {
    s = g_ge.rs;
    s.depth_addr = DEPTH_ADDR;
    s.depth_stride = 512;
    s.shade_mode = c.shade;
    s.tex_enable = c.tex;
    s.tex_addr = t.addr;
    s.tex_width = t.width;
    s.tex_height = t.height;
    s.tex_buffer_width = t.width;
    s.tex_format = c.format;
    s.tex_swizzled = c.swizzled;
    s.tex_clamp_u = c.clamp_u;
    s.tex_clamp_v = c.clamp_v;
    s.tex_func = c.func;
    s.tex_alpha = c.tex_alpha;
    s.tex_double = c.doubled;
    s.tex_env_color = 0x3060A0;
    s.clut = g_ge.clut;
    s.clut_format = c.format == 4 ? 2 : 3;
    s.clut_mask = 0xFF;
    s.blend_enable = c.blend;
    s.blend_eq = c.eq;
    s.blend_src = c.src;
    s.blend_dst = c.dst;
    s.blend_fix_a = 0x204080;
    s.blend_fix_b = 0xC0A060;
    s.depth_test_enable = c.depth;
    s.depth_func = c.depth_func;
    s.depth_write = c.depth_write;
    s.fog_enable = c.fog;
    s.fog_color = 0xFF336699;
    s.alpha_test_enable = c.alpha_test;
    s.alpha_test_func = 6;
    s.alpha_ref = alpha_ref;
    s.alpha_mask = 0xFF;
    g_software_renderer.set_target(FB_ADDR, 512, c.target_format);
  }
  void expect_same_paths(const char* what) {
    SCOPED_TRACE(what);
    for (u32 kind : {static_cast<u32>(GE_PRIM_TRIANGLES), static_cast<u32>(GE_PRIM_SPRITES)}) {
      for (bool perspective : {false, true}) {
        const std::vector<render_vertex> v = primitives(kind, 8, perspective);
        const u32 buffer_seed = next();
        const result& fixed = draw_with(false, kind, v, buffer_seed);
        const result& generic = draw_with(true, kind, v, buffer_seed);
        SCOPED_TRACE(testing::Message() << "kind " << kind << " perspective " << perspective << " seed " << seed);
        EXPECT_GT(generic.stats.pixels_written + generic.stats.depth_rejected, 0u);
        EXPECT_EQ(fixed.stats.pixels_written, generic.stats.pixels_written);
        EXPECT_EQ(fixed.stats.depth_tested, generic.stats.depth_tested);
        EXPECT_EQ(fixed.stats.depth_rejected, generic.stats.depth_rejected);
        EXPECT_TRUE(fixed.vram == generic.vram);
      }
    }
  }
  u32 seed = 12345;
  result results[2];
  std::vector<u8> starts[4];
};

TEST_F(SoftRenderPaths, FixedStageLoopsDrawWhatTheGenericLoopDraws) {
  fill(TEXTURE_ADDR, 256 * 256 * 4, 77);
  for (u32 i = 0; i < GE_CLUT_BYTES; ++i) g_ge.clut[i] = static_cast<u8>(i * 37 + 11);
  struct Case {
    const char* what;
    stage_set stages;
  };
  const Case CASES[] = {
      {"plain gouraud", {0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"flat, 16-bit target", {0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 1, 0}},
      {"modulate rgba8888", {1, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"modulate rgb, clamped", {1, 3, 0, 1, 1, 0, 0, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"5650 swizzled, decal", {1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"5551 blend function", {1, 1, 0, 1, 0, 2, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"4444 replace doubled", {1, 2, 1, 0, 0, 3, 1, 1, 0, 0, 2, 3, 0, 7, 1, 0, 0, 2, 1}},
      {"clut4 add", {1, 4, 0, 0, 0, 4, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"clut8 swizzled", {1, 5, 1, 0, 0, 0, 1, 1, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"clut16", {1, 6, 0, 1, 1, 0, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 0}},
      {"clut32 swizzled", {1, 7, 1, 1, 0, 0, 0, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"compressed texture", {1, 8, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"alpha blend", {0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"blend dst alpha doubled", {0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 8, 9, 0, 7, 1, 0, 0, 3, 1}},
      {"blend src doubled, inverse dst", {0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 6, 5, 0, 7, 1, 0, 0, 3, 1}},
      {"blend src colour, fixed", {0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 10, 0, 7, 1, 0, 0, 3, 1}},
      {"blend subtract", {0, 3, 0, 0, 0, 0, 1, 0, 1, 1, 2, 4, 0, 7, 1, 0, 0, 3, 1}},
      {"blend reverse subtract", {0, 3, 0, 0, 0, 0, 1, 0, 1, 2, 7, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"blend min, 16-bit", {0, 3, 0, 0, 0, 0, 1, 0, 1, 3, 2, 3, 0, 7, 1, 0, 0, 0, 1}},
      {"blend max", {0, 3, 0, 0, 0, 0, 1, 0, 1, 4, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"blend absolute difference", {0, 3, 0, 0, 0, 0, 1, 0, 1, 5, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"depth greater", {0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 1, 6, 1, 0, 0, 3, 1}},
      {"depth less, no write", {0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 1, 4, 0, 0, 0, 3, 1}},
      {"depth equal", {0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 1, 2, 1, 0, 0, 3, 1}},
      {"depth never", {0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 1, 0, 1, 0, 0, 3, 1}},
      {"fog and alpha test", {1, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 7, 1, 1, 1, 3, 1}},
      {"textured, blended, depth", {1, 3, 0, 0, 0, 0, 1, 0, 1, 0, 2, 3, 1, 5, 1, 0, 0, 3, 1}},
      {"textured, blended", {1, 3, 0, 0, 1, 0, 1, 0, 1, 0, 2, 3, 0, 7, 1, 0, 0, 3, 1}},
      {"textured, depth", {1, 7, 1, 1, 0, 0, 0, 0, 0, 0, 2, 3, 1, 6, 1, 0, 0, 3, 1}},
      {"blended, depth, no write", {0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 4, 9, 1, 3, 0, 0, 0, 3, 1}},
      {"flat, textured, blended, depth", {1, 4, 0, 0, 0, 0, 0, 0, 1, 0, 8, 7, 1, 7, 1, 0, 0, 3, 0}},
      {"decal, other blend, depth", {1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 10, 0, 1, 2, 1, 0, 0, 3, 1}},
      {"all stages, 4444 target", {1, 5, 1, 1, 0, 0, 1, 0, 1, 0, 3, 2, 1, 7, 1, 1, 1, 2, 1}},
      {"all stages, other blend", {1, 3, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 3, 1, 1, 0, 3, 0}},
  };
  for (const Case& c : CASES) {
    set_stages(c.stages, {TEXTURE_ADDR, 128, 64}, 0x60);
    expect_same_paths(c.what);
  }
}

// Every blend mode pair and equation, and every depth function with and without its write.
TEST_F(SoftRenderPaths, FixedStageBlendsAndDepthTestsMatchForEveryMode) {
  s.shade_mode = 1;
  s.blend_enable = 1;
  s.blend_fix_a = 0x804020;
  s.blend_fix_b = 0x10E070;
  for (u32 eq = 0; eq < 6; ++eq) {
    for (u32 src = 0; src < 11; ++src) {
      // The factors matter to the first three equations only.
      if (eq >= 3 && src != 2) continue;
      for (u32 dst = 0; dst < 11; dst += (eq == 0 ? 1 : (eq < 3 ? 5 : 11))) {
        s.blend_eq = eq;
        s.blend_src = src;
        s.blend_dst = dst;
        const std::vector<render_vertex> v = primitives(GE_PRIM_TRIANGLES, 4, false);
        const result& fixed = draw_with(false, GE_PRIM_TRIANGLES, v, eq * 121 + src * 11 + dst);
        const result& generic = draw_with(true, GE_PRIM_TRIANGLES, v, eq * 121 + src * 11 + dst);
        SCOPED_TRACE(testing::Message() << "blend " << eq << " " << src << " " << dst);
        EXPECT_TRUE(fixed.vram == generic.vram);
      }
    }
  }
  s.blend_enable = 0;
  s.depth_test_enable = 1;
  for (u32 func = 0; func < 8; ++func) {
    for (u32 write = 0; write < 2; ++write) {
      s.depth_func = func;
      s.depth_write = write;
      SCOPED_TRACE(testing::Message() << "depth " << func << " write " << write);
      expect_same_paths("depth");
    }
  }
}

// Palette lookups in every entry format, with shifts, masks and starts that reach past the end of
// the palette (those entries answer 0), and no palette at all, in both loops.
TEST_F(SoftRenderPaths, FixedStageLoopsMatchForEveryPaletteLayout) {
  struct Case {
    u32 format, clut_format, shift, mask, start;
    bool palette;
  };
  const Case CASES[] = {
      {5, 0, 0, 0xFF, 0, true},   {5, 1, 1, 0x7F, 3, true},  {5, 2, 0, 0xFF, 31, true},  // 31 x 16 + 255 > 511
      {5, 3, 0, 0xFF, 1, true},   {5, 3, 0, 0x0F, 15, true}, {4, 1, 0, 0xFF, 20, true},  // 4-bit indices
      {6, 0, 4, 0xFF, 0, true},   {7, 3, 24, 0xFF, 0, true}, {7, 2, 31, 0xFF, 31, true},
      {5, 3, 0, 0xFF, 16, true},   // 16 x 16 = 256 and up: past the 256 entries of 32 bits
      {6, 0, 0, 0x3FF, 0, true},   // indices up to 1,023: past the 512 of 16 bits (5650 makes 0 opaque)
      {5, 3, 0, 0xFF, 0, false},
  };
  fill(TEXTURE_ADDR, 256 * 256 * 4, 41);
  for (u32 i = 0; i < GE_CLUT_BYTES; ++i) g_ge.clut[i] = static_cast<u8>(i * 53 + 7);
  s.shade_mode = 1;
  s.tex_enable = 1;
  s.tex_addr = TEXTURE_ADDR;
  s.tex_width = s.tex_height = 64;
  s.tex_buffer_width = 64;
  s.tex_alpha = 1;
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " palette format " << c.clut_format << " shift "
                                    << c.shift << " mask " << c.mask << " start " << c.start);
    s.tex_format = c.format;
    s.clut = c.palette ? g_ge.clut : nullptr;
    s.clut_format = c.clut_format;
    s.clut_shift = c.shift;
    s.clut_mask = c.mask;
    s.clut_start = c.start;
    expect_same_paths("palette");
  }
}

// Texture rows (or swizzled bands of eight rows) of 32,768 bytes and more, whose offsets the
// group loop cannot multiply out in 16-bit halves, against rows just short of that.
TEST_F(SoftRenderPaths, FixedStageLoopsMatchForWideTextureRows) {
  struct Case {
    u32 format, swizzled, buffer_width;  // bytes of a row (band): buffer_width x bits / 8 (x 8)
  };
  const Case CASES[] = {
      {3, 0, 8191},  // 32,764
      {3, 0, 8192},  // 32,768
      {5, 0, 32767}, // 32,767
      {3, 1, 1020},  // 1,020 x 4 x 8 = 32,640
      {3, 1, 1024},  // 32,768
      {1, 1, 4096},  // 4,096 x 2 x 8 = 65,536
  };
  for (u32 i = 0; i < GE_CLUT_BYTES; ++i) g_ge.clut[i] = static_cast<u8>(i * 37 + 11);
  fill(TEXTURE_ADDR, 64 * 32768 * 2, 21);  // 64 rows of the widest
  s.clut = g_ge.clut;
  s.clut_format = 3;
  s.clut_mask = 0xFF;
  s.shade_mode = 1;
  s.tex_enable = 1;
  s.tex_addr = TEXTURE_ADDR;
  s.tex_width = 128;
  s.tex_height = 64;
  s.blend_enable = 1;
  s.blend_src = 2;
  s.blend_dst = 3;
  for (const Case& c : CASES) {
    s.tex_format = c.format;
    s.tex_swizzled = c.swizzled;
    s.tex_buffer_width = c.buffer_width;
    SCOPED_TRACE(testing::Message() << "format " << c.format << " swizzled " << c.swizzled << " width "
                                    << c.buffer_width);
    expect_same_paths("wide rows");
  }
}

// Layouts in which a pixel reads what the pixel before it wrote: the texture over the colour
// target or over the depth buffer, and depth rows that run across the colour rows. Drawing such
// a span a group of pixels at a time would read those bytes before they are written, so it must
// draw them one by one and match the loop that tests every stage.
TEST_F(SoftRenderPaths, FixedStageLoopsMatchWhereTextureTargetAndDepthOverlap) {
  // Two triangles, and a sprite, over the screen whose texel is the pixel's left neighbour,
  // u = x - 1 and v = y (a quarter texel in, so that no interpolation error floors to another
  // texel), the triangles with depths across the whole range.
  const auto vertex = [](s32 x, s32 y, u32 color, f32 z) {
    return vtx(x, y, color, static_cast<f32>(x) - 0.75f, static_cast<f32>(y) + 0.25f, z);
  };
  const std::vector<render_vertex> quad = {
      vertex(0, 0, 0xFF8040C0, 0.0f),      vertex(479, 0, 0x80C0FF20, 40000.0f),   vertex(0, 271, 0xC040FFE0, 65535.0f),
      vertex(479, 0, 0x80C0FF20, 40000.0f), vertex(479, 271, 0xFFFFC080, 20000.0f), vertex(0, 271, 0xC040FFE0, 65535.0f)};
  const std::vector<render_vertex> sprite = {vertex(0, 0, 0, 0.0f), vertex(480, 272, 0xC080FFA0, 30000.0f)};
  struct Layout {
    const char* what;
    u32 tex, tex_format, tex_addr, tex_buffer_width;
    u32 blend, depth, depth_addr, depth_stride;
  };
  const Layout LAYOUTS[] = {
      {"texture is the target", 1, 3, FB_ADDR, 512, 0, 0, DEPTH_ADDR, 512},
      {"texture is the target, blended and depth-tested", 1, 3, FB_ADDR, 512, 1, 1, DEPTH_ADDR, 512},
      {"texture is the depth buffer", 1, 0, DEPTH_ADDR, 512, 0, 1, DEPTH_ADDR, 512},
      {"depth rows start where the colour rows start", 0, 3, TEXTURE_ADDR, 128, 0, 1, FB_ADDR, 1024},
      // Colour and depth rows both 2,048 bytes apart: the colour of pixel 100 is the depth of
      // pixels 101 and 102 on every row.
      {"depth rows cross the colour rows", 0, 3, TEXTURE_ADDR, 128, 1, 1, FB_ADDR + 198, 1024},
  };
  s.shade_mode = 1;
  s.tex_width = s.tex_height = 512;
  s.blend_src = 2;
  s.blend_dst = 3;
  s.depth_func = 7;
  s.depth_write = 1;
  for (const Layout& l : LAYOUTS) {
    SCOPED_TRACE(l.what);
    s.tex_enable = l.tex;
    s.tex_format = l.tex_format;
    s.tex_addr = l.tex_addr;
    s.tex_buffer_width = l.tex_buffer_width;
    s.blend_enable = l.blend;
    s.depth_test_enable = l.depth;
    s.depth_addr = l.depth_addr;
    s.depth_stride = l.depth_stride;
    for (u32 buffer_seed = 0; buffer_seed < 4; ++buffer_seed) {
      const bool triangles = buffer_seed < 2;
      SCOPED_TRACE(triangles ? "triangles" : "sprite");
      const u32 kind = triangles ? GE_PRIM_TRIANGLES : GE_PRIM_SPRITES;
      const result& fixed = draw_with(false, kind, triangles ? quad : sprite, buffer_seed);
      const result& generic = draw_with(true, kind, triangles ? quad : sprite, buffer_seed);
      EXPECT_EQ(fixed.stats.pixels_written, generic.stats.pixels_written);
      EXPECT_EQ(fixed.stats.depth_rejected, generic.stats.depth_rejected);
      EXPECT_TRUE(fixed.vram == generic.vram);
    }
  }
}

// The same where the shared bytes lie at the span's first pixel, 100 pixels into the row: a
// one-texel texture (every coordinate clamps to it) on that pixel's colour or depth, and depth
// rows whose pixel 101 is that pixel's colour. A check that looked at less than the whole span
// would let such a span be drawn a group at a time.
TEST_F(SoftRenderPaths, FixedStageLoopsMatchWhereOnlyTheFirstPixelOverlaps) {
  const u32 color_at = FB_ADDR + (10 * 512 + 100) * 4, depth_at = DEPTH_ADDR + (10 * 512 + 100) * 2;
  // Rows 10 and 11 from pixel 100, as a sprite and as a triangle.
  const std::vector<render_vertex> sprite = {vtx(100, 10), vtx(140, 12, 0x80C0A060, 0.0f, 0.0f, 30000.0f)};
  const std::vector<render_vertex> triangle = {vtx(100, 10, 0xFF80C040, 0.0f, 0.0f, 30000.0f),
                                               vtx(160, 10, 0x4020FFC0, 5.0f, 0.0f, 30000.0f),
                                               vtx(100, 14, 0xC0C0C0C0, 0.0f, 5.0f, 30000.0f)};
  struct Layout {
    const char* what;
    u32 tex, tex_format, tex_addr, depth, depth_addr;
  };
  const Layout LAYOUTS[] = {
      {"texel on the first pixel's colour", 1, 3, color_at, 0, DEPTH_ADDR},
      {"texel on the first pixel's depth", 1, 1, depth_at, 1, DEPTH_ADDR},
      {"4-bit texel, one byte, on the first pixel's red", 1, 4, color_at, 0, DEPTH_ADDR},
      // Row 10's depth row starts 200 bytes before the colour of its pixel 100 (10 rows of 1,024
      // bytes before that).
      {"depth of pixel 101 on the colour of pixel 100", 0, 3, TEXTURE_ADDR, 1, color_at - 200 - 10 * 1024},
  };
  for (u32 i = 0; i < GE_CLUT_BYTES; ++i) g_ge.clut[i] = static_cast<u8>(i * 37 + 11);
  s.clut = g_ge.clut;
  s.clut_format = 3;
  s.clut_mask = 0xFF;
  s.shade_mode = 1;
  s.tex_width = s.tex_height = s.tex_buffer_width = 1;
  s.tex_clamp_u = s.tex_clamp_v = 1;
  s.depth_func = 1;  // always: every pixel writes its depth
  s.depth_write = 1;
  for (const Layout& l : LAYOUTS) {
    SCOPED_TRACE(l.what);
    s.tex_enable = l.tex;
    s.tex_format = l.tex_format;
    s.tex_addr = l.tex_addr;
    s.depth_test_enable = l.depth;
    s.depth_addr = l.depth_addr;
    for (u32 buffer_seed = 0; buffer_seed < 4; ++buffer_seed) {
      const bool triangles = buffer_seed < 2;
      SCOPED_TRACE(triangles ? "triangle" : "sprite");
      const u32 kind = triangles ? GE_PRIM_TRIANGLES : GE_PRIM_SPRITES;
      const result& fixed = draw_with(false, kind, triangles ? triangle : sprite, buffer_seed);
      const result& generic = draw_with(true, kind, triangles ? triangle : sprite, buffer_seed);
      EXPECT_EQ(fixed.stats.pixels_written, generic.stats.pixels_written);
      EXPECT_TRUE(fixed.vram == generic.vram);
    }
  }
}

// A draw cut into bands on worker threads against the same draw on the guest thread alone: the
// same bytes of colour, depth and texture, and the same counts. The renderer cuts rows
// y_first..y_last of the primitives' boxes into (at four threads) eight bands of
// (y_last - y_first + 1) x i / 8 rows, so the full-screen scenes below meet band edges at rows 34,
// 68, ...; every scene is drawn once with the default threshold and once with none.
class SoftRenderBands : public SoftRenderPaths {
 protected:
  void TearDown() override {
    soft_set_threads(0, SOFT_BAND_MIN_PIXELS);
    SoftRenderPaths::TearDown();
  }
  // Draws `v` on one thread, then on four; `banded`: whether the renderer may cut it.
  void expect_same_bands(u32 kind, const std::vector<render_vertex>& v, bool banded) {
    for (u32 buffer_seed = 0; buffer_seed < 2; ++buffer_seed) {
      soft_set_threads(1, 0);
      const u64 before = soft_banded_draws();
      const result one = draw_with(false, kind, v, buffer_seed);
      EXPECT_EQ(soft_banded_draws(), before);
      soft_set_threads(4, 0);
      const result& bands = draw_with(false, kind, v, buffer_seed);
      EXPECT_EQ(soft_banded_draws(), before + (banded ? 1 : 0));
      EXPECT_GT(one.stats.pixels_written, 0u);
      EXPECT_EQ(bands.stats.pixels_written, one.stats.pixels_written);
      EXPECT_EQ(bands.stats.depth_tested, one.stats.depth_tested);
      EXPECT_EQ(bands.stats.depth_rejected, one.stats.depth_rejected);
      EXPECT_TRUE(bands.vram == one.vram);
    }
  }
};

TEST_F(SoftRenderBands, BandedDrawsMatchTheOneThreadDraw) {
  fill(TEXTURE_ADDR, 256 * 256 * 4, 31);
  for (u32 i = 0; i < GE_CLUT_BYTES; ++i) g_ge.clut[i] = static_cast<u8>(i * 29 + 3);
  const auto quad = [](f32 z_left, f32 z_right) {
    return std::vector<render_vertex>{
        vtx(0, 0, 0xFF2040C0, 0, 0, z_left),       vtx(479, 0, 0x80C04020, 255, 0, z_right),
        vtx(0, 271, 0xC0408020, 0, 255, z_left),   vtx(479, 0, 0x80C04020, 255, 0, z_right),
        vtx(479, 271, 0xFF204080, 255, 255, z_right), vtx(0, 271, 0xC0408020, 0, 255, z_left)};
  };
  // Over the whole screen, then rows 33..35 and 67..68 (each side of the first two band edges)
  // and a one-row sprite on row 34, each drawn over the last.
  std::vector<render_vertex> edges = {vtx(0, 0, 0, 0, 0, 100), vtx(480, 272, 0x80FF8040, 300, 300, 30000)};
  for (const s32 y : {33, 67}) {
    edges.push_back(vtx(10, y, 0, 3, 7, 100));
    edges.push_back(vtx(470, y + 2 + (y == 33 ? 1 : 0), 0xC04080FF, 250, 9, 50000));
  }
  edges.push_back(vtx(0, 34, 0, 0, 0, 100));
  edges.push_back(vtx(480, 35, 0x40FFFFFF, 480, 1, 60000));
  // A fan whose triangles meet at the screen's centre, each crossing several bands.
  const std::vector<render_vertex> fan = {
      vtx(240, 136, 0xFFFFFFFF, 128, 128, 20000), vtx(0, 0, 0xFF0000FF, 0, 0, 0),
      vtx(479, 0, 0x8000FF00, 255, 0, 65535),     vtx(479, 271, 0x40FF0000, 255, 255, 9000),
      vtx(0, 271, 0xC0808080, 0, 255, 40000),     vtx(0, 0, 0xFF0000FF, 0, 0, 0)};
  struct Case {
    const char* what;
    u32 kind;
    const std::vector<render_vertex>* v;  // null: random primitives
    u32 tex_addr;  // where the texture lies
    bool banded;
    stage_set stages;
  };
  const std::vector<render_vertex> crossing = quad(1000.0f, 64000.0f);
  const Case CASES[] = {
      {"textured, blended, depth across bands", GE_PRIM_TRIANGLES, &crossing, TEXTURE_ADDR, true,
       {.tex = 1, .blend = 1, .depth = 1}},
      {"depth rejects half", GE_PRIM_TRIANGLES, &crossing, TEXTURE_ADDR, true,
       {.tex = 1, .blend = 1, .depth = 1, .depth_func = 4}},
      {"sprites on band edges", GE_PRIM_SPRITES, &edges, TEXTURE_ADDR, true,
       {.tex = 1, .format = 5, .blend = 1, .depth = 1, .depth_func = 5}},
      {"fan, clut4, fog and alpha test", GE_PRIM_TRIANGLE_FAN, &fan, TEXTURE_ADDR, true,
       {.tex = 1, .format = 4, .blend = 1, .depth = 1, .depth_func = 6, .fog = 1, .alpha_test = 1}},
      {"gouraud, 16-bit target", GE_PRIM_TRIANGLES, &crossing, TEXTURE_ADDR, true, {.blend = 1, .target_format = 1}},
      {"random triangles", GE_PRIM_TRIANGLES, nullptr, TEXTURE_ADDR, true,
       {.tex = 1, .blend = 1, .depth = 1, .depth_func = 6}},
      {"random sprites, 4444 target", GE_PRIM_SPRITES, nullptr, TEXTURE_ADDR, true,
       {.tex = 1, .format = 1, .blend = 1, .depth = 1, .alpha_test = 1, .target_format = 2}},
      {"texture in the target", GE_PRIM_TRIANGLES, &crossing, FB_ADDR + 200 * 2048, false,
       {.tex = 1, .blend = 1, .depth = 1}},
      {"texture in the depth buffer", GE_PRIM_SPRITES, &edges, DEPTH_ADDR, false, {.tex = 1, .depth = 1}},
      {"texture past the end of RAM", GE_PRIM_TRIANGLES, &crossing, RAM_BASE + RAM_SIZE - 4096, false,
       {.tex = 1, .blend = 1}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_stages(c.stages, {c.tex_addr, 256, 256}, 0x30);
    ::testing::internal::CaptureStderr();  // the texture past the end of RAM reads bad addresses
    expect_same_bands(c.kind, c.v ? *c.v : primitives(c.kind, 24, true), c.banded);
    ::testing::internal::GetCapturedStderr();
  }
}

// A target whose rows overlap one another (stride below the screen's width), and a memory watch,
// keep a draw on the guest thread.
TEST_F(SoftRenderBands, OverlappingRowsAndAWatchKeepTheDrawOnOneThread) {
  const std::vector<render_vertex> v = primitives(GE_PRIM_TRIANGLES, 24, false);
  s.shade_mode = 1;
  s.blend_enable = 1;
  s.blend_src = 2;
  s.blend_dst = 3;
  g_software_renderer.set_target(FB_ADDR, 512, 3);
  expect_same_bands(GE_PRIM_TRIANGLES, v, true);
  g_software_renderer.set_target(FB_ADDR, 479, 3);
  expect_same_bands(GE_PRIM_TRIANGLES, v, false);
  g_software_renderer.set_target(FB_ADDR, 512, 3);
  psp_watch_set(RAM_BASE + 0x100);
  expect_same_bands(GE_PRIM_TRIANGLES, v, false);
  psp_watch_set(0);
}

// Targets and textures partly outside guest memory go through the guest load and store routines
// in both loops, with the same bad accesses left out.
TEST_F(SoftRenderPaths, FixedStageLoopsMatchAtTheEdgesOfMemory) {
  s.shade_mode = 1;
  s.tex_enable = 1;
  s.tex_format = 3;
  s.tex_width = s.tex_height = 256;
  s.tex_buffer_width = 256;
  s.tex_addr = 0x09FF8000;  // the texture's last rows lie past the end of RAM
  s.blend_enable = 1;
  s.blend_src = 2;
  s.blend_dst = 3;
  fill(0x09FF8000, 0x8000, 5);
  ::testing::internal::CaptureStderr();
  expect_same_paths("texture past the end of RAM");
  // The texture is the target itself: texels read what the pixels before them wrote.
  s.tex_addr = FB_ADDR;
  s.tex_buffer_width = 512;
  expect_same_paths("texture in the target");
  s.depth_test_enable = 1;
  s.depth_func = 7;
  s.depth_write = 1;
  s.depth_addr = FB_ADDR + 64;  // depth rows overlap the colour rows
  expect_same_paths("depth in the target");
  // Textures whose last byte is the last of RAM are read directly; one byte further, and the
  // whole texture goes through the guest loads (a fetch reading past the end would differ).
  struct Edge {
    u32 format, swizzled, width, height, last_byte;  // the texture's bytes: last_byte + 1
  };
  const Edge EDGES[] = {
      {3, 0, 64, 64, 63 * 256 + 255},  // 63 rows of 64 x 4 bytes, then the last row
      {4, 0, 64, 64, 63 * 32 + 31},    // 4-bit: 32 bytes a row
      {6, 0, 64, 64, 63 * 128 + 127},  // 16-bit indices
      {1, 1, 64, 64, 64 * 128 - 1},    // swizzled: 8 bands of 8 rows, 8 blocks of 16 bytes each
      {3, 1, 128, 16, 16 * 512 - 1},   // 2 bands, 32 blocks a row
      {3, 1, 32, 128, 128 * 128 - 1},  // 16 bands, 8 blocks a row
  };
  s.tex_swizzled = 0;
  s.tex_clamp_u = s.tex_clamp_v = 1;  // coordinates past the size fetch the last texel
  s.blend_enable = 0;                 // which a zero alpha would hide
  for (u32 i = 0; i < GE_CLUT_BYTES; ++i) g_ge.clut[i] = static_cast<u8>(i * 37 + 11);
  s.depth_test_enable = 0;
  s.depth_addr = DEPTH_ADDR;
  s.clut = g_ge.clut;
  s.clut_format = 3;
  s.clut_mask = 0xFF;
  for (const Edge& e : EDGES) {
    for (u32 beyond = 0; beyond < 2; ++beyond) {
      s.tex_format = e.format;
      s.tex_swizzled = e.swizzled;
      s.tex_width = e.width;
      s.tex_height = e.height;
      s.tex_buffer_width = e.width;
      s.tex_addr = RAM_BASE + RAM_SIZE - e.last_byte - 1 + beyond;
      fill(RAM_BASE + RAM_SIZE - 0x10000, 0x10000, 9 + e.format);
      SCOPED_TRACE(testing::Message() << "format " << e.format << " beyond " << beyond);
      expect_same_paths("texture at the end of RAM");
    }
  }
  s.tex_format = 3;
  s.tex_swizzled = 0;
  s.tex_clamp_u = s.tex_clamp_v = 0;
  s.blend_enable = 1;
  s.tex_width = s.tex_height = 256;
  s.tex_buffer_width = 256;
  // A row that straddles the end of VRAM (the window beyond mirrors it) goes through the guest
  // loads and stores in both: depth row 63 (from 0x041FFF0C) with its colour row in memory, and
  // colour row 127 (from 0x041FF900).
  s.tex_addr = TEXTURE_ADDR;
  s.depth_test_enable = 1;
  s.depth_addr = 0x041F020C;
  g_software_renderer.set_target(0x041C0100, 512, 3);
  expect_same_paths("rows across the end of VRAM");
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
