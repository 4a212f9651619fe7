/*
 * Checks the vertex pipeline from guest memory to its output, in two ways. The decoding, blending,
 * lighting and projection tests write one vertex at VERTEX_ADDR, set registers in g_ge and read
 * back what ge_transform_vertex produced. The clipping and addressing tests run ge_draw_prim with
 * a recording renderer installed and look at the calls gathered in s_draws, the counters in
 * g_ge_stats and the address registers. Registers and s_draws are shared state that carries over
 * between the steps of one test, so later expectations may rest on earlier assignments. Most
 * inputs are chosen to give exact binary fractions, which is why floats are mostly compared with
 * plain equality.
 */
#include "host/graphics/ge_vertex.h"

#include <cmath>
#include <vector>

#include "host/graphics/ge_test_support.h"

namespace {

using namespace ge_test;

// A renderer that records what it is asked to draw.
struct draw_call {
  u32 kind;
  std::vector<render_vertex> vertices;
};
// One entry per draw call, in order. SetUp empties it, and a test that draws several times clears
// it in between so that index 0 is the newest call.
std::vector<draw_call> s_draws;

// Copies the vertices, so a record stays valid after the pipeline reuses its static work arrays
// for the next primitive.
void capture_draw(u32 kind, const render_vertex* v, u32 count, const ge_render_state*) {
  s_draws.push_back({kind, std::vector<render_vertex>(v, v + count)});
}
void nothing() {}
void no_target(u32, u32, u32) {}
int ready() { return 0; }
void no_stats(render_stats* out) { *out = {}; }
void no_trace(bool) {}
// The initialisers follow the member order of renderer_ops. The ready function returns 0, which
// means able to draw, and the last member may be null because capture is optional.
const renderer_ops CAPTURE = {"capture", ready, nothing, no_target, capture_draw, no_stats, no_trace, nothing, nullptr};

// Each component has its own bit field in the vertex type, so these constants combine with a plain
// OR: texture from bit 0, colour from 2, normal from 5, position from 7, weights from 9 and index
// from 11.
constexpr u32 TC_U8 = 1, TC_U16 = 2, TC_FLOAT = 3;
constexpr u32 COL_565 = 4 << 2, COL_5551 = 5 << 2, COL_4444 = 6 << 2, COL_8888 = 7 << 2;
constexpr u32 NRM_S8 = 1 << 5, NRM_S16 = 2 << 5, NRM_FLOAT = 3 << 5;
constexpr u32 POS_S8 = 1 << 7, POS_S16 = 2 << 7, POS_FLOAT = 3 << 7;
constexpr u32 WT_U8 = 1 << 9, WT_FLOAT = 3 << 9;
constexpr u32 IDX_U16 = 2 << 11;
constexpr u32 THROUGH = 1u << 23;
// The field holds the count minus one, so weights(3) stores 2 at bit 14 and weights(1) adds
// nothing. Zero must not be passed: it wraps and sets all the higher bits too. The same goes for
// morphs.
inline u32 weights(u32 n) { return (n - 1) << 14; }
inline u32 morphs(u32 n) { return (n - 1) << 18; }

class GeVertex : public GeFixture {
 protected:
  void SetUp() override {
    GeFixture::SetUp();
    s_draws.clear();
    render_use(&CAPTURE);
  }
  // Transforms the vertex at VERTEX_ADDR with the given type.
  ge_vertex transform(u32 vt) {
    // The type is needed twice: the transform reads the current registers, and it is also handed
    // the layout worked out from the type.
    g_ge.vertex_type = vt;
    ge_vertex out;
    ge_transform_vertex(ge_layout_from_type(vt), VERTEX_ADDR, &out);
    return out;
  }
};

void store_floats(u32 at, std::initializer_list<f32> values) {
  for (f32 f : values) {
    psp_store_float(at, f);
    at += 4;
  }
}

// Offsets are rounded up to the component's own size and the whole vertex to its largest
// alignment. In the second case the uv takes bytes 0-1, the colour 2-3 and the position 4-6, and
// the 7 bytes become 8 because the 16-bit colour needs even addresses. With morphing the stride
// spans all copies: 3 x 6 = 18.
TEST_F(GeVertex, LayoutPlacesEachComponentAtItsAlignment) {
  struct Case {
    const char* name;
    u32 vt;
    ge_vertex_layout expect;  // weights, count, size, tex, colour, normal, position, vertex size, stride, morphs
  };
  const Case CASES[] = {
      {"float position", POS_FLOAT, {0, 0, 1, -1, -1, -1, 0, 12, 12, 1}},
      {"u8 uv, 565, s8 position", TC_U8 | COL_565 | POS_S8, {0, 0, 1, 0, 2, -1, 4, 8, 8, 1}},
      // 3 weight bytes, uv floats at 4, colour at 12, s16 normal at 16, position at 24 -> 36.
      {"everything", WT_U8 | weights(3) | TC_FLOAT | COL_8888 | NRM_S16 | POS_FLOAT, {0, 3, 1, 4, 12, 16, 24, 36, 36, 1}},
      {"float weights, s16 position", WT_FLOAT | weights(2) | POS_S16, {0, 2, 4, -1, -1, -1, 8, 16, 16, 1}},
      {"u16 uv, s16 position", TC_U16 | POS_S16, {0, 0, 1, -1 + 1, -1, -1, 4, 10, 10, 1}},
      {"three morphs", POS_S16 | morphs(3), {0, 0, 1, -1, -1, -1, 0, 6, 18, 3}},
      {"no position", COL_8888, {0, 0, 1, -1, 0, -1, -1, 4, 4, 1}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const ge_vertex_layout l = ge_layout_from_type(c.vt);
    EXPECT_EQ(l.weight_count, c.expect.weight_count);
    EXPECT_EQ(l.weight_size, c.expect.weight_size);
    EXPECT_EQ(l.tex_offset, c.expect.tex_offset);
    EXPECT_EQ(l.color_offset, c.expect.color_offset);
    EXPECT_EQ(l.normal_offset, c.expect.normal_offset);
    EXPECT_EQ(l.position_offset, c.expect.position_offset);
    // Without a position the layout is unusable, so its sizes are not part of what is checked.
    if (l.position_offset >= 0) {
      EXPECT_EQ(l.vertex_size, c.expect.vertex_size);
      EXPECT_EQ(l.stride, c.expect.stride);
    }
    EXPECT_EQ(l.morph_count, c.expect.morph_count);
  }
}

// The clip coordinates equal the decoded position only because the matrices are identity. Colour
// bytes are little-endian: 0x00, 0xF8 is 0xF800, where only the five blue bits are set, and these
// widen to 0xFF. A vertex without colour comes out as opaque white here.
TEST_F(GeVertex, DecodesEveryPositionTextureAndColourFormat) {
  struct Case {
    const char* name;
    u32 vt;
    std::vector<u8> bytes;
    f32 x, y, z, u, v;
    u32 color;
  };
  const Case CASES[] = {
      // s8 64 = 0.5, -128 = -1; u8 128 = 1.0.
      {"u8 uv, s8 position", TC_U8 | POS_S8, {128, 64, 64, 0x80, 0}, 0.5f, -1.0f, 0.0f, 1.0f, 0.5f, 0xFFFFFFFF},
      // u16 16384 = 0.5, s16 -16384 = -0.5.
      {"u16 uv, s16 position", TC_U16 | POS_S16, {0x00, 0x40, 0x00, 0x80, 0x00, 0xC0, 0x00, 0x40, 0, 0},
       -0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0xFFFFFFFF},
      {"565 blue", COL_565 | POS_S8, {0x00, 0xF8, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0xFFFF0000},
      {"5551 red opaque", COL_5551 | POS_S8, {0x1F, 0x80, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0xFF0000FF},
      {"4444 red opaque", COL_4444 | POS_S8, {0x0F, 0xF0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0xFF0000FF},
      {"8888", COL_8888 | POS_S8, {0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0x44332211},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) psp_store_u8(VERTEX_ADDR + static_cast<u32>(i), c.bytes[i]);
    const ge_vertex out = transform(c.vt);
    EXPECT_EQ(out.clip[0], c.x);
    EXPECT_EQ(out.clip[1], c.y);
    EXPECT_EQ(out.clip[2], c.z);
    EXPECT_EQ(out.clip[3], 1.0f);
    EXPECT_EQ(out.r.u, c.u);
    EXPECT_EQ(out.r.v, c.v);
    EXPECT_EQ(out.r.color, c.color);
  }
  // Floats: uv (0.25, 0.75), position (1.5, -2, 0.5).
  store_floats(VERTEX_ADDR, {0.25f, 0.75f, 1.5f, -2.0f, 0.5f});
  // Float components are taken without the scaling by 128 or 32768 that the integer formats get.
  const ge_vertex f = transform(TC_FLOAT | POS_FLOAT);
  EXPECT_EQ(f.r.u, 0.25f);
  EXPECT_EQ(f.r.v, 0.75f);
  EXPECT_EQ(f.clip[0], 1.5f);
  EXPECT_EQ(f.clip[1], -2.0f);
  EXPECT_EQ(f.clip[2], 0.5f);
}

TEST_F(GeVertex, DecodesEveryNormalFormat) {
  // Texture generation from the unnormalised normal with s = nx, t = ny, q = 1 shows the normal.
  const f32 texgen[12] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  // Four groups of three: what x, y, z and the constant add to (s, t, q). The z group is zero, so
  // nz does not show in the result. The normal (-0.5, 0.25, 0) is not of unit length on purpose:
  // normalised it would give about (-0.89, 0.45).
  std::memcpy(g_ge.texgen, texgen, sizeof(texgen));
  g_ge.tex_map_mode = 1;
  g_ge.tex_proj_src = 3;
  struct Case {
    const char* name;
    u32 vt;
    std::vector<u8> bytes;
    f32 nx, ny;
  };
  // All three rows encode the same normal: 0xC0 is -64 / 128, 0xC000 is -16384 / 32768 and
  // 0xBF000000 is the float -0.5.
  const Case CASES[] = {
      {"s8", NRM_S8 | POS_S8, {0xC0, 0x20, 0x00, 0, 0, 0}, -0.5f, 0.25f},
      {"s16", NRM_S16 | POS_S16, {0x00, 0xC0, 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0, 0}, -0.5f, 0.25f},
      {"float", NRM_FLOAT | POS_FLOAT, {0, 0, 0, 0xBF, 0, 0, 0x80, 0x3E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       -0.5f, 0.25f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) psp_store_u8(VERTEX_ADDR + static_cast<u32>(i), c.bytes[i]);
    const ge_vertex out = transform(c.vt);
    EXPECT_EQ(out.r.u, c.nx);
    EXPECT_EQ(out.r.v, c.ny);
  }
}

TEST_F(GeVertex, ThroughModeTakesIntegersAsTheyAre) {
  // u8 uv 128 -> 128 texels; s16 x -5, y 7, z 0xFFFF read unsigned.
  const u8 bytes[] = {128, 3, 0xFB, 0xFF, 0x07, 0x00, 0xFF, 0xFF};
  // The uv fills bytes 0-1, so the 16-bit position starts at byte 2 without padding.
  for (u32 i = 0; i < sizeof(bytes); ++i) psp_store_u8(VERTEX_ADDR + i, bytes[i]);
  const ge_vertex out = transform(TC_U8 | POS_S16 | THROUGH);
  EXPECT_EQ(out.r.u, 128.0f);
  EXPECT_EQ(out.r.v, 3.0f);
  EXPECT_EQ(out.r.x, -5);
  EXPECT_EQ(out.r.y, 7);
  // Read as signed, like x and y, the same bits would give -1.
  EXPECT_EQ(out.r.z, 65535.0f);
  EXPECT_EQ(out.r.q, 0.0f);
  EXPECT_EQ(out.r.fog, 1.0f);
  EXPECT_EQ(out.r.color, 0xFFFFFFFFu);  // material ambient when the vertex carries no colour
}

TEST_F(GeVertex, MorphWeightsBlendPositionButNotColour) {
  // Two copies of {colour, float position}, 16 bytes apart.
  psp_store_u32(VERTEX_ADDR, 0xFF0000FF);
  store_floats(VERTEX_ADDR + 4, {4, 8, 0});
  psp_store_u32(VERTEX_ADDR + 16, 0xFF00FF00);
  store_floats(VERTEX_ADDR + 20, {8, 0, 4});
  // Blending happens before the transform, and identity matrices let the blended position through
  // to clip unchanged.
  g_ge.morph[0] = 0.25f;
  g_ge.morph[1] = 0.75f;
  const ge_vertex out = transform(COL_8888 | POS_FLOAT | morphs(2));
  EXPECT_EQ(out.clip[0], 7.0f);  // 0.25 x 4 + 0.75 x 8
  EXPECT_EQ(out.clip[1], 2.0f);  // 0.25 x 8
  EXPECT_EQ(out.clip[2], 3.0f);  // 0.75 x 4
  // The colour of the first copy is kept whole, although the second copy has the larger weight.
  EXPECT_EQ(out.r.color, 0xFF0000FFu);
}

TEST_F(GeVertex, SkinningSumsTheWeightedBones) {
  // A bone is 12 floats with its translation in the last three, so bone 1 starts at 12 and its y
  // translation is at 12 + 10. The remaining elements are identity, which leaves (1, 1, 1)
  // unrotated.
  g_ge.bones[9] = 10.0f;        // bone 0 moves x by 10
  g_ge.bones[12 + 10] = 20.0f;  // bone 1 moves y by 20
  struct Case {
    const char* name;
    u32 vt;
    std::vector<u8> weight_bytes;
    u32 position_at;
    f32 x, y;
  };
  // The float position must start at a multiple of 4: two byte weights are padded to offset 4,
  // while two float weights end at 8.
  const Case CASES[] = {
      // 0.5 x (11, 1, 1) + 0.5 x (1, 21, 1) = (6, 11, 1)
      {"float weights", WT_FLOAT | weights(2) | POS_FLOAT, {0, 0, 0, 0x3F, 0, 0, 0, 0x3F}, 8, 6.0f, 11.0f},
      // u8 64 = 0.5 each
      {"u8 weights", WT_U8 | weights(2) | POS_FLOAT, {64, 64, 0, 0}, 4, 6.0f, 11.0f},
      // only bone 1 with weight 1 (128 / 128): (1, 21, 1)
      {"zero weight skipped", WT_U8 | weights(2) | POS_FLOAT, {0, 128, 0, 0}, 4, 1.0f, 21.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.weight_bytes.size(); ++i) psp_store_u8(VERTEX_ADDR + static_cast<u32>(i), c.weight_bytes[i]);
    store_floats(VERTEX_ADDR + c.position_at, {1, 1, 1});
    const ge_vertex out = transform(c.vt);
    EXPECT_EQ(out.clip[0], c.x);
    EXPECT_EQ(out.clip[1], c.y);
    EXPECT_EQ(out.clip[2], 1.0f);
  }
}

// The stages build on each other: each changes only some registers and keeps the light and
// material left by the one before, so their order matters.
TEST_F(GeVertex, LightingTerms) {
  store_floats(VERTEX_ADDR, {0, 0, 1, 0, 0, 0});  // float normal (0, 0, 1), position origin
  const u32 vt = NRM_FLOAT | POS_FLOAT;
  g_ge.lighting_enable = 1;
  // No light: ambient light x material ambient + emissive:
  // (64/255)(128/255) + 16/255 = 0.18873 -> x 255 + 0.5 = 48.6 -> 48.
  g_ge.ambient_light = 0xFF404040;
  g_ge.mat_ambient = 0xFF808080;
  g_ge.mat_emissive = 0x101010;
  EXPECT_EQ(transform(vt).r.color, 0xFF303030u);

  // A directional light along the normal: full diffuse.
  g_ge.ambient_light = 0xFF000000;
  g_ge.mat_emissive = 0;
  // Red is the low byte, so the white light on this material can only light the red channel. With
  // ambient light black and no emission, that channel shows the light's share alone.
  g_ge.mat_diffuse = 0x0000FF;
  ge_light& l = g_ge.light[0];
  l.enable = 1;
  l.kind = 0;
  l.pos[2] = 2.0f;
  l.diffuse = 0xFFFFFF;
  EXPECT_EQ(transform(vt).r.color, 0xFF0000FFu);

  // A point light 2 away with linear attenuation 1: attenuation 1/2 -> 127.5 + 0.5 = 128.
  l.kind = 1;
  // The light stays at z = 2, now a position instead of a direction, so the distance is 2 and the
  // factor 1 / (1 x 2).
  l.att[1] = 1.0f;
  EXPECT_EQ(transform(vt).r.color, 0xFF000080u);

  // A spot light whose cone does not reach the vertex gives nothing.
  l.kind = 2;
  l.dir[0] = 1.0f;  // pointing sideways: L . S = 0 below the cutoff
  l.spot_cutoff = 0.5f;
  EXPECT_EQ(transform(vt).r.color, 0xFF000000u);
}

class GeClip : public GeVertex {
 protected:
  // Three float-position vertices; identity transforms give clip = (x, y, z, 1), so a vertex lies
  // behind the near plane when z < -1.
  void draw(u32 kind, std::initializer_list<f32> xyz) {
    u32 at = VERTEX_ADDR;
    u32 n = 0;
    // The list must hold whole triples; a leftover value would carry the iterator past the end
    // without ever equalling it.
    for (auto it = xyz.begin(); it != xyz.end(); it += 3, ++n) {
      // Vertex n gets red n x 0x40, so an interpolated colour tells where along an edge a vertex
      // was made. From n = 4 on, the value would spill into green.
      psp_store_u32(at, 0xFF000000u | n * 0x40);
      store_floats(at + 4, {it[0], it[1], it[2]});
      at += 16;
    }
    g_ge.vertex_type = COL_8888 | POS_FLOAT;
    // Set again for every draw, because ge_draw_prim advances it.
    g_ge.vertex_addr = VERTEX_ADDR;
    g_ge.rs.shade_mode = 1;
    // With scale 1, w = 1 and no offsets, screen positions equal clip x and y.
    g_ge.vp_scale[0] = g_ge.vp_scale[1] = 1.0f;
    ge_draw_prim(kind, n);
  }
};

TEST_F(GeClip, NearPlaneSplitsOrDropsTriangles) {
  draw(GE_PRIM_TRIANGLES, {0, 0, 0, 1, 0, 0, 0, 1, -3});
  ASSERT_EQ(s_draws.size(), 1u);
  EXPECT_EQ(s_draws[0].kind, GE_PRIM_TRIANGLES);
  // The order is v0, v1, then the crossing on v1 -> v2, which is why index 2 is examined below.
  ASSERT_EQ(s_draws[0].vertices.size(), 6u);  // one behind: a quad, two triangles
  // The crossing on v1 -> v2: t = (0 + 1) / ((0 + 1) - (-3 + 1)) = 1/3, so (2/3, 1/3).
  const render_vertex& c = s_draws[0].vertices[2];
  EXPECT_FLOAT_EQ(c.fx, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(c.fy, 1.0f / 3.0f);
  EXPECT_EQ(c.color, 0xFF000055u);  // 0x40 + (0x80 - 0x40) / 3 + 0.5
  EXPECT_EQ(g_ge_stats.near_clipped, 1u);

  s_draws.clear();
  draw(GE_PRIM_TRIANGLES, {0, 0, 0, 1, 0, -3, 0, 1, -3});
  ASSERT_EQ(s_draws.size(), 1u);
  EXPECT_EQ(s_draws[0].vertices.size(), 3u);  // two behind: one triangle

  s_draws.clear();
  draw(GE_PRIM_TRIANGLE_STRIP, {0, 0, -5, 1, 0, -3, 0, 1, -3});
  EXPECT_TRUE(s_draws.empty());
  // Still 1 after three draws: a triangle that is merely cut does not count as dropped.
  EXPECT_EQ(g_ge_stats.near_dropped, 1u);
}

// One vertex behind is enough, whether it is the second (sprite) or the first (line). Neither
// primitive is shortened at the plane, and each counts once.
TEST_F(GeClip, SpritesAndLinesWithAVertexBehindAreDroppedWhole) {
  draw(GE_PRIM_SPRITES, {0, 0, 0, 1, 1, -3});
  draw(GE_PRIM_LINES, {0, 0, -3, 1, 1, 0});
  EXPECT_TRUE(s_draws.empty());
  EXPECT_EQ(g_ge_stats.near_dropped, 2u);
}

TEST_F(GeClip, FlatShadingGivesEveryClippedVertexTheLastColour) {
  // The vertices are written by hand here because draw() would switch the shade mode back to 1.
  g_ge.rs.shade_mode = 0;
  u32 at = VERTEX_ADDR;
  const f32 pos[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, -3}};
  for (u32 n = 0; n < 3; ++n, at += 16) {
    psp_store_u32(at, 0xFF000000u | n * 0x40);
    store_floats(at + 4, {pos[n][0], pos[n][1], pos[n][2]});
  }
  g_ge.vertex_type = COL_8888 | POS_FLOAT;
  g_ge.vertex_addr = VERTEX_ADDR;
  ge_draw_prim(GE_PRIM_TRIANGLES, 3);
  ASSERT_EQ(s_draws.size(), 1u);
  // The last vertex is the one behind the plane. It is cut away, yet its colour, 2 x 0x40 = 0x80,
  // must reach all the output vertices, so it has to be applied independently of the
  // interpolation.
  for (const render_vertex& v : s_draws[0].vertices) EXPECT_EQ(v.color, 0xFF000080u);
}

TEST_F(GeVertex, AddressesAdvanceAndUnusableTypesDrawNothing) {
  g_ge.vertex_type = POS_S16 | THROUGH;
  g_ge.vertex_addr = VERTEX_ADDR;
  ge_draw_prim(GE_PRIM_SPRITES, 4);
  // Three 16-bit values make 6 bytes a vertex. The empty primitive that follows must leave the
  // address alone.
  EXPECT_EQ(g_ge.vertex_addr, VERTEX_ADDR + 4 * 6);
  ge_draw_prim(GE_PRIM_SPRITES, 0);
  EXPECT_EQ(g_ge.vertex_addr, VERTEX_ADDR + 4 * 6);

  // Indexed: the index address advances, the vertex address stays.
  g_ge.vertex_type = POS_S16 | THROUGH | IDX_U16;
  g_ge.vertex_addr = VERTEX_ADDR;
  g_ge.index_addr = VERTEX_ADDR + 0x1000;
  // The indices are reversed, so the first vertex drawn is vertex 1, which lies 6 bytes in. Had
  // the indices been ignored, its x would not be 255.
  psp_store_u16(VERTEX_ADDR + 0x1000, 1);
  psp_store_u16(VERTEX_ADDR + 0x1002, 0);
  psp_store_u16(VERTEX_ADDR + 6, 0x00FF);  // vertex 1 x = 255
  s_draws.clear();
  ge_draw_prim(GE_PRIM_SPRITES, 2);
  EXPECT_EQ(g_ge.index_addr, VERTEX_ADDR + 0x1004);
  EXPECT_EQ(g_ge.vertex_addr, VERTEX_ADDR);
  ASSERT_EQ(s_draws.size(), 1u);
  EXPECT_EQ(s_draws[0].vertices[0].x, 255);

  // No position, or no vertex address: nothing drawn, nothing advances.
  s_draws.clear();
  g_ge.vertex_type = COL_8888;
  ge_draw_prim(GE_PRIM_TRIANGLES, 3);
  g_ge.vertex_type = POS_S16;
  g_ge.vertex_addr = 0;
  ge_draw_prim(GE_PRIM_TRIANGLES, 3);
  EXPECT_TRUE(s_draws.empty());
  EXPECT_EQ(g_ge.vertex_addr, 0u);
  // Unchanged since the indexed draw, which moved it by 2 indices x 2 bytes.
  EXPECT_EQ(g_ge.index_addr, VERTEX_ADDR + 0x1004);
}

TEST_F(GeVertex, ScreenCoordinatesAreClampedNotWrapped) {
  store_floats(VERTEX_ADDR, {1e9f, -1e9f, 0});
  g_ge.vp_scale[0] = g_ge.vp_scale[1] = 1.0f;
  const ge_vertex out = transform(POS_FLOAT);
  EXPECT_EQ(out.r.x, 100000);
  EXPECT_EQ(out.r.y, -100000);
  // NaN and infinities through the projection: no undefined conversion.
  store_floats(VERTEX_ADDR, {1, 1e38f, 0});
  // x becomes NaN through the centre and y overflows to infinity, as 1e38 x 1e38 exceeds the float
  // range. Converting either to an integer is undefined in C++, so the clamp must come first; NaN
  // is expected to land on the lower bound.
  g_ge.vp_center[0] = std::nanf("");
  g_ge.vp_scale[1] = 1e38f;
  const ge_vertex bad = transform(POS_FLOAT);
  EXPECT_EQ(bad.r.x, -100000);
  EXPECT_EQ(bad.r.y, 100000);
}

TEST_F(GeVertex, ProjectionAndViewport) {
  // Position (1, 2, 3) with w = 2 (projection p15 = 2): q = 0.5; viewport scale (240, -136, 100)
  // centre (2048, 2048, 50), screen offset (2048 - 240, 2048 - 136).
  store_floats(VERTEX_ADDR, {1, 2, 3});
  // The other elements stay identity, so x, y and z reach clip space unchanged and only w doubles.
  g_ge.proj[15] = 2.0f;
  g_ge.vp_scale[0] = 240.0f;
  g_ge.vp_scale[1] = -136.0f;
  g_ge.vp_scale[2] = 100.0f;
  g_ge.vp_center[0] = g_ge.vp_center[1] = 2048.0f;
  g_ge.vp_center[2] = 50.0f;
  g_ge.screen_off_x = 2048.0f - 240.0f;
  g_ge.screen_off_y = 2048.0f - 136.0f;
  const ge_vertex out = transform(POS_FLOAT);
  EXPECT_EQ(out.r.fx, 360.0f);  // 0.5 x 1 x 240 + 240
  EXPECT_EQ(out.r.fy, 0.0f);    // 0.5 x 2 x -136 + 136
  // Depth gets the viewport scale and centre but no screen offset, unlike x and y.
  EXPECT_EQ(out.r.z, 200.0f);   // 0.5 x 3 x 100 + 50
  EXPECT_EQ(out.r.q, 0.5f);
}

}  // namespace
