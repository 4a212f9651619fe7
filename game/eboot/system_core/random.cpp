// The game's random streams: 16-bit states in the WorkArea advanced by x' = x * 176 mod 65363
// (a zero state taken as 1); stream 2 also kept in the GameState record.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

constexpr u32 RANDOM_MODULUS = 65363;

// 0x08890080 random_seed: both streams 0 and 1 from the seed's low 8 bits.
KIT_BODY(random_seed) {
  KIT_ENTER(random_seed);
  const u32 seed = kit::reg(R_A1) & 0xFF;
  psp_store_u16(kit::reg(R_A0) + WORK_AREA_RANDOM_STATES, seed);
  psp_store_u16(kit::reg(R_A0) + WORK_AREA_RANDOM_STATES + 2, seed);
  KIT_RETURN();
}

// 0x088900a0 random_state_restore: stream 2 from GameState +0x44BE (a0 not read).
KIT_BODY(random_state_restore) {
  KIT_ENTER(random_state_restore);
  const u32 work_area = psp_load_u32(WORK_AREA_PTR);
  const u32 game_state = psp_load_u32(GAME_STATE_PTR);
  psp_store_u16(work_area + WORK_AREA_RANDOM_STATES + 4, psp_load_u16(game_state + GAME_STATE_RANDOM_KEPT));
  KIT_RETURN();
}

// 0x088900c4 random16: a0 WorkArea, a1 stream (not range-checked); v0 = the new state. The
// divide leaves quotient and remainder in lo and hi, as the guest's divu does.
KIT_BODY(random16) {
  KIT_ENTER(random16);
  const u32 p = kit::reg(R_A0) + WORK_AREA_RANDOM_STATES + 2 * kit::reg(R_A1);
  u32 x = psp_load_u16(p);
  if (x == 0) x = 1;
  kit::divu(x * 48 + x * 128, RANDOM_MODULUS);
  psp_store_u16(p, guest_regs.hi);
  kit::reg(R_V0) = psp_load_u16(p);
  KIT_RETURN();
}

// 0x08890114 random16_kept: random16(a0, 2), its result also stored as GameState's kept state.
KIT_BODY(random16_kept) {
  KIT_BEGIN(random16_kept);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, random16);
  kit::reg(R_V0) &= 0xFFFF;
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_RANDOM_KEPT, kit::reg(R_V0));
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
