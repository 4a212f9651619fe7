// The GE vertex pipeline.
#include "host/graphics/ge_vertex.h"

#include <cmath>
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_state.h"

namespace {

// Turns the guest's vertices into screen-space records and hands each primitive to the current
// renderer. ge_draw_prim works out the byte layout from the vertex type, transforms the vertices
// into s_work, and then either copies them to s_out or cuts triangles at the near plane into
// s_clipped. The transform reads g_ge directly and takes its lights from s_lighting, a snapshot
// that prepare_lighting must refresh first; both public ways into the transform do so when
// lighting is on. The work arrays and the snapshot are static, so a nested draw would overwrite
// the outer one's data.
constexpr f32 SCREEN_LIMIT = 100000.0f;
// Set for vertices that already hold screen coordinates and texel positions; they skip the
// matrices, lighting and projection.
constexpr u32 THROUGH_BIT = 1u << 23;

ge_vertex s_work[GE_MAX_VERTICES];
render_vertex s_out[GE_MAX_VERTICES];
// A strip whose every triangle is split in two: six vertices per input vertex.
render_vertex s_clipped[GE_MAX_VERTICES * 6];

struct vec3 {
  f32 x, y, z;
};

inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(vec3 a, f32 s) { return {a.x * s, a.y * s, a.z * s}; }
inline f32 dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Normalised, or `fallback` when the length is 0.
inline vec3 normalized(vec3 v, vec3 fallback) {
  const f32 len = std::sqrt(dot(v, v));
  if (!(len > 0.0f)) return fallback;
  return v * (1.0f / len);
}

// The matrix is stored by columns: m[0..2] multiplies x, m[3..5] y, m[6..8] z, and m[9..11] is the
// translation.
inline vec3 mul4x3(const f32* m, vec3 v) {
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z + m[9], m[1] * v.x + m[4] * v.y + m[7] * v.z + m[10],
          m[2] * v.x + m[5] * v.y + m[8] * v.z + m[11]};
}

