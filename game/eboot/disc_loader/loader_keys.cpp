// The disc data's key stream: two 16-bit multiplicative congruential generators in the FileSystem
// object, seeded from the sector a run of data starts at, so that any run can be de-scrambled on
// its own. Guest code only, under the CPU token; neither routine waits.
#include "game/kit/prelude.h"

#include "game/eboot/records/file_system.h"

namespace game::eboot {

using kit::reg;

namespace {

// The scrambling format's generators, state' = state * M mod N; a seed half of 0 starts its
// generator at D instead, since 0 would never leave 0. Both moduli are prime and each multiplier
// is below its modulus, so a seeded state stays in 1..N-1 from the first step on.
constexpr u32 KEY1_MULTIPLIER = 0x7F8D;
constexpr u32 KEY1_MODULUS = 0xFFF1;
constexpr u32 KEY1_DEFAULT_SEED = 0x7F8D;
constexpr u32 KEY2_MULTIPLIER = 0x2345;
constexpr u32 KEY2_MODULUS = 0xFFEF;
constexpr u32 KEY2_DEFAULT_SEED = 0x2345;

}  // namespace

// 0x0884ec3c loader_key_seed: a0 FileSystem, a1 sector; stream 1 from the low half, stream 2
// from the high half, kept as they are (a half at or above its modulus is reduced by the first
// step only).
KIT_BODY(loader_key_seed) {
  KIT_ENTER(loader_key_seed);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1, reg(R_A1) & 0xFFFF);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2, reg(R_A1) >> 16);
  if (psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1) == 0) psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1, KEY1_DEFAULT_SEED);
  if (psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2) == 0) psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2, KEY2_DEFAULT_SEED);
  KIT_RETURN();
}

// 0x0884ecac loader_key_next: a0 FileSystem; steps stream 1, then stream 2 (a 32-bit product,
// then an unsigned remainder, so an unseeded state wraps as the guest's does); v0 = stream 2 in
// the upper half, stream 1 in the lower.
KIT_BODY(loader_key_next) {
  KIT_ENTER(loader_key_next);
  const u32 k1 = kit::mul(psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1), KEY1_MULTIPLIER) % KEY1_MODULUS;
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1, k1);
  const u32 k2 = kit::mul(psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2), KEY2_MULTIPLIER) % KEY2_MODULUS;
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2, k2);
  reg(R_V0) = kit::add(k2 << 16, k1);
  KIT_RETURN();
}

}  // namespace game::eboot
