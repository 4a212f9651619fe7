// Point queries over the ground grid's cell of a point: the floor height chosen within a range,
// the ceiling over a point with its attribute, and whether a flag-0x10 floor lies under it.
// Their pieces are entries of their own (loop heads, the selection, the exits), so the state
// between them lives in guest registers and the frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/floor_accept.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/ground_contact.h"

namespace game::game_sub {
namespace {

namespace fa = floor_accept;

constexpr u32 SURFACE_SKIPPED = 0x20 | 0x40, SURFACE_ENDS_SCAN = 0x80, SURFACE_FLAG_10 = 0x10;
constexpr u32 PROBE_CANDIDATES = 5;
constexpr f32 PROBE_DEFAULT_RANGE = 100.0f;

// The frame of the three: the 2D points at +0 to +63, the candidates at +64 and the accepted
// heights at +96 (five floats each), the limit at +116, the result at +120; s0 +128 (map), s1
// +132 (point), s2 +136 (reference point, or the height's address), s3 +140 (list cursor, then
// the index), s4 +144 (polygon, then the accepted count), s5 +148 (candidates, or found), s6
// +152 (surface table, or the attribute's address), ra +156, f20 +160.
constexpr u32 PQ_FRAME = 176;
constexpr u32 PQ_HEIGHTS = 64, PQ_ACCEPTED = 96, PQ_LIMIT = 116, PQ_RESULT = 120;

f32 frame_f(u32 offset) { return psp_load_float(kit::reg(R_SP) + offset); }
void set_frame_f(u32 offset, f32 v) { psp_store_float(kit::reg(R_SP) + offset, v); }

}  // namespace

constexpr kit::frame_layout POINT_QUERY_FRAME{
    PQ_FRAME, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_S5, 148}, {R_S6, 152}, {R_RA, 156}}};
#define POINT_QUERY_FRAME_OPEN()                               \
  KIT_FRAME_OPEN(POINT_QUERY_FRAME);                           \
  psp_store_float(kit::reg(R_SP) + 160, guest_regs.f[20])
#define POINT_QUERY_FRAME_CLOSE()                              \
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 160);     \
  KIT_FRAME_CLOSE()

// The surface table through the area manager, into v0; N numbers the call.
#define POINT_QUERY_SURFACES(N)                                                                \
  kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));                               \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR)); \
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE)

// 0x09c3fb70 collision_probe_a: a0 map, a1 point, a2 a reference point or 0; f0 the floor
// height: of up to five upward candidates (surfaces 0x20 and 0x40 left out, one with 0x80
// ending the scan as the only one), the only one, else the highest up to the range above the
// point (the reference point's height difference, or 100.0), else the lowest; the point's y
// without a candidate. Never -0.0.
KIT_ENTRIES(collision_probe_a, inner(0x09c3fc14), inner(0x09c3fe74), inner(0x09c3feec), inner(0x09c3ff58),
            inner(0x09c3ffac), inner(0x09c3ffec));
KIT_BODY(collision_probe_a) {
  KIT_BEGIN(collision_probe_a);
  POINT_QUERY_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  set_frame_f(PQ_HEIGHTS, psp_load_float(kit::reg(R_S1) + 4));
  kit::reg(R_S5) = 0;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  if ((kit::reg(R_V0) & 0xFF) != 1) goto selection;
  POINT_QUERY_SURFACES(2);
  kit::reg(R_S6) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, collision_cell_for_point);
  kit::reg(R_S3) = kit::reg(R_V0);
  fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S1));
  KIT_LABEL(0x09c3fc14);  // the scan over the cell list (cursor s3, candidates s5)