// Leaves out the translation in m[9..11], because normals are directions and must not move with
// the object.
inline vec3 mul3x3(const f32* m, vec3 v) {
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
          m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

// Limited to the screen range; NaN goes to the low end so that nothing downstream sees it.
inline f32 limit_screen(f32 v) {
  // Written as a negated comparison because comparisons with NaN are false. The limits also keep
  // the later conversions to s32 defined.
  if (!(v >= -SCREEN_LIMIT)) return -SCREEN_LIMIT;
  return v > SCREEN_LIMIT ? SCREEN_LIMIT : v;
}

inline f32 saturate(f32 v) {
  // NaN takes this branch too, so the conversions to u32 in light_vertex get a value from 0 to 1.
  if (!(v > 0.0f)) return 0.0f;
  return v < 1.0f ? v : 1.0f;
}

inline s32 align_up(s32 v, s32 a) { return (v + a - 1) / a * a; }

// Indexed by the two-bit format fields of the vertex type, for elements and for indices alike; 0
// means the element is absent.
constexpr s32 COMPONENT_SIZE[4] = {0, 1, 2, 4};

// One component of `size` bytes: signed integers scaled to [-1, 1), or floats.
inline f32 read_signed(u32 address, s32 size, bool raw) {
  switch (size) {
    case 1: {
      const f32 v = static_cast<f32>(static_cast<s8>(psp_load_u8(address)));
      // -128 gives -1 and 127 gives about 0.992; `raw` keeps the integer value for through-mode
      // vertices.
      return raw ? v : v * (1.0f / 128.0f);
    }
    case 2: {
      const f32 v = static_cast<f32>(static_cast<s16>(psp_load_u16(address)));
      return raw ? v : v * (1.0f / 32768.0f);
    }
    default:
      return psp_load_float(address);
  }
}

inline f32 read_unsigned(u32 address, s32 size, bool raw) {
  switch (size) {
    case 1: {
      const f32 v = static_cast<f32>(psp_load_u8(address));
      // Same divisor as the signed form, so 128 is 1.0 and 255 is about 1.99: texture coordinates
      // and weights can exceed 1.
      return raw ? v : v * (1.0f / 128.0f);
    }
    case 2: {
      const f32 v = static_cast<f32>(psp_load_u16(address));
      return raw ? v : v * (1.0f / 32768.0f);
    }
    default:
      return psp_load_float(address);
  }
}

// The parts of a vertex that morphing blends. The colour is not among them; transform takes it
// from the first copy alone.
struct decoded {
  vec3 pos;
  vec3 normal;
  f32 u, v;
};

// Decodes one morph copy at address a. The position offset is used unchecked, so the layout must
// have a position; ge_draw_prim returns early when it has none.
inline void decode_copy(const ge_vertex_layout& l, u32 vt, u32 a, bool through, decoded* d) {
  const s32 tsize = COMPONENT_SIZE[vt & 3];
  const s32 nsize = COMPONENT_SIZE[(vt >> 5) & 3];
  const s32 psize = COMPONENT_SIZE[(vt >> 7) & 3];
  if (l.tex_offset >= 0) {
    const u32 t = a + static_cast<u32>(l.tex_offset);
    d->u = read_unsigned(t, tsize, through);
    d->v = read_unsigned(t + static_cast<u32>(tsize), tsize, through);
  } else {
    d->u = d->v = 0.0f;
  }
  if (l.normal_offset >= 0) {
    const u32 n = a + static_cast<u32>(l.normal_offset);
    d->normal = {read_signed(n, nsize, false), read_signed(n + static_cast<u32>(nsize), nsize, false),
                 read_signed(n + 2 * static_cast<u32>(nsize), nsize, false)};
  } else {
    d->normal = {0.0f, 0.0f, 1.0f};
  }
  const u32 p = a + static_cast<u32>(l.position_offset);
  d->pos.x = read_signed(p, psize, through);
  d->pos.y = read_signed(p + static_cast<u32>(psize), psize, through);
  if (through && psize == 2) {
    // Through-mode depth is unsigned while x and y are signed: 0xFFFF must read as 65535, not -1.
    d->pos.z = static_cast<f32>(psp_load_u16(p + 4));
  } else {
    d->pos.z = read_signed(p + 2 * static_cast<u32>(psize), psize, through);
  }
}

inline f32 channel(u32 c, int shift) { return static_cast<f32>((c >> shift) & 0xFF) * (1.0f / 255.0f); }

// Light vector and attenuation of light i at world position p.
vec3 light_vector(const ge_light& lt, vec3 p, f32* attenuation) {
  const vec3 lpos = {lt.pos[0], lt.pos[1], lt.pos[2]};
  if (lt.kind == 0) {
    *attenuation = 1.0f;
    // A directional light keeps its direction in the position registers, and distance plays no
    // part.
    return normalized(lpos, {0.0f, 0.0f, 0.0f});
  }
  vec3 l = lpos - p;
  const f32 d = std::sqrt(dot(l, l));
  l = d > 0.0f ? l * (1.0f / d) : vec3{0.0f, 0.0f, 1.0f};
  const f32 a = lt.att[0] + lt.att[1] * d + lt.att[2] * d * d;
  // Attenuation never brightens: with coefficients 0, 0.5, 0 a distance of 4 gives 1 / 2 = 0.5,
  // while a distance of 1 gives 2, cut to 1. A denominator of 0 or less turns the light off.
  f32 att = a > 0.0f ? std::fmin(1.0f, 1.0f / a) : 0.0f;
  if (lt.kind >= 2) {
    const vec3 s = normalized({lt.dir[0], lt.dir[1], lt.dir[2]}, {0.0f, 0.0f, 0.0f});
    const f32 c = dot(l, s);
    // The cutoff is compared with a cosine, not an angle. l runs from the vertex to the light, so
    // the cone test passes when lt.dir points roughly the same way.
    if (c < lt.spot_cutoff) {
      att = 0.0f;
    } else if (lt.spot_exp > 0.0f) {
      att *= std::pow(std::fmax(c, 0.0f), lt.spot_exp);
    }
  }
  *attenuation = att;
  return l;
}

// The lighting registers in the form the per-vertex sums use, worked out once per primitive.
struct lit_light {
  u32 kind;
  u32 computation;
  vec3 pos;
  vec3 direction;  // directional: the normalised position vector; spot: the normalised direction
  f32 att[3];
  f32 spot_exp;
  f32 spot_cutoff;
  f32 ambient[3];
  f32 diffuse[3];
  f32 specular[3];
};

// Only the first `count` entries of lights are valid. Colours are held as floats from 0 to 1, red
// first.
struct lighting_setup {
  int count;
  lit_light lights[4];
  f32 ambient_light[4];
  f32 mat_ambient[4];
  f32 mat_diffuse[3];
  f32 mat_specular[3];
  f32 emissive[3];
  vec3 view;
  f32 power;
  u32 mat_update;
};

lighting_setup s_lighting;

// Red is in the low byte, so n = 3 gives red, green and blue, and n = 4 adds alpha.
void to_channels(u32 c, f32* out, int n) {
  for (int k = 0; k < n; ++k) out[k] = channel(c, k * 8);
}

void prepare_lighting() {
  const ge_registers& g = g_ge;
  lighting_setup& ls = s_lighting;
  ls.count = 0;
  for (const ge_light& lt : g.light) {
    if (!lt.enable) continue;
    // Enabled lights are packed together, so an index here is not the register number of the
    // light.
    lit_light& o = ls.lights[ls.count++];
    o.kind = lt.kind;
    o.computation = lt.computation;
    o.pos = {lt.pos[0], lt.pos[1], lt.pos[2]};
    o.direction = lt.kind == 0 ? normalized(o.pos, {0.0f, 0.0f, 0.0f})
                               : normalized({lt.dir[0], lt.dir[1], lt.dir[2]}, {0.0f, 0.0f, 0.0f});
    for (int k = 0; k < 3; ++k) o.att[k] = lt.att[k];
    o.spot_exp = lt.spot_exp;
    o.spot_cutoff = lt.spot_cutoff;
    to_channels(lt.ambient, o.ambient, 3);
    to_channels(lt.diffuse, o.diffuse, 3);
    to_channels(lt.specular, o.specular, 3);
  }
  to_channels(g.ambient_light, ls.ambient_light, 4);
  to_channels(g.mat_ambient, ls.mat_ambient, 4);
  to_channels(g.mat_diffuse, ls.mat_diffuse, 3);
  to_channels(g.mat_specular, ls.mat_specular, 3);
  to_channels(g.mat_emissive, ls.emissive, 3);
  // The z row of the view matrix, taken as one viewing direction for the whole primitive instead
  // of one per vertex.
  ls.view = normalized({g.view[2], g.view[5], g.view[8]}, {0.0f, 0.0f, 1.0f});
  ls.power = g.spec_power;
  ls.mat_update = g.mat_update;
}

// The light vector and attenuation of a prepared light (as light_vector does for the registers).
inline vec3 lit_vector(const lit_light& lt, vec3 p, f32* attenuation) {
  if (lt.kind == 0) {
    *attenuation = 1.0f;
    return lt.direction;
  }
  // Same formulas as light_vector, which environment mapping uses; a change to attenuation or the
  // cone has to be made in both.
  vec3 l = lt.pos - p;
  const f32 d = std::sqrt(dot(l, l));
  l = d > 0.0f ? l * (1.0f / d) : vec3{0.0f, 0.0f, 1.0f};
  const f32 a = lt.att[0] + lt.att[1] * d + lt.att[2] * d * d;
  f32 att = a > 0.0f ? std::fmin(1.0f, 1.0f / a) : 0.0f;
  if (lt.kind >= 2) {
    const f32 c = dot(l, lt.direction);
    if (c < lt.spot_cutoff) {
      att = 0.0f;
    } else if (lt.spot_exp > 0.0f) {
      att *= std::pow(std::fmax(c, 0.0f), lt.spot_exp);
    }
  }
  *attenuation = att;
  return l;
}

// Sums the prepared lights at world position p with unit world normal n and returns a 0xAABBGGRR
// word.
u32 light_vertex(vec3 p, vec3 n, u32 color, bool has_color) {
  const lighting_setup& ls = s_lighting;
  // A vertex without its own colour ignores mat_update and takes its materials from the registers.
  // vc is filled only when a flag is set, and is pointed to only under the same condition.
  const u32 flags = has_color ? ls.mat_update : 0;
  f32 vc[4];
  if (flags) to_channels(color, vc, 4);
  const f32* a = (flags & 1) ? vc : ls.mat_ambient;
  const f32* dc = (flags & 2) ? vc : ls.mat_diffuse;
  const f32* sc = (flags & 4) ? vc : ls.mat_specular;
  f32 sum[3], spec[3] = {0.0f, 0.0f, 0.0f};
  for (int c = 0; c < 3; ++c) sum[c] = ls.ambient_light[c] * a[c] + ls.emissive[c];
  // Alpha comes from the ambient terms alone; the lights do not change it.
  const f32 alpha = ls.ambient_light[3] * a[3];
  const f32 power = ls.power;
  for (int i = 0; i < ls.count; ++i) {
    const lit_light& lt = ls.lights[i];
    f32 att;
    const vec3 l = lit_vector(lt, p, &att);
    const f32 d = dot(n, l);
    f32 e = std::fmax(d, 0.0f);
    // Powered diffuse. With power 2 a cosine of 0.5 gives 0.25; a power of 0 gives 1 whatever the
    // angle, even for a surface facing away.
    if (lt.computation == 2) e = power > 0.0f ? std::pow(std::fmax(d, 0.0f), power) : 1.0f;
    // A light behind the surface adds no highlight, even if the half vector would still face the
    // normal.
    if (lt.computation == 1 && d >= 0.0f) {
      const vec3 h = normalized(l + ls.view, {0.0f, 0.0f, 1.0f});
      const f32 s = power > 0.0f ? std::pow(std::fmax(dot(n, h), 0.0f), power) : 1.0f;
      if (s > 0.0f) {
        for (int c = 0; c < 3; ++c) spec[c] += sc[c] * lt.specular[c] * s * att;
      }
    }
    // The light's ambient part ignores the normal but fades with distance and the cone like the
    // diffuse part.
    for (int c = 0; c < 3; ++c) sum[c] += (dc[c] * lt.diffuse[c] * e + a[c] * lt.ambient[c]) * att;
  }
  u32 out = static_cast<u32>(saturate(alpha) * 255.0f + 0.5f) << 24;
  // The highlight is added before clamping, so a bright sum saturates at 255 instead of spilling
  // into the next channel. Adding 0.5 rounds to nearest: 0.5 becomes 128.
  for (int c = 0; c < 3; ++c) out |= static_cast<u32>(saturate(sum[c] + spec[c]) * 255.0f + 0.5f) << (c * 8);
  return out;
}

// The near test is z + w >= 0. Requiring w > 0 as well keeps the division in project valid.
inline bool in_front(const ge_vertex& v) { return v.clip[2] + v.clip[3] >= 0.0f && v.clip[3] > 0.0f; }

// Needs clip[3] > 0; callers test in_front first or, in crossing, force a small positive w.
inline void project(const f32* clip, render_vertex* r) {
  const ge_registers& g = g_ge;
  const f32 q = 1.0f / clip[3];
  const f32 sx = limit_screen(q * clip[0] * g.vp_scale[0] + g.vp_center[0] - g.screen_off_x);
  const f32 sy = limit_screen(q * clip[1] * g.vp_scale[1] + g.vp_center[1] - g.screen_off_y);
  r->fx = sx;
  r->fy = sy;
  // Floor, not truncation, so that -0.5 lands in pixel -1 and pixel 0 is not twice as wide.
  r->x = static_cast<s32>(std::floor(sx));
  r->y = static_cast<s32>(std::floor(sy));
  r->z = q * clip[2] * g.vp_scale[2] + g.vp_center[2];
  r->q = q;
}

inline u32 lerp_color(u32 a, u32 b, f32 t) {
  u32 out = 0;
  for (int s = 0; s < 32; s += 8) {
    const f32 ca = static_cast<f32>((a >> s) & 0xFF), cb = static_cast<f32>((b >> s) & 0xFF);
    // Each channel is blended apart and rounded: halfway from 0 to 255 is 127.5 + 0.5 = 128. The
    // clamp keeps a channel from spilling into its neighbour.
    f32 c = ca + (cb - ca) * t + 0.5f;
    c = c < 0.0f ? 0.0f : (c > 255.0f ? 255.0f : c);
    out |= static_cast<u32>(c) << s;
  }
  return out;
}

// The crossing of edge a -> b with the near plane.
render_vertex crossing(const ge_vertex& a, const ge_vertex& b) {
  const f32 da = a.clip[2] + a.clip[3], db = b.clip[2] + b.clip[3];
  // da and db are signed distances from the near plane: da = 1 and db = -3 give t = 1 / 4.
  const f32 t = da / (da - db);
  f32 clip[4];
  for (int k = 0; k < 4; ++k) clip[k] = a.clip[k] + (b.clip[k] - a.clip[k]) * t;
  if (!(clip[3] > 0.0f)) clip[3] = 0.000001f;
  render_vertex r;
  // The blend happens before the perspective divide, where these values are linear along the edge,
  // so plain t is enough.
  r.u = a.r.u + (b.r.u - a.r.u) * t;
  r.v = a.r.v + (b.r.v - a.r.v) * t;
  r.fog = a.r.fog + (b.r.fog - a.r.fog) * t;
  r.color = lerp_color(a.r.color, b.r.color, t);
  project(clip, &r);
  return r;
}

}  // namespace

