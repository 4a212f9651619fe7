// The lobby actors' angle and vector idioms: 16-bit yaws from radians, the yaw of a ground-plane
// direction, and the 16-byte vector moves the guest makes with lv.q / sv.q (both addresses taken
// rounded down to 16 bytes).
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/system_services/vfpu_inline.h"

namespace game::lobby_task::lobby_angles {

// A 16-bit angle from radians: the integer part (toward zero) of theta x 65536 / 2pi + 0.5.
inline u32 angle_units(f32 theta) { return kit::trunc_w(theta * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF; }

// The yaw of the ground-plane direction (vx, vz): atan2(vx, vz) as a 16-bit angle.
inline u32 yaw_of(f32 vx, f32 vz) { return angle_units(eboot::vfpu_inline::atan2(vx, vz)); }

// One 16-byte vector copied as the guest's lv.q / sv.q pair does.
inline void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32((to & ~15u) + i, psp_load_u32((from & ~15u) + i));
}

}  // namespace game::lobby_task::lobby_angles