scan:
  if (psp_load_u32(kit::reg(R_S3)) == COLLISION_CELL_LIST_END) goto selection;
  kit::reg(R_S4) = psp_load_u32(kit::reg(R_S3));
  FLOOR_ACCEPT(4)
  if (kit::reg(R_V0) == 1 && kit::reg(R_S5) < PROBE_CANDIDATES) {
    const f32 h = fa::plane_height(kit::reg(R_S4), kit::reg(R_S1));
    const u32 flags = psp_load_u8(kit::reg(R_S6) + 4 * psp_load_u8(kit::reg(R_S4) + COLLISION_POLYGON_SURFACE));
    if ((flags & SURFACE_SKIPPED) == 0) {
      if ((flags & SURFACE_ENDS_SCAN) != 0) {
        set_frame_f(PQ_HEIGHTS, h);
        kit::reg(R_S5) = 1;
        goto selection;
      }
      set_frame_f(PQ_HEIGHTS + 4 * kit::reg(R_S5), h);
      kit::reg(R_S5) += 1;
    }
  }
  kit::reg(R_S3) += 4;
  goto scan;
selection:
  KIT_LABEL(0x09c3fe74);  // the selection among the s5 candidates
  set_frame_f(PQ_RESULT, frame_f(PQ_HEIGHTS));
  if (kit::as_signed(kit::sext8(kit::reg(R_S5))) < 2) goto finish;
  {
    const f32 y = psp_load_float(kit::reg(R_S1) + 4);
    const f32 range = kit::reg(R_S2) != 0 ? (psp_load_float(kit::reg(R_S2) + 4) - y) : PROBE_DEFAULT_RANGE;
    set_frame_f(PQ_LIMIT, y + (range < 0.0f ? -range : range));
  }
  kit::reg(R_S3) = 0;
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x09c3feec);  // the heights within the range (index s3, accepted s4)
accept:
  if (kit::reg(R_S3) < kit::reg(R_S5)) {
    if (frame_f(PQ_HEIGHTS + 4 * kit::reg(R_S3)) <= frame_f(PQ_LIMIT)) {
      set_frame_f(PQ_ACCEPTED + 4 * kit::reg(R_S4), frame_f(PQ_HEIGHTS + 4 * kit::reg(R_S3)));
      kit::reg(R_S4) += 1;
    }
    kit::reg(R_S3) += 1;
    goto accept;
  }
  if (kit::reg(R_S4) == 0) goto lowest;
  set_frame_f(PQ_RESULT, frame_f(PQ_ACCEPTED));
  kit::reg(R_S3) = 1;
  KIT_LABEL(0x09c3ff58);  // the highest accepted height (index s3)
highest:
  if (kit::reg(R_S3) < kit::reg(R_S4)) {
    if (frame_f(PQ_ACCEPTED + 4 * kit::reg(R_S3)) > frame_f(PQ_RESULT))
      set_frame_f(PQ_RESULT, frame_f(PQ_ACCEPTED + 4 * kit::reg(R_S3)));
    kit::reg(R_S3) += 1;
    goto highest;
  }
  goto finish;
lowest:
  set_frame_f(PQ_RESULT, frame_f(PQ_HEIGHTS));
  kit::reg(R_S3) = 1;
  KIT_LABEL(0x09c3ffac);  // the lowest of all candidates (index s3)
lowest_loop:
  if (kit::reg(R_S3) < kit::reg(R_S5)) {
    if (frame_f(PQ_HEIGHTS + 4 * kit::reg(R_S3)) < frame_f(PQ_RESULT))
      set_frame_f(PQ_RESULT, frame_f(PQ_HEIGHTS + 4 * kit::reg(R_S3)));
    kit::reg(R_S3) += 1;
    goto lowest_loop;
  }
finish:
  KIT_LABEL(0x09c3ffec);  // the result, never -0.0
  guest_regs.f[0] = frame_f(PQ_RESULT) == 0.0f ? 0.0f : frame_f(PQ_RESULT);
  POINT_QUERY_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c400d0 collision_point_query: a0 map, a1 point, a2 the height out, a3 the
