// The VoiceLayer object: construction and destruction, the start of the sound library with the
// start callback that gives every started voice its random variation, and the per-frame step
// that runs the library stream's fade.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/tone_entry.h"
#include "game_records/eboot/tone_params.h"

namespace game::eboot {
namespace {

constexpr u32 LIBRARY_WORKER_PRIORITY = 18;
constexpr u32 LIBRARY_DRIVER_PRIORITY = 17;
constexpr u32 START_MODE = 1;
constexpr u32 VARIATION_STREAM = 1;  // the random stream the variations draw from
constexpr u32 NETWORK_LEVEL_DROP = 3;

// In the started record's first selector: the sound is a player's (bits 0-3 the player).
constexpr u32 PLAYER_SOUND = 0x20;

u32& reg(u32 r) { return kit::reg(r); }

}  // namespace

// 0x0887f794 voice_layer_construct: a0 = this; v0 = this. The tables give none of its call
// sites. 16-byte frame, ra at +12, s0 (this) at +8.
KIT_BODY(voice_layer_construct) {
  KIT_BEGIN(voice_layer_construct);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(VOICE_LAYER_PTR, reg(R_S0));
  KIT_CALL_NOADDR(1, voice_channels_reset_all);
  KIT_CALL_NOADDR(2, sound_flag_byte_clear);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_WORK_AREA, 0);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_LIBRARY_DATA, 0);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_BANK, 0xFFFFFFFF);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_MODE, 0xFFFFFFFF);
  psp_store_u8(reg(R_S0) + VOICE_LAYER_OUTPUT_SUSPENDED, 0);
  psp_store_u8(reg(R_S0) + VOICE_LAYER_STREAM_ISSUED, 0);
  psp_store_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_START, 0);
  psp_store_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_END, 0);
  psp_store_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_LENGTH, 0);
  psp_store_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_REMAINING, 0);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0887f7f8 voice_layer_destruct: a0 = this (0 does nothing), a1 = flags, whose low 16 bits as
// a signed number above 0 free the object; v0 = this. The tables give none of its call sites.
// 16-byte frame, ra at +12, s0 (this) at +8.
KIT_BODY(voice_layer_destruct) {
  KIT_BEGIN(voice_layer_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(VOICE_LAYER_PTR, 0);
  if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0887f848 voice_layer_start: a0 = this, a1 = the library's work area, a2 = its data. Starts
// the library (worker priority 18, driver 17, output mode 0), loads its data, selects bank 0
// with every channel reset, output mode 1, and installs the start callback. The tables give
// none of its call sites. 16-byte frame, ra at +12, s2 (data) at +8, s1 (work area) at +4,
// s0 (this) at +0.
KIT_BODY(voice_layer_start) {
  KIT_BEGIN(voice_layer_start);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = LIBRARY_WORKER_PRIORITY;
  reg(R_A2) = LIBRARY_DRIVER_PRIORITY;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, sound_system_start);
  KIT_CALL_NOADDR(2, sound_library_open);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, snd_bank_load);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_WORK_AREA, reg(R_S1));
  psp_store_u32(reg(R_S0) + VOICE_LAYER_LIBRARY_DATA, reg(R_S2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(4, voice_layer_bank_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = START_MODE;
  KIT_CALL_NOADDR(5, voice_layer_mode_set);
  reg(R_A0) = voice_start_variation::address;
  KIT_CALL_NOADDR(6, snd_play_hook_set);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0887f8d4 voice_layer_frame: a0 = this. One step of a running stream fade (the volume moves
// from start to end over the length, the end volume on the last frame), then the library's
// frame. The tables give none of its call sites. 16-byte frame, ra at +12, s0 (this) at +8.
KIT_BODY(voice_layer_frame) {
  KIT_BEGIN(voice_layer_frame);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  if (kit::slt(0, kit::sext16(psp_load_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_REMAINING)))) {
    const u32 remaining = kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_REMAINING)), 1);
    psp_store_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_REMAINING, static_cast<u16>(remaining));
    const u32 start = kit::sext16(psp_load_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_START));
    const u32 end = kit::sext16(psp_load_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_END));
    const u32 length = kit::sext16(psp_load_u16(reg(R_S0) + VOICE_LAYER_STREAM_FADE_LENGTH));
    kit::div(kit::mul(kit::sub(length, kit::sext16(remaining & 0xFFFF)), kit::sub(end, start)), length);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(start, guest_regs.lo);
    KIT_CALL_NOADDR(1, stream_volume_set);
  }
  KIT_CALL_NOADDR(2, sound_tick);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0887f934 voice_start_variation: the library's start callback, a0 = the ToneParams being
