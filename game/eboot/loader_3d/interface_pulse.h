// The interface's pulses: the VFPU sine or cosine of an angle in 65,536ths of a turn (radians x
// 2/pi, then vsin.s or vcos.s), as every pulsing colour and blink of the HUD takes it.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

namespace game::eboot::pulse {

constexpr f32 ANGLE16_TO_RADIANS = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536

// The VFPU's sine or cosine of an angle in radians (times 2/pi, then vsin.s or vcos.s).
inline f32 vfpu_trig(u32 op, f32 radians) {
  constexpr u32 S000 = 0x00, S010 = 0x01, VCST_2_PI = 5;
  psp_vfpu_write_reg(S000, std::bit_cast<u32>(radians));
  psp_vfpu_vcst(S010, VCST_2_PI, 1);
  psp_vfpu_vmul(S000, S000, S010, 1);
  psp_vfpu_vunary(op, S000, S000, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(S000));
}

constexpr u32 VSIN = 8, VCOS = 9;

inline f32 vfpu_sine_radians(f32 radians) { return vfpu_trig(VSIN, radians); }
inline f32 vfpu_sine(u32 angle) {
  return vfpu_trig(VSIN, static_cast<f32>(kit::as_signed(angle)) * ANGLE16_TO_RADIANS);
}
inline f32 vfpu_cosine(u32 angle) {
  return vfpu_trig(VCOS, static_cast<f32>(kit::as_signed(angle)) * ANGLE16_TO_RADIANS);
}

// base + (s8) trunc(amplitude x sine), the low byte.
inline u32 pulsed_byte(u32 base, f32 amplitude, u32 angle) {
  return (base + kit::sext8(kit::trunc_w(amplitude * vfpu_sine(angle)) & 0xFF)) & 0xFF;
}
inline u32 pulsed_byte_cos(u32 base, f32 amplitude, u32 angle) {
  return (base + kit::sext8(kit::trunc_w(amplitude * vfpu_cosine(angle)) & 0xFF)) & 0xFF;
}

// A float to an unsigned word as the guest converts it: toward zero, values of 2^31 and more
// through the subtracted range.
inline u32 float_to_unsigned(f32 f) {
  constexpr f32 TWO_31 = 2147483648.0f;
  if (f >= TWO_31) return kit::trunc_w(f - TWO_31) ^ 0x80000000u;
  return kit::trunc_w(f);
}

}  // namespace game::eboot::pulse
