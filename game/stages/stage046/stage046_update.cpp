// stage046's per-frame update: a periodic game_sub spawn, one class-33 record per present area
// progress entry every 128 ticks of the game's counter, and the count of frames during which
// game_sub's condition holds.
#include "game/kit/prelude.h"

#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "kit_gen/stage046.h"

namespace game::stage046 {

namespace {
constexpr u32 SPAWN_POSITION = 0x09D64CA0;  // the periodic spawn's position vector
constexpr u32 ENTRY_POSITIONS = 0x09D64CB0;  // 16-byte positions, one per progress entry
constexpr u32 SPAWN_KIND = 11;
constexpr u32 RECORD_KIND = 5;
constexpr u32 POSITION_QUAD = 48;  // frame slots of the two quads the creator copies
constexpr u32 SIZE_QUAD = 64;

// Entry i acts when it is present and on its tick: once every 128 values of the game's counter,
// the entries 32 apart.
bool entry_fires(u32 i) {
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  const u32 tick = kit::add(psp_load_u16(state + GAME_STATE_FRAME_COUNTER), kit::mul(i, 32));
  const u32 entry = kit::add(kit::reg(R_S2), GAME_STATE_AREA_PROGRESS_ENTRIES - GAME_STATE_AREA_PROGRESS + 8 * i);
  return psp_load_u16(entry) != 0 && (tick & 0x7F) == 0;
}

// The record's position (65 above entry i's) and size quads, in the frame, from f21, f20, f22.
void build_quads(u32 i) {
  const u32 p = kit::add(ENTRY_POSITIONS, kit::mul(i, 16));
  const u32 sp = kit::reg(R_SP);
  psp_store_float(sp + POSITION_QUAD, psp_load_float(p));
  psp_store_float(sp + POSITION_QUAD + 4, psp_load_float(p + 4) + guest_regs.f[21]);
  psp_store_float(sp + POSITION_QUAD + 8, psp_load_float(p + 8));
  psp_store_float(sp + POSITION_QUAD + 12, guest_regs.f[22]);
  for (u32 k = 0; k < 3; ++k) psp_store_float(sp + SIZE_QUAD + 4 * k, guest_regs.f[20]);
  psp_store_float(sp + SIZE_QUAD + 12, guest_regs.f[22]);
}
}  // namespace

// 0x09d633e0 stage046_update
// s3 = this, s2 = the area progress bytes, s1 = the number of entries, s0 = the entry index.
KIT_ENTRIES(stage046_update, resume(0x09d6344c), inner(0x09d63450), inner(0x09d63464),
            inner(0x09d634a0), resume(0x09d6357c), resume(0x09d63598), inner(0x09d6359c),
            inner(0x09d635a8), resume(0x09d635b4), resume(0x09d635dc), inner(0x09d635e4));
KIT_BODY(stage046_update) {
  KIT_BEGIN(stage046_update);
  kit::frame_open(112);
  kit::save(R_RA, 44);
  kit::save(R_S3, 40);
  kit::save(R_S2, 36);
  kit::save(R_S1, 32);
  kit::save(R_S0, 28);
  psp_store_float(kit::reg(R_SP) + 20, guest_regs.f[22]);
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[21]);
  psp_store_float(kit::reg(R_SP) + 12, guest_regs.f[20]);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::divu(psp_load_u16(kit::reg(R_S3) + AREA_OBJECT_FRAME_COUNTER), 60);
  if (guest_regs.hi == 0 || guest_regs.hi == 15 || guest_regs.hi == 30 || guest_regs.hi == 45) {
    kit::reg(R_A0) = SPAWN_POSITION;
    kit::reg(R_A1) = SPAWN_KIND;
    guest_regs.f[12] = 1.0f;
    KIT_CALL(0x09d63444, game_sub::managed_object_spawn_at);
  }
  KIT_LABEL(0x09d63450);
  guest_regs.f[21] = 65.0f;
  guest_regs.f[20] = 64.0f;
  guest_regs.f[22] = 0.0f;
  kit::reg(R_S2) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_AREA_PROGRESS);
  kit::reg(R_S1) = kit::add(psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_AREA_PROGRESS_ENTRY_LAST)), 1);
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09d63464);
  while (kit::slt(kit::reg(R_S0), kit::reg(R_S1))) {
    KIT_LABEL(0x09d634a0);
    if (entry_fires(kit::reg(R_S0))) {
      build_quads(kit::reg(R_S0));
      kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
      KIT_CALL_TO(0x09d63574, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
      kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_V0) + 38));
      kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      kit::reg(R_A1) = RECORD_KIND;
      kit::reg(R_A3) = kit::reg(R_SP) + POSITION_QUAD;
      kit::reg(R_T0) = kit::reg(R_SP) + SIZE_QUAD;
      KIT_CALL(0x09d63590, eboot::area_create_scattered_part);
    }
    KIT_LABEL(0x09d6359c);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  }
  KIT_LABEL(0x09d635a8);
  kit::reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
  KIT_CALL(0x09d635ac, game_sub::game_state_halfword_434918_check);
  if (kit::reg(R_V0) == 1) {
    const u32 at = kit::reg(R_S3) + STAGE_OBJECT_CONDITION_FRAMES;
    psp_store_u16(at, kit::add(psp_load_u16(at), 1) & 0xFFFF);
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_CALL(0x09d635d4, eboot::area_object_update);
  kit::restore(R_RA, 44);
  kit::restore(R_S3, 40);
  KIT_LABEL(0x09d635e4);
  kit::restore(R_S2, 36);
  kit::restore(R_S1, 32);
  kit::restore(R_S0, 28);
  guest_regs.f[22] = psp_load_float(kit::reg(R_SP) + 20);
  guest_regs.f[21] = psp_load_float(kit::reg(R_SP) + 16);
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 12);
  kit::frame_close(112);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::stage046
