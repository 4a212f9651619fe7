// The software renderer and the texel fetch.
#include "host/graphics/soft_render.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/core/guest_memory.h"
#include "host/graphics/render.h"
#include "host/platform/process.h"

namespace {

constexpr s32 SCREEN_W = 480;
constexpr s32 SCREEN_H = 272;
constexpr u32 MAGENTA = 0xFFFF00FFu;

u32 s_target_addr = 0;
u32 s_target_stride = 0;
u32 s_target_format = 3;

u64 s_pixels = 0;
u64 s_depth_tested = 0;
u64 s_depth_rejected = 0;
u64 s_depth_cleared = 0;
u64 s_undecoded = 0;

int s_no_depth = -1;  // -1: TARROW_NO_DEPTH not read yet
s32 s_trace_x = -1;
s32 s_trace_y = -1;
bool s_trace_active = false;

bool no_depth() {
  if (s_no_depth < 0) {
    const std::string v = platform::env_get("TARROW_NO_DEPTH");
    s_no_depth = (!v.empty() && v[0] != '0') ? 1 : 0;
  }
  return s_no_depth != 0;
}

inline u32 clamp255(s32 v) { return v < 0 ? 0u : (v > 255 ? 255u : static_cast<u32>(v)); }
inline s32 ch(u32 c, int shift) { return static_cast<s32>((c >> shift) & 0xFF); }

// floor() to an integer texel coordinate without overflow for huge or NaN coordinates; wrapping
// only looks at the low bits and clamping at the sign, so saturating keeps the result.
inline s32 texel_coord(f32 f) {
  const f32 fl = std::floor(f);
  if (!(fl >= -1073741824.0f)) return fl > 0.0f ? 1073741824 : -1073741824;
  if (fl > 1073741824.0f) return 1073741824;
  return static_cast<s32>(fl);
}

inline u32 clut_lookup(const ge_render_state& s, u32 i) {
  if (s.clut == nullptr) return 0;
  const u32 k = ((i >> s.clut_shift) & s.clut_mask) | (s.clut_start * 16);
  if (s.clut_format == 3) {
    if (k >= 256) return 0;
    u32 v;
    std::memcpy(&v, s.clut + k * 4, 4);
    return v;
  }
  if (k >= 512) return 0;
  u16 v;
  std::memcpy(&v, s.clut + k * 2, 2);
  return pixel16_to_rgba8888(v, s.clut_format);
}

u32 texture_function(const ge_render_state& s, u32 t, u32 c) {
  const s32 ca = ch(c, 24), ta = ch(t, 24);
  s32 rgb[3];
  s32 a;
  const s32 modulate_alpha = s.tex_alpha ? (ta * ca + 127) / 255 : ca;
  switch (s.tex_func) {
    case 0:
      for (int k = 0; k < 3; ++k) rgb[k] = (ch(c, k * 8) * ch(t, k * 8) + 127) / 255;
      a = modulate_alpha;
      break;
    case 1:
      for (int k = 0; k < 3; ++k) {
        rgb[k] = s.tex_alpha ? (ch(c, k * 8) * (255 - ta) + ch(t, k * 8) * ta + 127) / 255 : ch(t, k * 8);
      }
      a = ca;
      break;
    case 2:
      for (int k = 0; k < 3; ++k) {
        const s32 tc = ch(t, k * 8);
        rgb[k] = (ch(c, k * 8) * (255 - tc) + ch(s.tex_env_color, k * 8) * tc + 127) / 255;
      }
      a = modulate_alpha;
      break;
    case 3:
      for (int k = 0; k < 3; ++k) rgb[k] = ch(t, k * 8);
      a = s.tex_alpha ? ta : ca;
      break;
    default:
      for (int k = 0; k < 3; ++k) rgb[k] = ch(t, k * 8) + ch(c, k * 8);
      a = modulate_alpha;
      break;
  }
  if (s.tex_double) {
    for (s32& v : rgb) v *= 2;
  }
  return clamp255(a) << 24 | clamp255(rgb[2]) << 16 | clamp255(rgb[1]) << 8 | clamp255(rgb[0]);
}

inline s32 blend_factor(u32 mode, s32 other, s32 sa, s32 da, s32 fixed) {
  switch (mode) {
    case 0:
      return other;
    case 1:
      return 255 - other;
    case 2:
      return sa;
    case 3:
      return 255 - sa;
    case 4:
      return da;
    case 5:
      return 255 - da;
    case 6:
      return sa >= 128 ? 255 : 2 * sa;
    case 7:
      return 255 - 2 * sa > 0 ? 255 - 2 * sa : 0;
    case 8:
      return da >= 128 ? 255 : 2 * da;
    case 9:
      return 255 - 2 * da > 0 ? 255 - 2 * da : 0;
    default:
      return fixed;
  }
}

u32 blend(const ge_render_state& s, u32 src, u32 dst) {
  const s32 sa = ch(src, 24), da = ch(dst, 24);
  u32 out = static_cast<u32>(sa) << 24;
  for (int k = 0; k < 3; ++k) {
    const s32 sc = ch(src, k * 8), dc = ch(dst, k * 8);
    const s32 fs = blend_factor(s.blend_src, dc, sa, da, ch(s.blend_fix_a, k * 8));
    const s32 fd = blend_factor(s.blend_dst, sc, sa, da, ch(s.blend_fix_b, k * 8));
    const s32 ws = (fs * sc + 127) / 255, wd = (fd * dc + 127) / 255;
    s32 r;
    switch (s.blend_eq) {
      case 0:
        r = ws + wd;
        break;
      case 1:
        r = ws - wd;
        break;
      case 2:
        r = wd - ws;
        break;
      case 3:
        r = sc < dc ? sc : dc;
        break;
      case 4:
        r = sc > dc ? sc : dc;
        break;
      default:
        r = sc > dc ? sc - dc : dc - sc;
        break;
    }
    out |= clamp255(r) << (k * 8);
  }
  return out;
}

inline bool compare(u32 func, u32 a, u32 b) {
  switch (func) {
    case 0:
      return false;
    case 1:
      return true;
    case 2:
      return a == b;
    case 3:
      return a != b;
    case 4:
      return a < b;
    case 5:
      return a <= b;
    case 6:
      return a > b;
    default:
      return a >= b;
  }
}

// One primitive's view of the target: host pointers to the start of the current row of the
// colour and depth buffers, or null where the row does not lie wholly in guest memory (those
// pixels then go through the guest load and store routines one by one).
struct raster {
  const ge_render_state* s;
  u32 bpp;
  bool depth_on;  // depth buffer usable: stride non-zero and depth not disabled
  bool depth_test;
  bool trace;
  s32 x_min, x_max, y_min, y_max;  // screen and scissor, inclusive
  u32 row_addr;
  u8* row;
  u32 z_row_addr;
  u8* z_row;

