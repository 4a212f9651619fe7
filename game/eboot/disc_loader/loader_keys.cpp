// The disc data's key stream: two 16-bit multiplicative congruential generators in the FileSystem
// object, seeded from the sector a run of data starts at, so that any run can be de-scrambled on
// its own. Guest code only, under the CPU token; neither routine waits.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "host/core/game_hooks.h"

namespace game::eboot {

using kit::reg;

namespace {

// The generators' constants are the user's executable's, read from these two routines' own
// instructions at start-up (key_stream_get). state' = state * M mod N; a seed half of 0 starts
// its generator at its zero seed instead, since 0 would never leave 0.
const key_stream_constants& keys() { return key_stream_get(KEY_STREAM_DISC_DATA); }

// One step of generator g: a 32-bit product, then the unsigned remainder, as divu leaves it in hi.
u32 step(u32 state, u32 g) {
  kit::divu(kit::mul(state, keys().multiplier[g]), keys().modulus[g]);
  return guest_regs.hi;
}

}  // namespace

// 0x0884ec3c loader_key_seed: a0 FileSystem, a1 sector; stream 1 from the low half, stream 2
// from the high half, kept as they are (a half at or above its modulus is reduced by the first
// step only).
KIT_BODY(loader_key_seed) {
  KIT_ENTER(loader_key_seed);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1, reg(R_A1) & 0xFFFF);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2, reg(R_A1) >> 16);
  if (psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1) == 0) psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1, keys().zero_seed[0]);
  if (psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2) == 0) psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2, keys().zero_seed[1]);
  KIT_RETURN();
}

// 0x0884ecac loader_key_next: a0 FileSystem; steps stream 1, then stream 2 (a 32-bit product,
// then an unsigned remainder, so an unseeded state wraps as the guest's does; hi and lo are the
// last divide's); v0 = stream 2 in the upper half, stream 1 in the lower.
KIT_BODY(loader_key_next) {
  KIT_ENTER(loader_key_next);
  const u32 k1 = step(psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1), 0);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE1, k1);
  const u32 k2 = step(psp_load_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2), 1);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_KEY_STATE2, k2);
  reg(R_V0) = kit::add(k2 << 16, k1);
  KIT_RETURN();
}

}  // namespace game::eboot
