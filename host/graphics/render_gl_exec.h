// The OpenGL side of the OpenGL renderer, run only on its render thread (the context's owner):
// the entry points, the draw and present programs, executing a recorded frame's records, and
// showing the presented picture letterboxed (or stretched in widescreen) with the overlay image.
#pragma once

#include "host/core/types.h"
#include "host/graphics/render_gl_frame.h"
#include "host/platform/gl_context.h"

// Record classes of render_gl_execute's mask.
enum gl_record_class : u32 {
  GL_CLASS_CREATE = 1,   // create target, upload texture
  GL_CLASS_DRAW = 2,     // bind target, draw
  GL_CLASS_DELETE = 4,   // delete target, delete texture
  GL_CLASS_PRESENT = 8,  // present
  GL_CLASS_ALL = 15,
};

// Makes the context current and sets up entry points, programs and buffers: 0, or -1 with the
// reason on stderr. `scale` (1-9) multiplies every render target's size.
int render_gl_init_gl(const gl_context_ops& ops, int scale);
// Executes the records of `frame` whose class is in `mask`, drawing from `vertices`.
void render_gl_execute(gl_frame* frame, u32 mask, const u8* vertices, u64 vertex_bytes);

// What the executor exchanges with other threads, kept by render_gl.cpp under the render lock.
namespace render_gl_shared {
bool capture_requested();
void deliver_capture(const u32* rgba);  // 480 x 272 words
// When the overlay changed since the last call: true with a copy of its pixels (empty = none) and
// sizes; `display` gets the current display size either way.
struct overlay_update {
  bool changed;
  const u32* pixels;  // valid until the next call; null = no overlay
  int width, height;
  int display_width, display_height;
};
overlay_update take_overlay();
bool widescreen();
}  // namespace render_gl_shared
