// The area sounds of stage021 and stage184: one positioned looping sound in the area manager's
// sound slot 0, its parameters and position from one of two records by the VoiceLayer's sound
// mode, held back while the GameState flag bit 0 is set, and in the play phases 5 to 8 replaced
// by stopping the voice (6, 192, 0) when it plays; AreaObject's area-sound update always last.
// Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage021_sound_params.h"
#include "kit_gen/stage021.h"

namespace {
using game::game_state;
// The two Stage021SoundParams sets.
constexpr u32 SOUND_MODE_TWO = 0x09D63644, SOUND_OTHER_MODES = 0x09D63664;
constexpr u32 FRAME_POSITION = 16;  // the position's copy in the frame
constexpr u32 VOICE_BANK = 6, VOICE_ID = 192, SOUND_VOLUME = 192, SOUND_SLOT = 0;

bool sound_held() { return (psp_load_u32(game::game_state() + GAME_STATE_FLAGS) & 1) != 0; }
// The play phases in which the voice is stopped instead, tested 8, 7, 5, 6.
bool voice_phase() {
  const u32 phase = psp_load_u8(game::game_state() + GAME_STATE_MODE_BYTE);
  return phase == 8 || phase == 7 || phase == 5 || phase == 6;
}
void voice_arguments() {
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = VOICE_BANK;
  kit::reg(R_A2) = VOICE_ID;
  kit::reg(R_A3) = 0;
}
// The record by the sound mode in v0: its words to a1, a2, t3 and its position to the frame.
void sound_record_arguments() {
  const u32 record = kit::reg(R_V0) == 2 ? SOUND_MODE_TWO : SOUND_OTHER_MODES;
  const u32 sp = kit::reg(R_SP);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp + FRAME_POSITION + k, psp_load_u32(record + STAGE021_SOUND_PARAMS_POSITION + k));
  kit::reg(R_A1) = psp_load_u32(record + STAGE021_SOUND_PARAMS_FIRST_ARGUMENT);
  kit::reg(R_A2) = psp_load_u32(record + STAGE021_SOUND_PARAMS_SECOND_ARGUMENT);
  kit::reg(R_T3) = psp_load_u32(record + STAGE021_SOUND_PARAMS_LAST_ARGUMENT);
}
// The rest of the request: the manager, slot 0, the volume and the position's copy.
void sound_slot_arguments() {
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = SOUND_VOLUME;
  kit::reg(R_T1) = SOUND_SLOT;
  kit::reg(R_T2) = kit::reg(R_SP) + FRAME_POSITION;
}
}  // namespace

namespace game::stage021 {

// 0x09d63120 stage021_sound_update: a0 = this (s1); s0 = 1 once the voice was stopped.
constexpr kit::frame_layout STAGE021_SOUND_UPDATE_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(stage021_sound_update, inner(0x09d6314c), resume(0x09d631ac), resume(0x09d631c4), inner(0x09d631e8),
            inner(0x09d631ec), resume(0x09d63200), inner(0x09d6323c), resume(0x09d63264), inner(0x09d63280),
            inner(0x09d63284), resume(0x09d6328c));
KIT_BODY(stage021_sound_update) {
  KIT_BEGIN(stage021_sound_update);
  KIT_FRAME_OPEN(STAGE021_SOUND_UPDATE_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  if (sound_held()) goto base;
  KIT_LABEL(0x09d6314c);
  kit::reg(R_S0) = 0;
  if (voice_phase()) {
    voice_arguments();
    KIT_CALL(0x09d631a4, eboot::voice_query_positive);
    if (kit::reg(R_V0) != 0) {
      voice_arguments();
      kit::reg(R_T0) = 0;
      KIT_CALL(0x09d631bc, eboot::voice_op_by_t0);
      kit::reg(R_S0) = 1;
    }
  }
  KIT_LABEL(0x09d631e8);
  if (kit::reg(R_S0) != 0) goto base;
  KIT_LABEL(0x09d631ec);
  kit::reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_CALL(0x09d631f8, eboot::object_word16_get);
  KIT_LABEL(0x09d6323c);
  sound_record_arguments();
  sound_slot_arguments();
  KIT_CALL(0x09d6325c, eboot::area_sound_slot_update);
base:
  KIT_LABEL(0x09d63280);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_LABEL(0x09d63284);
  KIT_CALL(0x09d63284, eboot::area_object_sound_update_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage021

namespace game::stage184 {

// 0x09d63120: a0 = this (s0). The local player's table entry is asked first (its answer unused).
constexpr kit::frame_layout PSP_FUNC_09D63120_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(psp_func_09D63120, resume(0x09d63148), inner(0x09d631a8), resume(0x09d631c0), resume(0x09d631e4),
            inner(0x09d631e8), resume(0x09d631fc), inner(0x09d63238), inner(0x09d63260), resume(0x09d6327c),
            inner(0x09d63280), resume(0x09d63288));
KIT_BODY(psp_func_09D63120) {
  KIT_BEGIN(psp_func_09D63120);
  KIT_FRAME_OPEN(PSP_FUNC_09D63120_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(game::game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL(0x09d63140, eboot::player_table_get);
  if (sound_held()) goto base;
  if (voice_phase()) {
    KIT_LABEL(0x09d631a8);
    voice_arguments();
    KIT_CALL(0x09d631b8, eboot::voice_query_positive);
    if (kit::reg(R_V0) != 0) {
      voice_arguments();
      kit::reg(R_T0) = 0;
      KIT_CALL(0x09d631dc, eboot::voice_op_by_t0);
    }
    KIT_LABEL(0x09d631e8);
    goto base;
  }
  kit::reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_CALL(0x09d631f4, eboot::sound_mode_get);
  KIT_LABEL(0x09d63238);
  sound_record_arguments();
  KIT_LABEL(0x09d63260);
  sound_slot_arguments();
  KIT_CALL(0x09d63274, eboot::area_sound_slot_update);
base:
  KIT_LABEL(0x09d63280);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63280, eboot::area_object_sound_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage184
