// Which ground polygon lies under a point and how high it is: the orientation and
// point-in-triangle tests in the x/z plane, and the two floor-height queries over the ground
// grid's cell of the point. The queries only read the map, so they may run between walks.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/floor_accept.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

namespace fa = floor_accept;

u32 f32_bits(f32 f) {
  u32 b;
  __builtin_memcpy(&b, &f, 4);
  return b;
}

// e(A, B, P) = (B.x - A.x)(P.z - A.z) - (P.x - A.x)(B.z - A.z), where the first product becomes
// the second when their bit patterns, read as unsigned integers, round to floats one apart
// (in practice: the same float), so points on an edge and collinear corners give exactly 0.
f32 edge_value(u32 a, u32 b, u32 p) {
  const f32 ax = psp_load_float(a), az = psp_load_float(a + 4);
  f32 first = (psp_load_float(b) - ax) * (psp_load_float(p + 4) - az);
  const f32 second = (psp_load_float(p) - ax) * (psp_load_float(b + 4) - az);
  const f32 fp = static_cast<f32>(f32_bits(first));
  const f32 fq = static_cast<f32>(f32_bits(second));
  if (fp == fq + 1.0f) first = second;
  if (fp == fq - 1.0f) first = second;
  return first - second;
}

constexpr f32 FLOOR_WINDOW = 50.0f;   // how far above the point a floor may still be chosen
constexpr u32 FLOOR_CANDIDATES = 5;

// The floor queries' frame: the 2D points of floor_accept at +0 to +63, the candidate heights at
// +64 and the heights within the window at +96 (five floats each).
constexpr u32 FLOOR_HEIGHTS = 64, FLOOR_LOW_HEIGHTS = 96;

}  // namespace

// 0x09c3a220 collision_cross_xz: a0 A, a1 B, a2 P (x, z); f0 the edge value e(A, B, P).
KIT_BODY(collision_cross_xz) {
  KIT_ENTER(collision_cross_xz);
  guest_regs.f[0] = edge_value(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2));
  KIT_RETURN();
}

// 0x09c39a20 collision_point_in_triangle_xz: a0-a2 the corners, a3 P, f12 their orientation;
// v0 1 inside a triangle of negative orientation, 2 inside one of positive (or NaN)
// orientation, 0 outside or degenerate. Edges count as inside.
KIT_BODY(collision_point_in_triangle_xz) {
  KIT_ENTER(collision_point_in_triangle_xz);
  const f32 orientation = guest_regs.f[12];
  const u32 corners[3] = {kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2)};
  const u32 p = kit::reg(R_A3);
  kit::reg(R_V0) = 0;
  if (orientation != 0.0f) {
    const bool negative = orientation < 0.0f;
    bool inside = true;
    for (u32 i = 0; i < 3 && inside; ++i) {
      const f32 e = edge_value(corners[i], corners[(i + 1) % 3], p);
      inside = negative ? !(e > 0.0f) : !(e < 0.0f);
    }
    if (inside) kit::reg(R_V0) = negative ? 1 : 2;
  }
  KIT_RETURN();
}

// 0x09c3da00 collision_floor_height_below: a0 map, a1 point; f0 the ground height under it:
// of up to five accepted polygons of its ground cell, the only one, else the highest not more
// than 50.0 above the point, else the lowest; the point's y when there is none. Never -0.0.
// The map in s0, the point in s1, the list cursor in s2, the candidate count in s3, the
// polygon in s4, the orientation in f20 (160-byte frame: s0 +128 .. s4 +144, ra +148, f20 +152).
constexpr kit::frame_layout COLLISION_FLOOR_HEIGHT_BELOW_FRAME{
    160, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_RA, 148}}};
