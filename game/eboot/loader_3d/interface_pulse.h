// The interface's pulses: the VFPU sine of an angle in 65,536ths of a turn (radians x 2/pi,
// then vsin.s), as every pulsing colour and blink of the HUD takes it.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

namespace game::eboot::pulse {

constexpr f32 ANGLE16_TO_RADIANS = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536

inline f32 vfpu_sine(u32 angle) {
  constexpr u32 S000 = 0x00, S010 = 0x01, VCST_2_PI = 5, VSIN = 8;
  const f32 radians = static_cast<f32>(kit::as_signed(angle)) * ANGLE16_TO_RADIANS;
  psp_vfpu_write_reg(S000, std::bit_cast<u32>(radians));
  psp_vfpu_vcst(S010, VCST_2_PI, 1);
  psp_vfpu_vmul(S000, S000, S010, 1);
  psp_vfpu_vunary(VSIN, S000, S000, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(S000));
}

// base + (s8) trunc(amplitude x sine), the low byte.
inline u32 pulsed_byte(u32 base, f32 amplitude, u32 angle) {
  return (base + kit::sext8(kit::trunc_w(amplitude * vfpu_sine(angle)) & 0xFF)) & 0xFF;
}

}  // namespace game::eboot::pulse
