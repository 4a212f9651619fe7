// The shot's math leaves: the VFPU square root and four-quadrant arc tangent of its aim, and the
// pseudo-random mixes that give a shot repeatable wobble from its seed and frame counter. None
// touches guest memory. Game thread only (the VFPU ones use the guest register S000).
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"

namespace game::game_task {
namespace {

constexpr f32 UNIT_FRACTION = 1.5625e-5f;  // 0x3783126F, 1/64,000

// s = (16 - n) as a 16-bit count, used modulo 32; the low n bits of the value at the top of a
// 16-bit field.
u32 top_bits(u32 value, u32 n) {
  const u32 s = kit::sub(16, n) & 0xFFFF;
  const u32 mask = kit::srl(0xFFFF, s);
  return kit::sll((value & mask) & 0xFFFF, s);
}

}  // namespace

// 0x09b6f5e8 sqrt_f32: f0 = the VFPU square root of f12.
KIT_BODY(sqrt_f32) {
  KIT_ENTER(sqrt_f32);
  guest_regs.f[0] = vec::vsqrt(guest_regs.f[12]);
  KIT_RETURN();
}

// 0x09b6f610 atan2_f32: f0 = atan2(f12, f13) in radians; atan2(0, x) is 0 for x >= 0 and pi
// for x < 0.
KIT_BODY(atan2_f32) {
  KIT_ENTER(atan2_f32);
  guest_regs.f[0] = actor_angle::atan2(guest_regs.f[12], guest_regs.f[13]);
  KIT_RETURN();
}

// 0x09b725e0 hash16_linear: a1 addend, a2 counter, a3 multiplier (low 16 bits each), t0 shift;
// v0 = ((multiplier x counter + addend) >> shift, arithmetic) & 0xFFFF.
KIT_BODY(hash16_linear) {
  KIT_ENTER(hash16_linear);
  const u32 p = kit::add(kit::mul(kit::reg(R_A3) & 0xFFFF, kit::reg(R_A2) & 0xFFFF), kit::reg(R_A1) & 0xFFFF);
  kit::reg(R_V0) = kit::sra(p, kit::reg(R_T0)) & 0xFFFF;
  KIT_RETURN();
}

// 0x09b72608 bits_to_unit_float: a1 value, a2 bits n; f0 = the low n bits, moved to the top of
// 16, x 1/64,000: [0, 1.024).
KIT_BODY(bits_to_unit_float) {
  KIT_ENTER(bits_to_unit_float);
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(top_bits(kit::reg(R_A1), kit::reg(R_A2)))) * UNIT_FRACTION;
  KIT_RETURN();
}

// 0x09b72650 bits_to_signed_unit_float: as bits_to_unit_float, less half the field: [-0.512,
// 0.512).
KIT_BODY(bits_to_signed_unit_float) {
  KIT_ENTER(bits_to_signed_unit_float);
  const u32 x = kit::sext16(kit::add(top_bits(kit::reg(R_A1), kit::reg(R_A2)), 0x8000));
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(x)) * UNIT_FRACTION;
  KIT_RETURN();
}

}  // namespace game::game_task
