// The yaw of a horizontal direction as the player's action handlers compute it: the direction
// normalised with the VFPU's reciprocal square root (a zero vector stays zero), atan2(-z, x) in
// 65,536ths of a turn, rounded by adding 0.5 and truncating. Uses guest VFPU register S000 as
// the guest code does.
#pragma once

#include "game/game_task/actor_core/actor_angles.h"

namespace game::game_task {

struct UnitXz {
  f32 x, z;
};
inline UnitXz unit_xz(f32 dx, f32 dz) {
  const f32 q = dx * dx + dz * dz;
  const f32 k = q == 0.0f ? 0.0f : actor_angle::unary(actor_angle::VRSQ, q);
  return {dx * k, dz * k};
}
// The low 16 bits of trunc(atan2(-n.z, n.x) x 65536 / 2 pi + 0.5) for a unit direction n; the
// facing yaw is this plus a quarter turn.
inline u32 unit_units(UnitXz n) { return actor_angle::angle_units(actor_angle::atan2(-n.z, n.x)) & 0xFFFF; }
inline u32 direction_units(f32 dx, f32 dz) { return unit_units(unit_xz(dx, dz)); }

}  // namespace game::game_task
