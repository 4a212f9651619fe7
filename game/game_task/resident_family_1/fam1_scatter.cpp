// The family-1 resident actors' scattered object: a class-0x02 managed object at a random point
// in joint 2's frame of reference, turned along a fixed direction of that joint. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

// The 160-byte frame (its layout is this routine's choice): joint 2's matrix +16, the local
// offset +80, the point +96, the direction +112, the spread factor +128, s0 (the actor) +136,
// ra +140.
constexpr u32 FRAME = 160;
constexpr u32 MATRIX = 16;
constexpr u32 OFFSET = 80;
constexpr u32 POINT = 96;
constexpr u32 DIRECTION = 112;
constexpr u32 SPREAD = 128;

constexpr u32 JOINT = 2;
constexpr u32 OBJECT_TYPE = 3;
constexpr f32 REACH = -55.0f;
constexpr f32 AIM_X = -1.0f, AIM_Y = -0.2f, AIM_Z = 0.0f;
constexpr f32 TURN = 6.2831855f;

u32 frame(u32 slot) { return reg(R_SP) + slot; }
f32 size(u32 axis) { return psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 4 * axis); }
// size x s x ((draw & mask) - 32), the spread of one axis.
f32 spread(u32 axis, u32 draw, u32 mask) {
  const f32 units = static_cast<f32>(kit::as_signed(kit::sub(draw & mask, 32)));
  return size(axis) * (psp_load_float(frame(SPREAD)) * units);
}
// The vector at `v` through the rotation rows of the copied matrix (and its translation row).
void transform(u32 v, u32 out, bool with_translation) {
  const u32 m = frame(MATRIX);
  const f32 x = psp_load_float(v), y = psp_load_float(v + VEC4_Y), z = psp_load_float(v + VEC4_Z);
  for (u32 c = 0; c < 3; ++c) {
    f32 t = x * psp_load_float(m + 4 * c);
    t = t + y * psp_load_float(m + MATRIX4_ROW_1 + 4 * c);
    t = t + z * psp_load_float(m + MATRIX4_ROW_2 + 4 * c);
    if (with_translation) t = t + psp_load_float(m + MATRIX4_ROW_3 + 4 * c);
    psp_store_float(out + 4 * c, t);
  }
}
// atan2 with atan2(0, x) = 0 for x >= 0 and pi for x < 0.
f32 arc_tangent(f32 y, f32 x) {
  if (y == 0.0f) return x >= 0.0f ? 0.0f : TURN / 2.0f;
  return std::atan2(y, x);
}
// An angle in radians as 16-bit units, rounded by adding a half and truncating.
u32 angle_units(f32 radians) { return kit::trunc_w(radians * 65536.0f / TURN + 0.5f); }

}  // namespace

// 0x09b04ad0 actor_spawn_class02_near_joint: a0 = the actor, f12 = the spread factor.
constexpr kit::frame_layout ACTOR_SPAWN_CLASS02_NEAR_JOINT_FRAME{FRAME, {{R_RA, 140}, {R_S0, 136}}};
KIT_ENTRIES(actor_spawn_class02_near_joint);
KIT_BODY(actor_spawn_class02_near_joint) {
  KIT_BEGIN(actor_spawn_class02_near_joint);
  KIT_FRAME_OPEN(ACTOR_SPAWN_CLASS02_NEAR_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(frame(SPREAD), guest_regs.f[12]);
  psp_store_float(frame(OFFSET), size(0) * REACH);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_float(frame(OFFSET) + 4, spread(1, reg(R_V0), 63));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_float(frame(OFFSET) + 8, spread(2, reg(R_V0), 127));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = JOINT;
  KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(frame(MATRIX) + 4 * i, psp_load_u32(reg(R_V0) + 4 * i));
  transform(frame(OFFSET), frame(POINT), true);
  psp_store_float(frame(DIRECTION), AIM_X);
  psp_store_float(frame(DIRECTION) + 4, AIM_Y);
  psp_store_float(frame(DIRECTION) + 8, AIM_Z);
  transform(frame(DIRECTION), frame(DIRECTION), false);
  {
    const f32 dx = psp_load_float(frame(DIRECTION)), dy = psp_load_float(frame(DIRECTION) + 4);
    const f32 dz = psp_load_float(frame(DIRECTION) + 8);
    const u32 pitch = angle_units(arc_tangent(dy, std::sqrt(dx * dx + dz * dz)));
    const u32 heading = angle_units(arc_tangent(dx, dz));
    reg(R_A0) = kit::neg(pitch & 0xFFFF) & 0xFFFF;
    reg(R_A1) = heading & 0xFFFF;
  }
  reg(R_A2) = OBJECT_TYPE;
  reg(R_A3) = frame(POINT);
  guest_regs.f[12] = psp_load_float(frame(SPREAD));
  KIT_CALL_NOADDR(4, game_sub::spawn_class02_at_position);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
