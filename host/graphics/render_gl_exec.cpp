/*
 * Replays a recorded frame on the thread that owns the OpenGL context and shows the finished
 * picture in the window. render_gl_init_gl has to succeed first: it fills the table of entry
 * points and builds the programs, vertex arrays and buffers that everything else uses.
 * render_gl_execute then walks the frame's records and hands each one whose class is in the mask
 * to the function that creates, binds, fills, draws or deletes. Targets and textures live in
 * tables indexed by the ids in the records, and the last applied draw state is cached so that a
 * draw sends just what changed. Any step that disturbs the OpenGL state behind that cache has to
 * clear cache_valid. Presenting draws the picture and the overlay with a second program, swaps,
 * and then restores the draw program and its buffers.
 */
#include "host/graphics/render_gl_exec.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/core/diag.h"

namespace {

using GLenum = unsigned;
using GLuint = unsigned;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLfloat = float;
using GLbitfield = unsigned;
using GLsizeiptr = std::ptrdiff_t;
using GLchar = char;

// Values from the OpenGL standard without their GL_ prefix, so no OpenGL header has to be
// included. DEPTH_CLAMP is not part of OpenGL ES 3.0, which is why set-up enables it on desktop
// contexts alone.
constexpr GLenum BLEND = 0x0BE2, DEPTH_TEST = 0x0B71, SCISSOR_TEST = 0x0C11, CULL_FACE = 0x0B44,
                 DEPTH_CLAMP = 0x864F;
constexpr GLenum TEXTURE_2D = 0x0DE1, TEXTURE0 = 0x84C0, RGBA = 0x1908, RGBA8 = 0x8058, UNSIGNED_BYTE = 0x1401,
                 FLOAT = 0x1406;
constexpr GLenum TEXTURE_MIN_FILTER = 0x2801, TEXTURE_MAG_FILTER = 0x2800, TEXTURE_WRAP_S = 0x2802,
                 TEXTURE_WRAP_T = 0x2803;
constexpr GLenum FRAMEBUFFER = 0x8D40, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9, RENDERBUFFER = 0x8D41,
                 COLOR_ATTACHMENT0 = 0x8CE0, DEPTH_STENCIL_ATTACHMENT = 0x821A, DEPTH24_STENCIL8 = 0x88F0,
                 FRAMEBUFFER_COMPLETE = 0x8CD5;
constexpr GLbitfield COLOR_BUFFER_BIT = 0x4000, DEPTH_BUFFER_BIT = 0x0100, STENCIL_BUFFER_BIT = 0x0400;
constexpr GLenum ARRAY_BUFFER = 0x8892, STREAM_DRAW = 0x88E0, TRIANGLES = 4, TRIANGLE_STRIP = 5;
constexpr GLenum VERTEX_SHADER = 0x8B31, FRAGMENT_SHADER = 0x8B30, COMPILE_STATUS = 0x8B81, LINK_STATUS = 0x8B82;
constexpr GLenum PACK_ALIGNMENT = 0x0D05, UNPACK_ALIGNMENT = 0x0CF5;

// Every entry point the renderer uses, fetched by name; a missing one fails the start.
#define SKQL_GL_FUNCTIONS(X)                                                                            \
  X(Enable, void, GLenum)                                                                               \
  X(Disable, void, GLenum)                                                                              \
  X(GetError, GLenum)                                                                                   \
  X(Viewport, void, GLint, GLint, GLsizei, GLsizei)                                                     \
  X(Scissor, void, GLint, GLint, GLsizei, GLsizei)                                                      \
  X(ClearColor, void, GLfloat, GLfloat, GLfloat, GLfloat)                                               \
  X(Clear, void, GLbitfield)                                                                            \
  X(ColorMask, void, GLboolean, GLboolean, GLboolean, GLboolean)                                        \
  X(DepthMask, void, GLboolean)                                                                         \
  X(DepthFunc, void, GLenum)                                                                            \
  X(BlendFuncSeparate, void, GLenum, GLenum, GLenum, GLenum)                                            \
  X(BlendEquationSeparate, void, GLenum, GLenum)                                                        \
  X(BlendColor, void, GLfloat, GLfloat, GLfloat, GLfloat)                                               \
  X(PixelStorei, void, GLenum, GLint)                                                                   \
  X(ReadPixels, void, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)                            \
  X(GenTextures, void, GLsizei, GLuint*)                                                                \
  X(DeleteTextures, void, GLsizei, const GLuint*)                                                       \
  X(BindTexture, void, GLenum, GLuint)                                                                  \
  X(ActiveTexture, void, GLenum)                                                                        \
  X(TexImage2D, void, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)       \
  X(TexParameteri, void, GLenum, GLenum, GLint)                                                         \
  X(GenFramebuffers, void, GLsizei, GLuint*)                                                            \
  X(DeleteFramebuffers, void, GLsizei, const GLuint*)                                                   \
  X(BindFramebuffer, void, GLenum, GLuint)                                                              \
  X(FramebufferTexture2D, void, GLenum, GLenum, GLenum, GLuint, GLint)                                  \
  X(CheckFramebufferStatus, GLenum, GLenum)                                                             \
  X(BlitFramebuffer, void, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)  \
  X(GenRenderbuffers, void, GLsizei, GLuint*)                                                           \
  X(DeleteRenderbuffers, void, GLsizei, const GLuint*)                                                  \
  X(BindRenderbuffer, void, GLenum, GLuint)                                                             \
  X(RenderbufferStorage, void, GLenum, GLenum, GLsizei, GLsizei)                                        \
  X(FramebufferRenderbuffer, void, GLenum, GLenum, GLenum, GLuint)                                      \
  X(GenBuffers, void, GLsizei, GLuint*)                                                                 \
  X(BindBuffer, void, GLenum, GLuint)                                                                   \
  X(BufferData, void, GLenum, GLsizeiptr, const void*, GLenum)                                          \
  X(GenVertexArrays, void, GLsizei, GLuint*)                                                            \
  X(BindVertexArray, void, GLuint)                                                                      \
  X(VertexAttribPointer, void, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)                  \
  X(EnableVertexAttribArray, void, GLuint)                                                              \
  X(DrawArrays, void, GLenum, GLint, GLsizei)                                                           \
  X(CreateShader, GLuint, GLenum)                                                                       \
  X(ShaderSource, void, GLuint, GLsizei, const GLchar* const*, const GLint*)                            \
  X(CompileShader, void, GLuint)                                                                        \
  X(GetShaderiv, void, GLuint, GLenum, GLint*)                                                          \
  X(GetShaderInfoLog, void, GLuint, GLsizei, GLsizei*, GLchar*)                                         \
  X(CreateProgram, GLuint)                                                                              \
  X(AttachShader, void, GLuint, GLuint)                                                                 \
  X(LinkProgram, void, GLuint)                                                                          \
  X(GetProgramiv, void, GLuint, GLenum, GLint*)                                                         \
  X(GetProgramInfoLog, void, GLuint, GLsizei, GLsizei*, GLchar*)                                        \
  X(UseProgram, void, GLuint)                                                                           \
  X(GetUniformLocation, GLint, GLuint, const GLchar*)                                                   \
  X(Uniform1i, void, GLint, GLint)                                                                      \
  X(Uniform4i, void, GLint, GLint, GLint, GLint, GLint)                                                 \
  X(Uniform3f, void, GLint, GLfloat, GLfloat, GLfloat)

// Holds one function pointer for each line of the list above. The same list drives the loader, so
// a new entry point needs one new line there: name without "gl", return type, then the argument
// types.
struct gl_api {
#define SKQL_GL_POINTER(name, ret, ...) ret (*name)(__VA_ARGS__);
  SKQL_GL_FUNCTIONS(SKQL_GL_POINTER)
#undef SKQL_GL_POINTER
};

// The pointers are null until load_entry_points has filled them, which itself needs a current
// context.
gl_api gl;

// Keeps going after a missing entry point, so one failed start logs all the missing names and not
// just the first. The name is pasted together from the list: Enable is looked up as "glEnable".
bool load_entry_points(const gl_context_ops& ops) {
  bool all = true;
#define SKQL_GL_LOAD(name, ...)                                                      \
  gl.name = reinterpret_cast<decltype(gl.name)>(ops.get_proc(ops.user, "gl" #name)); \
  if (gl.name == nullptr) {                                                          \
    diag_print("graphics", diag_level::warning, "render_gl: no gl%s\n", #name);      \
    all = false;                                                                     \
  }
  SKQL_GL_FUNCTIONS(SKQL_GL_LOAD)
#undef SKQL_GL_LOAD
  return all;
}

// The preludes are kept apart from the shader bodies because the #version line must come first and
// differs between the two kinds of context.
const char* const DESKTOP_PRELUDE = "#version 330 core\n";
// OpenGL ES gives fragment shaders no default precision for floats, so without the precision line
// the fragment bodies would not compile there.
const char* const ES_PRELUDE = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Positions arrive in clip space and pass through unchanged, w included, so the hardware still
// does the perspective division. The locations 0 to 3 must match the attribute numbers in
// vertex_layout.
const char* const DRAW_VERTEX = R"(
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_col;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_fog;
out vec4 v_col;
out vec2 v_uv;
out float v_fog;
void main() {
  gl_Position = a_pos;
  v_col = a_col;
  v_uv = a_uv;
  v_fog = a_fog;
}
)";

// The GE's texture function, fog and alpha test on one fragment; u_mode = (flags, texture
// function, alpha-test function, mask << 8 | reference).
const char* const DRAW_FRAGMENT = R"(
uniform sampler2D u_tex;
uniform ivec4 u_mode;
uniform vec3 u_env;
uniform vec3 u_fog;
in vec4 v_col;
in vec2 v_uv;
in float v_fog;
out vec4 o_col;
void main() {
  vec4 c = v_col;
  int flags = u_mode.x;
  if ((flags & 32) != 0) {
    o_col = c;
    return;
  }
  vec3 rgb = c.rgb;
  float a = c.a;
  if ((flags & 1) != 0) {
    vec4 t = texture(u_tex, v_uv);
    bool ta = (flags & 2) != 0;
    int fn = u_mode.y;
    if (fn == 0) {
      rgb = t.rgb * c.rgb;
      if (ta) a = t.a * c.a;
    } else if (fn == 1) {
      rgb = ta ? mix(c.rgb, t.rgb, t.a) : t.rgb;
    } else if (fn == 2) {
      rgb = mix(c.rgb, u_env, t.rgb);
      if (ta) a = t.a * c.a;
    } else if (fn == 3) {
      rgb = t.rgb;
      if (ta) a = t.a;
    } else {
      rgb = t.rgb + c.rgb;
      if (ta) a = t.a * c.a;
    }
    if ((flags & 4) != 0) rgb *= 2.0;
    rgb = clamp(rgb, 0.0, 1.0);
  }
  if ((flags & 8) != 0) rgb = mix(u_fog, rgb, clamp(v_fog, 0.0, 1.0));
  if ((flags & 16) != 0) {
    int mask = (u_mode.w >> 8) & 255;
    int ai = int(a * 255.0 + 0.5) & mask;
    int r = u_mode.w & 255 & mask;
    int fn = u_mode.z;
    bool pass = fn == 1 || (fn == 2 && ai == r) || (fn == 3 && ai != r) || (fn == 4 && ai < r) ||
                (fn == 5 && ai <= r) || (fn == 6 && ai > r) || (fn == 7 && ai >= r);
    if (!pass) discard;
  }
  o_col = vec4(rgb, a);
}
)";

// Uses locations 0 and 2 alone, so the same vertex_layout serves this program; the colour and fog
// attributes of the quad are simply not read.
const char* const PRESENT_VERTEX = R"(
layout(location = 0) in vec4 a_pos;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
void main() {
  gl_Position = a_pos;
  v_uv = a_uv;
}
)";

// With u_mode.x at 0 the alpha is forced to 1, because the alpha stored in a rendered picture is
// not meant as coverage; with 1 the texture's own alpha is kept, which the overlay needs for
// blending.
const char* const PRESENT_FRAGMENT = R"(
uniform sampler2D u_tex;
uniform ivec4 u_mode;
in vec2 v_uv;
out vec4 o_col;
void main() {
  vec4 t = texture(u_tex, v_uv);
  o_col = u_mode.x != 0 ? t : vec4(t.rgb, 1.0);
}
)";

