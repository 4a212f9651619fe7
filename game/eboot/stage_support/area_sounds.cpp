// Positioned area sounds: keeping one slot's sound in step with its audibility, the walk over the
// area object's ambient sound entries, and clearing the started-flags of the slots.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

// 0x088c6b84 area_sound_flags_clear: a0 the manager. Zeroes the 256 sound-slot flags, eight bytes
// a step; voices are not released. v0 walks the flags, v1 is their end.
KIT_ENTRIES(area_sound_flags_clear, inner(0x088c6b8c));
KIT_BODY(area_sound_flags_clear) {
  KIT_BEGIN(area_sound_flags_clear);
  reg(R_V0) = reg(R_A0) + AREA_MANAGER_SOUND_FLAGS;
  reg(R_V1) = reg(R_V0) + AREA_MANAGER_SOUND_SLOTS;
  do {
    KIT_LABEL(0x088c6b8c);  // the loop's head
    psp_store_u32(reg(R_V0), 0);
    psp_store_u32(reg(R_V0) + 4, 0);  // the step's second word of flags
    reg(R_V0) = reg(R_V0) + 8;
  } while (reg(R_V0) != reg(R_V1));
  KIT_RETURN();
  KIT_END();
}

// 0x088c6bcc area_sound_keep: a0 the manager, a1, a3 and t0 for the sound manager, a2 the sound
// id, t1 the slot, t2 the position, t3 the hearing-range number. Starts the slot's sound when it
// becomes audible (v0 the start request's result), updates it while it stays audible and releases
// it when it falls out of hearing (v0 = 0 for both). The arguments live in s0-s7 across the calls.
constexpr kit::frame_layout AREA_SOUND_KEEP_FRAME{
    48, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}, {R_RA, 44}}};
KIT_ENTRIES(area_sound_keep);
KIT_BODY(area_sound_keep) {
  KIT_BEGIN(area_sound_keep);
  KIT_FRAME_OPEN(AREA_SOUND_KEEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = reg(R_T3);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S7);
  KIT_CALL_NOADDR(1, positioned_sound_level);
  if (reg(R_V0) == 0) {
    // Out of hearing: release a started sound.
    if (psp_load_u8(reg(R_S0) + AREA_MANAGER_SOUND_FLAGS + reg(R_S5)) != 0) {
      psp_store_u8(reg(R_S0) + AREA_MANAGER_SOUND_FLAGS + reg(R_S5), 0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = reg(R_S5);
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(2, voice_op_by_t0);
    }
    reg(R_V0) = 0;
  } else if (psp_load_u8(reg(R_S0) + AREA_MANAGER_SOUND_FLAGS + reg(R_S5)) == 0) {
    // Newly audible: start it; a refused start is not retried until it has been out of hearing.
    psp_store_u32(reg(R_SP) + 0, 0);
    psp_store_u32(reg(R_SP) + 4, 0);
    psp_store_u8(reg(R_SP) + 8, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = reg(R_S4);
    reg(R_T1) = reg(R_S5);
    reg(R_T2) = reg(R_S6);
    reg(R_T3) = reg(R_S7);
    KIT_CALL_NOADDR(3, sound_effect_request_at);
    psp_store_u8(reg(R_S0) + AREA_MANAGER_SOUND_FLAGS + reg(R_S5), 1);
  } else {
    // Still audible: update the playing sound (the sound id is not passed).
    psp_store_u32(reg(R_SP) + 0, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = reg(R_S5);
    reg(R_T1) = reg(R_S6);
    reg(R_T2) = reg(R_S7);
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(4, sound_effect_request_at_b);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c6d2c area_ambient_sounds_update: a0 the manager. Keeps the sound of every enabled ambient
// entry of the area descriptor, entry i in slot i + 1; the descriptor is fetched again after
// every entry. s0 the manager, s1 the entry index, s2 the entry's address across the calls.
KIT_ENTRIES(area_ambient_sounds_update, inner(0x088c6d88), inner(0x088c6de0), inner(0x088c6de4));
KIT_BODY(area_ambient_sounds_update) {
  KIT_BEGIN(area_ambient_sounds_update);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_V1) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_WORD_52);
  if (reg(R_V1) != 0) {
    reg(R_S2) = reg(R_V1);
    reg(R_S1) = 0;
    if (reg(R_S1) < psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_BYTE_63)) {
      do {
        KIT_LABEL(0x088c6d88);  // the walk's head
        if (psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_ROUTE) == 0) {
          reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
          reg(R_A1) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_BANK);
          reg(R_A2) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_ID);
          reg(R_A3) = 0;
          reg(R_T0) = 192;
          reg(R_T1) = reg(R_S1) + 1;
          reg(R_T2) = reg(R_S2) + AREA_SOUND_ENTRY_POSITION;
          reg(R_T3) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_PARAM);
          KIT_CALL_NOADDR(2, area_sound_keep);
        }
        reg(R_S1) = reg(R_S1) + 1;
        reg(R_S2) = reg(R_S2) + AREA_SOUND_ENTRY_SIZE;
        reg(R_A0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT);
        KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
      } while (kit::slt(reg(R_S1), psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_BYTE_63)));
    }
    KIT_LABEL(0x088c6de0);  // the walk's end: only the walk uses s1 and s2
    kit::restore(R_S1, 4);
    kit::restore(R_S2, 8);
  }
  KIT_LABEL(0x088c6de4);  // the return, where an area without ambient sounds joins
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