  void begin_row(s32 y) {
    row_addr = s_target_addr + static_cast<u32>(y) * s_target_stride * bpp;
    row = psp_mem_translate(row_addr, static_cast<u64>(SCREEN_W) * bpp);
    if (depth_on) {
      z_row_addr = s->depth_addr + static_cast<u32>(y) * s->depth_stride * 2;
      z_row = psp_mem_translate(z_row_addr, static_cast<u64>(SCREEN_W) * 2);
    }
  }

  u32 read_color(s32 x) const {
    if (bpp == 4) {
      if (row) {
        u32 v;
        std::memcpy(&v, row + x * 4, 4);
        return v;
      }
      return psp_load_u32(row_addr + static_cast<u32>(x) * 4);
    }
    u32 v;
    if (row) {
      u16 h;
      std::memcpy(&h, row + x * 2, 2);
      v = h;
    } else {
      v = psp_load_u16(row_addr + static_cast<u32>(x) * 2);
    }
    return pixel16_to_rgba8888(v, s_target_format);
  }

  void write_color(s32 x, u32 c) {
    if (bpp == 4) {
      if (row) {
        std::memcpy(row + x * 4, &c, 4);
      } else {
        psp_store_u32(row_addr + static_cast<u32>(x) * 4, c);
      }
    } else {
      const u16 h = static_cast<u16>(rgba8888_to_pixel16(c, s_target_format));
      if (row) {
        std::memcpy(row + x * 2, &h, 2);
      } else {
        psp_store_u16(row_addr + static_cast<u32>(x) * 2, h);
      }
    }
    ++s_pixels;
  }

