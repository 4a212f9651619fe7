// The SoundManager's small public operations: the two sound levels and the scaling every
// request's volume passes through, the output mode, the sound groups of the game's object kinds
// and the requests that start, re-level and fade the sound library's stream.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 FULL_STREAM_VOLUME = 0x1000;
constexpr u32 LIBRARY_MODE_OF_HIGH_MODES = 1;  // the library mode for output modes 3 and above

u32& reg(u32 r) { return kit::reg(r); }
f32 as_float(u32 x) { return std::bit_cast<f32>(x); }

// The record of the sound group of a 16-bit kind id.
u32 sound_group_record(u32 kind) {
  return SOUND_GROUP_RECORDS + 4 * psp_load_u8(SOUND_GROUP_OF_KIND + (kind & 0xFFFF));
}

}  // namespace

// 0x0887fb28 voice_layer_mode_set: a0 = VoiceLayer, a1 = output mode. Modes 3 and above set the
// driver's mode byte to 3 and its three flag words to 1 (later lower modes clear only the byte)
// and apply library mode 1; lower modes go to the library as they are. The requested mode is
// kept. The tables give none of its call sites. 16-byte frame, ra at +8, s1 (mode) at +4,
// s0 (VoiceLayer) at +0.
constexpr kit::frame_layout FRAME_OF_VOICE_LAYER_MODE_SET{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(voice_layer_mode_set) {
  KIT_BEGIN(voice_layer_mode_set);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_LAYER_MODE_SET);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(SOUND_DRIVER_MODE_BYTE, 0);
  reg(R_A0) = reg(R_S1);
  if (!kit::slt(reg(R_S1), 3)) {
    psp_store_u8(SOUND_DRIVER_MODE_BYTE, 3);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, sound_driver_flag_a_set);
    reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, sound_global_word_set);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, sound_driver_flag_b_set);
    reg(R_A0) = LIBRARY_MODE_OF_HIGH_MODES;
  }
  KIT_CALL_NOADDR(4, sound_output_mode_set);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_MODE, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887fbbc voice_layer_mode_get: a0 = VoiceLayer; v0 = the output mode last set.
KIT_BODY(voice_layer_mode_get) {
  KIT_ENTER(voice_layer_mode_get);
  reg(R_V0) = psp_load_u32(reg(R_A0) + VOICE_LAYER_MODE);
  KIT_RETURN();
}

// 0x088803c4 stream_fade_set: a0 = VoiceLayer, a1 = start volume, a2 = end volume, a3 = length
// in frames; the remaining count starts at the length.
KIT_BODY(stream_fade_set) {
  KIT_ENTER(stream_fade_set);
  psp_store_u16(reg(R_A0) + VOICE_LAYER_STREAM_FADE_START, static_cast<u16>(reg(R_A1)));
  psp_store_u16(reg(R_A0) + VOICE_LAYER_STREAM_FADE_END, static_cast<u16>(reg(R_A2)));
  psp_store_u16(reg(R_A0) + VOICE_LAYER_STREAM_FADE_LENGTH, static_cast<u16>(reg(R_A3)));
  psp_store_u16(reg(R_A0) + VOICE_LAYER_STREAM_FADE_REMAINING, static_cast<u16>(reg(R_A3)));
  KIT_RETURN();
}

// 0x088803d8 stream_volume_set: a0 = VoiceLayer, a1 = volume 0..0x1000. Re-issues the last
// stream command with the new volume; the issued byte is left alone.
KIT_BODY(stream_volume_set) {
  KIT_ENTER(stream_volume_set);
  psp_store_u32(reg(R_A0) + VOICE_LAYER_STREAM_VOLUME, reg(R_A1));
  reg(R_A0) = reg(R_A0) + VOICE_LAYER_STREAM_COMMAND;
  KIT_TAIL(snd_effect_set);
}

// 0x088803e4 sound_driver_flag_a_set: a1 = value (a0 ignored).
KIT_BODY(sound_driver_flag_a_set) {
  KIT_ENTER(sound_driver_flag_a_set);
  psp_store_u32(SOUND_DRIVER_FLAG_A, reg(R_A1));
  KIT_RETURN();
}

// 0x088803f0 sound_driver_flag_b_set: a1 = value (a0 ignored).
KIT_BODY(sound_driver_flag_b_set) {
  KIT_ENTER(sound_driver_flag_b_set);
  psp_store_u32(SOUND_DRIVER_FLAG_B, reg(R_A1));
  KIT_RETURN();
}

// 0x08880760 sound_mode_set: a1 = output mode (a0 ignored); goes on in voice_layer_mode_set with
// the VoiceLayer.
KIT_BODY(sound_mode_set) {
  KIT_ENTER(sound_mode_set);
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_TAIL(voice_layer_mode_set);
}

