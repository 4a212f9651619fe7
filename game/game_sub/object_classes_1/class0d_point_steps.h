// The point steps the class-0x0d spawn routines share: a vector turned by an entity's yaw, a
// vector in a joint's frame, and the yaw of a joint's forward axis. Single precision, in the
// game's order; sine and cosine from the VFPU. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub::class0d_points {

constexpr f32 TWO_PI = 6.2831855f;

// (ox, oy, oz) turned about the vertical axis by the entity's yaw (its word +500 read signed).
inline void yaw_offset(u32 entity, f32 ox, f32 oy, f32 oz, f32 out[3]) {
  const f32 theta = static_cast<f32>(kit::as_signed(psp_load_u32(entity + GAME_ACTOR_YAW))) * 360.0f *
                    (1.0f / 65536.0f) / 360.0f * TWO_PI;
  const f32 c = eboot::model_math::cos(theta), s = eboot::model_math::sin(theta);
  out[0] = ox * c + oz * s;
  out[1] = oy;
  out[2] = oz * c - ox * s;
}

// ox x row 0 + oy x row 1 + oz x row 2 of the 4 x 4 matrix at m, over their first three floats.
inline void frame_offset(u32 m, f32 ox, f32 oy, f32 oz, f32 out[3]) {
  for (u32 k = 0; k < 3; ++k) {
    f32 s = ox * psp_load_float(m + 4 * k);
    s = s + oy * psp_load_float(m + 16 + 4 * k);
    out[k] = s + oz * psp_load_float(m + 32 + 4 * k);
  }
}

// The yaw of the joint frame at m's forward (z) axis, plus d: the low 16 bits.
inline u32 joint_axis_yaw(u32 m, u32 d) {
  f32 forward[3];
  frame_offset(m, 0.0f, 0.0f, 1.0f, forward);
  const f32 qx = forward[0] + psp_load_float(m + 48), qz = forward[2] + psp_load_float(m + 56);
  const f32 dx = qx - psp_load_float(m + 48), dz = qz - psp_load_float(m + 56);
  const f32 a = eboot::vfpu_inline::atan2(-dz, dx);
  return kit::add(kit::trunc_w(a * 65536.0f / TWO_PI + 0.5f), d) & 0xFFFF;
}

}  // namespace game::game_sub::class0d_points
