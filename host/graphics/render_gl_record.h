// The recording side of the OpenGL renderer: on the guest thread that runs the display lists (CPU
// token holder) it turns primitives into draw records and clip-space vertices, keeps the tables of
// render targets (guest framebuffers) and cached textures, and at present closes the frame and
// hands it to the render thread. It makes no OpenGL call; the render thread follows its records.
#pragma once

#include "host/core/types.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/render.h"
#include "host/graphics/render_gl_frame.h"

constexpr int GL_MAX_TARGETS = 32;
constexpr int GL_MAX_TEXTURES = 1024;
constexpr u64 GL_SWEEP_EVERY = 64;        // frames between texture-cache sweeps
constexpr u64 GL_TEXTURE_UNUSED_MAX = 600;  // frames a texture may go unused before a sweep drops it
constexpr u64 GL_SMALL_TEXTURE_BYTES = 32768;  // re-hashed whenever it alternates with another
// Added to every texture coordinate (in texels). The GE takes the texel a coordinate falls in, and
// at whole and half scales most pixels sample exactly on a texel's edge; OpenGL's interpolation
// lands a hair on either side of it, so without the nudge neighbouring rows or columns of a
// nearest-filtered texture would pick the texel before.
constexpr f32 GL_TEXEL_BIAS = 1.0f / 256;

struct gl_target {
  u32 address;
  u32 stride;  // pixels
  u32 format;
  u32 width;   // = stride
  u32 height;
  s32 id;
  u32 in_use;
};

struct gl_texture_entry {
  u32 address;
  u32 format;
  u32 width;
  u32 height;
  u32 buffer_width;
  u32 swizzled;
  u64 palette_key;  // 0 for direct-colour formats
  u64 hash;
  u64 checked_frame;
  u64 used_frame;
  s32 id;
};

// Receives a closed frame (index 0 or 1 of the recorder's pair). It returns only once the
// recorder may write the other frame again, i.e. the render thread took the previous hand-over.
using gl_handoff_fn = void (*)(void* user, int frame_index, gl_frame* frame);

class gl_recorder {
 public:
  gl_recorder(gl_handoff_fn handoff, void* user);
  ~gl_recorder();
  gl_recorder(const gl_recorder&) = delete;
  gl_recorder& operator=(const gl_recorder&) = delete;

  // Nothing is recorded before start. `scale` is the render targets' size factor (at least 1).
  void start(int scale = 1) {
    started_ = true;
    pixel_shift_ = 0.5f / static_cast<f32>(scale < 1 ? 1 : scale);
  }
  bool started() const { return started_; }

  void set_target(u32 address, u32 stride, u32 format);
  void draw(u32 kind, const render_vertex* vertices, u32 count, const ge_render_state& state);
  // Closes the frame with the display's framebuffer (address as the display holds it) and hands
  // it over.
  void present(u32 fb_address, u32 fb_stride, u32 fb_format);

  // The frame being recorded (tests read the record stream here before present).
  const gl_frame& current() const { return frames_[current_]; }
  int current_index() const { return current_; }
  u64 frame_number() const { return frame_number_; }
  int target_count() const { return target_count_; }
  const gl_target& target(int i) const { return targets_[i]; }
  int texture_count() const { return texture_count_; }
  const gl_texture_entry& texture(int i) const { return textures_[i]; }

 private:
  u8* append(u32 type, std::size_t bytes);
  void append_id(u32 type, s32 id);
  int find_target(u32 scissor_y2);
  s32 texture_id(const ge_render_state& s);
  void upload(const ge_render_state& s, s32 id);
  void remove_texture(int index);
  // The draw state; texel offset and scale (texels) are set for a textured draw. False: untextured.
  bool build_state(const ge_render_state& s, gl_draw_state* out, f32 offset[2], f32 scale[2]);
  void emit_vertices(u32 kind, const render_vertex* v, u32 count, const ge_render_state& s, const gl_target& t,
                     bool textured, const f32 offset[2], const f32 scale[2]);

  gl_handoff_fn handoff_;
  void* user_;
  gl_frame frames_[2] = {};
  int current_ = 0;
  bool started_ = false;
  f32 pixel_shift_ = 0.5f;  // guest pixels: half a pixel of the scaled target

  u32 fb_address_ = 0, fb_stride_ = 0, fb_format_ = 0;
  u64 frame_number_ = 0;
  s32 bound_id_ = -1;
  int last_texture_ = -1;
  s64 last_draw_ = -1;

  gl_target targets_[GL_MAX_TARGETS] = {};
  int target_count_ = 0;
  s32 next_target_id_ = 1;

  gl_texture_entry* textures_;
  int texture_count_ = 0;
  s32 next_texture_id_ = 1;
};

// Folds an address in VRAM (bits 24-27 = 4, any mirror) to 0x04000000 + its low 21 bits.
inline u32 gl_fold_vram(u32 address) {
  return ((address >> 24) & 0xF) == 4 ? 0x04000000u + (address & 0x1FFFFFu) : address;
}
