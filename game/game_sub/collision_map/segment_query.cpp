// Whether an actor's straight path from A to B passes through a polygon of the map: a walk over
// the contact-grid cells between A's cell and B's whose centres lie near the path's line,
// testing the ground-grid and contact-grid polygons listed at each centre; the first crossing
// in walk order ends it. Its pieces are entries of their own, so the walk's state lives in
// guest registers and the frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr u32 SURFACE_NOT_FLOOR = 0x20, SURFACE_MARKED = 0x80;
constexpr u32 SEEN_MAX = 10;

// The frame: the triangle V0, V1, V2, N at +0 to +63, the crossing X at +64, the cell centre K
// at +80, the direction at +96, the seen list at +112 (ten polygons) with its count at +152, the
// hit flag at +156, A's cell at +160/+164, the steps at +168/+172, the counts at +176/+180, the
// near limit at +184, best at +188, the exclusion mask at +192; s0 map, s1 actor, s2 A, s3 B,
// s4 the result quad, s5 i, s6 j, s7 the list cursor, fp the polygon, saved from +196, ra +232.
constexpr u32 SQ_FRAME = 240;
constexpr u32 SQ_TRIANGLE = 0, SQ_NORMAL = 48, SQ_CROSSING = 64, SQ_CENTRE = 80, SQ_DIR = 96, SQ_SEEN = 112,
              SQ_SEEN_COUNT = 152, SQ_HIT = 156, SQ_CELL_X = 160, SQ_CELL_Z = 164, SQ_STEP_X = 168,
              SQ_STEP_Z = 172, SQ_COUNT_X = 176, SQ_COUNT_Z = 180, SQ_NEAR = 184, SQ_BEST = 188, SQ_MASK = 192;

u32 sp() { return kit::reg(R_SP); }
u32 fw(u32 offset) { return psp_load_u32(sp() + offset); }
void set_fw(u32 offset, u32 v) { psp_store_u32(sp() + offset, v); }

Vec load3(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), 0.0f}; }
// (x, y, z, 0.0) of a point into a quad.
void store_point(u32 to, u32 from) { sm::store(to, load3(from)); }
f32 positive_zero(f32 v) { return v == 0.0f ? 0.0f : v; }

// A point's cell along one axis by the contact grid's scale.
u32 cell_of(u32 map, u32 point, u32 axis) {
  return kit::trunc_w(psp_load_float(point + 8 * axis) * psp_load_float(map + COLLISION_MAP_CONTACT_INV_X + 4 * axis));
}

// The walk's set-up once both ends lie inside both grids: the cells, steps and counts, the
// direction, the near limit, an empty seen list and no hit.
void start_walk(u32 map, u32 a, u32 b) {
  for (u32 axis = 0; axis < 2; ++axis) {
    const u32 from = cell_of(map, a, axis), to = cell_of(map, b, axis);
    const u32 delta = kit::sub(to, from);
    const bool down = kit::as_signed(delta) < 0;
    set_fw(SQ_CELL_X + 4 * axis, from);
    set_fw(SQ_STEP_X + 4 * axis, down ? 0xFFFFFFFF : 1);
    set_fw(SQ_COUNT_X + 4 * axis, kit::add(down ? kit::neg(delta) : delta, 1));
  }
  const Vec pa = load3(a), pb = load3(b);
  Vec dir = sm::normalise({pb.x - pa.x, 0.0f, pb.z - pa.z, 0.0f});
  dir.x = positive_zero(dir.x);
  dir.z = positive_zero(dir.z);
  sm::store(sp() + SQ_DIR, dir);
  const u32 grid = psp_load_u32(map + COLLISION_MAP_CONTACT_GRID);
  const u32 sx = psp_load_u32(grid + COLLISION_GRID_CELL_X), sz = psp_load_u32(grid + COLLISION_GRID_CELL_Z);
  const f32 fx = static_cast<f32>(sx);
  const f32 diagonal = __builtin_sqrtf(fx * fx + static_cast<f32>(kit::mul(sz, sz)));
  psp_store_float(sp() + SQ_NEAR, diagonal + static_cast<f32>(sx / 10) + static_cast<f32>(sz / 10));
  set_fw(SQ_SEEN_COUNT, 0);
  set_fw(SQ_HIT, 0);
}

// The centre K of cell (A's cell + step x i, A's cell + step z j) into the frame; true when it
// lies within the near limit of the path's line.
bool centre_near(u32 map, u32 a) {
  const u32 grid = psp_load_u32(map + COLLISION_MAP_CONTACT_GRID);
  f32 k[2];
  for (u32 axis = 0; axis < 2; ++axis) {
    const u32 index = axis == 0 ? kit::reg(R_S5) : kit::reg(R_S6);
    const u32 cell = kit::add(fw(SQ_CELL_X + 4 * axis), kit::mul(fw(SQ_STEP_X + 4 * axis), index));
    const u32 size = psp_load_u32(grid + COLLISION_GRID_CELL_X + 4 * axis);
    k[axis] = static_cast<f32>(kit::as_signed(cell)) * static_cast<f32>(size) + static_cast<f32>(size >> 1);
  }
  const Vec centre{k[0], 0.0f, k[1], 0.0f};
  sm::store(sp() + SQ_CENTRE, centre);
  const Vec dir = sm::load(sp() + SQ_DIR);
  const f32 ax = psp_load_float(a), az = psp_load_float(a + 8);
  f32 t = (ax - centre.x) * -dir.x - (az - centre.z) * dir.z;
  if (dir.x != 0.0f || dir.z != 0.0f) t = kit::div_s(t, dir.z * dir.z + dir.x * dir.x);
  const Vec foot{ax + t * dir.x, 0.0f, az + t * dir.z, 0.0f};
  return !(sm::length(sm::sub(centre, foot)) > psp_load_float(sp() + SQ_NEAR));
}

