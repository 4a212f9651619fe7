// The area's zones: the forwarders to the area object's zone table and count, and the zone that
// contains a point.
#include <bit>

#include "game/kit/prelude.h"

#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

f32& fpr(int n) { return guest_regs.f[n]; }

}  // namespace

// 0x088c7280 area_object_zone_table_get: a0 the manager; continues in the area object's slot 11
// with a1 the zone set, so its v0 (the first zone) is the result.
KIT_BODY(area_object_zone_table_get) {
  KIT_ENTER(area_object_zone_table_get);
  reg(R_A1) = psp_load_u32(reg(R_A0) + AREA_MANAGER_ZONE_SET);
  reg(R_A0) = psp_load_u32(reg(R_A0) + AREA_MANAGER_AREA_OBJECT);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_ZONE_TABLE));
}

// 0x088c7298 area_object_zone_count_get: a0 the manager; continues in the area object's slot 12
// with a1 the zone set, so its v0 (the zone count) is the result.
KIT_BODY(area_object_zone_count_get) {
  KIT_ENTER(area_object_zone_count_get);
  reg(R_A1) = psp_load_u32(reg(R_A0) + AREA_MANAGER_ZONE_SET);
  reg(R_A0) = psp_load_u32(reg(R_A0) + AREA_MANAGER_AREA_OBJECT);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_ZONE_COUNT));
}

// 0x088c72b0 area_zone_find: a0 the manager, a1 the point. v0 the first zone of the table that
// contains it, 0 when none: a circle or a strip, from its floor up to (not including) its top.
// s0 the manager, s1 the point, s2 the zone, s3 the index (a signed byte) across the calls; the
// strip's two ends are built at sp+32 and sp+48.
constexpr kit::frame_layout FRAME_OF_AREA_ZONE_FIND{64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(area_zone_find, inner(0x088c7300), inner(0x088c7408));
KIT_BODY(area_zone_find) {
  KIT_BEGIN(area_zone_find);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ZONE_FIND);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, area_object_zone_table_get);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, area_object_zone_count_get);
    reg(R_S3) = 0;
    if (kit::slt(0, kit::sext8(reg(R_V0)))) {
      do {
        KIT_LABEL(0x088c7300);  // the walk's head
        {
          const f32 y = psp_load_float(reg(R_S1) + 4);
          const f32 floor = psp_load_float(reg(R_S2) + AREA_ZONE_Y);
          reg(R_V0) = 0;  // the zone matches
          if (floor <= y && y < floor + psp_load_float(reg(R_S2) + AREA_ZONE_HEIGHT)) {
            const u32 shape = kit::sext16(psp_load_u16(reg(R_S2) + AREA_ZONE_SHAPE));
            if (shape == AREA_ZONE_CIRCLE) {
              const f32 dx = psp_load_float(reg(R_S1)) - psp_load_float(reg(R_S2) + AREA_ZONE_X);
              const f32 dz = psp_load_float(reg(R_S1) + 8) - psp_load_float(reg(R_S2) + AREA_ZONE_Z);
              const f32 r = psp_load_float(reg(R_S2) + AREA_ZONE_RADIUS);
              if (dx * dx + dz * dz <= r * r) reg(R_V0) = 1;
            } else if (shape == AREA_ZONE_STRIP) {
              reg(R_V0) = 2;  // asked of the resident sub-overlay below
            }
          }
        }
        if (reg(R_V0) == 2) {
          const u32 start = reg(R_SP) + 32, end = reg(R_SP) + 48;
          psp_store_float(start, psp_load_float(reg(R_S2) + AREA_ZONE_X));
          psp_store_float(start + 4, psp_load_float(reg(R_S2) + AREA_ZONE_Y));
          psp_store_float(start + 8, psp_load_float(reg(R_S2) + AREA_ZONE_Z));
          psp_store_float(start + 12, 0.0f);
          psp_store_float(end, psp_load_float(reg(R_S2) + AREA_ZONE_END_X));
          psp_store_float(end + 4, psp_load_float(reg(R_S2) + AREA_ZONE_END_Y));
          psp_store_float(end + 8, psp_load_float(reg(R_S2) + AREA_ZONE_END_Z));
          psp_store_float(end + 12, 0.0f);
          reg(R_A0) = reg(R_S1);
          reg(R_A1) = start;
          reg(R_A2) = end;
          fpr(12) = psp_load_float(reg(R_S2) + AREA_ZONE_HEIGHT);
          fpr(13) = psp_load_float(reg(R_S2) + AREA_ZONE_RADIUS);
          KIT_CALL_NOADDR(3, game_sub::strip_contains_point);
        }
        if (reg(R_V0) != 0) {
          reg(R_V0) = reg(R_S2);
          goto found;
        }
        reg(R_S3) = kit::sext8(reg(R_S3) + 1);
        reg(R_S2) = reg(R_S2) + AREA_ZONE_SIZE;
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(4, area_object_zone_count_get);
      } while (kit::slt(reg(R_S3), kit::sext8(reg(R_V0))));
    }
  }
  reg(R_V0) = 0;
