// Where a hit came from, stored in the target for its hit reaction, and whether a point lies
// inside an area's rectangle. Leaves; game thread only.
#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/area_rect.h"
#include "game_records/eboot/vec4.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_inline.h"

namespace game::game_sub {
namespace {

namespace vi = eboot::vfpu_inline;

constexpr u32 ATTACK_MODE_BETWEEN = 0x10;
constexpr u32 VSAT1 = 13;
constexpr f32 AREA_MARGIN = 8.0f;

}  // namespace

// 0x09c42ca0 hit_direction_store: a0 attack, a1 target, a2 the target-side point P, a3 the
// attack-side point Q: target +864 = the attack's direction plus its offset in degrees, or in
// the other mode the yaw from Q to P turned by a quarter. 32-byte frame, nothing saved.
constexpr kit::frame_layout HIT_DIRECTION_STORE_FRAME{32, {}};
KIT_BODY(hit_direction_store) {
  KIT_ENTER(hit_direction_store);
  KIT_FRAME_OPEN(HIT_DIRECTION_STORE_FRAME);
  const u32 attack = kit::reg(R_A0);
  u32 direction;
  if ((psp_load_u8(attack + TASK_OBJECT_REACTION_BITS) & ATTACK_MODE_BETWEEN) == 0) {
    const f32 degrees = static_cast<f32>(kit::as_signed(kit::sext8(psp_load_u8(attack + TASK_OBJECT_DIRECTION_OFFSET))));
    const u32 offset = kit::trunc_w(kit::div_s(degrees * 65536.0f, 360.0f) + 0.5f);
    direction = psp_load_u16(attack + TASK_OBJECT_OWNER_YAW) + offset;
  } else {
    const f32 dx = psp_load_float(kit::reg(R_A2)) - psp_load_float(kit::reg(R_A3));
    const f32 dz = psp_load_float(kit::reg(R_A2) + 8) - psp_load_float(kit::reg(R_A3) + 8);
    const f32 q = dx * dx + dz * dz;
    const f32 r = q == 0.0f ? 0.0f : vi::unary(vi::VRSQ, q);
    const f32 nx = vi::unary(VSAT1, dx * r), nz = vi::unary(VSAT1, dz * r);
    const f32 angle = vi::atan2(-nz, nx);  // 0 for the zero vector
    direction = kit::trunc_w(kit::div_s(angle * 65536.0f, 6.2831855f) + 0.5f) + 0x4000;
  }
  psp_store_u16(kit::reg(R_A1) + GAME_ACTOR_THROW_ANGLE, direction & 0xFFFF);
  KIT_FRAME_RETURN();
}

// 0x09c40040 point_in_table_rect: a0 area id (low 16 bits), a1 point; v0 1 when x and z lie 8.0
// inside the area's extents.
KIT_BODY(point_in_table_rect) {
  KIT_ENTER(point_in_table_rect);
  const u32 bounds = AREA_RECTS + AREA_RECT_SIZE * (kit::reg(R_A0) & 0xFFFF);
  const f32 x = psp_load_float(kit::reg(R_A1)), z = psp_load_float(kit::reg(R_A1) + VEC4_Z);
  kit::reg(R_V0) = 0;
  if (!(x < AREA_MARGIN) && !(z < AREA_MARGIN)) {
    kit::reg(R_V0) = x < psp_load_float(bounds + AREA_RECT_EXTENT_X) - AREA_MARGIN &&
                             z < psp_load_float(bounds + AREA_RECT_EXTENT_Z) - AREA_MARGIN
                         ? 1
                         : 0;
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
