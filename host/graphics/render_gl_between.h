// In-between frames ("smooth 60"): what the render thread works out between two recorded frames,
// apart from OpenGL and the clock: the frame interval estimate, the previous frame's draw list,
// and the blend of a frame's vertices halfway towards the previous frame's.
#pragma once

#include <vector>

#include "host/core/types.h"
#include "host/graphics/render_gl_frame.h"

constexpr u64 GL_FIRST_INTERVAL_US = 33367;

// The estimate after a present `since_us` after the previous one: only intervals of 20 to 50 ms
// move it, by an eighth of the difference.
u64 gl_next_interval(u64 interval_us, u64 since_us);

// A draw of a frame with the target bound before it.
struct gl_prev_draw {
  s32 target;  // -1: before the frame's first bind
  gl_draw_state state;
  u32 first;
  u32 count;
};

// The frame's draws in order.
void gl_draw_list(const gl_frame& frame, std::vector<gl_prev_draw>* out);

struct gl_blend_count {
  u64 total;    // vertices drawn by the frame
  u64 matched;  // of them, moved halfway
};

// Copies the frame's vertices into *blend, then moves every draw found again in the previous frame
// (same target, vertex count and state, searched from just past the last match over at most 64
// entries) halfway towards it, when no vertex moved more than 0.25 in x or y after the division
// by w: positions, depth, w and fog become the means, texture coordinates too unless u or v moved
// by 0.1 or more (a scrolling texture keeps the current ones), colours stay.
gl_blend_count gl_blend_frame(const gl_frame& frame, const std::vector<gl_prev_draw>& previous,
                              const std::vector<u8>& previous_vertices, std::vector<u8>* blend);
