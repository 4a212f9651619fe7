// The software renderer: rasterises screen-space triangles and sprites straight into the guest
// framebuffer and 16-bit depth buffer in VRAM, with the GE's texture, fog, alpha-test, depth-test
// and blending rules (textures through ge_texture.h).
// Runs on the guest thread that runs the display list (CPU token holder).
#pragma once

#include "host/core/types.h"
#include "host/graphics/ge_state.h"

// Pixels written since the renderer's last begin_run (its statistics slot reports them too).
u64 soft_pixels_written();

// The software renderer's current target (tests).
void soft_get_target(u32* address, u32* stride, u32* format);