  u32 read_depth(s32 x) const {
    if (z_row) {
      u16 h;
      std::memcpy(&h, z_row + x * 2, 2);
      return h;
    }
    return psp_load_u16(z_row_addr + static_cast<u32>(x) * 2);
  }

  void write_depth(s32 x, u32 z) {
    if (z_row) {
      const u16 h = static_cast<u16>(z);
      std::memcpy(z_row + x * 2, &h, 2);
    } else {
      psp_store_u16(z_row_addr + static_cast<u32>(x) * 2, z);
    }
  }

  // The pixel routine, for a pixel already known to lie on screen and inside the scissor.
  void pixel(s32 x, s32 y, u32 color, f32 u, f32 v, f32 depth, f32 fog) {
    const ge_render_state& st = *s;
    u32 z;
    if (depth > 0.0f) {
      z = depth >= 65535.0f ? 65535u : static_cast<u32>(depth);
    } else {
      z = 0;
    }
    if (st.clear_mode) {
      if (st.depth_clear && depth_on) {
        write_depth(x, z);
        ++s_depth_cleared;
      }
      if (st.clear_color && st.clear_alpha) {
        write_color(x, color);
      } else if (st.clear_color) {
        write_color(x, (color & 0x00FFFFFFu) | (read_color(x) & 0xFF000000u));
      } else if (st.clear_alpha) {
        write_color(x, (read_color(x) & 0x00FFFFFFu) | (color & 0xFF000000u));
      }
      return;
    }
    const u32 vertex_color = color;
    u32 texel = 0;
    if (st.tex_enable) {
      texel = tex_fetch(st, texel_coord(u), texel_coord(v));
      color = texture_function(st, texel, color);
    }
    const bool traced = trace && x == s_trace_x && y == s_trace_y;
    if (traced) [[unlikely]] {
      std::fprintf(stderr, "pixel (%d,%d): vertex %08X texel %08X tex 0x%08X uv %.1f %.1f z %.0f fog %d %g color %06X\n", x,
                   y, vertex_color, texel, st.tex_addr, static_cast<double>(u), static_cast<double>(v),
                   static_cast<double>(depth), static_cast<int>(st.fog_enable), static_cast<double>(fog),
                   st.fog_color & 0xFFFFFFu);
    }
    if (st.fog_enable && fog < 1.0f) {
      const f32 f = fog > 0.0f ? fog : 0.0f;
      u32 out = color & 0xFF000000u;
      for (int k = 0; k < 24; k += 8) {
        const f32 fc = static_cast<f32>(ch(st.fog_color, k));
        const f32 c = (static_cast<f32>(ch(color, k)) - fc) * f + fc + 0.5f;
        out |= clamp255(static_cast<s32>(c)) << k;
      }
      color = out;
    }
    if (st.alpha_test_enable) {
      if (!compare(st.alpha_test_func, (color >> 24) & st.alpha_mask, st.alpha_ref & st.alpha_mask)) return;
    }
    if (depth_test) {
      ++s_depth_tested;
      if (!compare(st.depth_func, z, read_depth(x))) {
        ++s_depth_rejected;
        return;
      }
      if (st.depth_write) write_depth(x, z);
    }
    if (st.blend_enable) {
      const u32 dst = read_color(x);
      const u32 src = color;
      color = blend(st, src, dst);
      if (traced) [[unlikely]] {
        std::fprintf(stderr, "pixel (%d,%d): src %08X dst %08X blend %d/%d op %d fix %06X/%06X -> %08X tex %d fn %d\n", x, y,
                     src, dst, static_cast<int>(st.blend_src), static_cast<int>(st.blend_dst),
                     static_cast<int>(st.blend_eq), st.blend_fix_a, st.blend_fix_b, color,
                     static_cast<int>(st.tex_enable), static_cast<int>(st.tex_func));
      }
    } else if (traced) [[unlikely]] {
      std::fprintf(stderr, "pixel (%d,%d): %08X (no blend) tex %d fn %d\n", x, y, color, static_cast<int>(st.tex_enable),
                   static_cast<int>(st.tex_func));
    }
    write_color(x, color);
  }
};

bool begin(raster* r, const ge_render_state* s) {
  if (s_target_addr == 0 || s_target_stride == 0) return false;
  r->s = s;
  r->bpp = s_target_format == 3 ? 4 : 2;
  r->depth_on = s->depth_stride != 0 && !no_depth();
  r->depth_test = r->depth_on && s->depth_test_enable && !s->clear_mode;
  r->trace = s_trace_active && s_trace_x >= 0;
  r->x_min = s->scissor_x1 > 0 ? static_cast<s32>(s->scissor_x1) : 0;
  r->y_min = s->scissor_y1 > 0 ? static_cast<s32>(s->scissor_y1) : 0;
  r->x_max = s->scissor_x2 < SCREEN_W - 1 ? static_cast<s32>(s->scissor_x2) : SCREEN_W - 1;
  r->y_max = s->scissor_y2 < SCREEN_H - 1 ? static_cast<s32>(s->scissor_y2) : SCREEN_H - 1;
  r->row = nullptr;
  r->z_row = nullptr;
  return r->x_min <= r->x_max && r->y_min <= r->y_max;
}

void draw_triangle(raster& r, const render_vertex& v0, const render_vertex& v1, const render_vertex& v2) {
  const s64 x0 = v0.x, y0 = v0.y, x1 = v1.x, y1 = v1.y, x2 = v2.x, y2 = v2.y;
  const s64 area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (area == 0) return;
  s64 bx0 = x0 < x1 ? x0 : x1, bx1 = x0 > x1 ? x0 : x1;
  s64 by0 = y0 < y1 ? y0 : y1, by1 = y0 > y1 ? y0 : y1;
  if (x2 < bx0) bx0 = x2;
  if (x2 > bx1) bx1 = x2;
  if (y2 < by0) by0 = y2;
  if (y2 > by1) by1 = y2;
  if (bx0 < r.x_min) bx0 = r.x_min;
  if (bx1 > r.x_max) bx1 = r.x_max;
  if (by0 < r.y_min) by0 = r.y_min;
  if (by1 > r.y_max) by1 = r.y_max;
  if (bx0 > bx1 || by0 > by1) return;

  const ge_render_state& s = *r.s;
  const bool smooth = s.shade_mode != 0;
  const bool textured = s.tex_enable && !s.clear_mode;
  const bool perspective = v0.q > 0.0f && v1.q > 0.0f && v2.q > 0.0f;
  const bool need_fog = s.fog_enable && !s.clear_mode;
  const double inv_area = 1.0 / static_cast<double>(area);
  const render_vertex* v[3] = {&v0, &v1, &v2};
  double col[3][4];
  for (int k = 0; k < 3; ++k) {
    for (int c = 0; c < 4; ++c) col[k][c] = static_cast<double>((v[k]->color >> (c * 8)) & 0xFF);
  }
  // Edge values step by these amounts per pixel to the right.
  const s64 dx_e0 = -(y2 - y1), dx_e1 = -(y0 - y2), dx_e2 = -(y1 - y0);
  for (s64 y = by0; y <= by1; ++y) {
    r.begin_row(static_cast<s32>(y));
    s64 e0 = (x2 - x1) * (y - y1) - (bx0 - x1) * (y2 - y1);
    s64 e1 = (x0 - x2) * (y - y2) - (bx0 - x2) * (y0 - y2);
    s64 e2 = (x1 - x0) * (y - y0) - (y1 - y0) * (bx0 - x0);
    for (s64 x = bx0; x <= bx1; ++x, e0 += dx_e0, e1 += dx_e1, e2 += dx_e2) {
      const bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
      if (!inside) continue;
      const double b0 = static_cast<double>(e0) * inv_area, b1 = static_cast<double>(e1) * inv_area,
                   b2 = static_cast<double>(e2) * inv_area;
      u32 color;
      if (smooth) {
        color = 0;
        for (int c = 0; c < 4; ++c) {
          const double f = b0 * col[0][c] + b1 * col[1][c] + b2 * col[2][c] + 0.5;
          const s32 iv = f <= 0.0 ? 0 : (f >= 255.0 ? 255 : static_cast<s32>(f));
          color |= static_cast<u32>(iv) << (c * 8);
        }
      } else {
        color = v2.color;
      }
      f32 u = 0.0f, tv = 0.0f;
      if (textured) {
        if (perspective) {
          const double w0 = b0 * v0.q, w1 = b1 * v1.q, w2 = b2 * v2.q;
          const double sum = w0 + w1 + w2;
          u = static_cast<f32>((w0 * v0.u + w1 * v1.u + w2 * v2.u) / sum);
          tv = static_cast<f32>((w0 * v0.v + w1 * v1.v + w2 * v2.v) / sum);
        } else {
          u = static_cast<f32>(b0 * v0.u + b1 * v1.u + b2 * v2.u);
          tv = static_cast<f32>(b0 * v0.v + b1 * v1.v + b2 * v2.v);
        }
      }
      const f32 z = static_cast<f32>(b0 * v0.z + b1 * v1.z + b2 * v2.z);
      const f32 fog = need_fog ? static_cast<f32>(b0 * v0.fog + b1 * v1.fog + b2 * v2.fog) : 1.0f;
      r.pixel(static_cast<s32>(x), static_cast<s32>(y), color, u, tv, z, fog);
    }
  }
}

void draw_sprite(raster& r, const render_vertex& a, const render_vertex& b) {
  s32 x0 = a.x < b.x ? a.x : b.x, x1 = a.x > b.x ? a.x : b.x;  // x1 excluded
  s32 y0 = a.y < b.y ? a.y : b.y, y1 = a.y > b.y ? a.y : b.y;
  if (x0 == x1 || y0 == y1) return;
  const f32 du = (b.u - a.u) / static_cast<f32>(b.x - a.x);
  const f32 dv = (b.v - a.v) / static_cast<f32>(b.y - a.y);
  if (x0 < r.x_min) x0 = r.x_min;
  if (x1 > r.x_max + 1) x1 = r.x_max + 1;
  if (y0 < r.y_min) y0 = r.y_min;
  if (y1 > r.y_max + 1) y1 = r.y_max + 1;
  const bool textured = r.s->tex_enable && !r.s->clear_mode;
  for (s32 y = y0; y < y1; ++y) {
    r.begin_row(y);
    const f32 v = textured ? dv * static_cast<f32>(y - a.y) + a.v : 0.0f;
    for (s32 x = x0; x < x1; ++x) {
      const f32 u = textured ? du * static_cast<f32>(x - a.x) + a.u : 0.0f;
      r.pixel(x, y, b.color, u, v, b.z, b.fog);
    }
  }
}

int soft_ready() { return 0; }
void soft_nothing() {}

void soft_set_target(u32 address, u32 stride, u32 format) {
  s_target_addr = address;
  s_target_stride = stride;
  s_target_format = format;
}

void soft_draw(u32 kind, const render_vertex* v, u32 count, const ge_render_state* state) {
  raster r;
  if (!begin(&r, state)) return;
  switch (kind) {
    case GE_PRIM_TRIANGLES:
      for (u32 i = 0; i + 2 < count; i += 3) draw_triangle(r, v[i], v[i + 1], v[i + 2]);
      break;
    case GE_PRIM_TRIANGLE_STRIP:
      for (u32 k = 2; k < count; ++k) draw_triangle(r, v[k - 2], v[k - 1], v[k]);
      break;
    case GE_PRIM_TRIANGLE_FAN:
      for (u32 k = 2; k < count; ++k) draw_triangle(r, v[0], v[k - 1], v[k]);
      break;
    case GE_PRIM_SPRITES:
      for (u32 i = 0; i + 1 < count; i += 2) draw_sprite(r, v[i], v[i + 1]);
      break;
    default:
      break;
  }
}

}  // namespace

