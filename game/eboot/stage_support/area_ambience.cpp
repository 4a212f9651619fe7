// The area object's positioned sounds: the simple walk over its sound table, the per-frame
// ambience update (the stage's fixed ambience point, looping sources, periodic one-shots with
// their positioned refresh) and the stop of all of them. Sound requests go to the SoundManager.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 AREA_SOUND_KIND = 192;  // a3 or t0 of every area sound request
// The stage's fixed ambience point: bank 6, sound 17, parameter 9, tag 0.
constexpr u32 AMBIENCE_POINT_BANK = 6;
constexpr u32 AMBIENCE_POINT_SOUND = 17;
constexpr u32 AMBIENCE_POINT_PARAM = 9;
// A periodic entry with this sound id gets no positioned refresh.
constexpr u32 AREA_SOUND_NO_REFRESH = 80;

bool lobby_mode() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0; }

}  // namespace

// a0's virtual operation at byte offset `slot`.
#define AREA_VIRTUAL(n, slot) KIT_CALL_TO_NOADDR(n, psp_load_u32(psp_load_u32(reg(R_A0)) + (slot)))

// 0x088ca39c area_object_ambient_sounds_update: a0 the object. Starts or keeps the sound of each
// entry of its sound table (tag = entry number + 1), or stops it while the game mode silences
// ambient sound. 32-byte frame: three stack arguments +0..+8, s0 +16 (the object), s1 +20 (the
// entry number), s2 +24 (the entry), ra +28; 0x088ca4f4 is its exit, which reloads s0-s2.
constexpr kit::frame_layout FRAME_OF_AREA_OBJECT_AMBIENT_SOUNDS_UPDATE{32, {
    {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_object_ambient_sounds_update, inner(0x088ca3e0), inner(0x088ca4f4));
KIT_BODY(area_object_ambient_sounds_update) {
  KIT_BEGIN(area_object_ambient_sounds_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_OBJECT_AMBIENT_SOUNDS_UPDATE);
  reg(R_S0) = reg(R_A0);
  AREA_VIRTUAL(1, AREA_OBJECT_VT_SOUND_TABLE);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  AREA_VIRTUAL(2, AREA_OBJECT_VT_SOUND_COUNT);
  if (kit::slt(0, reg(R_V0)) != 0) {
    reg(R_S1) = 0;
    do {
      KIT_LABEL(0x088ca3e0);  // the loop's head
      if (!lobby_mode()) {
        reg(R_A0) = game_state();
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(3, byte46_kind_switch);
      }
      if (!lobby_mode() && (reg(R_V0) & 0xFF) == 1) {
        KIT_CALL_NOADDR_WITH(4, voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_BANK), AREA_SOUND_KIND, reg(R_S1) + 1, 0);
      } else {
        reg(R_A0) = psp_load_u32(EVENT_OBJECT_PTR);
        reg(R_A1) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_ID);
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(5, area_timer_test);
        if ((reg(R_V0) & 0xFF) == 0) {
          reg(R_A1) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_BANK);
          reg(R_A2) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_ID);
          reg(R_A3) = 0;
          reg(R_T0) = AREA_SOUND_KIND;
          reg(R_T1) = reg(R_S1) + 1;
          reg(R_T2) = reg(R_S2) + AREA_SOUND_ENTRY_POSITION;
          reg(R_T3) = psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_PARAM);
          if (psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_ROUTE) == 0) {
            reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
            KIT_CALL_NOADDR(6, area_loop_sound_update);
          } else {
            psp_store_u32(reg(R_SP) + 0, 0);
            psp_store_u32(reg(R_SP) + 4, 0);
            psp_store_u32(reg(R_SP) + 8, 0);
            reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
            KIT_CALL_NOADDR(7, sound_effect_request_at);
          }
        }
      }
      reg(R_S1) = reg(R_S1) + 1;
      reg(R_S2) = reg(R_S2) + AREA_SOUND_ENTRY_SIZE;
      reg(R_A0) = reg(R_S0);
      AREA_VIRTUAL(8, AREA_OBJECT_VT_SOUND_COUNT);
    } while (kit::slt(reg(R_S1), reg(R_V0)) != 0);
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088ca4f4);  // the shared exit
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088ca558 area_ambience_update: a0 the object. The fixed ambience point (the descriptor's
// first kind-23 entry with sub-value 0; outside lobby mode), then every entry of the sound table:
// silenced by the game mode, skipped while quiet, kept looping, or requested every route-th frame
// and refreshed on every frame. 48-byte frame: stack arguments +0..+8, s0 +24 (the object), s1
// +28 (the entry number), s2 +32 (the descriptor, then the sound table), s3 +36 (the entry), ra +40.
constexpr kit::frame_layout AREA_AMBIENCE_UPDATE_FRAME{
    48, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_RA, 40}}};
