// The actors' wall sweeps: once per frame an actor's collision sphere moves to the actor's new
// position, the wall polygons of the contact cells around it are gathered as contacts, the
// resolver pushes the actor out of them, and every pushing contact is recorded as a direction
// around the actor's yaw (and, for the narrow sweep, in the slot's contact list). Game thread
// only; a sweep uses the map's walk state from its start to its end.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game/game_sub/collision_map/wall_gather.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/collision_polygon.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;
namespace vi = eboot::vfpu_inline;

using wall_gather::WS_FLAG;
using wall_gather::WS_QUERY;
using wall_gather::WS_RELATIVE;
// GameActor.
// Surfaces.
constexpr u32 SURFACE_FRONT = 0x01, SURFACE_WALL_FLAG = 0x02;

// The yaw of a contact point seen from the actor, less the actor's yaw, in 16-bit units.
u32 relative_yaw(u32 actor, u32 point) {
  const f32 dx = psp_load_float(point) - psp_load_float(actor + GAME_ACTOR_POSITION);
  const f32 dz = psp_load_float(point + 8) - psp_load_float(actor + GAME_ACTOR_POSITION + 8);
  const f32 theta = vi::atan2(-dz, dx);
  const u32 yaw = kit::trunc_w(kit::div_s(theta * 65536.0f, 6.2831855f) + 0.5f) + 0x4000;
  return (yaw - psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
}

}  // namespace

// The surface flags of the polygon of resolved contact i (s3) into v0; N numbers the call.
#define WALL_SWEEP_SURFACE(N)                                                                               \
  kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));                                            \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));            \
  kit::reg(R_V0) = psp_load_u8(psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE) +          \
                               4 * psp_load_u8(psp_load_u32(kit::reg(R_S0) + COLLISION_MAP_CONTACT_POLYGONS + \
                                                            4 * kit::sext8(psp_load_u8(kit::reg(R_S0) +     \
                                                                COLLISION_MAP_ORDER + kit::reg(R_S3))))))

namespace {
u32 resolved_index(u32 i) { return kit::sext8(psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_ORDER + i)); }
u32 resolved_point(u32 i) { return kit::reg(R_S0) + COLLISION_MAP_CONTACTS + COLLISION_CONTACT_SIZE * resolved_index(i) + COLLISION_CONTACT_POINT; }
u32 resolved_polygon(u32 i) {
  return psp_load_u32(kit::reg(R_S0) + COLLISION_MAP_CONTACT_POLYGONS + 4 * resolved_index(i));
}
bool more_resolved(u32 i) { return kit::slt(i, kit::sext8(psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_RESOLVED_COUNT))); }
void set_wall_bit(u32 relative) {
  const u32 actor = kit::reg(R_S1);
  psp_store_u32(actor + GAME_ACTOR_LIFTED, psp_load_u32(actor + GAME_ACTOR_LIFTED) | (1u << (relative >> 11)));
}
u32 contact_list_entry(u32 k) {
  return kit::reg(R_S0) + ACTOR_CONTACT_LIST_SIZE * psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_TASK_SLOT) + ACTOR_CONTACT_LIST_ENTRY_SIZE * k;
}
}  // namespace

