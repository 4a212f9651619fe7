// The renderer interface: the one current renderer every GE primitive and every present goes to,
// chosen by name at start-up, and the 16-bit colour expansion shared by the display, the GE dump
// and the renderers. Used on the guest thread that holds the CPU token.
#pragma once

#include "host/core/types.h"
#include "host/graphics/ge_state.h"

// A screen-space vertex as the vertex pipeline hands it to a renderer.
struct render_vertex {
  s32 x;  // screen coordinates, rounded down
  s32 y;
  u32 color;  // 0xAABBGGRR
  f32 u;      // texels
  f32 v;
  f32 z;    // depth
  f32 q;    // reciprocal of clip w; 0 in through mode
  f32 fog;  // 1 = no fog
  f32 fx;   // screen coordinates, not rounded
  f32 fy;
};
static_assert(sizeof(render_vertex) == 40);

// Primitive kinds of the GE's primitive command.
enum ge_prim_kind : u32 {
  GE_PRIM_POINTS = 0,
  GE_PRIM_LINES = 1,
  GE_PRIM_LINE_STRIP = 2,
  GE_PRIM_TRIANGLES = 3,
  GE_PRIM_TRIANGLE_STRIP = 4,
  GE_PRIM_TRIANGLE_FAN = 5,
  GE_PRIM_SPRITES = 6,
};

// What a renderer counted since its last begin_run (the GE report prints it).
struct render_stats {
  u64 pixels_written;
  u64 depth_tested;
  u64 depth_rejected;
  u64 depth_cleared;
};

struct renderer_ops {
  const char* name;
  int (*ready)();   // 0 when the renderer can draw
  void (*begin_run)();  // the GE's start: clear the statistics, read the renderer's trace settings
  void (*set_target)(u32 address, u32 stride, u32 format);
  void (*draw)(u32 kind, const render_vertex* vertices, u32 count, const ge_render_state* state);
  void (*stats)(render_stats* out);
  void (*set_trace)(bool active);  // whether the GE dump traces the primitives drawn next
  void (*present)();
  int (*capture)(u32* buffer);  // 480 x 272 words 0xAABBGGRR; may be null
};

extern const renderer_ops g_null_renderer;
extern const renderer_ops g_software_renderer;

// 0 and makes "software" or "null" current; -1 for a null or unknown name.
int render_select(const char* name);
// Makes a renderer current directly (the OpenGL start hands its own ops here).
void render_use(const renderer_ops* ops);
const renderer_ops* render_current();

// 16-bit colour (0 RGB565, 1 RGBA5551, 2 RGBA4444) to 0xAABBGGRR, each channel widened by
// repeating its top bits; any other format returns the value unchanged.
inline u32 pixel16_to_rgba8888(u32 value, u32 format) {
  switch (format) {
    case 0: {
      const u32 r = value & 0x1F, g = (value >> 5) & 0x3F, b = (value >> 11) & 0x1F;
      return 0xFF000000u | ((b << 3 | b >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (r << 3 | r >> 2);
    }
    case 1: {
      const u32 r = value & 0x1F, g = (value >> 5) & 0x1F, b = (value >> 10) & 0x1F;
      const u32 a = (value & 0x8000) ? 0xFF000000u : 0;
      return a | ((b << 3 | b >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (r << 3 | r >> 2);
    }
    case 2: {
      const u32 r = value & 0xF, g = (value >> 4) & 0xF, b = (value >> 8) & 0xF, a = (value >> 12) & 0xF;
      return (a * 17) << 24 | (b * 17) << 16 | (g * 17) << 8 | (r * 17);
    }
    default:
      return value;
  }
}

// Packs 0xAABBGGRR into a 16-bit pixel format by the top bits of each channel.
inline u32 rgba8888_to_pixel16(u32 c, u32 format) {
  const u32 r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF, a = c >> 24;
  switch (format) {
    case 0:
      return (r >> 3) | (g >> 2) << 5 | (b >> 3) << 11;
    case 1:
      return (r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | (a >> 7) << 15;
    default:
      return (r >> 4) | (g >> 4) << 4 | (b >> 4) << 8 | (a >> 4) << 12;
  }
}