ge_vertex_layout ge_layout_from_type(u32 vt) {
  ge_vertex_layout l;
  const u32 wf = (vt >> 9) & 3;
  const s32 ws = COMPONENT_SIZE[wf];
  l.weights_offset = 0;
  l.weight_count = wf ? static_cast<s32>((vt >> 14) & 7) + 1 : 0;
  // A size of 1 stands in when there are no weights, so that the alignment passed to align_up
  // below is never 0.
  l.weight_size = wf ? ws : 1;
  s32 offset = l.weight_count * ws;
  s32 max_align = l.weight_size;
  // Aligns the running offset to the element's component size. 16-bit texture coordinates, a
  // 32-bit colour and a float position land at 0, 4 and 8, for a vertex of 20 bytes. The calls
  // below must keep the order in memory.
  auto place = [&](s32 size, s32 count) {
    offset = align_up(offset, size);
    const s32 at = offset;
    offset += size * count;
    if (size > max_align) max_align = size;
    return at;
  };
  const u32 tf = vt & 3, cf = (vt >> 2) & 7, nf = (vt >> 5) & 3, pf = (vt >> 7) & 3;
  l.tex_offset = tf ? place(COMPONENT_SIZE[tf], 2) : -1;
  l.color_offset = cf >= 4 ? place(cf == 7 ? 4 : 2, 1) : -1;
  l.normal_offset = nf ? place(COMPONENT_SIZE[nf], 3) : -1;
  l.position_offset = pf ? place(COMPONENT_SIZE[pf], 3) : -1;
  // Padded to the largest component so the next vertex stays aligned: 16-bit texture coordinates
  // and an 8-bit position use 7 bytes and take 8.
  l.vertex_size = align_up(offset, max_align);
  l.morph_count = static_cast<s32>((vt >> 18) & 7) + 1;
  l.stride = l.vertex_size * l.morph_count;
  return l;
}