found:
  KIT_LABEL(0x088c7408);  // the return, v0 the zone found or 0
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr f32 FAR_DISTANCE = 1.0e10f;
constexpr u32 VFPU_C000 = 0x00, VFPU_C010 = 0x01, VFPU_C020 = 0x02, VFPU_S030 = 0x03;
constexpr u32 VFPU_RSQ = 6, VFPU_SQRT = 7, VFPU_SAT1 = 13;

void store_vec(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

// (x, 0, z, 1) from the floats at +x_at and +z_at of `from`, built from f21 and f20.
void store_flat(u32 at, u32 from, u32 x_at, u32 z_at) {
  store_vec(at, psp_load_float(from + x_at), fpr(21), psp_load_float(from + z_at), fpr(20));
}

}  // namespace

// 0x088c7424 area_zone_nearest_id: a0 the manager, a2 the point. v0 the id of the zone nearest
// to it in the horizontal plane (a circle by its centre less its radius, anything else by the
// outline of its strip), 0 when none is nearer than 1e10; with no zone table the first id of
// the zone set's id list. s4 the manager, s3 the point, s2 the zone, s1 the id so far, s0 the
// index (a signed byte), f22 the best distance; the strip's vectors at sp+0, sp+16, sp+32.
constexpr kit::frame_layout FRAME_OF_AREA_ZONE_NEAREST_ID{96, {
    {R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S3, 60}, {R_S4, 64}, {R_RA, 68}, {kit::float_reg(20), 72},
    {kit::float_reg(21), 76}, {kit::float_reg(22), 80}}};
KIT_ENTRIES(area_zone_nearest_id, inner(0x088c74b8), inner(0x088c75a8));
KIT_BODY(area_zone_nearest_id) {
  KIT_BEGIN(area_zone_nearest_id);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ZONE_NEAREST_ID);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A2);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(1, area_object_zone_table_get);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) {
    const u32 list = AREA_ID_LIST_TABLE + 8 * psp_load_u32(reg(R_S4) + AREA_MANAGER_ZONE_SET);
    reg(R_V0) = psp_load_u16(psp_load_u32(list + AREA_ID_LIST_IDS));
    goto done;
  }
  fpr(22) = FAR_DISTANCE;
  fpr(21) = 0.0f;
  fpr(20) = 1.0f;
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(2, area_object_zone_count_get);
  if (!kit::slt(0, kit::sext8(reg(R_V0)))) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_S2) + AREA_ZONE_SHAPE));
  for (;;) {
    KIT_LABEL(0x088c74b8);  // the walk's head, v0 the zone's shape
    if (reg(R_V0) == AREA_ZONE_CIRCLE) {
      const f32 dx = psp_load_float(reg(R_S3)) - psp_load_float(reg(R_S2) + AREA_ZONE_X);
      const f32 dz = psp_load_float(reg(R_S3) + 8) - psp_load_float(reg(R_S2) + AREA_ZONE_Z);
      psp_vfpu_write_reg(VFPU_S030, std::bit_cast<u32>(dz * dz + dx * dx));
      psp_vfpu_vunary(VFPU_SQRT, VFPU_S030, VFPU_S030, 1);
      fpr(0) = std::bit_cast<f32>(psp_vfpu_read_reg(VFPU_S030)) -
               psp_load_float(reg(R_S2) + AREA_ZONE_RADIUS);
    } else {
      store_flat(reg(R_SP), reg(R_S3), 0, 8);
      store_flat(reg(R_SP) + 16, reg(R_S2), AREA_ZONE_X, AREA_ZONE_Z);
      store_flat(reg(R_SP) + 32, reg(R_S2), AREA_ZONE_END_X, AREA_ZONE_END_Z);
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_SP);
      reg(R_A2) = reg(R_SP) + 16;
      reg(R_A3) = reg(R_SP) + 32;
      fpr(12) = psp_load_float(reg(R_S2) + AREA_ZONE_RADIUS);
      KIT_CALL_NOADDR(3, strip_outline_distance);
    }
    if (fpr(0) < fpr(22)) {
      fpr(22) = fpr(0);
      reg(R_S1) = psp_load_u16(reg(R_S2) + AREA_ZONE_ID);
    }
    reg(R_S0) = kit::sext8(reg(R_S0) + 1);
    reg(R_S2) = reg(R_S2) + AREA_ZONE_SIZE;
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(4, area_object_zone_count_get);
    if (!kit::slt(reg(R_S0), kit::sext8(reg(R_V0)))) break;
    reg(R_V0) = kit::sext16(psp_load_u16(reg(R_S2) + AREA_ZONE_SHAPE));
  }
  reg(R_V0) = reg(R_S1);