void fill_triangle(u32 polygon) {
  for (u32 i = 0; i < 4; ++i) sm::store(sp() + SQ_TRIANGLE + 16 * i, load3(polygon + COLLISION_POLYGON_V0 + 12 * i));
}

void seen_add(u32 polygon) {
  const u32 n = fw(SQ_SEEN_COUNT);
  if (n < SEEN_MAX) {
    set_fw(SQ_SEEN + 4 * n, polygon);
    set_fw(SQ_SEEN_COUNT, n + 1);
  }
}
bool seen_first(u32 polygon) { return fw(SQ_SEEN_COUNT) != 0 && fw(SQ_SEEN) == polygon; }

bool list_empty(u32 list) { return list == COLLISION_CELL_LIST_END || psp_load_u32(list) == COLLISION_CELL_LIST_END; }

bool kind_passes_marked(u32 kind) { return kind == 8 || kind == 14 || kind == 26 || kind == 34; }

}  // namespace

// The polygon in fp against the segment A to B (the frame's triangle and crossing): not
// crossing its plane puts it in the seen list; crossing inside the triangle ends the query with
// the crossing (best updated when nearer) and result 1; NEXT skips to the next polygon. N numbers
// the calls.
#define SEGMENT_QUERY_POLYGON(N, NEXT)                                        \
  if (seen_first(kit::reg(R_FP))) goto NEXT;                          \
  fill_triangle(kit::reg(R_FP));                                          \
  kit::reg(R_A0) = kit::reg(R_S0);                                        \
  kit::reg(R_A1) = kit::reg(R_S3);                                        \
  kit::reg(R_A2) = kit::reg(R_S2);                                        \
  kit::reg(R_A3) = kit::reg(R_SP) + SQ_NORMAL;                            \
  kit::reg(R_T0) = kit::reg(R_SP) + SQ_TRIANGLE;                          \
  kit::reg(R_T1) = kit::reg(R_SP) + SQ_CROSSING;                          \
  KIT_CALL_NOADDR(N##1, collision_segment_plane_cross);                   \
  if (kit::reg(R_V0) == 0) {                                              \
    seen_add(kit::reg(R_FP));                                             \
    goto NEXT;                                                        \
  }                                                                       \
  kit::reg(R_A0) = kit::reg(R_S0);                                        \
  kit::reg(R_A1) = kit::reg(R_SP) + SQ_CROSSING;                          \
  kit::reg(R_A2) = kit::reg(R_SP) + SQ_TRIANGLE;                          \
  KIT_CALL_NOADDR(N##2, collision_point_in_triangle);                     \
  if (kit::reg(R_V0) == 0) goto NEXT;                                 \
  {                                                                       \
    set_fw(SQ_HIT, 1);                                                    \
    const Vec x = sm::with_w(sm::load(kit::reg(R_SP) + SQ_CROSSING), 0.0f); \
    const f32 d = sm::length(sm::sub(load3(kit::reg(R_S2)), x));          \
    if (d < psp_load_float(kit::reg(R_SP) + SQ_BEST)) psp_store_float(kit::reg(R_SP) + SQ_BEST, d); \
    sm::store(kit::reg(R_S4), x);                                         \
    seen_add(kit::reg(R_FP));                                             \
    kit::reg(R_V0) = 1;                                                   \
    goto done;                                                            \
  }

// 0x09c403c0 collision_segment_query: a0 map, a1 the moving actor, a2 A, a3 B, t0 the result
// quad, t1 the exclusion mask (16 bits) of the contact-grid polygons; v0 1 with the first
// crossing in walk order (cells x outer, z inner; ground grid before contact grid) or the end
// that lies outside a grid in the quad, else 0 with (B, 0.0). A ground-grid polygon is passed
// when its surface has flag 0x20, or flag 0x80 for actors of kinds 8, 14, 26 and 34.
constexpr kit::frame_layout COLLISION_SEGMENT_QUERY_FRAME{
    SQ_FRAME, {{R_S0, 196}, {R_S1, 200}, {R_S2, 204}, {R_S3, 208}, {R_S4, 212}, {R_S5, 216}, {R_S6, 220}, {R_S7, 224},
         {R_FP, 228}, {R_RA, 232}}};
KIT_ENTRIES(collision_segment_query, inner(0x09c40928), inner(0x09c40934), inner(0x09c40bb4), inner(0x09c40e6c),
            inner(0x09c40e70), inner(0x09c40e98), inner(0x09c410dc), inner(0x09c410e0), inner(0x09c410fc),
            inner(0x09c4111c), inner(0x09c41164));
KIT_BODY(collision_segment_query) {
  KIT_BEGIN(collision_segment_query);
  KIT_FRAME_OPEN(COLLISION_SEGMENT_QUERY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  set_fw(SQ_MASK, kit::reg(R_T1) & 0xFFFF);
  psp_store_float(kit::reg(R_SP) + SQ_BEST, sm::length(sm::sub(load3(kit::reg(R_S3)), load3(kit::reg(R_S2)))));
  // Both ends inside the ground grid, then inside the contact grid; the first outside is the hit.
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  kit::reg(R_V1) = kit::reg(R_S2);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto end_outside;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(2, collision_point_in_grid);
  kit::reg(R_V1) = kit::reg(R_S3);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto end_outside;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(3, collision_point_in_contact_grid);
  kit::reg(R_V1) = kit::reg(R_S2);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto end_outside;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(4, collision_point_in_contact_grid);
  kit::reg(R_V1) = kit::reg(R_S3);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto end_outside;
  start_walk(kit::reg(R_S0), kit::reg(R_S2), kit::reg(R_S3));
  kit::reg(R_S5) = 0;
  KIT_LABEL(0x09c40928);  // one pass along z (i in s5)
pass:
  kit::reg(R_S6) = 0;
  if (kit::as_signed(fw(SQ_COUNT_Z)) < 1) goto outer_step;
  KIT_LABEL(0x09c40934);  // one cell (j in s6)
cell:
  if (!centre_near(kit::reg(R_S0), kit::reg(R_S2))) goto inner_step;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + SQ_CENTRE;
  KIT_CALL_NOADDR(5, collision_cell_for_point);
  kit::reg(R_S7) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  if (list_empty(kit::reg(R_S7))) goto contact_list;
  KIT_LABEL(0x09c40bb4);  // the ground-grid polygons (cursor s7)
ground_polygon:
  kit::reg(R_FP) = psp_load_u32(kit::reg(R_S7));
  kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  {
    const u32 flags = psp_load_u8(psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE) +
                                  4 * psp_load_u8(kit::reg(R_FP) + COLLISION_POLYGON_SURFACE));
    if ((flags & SURFACE_NOT_FLOOR) != 0) goto ground_next;
    if (kind_passes_marked(psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE)) && (flags & SURFACE_MARKED) != 0) goto ground_next;
  }
  SEGMENT_QUERY_POLYGON(8, ground_next)
ground_next:
  kit::reg(R_S7) += 4;
  if (psp_load_u32(kit::reg(R_S7)) != COLLISION_CELL_LIST_END) goto ground_polygon;
  KIT_LABEL(0x09c40e6c);  // on from the ground-grid polygons
  kit::reg(R_A0) = kit::reg(R_S0);
contact_list:
  KIT_LABEL(0x09c40e70);  // the contact-grid list of the same centre (map in a0)
  kit::reg(R_A1) = kit::reg(R_SP) + SQ_CENTRE;
  KIT_CALL_NOADDR(7, collision_contact_cell_for_point);
  kit::reg(R_S7) = kit::reg(R_V0);
  if (list_empty(kit::reg(R_S7))) goto inner_step;
  KIT_LABEL(0x09c40e98);  // the contact-grid polygons (cursor s7)
contact_polygon:
  kit::reg(R_FP) = psp_load_u32(kit::reg(R_S7));
  if ((psp_load_u16(kit::reg(R_FP) + COLLISION_POLYGON_FLAGS) & fw(SQ_MASK)) != 0) goto contact_next;
  SEGMENT_QUERY_POLYGON(9, contact_next)
contact_next:
  kit::reg(R_S7) += 4;
  if (psp_load_u32(kit::reg(R_S7)) != COLLISION_CELL_LIST_END) goto contact_polygon;
inner_step:
  KIT_LABEL(0x09c410dc);  // the next cell along z
  kit::reg(R_S6) += 1;
  KIT_LABEL(0x09c410e0);  // j against the count along z
  if (kit::as_signed(kit::reg(R_S6)) < kit::as_signed(fw(SQ_COUNT_Z))) goto cell;
outer_step:
  KIT_LABEL(0x09c410fc);  // the next pass along x
  kit::reg(R_S5) += 1;
  if (kit::as_signed(kit::reg(R_S5)) < kit::as_signed(fw(SQ_COUNT_X))) goto pass;
  KIT_LABEL(0x09c4111c);  // a free path: (B, 0.0), result 0
  store_point(kit::reg(R_S4), kit::reg(R_S3));
  kit::reg(R_V0) = 0;
  goto done;
end_outside:
  store_point(kit::reg(R_S4), kit::reg(R_V1));
  kit::reg(R_V0) = 1;
done:
  KIT_LABEL(0x09c41164);  // the common return, v0 set
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
