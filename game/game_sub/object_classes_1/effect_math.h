// The small conversions the effect classes share: a 16-bit angle (65,536 a turn) into radians
// and back, in single precision and in the order the game computes them, and an opacity into
// its alpha byte.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

namespace game::game_sub::effect_math {

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855

inline f32 angle_radians(u32 angle16) {
  return static_cast<f32>(angle16) * 360.0f / 65536.0f / 360.0f * TWO_PI;
}
inline f32 signed_angle_radians(u32 angle16) {
  return static_cast<f32>(kit::as_signed(kit::sext16(angle16))) * 360.0f / 65536.0f / 360.0f * TWO_PI;
}
// The low 16 bits of trunc(theta x 65536 / 2 pi + 0.5).
inline u32 radians_angle(f32 theta) { return kit::trunc_w(theta * 65536.0f / TWO_PI + 0.5f) & 0xFFFF; }
// The low 8 bits of trunc(opacity x 255).
inline u32 alpha_byte(f32 opacity) { return kit::trunc_w(opacity * 255.0f) & 0xFF; }
// The low 8 bits of opacity x 255 converted to an unsigned word (values of 2^31 and more through
// the subtracted range, as the guest's conversion goes).
inline u32 unsigned_byte(f32 x) {
  if (x >= 2147483648.0f) return (kit::trunc_w(x - 2147483648.0f) ^ 0x80000000u) & 0xFF;
  return kit::trunc_w(x) & 0xFF;
}
inline u32 unsigned_alpha_byte(f32 opacity) { return unsigned_byte(opacity * 255.0f); }

}  // namespace game::game_sub::effect_math
