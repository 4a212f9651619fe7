// Where a straight segment from S to T first passes through the stage: three walks over the
// cells of the segment's x/z box, each testing every polygon once against the segment
// shortened to the crossing found so far. They differ in the grid and in which polygons may
// stop the segment. Game thread only; they use the map's tested-polygon list.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

namespace sm = shape_math;

constexpr u32 SURFACE_PASSED = 0x20 | 0x40;
constexpr u32 STATE_EXCLUDES_4000 = 0x2;
constexpr u32 MASK_4000 = 0x4000;

// The walks' frame: the triangle vectors V0, V1, V2, N at +0 to +63, the crossing X at +64, the
// surface table or the exclusion mask at +80; s0 map, s1 S, s2 the polygon, s3 the output
// point, s4 the hit word, s5 the column (x), s6 the row (z), s7 the list cursor; saved at +96.
constexpr u32 SW_FRAME = 144;
constexpr u32 SW_TRIANGLE = 0, SW_NORMAL = 48, SW_CROSSING = 64, SW_SPARE = 80;

// The polygon's vertices and normal as vectors, with the fourth words the walk uses.
void fill_triangle(u32 triangle, u32 polygon, f32 vertex_w, f32 normal_w) {
  for (u32 i = 0; i < 4; ++i) {
    const u32 from = polygon + COLLISION_POLYGON_V0 + 12 * i;
    sm::store(triangle + 16 * i,
              {psp_load_float(from), psp_load_float(from + 4), psp_load_float(from + 8), i == 3 ? normal_w : vertex_w});
  }
}

u32 block(u32 k) { return psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + k); }

}  // namespace

constexpr kit::frame_layout SEGMENT_WALK_FRAME{
    SW_FRAME, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_S4, 112}, {R_S5, 116}, {R_S6, 120}, {R_S7, 124},
         {R_RA, 128}}};

