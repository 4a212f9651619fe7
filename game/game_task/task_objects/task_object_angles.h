// The angle steps the task objects share: radians to the 16-bit turn and back, the yaw and
// pitch of a direction (on the VFPU, as the game's code does them) and the turn of an object's
// velocity by a pitch and a yaw. They use the guest VFPU register S000.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task::task_angle {

// r x 65536 / 2 pi + 0.5, truncated, low 16 bits.
inline u32 angle16(f32 radians) { return actor_angle::angle_units(radians) & 0xFFFF; }

// (float) w x 360 / 65536 / 360 x 2 pi for a 16-bit angle 0..65535, in that order.
inline f32 word_radians(u32 w) {
  return static_cast<f32>(w & 0xFFFF) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
}

// The same for a whole angle word, read signed (an owner's yaw word may run past one turn).
inline f32 signed_word_radians(u32 w) {
  return static_cast<f32>(kit::as_signed(w)) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
}

// The yaw and pitch (16-bit) of a direction: yaw = atan2(x, z), pitch = -atan2(y, |xz|).
inline void aim(f32 dx, f32 dy, f32 dz, u32& yaw, u32& pitch) {
  yaw = angle16(actor_angle::atan2(dx, dz));
  pitch = angle16(-actor_angle::atan2(dy, vec::vsqrt(dz * dz + dx * dx)));
}

// The object's velocity turned about x by the pitch, then about the vertical by the yaw.
inline void turn_velocity(u32 object, u32 pitch, u32 yaw) {
  const f32 p = word_radians(pitch), t = word_radians(yaw);
  const f32 sp = vec::vsin(p), cp = vec::vcos(p), st = vec::vsin(t), ct = vec::vcos(t);
  const f32 x = psp_load_float(object + TASK_OBJECT_VELOCITY);
  const f32 y = psp_load_float(object + TASK_OBJECT_VELOCITY + 4);
  const f32 z = psp_load_float(object + TASK_OBJECT_VELOCITY + 8);
  const f32 y1 = y * cp - z * sp, z1 = y * sp + z * cp;
  psp_store_float(object + TASK_OBJECT_VELOCITY, x * ct + z1 * st);
  psp_store_float(object + TASK_OBJECT_VELOCITY + 4, y1);
  psp_store_float(object + TASK_OBJECT_VELOCITY + 8, z1 * ct - x * st);
}

// 3 x 3 turns of row vectors (rows the local axes): a turn followed by another is first x
// second.
struct M3 {
  f32 m[3][3];
};
inline M3 identity3() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
inline M3 multiply(const M3& a, const M3& b) {
  M3 r{};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  }
  return r;
}
inline M3 turn_x(f32 t) {
  const f32 s = vec::vsin(t), c = vec::vcos(t);
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
inline M3 turn_y(f32 t) {
  const f32 s = vec::vsin(t), c = vec::vcos(t);
  return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}
inline M3 turn_z(f32 t) {
  const f32 s = vec::vsin(t), c = vec::vcos(t);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}
// A 4 x 4 row-major matrix at AT: the turn in rows 0 to 2 (column 3 zero), row 3 the point.
inline void store_matrix(u32 at, const M3& turn, f32 x, f32 y, f32 z) {
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(at + MATRIX4_ROW_SIZE * i + 4 * j, turn.m[i][j]);
    psp_store_float(at + MATRIX4_ROW_SIZE * i + 4 * 3, 0.0f);
  }
  psp_store_float(at + MATRIX4_ROW_3, x);
  psp_store_float(at + MATRIX4_ROW_3 + 4 * 1, y);
  psp_store_float(at + MATRIX4_ROW_3 + 4 * 2, z);
  psp_store_float(at + MATRIX4_ROW_3 + 4 * 3, 1.0f);
}

}  // namespace game::game_task::task_angle