// 0x09c38aa8 actor_wall_sweep: a0 map, a1 start, a2 end, a3 exclusion mask, t0 actor, f12 radius.
// The 2 x 2 contact cells nearest the end; a polygon is skipped when its flags meet a3 & m, m
// 0x7FFF for an actor that actor_action_pair_test accepts, else 0xFFFF. Writes the slot's
// ActorContactList, a surface with flag 0x01 moved to its front.
KIT_ENTRIES(actor_wall_sweep);
KIT_BODY(actor_wall_sweep) {
  KIT_BEGIN(actor_wall_sweep);
  KIT_FRAME_OPEN(WALL_SWEEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_T0);
  kit::reg(R_S2) = kit::reg(R_A3);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S4) = kit::reg(R_A2);
  psp_store_float(kit::reg(R_SP) + WS_RELATIVE, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(1, collision_point_in_contact_grid);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto done;
  wall_gather::start_walk(kit::reg(R_S3), kit::reg(R_S4), psp_load_float(kit::reg(R_SP) + WS_RELATIVE), 1);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::actor_action_pair_test);
  kit::reg(R_S7) = kit::reg(R_V0) == 1 ? 0x7FFF : 0xFFFF;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + WS_QUERY;
  KIT_CALL_NOADDR(3, collision_cells_near_point);
  psp_store_u8(kit::reg(R_SP) + WS_FLAG, 0);
  WALL_SWEEP_GATHER(4, (kit::reg(R_V1) & kit::reg(R_S2) & kit::reg(R_S7)) != 0,
                    kit::reg(R_A3) = kit::reg(R_S1) + GAME_ACTOR_POSITION;
                    KIT_CALL_NOADDR(45, collision_sphere_triangle_contact_filtered), kit::reg(R_V0) != 0,
                    kit::reg(R_S1) + GAME_ACTOR_POSITION);
  psp_store_u16(contact_list_entry(0), 0);
  kit::reg(R_S7) = 0;
  for (kit::reg(R_S3) = 0; more_resolved(kit::reg(R_S3)); kit::reg(R_S3) += 1) {
    psp_store_u32(kit::reg(R_SP) + WS_RELATIVE, relative_yaw(kit::reg(R_S1), resolved_point(kit::reg(R_S3))));
    psp_store_u16(contact_list_entry(kit::reg(R_S7)), ACTOR_CONTACT_LIST_IN_USE);
    WALL_SWEEP_SURFACE(5);
    {
      const u32 entry = contact_list_entry(kit::reg(R_S7));
      const u32 polygon = resolved_polygon(kit::reg(R_S3));
      const bool front = (kit::reg(R_V0) & SURFACE_FRONT) != 0;
      if (front) psp_store_u16(entry, ACTOR_CONTACT_LIST_IN_USE | ACTOR_CONTACT_LIST_SURFACE_01);
      psp_store_u8(entry + ACTOR_CONTACT_LIST_SURFACE, psp_load_u8(polygon + COLLISION_POLYGON_SECOND_SURFACE));
      psp_store_u16(entry + ACTOR_CONTACT_LIST_DIRECTION, psp_load_u32(kit::reg(R_SP) + WS_RELATIVE));
      psp_store_u32(entry + ACTOR_CONTACT_LIST_PLANE, polygon + COLLISION_POLYGON_NORMAL);
      if (front && kit::reg(R_S7) != 0) {
        const u32 first = contact_list_entry(0);
        for (u32 k = 0; k < ACTOR_CONTACT_LIST_ENTRY_SIZE; k += 4) {
          const u32 w = psp_load_u32(first + k);
          psp_store_u32(first + k, psp_load_u32(entry + k));
          psp_store_u32(entry + k, w);
        }
      }
      kit::reg(R_S7) += 1;
    }
    set_wall_bit(psp_load_u32(kit::reg(R_SP) + WS_RELATIVE));
  }
  psp_store_u16(contact_list_entry(kit::reg(R_S7)), 0);
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c391c8 actor_wall_sweep_wide: as actor_wall_sweep over a block of cells sized by the
// sphere's diameter, skipping polygons whose flags meet a3; a pushing surface with flag 0x02
// raises the actor's wall-flag byte (+638). No contact list.
KIT_ENTRIES(actor_wall_sweep_wide);
KIT_BODY(actor_wall_sweep_wide) {
  KIT_BEGIN(actor_wall_sweep_wide);
  KIT_FRAME_OPEN(WALL_SWEEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_T0);
  kit::reg(R_S2) = kit::reg(R_A3);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S4) = kit::reg(R_A2);
  psp_store_float(kit::reg(R_SP) + WS_RELATIVE, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(1, collision_point_in_contact_grid);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto done;
  wall_gather::start_walk(kit::reg(R_S3), kit::reg(R_S4), psp_load_float(kit::reg(R_SP) + WS_RELATIVE), 1);
  {
    const u32 map = kit::reg(R_S0);
    const u32 grid = psp_load_u32(map + COLLISION_MAP_CONTACT_GRID);
    const f32 radius = psp_load_float(kit::reg(R_SP) + WS_QUERY + 32);
    const f32 inv = psp_load_u32(grid + COLLISION_GRID_CELL_Z) < psp_load_u32(grid + COLLISION_GRID_CELL_X)
                        ? psp_load_float(map + COLLISION_MAP_CONTACT_INV_Z)
                        : psp_load_float(map + COLLISION_MAP_CONTACT_INV_X);
    kit::reg(R_S5) = kit::trunc_w(inv * 2.0f * radius);
  }
  if (kit::reg(R_S5) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + WS_QUERY;
    KIT_CALL_NOADDR(2, collision_cells_near_point);
  } else {
    const u32 map = kit::reg(R_S0);
    const u32 grid = psp_load_u32(map + COLLISION_MAP_CONTACT_GRID);
    const u32 n = kit::reg(R_S5);
    const u32 h = kit::sra(n + 2, 1);
    for (u32 axis = 0; axis < 2; ++axis) {
      const f32 c = psp_load_float(kit::reg(R_SP) + WS_QUERY + 8 * axis);
      u32 first = kit::trunc_w(c * psp_load_float(map + COLLISION_MAP_CONTACT_INV_X + 4 * axis)) - h;
      if (kit::as_signed(first) < 0) first = 0;
      psp_store_u8(map + COLLISION_MAP_BLOCK + axis, first);
      psp_store_u8(map + COLLISION_MAP_BLOCK + 2 + axis, first + n + 1);
      const u32 last = psp_load_u32(grid + COLLISION_GRID_COUNT_X + 4 * axis) - 1;
      if (psp_load_u8(map + COLLISION_MAP_BLOCK + 2 + axis) >= last) psp_store_u8(map + COLLISION_MAP_BLOCK + 2 + axis, last);
    }
  }
  WALL_SWEEP_GATHER(3, (kit::reg(R_V1) & kit::reg(R_S2)) != 0,
                    kit::reg(R_A3) = kit::reg(R_S1) + GAME_ACTOR_POSITION;
                    KIT_CALL_NOADDR(35, collision_sphere_triangle_contact_filtered), kit::reg(R_V0) != 0,
                    kit::reg(R_S1) + GAME_ACTOR_POSITION);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_BYTE_638, 0);
  for (kit::reg(R_S3) = 0; more_resolved(kit::reg(R_S3)); kit::reg(R_S3) += 1) {
    psp_store_u32(kit::reg(R_SP) + WS_RELATIVE, relative_yaw(kit::reg(R_S1), resolved_point(kit::reg(R_S3))));
    WALL_SWEEP_SURFACE(4);
    if ((kit::reg(R_V0) & SURFACE_WALL_FLAG) != 0) psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_BYTE_638, 1);
    set_wall_bit(psp_load_u32(kit::reg(R_SP) + WS_RELATIVE));
  }
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
