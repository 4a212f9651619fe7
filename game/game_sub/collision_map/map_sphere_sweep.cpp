// The sphere sweep through the map that the main executable uses as a push-out step: a sphere
// moved from a start to an end point stops at the first polygon in its way; every stop
// shortens the move for the polygons tested after it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

namespace sm = shape_math;

constexpr u32 STATE_EXCLUDES_4000 = 0x2;
constexpr u32 MASK_4000 = 0x4000;
constexpr u32 CONTACT_POLYGONS_MAX = 10;

// The frame: the SphereQuery at +16 (end, start, radius); s0 +64 (map), s1 +68 (start), s2
// +72 (out), s3 +76 (column), s4 +80 (row), s5 +84 (list cursor), s6 +88 (stops), s7 +92
// (mask), ra +96.
constexpr u32 MS_FRAME = 112;
constexpr u32 MS_QUERY = 16;

}  // namespace

// 0x09c3aaa8 collision_sphere_sweep: a0 map, a1 start, a2 end, a3 out, t0 exclusion mask, f12
// radius; v0 1 when a polygon stopped the sphere, the earliest stop's centre in out. The
// contact-polygon list keeps its first ten stops.
constexpr kit::frame_layout COLLISION_SPHERE_SWEEP_FRAME{
    MS_FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_S7, 92},
         {R_RA, 96}}};
KIT_ENTRIES(collision_sphere_sweep);
KIT_BODY(collision_sphere_sweep) {
  KIT_BEGIN(collision_sphere_sweep);
  KIT_FRAME_OPEN(COLLISION_SPHERE_SWEEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A3);
  kit::reg(R_S7) = kit::reg(R_T0);
  psp_store_float(kit::reg(R_SP) + MS_QUERY + 32, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + MS_QUERY;
  kit::reg(R_A3) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, segment_clip_to_grid_interior);
  if (kit::reg(R_V0) == 0xFFFFFFFF) {
    kit::reg(R_V0) = 0;
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + MS_QUERY;
  kit::reg(R_A2) = kit::reg(R_S1);
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + MS_QUERY + 32);
  KIT_CALL_NOADDR(2, collision_cell_range_second_grid);
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    kit::reg(R_V0) = 0;
    goto done;
  }
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & STATE_EXCLUDES_4000) != 0)
    kit::reg(R_S7) = (kit::reg(R_S7) | MASK_4000) & 0xFFFF;
  psp_store_u32(kit::reg(R_S0) + COLLISION_MAP_TESTED_COUNT, 0);
  psp_store_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT, 0);
  kit::reg(R_S6) = 0;
  sm::copy(kit::reg(R_SP) + MS_QUERY + 16, kit::reg(R_S1));
  for (kit::reg(R_S3) = psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK);
       kit::reg(R_S3) <= psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + 2); kit::reg(R_S3) += 1) {
    for (kit::reg(R_S4) = psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + 1);
         kit::reg(R_S4) <= psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + 3); kit::reg(R_S4) += 1) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = kit::reg(R_S3);
      kit::reg(R_A2) = kit::reg(R_S4);
      KIT_CALL_NOADDR(3, collision_second_grid_cell_list);
      for (kit::reg(R_S5) = kit::reg(R_V0); psp_load_u32(kit::reg(R_S5)) != COLLISION_CELL_LIST_END; kit::reg(R_S5) += 4) {
        if ((psp_load_u16(psp_load_u32(kit::reg(R_S5)) + COLLISION_POLYGON_FLAGS) & kit::reg(R_S7)) != 0) continue;
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));
        KIT_CALL_NOADDR(4, collision_tested_contains);
        if ((kit::reg(R_V0) & 0xFF) != 0) continue;
        if (kit::reg(R_S6) != 0) {
          kit::reg(R_A0) = kit::reg(R_S0);
          kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));
          kit::reg(R_A2) = kit::reg(R_S6) < CONTACT_POLYGONS_MAX ? kit::reg(R_S6) : CONTACT_POLYGONS_MAX;
          KIT_CALL_NOADDR(5, collision_contact_polygon_contains);
          if ((kit::reg(R_V0) & 0xFF) != 0) continue;
        }
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = kit::reg(R_S2);
        kit::reg(R_A2) = kit::reg(R_SP) + MS_QUERY;
        kit::reg(R_A3) = psp_load_u32(kit::reg(R_S5));
        KIT_CALL_NOADDR(6, collision_sweep_sphere_triangle);
        if ((kit::reg(R_V0) & 0xFF) != 0) {
          sm::copy(kit::reg(R_SP) + MS_QUERY, kit::reg(R_S2));
          if (kit::reg(R_S6) < CONTACT_POLYGONS_MAX)
            psp_store_u32(kit::reg(R_S0) + COLLISION_MAP_CONTACT_POLYGONS + 4 * kit::reg(R_S6), psp_load_u32(kit::reg(R_S5)));
          kit::reg(R_S6) += 1;
        }
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));
        KIT_CALL_NOADDR(7, collision_tested_add);
      }
    }
  }
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT) != 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
