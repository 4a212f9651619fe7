// The software renderer.
#include "host/graphics/soft_render.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/graphics/ge_texture.h"
#include "host/graphics/render.h"
#include "host/platform/process.h"
#include "host/platform/thread.h"
#include "host/platform/thread_pool.h"

namespace {

constexpr s32 SCREEN_W = 480;
constexpr s32 SCREEN_H = 272;

u32 s_target_addr = 0;
u32 s_target_stride = 0;
u32 s_target_format = 3;

u64 s_pixels = 0;
u64 s_depth_tested = 0;
u64 s_depth_rejected = 0;
u64 s_depth_cleared = 0;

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
  if (!(f >= -1073741824.0f)) return f > 0.0f ? 1073741824 : -1073741824;
  if (f > 1073741824.0f) return 1073741824;
  const s32 i = static_cast<s32>(f);
  return static_cast<f32>(i) > f ? i - 1 : i;
}

// The lanes' divisions by 255 (below) against (p + 127) / 255, for every channel product.
constexpr bool div255_identity_holds() {
  for (u32 p = 0; p <= 255 * 255; ++p) {
    const u32 w = p + 128;
    if ((w + (w >> 8)) >> 8 != (p + 127) / 255) return false;
    if ((w * 257) >> 16 != (p + 127) / 255) return false;
  }
  return true;
}
static_assert(div255_identity_holds());

// Colour channels one per 16-bit vector lane, so that the divisions by 255 of all four run at
// once: (p + 127) / 255 rounded down equals (w + (w >> 8)) >> 8, and the high half of w x 257,
// with w = p + 128 for every channel product p (0..65,025, checked above); w + (w >> 8) stays
// below 65,408, so no lane overflows. On x86-64 the lanes are SSE2 registers (a pixel in the low
// four lanes, two in the loops that draw four pixels at a time): the compiler's own 64-bit
// vectors cost a shuffle at every step there.
#if defined(__SSE2__)
using lanes = __m128i;

inline lanes to_lanes(u32 c) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), _mm_setzero_si128()); }

// Lanes packed back into 0xAABBGGRR, each saturated to 255 (lanes hold at most 510 here).
inline u32 from_lanes(lanes v) { return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }

inline lanes mul_lanes(lanes a, lanes b) { return _mm_mullo_epi16(a, b); }

