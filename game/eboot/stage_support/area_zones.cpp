// The area's zones: the forwarders to the area object's zone table and count, and the zone that
// contains a point.
#include "game/kit/prelude.h"

#include "game/eboot/stage_support/area_manager.h"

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
KIT_ENTRIES(area_zone_find, inner(0x088c7300), inner(0x088c7408));
KIT_BODY(area_zone_find) {
  KIT_BEGIN(area_zone_find);
  kit::frame_open(64);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_S3, 12);
  kit::save(R_RA, 16);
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
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_RA, 16);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
