// GE texture decoding: the texel at integer coordinates of the bound texture (wrap or clamp,
// swizzled or linear, 16/32-bit colour or CLUT-indexed), shared by every renderer and the GE dump.
// The fetch is inline (it sits in the rasteriser's inner loop); what it cannot decode is counted
// out of line. Runs on the guest thread that runs the display list (CPU token holder).
#pragma once

#include <cstring>

#include "host/core/guest_memory.h"
#include "host/core/types.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/render.h"

// Counts one texel of a format that is not decoded (DXT) or of an empty texture and answers
// opaque magenta.
[[gnu::cold]] u32 ge_texture_undecoded();
// Texels counted by ge_texture_undecoded since the last reset.
u64 ge_texture_undecoded_texels();
void ge_texture_reset_stats();

// The texel at integer (x, y) as 0xAABBGGRR, out of line (the dump, tests).
u32 tex_fetch(const ge_render_state& state, s32 x, s32 y);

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

[[gnu::always_inline]] inline u32 ge_texel(const ge_render_state& s, s32 x, s32 y) {
  if (s.tex_format > 7 || s.tex_width < 1 || s.tex_height < 1 || s.tex_buffer_width < 1) {
    return ge_texture_undecoded();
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

// The bound texture resolved once for a run of fetches (one draw): wrap, clamp and the address
// arithmetic worked out ahead, and the host bytes of the whole texture when it lies in one region
// of guest memory, so that a fetch reads them directly instead of through the guest load
// routines. Answers what ge_texel answers for every coordinate; a texture it cannot hold that way
// (undecoded, or not wholly mapped) goes through ge_texel. Valid while the state and the
// memory mapping stay as they were.
struct ge_sampler {
  const ge_render_state* s = nullptr;
  const u8* host = nullptr;  // null: every fetch through ge_texel
  u32 format = 0;
  bool swizzled = false;
  bool clamp_u = false, clamp_v = false;
  s32 w_last = 0, h_last = 0;  // width - 1, height - 1
  u32 x_shift_left = 0, x_shift_right = 0;  // byte of texel column x: (x << left) >> right
  u64 row_bytes = 0;       // linear textures
  u64 blocks_per_row = 0;  // swizzled textures: 16-byte blocks in a row
  u64 extent = 0;          // bytes from `host` that fetches may read

  ge_sampler() = default;
  explicit ge_sampler(const ge_render_state& state);

  [[gnu::always_inline]] u32 fetch(s32 x, s32 y) const {
    if (host == nullptr) [[unlikely]] return ge_texel(*s, x, y);
    x = clamp_u ? (x < 0 ? 0 : (x > w_last ? w_last : x)) : static_cast<s32>(static_cast<u32>(x) & static_cast<u32>(w_last));
    y = clamp_v ? (y < 0 ? 0 : (y > h_last ? h_last : y)) : static_cast<s32>(static_cast<u32>(y) & static_cast<u32>(h_last));
    const u64 ux = static_cast<u64>(x), uy = static_cast<u64>(y);
    const u64 r = (ux << x_shift_left) >> x_shift_right;
    const u64 offset =
        swizzled ? ((uy / 8 * blocks_per_row + r / 16) * 8 + uy % 8) * 16 + r % 16 : uy * row_bytes + r;
    const u8* p = host + offset;
    u16 h;
    u32 w;
    switch (format) {
      case 0:
        std::memcpy(&h, p, 2);
        return pixel16_to_rgba8888(h, 0);
      case 1:
        std::memcpy(&h, p, 2);
        return pixel16_to_rgba8888(h, 1);
      case 2:
        std::memcpy(&h, p, 2);
        return pixel16_to_rgba8888(h, 2);
      case 3:
        std::memcpy(&w, p, 4);
        return w;
      case 4:
        return clut_lookup(*s, (x & 1) ? *p >> 4 : *p & 0xF);
      case 5:
        return clut_lookup(*s, *p);
      case 6:
        std::memcpy(&h, p, 2);
        return clut_lookup(*s, h);
      default:
        std::memcpy(&w, p, 4);
        return clut_lookup(*s, w);
    }
  }
};