// (lane products + 127) / 255 per lane, as the high halves of (p + 128) x 257: one multiply in
// place of two shifts, an addition and the copy that SSE2's two-operand forms need.
inline lanes div255_lanes(lanes products) {
  return _mm_mulhi_epu16(_mm_add_epi16(products, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
#else
using u8x4 = u8 __attribute__((vector_size(4)));
using lanes = u16 __attribute__((vector_size(8)));

inline lanes to_lanes(u32 c) {
  u8x4 b;
  std::memcpy(&b, &c, 4);
  return __builtin_convertvector(b, lanes);
}

// Lanes packed back into 0xAABBGGRR, each saturated to 255.
inline u32 from_lanes(lanes v) {
  v = v < 255 ? v : 255;
  const u8x4 b = __builtin_convertvector(v, u8x4);
  u32 out;
  std::memcpy(&out, &b, 4);
  return out;
}

inline lanes mul_lanes(lanes a, lanes b) { return a * b; }
inline lanes mul_lanes(lanes a, u16 f) { return a * f; }
inline lanes add_lanes(lanes a, lanes b) { return a + b; }

// (lane products + 127) / 255 per lane.
inline lanes div255_lanes(lanes products) {
  const lanes w = products + 128;
  return (w + (w >> 8)) >> 8;
}
#endif

// The four channel products (t_k * c_k + 127) / 255 at once.
inline u32 modulate_channels(u32 t, u32 c) { return from_lanes(div255_lanes(mul_lanes(to_lanes(t), to_lanes(c)))); }

u32 texture_function_other(const ge_render_state& s, u32 t, u32 c);

// Modulate without doubling, by far the commonest function, inline; the rest out of line.
// `modulate` and `tex_alpha` are the state's, tested once by the caller.
[[gnu::always_inline]] inline u32 texture_function(const ge_render_state& s, bool modulate, bool tex_alpha, u32 t,
                                                   u32 c) {
  if (modulate) [[likely]] {
    const u32 m = modulate_channels(t, c);
    return tex_alpha ? m : (m & 0x00FFFFFFu) | (c & 0xFF000000u);
  }
  return texture_function_other(s, t, c);
}
inline bool modulates(const ge_render_state& s) { return s.tex_func == 0 && !s.tex_double; }

u32 texture_function_other(const ge_render_state& s, u32 t, u32 c) {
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

// The three colour-channel factors of one side: `other` is the opposite side's colour, `fixed`
// that side's fixed colour.
inline void blend_factors(u32 mode, u32 other, s32 sa, s32 da, u32 fixed, s32 out[3]) {
  s32 f;
  switch (mode) {
    case 0:
      for (int k = 0; k < 3; ++k) out[k] = ch(other, k * 8);
      return;
    case 1:
      for (int k = 0; k < 3; ++k) out[k] = 255 - ch(other, k * 8);
      return;
    case 2:
      f = sa;
      break;
    case 3:
      f = 255 - sa;
      break;
    case 4:
      f = da;
      break;
    case 5:
      f = 255 - da;
      break;
    case 6:
      f = sa >= 128 ? 255 : 2 * sa;
      break;
    case 7:
      f = 255 - 2 * sa > 0 ? 255 - 2 * sa : 0;
      break;
    case 8:
      f = da >= 128 ? 255 : 2 * da;
      break;
    case 9:
      f = 255 - 2 * da > 0 ? 255 - 2 * da : 0;
      break;
    default:
      for (int k = 0; k < 3; ++k) out[k] = ch(fixed, k * 8);
      return;
  }
  out[0] = out[1] = out[2] = f;
}

// The factor of modes 2-9, which is the same for all three channels; -1 for the others.
inline s32 scalar_factor(u32 mode, s32 sa, s32 da) {
  switch (mode) {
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
      return -1;
  }
}

u32 blend_other(const ge_render_state& s, u32 src, u32 dst);

// Addition with the factors `fs` and `fd` (0..255) for all three channels; the source's alpha.
[[gnu::always_inline]] inline u32 blend_lanes(u32 src, u32 dst, s32 fs, s32 fd) {
#if defined(__SSE2__)
  // Source and destination in the low and high four lanes, weighted and divided at once.
  const __m128i colors = _mm_unpacklo_epi8(
      _mm_cvtsi64_si128(static_cast<long long>(static_cast<u64>(dst) << 32 | src)), _mm_setzero_si128());
  __m128i factors = _mm_cvtsi32_si128(fd << 16 | fs);  // words fs, fd
  factors = _mm_unpacklo_epi16(factors, factors);         // fs, fs, fd, fd
  factors = _mm_unpacklo_epi32(factors, factors);         // fs x 4, fd x 4
  const lanes weighted = div255_lanes(_mm_mullo_epi16(colors, factors));
  const lanes sum = _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
#else
  const lanes sum = add_lanes(div255_lanes(mul_lanes(to_lanes(src), static_cast<u16>(fs))),
                              div255_lanes(mul_lanes(to_lanes(dst), static_cast<u16>(fd))));
#endif
  return (from_lanes(sum) & 0x00FFFFFFu) | (src & 0xFF000000u);
}

// A blend factor of modes 2-9 worked out ahead: clamp(base + scale x alpha, 0, 255) with the
// source's or the destination's alpha. Modes 2 and 4 are (0, 1), 3 and 5 (255, -1), 6 and 8
// (0, 2: 2a up to 255), 7 and 9 (255, -2: 255 - 2a down to 0).
struct alpha_factor {
  bool of_dst = false;
  s32 base = 0;
  s32 scale = 0;

  // False for the modes whose factors differ per channel.
  bool set(u32 mode) {
    if (mode < 2 || mode > 9) return false;
    of_dst = mode == 4 || mode == 5 || mode == 8 || mode == 9;
    const bool inverse = mode % 2 == 1;
    base = inverse ? 255 : 0;
    scale = (mode >= 6 ? 2 : 1) * (inverse ? -1 : 1);
    return true;
  }
  [[gnu::always_inline]] s32 at(s32 sa, s32 da) const {
    const s32 f = base + scale * (of_dst ? da : sa);
    return f < 0 ? 0 : (f > 255 ? 255 : f);
  }
};

// Addition with factors that are the same for the three channels, by far the commonest blend,
// inline and in vector lanes; the rest out of line.
[[gnu::always_inline]] inline u32 blend(const ge_render_state& s, u32 src, u32 dst) {
  const s32 sa = ch(src, 24), da = ch(dst, 24);
  if (s.blend_eq == 0) [[likely]] {
    const s32 fs = scalar_factor(s.blend_src, sa, da), fd = scalar_factor(s.blend_dst, sa, da);
    if (fs >= 0 && fd >= 0) [[likely]] {
      return blend_lanes(src, dst, fs, fd);
    }
  }
  return blend_other(s, src, dst);
}

u32 blend_other(const ge_render_state& s, u32 src, u32 dst) {
  const s32 sa = ch(src, 24), da = ch(dst, 24);
  s32 fs[3], fd[3];
  blend_factors(s.blend_src, dst, sa, da, s.blend_fix_a, fs);
  blend_factors(s.blend_dst, src, sa, da, s.blend_fix_b, fd);
  s32 r[3];
  const u32 eq = s.blend_eq;
  for (int k = 0; k < 3; ++k) {
    const s32 sc = ch(src, k * 8), dc = ch(dst, k * 8);
    if (eq <= 2) {
      const s32 ws = (fs[k] * sc + 127) / 255, wd = (fd[k] * dc + 127) / 255;
      r[k] = eq == 0 ? ws + wd : (eq == 1 ? ws - wd : wd - ws);
    } else if (eq == 3) {
      r[k] = sc < dc ? sc : dc;
    } else if (eq == 4) {
      r[k] = sc > dc ? sc : dc;
    } else {
      r[k] = sc > dc ? sc - dc : dc - sc;
    }
  }
  return static_cast<u32>(sa) << 24 | clamp255(r[2]) << 16 | clamp255(r[1]) << 8 | clamp255(r[0]);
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
// A pixel stage (texturing, blending, the depth test) in one instantiation of the raster loops:
// fixed off or on, or tested per pixel. soft_draw picks the fixed forms for the states they
// cover, so the inner loops carry no test of a stage that is off and no call per pixel.
constexpr int STAGE_OFF = 0;
constexpr int STAGE_ON = 1;
constexpr int STAGE_TESTED = 2;
template <int K>
[[gnu::always_inline]] inline bool stage_on(bool tested) {
  return K == STAGE_TESTED ? tested : K == STAGE_ON;
}

// The depth buffer's value for an interpolated depth.
[[gnu::always_inline]] inline u32 depth_value(f32 depth) {
  if (depth > 0.0f) return depth >= 65535.0f ? 65535u : static_cast<u32>(depth);
  return 0;
}

// The colour channels moved towards the fog colour for a fog factor below 1.
[[gnu::always_inline]] inline u32 apply_fog(u32 color, u32 fog_color, f32 fog) {
  const f32 f = fog > 0.0f ? fog : 0.0f;
  u32 out = color & 0xFF000000u;
  for (int k = 0; k < 24; k += 8) {
    const f32 fc = static_cast<f32>(ch(fog_color, k));
    const f32 c = (static_cast<f32>(ch(color, k)) - fc) * f + fc + 0.5f;
    out |= clamp255(static_cast<s32>(c)) << k;
  }
  return out;
}

// One row of the target: host pointers to the start of the row in the colour and depth buffers,
// or null where the row does not lie wholly in guest memory (those pixels then go through the
// guest load and store routines one by one). The raster loops keep a copy in locals, so that a
// store through the row pointers, which may alias anything in memory, reloads none of it.
struct target_row {
  u32 bpp;
  u32 format;
  u32 row_addr;
  u8* row;
  u32 z_row_addr;
  u8* z_row;

  // DIRECT: the row is known to lie in memory, with 32-bit pixels (and the depth row too).
  template <bool DIRECT = false>
  [[gnu::always_inline]] u32 read_color(s32 x) const {
    if (DIRECT || bpp == 4) {
      if (DIRECT || row) {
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
    return pixel16_to_rgba8888(v, format);
  }

  template <bool DIRECT = false>
  [[gnu::always_inline]] void write_color(s32 x, u32 c) {
    if (DIRECT || bpp == 4) {
      if (DIRECT || row) {
        std::memcpy(row + x * 4, &c, 4);
      } else {
        psp_store_u32(row_addr + static_cast<u32>(x) * 4, c);
      }
    } else {
      const u16 h = static_cast<u16>(rgba8888_to_pixel16(c, format));
      if (row) {
        std::memcpy(row + x * 2, &h, 2);
      } else {
        psp_store_u16(row_addr + static_cast<u32>(x) * 2, h);
      }
    }
  }

  template <bool DIRECT = false>
  [[gnu::always_inline]] u32 read_depth(s32 x) const {
    if (DIRECT || z_row) {
      u16 h;
      std::memcpy(&h, z_row + x * 2, 2);
      return h;
    }
    return psp_load_u16(z_row_addr + static_cast<u32>(x) * 2);
  }

  template <bool DIRECT = false>
  [[gnu::always_inline]] void write_depth(s32 x, u32 z) {
    if (DIRECT || z_row) {
      const u16 h = static_cast<u16>(z);
      std::memcpy(z_row + x * 2, &h, 2);
    } else {
      psp_store_u16(z_row_addr + static_cast<u32>(x) * 2, z);
    }
  }
};

// Pixels written and depth tests of a row, added to the primitive's when the row is done.
struct row_counts {
  u64 pixels = 0;
  u64 depth_tested = 0;
  u64 depth_rejected = 0;
};

#if defined(__SSE2__)
constexpr int DEPTH_GREATER = 0;
constexpr int DEPTH_LESS = 1;
constexpr int DEPTH_EQUAL = 2;
constexpr int DEPTH_NONE = 3;

// A fixed-stage state's constants in vector form, worked out once per draw for the loop that
// draws four pixels at a time.
struct group_stages {
  // Texture: the last column and row (the masks that wrap), the bytes of a row (of a band of
  // eight rows when swizzled) and the shifts that give a column's byte.
  __m128i u_last{}, v_last{}, row_bytes{}, shift_left{}, shift_right{};
  // Row numbers (to the last, or its band) and the row multiplier both below 2^15: pmaddwd then
  // multiplies them exactly (the high words are zero), one instruction for mul_u32's seven.
  bool short_rows = false;
  // The depth test as one comparison of the new depth with the old, its lanes then flipped
  // where `depth_flip` is all ones: DEPTH_GREATER (new > old), DEPTH_LESS, DEPTH_EQUAL, or
  // DEPTH_NONE (no comparison, all zero before the flip).
  int depth_comparison = 0;
  __m128i depth_flip{};
  // Blend factors base + scale x alpha in 16-bit lanes: the source's in words 0-3, the
  // destination's in words 4-7.
  __m128i base{}, scale{};
  bool src_of_dst = false, dst_of_dst = false;

  group_stages() = default;
  group_stages(const ge_render_state& st, const ge_sampler& t, const alpha_factor& fs, const alpha_factor& fd) {
    u_last = _mm_set1_epi32(t.w_last);
    v_last = _mm_set1_epi32(t.h_last);
    // Every offset the sampler can fetch lies within its extent, which lies in one region of
    // memory: products and sums stay below 2^32, so 32-bit lanes hold them exactly (a row
    // multiplier cut to 32 bits still gives the low 32 bits of each product).
    const u64 row_multiplier = t.swizzled ? t.blocks_per_row * 128 : t.row_bytes;
    row_bytes = _mm_set1_epi32(static_cast<int>(static_cast<u32>(row_multiplier)));
    short_rows = row_multiplier < 32768 && t.h_last >= 0 && t.h_last < 32768;
    shift_left = _mm_cvtsi32_si128(static_cast<int>(t.x_shift_left));
    shift_right = _mm_cvtsi32_si128(static_cast<int>(t.x_shift_right));
    // As compare(): 0 never, 1 always, 2 equal, 3 not equal, 4 less, 5 less or equal (not
    // greater), 6 greater, 7 and above greater or equal (not less).
    const u32 f = st.depth_func;
    depth_comparison = f <= 1 ? DEPTH_NONE : (f <= 3 ? DEPTH_EQUAL : (f == 5 || f == 6 ? DEPTH_GREATER : DEPTH_LESS));
    depth_flip = _mm_set1_epi32(f == 1 || f == 3 || f == 5 || f >= 7 ? -1 : 0);
    base = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<s16>(fs.base)), _mm_set1_epi16(static_cast<s16>(fd.base)));
    scale = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<s16>(fs.scale)), _mm_set1_epi16(static_cast<s16>(fd.scale)));
    src_of_dst = fs.of_dst;
    dst_of_dst = fd.of_dst;
  }
};
#endif

// The stages of a fixed-stage state, read out of the render state once per draw: the raster
// loops copy this into locals for each row and test nothing else per pixel.
struct fixed_stages {
  const ge_render_state* s = nullptr;  // for the texture functions and blends that run out of line
  ge_sampler texture;
  bool modulate = false;
  bool tex_alpha = false;
  bool fog = false;
  u32 fog_color = 0;
  bool alpha_test = false;
  u32 alpha_func = 0;
  u32 alpha_mask = 0;
  u32 alpha_ref = 0;  // masked
  u32 depth_func = 0;
  bool depth_write = false;
  bool lane_blend = false;  // blend_lanes with these factors; otherwise blend_other
  alpha_factor blend_src;
  alpha_factor blend_dst;
#if defined(__SSE2__)
  group_stages group;
  // The texture stage the group loops draw without a test: modulating with the texture's alpha,
  // both coordinates wrapping, rows that multiply in 16-bit halves (with a blend of lane_blend and
  // a depth test that writes, fixed_groups adds).
  bool common_groups = false;
#endif

  // The loops that test every stage read none of it.
  fixed_stages() = default;
  explicit fixed_stages(const ge_render_state& st)
      : s(&st),
        texture(st.tex_enable ? ge_sampler(st) : ge_sampler()),
        modulate(modulates(st)),
        tex_alpha(st.tex_alpha != 0),
        fog(st.fog_enable != 0),
        fog_color(st.fog_color),
        alpha_test(st.alpha_test_enable != 0),
        alpha_func(st.alpha_test_func),
        alpha_mask(st.alpha_mask),
        alpha_ref(st.alpha_ref & st.alpha_mask),
        depth_func(st.depth_func),
        depth_write(st.depth_write != 0) {
    lane_blend = st.blend_eq == 0 && blend_src.set(st.blend_src) && blend_dst.set(st.blend_dst);
#if defined(__SSE2__)
    group = group_stages(st, texture, blend_src, blend_dst);
    common_groups = modulate && tex_alpha && !texture.clamp_u && !texture.clamp_v && group.short_rows;
#endif
  }

  // The pixel routine of a fixed-stage state, for a pixel already known to lie on screen and
  // inside the scissor; the same steps as raster::pixel outside clear mode and tracing.
  // DIRECT: the rows lie in memory, the target has 32-bit pixels and neither fog nor the alpha
  // test is on (direct_rows).
  template <int Tex, int Blend, int Depth, bool DIRECT>
  [[gnu::always_inline]] void pixel(target_row& t, row_counts& n, s32 x, u32 color, s32 tx, s32 ty, f32 depth,
                                    f32 fog_factor) const {
    static_assert(Tex != STAGE_TESTED && Blend != STAGE_TESTED && Depth != STAGE_TESTED);
    const u32 z = depth_value(depth);
    if constexpr (Tex == STAGE_ON) {
      color = texture_function(*s, modulate, tex_alpha, texture.fetch(tx, ty), color);
    }
    if (!DIRECT && fog && fog_factor < 1.0f) color = apply_fog(color, fog_color, fog_factor);
    if (!DIRECT && alpha_test && !compare(alpha_func, (color >> 24) & alpha_mask, alpha_ref)) return;
    if constexpr (Depth == STAGE_ON) {
      ++n.depth_tested;
      if (!compare(depth_func, z, t.read_depth<DIRECT>(x))) {
        ++n.depth_rejected;
        return;
      }
      if (depth_write) t.write_depth<DIRECT>(x, z);
    }
    if constexpr (Blend == STAGE_ON) {
      const u32 dst = t.read_color<DIRECT>(x);
      if (lane_blend) [[likely]] {
        const s32 sa = ch(color, 24), da = ch(dst, 24);
        color = blend_lanes(color, dst, blend_src.at(sa, da), blend_dst.at(sa, da));
      } else {
        color = blend_other(*s, color, dst);
      }
    }
    t.write_color<DIRECT>(x, color);
    ++n.pixels;
  }

  template <int Depth>
  bool direct_rows(const target_row& t) const {
    return t.bpp == 4 && t.row && (Depth != STAGE_ON || t.z_row) && !fog && !alpha_test;
  }

  // Whether the colour bytes of pixels x..x_last of a direct row, their depth bytes (for the
  // depth test) and the texture's bytes lie apart, so that no pixel's writes change what another
  // pixel of the span reads. Only then does drawing a group of pixels at once, all reads before
  // all writes, draw what drawing them one by one draws. A texture without host bytes is read
  // through the guest loads, which this cannot see into: never apart.
  template <int Tex, int Depth>
  bool apart(const target_row& t, s64 x, s64 x_last) const {
    const auto overlap = [](std::uintptr_t a0, std::uintptr_t a1, std::uintptr_t b0, std::uintptr_t b1) {
      return a0 < b1 && b0 < a1;
    };
    const std::uintptr_t c0 = reinterpret_cast<std::uintptr_t>(t.row + x * 4);
    const std::uintptr_t c1 = reinterpret_cast<std::uintptr_t>(t.row + (x_last + 1) * 4);
    std::uintptr_t z0 = 0, z1 = 0;
    if constexpr (Depth == STAGE_ON) {
      z0 = reinterpret_cast<std::uintptr_t>(t.z_row + x * 2);
      z1 = reinterpret_cast<std::uintptr_t>(t.z_row + (x_last + 1) * 2);
      if (overlap(c0, c1, z0, z1)) return false;
    }
    if constexpr (Tex == STAGE_ON) {
      if (texture.host == nullptr) return false;
      const std::uintptr_t t0 = reinterpret_cast<std::uintptr_t>(texture.host);
      const std::uintptr_t t1 = t0 + texture.extent;
      if (overlap(c0, c1, t0, t1)) return false;
      if (Depth == STAGE_ON && overlap(z0, z1, t0, t1)) return false;
    }
    return true;
  }
};

// One primitive's view of the target and its state.
struct raster {
  const ge_render_state* s;
  const fixed_stages* fixed;  // null for the loops that test every stage per pixel
  u32 bpp;
  bool depth_on;  // depth buffer usable: stride non-zero and depth not disabled
  bool depth_test;
  bool trace;
  s32 x_min, x_max, y_min, y_max;  // screen and scissor, inclusive
  target_row cur;
  // No stage but the write runs: not clear mode, no texture, fog, alpha test, depth test, blend
  // or trace. A flat primitive then fills its spans with one value.
  bool plain;
  // Added to the renderer's counters when the primitive is done.
  u64 pixels;
  u64 depth_tested;
  u64 depth_rejected;
  u64 depth_cleared;

  void begin_row(s32 y) {
    cur.row_addr = s_target_addr + static_cast<u32>(y) * s_target_stride * bpp;
    cur.row = psp_mem_translate(cur.row_addr, static_cast<u64>(SCREEN_W) * bpp);
    if (depth_on) {
      cur.z_row_addr = s->depth_addr + static_cast<u32>(y) * s->depth_stride * 2;
      cur.z_row = psp_mem_translate(cur.z_row_addr, static_cast<u64>(SCREEN_W) * 2);
    }
  }

  void add(const row_counts& n) {
    pixels += n.pixels;
    depth_tested += n.depth_tested;
    depth_rejected += n.depth_rejected;
  }

  void write_color(s32 x, u32 c) {
    cur.write_color(x, c);
    ++pixels;
  }

  // Pixels first..last of the current row, all `color`, for a plain state.
  void fill_span(s32 first, s32 last, u32 color) {
    if (!cur.row) {
      for (s32 x = first; x <= last; ++x) write_color(x, color);
      return;
    }
    const std::size_t n = static_cast<std::size_t>(last - first + 1);
    if (bpp == 4) {
      u8* p = cur.row + first * 4;
      for (std::size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, &color, 4);
    } else {
      const u16 h = static_cast<u16>(rgba8888_to_pixel16(color, s_target_format));
      u8* p = cur.row + first * 2;
      for (std::size_t i = 0; i < n; ++i) std::memcpy(p + i * 2, &h, 2);
    }
    pixels += n;
  }

  // The pixel routine that tests every stage, for clear mode and tracing, for a pixel already
  // known to lie on screen and inside the scissor.
  void pixel(s32 x, s32 y, u32 color, f32 u, f32 v, f32 depth, f32 fog) {
    const ge_render_state& st = *s;
    const u32 z = depth_value(depth);
    if (st.clear_mode) {
      if (st.depth_clear && depth_on) {
        cur.write_depth(x, z);
        ++depth_cleared;
      }
      if (st.clear_color && st.clear_alpha) {
        write_color(x, color);
      } else if (st.clear_color) {
        write_color(x, (color & 0x00FFFFFFu) | (cur.read_color(x) & 0xFF000000u));
      } else if (st.clear_alpha) {
        write_color(x, (cur.read_color(x) & 0x00FFFFFFu) | (color & 0xFF000000u));
      }
      return;
    }
    const u32 vertex_color = color;
    u32 texel = 0;
    if (st.tex_enable) {
      texel = ge_texel(st, texel_coord(u), texel_coord(v));
      color = texture_function(st, modulates(st), st.tex_alpha != 0, texel, color);
    }
    const bool traced = trace && x == s_trace_x && y == s_trace_y;
    if (traced) [[unlikely]] {
      diag_print("graphics", diag_level::warning,
                 "pixel (%d,%d): vertex %08X texel %08X tex 0x%08X uv %.1f %.1f z %.0f fog %d %g color %06X\n", x, y,
                 vertex_color, texel, st.tex_addr, static_cast<double>(u), static_cast<double>(v),
                 static_cast<double>(depth), static_cast<int>(st.fog_enable), static_cast<double>(fog),
                 st.fog_color & 0xFFFFFFu);
    }
    if (st.fog_enable && fog < 1.0f) color = apply_fog(color, st.fog_color, fog);
    if (st.alpha_test_enable) {
      if (!compare(st.alpha_test_func, (color >> 24) & st.alpha_mask, st.alpha_ref & st.alpha_mask)) return;
    }
    if (depth_test) {
      ++depth_tested;
      if (!compare(st.depth_func, z, cur.read_depth(x))) {
        ++depth_rejected;
        return;
      }
      if (st.depth_write) cur.write_depth(x, z);
    }
    if (st.blend_enable) {
      const u32 dst = cur.read_color(x);
      const u32 src = color;
      color = blend(st, src, dst);
      if (traced) [[unlikely]] {
        diag_print("graphics", diag_level::warning,
                   "pixel (%d,%d): src %08X dst %08X blend %d/%d op %d fix %06X/%06X -> %08X tex %d fn %d\n", x, y, src,
                   dst, static_cast<int>(st.blend_src), static_cast<int>(st.blend_dst), static_cast<int>(st.blend_eq),
                   st.blend_fix_a, st.blend_fix_b, color, static_cast<int>(st.tex_enable),
                   static_cast<int>(st.tex_func));
      }
    } else if (traced) [[unlikely]] {
      diag_print("graphics", diag_level::warning, "pixel (%d,%d): %08X (no blend) tex %d fn %d\n", x, y, color,
                 static_cast<int>(st.tex_enable), static_cast<int>(st.tex_func));
    }
    write_color(x, color);
  }
};

bool begin(raster* r, const ge_render_state* s) {
  if (s_target_addr == 0 || s_target_stride == 0) return false;
  r->s = s;
  r->fixed = nullptr;
  r->bpp = s_target_format == 3 ? 4 : 2;
  r->depth_on = s->depth_stride != 0 && !no_depth();
  r->depth_test = r->depth_on && s->depth_test_enable && !s->clear_mode;
  r->trace = s_trace_active && s_trace_x >= 0;
  r->x_min = s->scissor_x1 > 0 ? static_cast<s32>(s->scissor_x1) : 0;
  r->y_min = s->scissor_y1 > 0 ? static_cast<s32>(s->scissor_y1) : 0;
  r->x_max = s->scissor_x2 < SCREEN_W - 1 ? static_cast<s32>(s->scissor_x2) : SCREEN_W - 1;
  r->y_max = s->scissor_y2 < SCREEN_H - 1 ? static_cast<s32>(s->scissor_y2) : SCREEN_H - 1;
  r->plain = !s->clear_mode && !s->tex_enable && !s->fog_enable && !s->alpha_test_enable && !r->depth_test &&
             !s->blend_enable && !r->trace;
  r->cur = {r->bpp, s_target_format, 0, nullptr, 0, nullptr};
  r->pixels = r->depth_tested = r->depth_rejected = r->depth_cleared = 0;
  return r->x_min <= r->x_max && r->y_min <= r->y_max;
}

// floor(a / b) for b > 0.
inline s64 floor_div(s64 a, s64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// An attribute interpolated over a triangle: sum of b_k * a_k with b_k = e_k / A, where each edge
// value e_k steps linearly along a row.
struct attribute_plane {
  // Zero until init: a plane the primitive does not use is never read, which the compiler cannot
  // always see at -O3.
  double c[3] = {};  // a_k / A
  double step = 0;   // change per pixel to the right
  void init(double a0, double a1, double a2, double inv_area, const s64 dx_e[3]) {
    c[0] = a0 * inv_area;
    c[1] = a1 * inv_area;
    c[2] = a2 * inv_area;
    step = static_cast<double>(dx_e[0]) * c[0] + static_cast<double>(dx_e[1]) * c[1] + static_cast<double>(dx_e[2]) * c[2];
  }
  double at_row(s64 e0, s64 e1, s64 e2) const {
    return static_cast<double>(e0) * c[0] + static_cast<double>(e1) * c[1] + static_cast<double>(e2) * c[2];
  }
};

// Two doubles in the lanes of one register: u and v interpolate, and divide by w, as a pair,
// each lane rounding as the scalar operation would.
using f64x2 = double __attribute__((vector_size(16)));
using s64x2 = long long __attribute__((vector_size(16)));

// A triangle's attributes along one span, from its first pixel (`n` pixels in), exactly as the
// loop that tests every stage computes them: the colour's fixed-point channels step by integer
// additions, which equal start + n x step, and the planes evaluate start + n x step in doubles.
struct span_attributes {
  bool smooth, perspective, need_fog;
  u32 flat_color;
  s64x2 color_rg, color_ba;  // the four channels' fixed-point values, red and green, blue and alpha
  s64x2 step_rg, step_ba;
  f64x2 uv, uv_step;
  double w, w_step, z, z_step, fog, fog_step;

  // Each channel's integer part clamped to 0..255. The integer parts fit 32 bits (at most 1,024
  // at the span's start, moving by at most 10^6 a pixel over 480), so the high halves of the
  // 64-bit values saturated to 16 and then 8 bits clamp them alike.
  [[gnu::always_inline]] u32 color_at() const {
    if (!smooth) return flat_color;
#if defined(__SSE2__)
    const __m128i rg = _mm_shuffle_epi32(reinterpret_cast<__m128i>(color_rg), _MM_SHUFFLE(3, 1, 3, 1));
    const __m128i ba = _mm_shuffle_epi32(reinterpret_cast<__m128i>(color_ba), _MM_SHUFFLE(3, 1, 3, 1));
    const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(rg, ba), _mm_setzero_si128());
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const s64 channel[4] = {color_rg[0], color_rg[1], color_ba[0], color_ba[1]};
    u32 c32 = 0;
    for (int c = 0; c < 4; ++c) {
      const s64 iv = channel[c] >> 32;
      c32 |= static_cast<u32>(iv < 0 ? 0 : (iv > 255 ? 255 : iv)) << (c * 8);
    }
    return c32;
#endif
  }
  // The texel coordinates n pixels into the span, as texel_coord of the coordinates rounded to
  // single precision.
  [[gnu::always_inline]] void texel_at(double n, s32* tx, s32* ty) const {
    f64x2 at = uv + n * uv_step;
    if (perspective) at /= w + n * w_step;
#if defined(__SSE2__)
    // texel_coord in lanes: NaN and values below the range go to its low end (maxps answers its
    // second operand when the first is NaN), values above to its top; then floor.
    constexpr f32 LIMIT = 1073741824.0f;
    __m128 f = _mm_cvtpd_ps(reinterpret_cast<__m128d>(at));
    f = _mm_min_ps(_mm_max_ps(f, _mm_set1_ps(-LIMIT)), _mm_set1_ps(LIMIT));
    __m128i i = _mm_cvttps_epi32(f);
    i = _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), f)));
    *tx = _mm_cvtsi128_si32(i);
    *ty = _mm_cvtsi128_si32(_mm_srli_si128(i, 4));
#else
    *tx = texel_coord(static_cast<f32>(at[0]));
    *ty = texel_coord(static_cast<f32>(at[1]));
#endif
  }
  [[gnu::always_inline]] void next() {
    if (smooth) {
      color_rg += step_rg;
      color_ba += step_ba;
    }
  }
};