// started, a1 = its ToneEntry. Random offsets (one draw for the amount, one for the sign, stream 1) on the
// record's two parameters where the definition gives a range, a fixed offset on its amount
// clamped to 0..255, and online a lower level for another player's sound. Kept across the
// draws: s0 = record, s1 = definition, s2 = the offset. The tables give none of its call sites.
// 16-byte frame, ra at +12, s2 at +8, s1 at +4, s0 at +0.
KIT_BODY(voice_start_variation) {
  KIT_BEGIN(voice_start_variation);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u16(reg(R_S1) + TONE_ENTRY_RANGE_A) != 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = VARIATION_STREAM;
    KIT_CALL_NOADDR(1, random16);
    reg(R_S2) = kit::sext16(((reg(R_V0) & 0xFFFF) % psp_load_u16(reg(R_S1) + TONE_ENTRY_RANGE_A)) * 8);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = VARIATION_STREAM;
    KIT_CALL_NOADDR(2, random16);
    if ((reg(R_V0) & 1) != 0) reg(R_S2) = kit::sext16(kit::neg(reg(R_S2)) & 0xFFFF);
    psp_store_u16(reg(R_S0) + TONE_PARAMS_PITCH,
                  static_cast<u16>(kit::add(kit::sext16(psp_load_u16(reg(R_S0) + TONE_PARAMS_PITCH)), reg(R_S2))));
  }
  if (psp_load_u16(reg(R_S1) + TONE_ENTRY_RANGE_B) != 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = VARIATION_STREAM;
    KIT_CALL_NOADDR(3, random16);
    reg(R_S2) = kit::sext16((reg(R_V0) & 0xFFFF) % psp_load_u16(reg(R_S1) + TONE_ENTRY_RANGE_B));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = VARIATION_STREAM;
    KIT_CALL_NOADDR(4, random16);
    if ((reg(R_V0) & 1) != 0) reg(R_S2) = kit::sext16(kit::neg(reg(R_S2)) & 0xFFFF);
    psp_store_u16(reg(R_S0) + TONE_PARAMS_VOLUME,
                  static_cast<u16>(kit::add(kit::sext16(psp_load_u16(reg(R_S0) + TONE_PARAMS_VOLUME)), reg(R_S2))));
  }
  {
    const u32 level = kit::add(psp_load_u8(reg(R_S0) + TONE_PARAMS_EFFECT_SEND),
                               kit::sext16(psp_load_u16(reg(R_S1) + TONE_ENTRY_AMOUNT_OFFSET)));
    psp_store_u8(reg(R_S0) + TONE_PARAMS_EFFECT_SEND,
                 kit::slt(level, 0) ? 0 : kit::slt(255, level) ? 255 : static_cast<u8>(level));
    const u32 player = psp_load_u8(reg(R_S0) + TONE_PARAMS_SELECTOR_1);
    if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && (player & PLAYER_SOUND) != 0 &&
        (player & 0xF) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
      psp_store_u8(reg(R_S0) + TONE_PARAMS_PRIORITY,
                   static_cast<u8>(kit::sub(psp_load_u8(reg(R_S0) + TONE_PARAMS_PRIORITY), NETWORK_LEVEL_DROP)));
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
