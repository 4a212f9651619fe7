// The software renderer: rasterises screen-space triangles and sprites straight into the guest
// framebuffer and 16-bit depth buffer in VRAM, with the GE's texture, fog, alpha-test, depth-test
// and blending rules (textures through ge_texture.h).
// Runs on the guest thread that runs the display list (CPU token holder); a large draw is cut into
// bands of rows that a few worker threads draw beside it, and done when soft_draw returns.
#pragma once

#include "host/core/types.h"
#include "host/graphics/ge_state.h"

// Pixels written since the renderer's last begin_run (its statistics slot reports them too).
u64 soft_pixels_written();

// The software renderer's current target (tests).
void soft_get_target(u32* address, u32* stride, u32* format);

// The fewest pixels of a draw's primitive boxes for which it is cut into bands, unless changed:
// about where the workers' wake-up pays for itself on a loaded machine (a 128 x 128 textured,
// blended and depth-tested square takes as long either way).
constexpr u64 SOFT_BAND_MIN_PIXELS = 16384;
// The threads that draw a large draw's bands, the guest thread's included (1: the guest thread
// alone; 0: the processors, at most four), and the fewest pixels a draw's primitives must cover
// to be cut (tests, benchmarks).
void soft_set_threads(unsigned threads, u64 min_pixels);
// Draws cut into bands since the program started (tests).
u64 soft_banded_draws();