#if defined(__SSE2__)
// Four pixels of a span at once, in the lanes of SSE2 registers: each lane computes what the
// one-pixel loop computes for its pixel, with the same roundings.

// The lanes clamped to [lo, hi] as signed 32-bit values (SSE2 has no 32-bit minimum or maximum).
[[gnu::always_inline]] inline __m128i clamp_s32(__m128i v, __m128i lo, __m128i hi) {
  __m128i above = _mm_cmpgt_epi32(v, hi);
  v = _mm_or_si128(_mm_and_si128(above, hi), _mm_andnot_si128(above, v));
  const __m128i below = _mm_cmpgt_epi32(lo, v);
  return _mm_or_si128(_mm_and_si128(below, lo), _mm_andnot_si128(below, v));
}

// The low 32 bits of the lanes' products (SSE2 multiplies lanes 0 and 2 only, into 64 bits).
[[gnu::always_inline]] inline __m128i mul_u32(__m128i a, __m128i b) {
  const __m128i even = _mm_mul_epu32(a, b);
  const __m128i odd = _mm_mul_epu32(_mm_srli_si128(a, 4), _mm_srli_si128(b, 4));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// Where `mask` is all ones a's lanes, elsewhere b's.
[[gnu::always_inline]] inline __m128i select_lanes(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// f(a, b) of each of the four lanes, for the stages that run out of line.
template <class F>
[[gnu::always_inline]] inline __m128i each_lane(__m128i a, __m128i b, F f) {
  alignas(16) u32 al[4], bl[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(al), a);
  _mm_store_si128(reinterpret_cast<__m128i*>(bl), b);
  for (int i = 0; i < 4; ++i) al[i] = f(al[i], bl[i]);
  return _mm_load_si128(reinterpret_cast<const __m128i*>(al));
}

// texel_coord of four coordinates, as span_attributes::texel_at floors one pair.
[[gnu::always_inline]] inline __m128i texel_coords(__m128 f) {
  constexpr f32 LIMIT = 1073741824.0f;
  f = _mm_min_ps(_mm_max_ps(f, _mm_set1_ps(-LIMIT)), _mm_set1_ps(LIMIT));
  const __m128i i = _mm_cvttps_epi32(f);
  return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), f)));
}