// One slot of the target table. A framebuffer name of 0 marks the slot as empty, and find_target
// and delete_target both rely on that.
struct target_object {
  GLuint framebuffer, texture, depth;
  s32 width, height;  // scaled
};

// All state that lasts between calls. It has no lock of its own, so it must stay on the render
// thread; what other threads exchange with it goes through render_gl_shared.
struct exec_state {
  gl_context_ops ops;
  int scale = 1;
  GLuint draw_program = 0, present_program = 0;
  // OpenGL silently ignores a uniform call with location -1, so a uniform that was not found does
  // no harm to the calls that set it.
  GLint draw_mode = -1, draw_env = -1, draw_fog = -1, present_mode = -1;
  GLuint frame_vao = 0, frame_buffer = 0, quad_vao = 0, quad_buffer = 0;
  // Both tables are indexed directly by the id in a record. Zeroed entries are free slots, and the
  // tables grow but do not shrink.
  std::vector<target_object> targets;
  std::vector<GLuint> textures;
  // Serves as a flag: 0 means no target has been bound since the last create or present, and draws
  // are then skipped.
  s32 bound_height = 0;
  // The state last sent by apply. It says nothing about the context while cache_valid is false.
  gl_draw_state cache{};
  bool cache_valid = false;
  // These four are created on first use, by the first present that needs them.
  GLuint memory_texture = 0, overlay_texture = 0, capture_texture = 0, capture_framebuffer = 0;
  // Receives the pixels of a capture. It belongs to the state and not to show, so its memory is
  // reused by the next capture.
  std::vector<u32> staging;
  int overlay_display_w = 0, overlay_display_h = 0;
  bool have_overlay = false;
};

