// The heading the area-record classes turn a part to: the VFPU's arc tangent of a horizontal
// direction, in 65,536ths of a turn, a quarter turn on, so that the part's +z axis points along
// the direction. Only with the CPU token (the VFPU).
#pragma once

#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "game/eboot/system_services/vfpu_scalar.h"

namespace game::game_sub::area_yaw {

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr u32 QUARTER_TURN = 0x4000;

// (dx, 0, dz) scaled to unit length (a zero vector stays zero), then atan2(-dz, dx) rounded to
// a heading; the low 16 bits.
inline u32 toward(f32 dx, f32 dz) {
  const f32 length2 = dx * dx + dz * dz;
  if (length2 != 0.0f) {
    const f32 inverse = 1.0f / std::sqrt(length2);
    dx = dx * inverse;
    dz = dz * inverse;
  }
  constexpr eboot::vfpu_scalar::Scratch V{0x01, 0x03};
  const f32 theta = eboot::vfpu_scalar::atan2_radians(V, -dz, dx);
  return kit::add(kit::trunc_w(theta * 65536.0f / FULL_TURN_RADIANS + 0.5f), QUARTER_TURN) & 0xFFFF;
}

}  // namespace game::game_sub::area_yaw