// The same of four coordinates in doubles, rounded to single precision first.
[[gnu::always_inline]] inline __m128i texel_coords(__m128d lo, __m128d hi) {
  return texel_coords(_mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
}

// depth_value of four interpolated depths: maxps answers its second operand for NaN, so NaN
// and values up to 0 give 0, as there.
[[gnu::always_inline]] inline __m128i depth_values(__m128d lo, __m128d hi) {
  __m128 f = _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
  f = _mm_min_ps(_mm_max_ps(f, _mm_setzero_ps()), _mm_set1_ps(65535.0f));
  return _mm_cvttps_epi32(f);
}

// pixel16_to_rgba8888 of the 16-bit values in four lanes (their high halves zero).
[[gnu::always_inline]] inline __m128i pixels16_to_rgba8888(__m128i v, u32 format) {
  const auto mask = [](__m128i a, int m) { return _mm_and_si128(a, _mm_set1_epi32(m)); };
  // A 5-bit channel c as (c << 3 | c >> 2), a 6-bit one as (c << 2 | c >> 4).
  const auto five = [](__m128i c) { return _mm_or_si128(_mm_slli_epi32(c, 3), _mm_srli_epi32(c, 2)); };
  switch (format) {
    case 0: {
      const __m128i r = five(mask(v, 0x1F)), b = five(mask(_mm_srli_epi32(v, 11), 0x1F));
      const __m128i g = mask(_mm_srli_epi32(v, 5), 0x3F);
      const __m128i g8 = _mm_or_si128(_mm_slli_epi32(g, 2), _mm_srli_epi32(g, 4));
      return _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g8, 8)),
                          _mm_or_si128(_mm_slli_epi32(b, 16), _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    }
    case 1: {
      const __m128i r = five(mask(v, 0x1F)), g = five(mask(_mm_srli_epi32(v, 5), 0x1F));
      const __m128i b = five(mask(_mm_srli_epi32(v, 10), 0x1F));
      // Bit 15 spread over the top byte.
      const __m128i a = mask(_mm_srai_epi32(_mm_slli_epi32(v, 16), 31), static_cast<int>(0xFF000000u));
      return _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)), _mm_or_si128(_mm_slli_epi32(b, 16), a));
    }
    case 2: {
      // Each nibble into the low half of its byte, then n x 17 = n | n << 4.
      const __m128i bytes = _mm_or_si128(_mm_or_si128(mask(v, 0xF), mask(_mm_slli_epi32(v, 4), 0xF00)),
                                         _mm_or_si128(mask(_mm_slli_epi32(v, 8), 0xF0000),
                                                      mask(_mm_slli_epi32(v, 12), 0xF000000)));
      return _mm_or_si128(bytes, _mm_slli_epi32(bytes, 4));
    }
    default:
      return v;
  }
}

// clut_lookup of four indices: the entries' positions in lanes, the reads one by one, and the
// 16-bit entries expanded in lanes.
[[gnu::always_inline]] inline __m128i clut_lookups(const ge_render_state& s, __m128i i) {
  if (s.clut == nullptr) return _mm_setzero_si128();
  // clut_lookup's shift as x86 shifts a 32-bit value, by the count's low five bits.
  const __m128i k = _mm_or_si128(
      _mm_and_si128(_mm_srl_epi32(i, _mm_cvtsi32_si128(static_cast<int>(s.clut_shift & 31))),
                    _mm_set1_epi32(static_cast<int>(s.clut_mask))),
      _mm_set1_epi32(static_cast<int>(s.clut_start * 16)));
  alignas(16) u32 at[4];
  alignas(16) u32 entry[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(at), k);
  if (s.clut_format == 3) {
    for (int n = 0; n < 4; ++n) {
      entry[n] = 0;
      if (at[n] < 256) std::memcpy(&entry[n], s.clut + at[n] * 4, 4);
    }
    return _mm_load_si128(reinterpret_cast<const __m128i*>(entry));
  }
  alignas(16) u32 inside[4];  // all ones where the entry is in the table: the others answer 0
  for (int n = 0; n < 4; ++n) {
    u16 h = 0;
    inside[n] = at[n] < 512 ? ~0u : 0u;
    if (at[n] < 512) std::memcpy(&h, s.clut + at[n] * 2, 2);
    entry[n] = h;
  }
  return _mm_and_si128(pixels16_to_rgba8888(_mm_load_si128(reinterpret_cast<const __m128i*>(entry)), s.clut_format),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(inside)));
}