// 0x0888076c voice_stream_play: a1 = index into the stream id table, a2, a3 = parameters 1 and 2,
// t0 = volume, t1, t2 = parameters 3 and 4 (a0 ignored). Keeps the command in the VoiceLayer
// and issues it with a1 = the stream id.
KIT_BODY(voice_stream_play) {
  KIT_ENTER(voice_stream_play);
  reg(R_A1) = psp_load_u16(STREAM_ID_TABLE + 2 * reg(R_A1));
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  psp_store_u8(reg(R_A0) + VOICE_LAYER_STREAM_ISSUED, 1);
  const u32 command = reg(R_A0) + VOICE_LAYER_STREAM_COMMAND;
  psp_store_u32(command + 0, reg(R_A1));
  psp_store_u32(command + 4, reg(R_A2));
  psp_store_u32(command + 8, reg(R_A3));
  psp_store_u32(command + 12, reg(R_T0));
  psp_store_u32(command + 16, reg(R_T1));
  psp_store_u32(command + 20, reg(R_T2));
  reg(R_A0) = command;
  KIT_TAIL(snd_effect_set);
}

// 0x0888078c sound_group_stream_play: a1 = kind id (a0 ignored); plays its group's stream at
// full volume.
KIT_BODY(sound_group_stream_play) {
  KIT_ENTER(sound_group_stream_play);
  reg(R_A1) = psp_load_u8(sound_group_record(reg(R_A1)));
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = FULL_STREAM_VOLUME;
  reg(R_T1) = 1;
  reg(R_T2) = 1;
  KIT_TAIL(voice_stream_play);
}

// 0x088807cc sound_group_stream_play_silent: a1 = kind id (a0 ignored); starts its group's
// stream at volume 0.
KIT_BODY(sound_group_stream_play_silent) {
  KIT_ENTER(sound_group_stream_play_silent);
  reg(R_A1) = psp_load_u8(sound_group_record(reg(R_A1)));
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 1;
  reg(R_T2) = 1;
  KIT_TAIL(voice_stream_play);
}

// 0x0888080c sound_group_byte_get: a1 = kind id, a2 = selector 0..2 (a0 ignored); v0 = the
// group's parameter byte 1..3, 0 for any other selector.
KIT_BODY(sound_group_byte_get) {
  KIT_ENTER(sound_group_byte_get);
  const u32 record = sound_group_record(reg(R_A1));
  const u32 selector = reg(R_A2);
  reg(R_V0) = selector == 2 ? psp_load_u8(record + 3)
              : selector == 1 ? psp_load_u8(record + 2)
              : selector == 0 ? psp_load_u8(record + 1)
                              : 0;
  KIT_RETURN();
}

// 0x08880864 sound_set_effect_level: a0 = manager, a1 = level (not range-checked).
KIT_BODY(sound_set_effect_level) {
  KIT_ENTER(sound_set_effect_level);
  psp_store_u32(reg(R_A0) + SOUND_MANAGER_EFFECT_LEVEL, reg(R_A1));
  KIT_RETURN();
}

// 0x08880874 sound_set_second_level: a0 = manager, a1 = level (not range-checked).
KIT_BODY(sound_set_second_level) {
  KIT_ENTER(sound_set_second_level);
  psp_store_u32(reg(R_A0) + SOUND_MANAGER_SECOND_LEVEL, reg(R_A1));
  KIT_RETURN();
}

// 0x08880884 sound_level_scale: a1 = value, a2 = level 0..7 (a0 ignored); v0 = trunc(value x
// level / 7.0) in single precision, also left in f0, with the product in f1.
KIT_BODY(sound_level_scale) {
  KIT_ENTER(sound_level_scale);
  const f32 product = static_cast<f32>(kit::as_signed(reg(R_A1))) * static_cast<f32>(kit::as_signed(reg(R_A2)));
  reg(R_V0) = kit::trunc_w(product / 7.0f);
  guest_regs.f[1] = product;
  guest_regs.f[0] = as_float(reg(R_V0));
  KIT_RETURN();
}

// 0x088808b0 sound_level_percent: a1 = volume 0..127 (a0 ignored); v0 = trunc(volume / 127.0 x
// 100.0), also left in f0, with the quotient in f1 and the bits of 127.0 in v1.
KIT_BODY(sound_level_percent) {
  KIT_ENTER(sound_level_percent);
  reg(R_V1) = std::bit_cast<u32>(127.0f);
  const f32 quotient = static_cast<f32>(kit::as_signed(reg(R_A1))) / as_float(reg(R_V1));
  reg(R_V0) = kit::trunc_w(quotient * 100.0f);
  guest_regs.f[1] = quotient;
  guest_regs.f[0] = as_float(reg(R_V0));
  KIT_RETURN();
}

}  // namespace game::eboot
