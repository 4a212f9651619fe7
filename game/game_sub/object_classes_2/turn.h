// Angles of the managed-object classes: 16-bit fractions of a turn as radians, computed in the
// order the game does (a x 360 / 65536 / 360 x 2 pi, each step rounded), and the turn of a
// vector about the vertical axis. Only with the CPU token (the VFPU's sine and cosine).
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"

namespace game::game_sub::turn {

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

inline f32 radians(f32 angle) { return angle * 360.0f / 65536.0f / 360.0f * TWO_PI; }
inline f32 sin_of(f32 angle) { return eboot::model_math::sin(radians(angle)); }
inline f32 cos_of(f32 angle) { return eboot::model_math::cos(radians(angle)); }

// The vector at v (x and z) turned about y by the angle: x' = x c + z s, z' = z c - x s.
inline void about_y(u32 v, f32 angle) {
  const f32 c = cos_of(angle), s = sin_of(angle);
  const f32 x = psp_load_float(v), z = psp_load_float(v + 8);
  psp_store_float(v, x * c + z * s);
  psp_store_float(v + 8, z * c - x * s);
}

}  // namespace game::game_sub::turn