// Never destroyed: the render thread outlives the exit handlers.
exec_state& x = *new exec_state;

// Returns 0 on failure after logging the driver's message. The prelude and the body are passed as
// two strings, which OpenGL joins in order, with null lengths meaning that both end in a zero
// byte.
GLuint compile(GLenum kind, const char* body) {
  const GLuint shader = gl.CreateShader(kind);
  const GLchar* sources[2] = {x.ops.is_es ? ES_PRELUDE : DESKTOP_PRELUDE, body};
  gl.ShaderSource(shader, 2, sources, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    diag_print("graphics", diag_level::warning, "render_gl: shader: %s\n", log);
    return 0;
  }
  return shader;
}

GLuint link_program(const char* vertex, const char* fragment) {
  // Both shaders are compiled before either result is tested, so errors in both show up in one
  // run.
  const GLuint vs = compile(VERTEX_SHADER, vertex), fs = compile(FRAGMENT_SHADER, fragment);
  if (vs == 0 || fs == 0) return 0;
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  GLint ok = 0;
  gl.GetProgramiv(program, LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    diag_print("graphics", diag_level::warning, "render_gl: link: %s\n", log);
    return 0;
  }
  return program;
}

// Describes gl_vertex to the bound vertex array: position at byte 0, colour at 16, texture
// coordinates at 20, fog at 28, 32 bytes in all. Each pointer call also records the buffer bound
// to ARRAY_BUFFER at that moment, so the vertex array and its buffer must both be bound
// beforehand. A change to gl_vertex has to be repeated here.
void vertex_layout() {
  gl.VertexAttribPointer(0, 4, FLOAT, 0, sizeof(gl_vertex), reinterpret_cast<const void*>(0));
  // The fourth argument turns on normalising, so a colour byte of 255 reaches the shader as 1.0
  // and 0 as 0.0.
  gl.VertexAttribPointer(1, 4, UNSIGNED_BYTE, 1, sizeof(gl_vertex), reinterpret_cast<const void*>(16));
  gl.VertexAttribPointer(2, 2, FLOAT, 0, sizeof(gl_vertex), reinterpret_cast<const void*>(20));
  gl.VertexAttribPointer(3, 1, FLOAT, 0, sizeof(gl_vertex), reinterpret_cast<const void*>(28));
  for (GLuint i = 0; i < 4; ++i) gl.EnableVertexAttribArray(i);
}

