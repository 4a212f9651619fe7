/*
 * Turns the primitives of a display list into a stream of command records plus clip-space
 * vertices, one frame at a time. A draw resolves its render target first, then the state and
 * texture, then writes vertices and appends its own record last, so the creates, binds and uploads
 * it depends on stand before it in the stream. Present appends the closing record, hands the frame
 * over and flips to the other of two frames. Targets and textures are named by ids that count up
 * from 1 and are not reused. Buffers grow by realloc, so positions kept across an append are
 * offsets, not pointers.
 */
#include "host/graphics/render_gl_record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/graphics/ge_texture.h"
#include "host/graphics/render_gl_hash.h"

namespace {

// The factor is odd, so multiplying by it modulo 2^64 keeps distinct palette settings distinct;
// texture_id mixes the product into the palette hash.
constexpr u64 PALETTE_SALT = 0x61C8864680B583EBull;
// Indexed by texture format without a check, so texture_bytes relies on texture_id having turned
// away formats above 7.
constexpr u32 BITS_PER_TEXEL[8] = {16, 16, 16, 32, 4, 8, 16, 32};

// Growth of the frame buffers cannot report failure to its caller, so it ends the process here.
// Failed image allocations in upload and present are survivable and do not come this way.
[[noreturn]] void out_of_memory() {
  diag_print("graphics", diag_level::warning, "%s", "render_gl: out of memory\n");
  std::abort();
}

u32 bytes_per_pixel(u32 format) { return format == 3 ? 4 : 2; }

// The mask keeps the index inside the table for any input: 7 gives GEQUAL and 8 wraps round to
// NEVER.
u32 depth_func(u32 f) {
  static constexpr u32 MAP[8] = {glv::NEVER, glv::ALWAYS, glv::EQUAL,   glv::NOTEQUAL,
                                 glv::LESS,  glv::LEQUAL, glv::GREATER, glv::GEQUAL};
  return MAP[f & 7];
}

// Blend factors other than the fixed colours; `other_color` names the other side's colour.
u32 blend_factor(u32 mode, bool source) {
  // The caller deals with the fixed colours (10 and up) itself, so 0 to 9 arrive here. Modes 6 to
  // 9 share the factors of 2 to 5, and the side matters for 0 and 1 alone.
  switch (mode) {
    case 0:
      return source ? glv::DST_COLOR : glv::SRC_COLOR;
    case 1:
      return source ? glv::ONE_MINUS_DST_COLOR : glv::ONE_MINUS_SRC_COLOR;
    case 2:
    case 6:
      return glv::SRC_ALPHA;
    case 3:
    case 7:
      return glv::ONE_MINUS_SRC_ALPHA;
    case 4:
    case 8:
      return glv::DST_ALPHA;
    default:  // 5, 9
      return glv::ONE_MINUS_DST_ALPHA;
  }
}

u32 blend_equation(u32 eq) {
  static constexpr u32 MAP[5] = {glv::FUNC_ADD, glv::FUNC_SUBTRACT, glv::FUNC_REVERSE_SUBTRACT, glv::MIN, glv::MAX};
  return eq < 5 ? MAP[eq] : glv::FUNC_ADD;  // absolute difference has no OpenGL equation
}

// Red sits in the low byte: 0x336699 gives 0.6, 0.4, 0.2. A fourth component is left to the
// caller, which sets it to 1 for the blend colour.
void color_floats(u32 bgr, f32* out) {
  out[0] = static_cast<f32>(bgr & 0xFF) / 255.0f;
  out[1] = static_cast<f32>((bgr >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<f32>((bgr >> 16) & 0xFF) / 255.0f;
}

// Byte length of a guest texture image: swizzled images occupy whole 16-byte x 8-row blocks.
u64 texture_bytes(const ge_render_state& s) {
  // Rows are spaced by the buffer width, not the texture width. A 4-bit image with a buffer width
  // of 8 and 10 rows takes 4 x 10 = 40 bytes; swizzled, both row length and row count round up to
  // 16, which makes 256.
  u64 row = static_cast<u64>(s.tex_buffer_width) * BITS_PER_TEXEL[s.tex_format] / 8;
  u64 rows = s.tex_height;
  if (s.tex_swizzled) {
    row = (row + 15) / 16 * 16;
    rows = (rows + 7) / 8 * 8;
  }
  return row * rows;
}

// The last argument is the answer when the span does not translate. Passing an entry's stored hash
// makes it look unchanged and keeps its image; a new entry passes 0.
u64 hash_guest(u32 address, u64 length, u64 unmapped) {
  const u8* p = psp_mem_translate(address, length);
  return p ? gl_content_hash(p, length) : unmapped;
}

}  // namespace

// Growth may move the block, so a pointer into the buffer taken before this call must not be used
// after it. The bytes already written survive through realloc, and doubling keeps the number of
// moves small.
void gl_buffer_reserve(u8** data, u64* capacity, u64 size, u64 more) {
  if (size + more <= *capacity) return;
  u64 cap = *capacity ? *capacity : GL_FRAME_FIRST_CAPACITY;
  while (cap < size + more) cap *= 2;
  void* grown = std::realloc(*data, cap);
  if (grown == nullptr) out_of_memory();
  *data = static_cast<u8*>(grown);
  *capacity = cap;
}

// Upload and present records own malloc'd pixels. The records stay readable after this, so the
// pointers are cleared to let a second pass free nothing twice.
void gl_frame_release_images(gl_frame* f) {
  for (const gl_command* c = gl_first(*f); c; c = gl_next(*f, c)) {
    auto* m = const_cast<gl_command*>(c);
    if (c->type == GL_CMD_UPLOAD_TEXTURE) {
      std::free(gl_body_mut<gl_cmd_upload>(m).pixels);
      gl_body_mut<gl_cmd_upload>(m).pixels = nullptr;
    } else if (c->type == GL_CMD_PRESENT) {
      std::free(gl_body_mut<gl_cmd_present>(m).image);
      gl_body_mut<gl_cmd_present>(m).image = nullptr;
    }
  }
}

// The images go first because the pointers to them live inside the command buffer that is freed
// next.
void gl_frame_free(gl_frame* f) {
  gl_frame_release_images(f);
  std::free(f->commands);
  std::free(f->vertices);
  *f = {};
}

gl_recorder::gl_recorder(gl_handoff_fn handoff, void* user)
    : handoff_(handoff), user_(user), textures_(new gl_texture_entry[GL_MAX_TEXTURES]) {}

// Frees both frames, including the one handed over last, so the receiver must be done with it by
// now.
gl_recorder::~gl_recorder() {
  gl_frame_free(&frames_[0]);
  gl_frame_free(&frames_[1]);
  delete[] textures_;
}

// Returns the start of the record, header included, which is why callers cast it to the whole
// command struct. The pointer holds until the next append. Zeroing covers the rounding bytes and
// gives fields a caller leaves alone a known value, such as a null image in a present.
u8* gl_recorder::append(u32 type, std::size_t bytes) {
  gl_frame& f = frames_[current_];
  const u32 size = gl_record_size(bytes);
  gl_buffer_reserve(&f.commands, &f.command_capacity, f.command_size, size);
  u8* at = f.commands + f.command_size;
  std::memset(at, 0, size);
  const gl_command head = {type, size};
  std::memcpy(at, &head, sizeof head);
  f.command_size += size;
  return at;
}

void gl_recorder::append_id(u32 type, s32 id) {
  reinterpret_cast<gl_cmd_id*>(append(type, sizeof(gl_cmd_id)))->id = id;
}

// Only remembers the framebuffer; the target table changes at the next draw. The address is stored
// as given, while build_state and present search with folded addresses, so it has to arrive in
// folded form to be found there.
void gl_recorder::set_target(u32 address, u32 stride, u32 format) {
  fb_address_ = address;
  fb_stride_ = stride;
  fb_format_ = format;
}

// Returns the table index of the current framebuffer's target, creating and binding it as needed,
// or -1 when no framebuffer is set. An address has at most one entry, because a layout mismatch is
// deleted before its replacement is added, so the search can stop at the first address match.
int gl_recorder::find_target(u32 scissor_y2) {
  if (fb_address_ == 0 || fb_stride_ == 0) return -1;
  int index = -1;
  for (int i = 0; i < target_count_; ++i) {
    if (targets_[i].address != fb_address_) continue;
    if (targets_[i].stride == fb_stride_ && targets_[i].format == fb_format_) {
      index = i;
    } else {
      // Same memory, another layout: the old picture cannot be reinterpreted, so start afresh.
      append_id(GL_CMD_DELETE_TARGET, targets_[i].id);
      // The last entry fills the gap, so indices into the table do not survive a removal while ids
      // do. The binding is forgotten because the deleted target may have been the bound one.
      targets_[i] = targets_[--target_count_];
      bound_id_ = -1;
    }
    break;
  }
  if (index < 0) {
    if (target_count_ == GL_MAX_TARGETS) {
      // A full table gives up slot 0, which is the oldest entry only until a swap has moved a
      // newer one there.
      append_id(GL_CMD_DELETE_TARGET, targets_[0].id);
      targets_[0] = targets_[--target_count_];
      bound_id_ = -1;
    }
    // The scissor edge is inclusive, hence the + 1, and the height is held to 272..512: 100 gives
    // 272, 400 gives 401, 1000 gives 512. It is settled at creation; a later draw with a taller
    // scissor finds the entry as it is.
    const u32 height = scissor_y2 + 1 < 272 ? 272 : (scissor_y2 + 1 > 512 ? 512 : scissor_y2 + 1);
    index = target_count_++;
    targets_[index] = {fb_address_, fb_stride_, fb_format_, fb_stride_, height, next_target_id_++, 0};
    auto* c = reinterpret_cast<gl_cmd_target*>(append(GL_CMD_CREATE_TARGET, sizeof(gl_cmd_target)));
    c->id = targets_[index].id;
    c->width = static_cast<s32>(targets_[index].width);
    c->height = static_cast<s32>(height);
  }
  // Leaving out a repeated bind also keeps consecutive draws adjacent in the stream, which the
  // merge in draw depends on.
  if (targets_[index].id != bound_id_) {
    append_id(GL_CMD_BIND_TARGET, targets_[index].id);
    bound_id_ = targets_[index].id;
  }
  targets_[index].in_use = 1;
  return index;
}

// Decodes the whole image into tightly packed 32-bit texels before appending, so a failed
// allocation leaves no half-filled record. The record then owns the pixels, and
// gl_frame_release_images frees them if they are still there.
void gl_recorder::upload(const ge_render_state& s, s32 id) {
  const u32 w = s.tex_width, h = s.tex_height;
  auto* pixels = static_cast<u32*>(std::malloc(static_cast<std::size_t>(w) * h * 4));
  if (pixels == nullptr) return;  // the draw keeps the old image, or none
  for (u32 y = 0; y < h; ++y) {
    u32* row = pixels + static_cast<std::size_t>(y) * w;
    for (u32 x = 0; x < w; ++x) row[x] = ge_texel(s, static_cast<s32>(x), static_cast<s32>(y));
  }
  auto* c = reinterpret_cast<gl_cmd_upload*>(append(GL_CMD_UPLOAD_TEXTURE, sizeof(gl_cmd_upload)));
  c->id = id;
  c->width = static_cast<s32>(w);
  c->height = static_cast<s32>(h);
  c->pixels = pixels;
}

// The delete is queued behind the draws already recorded this frame, which may still use the
// image. Since the last entry moves into the slot, last_texture_ may no longer fit and callers set
// it anew.
void gl_recorder::remove_texture(int index) {
  append_id(GL_CMD_DELETE_TEXTURE, textures_[index].id);
  textures_[index] = textures_[--texture_count_];
}

// Returns the cache id of the current texture, or 0 when it has no usable format or size. Address,
// layout and palette key find the entry; the content hash merely decides whether a found entry is
// uploaded again under its old id.
s32 gl_recorder::texture_id(const ge_render_state& s) {
  if (s.tex_format > 7 || s.tex_width < 1 || s.tex_height < 1 || s.tex_buffer_width < 1) return 0;
  u64 palette = 0;
  if (s.tex_format >= 4 && s.clut != nullptr) {
    // The same palette bytes read with another format, shift, mask or start give other colours, so
    // these settings are part of the key.
    const u64 k = s.clut_format | s.clut_shift << 2 | s.clut_mask << 8 | static_cast<u64>(s.clut_start) << 16;
    palette = gl_content_hash(s.clut, GE_CLUT_BYTES) ^ (0 - k * PALETTE_SALT);
  }
  const u64 length = texture_bytes(s);
  int index = -1;
  for (int i = 0; i < texture_count_; ++i) {
    const gl_texture_entry& e = textures_[i];
    if (e.address == s.tex_addr && e.format == s.tex_format && e.width == s.tex_width && e.height == s.tex_height &&
        e.buffer_width == s.tex_buffer_width && e.swizzled == s.tex_swizzled && e.palette_key == palette) {
      index = i;
      break;
    }
  }
  if (index >= 0) {
    gl_texture_entry& e = textures_[index];
    // An entry is hashed at its first use in a frame. A small one is hashed again when another
    // texture was used in between, since its memory may have been rewritten meanwhile; uses in a
    // row skip the work.
    if (e.checked_frame < frame_number_ || (index != last_texture_ && length <= GL_SMALL_TEXTURE_BYTES)) {
      const u64 hash = hash_guest(s.tex_addr, length, e.hash);
      e.checked_frame = frame_number_;
      if (hash != e.hash) {
        e.hash = hash;
        upload(s, e.id);
      }
    }
  } else {
    if (texture_count_ == GL_MAX_TEXTURES) {
      // The comparison is strict, so among entries last used in the same frame the lowest index
      // goes.
      int oldest = 0;
      for (int i = 1; i < texture_count_; ++i) {
        if (textures_[i].used_frame < textures_[oldest].used_frame) oldest = i;
      }
      remove_texture(oldest);
    }
    index = texture_count_++;
    textures_[index] = {s.tex_addr,      s.tex_format,   s.tex_width, s.tex_height,
                        s.tex_buffer_width, s.tex_swizzled, palette,     hash_guest(s.tex_addr, length, 0),
                        frame_number_,   frame_number_,  next_texture_id_++};
    upload(s, textures_[index].id);
  }
  textures_[index].used_frame = frame_number_;
  last_texture_ = index;
  return textures_[index].id;
}

// Zeroing the struct does more than set defaults: draw compares states with memcmp, so fields left
// unset must hold equal bytes.
bool gl_recorder::build_state(const ge_render_state& s, gl_draw_state* d, f32 offset[2], f32 scale[2]) {
  std::memset(d, 0, sizeof *d);
  d->scissor[0] = static_cast<s32>(s.scissor_x1);
  d->scissor[1] = static_cast<s32>(s.scissor_y1);
  // Both corners are inclusive: 0 to 479 is 480 wide. Reversed corners were turned away in draw,
  // so neither size is below 1.
  d->scissor[2] = static_cast<s32>(s.scissor_x2 - s.scissor_x1 + 1);
  d->scissor[3] = static_cast<s32>(s.scissor_y2 - s.scissor_y1 + 1);
  if (s.clear_mode) {
    d->color_mask[0] = d->color_mask[1] = d->color_mask[2] = s.clear_color ? 1 : 0;
    d->color_mask[3] = s.clear_alpha ? 1 : 0;
    d->mode[0] = GL_MODE_CLEAR;
    // OpenGL writes depth only while the depth test is enabled, so a depth clear switches the test
    // on and lets everything pass.
    if (s.depth_clear) {
      d->depth_test = 1;
      d->depth_func = glv::ALWAYS;
      d->depth_write = 1;
    }
    return false;
  }
  d->color_mask[0] = d->color_mask[1] = d->color_mask[2] = d->color_mask[3] = 1;
  bool textured = false;
  if (s.tex_enable) {
    const u32 address = gl_fold_vram(s.tex_addr);
    // A direct-colour texture in VRAM may lie inside a render target, whose picture this recorder
    // never writes back to guest memory, so the target itself is sampled.
    if (s.tex_format <= 3 && ((s.tex_addr >> 24) & 0xF) == 4) {
      for (int i = 0; i < target_count_; ++i) {
        const gl_target& t = targets_[i];
        const u32 bpp = bytes_per_pixel(t.format);
        if (address < t.address || static_cast<u64>(address - t.address) >= static_cast<u64>(t.stride) * bpp * t.height) {
          continue;
        }
        // With 4-byte pixels and stride 512, an address 6172 bytes in is pixel 1543: column 7, row
        // 3. The texture is a window into the target, so the coordinates are shifted by that
        // offset and divided by the target's size, not the texture's.
        const u32 pixel = (address - t.address) / bpp;
        d->texture_kind = GL_TEX_TARGET;
        d->texture_id = t.id;
        d->wrap_s = d->wrap_t = glv::CLAMP_TO_EDGE;
        offset[0] = static_cast<f32>(pixel % t.stride);
        offset[1] = static_cast<f32>(pixel / t.stride);
        scale[0] = static_cast<f32>(t.width);
        scale[1] = static_cast<f32>(t.height);
        textured = true;
        break;
      }
    }
    if (!textured) {
      const s32 id = texture_id(s);
      if (id != 0) {
        d->texture_kind = GL_TEX_CACHED;
        d->texture_id = id;
        d->wrap_s = s.tex_clamp_u ? glv::CLAMP_TO_EDGE : glv::REPEAT;
        d->wrap_t = s.tex_clamp_v ? glv::CLAMP_TO_EDGE : glv::REPEAT;
        offset[0] = offset[1] = 0;
        scale[0] = static_cast<f32>(s.tex_width);
        scale[1] = static_cast<f32>(s.tex_height);
        textured = true;
      }
    }
    if (textured) {
      d->mode[0] |= GL_MODE_TEXTURE;
      if (s.tex_alpha) d->mode[0] |= GL_MODE_TEXTURE_ALPHA;
      if (s.tex_double) d->mode[0] |= GL_MODE_DOUBLE;
      d->mode[1] = static_cast<s32>(s.tex_func);
      d->min_filter = s.tex_min_linear ? glv::LINEAR : glv::NEAREST;
      d->mag_filter = s.tex_mag_linear ? glv::LINEAR : glv::NEAREST;
      color_floats(s.tex_env_color, d->env);
    }
  }
  if (s.fog_enable) {
    d->mode[0] |= GL_MODE_FOG;
    color_floats(s.fog_color, d->fog);
  }
  if (s.alpha_test_enable) {
    d->mode[0] |= GL_MODE_ALPHA_TEST;
    d->mode[2] = static_cast<s32>(s.alpha_test_func);
    // Mask in the high byte, reference in the low one: mask 0xF0 and reference 0x80 give 0xF080.
    d->mode[3] = static_cast<s32>((s.alpha_mask & 0xFF) << 8 | (s.alpha_ref & 0xFF));
  }
  if (s.depth_test_enable && s.depth_stride != 0) {
    d->depth_test = 1;
    d->depth_func = depth_func(s.depth_func);
    d->depth_write = s.depth_write ? 1 : 0;
  }
  if (s.blend_enable) {
    d->blend_enable = 1;
    const u32 a = s.blend_fix_a & 0xFFFFFF, b = s.blend_fix_b & 0xFFFFFF;
    // Set when side A occupies the single blend colour. A white or black A leaves it free for B.
    bool constant = false;
    if (s.blend_src >= 10) {
      if (a == 0xFFFFFF) {
        d->blend_src = glv::ONE;
      } else if (a == 0) {
        d->blend_src = glv::ZERO;
      } else {
        d->blend_src = glv::CONSTANT_COLOR;
        color_floats(a, d->blend_color);
        d->blend_color[3] = 1.0f;
        constant = true;
      }
    } else {
      d->blend_src = blend_factor(s.blend_src, true);
    }
    if (s.blend_dst >= 10) {
      // White and black need no constant; otherwise OpenGL has one constant colour for both
      // sides, so a B that is neither A nor its complement falls back to A's constant.
      if (b == 0xFFFFFF) {
        d->blend_dst = glv::ONE;
      } else if (b == 0) {
        d->blend_dst = glv::ZERO;
      } else if (constant) {
        d->blend_dst = b == (0xFFFFFF ^ a) ? glv::ONE_MINUS_CONSTANT_COLOR : glv::CONSTANT_COLOR;
      } else {
        d->blend_dst = glv::CONSTANT_COLOR;
        color_floats(b, d->blend_color);
        d->blend_color[3] = 1.0f;
      }
    } else {
      d->blend_dst = blend_factor(s.blend_dst, false);
    }
    d->blend_eq = blend_equation(s.blend_eq);
  }
  return textured;
}

// Expands each kind into a plain triangle list and bakes the texture offset into the coordinates,
// so draws that differ in just those can still share one record.
void gl_recorder::emit_vertices(u32 kind, const render_vertex* v, u32 count, const ge_render_state& s,
                                const gl_target& t, bool textured, const f32 offset[2], const f32 scale[2]) {
  const f32 tw = static_cast<f32>(t.width), th = static_cast<f32>(t.height);
  const f32 u_on = offset[0] + GL_TEXEL_BIAS, v_on = offset[1] + GL_TEXEL_BIAS;
  const f32 shift = pixel_shift_;
  gl_frame& f = frames_[current_];
  auto put = [&](gl_vertex* out, f32 fx, f32 fy, f32 depth, f32 q, u32 color, f32 u, f32 vv, f32 fog) {
    // The GE samples a pixel at its integer coordinates, OpenGL at the pixel's centre: moving the
    // geometry by half a pixel of the (scaled) target makes both cover and shade the same pixels,
    // and at scale n each guest pixel becomes n x n whole pixels, the first sampled where the GE
    // samples.
    const f32 w = q > 0 ? 1.0f / q : 1.0f;
    // OpenGL divides by w again, which gives back the plain position, while w = 1/q makes the
    // interpolation perspective-correct. There is no flip: guest row 0 lands at the low end of y.
    out->x = ((fx + shift) / tw * 2.0f - 1.0f) * w;
    out->y = ((fy + shift) / th * 2.0f - 1.0f) * w;
    out->z = (depth / 65535.0f * 2.0f - 1.0f) * w;
    out->w = w;
    std::memcpy(out->color, &color, 4);
    out->u = textured ? (u + u_on) / scale[0] : 0.0f;
    out->v = textured ? (vv + v_on) / scale[1] : 0.0f;
    out->fog = fog;
  };
  // Incomplete primitives are dropped: five vertices make 4 triangles as sprites, 1 as a list and
  // 3 as a strip or fan.
  u64 triangles = 0;
  if (kind == GE_PRIM_SPRITES) {
    triangles = static_cast<u64>(count / 2) * 2;
  } else if (kind == GE_PRIM_TRIANGLES) {
    triangles = count / 3;
  } else if (count >= 3) {
    triangles = count - 2;
  }
  if (triangles == 0) return;
  gl_buffer_reserve(&f.vertices, &f.vertex_capacity, f.vertex_size, triangles * 3 * sizeof(gl_vertex));
  // Taken after the reserve, which may have moved the buffer.
  auto* out = reinterpret_cast<gl_vertex*>(f.vertices + f.vertex_size);
  const bool flat = s.shade_mode == 0 && !s.clear_mode;
  if (kind == GE_PRIM_SPRITES) {
    for (u32 i = 0; i + 1 < count; i += 2) {
      const render_vertex& a = v[i];
      const render_vertex& b = v[i + 1];
      // The two vertices are opposite corners; corners 1 and 2 mix their coordinates. Depth,
      // colour and fog come from the second vertex, and q = 0 makes w 1.
      const f32 xs[4] = {a.fx, b.fx, a.fx, b.fx}, ys[4] = {a.fy, a.fy, b.fy, b.fy};
      const f32 us[4] = {a.u, b.u, a.u, b.u}, vs[4] = {a.v, a.v, b.v, b.v};
      static constexpr int ORDER[6] = {0, 1, 2, 1, 3, 2};
      for (int k : ORDER) put(out++, xs[k], ys[k], b.z, 0.0f, b.color, us[k], vs[k], b.fog);
    }
  } else {
    for (u64 n = 0; n < triangles; ++n) {
      u32 idx[3];
      // The third index is the newest vertex of the triangle, the one flat shading takes its
      // colour from. Strip triangles are not reordered, so their winding alternates.
      if (kind == GE_PRIM_TRIANGLES) {
        idx[0] = static_cast<u32>(n * 3), idx[1] = idx[0] + 1, idx[2] = idx[0] + 2;
      } else if (kind == GE_PRIM_TRIANGLE_STRIP) {
        idx[0] = static_cast<u32>(n), idx[1] = idx[0] + 1, idx[2] = idx[0] + 2;
      } else {
        idx[0] = 0, idx[1] = static_cast<u32>(n + 1), idx[2] = idx[1] + 1;
      }
      const u32 last = v[idx[2]].color;
      for (u32 k : idx) {
        const render_vertex& p = v[k];
        put(out++, p.fx, p.fy, p.z, p.q, flat ? last : p.color, p.u, p.v, p.fog);
      }
    }
  }
  f.vertex_size += triangles * 3 * sizeof(gl_vertex);
}

// find_target runs first because it may add or remove targets that build_state then searches; its
// index stays valid since build_state leaves that table alone.
void gl_recorder::draw(u32 kind, const render_vertex* vertices, u32 count, const ge_render_state& s) {
  if (!started_ || kind < GE_PRIM_TRIANGLES || kind > GE_PRIM_SPRITES) return;
  const int ti = find_target(s.scissor_y2);
  if (ti < 0) return;
  if (s.scissor_x2 < s.scissor_x1 || s.scissor_y2 < s.scissor_y1) return;
  gl_draw_state state;
  f32 offset[2] = {0, 0}, scale[2] = {1, 1};
  const bool textured = build_state(s, &state, offset, scale);
  gl_frame& f = frames_[current_];
  const u64 first = f.vertex_size / sizeof(gl_vertex);
  emit_vertices(kind, vertices, count, s, targets_[ti], textured, offset, scale);
  const u64 added = f.vertex_size / sizeof(gl_vertex) - first;
  if (added == 0) return;
  // Merging needs the previous draw to be the last record, its vertices to end where the new ones
  // begin, and equal states. An upload or bind in between breaks the first condition, as it must,
  // because the earlier draw has to run before it. Two equal sprites become one record with count
  // 12.
  if (last_draw_ >= 0 && static_cast<u64>(last_draw_) + gl_record_size(sizeof(gl_cmd_draw)) == f.command_size) {
    auto* last = reinterpret_cast<gl_cmd_draw*>(f.commands + last_draw_);
    if (last->first + last->count == first && std::memcmp(&last->state, &state, sizeof state) == 0) {
      last->count += static_cast<u32>(added);
      return;
    }
  }
  const u64 at = f.command_size;
  auto* c = reinterpret_cast<gl_cmd_draw*>(append(GL_CMD_DRAW, sizeof(gl_cmd_draw)));
  c->state = state;
  c->first = static_cast<u32>(first);
  c->count = static_cast<u32>(added);
  last_draw_ = static_cast<s64>(at);
}

// Closes the frame with one present record. It names a target found by address alone; stride and
// format matter just for the copy below.
void gl_recorder::present(u32 fb_address, u32 fb_stride, u32 fb_format) {
  if (!started_) return;
  const u32 address = gl_fold_vram(fb_address);
  auto* c = reinterpret_cast<gl_cmd_present*>(append(GL_CMD_PRESENT, sizeof(gl_cmd_present)));
  c->id = -1;
  for (int i = 0; i < target_count_; ++i) {
    if (targets_[i].address == address && targets_[i].in_use) c->id = targets_[i].id;
  }
  // No target holds this picture, so it is copied now, before the guest can change it. Without a
  // stride, a mapped span or memory for the copy, the image stays null and the id -1.
  if (c->id < 0 && fb_stride != 0) {
    const u32 bpp = bytes_per_pixel(fb_format);
    const u8* src = psp_mem_translate(address, static_cast<u64>(fb_stride) * 272 * bpp);
    auto* image = src ? static_cast<u32*>(std::malloc(480 * 272 * 4)) : nullptr;
    if (image) {
      for (u32 y = 0; y < 272; ++y) {
        const u8* row = src + static_cast<u64>(y) * fb_stride * bpp;
        for (u32 x = 0; x < 480; ++x) {
          u32 p;
          if (bpp == 4) {
            std::memcpy(&p, row + x * 4, 4);
          } else {
            u16 h;
            std::memcpy(&h, row + x * 2, 2);
            p = pixel16_to_rgba8888(h, fb_format);
          }
          image[y * 480 + x] = p | 0xFF000000u;
        }
      }
      c->image = image;
    }
  }
  ++frame_number_;
  // The counter has already moved on. At 640, a texture last used in frame 39 goes and one used in
  // frame 40 stays. Removals append records and may move the buffer, so the present record must be
  // filled in before this point.
  if (frame_number_ % GL_SWEEP_EVERY == 0) {
    for (int i = 0; i < texture_count_;) {
      if (frame_number_ - textures_[i].used_frame > GL_TEXTURE_UNUSED_MAX) {
        remove_texture(i);
        last_texture_ = -1;
      } else {
        // Advances only when nothing was removed, because a removal puts the former last entry
        // into this slot.
        ++i;
      }
    }
  }
  // The flip has to wait for the hand-over to return, since until then the other frame may still
  // be read.
  if (handoff_) handoff_(user_, current_, &frames_[current_]);
  current_ ^= 1;
  gl_frame_release_images(&frames_[current_]);  // what the render thread did not take
  // Sizes restart but the capacities stay, so later frames reuse the memory.
  frames_[current_].command_size = 0;
  frames_[current_].vertex_size = 0;
  // A frame's records stand on their own: its first draw binds again, and the old last_draw_ was
  // an offset into the other frame's buffer.
  bound_id_ = -1;
  last_texture_ = -1;
  last_draw_ = -1;
}
