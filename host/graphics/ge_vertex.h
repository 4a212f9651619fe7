// The GE vertex pipeline: decodes the vertices of a primitive in the format the vertex type
// names, morphs, skins, transforms, lights, generates texture coordinates and fog, clips at the
// near plane and projects, then hands screen-space vertices to the current renderer. Work arrays
// are static; runs on the CPU token holder only.
#pragma once

#include "host/core/types.h"
#include "host/graphics/render.h"

struct ge_vertex_layout {
  s32 weights_offset;  // always 0
  s32 weight_count;    // 0 without weights
  s32 weight_size;
  s32 tex_offset;  // -1 when absent
  s32 color_offset;
  s32 normal_offset;
  s32 position_offset;  // -1: the layout is unusable
  s32 vertex_size;
  s32 stride;  // vertex size x morph count
  s32 morph_count;
};

struct ge_vertex {
  render_vertex r;
  f32 clip[4];
};

constexpr u32 GE_MAX_VERTICES = 65536;

ge_vertex_layout ge_layout_from_type(u32 vertex_type);

// The primitive command: kind 0-7, count 0-65,535.
void ge_draw_prim(u32 kind, u32 count);

// Transforms one vertex at a guest address with the current registers (tests, benchmarks).
void ge_transform_vertex(const ge_vertex_layout& layout, u32 address, ge_vertex* out);

// Clips one triangle at the near plane into `out` (room for 6 vertices); returns the number of
// vertices written, a multiple of 3.
u32 ge_clip_triangle(const ge_vertex& a, const ge_vertex& b, const ge_vertex& c, render_vertex* out);