// The texels at four coordinates, as ge_sampler::fetch answers them for a texture whose host
// bytes the sampler holds: the wrap or clamp and the offsets in lanes, the reads one by one.
// FORMAT: the texture's format where the caller knows it (RGBA 8888 only: its four words are
// gathered in registers, with no switch), otherwise -1. WRAPPED: the caller knows that both
// coordinates wrap and that rows multiply in 16-bit halves (group_stages::short_rows).
template <int FORMAT, bool WRAPPED = false>
[[gnu::always_inline]] inline __m128i fetch_texels(const ge_sampler& t, const group_stages& g, __m128i x, __m128i y) {
  static_assert(FORMAT == -1 || FORMAT == 3);
  const __m128i zero = _mm_setzero_si128();
  const bool short_rows = WRAPPED || g.short_rows;
  x = !WRAPPED && t.clamp_u ? clamp_s32(x, zero, g.u_last) : _mm_and_si128(x, g.u_last);
  y = !WRAPPED && t.clamp_v ? clamp_s32(y, zero, g.v_last) : _mm_and_si128(y, g.v_last);
  const __m128i r = _mm_srl_epi32(_mm_sll_epi32(x, g.shift_left), g.shift_right);
  __m128i offset;
  if (t.swizzled) {
    // ((y / 8 x blocks + r / 16) x 8 + y % 8) x 16 + r % 16
    const __m128i in_band = _mm_add_epi32(_mm_slli_epi32(_mm_and_si128(y, _mm_set1_epi32(7)), 4),
                                          _mm_and_si128(r, _mm_set1_epi32(15)));
    const __m128i band = _mm_srli_epi32(y, 3);
    offset = _mm_add_epi32(_mm_add_epi32(short_rows ? _mm_madd_epi16(band, g.row_bytes) : mul_u32(band, g.row_bytes),
                                         _mm_slli_epi32(_mm_srli_epi32(r, 4), 7)),
                           in_band);
  } else {
    offset = _mm_add_epi32(short_rows ? _mm_madd_epi16(y, g.row_bytes) : mul_u32(y, g.row_bytes), r);
  }
  alignas(16) u32 at[4];
  alignas(16) u32 texel[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(at), offset);
  const u8* host = t.host;
  if constexpr (FORMAT == 3) {
    for (int k = 0; k < 4; ++k) std::memcpy(&texel[k], host + at[k], 4);
    return _mm_set_epi32(static_cast<int>(texel[3]), static_cast<int>(texel[2]), static_cast<int>(texel[1]),
                         static_cast<int>(texel[0]));
  }
  u16 h;
  switch (t.format) {
    case 0:
    case 1:
    case 2:
      for (int k = 0; k < 4; ++k) {
        std::memcpy(&h, host + at[k], 2);
        texel[k] = h;
      }
      return pixels16_to_rgba8888(_mm_load_si128(reinterpret_cast<const __m128i*>(texel)), t.format);
    case 3:
      for (int k = 0; k < 4; ++k) std::memcpy(&texel[k], host + at[k], 4);
      return _mm_load_si128(reinterpret_cast<const __m128i*>(texel));
    case 4: {
      alignas(16) u32 column[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(column), x);
      for (int k = 0; k < 4; ++k) {
        const u8 b = host[at[k]];
        texel[k] = (column[k] & 1) ? b >> 4 : b & 0xF;
      }
      break;
    }
    case 5:
      for (int k = 0; k < 4; ++k) texel[k] = host[at[k]];
      break;
    case 6:
      for (int k = 0; k < 4; ++k) {
        std::memcpy(&h, host + at[k], 2);
        texel[k] = h;
      }
      break;
    default:
      for (int k = 0; k < 4; ++k) std::memcpy(&texel[k], host + at[k], 4);
      break;
  }
  return clut_lookups(*t.s, _mm_load_si128(reinterpret_cast<const __m128i*>(texel)));
}

// modulate_channels of four texels and colours; the colours' alpha where `tex_alpha` is off.
[[gnu::always_inline]] inline __m128i modulate_groups(__m128i t, __m128i c, bool tex_alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = div255_lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(c, zero)));
  const __m128i hi = div255_lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(c, zero)));
  const __m128i m = _mm_packus_epi16(lo, hi);
  return tex_alpha ? m : select_lanes(_mm_set1_epi32(0x00FFFFFF), m, c);
}

// Channels weighed by their factors, (c x f + 127) / 255 in 16-bit lanes.
[[gnu::always_inline]] inline __m128i weigh(__m128i colors, __m128i factors) {
  return div255_lanes(_mm_mullo_epi16(colors, factors));
}

// blend_lanes of four sources and destinations with the draw's alpha factors.
[[gnu::always_inline]] inline __m128i blend_groups(const group_stages& g, __m128i src, __m128i dst) {
  const __m128i zero = _mm_setzero_si128();
  // The eight factors at once: source sides in words 0-3, destination sides in words 4-7, from
  // the alphas (0..255) each side's mode reads.
  const __m128i sa = _mm_srli_epi32(src, 24), da = _mm_srli_epi32(dst, 24);
  const __m128i alphas = _mm_packs_epi32(g.src_of_dst ? da : sa, g.dst_of_dst ? da : sa);
  const __m128i f = _mm_min_epi16(_mm_max_epi16(_mm_add_epi16(g.base, _mm_mullo_epi16(alphas, g.scale)), zero),
                                  _mm_set1_epi16(255));
  // Each factor in the four lanes of its pixel's channels (pshufd copies as it shuffles, where
  // the unpacks of SSE2 overwrite their first operand).
  const __m128i fs = _mm_unpacklo_epi16(f, f), fd = _mm_unpackhi_epi16(f, f);
  const __m128i lo = _mm_add_epi16(weigh(_mm_unpacklo_epi8(src, zero), _mm_shuffle_epi32(fs, _MM_SHUFFLE(1, 1, 0, 0))),
                                   weigh(_mm_unpacklo_epi8(dst, zero), _mm_shuffle_epi32(fd, _MM_SHUFFLE(1, 1, 0, 0))));
  const __m128i hi = _mm_add_epi16(weigh(_mm_unpackhi_epi8(src, zero), _mm_shuffle_epi32(fs, _MM_SHUFFLE(3, 3, 2, 2))),
                                   weigh(_mm_unpackhi_epi8(dst, zero), _mm_shuffle_epi32(fd, _MM_SHUFFLE(3, 3, 2, 2))));
  return select_lanes(_mm_set1_epi32(0x00FFFFFF), _mm_packus_epi16(lo, hi), src);
}

// The colour of four consecutive pixels, from pixel n's fixed-point channels (red and green, blue
// and alpha, as span_attributes holds them) stepped once a pixel as the one-pixel loop steps them.
struct color_groups {
  __m128i rg, ba, step_rg, step_ba;

  explicit color_groups(const span_attributes& a)
      : rg(reinterpret_cast<__m128i>(a.color_rg)),
        ba(reinterpret_cast<__m128i>(a.color_ba)),
        step_rg(reinterpret_cast<__m128i>(a.step_rg)),
        step_ba(reinterpret_cast<__m128i>(a.step_ba)) {}

  // 0xAABBGGRR of pixels n..n + 3, each channel's integer part saturated as color_at saturates
  // it; then on to pixel n + 4.
  [[gnu::always_inline]] __m128i take() {
    __m128i pixel[4];
    for (int k = 0; k < 4; ++k) {
      // The high halves: R G B A as 32-bit values.
      pixel[k] = _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(rg), _mm_castsi128_ps(ba), _MM_SHUFFLE(3, 1, 3, 1)));
      rg = _mm_add_epi64(rg, step_rg);
      ba = _mm_add_epi64(ba, step_ba);
    }
    return _mm_packus_epi16(_mm_packs_epi32(pixel[0], pixel[1]), _mm_packs_epi32(pixel[2], pixel[3]));
  }
  // The span's attributes at the next pixel, for the one-pixel loop that ends the span.
  void store(span_attributes* a) const {
    a->color_rg = reinterpret_cast<s64x2>(rg);
    a->color_ba = reinterpret_cast<s64x2>(ba);
  }
};

// A plane's values start + n x step at two pixels.
[[gnu::always_inline]] inline __m128d plane(__m128d start, __m128d n, __m128d step) {
  return _mm_add_pd(start, _mm_mul_pd(n, step));
}

// A triangle span's attributes four pixels at a time, from its first pixel, as
// span_attributes gives them one pixel at a time.
struct triangle_lanes {
  bool smooth, perspective;
  color_groups color;
  __m128i flat;
  __m128d n_lo, n_hi;  // pixels n, n + 1 and n + 2, n + 3 into the span
  __m128d u, u_step, v, v_step, w, w_step, z, z_step;

  explicit triangle_lanes(const span_attributes& a)
      : smooth(a.smooth),
        perspective(a.perspective),
        color(a),
        flat(_mm_set1_epi32(static_cast<int>(a.flat_color))),
        n_lo(_mm_set_pd(1.0, 0.0)),
        n_hi(_mm_set_pd(3.0, 2.0)),
        u(_mm_set1_pd(a.uv[0])),
        u_step(_mm_set1_pd(a.uv_step[0])),
        v(_mm_set1_pd(a.uv[1])),
        v_step(_mm_set1_pd(a.uv_step[1])),
        w(_mm_set1_pd(a.w)),
        w_step(_mm_set1_pd(a.w_step)),
        z(_mm_set1_pd(a.z)),
        z_step(_mm_set1_pd(a.z_step)) {}

  // The group's colours; the colour moves on to the next group.
  [[gnu::always_inline]] __m128i colors() { return smooth ? color.take() : flat; }
  [[gnu::always_inline]] void texels(__m128i* tx, __m128i* ty) const {
    __m128d u_lo = plane(u, n_lo, u_step), u_hi = plane(u, n_hi, u_step);
    __m128d v_lo = plane(v, n_lo, v_step), v_hi = plane(v, n_hi, v_step);
    if (perspective) {
      const __m128d w_lo = plane(w, n_lo, w_step), w_hi = plane(w, n_hi, w_step);
      u_lo = _mm_div_pd(u_lo, w_lo);
      u_hi = _mm_div_pd(u_hi, w_hi);
      v_lo = _mm_div_pd(v_lo, w_lo);
      v_hi = _mm_div_pd(v_hi, w_hi);
    }
    *tx = texel_coords(u_lo, u_hi);
    *ty = texel_coords(v_lo, v_hi);
  }
  [[gnu::always_inline]] __m128i depths() const { return depth_values(plane(z, n_lo, z_step), plane(z, n_hi, z_step)); }
  [[gnu::always_inline]] void next() {
    const __m128d four = _mm_set1_pd(4.0);
    n_lo = _mm_add_pd(n_lo, four);
    n_hi = _mm_add_pd(n_hi, four);
  }
  // The span's attributes at the next pixel, for the one-pixel loop that ends the span.
  void store(span_attributes* a) const {
    if (smooth) color.store(a);
  }
};

// A sprite row's attributes four pixels at a time, as draw_sprite gives them one at a time: the
// corner's colour and depth, the row's texel row, and u = du x (x - a.x) + a.u in single
// precision.
struct sprite_lanes {
  __m128i color, ty, z;
  __m128 du, u;
  __m128i column;  // x - a.x of the group's pixels