namespace {

// l must come from the current g.vertex_type, because the formats are read from that register
// again here.
void transform(const ge_vertex_layout& l, u32 a, ge_vertex* out) {
  const ge_registers& g = g_ge;
  const u32 vt = g.vertex_type;
  const bool through = (vt & THROUGH_BIT) != 0;
  render_vertex& r = out->r;

  const u32 cf = (vt >> 2) & 7;
  u32 color = g.mat_ambient;
  if (l.color_offset >= 0) {
    const u32 c = a + static_cast<u32>(l.color_offset);
    color = cf == 7 ? psp_load_u32(c) : pixel16_to_rgba8888(psp_load_u16(c), cf - 4);
  }

  decoded d;
  decode_copy(l, vt, a, through, &d);
  if (l.morph_count >= 2) {
    // The first copy is weighted like the others, and the weights are not normalised to a sum of
    // 1.
    const f32 w0 = g.morph[0];
    d.pos = d.pos * w0;
    d.normal = d.normal * w0;
    d.u *= w0;
    d.v *= w0;
    for (s32 k = 1; k < l.morph_count; ++k) {
      decoded m;
      decode_copy(l, vt, a + static_cast<u32>(k * l.vertex_size), through, &m);
      const f32 w = g.morph[k];
      d.pos = d.pos + m.pos * w;
      d.normal = d.normal + m.normal * w;
      d.u += m.u * w;
      d.v += m.v * w;
    }
  }

  if (through) {
    const f32 sx = std::trunc(limit_screen(d.pos.x)), sy = std::trunc(limit_screen(d.pos.y));
    r.x = static_cast<s32>(sx);
    r.y = static_cast<s32>(sy);
    r.fx = sx;
    r.fy = sy;
    r.color = color;
    r.u = d.u;
    r.v = d.v;
    r.z = d.pos.z;
    r.q = 0.0f;
    r.fog = 1.0f;
    // This clip position passes in_front (0 + 1 >= 0), so through-mode vertices are never clipped.
    out->clip[0] = out->clip[1] = out->clip[2] = 0.0f;
    out->clip[3] = 1.0f;
    return;
  }

  if (l.weight_count > 0) {
    vec3 pos = {0.0f, 0.0f, 0.0f}, normal = {0.0f, 0.0f, 0.0f};
    const u32 wf = (vt >> 9) & 3;
    for (s32 k = 0; k < l.weight_count; ++k) {
      const f32 w = read_unsigned(a + static_cast<u32>(k * l.weight_size), COMPONENT_SIZE[wf], false);
      if (w == 0.0f) continue;
      // Weight k goes with bone k, 12 floats each; eight weights use all 96 floats.
      const f32* bone = g.bones + k * 12;
      pos = pos + mul4x3(bone, d.pos) * w;
      normal = normal + mul3x3(bone, d.normal) * w;
    }
    d.pos = pos;
    d.normal = normal;
  }

  const vec3 world = mul4x3(g.world, d.pos);
  const vec3 model_normal = g.reverse_normals ? d.normal * -1.0f : d.normal;
  const vec3 world_normal = normalized(mul3x3(g.world, model_normal), {0.0f, 0.0f, 1.0f});
  const vec3 eye = mul4x3(g.view, world);
  f32* clip = out->clip;
  for (int k = 0; k < 4; ++k) clip[k] = g.proj[k] * eye.x + g.proj[4 + k] * eye.y + g.proj[8 + k] * eye.z + g.proj[12 + k];

  if (g.lighting_enable) color = light_vertex(world, world_normal, color, l.color_offset >= 0);
  r.color = color;

  f32 u, v;
  switch (g.tex_map_mode) {
    case 1: {
      vec3 src;
      switch (g.tex_proj_src) {
        case 0:
          src = d.pos;
          break;
        case 1:
          src = {d.u, d.v, 0.0f};
          break;
        case 2:
          src = normalized(model_normal, {0.0f, 0.0f, 1.0f});
          break;
        default:
          src = model_normal;
          break;
      }
      const vec3 stq = mul4x3(g.texgen, src);
      // A zero divisor is replaced by 1 to avoid dividing by zero.
      const f32 q = stq.z == 0.0f ? 1.0f : stq.z;
      u = stq.x / q * g.tex_scale_u;
      v = stq.y / q * g.tex_scale_v;
      break;
    }
    case 2: {
      f32 att;
      // Reads the registers rather than s_lighting, since these light numbers count disabled
      // lights too and work with lighting off. The attenuation is not used.
      const vec3 lu = light_vector(g.light[g.env_light_u], world, &att);
      const vec3 lv = light_vector(g.light[g.env_light_v], world, &att);
      // Maps a cosine from -1..1 to 0..scale; a normal at right angles to the light gives half the
      // scale.
      u = (dot(lu, world_normal) + 1.0f) * g.tex_scale_u * 0.5f;
      v = (dot(lv, world_normal) + 1.0f) * g.tex_scale_v * 0.5f;
      break;
    }
    default:
      u = d.u * g.tex_scale_u + g.tex_off_u;
      v = d.v * g.tex_scale_v + g.tex_off_v;
      break;
  }
  // From here coordinates are in texels: 0.5 on a 256-wide texture is 128. Through-mode vertices
  // are read in texels already.
  r.u = static_cast<f32>(g.rs.tex_width) * u;
  r.v = static_cast<f32>(g.rs.tex_height) * v;

  // 1 means no fog. With fog_end 100 and slope 0.02, an eye z of -75 gives 25 * 0.02 = 0.5.
  r.fog = g.rs.fog_enable ? saturate((eye.z + g.fog_end) * g.fog_slope) : 1.0f;

  if (in_front(*out)) {
    project(clip, &r);
  } else {
    // Placeholders only, as there is no valid projection; clipping works from clip and projects
    // the new corners itself.
    r.x = r.y = 0;
    r.fx = r.fy = 0.0f;
    r.z = 0.0f;
    r.q = 0.0f;
  }
}

}  // namespace