done:
  KIT_LABEL(0x088c75a8);  // the return, v0 the id
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c75d4 strip_outline_distance: a1 the point P, a2 the strip's start A, a3 its end B, f12
// the half width. f0 the distance from P to the nearest edge of the rectangle around the strip,
// inside or out. The corners at sp+16 (A + N), sp+32 (A - N), sp+48 (B + N), sp+64 (B - N), the
// half-width normal N at sp+0, the closest points (not read) at sp+80; s0 the point, f20..f22
// the first three edge distances.
constexpr kit::frame_layout STRIP_OUTLINE_DISTANCE_FRAME{128, {
    {R_S0, 96}, {R_RA, 100}, {kit::float_reg(20), 104}, {kit::float_reg(21), 108}, {kit::float_reg(22), 112}}};
KIT_ENTRIES(strip_outline_distance, inner(0x088c771c));
KIT_BODY(strip_outline_distance) {
  KIT_BEGIN(strip_outline_distance);
  KIT_FRAME_OPEN(STRIP_OUTLINE_DISTANCE_FRAME);
  reg(R_S0) = reg(R_A1);
  {
    const u32 n = reg(R_SP), c1 = n + 16, c2 = n + 32, c3 = n + 48, c4 = n + 64;
    psp_vfpu_lv_q(VFPU_C000, reg(R_A2));
    psp_vfpu_lv_q(VFPU_C010, reg(R_A3));
    psp_vfpu_vsub(VFPU_C020, VFPU_C000, VFPU_C010, 4);
    psp_vfpu_vdot(VFPU_S030, VFPU_C020, VFPU_C020, 4);
    if (std::bit_cast<f32>(psp_vfpu_read_reg(VFPU_S030)) == 0.0f) {
      psp_vfpu_write_reg(VFPU_S030, 0);
    } else {
      psp_vfpu_vunary(VFPU_RSQ, VFPU_S030, VFPU_S030, 1);
    }
    psp_vfpu_vscl(VFPU_C020, VFPU_C020, VFPU_S030, 4);
    psp_vfpu_vunary(VFPU_SAT1, VFPU_C020, VFPU_C020, 4);
    psp_vfpu_sv_q(VFPU_C020, n);
    const f32 w = fpr(12);
    const f32 ux = psp_load_float(n), uy = psp_load_float(n + 4), uz = psp_load_float(n + 8);
    store_vec(n, -uz * w, uy * w, ux * w, 0.0f * w);
    reg(R_A0) = c1;
    reg(R_A1) = reg(R_A2);
    reg(R_A2) = n;
    const u32 a = reg(R_A1), b = reg(R_A3);
    KIT_CALL_NOADDR(1, vec4_add);
    for (u32 i = 0; i < 16; i += 4)
      psp_store_float(c2 + i, psp_load_float(a + i) - psp_load_float(n + i));
    reg(R_A0) = c3;
    reg(R_A1) = b;
    reg(R_A2) = n;
    KIT_CALL_NOADDR(2, vec4_add);
    for (u32 i = 0; i < 16; i += 4)
      psp_store_float(c4 + i, psp_load_float(b + i) - psp_load_float(n + i));
  }
  reg(R_A0) = reg(R_SP) + 80;
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_sub::point_segment_distance);
  fpr(20) = fpr(0);
  reg(R_A0) = reg(R_SP) + 80;
  reg(R_A1) = reg(R_SP) + 48;
  reg(R_A2) = reg(R_SP) + 64;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_sub::point_segment_distance);
  fpr(21) = fpr(0);
  reg(R_A0) = reg(R_SP) + 80;
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_SP) + 48;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(5, game_sub::point_segment_distance);
  fpr(22) = fpr(0);
  reg(R_A0) = reg(R_SP) + 80;
  reg(R_A1) = reg(R_SP) + 32;
  reg(R_A2) = reg(R_SP) + 64;
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x088c7714, game_sub::point_segment_distance);  // resumes at 0x088c771c
  {
    // the minimum of the four, f0 the fourth; a comparison with a NaN fails.
    f32 m = fpr(20);
    if (fpr(21) < m) m = fpr(21);
    if (fpr(22) < m) m = fpr(22);
    if (fpr(0) < m) m = fpr(0);
    fpr(0) = m;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
