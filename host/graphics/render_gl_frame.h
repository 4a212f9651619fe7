// The frame format the OpenGL renderer's two sides share: the guest thread records a frame as a
// stream of command records and a buffer of ready-to-draw vertices (render_gl_record.h); the
// render thread executes it. A gl_frame belongs to one side at a time, passed under the render
// lock. No OpenGL header is needed here: the OpenGL enum values the records carry are listed below.
#pragma once

#include <cstddef>
#include <cstring>

#include "host/core/types.h"

// One frame's recording. Both buffers grow to the next power of two, from 65,536 bytes.
struct gl_frame {
  u8* commands;
  u64 command_size;
  u64 command_capacity;
  u8* vertices;
  u64 vertex_size;
  u64 vertex_capacity;
};

constexpr u64 GL_FRAME_FIRST_CAPACITY = 65536;

// Makes room for `more` bytes past `size` in a buffer of `capacity`; out of memory aborts with
// "render_gl: out of memory".
void gl_buffer_reserve(u8** data, u64* capacity, u64 size, u64 more);
// Frees the pixel buffers the frame's upload and present records still own and clears them.
void gl_frame_release_images(gl_frame* frame);
void gl_frame_free(gl_frame* frame);

enum gl_command_type : u32 {
  GL_CMD_CREATE_TARGET = 1,
  GL_CMD_DELETE_TARGET = 2,
  GL_CMD_BIND_TARGET = 3,
  GL_CMD_UPLOAD_TEXTURE = 4,
  GL_CMD_DELETE_TEXTURE = 5,
  GL_CMD_DRAW = 6,
  GL_CMD_PRESENT = 7,
};

// Every record starts with its type and its length rounded up to a multiple of 8.
struct gl_command {
  u32 type;
  u32 size;
};

// The OpenGL values a draw state carries (identical on desktop OpenGL and OpenGL ES).
namespace glv {
constexpr u32 REPEAT = 0x2901, CLAMP_TO_EDGE = 0x812F;
constexpr u32 NEAREST = 0x2600, LINEAR = 0x2601;
constexpr u32 NEVER = 0x0200, LESS = 0x0201, EQUAL = 0x0202, LEQUAL = 0x0203, GREATER = 0x0204,
              NOTEQUAL = 0x0205, GEQUAL = 0x0206, ALWAYS = 0x0207;
constexpr u32 ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301, SRC_ALPHA = 0x0302,
              ONE_MINUS_SRC_ALPHA = 0x0303, DST_ALPHA = 0x0304, ONE_MINUS_DST_ALPHA = 0x0305,
              DST_COLOR = 0x0306, ONE_MINUS_DST_COLOR = 0x0307, CONSTANT_COLOR = 0x8001,
              ONE_MINUS_CONSTANT_COLOR = 0x8002;
constexpr u32 FUNC_ADD = 0x8006, MIN = 0x8007, MAX = 0x8008, FUNC_SUBTRACT = 0x800A,
              FUNC_REVERSE_SUBTRACT = 0x800B;
}  // namespace glv

// Bits of the first u_mode value (what the draw shader does with a fragment).
enum gl_mode_flag : u32 {
  GL_MODE_TEXTURE = 1,
  GL_MODE_TEXTURE_ALPHA = 2,
  GL_MODE_DOUBLE = 4,
  GL_MODE_FOG = 8,
  GL_MODE_ALPHA_TEST = 16,
  GL_MODE_CLEAR = 32,
};

enum gl_texture_kind : u32 {
  GL_TEX_NONE = 0,
  GL_TEX_CACHED = 1,
  GL_TEX_TARGET = 2,
};

// Everything a draw call needs; two draws with byte-equal states merge, so every byte is set.
struct gl_draw_state {
  u32 texture_kind;
  s32 texture_id;
  u32 wrap_s;
  u32 wrap_t;
  u32 min_filter;
  u32 mag_filter;
  s32 mode[4];  // flags, texture function, alpha-test function, mask << 8 | reference
  f32 env[3];
  f32 fog[3];
  u32 blend_enable;
  u32 blend_src;
  u32 blend_dst;
  u32 blend_eq;
  f32 blend_color[4];
  u32 depth_test;
  u32 depth_func;
  u32 depth_write;
  u32 color_mask[4];
  s32 scissor[4];  // x, y, width, height in guest pixels
};
static_assert(sizeof(gl_draw_state) == 140);

struct gl_vertex {
  f32 x, y, z, w;  // clip space
  u8 color[4];     // R, G, B, A
  f32 u, v;        // normalised
  f32 fog;
};
static_assert(sizeof(gl_vertex) == 32);

struct gl_cmd_target {  // create target (id, width, height); delete and bind use only the id
  gl_command head;
  s32 id;
  s32 width;
  s32 height;
};
struct gl_cmd_id {
  gl_command head;
  s32 id;
};
struct gl_cmd_upload {
  gl_command head;
  s32 id;
  s32 width;
  s32 height;
  u32* pixels;  // width x height RGBA words, owned by the record
};
struct gl_cmd_draw {
  gl_command head;
  gl_draw_state state;
  u32 first;
  u32 count;
};
struct gl_cmd_present {
  gl_command head;
  s32 id;       // -1: the picture comes from guest memory
  u32* image;   // 480 x 272 RGBA words or null, owned by the record
};
static_assert(sizeof(gl_cmd_draw) == 156);
static_assert(sizeof(gl_cmd_upload) == 32);
static_assert(sizeof(gl_cmd_present) == 24);

constexpr u32 gl_record_size(std::size_t bytes) { return static_cast<u32>((bytes + 7) & ~std::size_t{7}); }

// Walks the records of a frame: for (auto* c = gl_first(f); c; c = gl_next(f, c)).
inline const gl_command* gl_record_at(const gl_frame& f, u64 offset) {
  return offset + sizeof(gl_command) <= f.command_size ? reinterpret_cast<const gl_command*>(f.commands + offset)
                                                       : nullptr;
}
inline const gl_command* gl_first(const gl_frame& f) { return gl_record_at(f, 0); }
inline const gl_command* gl_next(const gl_frame& f, const gl_command* c) {
  return gl_record_at(f, static_cast<u64>(reinterpret_cast<const u8*>(c) - f.commands) + c->size);
}
template <typename T>
const T& gl_body(const gl_command* c) {
  return *reinterpret_cast<const T*>(c);
}
template <typename T>
T& gl_body_mut(gl_command* c) {
  return *reinterpret_cast<T*>(c);
}
