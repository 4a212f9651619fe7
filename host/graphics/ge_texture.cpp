// The counter of undecoded texels and the out-of-line texel fetch.
#include "host/graphics/ge_texture.h"

namespace {

constexpr u32 MAGENTA = 0xFFFF00FFu;

u64 s_undecoded = 0;

}  // namespace

u32 ge_texture_undecoded() {
  ++s_undecoded;
  return MAGENTA;
}

u64 ge_texture_undecoded_texels() { return s_undecoded; }
void ge_texture_reset_stats() { s_undecoded = 0; }

u32 tex_fetch(const ge_render_state& state, s32 x, s32 y) { return ge_texel(state, x, y); }

ge_sampler::ge_sampler(const ge_render_state& state) : s(&state), format(state.tex_format) {
  if (state.tex_format > 7 || state.tex_width < 1 || state.tex_height < 1 || state.tex_buffer_width < 1) return;
  static constexpr u32 BITS[8] = {16, 16, 16, 32, 4, 8, 16, 32};
  const u64 bits = BITS[state.tex_format];
  w_last = static_cast<s32>(state.tex_width) - 1;
  h_last = static_cast<s32>(state.tex_height) - 1;
  clamp_u = state.tex_clamp_u != 0;
  clamp_v = state.tex_clamp_v != 0;
  swizzled = state.tex_swizzled != 0;
  x_shift_left = bits == 4 ? 0 : (bits == 8 ? 0 : (bits == 16 ? 1 : 2));
  x_shift_right = bits == 4 ? 1 : 0;
  row_bytes = state.tex_buffer_width * bits / 8;
  blocks_per_row = state.tex_buffer_width * bits / 128;
  // Wrapped and clamped columns and rows both stay within [0, size - 1], so the offsets of the
  // last column and row bound every fetch: a swizzled offset grows with the block row, the
  // byte column and the row within the block (at most 7) apart, and a texel never crosses a
  // 16-byte line.
  const u64 last_byte = static_cast<u64>(w_last) * bits / 8;
  const u64 last_row = static_cast<u64>(h_last);
  extent = swizzled ? ((last_row / 8 * blocks_per_row + last_byte / 16) * 8 + 8) * 16
                    : last_row * row_bytes + last_byte + (bits < 8 ? 1 : bits / 8);
  host = psp_mem_translate(state.tex_addr, extent);
}