// Prepares the lights on each call, for single vertices; ge_draw_prim calls transform directly to
// do that once per primitive.
void ge_transform_vertex(const ge_vertex_layout& l, u32 a, ge_vertex* out) {
  if (g_ge.lighting_enable) prepare_lighting();
  transform(l, a, out);
}

// Writes 0, 3 or 6 vertices to out and returns that number, so out needs room for 6.
u32 ge_clip_triangle(const ge_vertex& a, const ge_vertex& b, const ge_vertex& c, render_vertex* out) {
  const ge_vertex* v[3] = {&a, &b, &c};
  const bool inside[3] = {in_front(a), in_front(b), in_front(c)};
  if (inside[0] && inside[1] && inside[2]) {
    out[0] = a.r;
    out[1] = b.r;
    out[2] = c.r;
    return 3;
  }
  if (!inside[0] && !inside[1] && !inside[2]) {
    ++g_ge_stats.near_dropped;
    return 0;
  }
  ++g_ge_stats.near_clipped;
  render_vertex poly[4];
  int n = 0;
  // Walks the edges in order, which keeps the winding. With a and b inside, poly becomes a, b, the
  // crossing on b-c and the crossing on c-a, then splits into two triangles sharing a.
  for (int e = 0; e < 3; ++e) {
    const int f = (e + 1) % 3;
    if (inside[e]) poly[n++] = v[e]->r;
    if (inside[e] != inside[f]) poly[n++] = crossing(*v[e], *v[f]);
  }
  u32 count = 0;
  for (int k = 2; k < n; ++k) {
    out[count++] = poly[0];
    out[count++] = poly[k - 1];
    out[count++] = poly[k];
  }
  // A flat triangle takes the colour of its last vertex c. Cutting can put another vertex last, so
  // c's colour is copied to all of them.
  if (g_ge.rs.shade_mode == 0) {
    for (u32 k = 0; k < count; ++k) out[k].color = c.r.color;
  }
  return count;
}