KIT_ENTRIES(area_ambience_update, inner(0x088ca5e8), inner(0x088ca724), inner(0x088ca728));
KIT_BODY(area_ambience_update) {
  KIT_BEGIN(area_ambience_update);
  KIT_FRAME_OPEN(AREA_AMBIENCE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!lobby_mode()) {
    reg(R_S1) = 0;
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
    AREA_VIRTUAL(1, AREA_OBJECT_VT_DESCRIPTOR);
    KIT_LABEL(0x088ca5e8);  // the search loop's head, v0 the descriptor
    while (kit::slt(reg(R_S1), kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT))) != 0) {
      reg(R_S2) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES) + STAGE_DESC_ENTRY_SIZE * reg(R_S1);
      if (psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_KIND) == STAGE_DESC_ENTRY_KIND_AMBIENCE &&
          psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_PARAMETER) == 0) {
        reg(R_A0) = reg(R_S0);
        AREA_VIRTUAL(2, AREA_OBJECT_VT_AMBIENCE_POINT);
        if (reg(R_V0) != 0) {
          reg(R_S2) = reg(R_V0);
          const u32 mode = kit::sext8(psp_load_u8(game_state() + GAME_STATE_MODE_BYTE));
          if (mode - 5 < 4) {
            // Silenced while the game mode is 5 to 8.
            reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
            reg(R_A1) = AMBIENCE_POINT_BANK;
            reg(R_A2) = AREA_SOUND_KIND;
            reg(R_A3) = 0;
            KIT_CALL_NOADDR(3, voice_query_positive);
            if (reg(R_V0) == 1) {
              KIT_CALL_NOADDR_WITH(4, voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), AMBIENCE_POINT_BANK, AREA_SOUND_KIND, 0, 0);
            }
          } else {
            reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
            reg(R_A1) = AMBIENCE_POINT_BANK;
            reg(R_A2) = AMBIENCE_POINT_SOUND;
            reg(R_A3) = 0;
            reg(R_T0) = AREA_SOUND_KIND;
            reg(R_T1) = 0;
            reg(R_T2) = reg(R_S2);
            reg(R_T3) = AMBIENCE_POINT_PARAM;
            KIT_CALL_NOADDR(5, area_loop_sound_update);
          }
        }
        break;
      }
      reg(R_S1) = reg(R_S1) + 1;
      reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
      AREA_VIRTUAL(6, AREA_OBJECT_VT_DESCRIPTOR);
    }
  }
  KIT_LABEL(0x088ca724);  // the table pass
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x088ca728);
  AREA_VIRTUAL(7, AREA_OBJECT_VT_SOUND_TABLE);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  AREA_VIRTUAL(8, AREA_OBJECT_VT_SOUND_COUNT);
  if (kit::slt(0, reg(R_V0)) != 0) {
    reg(R_S1) = 0;
    reg(R_S3) = reg(R_S2);
    do {
      if (!lobby_mode()) {
        reg(R_A0) = game_state();
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(9, byte46_kind_switch);
      }
      if (!lobby_mode() && (reg(R_V0) & 0xFF) == 1) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_BANK);
        reg(R_A2) = AREA_SOUND_KIND;
        reg(R_A3) = reg(R_S1) + 1;
        KIT_CALL_NOADDR(10, voice_query_positive);
        if (reg(R_V0) == 1) {
          KIT_CALL_NOADDR_WITH(11, voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_BANK), AREA_SOUND_KIND, reg(R_S1) + 1, 0);
        }
      } else {
        reg(R_A0) = psp_load_u32(EVENT_OBJECT_PTR);
        reg(R_A1) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_ID);
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(12, area_timer_test);
        if (reg(R_V0) == 0) {
          if (psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_ROUTE) == 0) {
            reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
            reg(R_A1) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_BANK);
            reg(R_A2) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_ID);
            reg(R_A3) = 0;
            reg(R_T0) = AREA_SOUND_KIND;
            reg(R_T1) = reg(R_S1) + 1;
            reg(R_T2) = reg(R_S3) + AREA_SOUND_ENTRY_POSITION;
            reg(R_T3) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_PARAM);
            KIT_CALL_NOADDR(13, area_loop_sound_update);
          } else {
            kit::divu(psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER), psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_ROUTE));
            if (guest_regs.hi == 0) {
              psp_store_u32(reg(R_SP) + 0, 0);
              psp_store_u32(reg(R_SP) + 4, 0);
              psp_store_u32(reg(R_SP) + 8, 0);
              reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
              reg(R_A1) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_BANK);
              reg(R_A2) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_ID);
              reg(R_A3) = 0;
              reg(R_T0) = AREA_SOUND_KIND;
              reg(R_T1) = reg(R_S1) + 1;
              reg(R_T2) = reg(R_S3) + AREA_SOUND_ENTRY_POSITION;
              reg(R_T3) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_PARAM);
              KIT_CALL_NOADDR(14, sound_effect_request_at);
            }
            if (psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_ID) != AREA_SOUND_NO_REFRESH) {
              psp_store_u32(reg(R_SP) + 0, 0);
              reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
              reg(R_A1) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_BANK);
              reg(R_A2) = 0;
              reg(R_A3) = AREA_SOUND_KIND;
              reg(R_T0) = reg(R_S1) + 1;
              reg(R_T1) = reg(R_S3) + AREA_SOUND_ENTRY_POSITION;
              reg(R_T2) = psp_load_u32(reg(R_S3) + AREA_SOUND_ENTRY_PARAM);
              reg(R_T3) = 0;
              KIT_CALL_NOADDR(15, sound_effect_request_at_b);
            }
          }
        }
      }
      reg(R_S1) = reg(R_S1) + 1;
      reg(R_S3) = reg(R_S3) + AREA_SOUND_ENTRY_SIZE;
      reg(R_A0) = reg(R_S0);
      AREA_VIRTUAL(16, AREA_OBJECT_VT_SOUND_COUNT);
    } while (kit::slt(reg(R_S1), reg(R_V0)) != 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ca944 area_ambience_stop_all: a0 the object. Stops the fixed point's sound and the sound
// of every table entry; the manager's playing flags are left as they are. s0 +0 (the object),
// s1 +4 (the entry number), s2 +8 (the entry), ra +12 of a 16-byte frame.
constexpr kit::frame_layout AREA_AMBIENCE_STOP_ALL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(area_ambience_stop_all, inner(0x088ca9a8), inner(0x088ca9ec));
KIT_BODY(area_ambience_stop_all) {
  KIT_BEGIN(area_ambience_stop_all);
  KIT_FRAME_OPEN(AREA_AMBIENCE_STOP_ALL_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), AMBIENCE_POINT_BANK, AREA_SOUND_KIND, 0, 0);
  reg(R_A0) = reg(R_S0);
  AREA_VIRTUAL(2, AREA_OBJECT_VT_SOUND_TABLE);
  reg(R_S2) = reg(R_V0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x088ca9a8);  // the loop's head: the count asked again
    reg(R_A0) = reg(R_S0);
    AREA_VIRTUAL(3, AREA_OBJECT_VT_SOUND_COUNT);
    if (kit::slt(reg(R_S1), reg(R_V0)) == 0) break;
    KIT_CALL_NOADDR_WITH(4, voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), psp_load_u32(reg(R_S2) + AREA_SOUND_ENTRY_BANK), AREA_SOUND_KIND, reg(R_S1) + 1, 0);
    reg(R_S1) = reg(R_S1) + 1;
    reg(R_S2) = reg(R_S2) + AREA_SOUND_ENTRY_SIZE;
  }
  KIT_LABEL(0x088ca9ec);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef AREA_VIRTUAL

}  // namespace game::eboot