// Doubles the table until `id` fits, starting from 64: id 63 gives 64 entries, id 64 gives 128.
// New entries are zero, which reads as an empty slot. Growing may move the entries, so references
// and pointers into the table must be taken afterwards. A negative id changes nothing.
template <typename T>
void grow_to(std::vector<T>& table, s32 id) {
  if (id < 0) return;
  std::size_t n = table.empty() ? 64 : table.size();
  while (n <= static_cast<std::size_t>(id)) n *= 2;
  if (n > table.size()) table.resize(n, T{});
}

// Leaves the new texture bound, which breaks what the cache says about the binding; callers on the
// draw path clear cache_valid for that reason. Null `pixels` reserves storage with undefined
// contents.
GLuint new_texture(GLint filter, s32 width, s32 height, const void* pixels) {
  GLuint t = 0;
  gl.GenTextures(1, &t);
  gl.BindTexture(TEXTURE_2D, t);
  // A filter has to be set: OpenGL's default minifying filter expects mipmaps, and with just level
  // 0 present the texture would count as incomplete.
  gl.TexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, filter);
  gl.TexParameteri(TEXTURE_2D, TEXTURE_WRAP_S, static_cast<GLint>(glv::CLAMP_TO_EDGE));
  gl.TexParameteri(TEXTURE_2D, TEXTURE_WRAP_T, static_cast<GLint>(glv::CLAMP_TO_EDGE));
  gl.TexImage2D(TEXTURE_2D, 0, static_cast<GLint>(RGBA8), width, height, 0, RGBA, UNSIGNED_BYTE, pixels);
  return t;
}

// Builds a colour texture and a depth-stencil buffer of the scaled size, joins them in a
// framebuffer and clears them. An incomplete framebuffer is logged, but the slot is kept.
void create_target(const gl_cmd_target& c) {
  if (c.id < 0) return;
  grow_to(x.targets, c.id);
  target_object& t = x.targets[static_cast<std::size_t>(c.id)];
  // Records carry guest sizes: 512 x 272 at scale 3 becomes 1536 x 816. The scissor box in apply
  // is multiplied by the same factor, so the two stay in step.
  t.width = c.width * x.scale;
  t.height = c.height * x.scale;
  t.texture = new_texture(static_cast<GLint>(glv::LINEAR), t.width, t.height, nullptr);
  gl.GenRenderbuffers(1, &t.depth);
  gl.BindRenderbuffer(RENDERBUFFER, t.depth);
  gl.RenderbufferStorage(RENDERBUFFER, DEPTH24_STENCIL8, t.width, t.height);
  gl.GenFramebuffers(1, &t.framebuffer);
  gl.BindFramebuffer(FRAMEBUFFER, t.framebuffer);
  gl.FramebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, t.texture, 0);
  gl.FramebufferRenderbuffer(FRAMEBUFFER, DEPTH_STENCIL_ATTACHMENT, RENDERBUFFER, t.depth);
  if (gl.CheckFramebufferStatus(FRAMEBUFFER) != FRAMEBUFFER_COMPLETE) {
    diag_print("graphics", diag_level::warning, "render_gl: framebuffer %d (%dx%d) incomplete\n", c.id, c.width,
               c.height);
  }
  gl.Viewport(0, 0, t.width, t.height);
  // A clear obeys the scissor box and the write masks left behind by earlier draws, so all of them
  // are opened first; otherwise parts of the new target would keep undefined contents.
  gl.Disable(SCISSOR_TEST);
  gl.ColorMask(1, 1, 1, 1);
  gl.DepthMask(1);
  gl.ClearColor(0, 0, 0, 0);
  gl.Clear(COLOR_BUFFER_BIT | DEPTH_BUFFER_BIT | STENCIL_BUFFER_BIT);
  // Draws count on the scissor test being on, since apply sets the box but does not enable the
  // test.
  gl.Enable(SCISSOR_TEST);
  x.cache_valid = false;
  // The new framebuffer is still bound here. Zero makes draws wait for a bind record, so they
  // cannot land in this target by accident.
  x.bound_height = 0;
}

// Does nothing for an id out of range or an empty slot. Zeroing the slot afterwards makes a
// repeated delete harmless and lets find_target report the id as gone.
void delete_target(s32 id) {
  if (id < 0 || static_cast<std::size_t>(id) >= x.targets.size() || x.targets[static_cast<std::size_t>(id)].framebuffer == 0) return;
  target_object& t = x.targets[static_cast<std::size_t>(id)];
  gl.DeleteFramebuffers(1, &t.framebuffer);
  gl.DeleteTextures(1, &t.texture);
  gl.DeleteRenderbuffers(1, &t.depth);
  t = {};
}

// Returns null for a negative id, an id past the table or an empty slot. The pointer leads into
// the table and goes stale once create_target grows it.
const target_object* find_target(s32 id) {
  if (id < 0 || static_cast<std::size_t>(id) >= x.targets.size()) return nullptr;
  const target_object& t = x.targets[static_cast<std::size_t>(id)];
  return t.framebuffer ? &t : nullptr;
}

// The viewport covers the whole scaled target, so the clip-space positions of the vertices span
// its full width and height.
void bind_target(s32 id) {
  const target_object* t = find_target(id);
  if (t == nullptr) return;
  gl.BindFramebuffer(FRAMEBUFFER, t->framebuffer);
  gl.Viewport(0, 0, t->width, t->height);
  gl.Enable(SCISSOR_TEST);
  x.bound_height = t->height;
}