  sprite_lanes(const render_vertex& a, const render_vertex& b, f32 du_dx, s32 row, s32 x)
      : color(_mm_set1_epi32(static_cast<int>(b.color))),
        ty(_mm_set1_epi32(row)),
        z(_mm_set1_epi32(static_cast<int>(depth_value(b.z)))),
        du(_mm_set1_ps(du_dx)),
        u(_mm_set1_ps(a.u)),
        column(_mm_add_epi32(_mm_set1_epi32(x - a.x), _mm_set_epi32(3, 2, 1, 0))) {}

  [[gnu::always_inline]] __m128i colors() const { return color; }
  [[gnu::always_inline]] void texels(__m128i* tx, __m128i* row) const {
    *tx = texel_coords(_mm_add_ps(_mm_mul_ps(du, _mm_cvtepi32_ps(column)), u));
    *row = ty;
  }
  [[gnu::always_inline]] __m128i depths() const { return z; }
  [[gnu::always_inline]] void next() { column = _mm_add_epi32(column, _mm_set1_epi32(4)); }
};

// Pixels x.. of a span in groups of four, through a fixed-stage state, on direct rows whose
// texture, colour and depth bytes lie apart (fixed_stages::apart), with the attributes of
// `lanes` (triangle_lanes, sprite_lanes). Answers how many pixels it drew: a multiple of four,
// all but at most three of x..x_last. FORMAT: as for fetch_texels. COMMON: the state is known to
// be the commonest of its stages (fixed_stages::common_groups), so the loop tests none of the
// choices that covers.
template <int Tex, int Blend, int Depth, int FORMAT, bool COMMON, class Lanes>
[[gnu::always_inline]] inline s64 fixed_group_loop(const fixed_stages& k, target_row& t, row_counts& counts, s64 x,
                                                   s64 x_last, Lanes& lanes) {
  const group_stages& g = k.group;
  s64 done = 0;
  u64 passed = 0;  // depth tests
  for (; x + 3 <= x_last; x += 4, done += 4) {
    __m128i c = lanes.colors();
    if constexpr (Tex == STAGE_ON) {
      __m128i tx, ty;
      lanes.texels(&tx, &ty);
      const __m128i texel = fetch_texels<FORMAT, COMMON>(k.texture, g, tx, ty);
      if (COMMON || k.modulate) [[likely]] {
        c = modulate_groups(texel, c, COMMON || k.tex_alpha);
      } else {
        c = each_lane(texel, c, [&](u32 tl, u32 cl) { return texture_function_other(*k.s, tl, cl); });
      }
    }
    u8* const cp = t.row + x * 4;
    __m128i pass = _mm_set1_epi32(-1);
    if constexpr (Depth == STAGE_ON) {
      const __m128i zero = _mm_setzero_si128();
      u8* const zp = t.z_row + x * 2;
      const __m128i zv = lanes.depths();
      const __m128i old = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(zp)), zero);
      __m128i outcome = zero;
      if (g.depth_comparison == DEPTH_GREATER) {
        outcome = _mm_cmpgt_epi32(zv, old);
      } else if (g.depth_comparison == DEPTH_LESS) {
        outcome = _mm_cmplt_epi32(zv, old);
      } else if (g.depth_comparison == DEPTH_EQUAL) {
        outcome = _mm_cmpeq_epi32(zv, old);
      }
      pass = _mm_xor_si128(outcome, g.depth_flip);
      static constexpr u8 PASSED[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
      passed += PASSED[_mm_movemask_ps(_mm_castsi128_ps(pass))];
      if (COMMON || k.depth_write) {
        // Depths are 0..65535: their low halves, sign-extended, pack back exactly.
        const __m128i out = select_lanes(pass, zv, old);
        const __m128i halves = _mm_srai_epi32(_mm_slli_epi32(out, 16), 16);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(zp), _mm_packs_epi32(halves, halves));
      }
    }
    if constexpr (Blend == STAGE_ON || Depth == STAGE_ON) {
      const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cp));
      if constexpr (Blend == STAGE_ON) {
        if (COMMON || k.lane_blend) [[likely]] {
          c = blend_groups(g, c, dst);
        } else {
          c = each_lane(c, dst, [&](u32 sl, u32 dl) { return blend_other(*k.s, sl, dl); });
        }
      }
      if constexpr (Depth == STAGE_ON) c = select_lanes(pass, c, dst);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cp), c);
    lanes.next();
  }
  if constexpr (Depth == STAGE_ON) {
    counts.depth_tested += static_cast<u64>(done);
    counts.depth_rejected += static_cast<u64>(done) - passed;
    counts.pixels += passed;
  } else {
    counts.pixels += static_cast<u64>(done);
  }
  return done;
}

// fixed_group_loop with the texture's format fixed where it is RGBA 8888, and the stages' choices
// too where they are the commonest.
template <int Tex, int Blend, int Depth, class Lanes>
[[gnu::always_inline]] inline s64 fixed_groups(const fixed_stages& k, target_row& t, row_counts& counts, s64 x,
                                               s64 x_last, Lanes& lanes) {
  if constexpr (Tex == STAGE_ON) {
    if (k.texture.format == 3) {
      if (k.common_groups && (Blend != STAGE_ON || k.lane_blend) && (Depth != STAGE_ON || k.depth_write)) {
        return fixed_group_loop<Tex, Blend, Depth, 3, true>(k, t, counts, x, x_last, lanes);
      }
      return fixed_group_loop<Tex, Blend, Depth, 3, false>(k, t, counts, x, x_last, lanes);
    }
  }
  return fixed_group_loop<Tex, Blend, Depth, -1, false>(k, t, counts, x, x_last, lanes);
}
#endif

// The span's pixels x..x_last through a fixed-stage state. The depth is interpolated only for the
// depth test (the one stage of these states that reads it), fog only where it may be on.
// `n0`: the pixels of the span drawn before x.
template <int Tex, int Blend, int Depth, bool DIRECT>
[[gnu::always_inline]] inline void fixed_triangle_pixels(const fixed_stages& k, target_row& t, row_counts& counts, s64 x,
                                                         s64 x_last, span_attributes a, s64 n0) {
  double n = static_cast<double>(n0);
  for (; x <= x_last; ++x, n += 1.0) {
    s32 tx = 0, ty = 0;
    if constexpr (Tex == STAGE_ON) a.texel_at(n, &tx, &ty);
    const f32 depth = Depth == STAGE_ON ? static_cast<f32>(a.z + n * a.z_step) : 0.0f;
    const f32 f = !DIRECT && a.need_fog ? static_cast<f32>(a.fog + n * a.fog_step) : 1.0f;
    k.pixel<Tex, Blend, Depth, DIRECT>(t, counts, static_cast<s32>(x), a.color_at(), tx, ty, depth, f);
    a.next();
  }
}

// `k`: the primitive's copy of the draw's stages, in a local of the primitive's loop (this is
// inlined there) that no store through a row pointer can reach, so nothing of it is read again
// after a pixel's write.
template <int Tex, int Blend, int Depth>
[[gnu::always_inline]] inline void fixed_triangle_span(raster& r, const fixed_stages& k, s64 x, s64 x_last,
                                                       const span_attributes& a) {
  target_row t = r.cur;
  row_counts counts;
  if (k.direct_rows<Depth>(t)) {
    span_attributes rest = a;
    s64 done = 0;
#if defined(__SSE2__)
    if (x_last - x >= 3 && k.apart<Tex, Depth>(t, x, x_last)) {
      triangle_lanes lanes(a);
      done = fixed_groups<Tex, Blend, Depth>(k, t, counts, x, x_last, lanes);
      lanes.store(&rest);
    }
#endif
    fixed_triangle_pixels<Tex, Blend, Depth, true>(k, t, counts, x + done, x_last, rest, done);
  } else {
    fixed_triangle_pixels<Tex, Blend, Depth, false>(k, t, counts, x, x_last, a, 0);
  }
  r.add(counts);
}