const renderer_ops g_software_renderer = {
    "software", soft_ready, soft_nothing, soft_set_target, soft_draw, soft_nothing, soft_nothing, nullptr,
};

u32 tex_fetch(const ge_render_state& s, s32 x, s32 y) {
  if (s.tex_format > 7 || s.tex_width < 1 || s.tex_height < 1 || s.tex_buffer_width < 1) {
    ++s_undecoded;
    return MAGENTA;
  }
  const s32 w = static_cast<s32>(s.tex_width), h = static_cast<s32>(s.tex_height);
  if (s.tex_clamp_u) {
    x = x < 0 ? 0 : (x > w - 1 ? w - 1 : x);
  } else {
    x = static_cast<s32>(static_cast<u32>(x) & static_cast<u32>(w - 1));
  }
  if (s.tex_clamp_v) {
    y = y < 0 ? 0 : (y > h - 1 ? h - 1 : y);
  } else {
    y = static_cast<s32>(static_cast<u32>(y) & static_cast<u32>(h - 1));
  }
  static constexpr u32 BITS[8] = {16, 16, 16, 32, 4, 8, 16, 32};
  const u64 bits = BITS[s.tex_format];
  const u64 ux = static_cast<u64>(x), uy = static_cast<u64>(y);
  const u64 r = ux * bits / 8;
  u64 offset;
  if (s.tex_swizzled) {
    const u64 blocks_per_row = s.tex_buffer_width * bits / 128;
    offset = ((uy / 8 * blocks_per_row + r / 16) * 8 + uy % 8) * 16 + r % 16;
  } else {
    offset = uy * (s.tex_buffer_width * bits / 8) + r;
  }
  const u32 a = s.tex_addr + static_cast<u32>(offset);
  switch (s.tex_format) {
    case 0:
    case 1:
    case 2:
      return pixel16_to_rgba8888(psp_load_u16(a), s.tex_format);
    case 3:
      return psp_load_u32(a);
    case 4: {
      const u32 byte = psp_load_u8(a);
      return clut_lookup(s, (x & 1) ? byte >> 4 : byte & 0xF);
    }
    case 5:
      return clut_lookup(s, psp_load_u8(a));
    case 6:
      return clut_lookup(s, psp_load_u16(a));
    default:
      return clut_lookup(s, psp_load_u32(a));
  }
}

u64 soft_pixels_written() { return s_pixels; }

void soft_depth_stats(u64* tested, u64* rejected, u64* cleared) {
  if (tested) *tested = s_depth_tested;
  if (rejected) *rejected = s_depth_rejected;
  if (cleared) *cleared = s_depth_cleared;
}

u64 soft_undecoded_texels() { return s_undecoded; }

void soft_reset_stats() {
  s_pixels = 0;
  s_undecoded = 0;
}

void soft_trace_pixel_init() {
  s_trace_x = s_trace_y = -1;
  const std::string v = platform::env_get("TARROW_TRACE_PIXEL");
  int x, y;
  if (!v.empty() && std::sscanf(v.c_str(), "%d,%d", &x, &y) == 2) {
    s_trace_x = x;
    s_trace_y = y;
  }
}

void soft_set_trace_active(bool active) { s_trace_active = active; }

void soft_get_target(u32* address, u32* stride, u32* format) {
  if (address) *address = s_target_addr;
  if (stride) *stride = s_target_stride;
  if (format) *format = s_target_format;
}