// Takes over the pixels of the record and frees them on every path, even for a negative id where
// nothing is uploaded.
void upload_texture(gl_cmd_upload& c) {
  if (c.id >= 0) {
    grow_to(x.textures, c.id);
    GLuint& t = x.textures[static_cast<std::size_t>(c.id)];
    if (t != 0) {
      gl.BindTexture(TEXTURE_2D, t);
      // Giving the texture new storage under its old name lets the size change between uploads
      // while the table entry stays as it is.
      gl.TexImage2D(TEXTURE_2D, 0, static_cast<GLint>(RGBA8), c.width, c.height, 0, RGBA, UNSIGNED_BYTE, c.pixels);
    } else {
      t = new_texture(static_cast<GLint>(glv::NEAREST), c.width, c.height, c.pixels);
    }
  }
  std::free(c.pixels);
  // Cleared because gl_frame_release_images frees whatever pixel buffers the records still hold; a
  // pointer left here would be freed twice.
  c.pixels = nullptr;
  // The upload bound its own texture, so the next draw has to bind the one it wants again.
  x.cache_valid = false;
}

void delete_texture(s32 id) {
  if (id >= 0 && static_cast<std::size_t>(id) < x.textures.size() && x.textures[static_cast<std::size_t>(id)] != 0) {
    gl.DeleteTextures(1, &x.textures[static_cast<std::size_t>(id)]);
    x.textures[static_cast<std::size_t>(id)] = 0;
  }
  // Deleting a bound texture resets the binding to 0, and OpenGL may hand the freed name out
  // again, so the cached binding no longer describes the context.
  x.cache_valid = false;
}

// Compares bytes, not values, and T is the whole array type, so one call covers all elements: for
// mode that is 16 bytes. While the cache is invalid everything counts as different.
template <typename T>
bool differs(const T& a, const T& b) {
  return !x.cache_valid || std::memcmp(&a, &b, sizeof(T)) != 0;
}

// Brings the context to state `s`, sending a group of settings if a member of it changed. The draw
// program must be in use, because the uniform calls write to the current program, and texture unit
// 0 must be active.
void apply(const gl_draw_state& s) {
  const gl_draw_state& c = x.cache;
  // Wrap and filter modes are stored in the texture object, not in the binding. They are therefore
  // sent again whenever the texture changes, even if the modes themselves equal those of the
  // previous draw.
  if (!x.cache_valid || s.texture_kind != c.texture_kind || s.texture_id != c.texture_id || s.wrap_s != c.wrap_s ||
      s.wrap_t != c.wrap_t || s.min_filter != c.min_filter || s.mag_filter != c.mag_filter) {
    GLuint t = 0;
    // The kind decides which table the id refers to. An id with no live object, or a kind that is
    // neither of the two, ends with texture 0 bound.
    if (s.texture_kind == GL_TEX_CACHED) {
      t = s.texture_id >= 0 && static_cast<std::size_t>(s.texture_id) < x.textures.size()
              ? x.textures[static_cast<std::size_t>(s.texture_id)]
              : 0;
    } else if (s.texture_kind == GL_TEX_TARGET) {
      const target_object* o = find_target(s.texture_id);
      t = o ? o->texture : 0;
    }
    gl.BindTexture(TEXTURE_2D, t);
    // With name 0 bound the parameter calls would alter OpenGL's default texture, so they are left
    // out.
    if (t != 0) {
      gl.TexParameteri(TEXTURE_2D, TEXTURE_WRAP_S, static_cast<GLint>(s.wrap_s));
      gl.TexParameteri(TEXTURE_2D, TEXTURE_WRAP_T, static_cast<GLint>(s.wrap_t));
      gl.TexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, static_cast<GLint>(s.min_filter));
      gl.TexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, static_cast<GLint>(s.mag_filter));
    }
  }
  // The fourth value packs two bytes: mask 255 and reference 128 arrive as 255 * 256 + 128 =
  // 65408, and the shader gets them back with a shift by 8 and an and with 255.
  if (differs(s.mode, c.mode)) gl.Uniform4i(x.draw_mode, s.mode[0], s.mode[1], s.mode[2], s.mode[3]);
  if (differs(s.env, c.env)) gl.Uniform3f(x.draw_env, s.env[0], s.env[1], s.env[2]);
  if (differs(s.fog, c.fog)) gl.Uniform3f(x.draw_fog, s.fog[0], s.fog[1], s.fog[2]);
  if (!x.cache_valid || s.blend_enable != c.blend_enable || s.blend_src != c.blend_src || s.blend_dst != c.blend_dst ||
      s.blend_eq != c.blend_eq || std::memcmp(s.blend_color, c.blend_color, sizeof s.blend_color) != 0) {
    if (s.blend_enable) {
      gl.Enable(BLEND);
      // The state's factors and equation apply to colour alone. For alpha, one times the source
      // plus zero times the target stores the fragment's alpha as it is.
      gl.BlendFuncSeparate(s.blend_src, s.blend_dst, glv::ONE, glv::ZERO);
      gl.BlendEquationSeparate(s.blend_eq, glv::FUNC_ADD);
      gl.BlendColor(s.blend_color[0], s.blend_color[1], s.blend_color[2], s.blend_color[3]);
    } else {
      gl.Disable(BLEND);
    }
  }
  if (!x.cache_valid || s.depth_test != c.depth_test || s.depth_func != c.depth_func) {
    if (s.depth_test) {
      gl.Enable(DEPTH_TEST);
      gl.DepthFunc(s.depth_func);
    } else {
      gl.Disable(DEPTH_TEST);
    }
  }
  if (!x.cache_valid || s.depth_write != c.depth_write) gl.DepthMask(s.depth_write ? 1 : 0);
  if (differs(s.color_mask, c.color_mask)) {
    gl.ColorMask(s.color_mask[0] ? 1 : 0, s.color_mask[1] ? 1 : 0, s.color_mask[2] ? 1 : 0, s.color_mask[3] ? 1 : 0);
  }
  if (differs(s.scissor, c.scissor)) {
    // The box is kept in guest pixels and scaled here: at scale 2 the box 0, 0, 480, 272 becomes
    // 0, 0, 960, 544.
    gl.Scissor(s.scissor[0] * x.scale, s.scissor[1] * x.scale, s.scissor[2] * x.scale, s.scissor[3] * x.scale);
  }
  // The whole state is stored, including factors not sent because blending or the depth test was
  // off. That stays correct because switching either on again changes its enable field, and its
  // whole group is then sent.
  x.cache = s;
  x.cache_valid = true;
}