// The walk over the map's cell range, column by column and row by row, the bounds read again at
// each step. AT_ROW, AT_COLUMN, AT_NEXT_ROW and AT_RESULT place the walk's registered pieces
// (or nothing); CELL_LIST is the grid's cell-list routine; STEP tests the polygon in s2 and goes
// to `next_polygon` to skip it. N numbers the calls.
#define SEGMENT_WALK(N, AT_ROW, AT_COLUMN, AT_NEXT_ROW, AT_RESULT, CELL_LIST, STEP) \
  kit::reg(R_S5) = block(0);                                                      \
  if (kit::reg(R_S5) > block(2)) goto result;                                     \
  AT_ROW                                                                          \
  row:                                                                            \
  kit::reg(R_S6) = block(1);                                                      \
  if (block(3) < kit::reg(R_S6)) goto next_row;                                   \
  cell:                                                                           \
  kit::reg(R_A0) = kit::reg(R_S0);                                                \
  kit::reg(R_A1) = kit::reg(R_S5);                                                \
  kit::reg(R_A2) = kit::reg(R_S6);                                                \
  KIT_CALL_NOADDR(N##0, CELL_LIST);                                               \
  for (kit::reg(R_S7) = kit::reg(R_V0); psp_load_u32(kit::reg(R_S7)) != COLLISION_CELL_LIST_END; \
       kit::reg(R_S7) += 4) {                                                     \
    kit::reg(R_S2) = psp_load_u32(kit::reg(R_S7));                                \
    STEP                                                                          \
  next_polygon:;                                                                  \
  }                                                                               \
  AT_COLUMN                                                                       \
  kit::reg(R_S6) += 1;                                                            \
  if (kit::reg(R_S6) <= block(3)) goto cell;                                      \
  AT_NEXT_ROW                                                                     \
  next_row:                                                                       \
  kit::reg(R_S5) += 1;                                                            \
  if (kit::reg(R_S5) <= block(2)) goto row;                                       \
  result:                                                                         \
  AT_RESULT                                                                       \
  kit::reg(R_V0) = kit::reg(R_S4) != 0 ? 1 : 0

#define SEGMENT_TESTED_CONTAINS(N)                      \
  kit::reg(R_A0) = kit::reg(R_S0);                      \
  kit::reg(R_A1) = kit::reg(R_S2);                      \
  KIT_CALL_NOADDR(N, collision_tested_contains);        \
  if ((kit::reg(R_V0) & 0xFF) == 1) goto next_polygon

// The crossing of the plane by the segment from S to the output point, in X, and whether X lies
// in the triangle: v0 not 0 when both hold.
#define SEGMENT_CROSSING(N)                                   \
  kit::reg(R_A0) = kit::reg(R_S0);                            \
  kit::reg(R_A1) = kit::reg(R_S3);                            \
  kit::reg(R_A2) = kit::reg(R_S1);                            \
  kit::reg(R_A3) = kit::reg(R_SP) + SW_NORMAL;                \
  kit::reg(R_T0) = kit::reg(R_SP) + SW_TRIANGLE;              \
  kit::reg(R_T1) = kit::reg(R_SP) + SW_CROSSING;              \
  KIT_CALL_NOADDR(N##1, collision_segment_plane_cross);       \
  if (kit::reg(R_V0) != 0) {                                  \
    kit::reg(R_A0) = kit::reg(R_S0);                          \
    kit::reg(R_A1) = kit::reg(R_SP) + SW_CROSSING;            \
    kit::reg(R_A2) = kit::reg(R_SP) + SW_TRIANGLE;            \
    KIT_CALL_NOADDR(N##2, collision_point_in_triangle);       \
  }

#define SEGMENT_STOP()                                        \
  kit::reg(R_S4) = 1;                                         \
  sm::copy(kit::reg(R_S3), kit::reg(R_SP) + SW_CROSSING)

// The walks' common start after the cell range: output := T, the tested list emptied, no hit.
#define SEGMENT_WALK_START()                                  \
  sm::copy(kit::reg(R_S3), kit::reg(R_A2));                   \
  psp_store_u32(kit::reg(R_S0) + COLLISION_MAP_TESTED_COUNT, 0); \
  kit::reg(R_S4) = 0

// The ground walks' start: the frame, the cell range of the segment's box on the ground grid
// (none: result 0, the output untouched), then the common start. N numbers the call.
#define SEGMENT_GROUND_WALK_START(N)                       \
  KIT_FRAME_OPEN(SEGMENT_WALK_FRAME);                      \
  kit::reg(R_S0) = kit::reg(R_A0);                         \
  kit::reg(R_S1) = kit::reg(R_A1);                         \
  kit::reg(R_S3) = kit::reg(R_A3);                         \
  kit::reg(R_S2) = kit::reg(R_A2);                         \
  guest_regs.f[12] = 0.0f;                                 \
  KIT_CALL_NOADDR(N, collision_cell_range_main_grid);      \
  if ((kit::reg(R_V0) & 0xFF) == 0) {                      \
    kit::reg(R_V0) = 0;                                    \
    goto done;                                             \
  }                                                        \
  kit::reg(R_A2) = kit::reg(R_S2);                         \
  SEGMENT_WALK_START()

// 0x09c3de10 collision_segment_hit: a0 map, a1 S, a2 T, a3 the output point; v0 1 when a
// polygon of the ground grid stops the segment (output = the crossing nearest S), else 0
// (output = T, or untouched when the segment's box misses the grid).
KIT_ENTRIES(collision_segment_hit, inner(0x09c3e008));
KIT_BODY(collision_segment_hit) {
  KIT_BEGIN(collision_segment_hit);
  SEGMENT_GROUND_WALK_START(1);
  SEGMENT_WALK(2, , , , , collision_main_grid_cell_list,
               SEGMENT_TESTED_CONTAINS(3);
               fill_triangle(kit::reg(R_SP) + SW_TRIANGLE, kit::reg(R_S2), 1.0f, 0.0f);
               SEGMENT_CROSSING(4)
               if (kit::reg(R_V0) != 0) { SEGMENT_STOP(); }
               KIT_CALL_NOADDR_WITH(5, collision_tested_add, kit::reg(R_S0), kit::reg(R_S2)););
done:
  KIT_LABEL(0x09c3e008);  // the common return, v0 set
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c3e040 collision_segment_hit_open: collision_segment_hit where a polygon whose surface
// has flag 0x20 or 0x40 lets the segment pass.
KIT_ENTRIES(collision_segment_hit_open, inner(0x09c3e0f0), inner(0x09c3e268), inner(0x09c3e280), inner(0x09c3e294),
            inner(0x09c3e298));
KIT_BODY(collision_segment_hit_open) {
  KIT_BEGIN(collision_segment_hit_open);
  SEGMENT_GROUND_WALK_START(1);
  kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  psp_store_u32(kit::reg(R_SP) + SW_SPARE, psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE));
  SEGMENT_WALK(3, KIT_LABEL(0x09c3e0f0);, KIT_LABEL(0x09c3e268);, KIT_LABEL(0x09c3e280);, KIT_LABEL(0x09c3e294);,
               collision_main_grid_cell_list,
               SEGMENT_TESTED_CONTAINS(4);
               fill_triangle(kit::reg(R_SP) + SW_TRIANGLE, kit::reg(R_S2), 1.0f, 0.0f);
               KIT_CALL_NOADDR_WITH(5, collision_tested_add, kit::reg(R_S0), kit::reg(R_S2));
               SEGMENT_CROSSING(6)
               if (kit::reg(R_V0) != 0) {
                 const u32 surfaces = psp_load_u32(kit::reg(R_SP) + SW_SPARE);
                 const u32 flags = psp_load_u8(surfaces + 4 * psp_load_u8(kit::reg(R_S2) + COLLISION_POLYGON_SURFACE));
                 if ((flags & SURFACE_PASSED) == 0) { SEGMENT_STOP(); }
               });
done:
  KIT_LABEL(0x09c3e298);  // the common return, v0 set
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c3e2d0 collision_contact_segment_hit: a0 map, a1 S, a2 T, a3 the output point, t0 the
// exclusion mask; v0 1 when a polygon of the contact grid whose flags share no bit with the
// mask stops the segment (output = the crossing nearest S), or when an end lies outside the
// contact grid (output = that end, S tested first); else 0 (output = T).
KIT_ENTRIES(collision_contact_segment_hit, inner(0x09c3e3c4), inner(0x09c3e52c), inner(0x09c3e544),
            inner(0x09c3e55c), inner(0x09c3e560));
KIT_BODY(collision_contact_segment_hit) {
  KIT_BEGIN(collision_contact_segment_hit);
  KIT_FRAME_OPEN(SEGMENT_WALK_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  psp_store_u32(kit::reg(R_SP) + SW_SPARE, kit::reg(R_T0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, collision_point_in_contact_grid);
  if ((kit::reg(R_V0) & 0xFF) != 1) {
    sm::copy(kit::reg(R_S3), kit::reg(R_S1));
    kit::reg(R_V0) = 1;
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, collision_point_in_contact_grid);
  if ((kit::reg(R_V0) & 0xFF) != 1) {
    sm::copy(kit::reg(R_S3), kit::reg(R_S2));
    kit::reg(R_V0) = 1;
    goto done;
  }
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & STATE_EXCLUDES_4000) != 0)
    psp_store_u32(kit::reg(R_SP) + SW_SPARE, (psp_load_u32(kit::reg(R_SP) + SW_SPARE) | MASK_4000) & 0xFFFF);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S2);
  guest_regs.f[12] = 0.0f;
  KIT_CALL_NOADDR(3, collision_cell_range_second_grid);
  kit::reg(R_A2) = kit::reg(R_S2);
  SEGMENT_WALK_START();
  SEGMENT_WALK(4, KIT_LABEL(0x09c3e3c4);, KIT_LABEL(0x09c3e52c);, KIT_LABEL(0x09c3e544);, KIT_LABEL(0x09c3e55c);,
               collision_second_grid_cell_list,
               if ((psp_load_u16(kit::reg(R_S2) + COLLISION_POLYGON_FLAGS) & psp_load_u32(kit::reg(R_SP) + SW_SPARE)) != 0)
                   goto next_polygon;
               SEGMENT_TESTED_CONTAINS(5);
               fill_triangle(kit::reg(R_SP) + SW_TRIANGLE, kit::reg(R_S2), 0.0f, 0.0f);
               SEGMENT_CROSSING(6)
               if (kit::reg(R_V0) != 0) { SEGMENT_STOP(); }
               KIT_CALL_NOADDR_WITH(7, collision_tested_add, kit::reg(R_S0), kit::reg(R_S2)););
done:
  KIT_LABEL(0x09c3e560);  // the common return, v0 set
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