template <int Tex, int Blend, int Depth>
void draw_triangle(raster& r, const render_vertex& v0, const render_vertex& v1, const render_vertex& v2) {
  constexpr bool GENERIC = Tex == STAGE_TESTED;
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
  const bool textured = stage_on<Tex>(s.tex_enable && !s.clear_mode);
  const bool perspective = v0.q > 0.0f && v1.q > 0.0f && v2.q > 0.0f;
  const bool need_fog = s.fog_enable && !s.clear_mode;
  const bool need_depth = stage_on<Depth>(r.depth_test || (s.clear_mode && s.depth_clear) || r.trace);
  const bool flat_fill = r.plain && !smooth;
  const double inv_area = 1.0 / static_cast<double>(area);
  // Read once per primitive rather than once per span (see fixed_triangle_span).
  const fixed_stages k = GENERIC ? fixed_stages() : *r.fixed;
  // Edge values step by these amounts per pixel to the right.
  const s64 dx_e[3] = {-(y2 - y1), -(y0 - y2), -(y1 - y0)};

  attribute_plane color[4], u, v, w, z, fog;
  if (smooth) {
    for (int c = 0; c < 4; ++c) {
      const int sh = c * 8;
      color[c].init(ch(v0.color, sh), ch(v1.color, sh), ch(v2.color, sh), inv_area, dx_e);
    }
  }
  if (textured) {
    if (perspective) {
      u.init(static_cast<double>(v0.q) * v0.u, static_cast<double>(v1.q) * v1.u, static_cast<double>(v2.q) * v2.u,
             inv_area, dx_e);
      v.init(static_cast<double>(v0.q) * v0.v, static_cast<double>(v1.q) * v1.v, static_cast<double>(v2.q) * v2.v,
             inv_area, dx_e);
      w.init(v0.q, v1.q, v2.q, inv_area, dx_e);
    } else {
      u.init(v0.u, v1.u, v2.u, inv_area, dx_e);
      v.init(v0.v, v1.v, v2.v, inv_area, dx_e);
    }
  }
  if (need_depth) z.init(v0.z, v1.z, v2.z, inv_area, dx_e);
  if (need_fog) fog.init(v0.fog, v1.fog, v2.fog, inv_area, dx_e);

  // Colour channels in fixed point with 32 fraction bits: exact enough over a row of 480 pixels
  // (error below 1e-7) and integer-only per pixel.
  constexpr double FIX = 4294967296.0;
  s64 color_step[4] = {};
  if (smooth) {
    for (int c = 0; c < 4; ++c) {
      // Inside the triangle a channel moves by at most 255 over a span; a larger step only occurs
      // for spans of one pixel, so limiting it keeps n x step far from overflow.
      const double step = color[c].step < -1e6 ? -1e6 : (color[c].step > 1e6 ? 1e6 : color[c].step);
      color_step[c] = static_cast<s64>(step * FIX);
    }
  }
  s64 color_row[4] = {};
  double u_row = 0, v_row = 0, w_row = 0, z_row = 0, fog_row = 0;
  for (s64 y = by0; y <= by1; ++y) {
    r.begin_row(static_cast<s32>(y));
    const s64 r0 = (x2 - x1) * (y - y1) - (bx0 - x1) * (y2 - y1);
    const s64 r1 = (x0 - x2) * (y - y2) - (bx0 - x2) * (y0 - y2);
    const s64 r2 = (x1 - x0) * (y - y0) - (y1 - y0) * (bx0 - x0);
    // The pixels whose three edge values share the sign of the area (all others have some edge
    // value of the opposite sign, as the three always sum to the area).
    s64 n_lo = 0, n_hi = bx1 - bx0;
    const s64 row_e[3] = {r0, r1, r2};
    for (int k = 0; k < 3 && n_lo <= n_hi; ++k) {
      const s64 e = area > 0 ? row_e[k] : -row_e[k];
      const s64 d = area > 0 ? dx_e[k] : -dx_e[k];
      if (d > 0) {
        const s64 first = -floor_div(e, d);  // ceil(-e / d)
        if (first > n_lo) n_lo = first;
      } else if (d < 0) {
        const s64 last = floor_div(e, -d);
        if (last < n_hi) n_hi = last;
      } else if (e < 0) {
        n_hi = -1;
      }
    }
    if (n_lo > n_hi) continue;
    // Attributes start at the span's first pixel, which lies inside the triangle: its weights are
    // in [0, 1], so the values there and along the span stay in range (the plane's value at the
    // box's edge may be far outside it for a thin triangle).
    const s64 xs = bx0 + n_lo;
    const s64 s0 = r0 + dx_e[0] * n_lo, s1 = r1 + dx_e[1] * n_lo, s2 = r2 + dx_e[2] * n_lo;
    if (smooth) {
      for (int c = 0; c < 4; ++c) {
        double f = color[c].at_row(s0, s1, s2) + 0.5;
        f = f < -1024.0 ? -1024.0 : (f > 1024.0 ? 1024.0 : f);
        color_row[c] = static_cast<s64>(f * FIX);
      }
    }
    if (textured) {
      u_row = u.at_row(s0, s1, s2);
      v_row = v.at_row(s0, s1, s2);
      if (perspective) w_row = w.at_row(s0, s1, s2);
    }
    if (need_depth) z_row = z.at_row(s0, s1, s2);
    if (need_fog) fog_row = fog.at_row(s0, s1, s2);
    if (flat_fill) {
      r.fill_span(static_cast<s32>(xs), static_cast<s32>(bx0 + n_hi), v2.color);
      continue;
    }
    if constexpr (!GENERIC) {
      span_attributes a{smooth,
                        perspective,
                        need_fog,
                        v2.color,
                        s64x2{color_row[0], color_row[1]},
                        s64x2{color_row[2], color_row[3]},
                        s64x2{color_step[0], color_step[1]},
                        s64x2{color_step[2], color_step[3]},
                        f64x2{u_row, v_row},
                        f64x2{u.step, v.step},
                        w_row,
                        w.step,
                        z_row,
                        z.step,
                        fog_row,
                        fog.step};
      fixed_triangle_span<Tex, Blend, Depth>(r, k, xs, bx0 + n_hi, a);
      continue;
    }
    for (s64 x = xs; x <= bx0 + n_hi; ++x) {
      const s64 ni = x - xs;
      const double n = static_cast<double>(ni);
      u32 c32;
      if (smooth) {
        c32 = 0;
        // Unrolled: at -O2 the channel loop would otherwise run as a loop, with its arrays on
        // the stack, for every pixel.
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
          const s64 iv = (color_row[c] + ni * color_step[c]) >> 32;
          c32 |= static_cast<u32>(iv < 0 ? 0 : (iv > 255 ? 255 : iv)) << (c * 8);
        }
      } else {
        c32 = v2.color;
      }
      f32 tu = 0.0f, tv = 0.0f;
      if (textured) {
        const double nu = u_row + n * u.step, nv = v_row + n * v.step;
        if (perspective) {
          const double q = w_row + n * w.step;
          tu = static_cast<f32>(nu / q);
          tv = static_cast<f32>(nv / q);
        } else {
          tu = static_cast<f32>(nu);
          tv = static_cast<f32>(nv);
        }
      }
      const f32 depth = need_depth ? static_cast<f32>(z_row + n * z.step) : 0.0f;
      const f32 f = need_fog ? static_cast<f32>(fog_row + n * fog.step) : 1.0f;
      r.pixel(static_cast<s32>(x), static_cast<s32>(y), c32, tu, tv, depth, f);
    }
  }
}

template <int Tex, int Blend, int Depth>
void draw_sprite(raster& r, const render_vertex& a, const render_vertex& b) {
  constexpr bool GENERIC = Tex == STAGE_TESTED;
  s32 x0 = a.x < b.x ? a.x : b.x, x1 = a.x > b.x ? a.x : b.x;  // x1 excluded
  s32 y0 = a.y < b.y ? a.y : b.y, y1 = a.y > b.y ? a.y : b.y;
  if (x0 == x1 || y0 == y1) return;
  const f32 du = (b.u - a.u) / static_cast<f32>(b.x - a.x);
  const f32 dv = (b.v - a.v) / static_cast<f32>(b.y - a.y);
  if (x0 < r.x_min) x0 = r.x_min;
  if (x1 > r.x_max + 1) x1 = r.x_max + 1;
  if (y0 < r.y_min) y0 = r.y_min;
  if (y1 > r.y_max + 1) y1 = r.y_max + 1;
  const bool textured = stage_on<Tex>(r.s->tex_enable && !r.s->clear_mode);
  const fixed_stages k = GENERIC ? fixed_stages() : *r.fixed;  // as in draw_triangle
  for (s32 y = y0; y < y1; ++y) {
    r.begin_row(y);
    if (r.plain) {
      if (x0 < x1) r.fill_span(x0, x1 - 1, b.color);
      continue;
    }
    const f32 v = textured ? dv * static_cast<f32>(y - a.y) + a.v : 0.0f;
    if constexpr (!GENERIC) {
      target_row t = r.cur;
      row_counts counts;
      const s32 ty = texel_coord(v);
      auto pixels = [&](auto direct) {
        s32 x = x0;
#if defined(__SSE2__)
        if (decltype(direct)::value && x1 - x0 >= 4 && k.apart<Tex, Depth>(t, x0, x1 - 1)) {
          sprite_lanes lanes(a, b, du, ty, x0);
          x += static_cast<s32>(fixed_groups<Tex, Blend, Depth>(k, t, counts, x0, x1 - 1, lanes));
        }
#endif
        for (; x < x1; ++x) {
          const s32 tx = Tex == STAGE_ON ? texel_coord(du * static_cast<f32>(x - a.x) + a.u) : 0;
          k.pixel<Tex, Blend, Depth, decltype(direct)::value>(t, counts, x, b.color, tx, ty, b.z, b.fog);
        }
      };
      if (k.direct_rows<Depth>(t)) {
        pixels(std::true_type());
      } else {
        pixels(std::false_type());
      }
      r.add(counts);
      continue;
    }
    for (s32 x = x0; x < x1; ++x) {
      const f32 u = textured ? du * static_cast<f32>(x - a.x) + a.u : 0.0f;
      r.pixel(x, y, b.color, u, v, b.z, b.fog);
    }
  }
}

int soft_ready() { return 0; }
void soft_nothing() {}

// Clears the counters, forgets TARROW_NO_DEPTH (read again at the next depth test) and reads
// TARROW_TRACE_PIXEL ("x,y"), the pixel whose depth, texture and blend steps the GE dump traces.
void soft_begin_run() {
  s_pixels = 0;
  s_depth_tested = s_depth_rejected = s_depth_cleared = 0;
  s_no_depth = -1;
  s_trace_x = s_trace_y = -1;
  const std::string v = platform::env_get("TARROW_TRACE_PIXEL");
  int x, y;
  if (!v.empty() && std::sscanf(v.c_str(), "%d,%d", &x, &y) == 2) {
    s_trace_x = x;
    s_trace_y = y;
  }
}

void soft_stats(render_stats* out) {
  out->pixels_written = s_pixels;
  out->depth_tested = s_depth_tested;
  out->depth_rejected = s_depth_rejected;
  out->depth_cleared = s_depth_cleared;
}

void soft_set_trace(bool active) { s_trace_active = active; }

void soft_set_target(u32 address, u32 stride, u32 format) {
  s_target_addr = address;
  s_target_stride = stride;
  s_target_format = format;
}

template <int Tex, int Blend, int Depth>
void draw_primitives(raster& r, u32 kind, const render_vertex* v, u32 count) {
  switch (kind) {
    case GE_PRIM_TRIANGLES:
      for (u32 i = 0; i + 2 < count; i += 3) draw_triangle<Tex, Blend, Depth>(r, v[i], v[i + 1], v[i + 2]);
      break;
    case GE_PRIM_TRIANGLE_STRIP:
      for (u32 k = 2; k < count; ++k) draw_triangle<Tex, Blend, Depth>(r, v[k - 2], v[k - 1], v[k]);
      break;
    case GE_PRIM_TRIANGLE_FAN:
      for (u32 k = 2; k < count; ++k) draw_triangle<Tex, Blend, Depth>(r, v[0], v[k - 1], v[k]);
      break;
    case GE_PRIM_SPRITES:
      for (u32 i = 0; i + 1 < count; i += 2) draw_sprite<Tex, Blend, Depth>(r, v[i], v[i + 1]);
      break;
    default:
      break;
  }
}

using draw_primitives_fn = void (*)(raster&, u32, const render_vertex*, u32);
constexpr int OFF = STAGE_OFF;
constexpr int ON = STAGE_ON;
// By texture | blend << 1 | depth test << 2.
constexpr draw_primitives_fn FIXED_STAGES[8] = {
    draw_primitives<OFF, OFF, OFF>, draw_primitives<ON, OFF, OFF>, draw_primitives<OFF, ON, OFF>,
    draw_primitives<ON, ON, OFF>,   draw_primitives<OFF, OFF, ON>, draw_primitives<ON, OFF, ON>,
    draw_primitives<OFF, ON, ON>,   draw_primitives<ON, ON, ON>,
};