KIT_ENTRIES(collision_floor_height_below);
KIT_BODY(collision_floor_height_below) {
  KIT_BEGIN(collision_floor_height_below);
  KIT_FRAME_OPEN(COLLISION_FLOOR_HEIGHT_BELOW_FRAME);
  psp_store_float(kit::reg(R_SP) + 152, guest_regs.f[20]);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_float(kit::reg(R_SP) + FLOOR_HEIGHTS, psp_load_float(kit::reg(R_S1) + 4));
  kit::reg(R_S3) = 0;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(2, collision_cell_for_point);
    kit::reg(R_S2) = kit::reg(R_V0);
    fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S1));
    for (; psp_load_u32(kit::reg(R_S2)) != COLLISION_CELL_LIST_END; kit::reg(R_S2) += 4) {
      kit::reg(R_S4) = psp_load_u32(kit::reg(R_S2));
      FLOOR_ACCEPT(3)
      if (kit::reg(R_V0) == 1 && kit::reg(R_S3) < FLOOR_CANDIDATES) {
        psp_store_float(kit::reg(R_SP) + FLOOR_HEIGHTS + 4 * kit::reg(R_S3), fa::plane_height(kit::reg(R_S4), kit::reg(R_S1)));
        kit::reg(R_S3) += 1;
      }
    }
  }
  {
    const u32 heights = kit::reg(R_SP) + FLOOR_HEIGHTS;
    const u32 low = kit::reg(R_SP) + FLOOR_LOW_HEIGHTS;
    const u32 n = kit::reg(R_S3);
    f32 result = psp_load_float(heights);
    if (n >= 2) {
      const f32 limit = psp_load_float(kit::reg(R_S1) + 4) + FLOOR_WINDOW;
      u32 m = 0;
      for (u32 i = 0; i < n; ++i) {
        const f32 h = psp_load_float(heights + 4 * i);
        if (h <= limit) psp_store_float(low + 4 * m++, h);
      }
      if (m != 0) {
        result = psp_load_float(low);
        for (u32 i = 1; i < m; ++i) {
          if (psp_load_float(low + 4 * i) > result) result = psp_load_float(low + 4 * i);
        }
      } else {
        for (u32 i = 1; i < n; ++i) {
          if (psp_load_float(heights + 4 * i) < result) result = psp_load_float(heights + 4 * i);
        }
      }
    }
    guest_regs.f[0] = result == -0.0f ? 0.0f : result;
  }
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 152);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr u32 SURFACE_FLAG_20 = 0x20;
}  // namespace

// 0x09c397d8 collision_floor_height_at: a0 map, a1 where the height goes, a2 point; v0 1 when
// an accepted polygon of the point's ground cell has surface flag 0x20, the last such one's
// height stored (a stored zero of either sign ends as +0.0). The map in s0, the height's
// address in s1, the point in s5, the list cursor in s2, the found flag in s3, the polygon in
// s4, the orientation in f20, the height in f21 (160-byte frame: s0 +128 .. s5 +148, ra +152,
// f20 +156, f21 +120).
constexpr kit::frame_layout COLLISION_FLOOR_HEIGHT_AT_FRAME{
    160, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_S5, 148}, {R_RA, 152}}};
KIT_ENTRIES(collision_floor_height_at);
KIT_BODY(collision_floor_height_at) {
  KIT_BEGIN(collision_floor_height_at);
  KIT_FRAME_OPEN(COLLISION_FLOOR_HEIGHT_AT_FRAME);
  psp_store_float(kit::reg(R_SP) + 156, guest_regs.f[20]);
  psp_store_float(kit::reg(R_SP) + 120, guest_regs.f[21]);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S5) = kit::reg(R_A2);
  kit::reg(R_S3) = 0;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S5);
  KIT_CALL_NOADDR(1, collision_point_in_grid);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S5);
    KIT_CALL_NOADDR(2, collision_cell_for_point);
    kit::reg(R_S2) = kit::reg(R_V0);
    fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S5));
    for (; psp_load_u32(kit::reg(R_S2)) != COLLISION_CELL_LIST_END; kit::reg(R_S2) += 4) {
      kit::reg(R_S4) = psp_load_u32(kit::reg(R_S2));
      FLOOR_ACCEPT(3)
      if (kit::reg(R_V0) == 1) {
        guest_regs.f[21] = fa::plane_height(kit::reg(R_S4), kit::reg(R_S5));
        kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
        KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
        {
          const u32 surfaces = psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE);
          const u32 entry = surfaces + 4 * psp_load_u8(kit::reg(R_S4) + COLLISION_POLYGON_SURFACE);
          if ((psp_load_u8(entry) & SURFACE_FLAG_20) != 0) {
            psp_store_float(kit::reg(R_S1), guest_regs.f[21]);
            kit::reg(R_S3) = 1;
          }
        }
      }
    }
  }
  if (psp_load_float(kit::reg(R_S1)) == -0.0f) psp_store_u32(kit::reg(R_S1), 0);
  kit::reg(R_V0) = kit::reg(R_S3);
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 156);
  guest_regs.f[21] = psp_load_float(kit::reg(R_SP) + 120);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