// A quad in window pixels from the top-left, as a triangle strip.
void draw_quad(int ww, int wh, f32 x0, f32 y0, f32 x1, f32 y1, f32 u1, f32 v1) {
  // Zeroed first, so z, colour and fog are 0; the present program does not read the last two.
  gl_vertex q[4] = {};
  // The corners run top left, top right, bottom left, bottom right, the order in which a strip of
  // four vertices forms two triangles that fill the rectangle.
  const f32 xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  const f32 us[4] = {0, u1, 0, u1}, vs[4] = {0, 0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    // Maps window pixels to clip space, turning y over because clip space points up. In a 960 x
    // 544 window the pixel (240, 136) becomes (-0.5, 0.5), and the top edge y = 0 becomes 1.
    q[i].x = xs[i] / static_cast<f32>(ww) * 2 - 1;
    q[i].y = 1 - ys[i] / static_cast<f32>(wh) * 2;
    q[i].w = 1;
    q[i].u = us[i];
    q[i].v = vs[i];
  }
  // Leaves the quad's vertex array and buffer bound; show puts the frame's own back before it
  // returns.
  gl.BindVertexArray(x.quad_vao);
  gl.BindBuffer(ARRAY_BUFFER, x.quad_buffer);
  gl.BufferData(ARRAY_BUFFER, sizeof q, q, STREAM_DRAW);
  gl.DrawArrays(TRIANGLE_STRIP, 0, 4);
}