// CollisionAttribute out; v0 1 when a downward polygon of the point's ground cell holds it, the
// last such one's height and attribute written. The height is never left -0.0.
KIT_ENTRIES(collision_point_query, inner(0x09c40150), inner(0x09c40368), inner(0x09c4036c));
KIT_BODY(collision_point_query) {
  KIT_BEGIN(collision_point_query);
  POINT_QUERY_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S6) = kit::reg(R_A3);
  kit::reg(R_S5) = 0;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  if ((kit::reg(R_V0) & 0xFF) != 1) goto scan_done;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, collision_cell_for_point);
  kit::reg(R_S3) = kit::reg(R_V0);
  fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S1));
  KIT_LABEL(0x09c40150);  // the scan (cursor s3, found s5)
scan:
  if (psp_load_u32(kit::reg(R_S3)) == COLLISION_CELL_LIST_END) goto scan_done;
  kit::reg(R_S4) = psp_load_u32(kit::reg(R_S3));
  FLOOR_HOLDS(3, < 0.0f)
  if (kit::reg(R_V0) == 1) {
    psp_store_float(kit::reg(R_S2), fa::plane_height(kit::reg(R_S4), kit::reg(R_S1)));
    psp_store_u8(kit::reg(R_S6), psp_load_u8(kit::reg(R_S4)));
    psp_store_u8(kit::reg(R_S6) + GROUND_CONTACT_SECOND_SURFACE, psp_load_u8(kit::reg(R_S4) + COLLISION_POLYGON_SECOND_SURFACE));
    psp_store_u16(kit::reg(R_S6) + GROUND_CONTACT_FLAGS, psp_load_u16(kit::reg(R_S4) + COLLISION_POLYGON_FLAGS));
    kit::reg(R_S5) = 1;
  }
  kit::reg(R_S3) += 4;
  goto scan;
scan_done:
  KIT_LABEL(0x09c40368);  // the out float read
  guest_regs.f[0] = psp_load_float(kit::reg(R_S2));
  KIT_LABEL(0x09c4036c);  // its zero normalised, the result
  if (guest_regs.f[0] == 0.0f) psp_store_u32(kit::reg(R_S2), 0);
  kit::reg(R_V0) = kit::reg(R_S5);
  POINT_QUERY_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c411a8 point_over_flag10_floor: a0 the map of the grid test, a1 point; v0 1 when an upward
// polygon of the point's ground cell (always of the map behind COLLISION_MAP_PTR) holds it with
// surface flag 0x10.
KIT_ENTRIES(point_over_flag10_floor, inner(0x09c4121c), inner(0x09c41424), inner(0x09c41428));
KIT_BODY(point_over_flag10_floor) {
  KIT_BEGIN(point_over_flag10_floor);
  POINT_QUERY_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S5) = 0;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  if ((kit::reg(R_V0) & 0xFF) != 1) goto leave;
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, collision_cell_for_point);
  kit::reg(R_S3) = kit::reg(R_V0);
  fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S1));
  KIT_LABEL(0x09c4121c);  // the scan (cursor s3, found s5)
scan:
  if (psp_load_u32(kit::reg(R_S3)) == COLLISION_CELL_LIST_END) goto result;
  kit::reg(R_S4) = psp_load_u32(kit::reg(R_S3));
  FLOOR_ACCEPT(3)
  if (kit::reg(R_V0) == 1) {
    POINT_QUERY_SURFACES(4);
    if ((psp_load_u8(kit::reg(R_V0) + 4 * psp_load_u8(kit::reg(R_S4) + COLLISION_POLYGON_SURFACE)) & SURFACE_FLAG_10) != 0)
      kit::reg(R_S5) = 1;
  }
  kit::reg(R_S3) += 4;
  goto scan;
result:
  KIT_LABEL(0x09c41424);  // the result from the found flag
  kit::reg(R_V0) = kit::reg(R_S5) != 0 ? 1 : 0;
  KIT_LABEL(0x09c41428);  // return
leave:
  if (kit::reg(R_V0) != 1) kit::reg(R_V0) = 0;
  POINT_QUERY_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