// Large draws of a fixed-stage state are cut into bands of rows that the pool's workers and the
// guest thread draw at once. Each band draws every primitive of the draw, in order, clipped to its
// rows, so each pixel sees the steps it sees on one thread; that holds only where no band writes
// what another reads (bands_apart), and where every byte is reached through host pointers (a
// guest load or store, the memory watch and the undecoded-texel count belong to the guest thread).
constexpr unsigned MAX_THREADS = 4;
constexpr unsigned MAX_BANDS = 16;
constexpr s64 MIN_BAND_ROWS = 8;
constexpr std::size_t WORKER_STACK_BYTES = 256u << 10;

unsigned s_threads = 0;  // 0: not chosen yet (the processors, at most MAX_THREADS)
// Below this many pixels of the primitives' boxes, waking the workers costs more than it saves.
u64 s_band_min_pixels = SOFT_BAND_MIN_PIXELS;
u64 s_banded_draws = 0;
std::unique_ptr<platform::thread_pool> s_pool;

unsigned threads() {
  if (s_threads == 0) {
    const unsigned n = platform::processor_count();
    s_threads = n < MAX_THREADS ? n : MAX_THREADS;
  }
  return s_threads;
}

// The rows the primitives' boxes cover (clipped to the raster's) and their pixels, overlaps
// counted again: enough to tell a draw worth cutting and where its rows lie.
struct coverage {
  u64 pixels = 0;
  s64 y_first = INT64_MAX;
  s64 y_last = INT64_MIN;

  // The box x0..x1, y0..y1 (inclusive).
  void add(const raster& r, s64 x0, s64 x1, s64 y0, s64 y1) {
    x0 = x0 < r.x_min ? r.x_min : x0;
    x1 = x1 > r.x_max ? r.x_max : x1;
    y0 = y0 < r.y_min ? r.y_min : y0;
    y1 = y1 > r.y_max ? r.y_max : y1;
    if (x0 > x1 || y0 > y1) return;
    pixels += static_cast<u64>((x1 - x0 + 1) * (y1 - y0 + 1));
    if (y0 < y_first) y_first = y0;
    if (y1 > y_last) y_last = y1;
  }
  void add(const raster& r, const render_vertex& a, const render_vertex& b, const render_vertex& c) {
    const auto lo = [](s64 p, s64 q, s64 t) { return p < q ? (p < t ? p : t) : (q < t ? q : t); };
    const auto hi = [](s64 p, s64 q, s64 t) { return p > q ? (p > t ? p : t) : (q > t ? q : t); };
    add(r, lo(a.x, b.x, c.x), hi(a.x, b.x, c.x), lo(a.y, b.y, c.y), hi(a.y, b.y, c.y));
  }
};

coverage covered(const raster& r, u32 kind, const render_vertex* v, u32 count) {
  coverage c;
  switch (kind) {
    case GE_PRIM_TRIANGLES:
      for (u32 i = 0; i + 2 < count; i += 3) c.add(r, v[i], v[i + 1], v[i + 2]);
      break;
    case GE_PRIM_TRIANGLE_STRIP:
      for (u32 k = 2; k < count; ++k) c.add(r, v[k - 2], v[k - 1], v[k]);
      break;
    case GE_PRIM_TRIANGLE_FAN:
      for (u32 k = 2; k < count; ++k) c.add(r, v[0], v[k - 1], v[k]);
      break;
    case GE_PRIM_SPRITES:
      for (u32 i = 0; i + 1 < count; i += 2) {
        const s64 ax = v[i].x, bx = v[i + 1].x, ay = v[i].y, by = v[i + 1].y;
        c.add(r, ax < bx ? ax : bx, (ax > bx ? ax : bx) - 1, ay < by ? ay : by, (ay > by ? ay : by) - 1);
      }
      break;
    default:
      break;
  }
  return c;
}

// Host bytes [first, end) of rows y_first..y_last of a buffer (SCREEN_W pixels of `bpp` bytes
// from each row's start, as begin_row reaches them), or false where they do not lie in one
// region of guest memory, or rows overlap one another.
bool buffer_rows(u32 address, u32 stride, u32 bpp, s64 y_first, s64 y_last, std::uintptr_t* first,
                 std::uintptr_t* end) {
  if (stride < static_cast<u32>(SCREEN_W)) return false;
  const u64 row_bytes = static_cast<u64>(stride) * bpp;
  const u64 start = address + static_cast<u64>(y_first) * row_bytes;
  const u64 length = static_cast<u64>(y_last - y_first) * row_bytes + static_cast<u64>(SCREEN_W) * bpp;
  if (start + length > 0x100000000ull) return false;  // begin_row's addresses would wrap
  const u8* host = psp_mem_translate(static_cast<u32>(start), length);
  if (host == nullptr) return false;
  *first = reinterpret_cast<std::uintptr_t>(host);
  *end = *first + length;
  return true;
}

// Whether rows y_first..y_last may be drawn in bands at once: the colour rows, the depth rows
// (where the depth test reads them) and the texture (where one is read) in host memory, none
// overlapping another, and no memory watch (its page faults are the guest thread's).
bool bands_apart(const raster& r, const fixed_stages& k, s64 y_first, s64 y_last) {
  if (g_watch_address != 0) return false;
  std::uintptr_t c0, c1;
  if (!buffer_rows(s_target_addr, s_target_stride, r.bpp, y_first, y_last, &c0, &c1)) return false;
  const auto overlap = [](std::uintptr_t a0, std::uintptr_t a1, std::uintptr_t b0, std::uintptr_t b1) {
    return a0 < b1 && b0 < a1;
  };
  std::uintptr_t z0 = 0, z1 = 0;
  if (r.depth_test) {
    if (!buffer_rows(r.s->depth_addr, r.s->depth_stride, 2, y_first, y_last, &z0, &z1)) return false;
    if (overlap(c0, c1, z0, z1)) return false;
  }
  if (r.s->tex_enable) {
    if (k.texture.host == nullptr) return false;
    const std::uintptr_t t0 = reinterpret_cast<std::uintptr_t>(k.texture.host);
    const std::uintptr_t t1 = t0 + k.texture.extent;
    if (overlap(c0, c1, t0, t1) || (r.depth_test && overlap(z0, z1, t0, t1))) return false;
  }
  return true;
}

// One banded draw: band i draws rows [first_row[i], first_row[i + 1]) into its own raster.
struct band_job {
  draw_primitives_fn draw;
  u32 kind;
  const render_vertex* v;
  u32 count;
  s64 first_row[MAX_BANDS + 1];
  struct alignas(64) band {
    raster r;
  } bands[MAX_BANDS];
};

void draw_band(void* context, unsigned i) {
  band_job& j = *static_cast<band_job*>(context);
  raster& r = j.bands[i].r;
  r.y_min = static_cast<s32>(j.first_row[i]);
  r.y_max = static_cast<s32>(j.first_row[i + 1] - 1);
  j.draw(r, j.kind, j.v, j.count);
}

// Draws in bands where the draw is large enough and bands_apart allows; false where it did not.
bool draw_in_bands(raster& r, const fixed_stages& k, draw_primitives_fn draw, u32 kind, const render_vertex* v,
                   u32 count) {
  const unsigned n_threads = threads();
  // A plain fill runs at the speed of memory: workers would add their wake-up and little else.
  if (n_threads < 2 || r.plain) return false;
  const coverage c = covered(r, kind, v, count);
  if (c.pixels < s_band_min_pixels || c.y_first > c.y_last) return false;
  const s64 rows = c.y_last - c.y_first + 1;
  s64 n = rows / MIN_BAND_ROWS;
  if (n > static_cast<s64>(n_threads) * 2) n = static_cast<s64>(n_threads) * 2;
  if (n > static_cast<s64>(MAX_BANDS)) n = MAX_BANDS;
  if (n < 2 || !bands_apart(r, k, c.y_first, c.y_last)) return false;
  if (!s_pool || s_pool->workers() + 1 != n_threads) {
    s_pool.reset();
    s_pool = std::make_unique<platform::thread_pool>(n_threads - 1, WORKER_STACK_BYTES);
  }
  band_job j{draw, kind, v, count, {}, {}};
  for (s64 i = 0; i <= n; ++i) j.first_row[i] = c.y_first + rows * i / n;
  for (s64 i = 0; i < n; ++i) j.bands[i].r = r;
  s_pool->run(static_cast<unsigned>(n), draw_band, &j);
  for (s64 i = 0; i < n; ++i) {
    const raster& b = j.bands[i].r;
    r.pixels += b.pixels;
    r.depth_tested += b.depth_tested;
    r.depth_rejected += b.depth_rejected;
  }
  ++s_banded_draws;
  return true;
}

void soft_draw(u32 kind, const render_vertex* v, u32 count, const ge_render_state* state) {
  raster r;
  if (!begin(&r, state)) return;
  if (state->clear_mode || r.trace) {
    draw_primitives<STAGE_TESTED, STAGE_TESTED, STAGE_TESTED>(r, kind, v, count);
  } else {
    const fixed_stages stages(*state);
    r.fixed = &stages;
    const u32 fixed = (state->tex_enable ? 1u : 0u) | (state->blend_enable ? 2u : 0u) | (r.depth_test ? 4u : 0u);
    if (!draw_in_bands(r, stages, FIXED_STAGES[fixed], kind, v, count)) FIXED_STAGES[fixed](r, kind, v, count);
  }
  s_pixels += r.pixels;
  s_depth_tested += r.depth_tested;
  s_depth_rejected += r.depth_rejected;
  s_depth_cleared += r.depth_cleared;
}

}  // namespace

const renderer_ops g_software_renderer = {
    "software", soft_ready, soft_begin_run, soft_set_target, soft_draw, soft_stats, soft_set_trace, soft_nothing, nullptr,
};

u64 soft_pixels_written() { return s_pixels; }

void soft_set_threads(unsigned threads, u64 min_pixels) {
  s_threads = threads;
  s_band_min_pixels = min_pixels;
  s_pool.reset();  // started again, with the new count, at the next banded draw
}

u64 soft_banded_draws() { return s_banded_draws; }

void soft_get_target(u32* address, u32* stride, u32* format) {
  if (address) *address = s_target_addr;
  if (stride) *stride = s_target_stride;
  if (format) *format = s_target_format;
}