// Picks the picture, copies it if a capture is wanted, draws picture and overlay to the window,
// swaps, and puts back the state that draws need. It takes over p.image and frees it on both ways
// out.
void show(gl_cmd_present& p) {
  int ww = 0, wh = 0;
  x.ops.size(x.ops.user, &ww, &wh);
  // A window without area cannot be drawn to, so the picture is dropped before any OpenGL state is
  // touched. The capture request and the overlay are not looked at in this case.
  if (ww < 1 || wh < 1) {
    std::free(p.image);
    p.image = nullptr;
    return;
  }
  GLuint source = 0;
  f32 u1 = 1, v1 = 1;
  // An id without a live target, such as -1, falls back to the image in the record. If that is
  // null too, source stays 0 and the window shows black with just the overlay.
  const target_object* t = find_target(p.id);
  const s32 visible_w = 480 * x.scale, visible_h = 272 * x.scale;
  if (t) {
    source = t->texture;
    // A target may be larger than the visible 480 x 272 area, so only that part is sampled: for a
    // guest width of 512 the right edge is 480 / 512 = 0.9375, at any scale.
    u1 = static_cast<f32>(visible_w) / static_cast<f32>(t->width);
    v1 = static_cast<f32>(visible_h) / static_cast<f32>(t->height);
  } else if (p.image) {
    if (x.memory_texture == 0) {
      x.memory_texture = new_texture(static_cast<GLint>(glv::LINEAR), 480, 272, p.image);
    } else {
      gl.BindTexture(TEXTURE_2D, x.memory_texture);
      gl.TexImage2D(TEXTURE_2D, 0, static_cast<GLint>(RGBA8), 480, 272, 0, RGBA, UNSIGNED_BYTE, p.image);
    }
    source = x.memory_texture;
  }
  // The capture is handed over only once the frame is on the screen with the overlay it took:
  // whoever waits for it may take it that this frame, overlay and all, has been shown.
  const u32* captured = nullptr;
  if (source != 0 && render_gl_shared::capture_requested()) {
    if (t) {
      // The capture framebuffer is made once and has a fixed size of 480 x 272, whatever the
      // scale.
      if (x.capture_framebuffer == 0) {
        x.capture_texture = new_texture(static_cast<GLint>(glv::LINEAR), 480, 272, nullptr);
        gl.GenFramebuffers(1, &x.capture_framebuffer);
        gl.BindFramebuffer(FRAMEBUFFER, x.capture_framebuffer);
        gl.FramebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, x.capture_texture, 0);
      }
      x.staging.resize(480 * 272);
      // A blit is cut by the scissor box like a draw, so a box left over from the frame would
      // leave part of the copy unwritten.
      gl.Disable(SCISSOR_TEST);
      gl.BindFramebuffer(READ_FRAMEBUFFER, t->framebuffer);
      gl.BindFramebuffer(DRAW_FRAMEBUFFER, x.capture_framebuffer);
      // Shrinks the scaled picture to guest size, so the pixels read back number 480 x 272 at
      // every scale. The row order is kept: the row shown at the top is row 0 and is read first.
      gl.BlitFramebuffer(0, 0, visible_w, visible_h, 0, 0, 480, 272, COLOR_BUFFER_BIT, glv::LINEAR);
      gl.BindFramebuffer(READ_FRAMEBUFFER, x.capture_framebuffer);
      gl.ReadPixels(0, 0, 480, 272, RGBA, UNSIGNED_BYTE, x.staging.data());
      captured = x.staging.data();
    } else {
      // A picture from guest memory already has the size and layout of a capture. The pointer is
      // borrowed, so the image must live until deliver_capture has returned.
      captured = p.image;
    }
  }
  // Framebuffer 0 is the window. The settings below undo what the last draw left, or its scissor
  // box, masks or depth test could cut into the picture and the clear.
  gl.BindFramebuffer(FRAMEBUFFER, 0);
  gl.Viewport(0, 0, ww, wh);
  gl.Disable(SCISSOR_TEST);
  gl.Disable(DEPTH_TEST);
  gl.Disable(BLEND);
  gl.ColorMask(1, 1, 1, 1);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(COLOR_BUFFER_BIT);
  gl.UseProgram(x.present_program);
  if (source != 0) {
    f32 qw = static_cast<f32>(ww), qh = static_cast<f32>(wh);
    // Fits the width first and falls back to the height if the picture would be too tall. A 960 x
    // 600 window gives 960 x 544 with bars of 28 pixels above and below; 1920 x 1080 would need a
    // height of 1088, so it becomes about 1906 x 1080 with narrow bars at the sides. In widescreen
    // the quad simply fills the window.
    if (!render_gl_shared::widescreen()) {
      qh = static_cast<f32>(ww) * 272.0f / 480.0f;
      if (qh > static_cast<f32>(wh)) {
        qh = static_cast<f32>(wh);
        qw = static_cast<f32>(wh) * 480.0f / 272.0f;
      } else {
        qw = static_cast<f32>(ww);
      }
    }
    const f32 x0 = (static_cast<f32>(ww) - qw) / 2, y0 = (static_cast<f32>(wh) - qh) / 2;
    gl.BindTexture(TEXTURE_2D, source);
    gl.Uniform4i(x.present_mode, 0, 0, 0, 0);
    draw_quad(ww, wh, x0, y0, x0 + qw, y0 + qh, u1, v1);
  }
  // The returned pixels are valid until the next call, so they are uploaded here at once. When
  // nothing changed, the texture from an earlier present is drawn again.
  const render_gl_shared::overlay_update o = render_gl_shared::take_overlay();
  if (o.changed) {
    x.have_overlay = o.pixels != nullptr;
    if (x.have_overlay) {
      // An overlay shown at its own size maps pixel to pixel and stays sharp with the nearest
      // filter; any other size is smoothed.
      const GLint filter =
          static_cast<GLint>(o.width == o.display_width && o.height == o.display_height ? glv::NEAREST : glv::LINEAR);
      // The 1 x 1 size is a placeholder: the upload below replaces the storage with the real size
      // in the same present.
      if (x.overlay_texture == 0) x.overlay_texture = new_texture(filter, 1, 1, nullptr);
      gl.BindTexture(TEXTURE_2D, x.overlay_texture);
      gl.TexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, filter);
      gl.TexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, filter);
      gl.TexImage2D(TEXTURE_2D, 0, static_cast<GLint>(RGBA8), o.width, o.height, 0, RGBA, UNSIGNED_BYTE, o.pixels);
    }
  }
  // Taken on every present, changed or not, because the display size is filled in either way and
  // can change while the pixels stay the same.
  x.overlay_display_w = o.display_width;
  x.overlay_display_h = o.display_height;
  if (x.have_overlay && x.overlay_display_w > 0) {
    gl.Enable(BLEND);
    gl.BlendFuncSeparate(glv::SRC_ALPHA, glv::ONE_MINUS_SRC_ALPHA, glv::ONE, glv::ZERO);
    gl.BlendEquationSeparate(glv::FUNC_ADD, glv::FUNC_ADD);
    gl.BindTexture(TEXTURE_2D, x.overlay_texture);
    // Mode 1 keeps the texture's alpha, which the blend factors set above use to mix the overlay
    // with the picture.
    gl.Uniform4i(x.present_mode, 1, 0, 0, 0);
    draw_quad(ww, wh, 0, 0, static_cast<f32>(x.overlay_display_w), static_cast<f32>(x.overlay_display_h), 1, 1);
    gl.Disable(BLEND);
  }
  x.ops.swap(x.ops.user);
  if (captured) render_gl_shared::deliver_capture(captured);
  // Freed after the delivery, because `captured` may point to this very image. Clearing the
  // pointer keeps gl_frame_release_images from freeing it again.
  std::free(p.image);
  p.image = nullptr;
  // Records after a present expect the draw program and the frame's vertices, both of which the
  // quads replaced. The cache is dropped as well, since blending, depth test, masks and texture
  // were changed directly.
  gl.UseProgram(x.draw_program);
  gl.BindVertexArray(x.frame_vao);
  gl.BindBuffer(ARRAY_BUFFER, x.frame_buffer);
  x.cache_valid = false;
}

// Sorts a record into the classes of the mask. Binds count as draws, so a pass without
// GL_CLASS_DRAW does neither. Unknown types land there too, and render_gl_execute then ignores
// them.
u32 class_of(u32 type) {
  switch (type) {
    case GL_CMD_CREATE_TARGET:
    case GL_CMD_UPLOAD_TEXTURE:
      return GL_CLASS_CREATE;
    case GL_CMD_DELETE_TARGET:
    case GL_CMD_DELETE_TEXTURE:
      return GL_CLASS_DELETE;
    case GL_CMD_PRESENT:
      return GL_CLASS_PRESENT;
    default:
      return GL_CLASS_DRAW;
  }
}

}  // namespace

