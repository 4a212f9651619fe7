// The software renderer: rasterises screen-space triangles and sprites straight into the guest
// framebuffer and 16-bit depth buffer in VRAM, with the GE's texture, fog, alpha-test, depth-test
// and blending rules. Also the GE texel fetch shared with the GE dump and the other renderers.
// Runs on the guest thread that runs the display list (CPU token holder).
#pragma once

#include "host/core/types.h"
#include "host/graphics/ge_state.h"

// The texel at integer (x, y) as 0xAABBGGRR: compressed formats and empty sizes give opaque
// magenta and are counted.
u32 tex_fetch(const ge_render_state& state, s32 x, s32 y);

u64 soft_pixels_written();
void soft_depth_stats(u64* tested, u64* rejected, u64* cleared);
u64 soft_undecoded_texels();
// Clears pixels written and undecoded texels.
void soft_reset_stats();
// Reads TARROW_TRACE_PIXEL ("x,y").
void soft_trace_pixel_init();
// Whether the GE dump is active for the primitive being drawn (the pixel trace needs it).
void soft_set_trace_active(bool active);

// The software renderer's current target (tests).
void soft_get_target(u32* address, u32* stride, u32* format);
