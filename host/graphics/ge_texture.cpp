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