// The order matters: entry points can be fetched once the context is current, and compile reads
// x.ops.is_es, so ops must be stored before the programs are built. A failing step returns -1 at
// once.
int render_gl_init_gl(const gl_context_ops& ops, int scale) {
  // Resets everything to defaults, so the table entries and lazily made textures all start out as
  // absent.
  x = exec_state{};
  x.ops = ops;
  x.scale = scale < 1 ? 1 : scale;
  if (ops.make_current == nullptr || ops.make_current(ops.user) != 0) return -1;
  if (!load_entry_points(ops)) return -1;
  x.draw_program = link_program(DRAW_VERTEX, DRAW_FRAGMENT);
  x.present_program = link_program(PRESENT_VERTEX, PRESENT_FRAGMENT);
  if (x.draw_program == 0 || x.present_program == 0) return -1;
  // Uniform values belong to a program and are set on the one in use, so each program is selected
  // before its sampler is pointed at unit 0. The draw program comes last and stays selected.
  gl.UseProgram(x.present_program);
  gl.Uniform1i(gl.GetUniformLocation(x.present_program, "u_tex"), 0);
  x.present_mode = gl.GetUniformLocation(x.present_program, "u_mode");
  gl.UseProgram(x.draw_program);
  gl.Uniform1i(gl.GetUniformLocation(x.draw_program, "u_tex"), 0);
  x.draw_mode = gl.GetUniformLocation(x.draw_program, "u_mode");
  x.draw_env = gl.GetUniformLocation(x.draw_program, "u_env");
  x.draw_fog = gl.GetUniformLocation(x.draw_program, "u_fog");
  // The quad and the frame have separate vertex arrays, so switching between them takes no new
  // attribute set-up. Later BufferData calls replace the contents but not the buffer name, so the
  // recorded layout stays valid.
  gl.GenVertexArrays(1, &x.quad_vao);
  gl.GenBuffers(1, &x.quad_buffer);
  gl.BindVertexArray(x.quad_vao);
  gl.BindBuffer(ARRAY_BUFFER, x.quad_buffer);
  vertex_layout();
  gl.GenVertexArrays(1, &x.frame_vao);
  gl.GenBuffers(1, &x.frame_buffer);
  gl.BindVertexArray(x.frame_vao);
  gl.BindBuffer(ARRAY_BUFFER, x.frame_buffer);
  vertex_layout();
  gl.Disable(CULL_FACE);
  // With clamping, geometry beyond the near or far plane is drawn with its depth limited to the
  // range, not clipped away.
  if (!ops.is_es) gl.Enable(DEPTH_CLAMP);
  // Rows are packed without padding in both directions, matching the plain arrays of words used
  // for uploads and captures.
  gl.PixelStorei(PACK_ALIGNMENT, 1);
  gl.PixelStorei(UNPACK_ALIGNMENT, 1);
  gl.ActiveTexture(TEXTURE0);
  // OpenGL holds an error until it is read, so this single check covers all the set-up calls
  // above.
  const GLenum error = gl.GetError();
  if (error != 0) {
    diag_print("graphics", diag_level::warning, "render_gl: OpenGL error 0x%X during set-up\n", error);
    return -1;
  }
  return 0;
}

// Runs the records in recorded order, skipping those outside `mask`, so a caller may run just some
// classes of a frame. The frame is changed on the way: upload and present records give up their
// pixel buffers.
void render_gl_execute(gl_frame* frame, u32 mask, const u8* vertices, u64 vertex_bytes) {
  gl.UseProgram(x.draw_program);
  gl.BindVertexArray(x.frame_vao);
  gl.BindBuffer(ARRAY_BUFFER, x.frame_buffer);
  // The vertices of all draws go up in one piece, and each draw picks its range by index. A pass
  // without draws skips the upload.
  if ((mask & GL_CLASS_DRAW) && vertex_bytes != 0) {
    gl.BufferData(ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_bytes), vertices, STREAM_DRAW);
  }
  // The first draw of each call sends its full state, whatever was done to the context since the
  // previous call.
  x.cache_valid = false;
  for (const gl_command* cc = gl_first(*frame); cc; cc = gl_next(*frame, cc)) {
    if ((class_of(cc->type) & mask) == 0) continue;
    // The walking helpers return const records, but uploads and presents have to clear the
    // pointers they own.
    auto* c = const_cast<gl_command*>(cc);
    switch (c->type) {
      case GL_CMD_CREATE_TARGET:
        create_target(gl_body<gl_cmd_target>(c));
        break;
      case GL_CMD_DELETE_TARGET:
        delete_target(gl_body<gl_cmd_id>(c).id);
        break;
      case GL_CMD_BIND_TARGET:
        bind_target(gl_body<gl_cmd_id>(c).id);
        break;
      case GL_CMD_UPLOAD_TEXTURE:
        upload_texture(gl_body_mut<gl_cmd_upload>(c));
        break;
      case GL_CMD_DELETE_TEXTURE:
        delete_texture(gl_body<gl_cmd_id>(c).id);
        break;
      case GL_CMD_DRAW: {
        // No target is bound, for instance directly after a create or a present, so the draw is
        // dropped.
        if (x.bound_height == 0) break;
        const gl_cmd_draw& d = gl_body<gl_cmd_draw>(c);
        apply(d.state);
        // The range counts vertices, not bytes: first = 6 starts at byte 6 * 32 = 192 of the
        // uploaded buffer.
        gl.DrawArrays(TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        break;
      }
      case GL_CMD_PRESENT:
        show(gl_body_mut<gl_cmd_present>(c));
        // show leaves the window's framebuffer bound, so later draws are held back until a bind
        // record selects a target.
        x.bound_height = 0;
        break;
      default:
        break;
    }
  }
}
