// What the em59 action code shares: the distances from the monster to its target point (in the
// horizontal plane, or in full), yaw angles in radians with the VFPU's sine and cosine, the
// network-play test and the class's virtual operations.
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace game::em59::geometry {

// The length of (point - position), single precision, with the y of both taken as 0 when
// `horizontal`: the dot product of the difference with itself, summed x, y, z, then its root.
inline f32 distance_to(u32 actor, u32 point, bool horizontal) {
  const f32 dx = psp_load_float(point) - psp_load_float(actor + GAME_ACTOR_POSITION);
  const f32 dy = horizontal ? 0.0f : psp_load_float(point + 4) - psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 dz = psp_load_float(point + 8) - psp_load_float(actor + GAME_ACTOR_POSITION_Z);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// The length of (to - from) over x, y and z, single precision.
inline f32 points_distance(u32 from, u32 to) {
  const f32 dx = psp_load_float(to) - psp_load_float(from);
  const f32 dy = psp_load_float(to + 4) - psp_load_float(from + 4);
  const f32 dz = psp_load_float(to + 8) - psp_load_float(from + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
inline f32 horizontal_distance(u32 actor) { return distance_to(actor, actor + GAME_ACTOR_TARGET_POINT, true); }
// The step timer of a flight leg: the horizontal distance stretched by half, at 50 a step.
inline u32 leg_steps(u32 actor) { return kit::trunc_w((horizontal_distance(actor) * 1.5f) / 50.0f); }
inline f32 full_distance(u32 actor) { return distance_to(actor, actor + GAME_ACTOR_TARGET_POINT, false); }

// A yaw word (65536 = a full turn, read signed) in radians, in the guest's steps.
inline f32 yaw_radians(u32 yaw) {
  constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
  return static_cast<f32>(kit::as_signed(yaw)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
}
// The VFPU's sine and cosine of an angle in radians (taken in quarter turns, as the guest does).
inline f32 vfpu_sin(f32 radians) {
  constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
  return eboot::vfpu_inline::unary(eboot::vfpu_inline::VSIN, radians * TWO_OVER_PI);
}
inline f32 vfpu_cos(f32 radians) {
  constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
  return eboot::vfpu_inline::unary(eboot::vfpu_inline::VCOS, radians * TWO_OVER_PI);
}

inline bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
inline bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
inline u32 virtual_of(u32 actor, u32 slot) { return psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + slot); }

}  // namespace game::em59::geometry