void ge_draw_prim(u32 kind, u32 count) {
  ge_registers& g = g_ge;
  if (g.vertex_addr == 0) return;
  const ge_vertex_layout l = ge_layout_from_type(g.vertex_type);
  if (l.position_offset < 0) return;
  // The address advance at the end uses this limited count as well.
  if (count > GE_MAX_VERTICES) count = GE_MAX_VERTICES;
  const u32 index_size = static_cast<u32>(COMPONENT_SIZE[(g.vertex_type >> 11) & 3]);
  const u32 stride = static_cast<u32>(l.stride);
  bool all_front = true;
  if (g.lighting_enable) prepare_lighting();
  for (u32 i = 0; i < count; ++i) {
    u32 number = i;
    if (index_size == 1) number = psp_load_u8(g.index_addr + i);
    if (index_size == 2) number = psp_load_u16(g.index_addr + i * 2);
    if (index_size == 4) number = psp_load_u32(g.index_addr + i * 4);
    transform(l, g.vertex_addr + number * stride, &s_work[i]);
    if (!in_front(s_work[i])) all_front = false;
  }
  const bool dump = ge_dump_active();
  const renderer_ops* ren = render_current();
  ren->set_trace(dump);
  if (dump) ge_dump_primitive(kind, count, s_work);
  if (all_front) {
    for (u32 i = 0; i < count; ++i) s_out[i] = s_work[i].r;
    ren->draw(kind, s_out, count, &g.rs);
  } else if (kind == GE_PRIM_TRIANGLES || kind == GE_PRIM_TRIANGLE_STRIP || kind == GE_PRIM_TRIANGLE_FAN) {
    u32 n = 0;
    const u32 step = kind == GE_PRIM_TRIANGLES ? 3 : 1;
    // Adding 2 to t avoids the underflow of count - 2 for short primitives. A strip of 5 vertices
    // gives 3 triangles; leftover vertices of a triangle list are ignored.
    for (u32 t = 0; t + 2 < count; t += step) {
      const ge_vertex& a = kind == GE_PRIM_TRIANGLE_FAN ? s_work[0] : s_work[t];
      n += ge_clip_triangle(a, s_work[t + 1], s_work[t + 2], s_clipped + n);
    }
    // Cut strips and fans are drawn as separate triangles, since the new corners break the sharing
    // of vertices.
    if (n > 0) ren->draw(GE_PRIM_TRIANGLES, s_clipped, n, &g.rs);
  } else {
    // Other kinds are not cut: one vertex failing the near test drops the whole primitive.
    ++g_ge_stats.near_dropped;
  }
  // Moves on even if nothing was drawn, so a following primitive without a new address continues
  // from here. Indexed draws advance only the index address.
  if (index_size != 0) {
    g.index_addr += count * index_size;
  } else {
    g.vertex_addr += count * stride;
  }
}
