// The VoiceLayer's voice starts and controls: the voice parameter blocks built for the sound
// library, voice and channel switches, channel ramps, the data query and the driver's output
// suspend.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 FLAGS_PLAY = 0x2B01;
constexpr u32 FLAGS_PANNED = 0x2A01;  // the completion routine adds the direction's bits
constexpr u32 FLAG_WORD_12 = 0x4;
constexpr u32 FLAG_WORD_16 = 0x8;
constexpr u32 NOT_GIVEN = 0xFFFFFFFF;
constexpr u32 RAMP_STEPS = 0x10000000;
constexpr u32 RAMP_FULL = 127;

u32& reg(u32 r) { return kit::reg(r); }

// The optional words +12 and +16 of a block: given unless -1.
void block_optional_words(u32 block, u32 word_12, u32 word_16) {
  if (word_12 != NOT_GIVEN) {
    psp_store_u32(block + VOICE_PARAMS_WORD_12, word_12);
    psp_store_u32(block + VOICE_PARAMS_FLAGS, psp_load_u32(block + VOICE_PARAMS_FLAGS) | FLAG_WORD_12);
  }
  if (word_16 != NOT_GIVEN) {
    psp_store_u32(block + VOICE_PARAMS_WORD_16, word_16);
    psp_store_u32(block + VOICE_PARAMS_FLAGS, psp_load_u32(block + VOICE_PARAMS_FLAGS) | FLAG_WORD_16);
  }
}

// Step of a channel ramp over `duration` frames: signed quotient, the whole range for 0.
u32 ramp_step(u32 duration) {
  return duration == 0 ? RAMP_STEPS : static_cast<u32>(kit::as_signed(RAMP_STEPS) / kit::as_signed(duration));
}

// The channel plays' 112-byte frame: the block at +16, s0..s6 at +80..+104, ra at +108; the
// channel, sound number, a3 and t0 to t3 kept in s0..s6 across the readiness test.
constexpr u32 PLAY_FRAME = 112;

constexpr kit::frame_layout PLAY_LAYOUT{PLAY_FRAME, {{R_RA, 108}, {R_S0, 80}, {R_S1, 84}, {R_S2, 88},
                                                     {R_S3, 92}, {R_S4, 96}, {R_S5, 100}, {R_S6, 104}}};

}  // namespace

// 0x0887fab4 voice_layer_output_suspend: a0 = VoiceLayer; suspends the driver's output once
// until resumed. 0x0887faec voice_layer_output_resume: a0 = VoiceLayer; resumes it if this
// layer suspended it. The tables give none of their call sites. 16-byte frame, ra at +12, s0
// (VoiceLayer) at +8.
constexpr kit::frame_layout FRAME_OF_VOICE_LAYER_OUTPUT_SUSPEND{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(voice_layer_output_suspend, inner(0x0887faec));
KIT_BODY(voice_layer_output_suspend) {
  KIT_BEGIN(voice_layer_output_suspend);
  if (psp_load_u8(reg(R_A0) + VOICE_LAYER_OUTPUT_SUSPENDED) != 0) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, sound_output_pause);
  psp_store_u8(reg(R_S0) + VOICE_LAYER_OUTPUT_SUSPENDED, 1);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();

  KIT_LABEL(0x0887faec);
  if (psp_load_u8(reg(R_A0) + VOICE_LAYER_OUTPUT_SUSPENDED) != 1) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_VOICE_LAYER_OUTPUT_SUSPEND);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(2, sound_output_resume);
  psp_store_u8(reg(R_S0) + VOICE_LAYER_OUTPUT_SUSPENDED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887ffe0 voice_driver_query: a1 = a sound data block (a0 ignored); v0 = the library's
// answer (the block's size word, or 0x80000006 for a block it does not know).
KIT_BODY(voice_driver_query) {
  KIT_ENTER(voice_driver_query);
  reg(R_A0) = reg(R_A1);
  KIT_TAIL(snd_block_size);
}

// 0x0887ffe8 voice_channel_play: a0 = VoiceLayer, a1 = channel, a2 = sound number, a3, t0 to t3
// and the caller's stack words +0 and +4 for the block; v0 = the library's result, 0 for a
// channel that is not ready. Kept across the readiness test: s0 = channel, s1 = sound, s2 = a3,
// s3 = t0, s4 = t1, s5 = t2, s6 = t3. The tables give none of its call sites. 112-byte frame:
// the block at +16, s0..s6 at +80..+104, ra at +108; the stack words at +112 and +116.
KIT_BODY(voice_channel_play) {
  KIT_BEGIN(voice_channel_play);
  KIT_FRAME_OPEN(PLAY_LAYOUT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = reg(R_T2);
  reg(R_S6) = reg(R_T3);
  KIT_CALL_NOADDR(1, voice_channel_ready);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0;
  } else {
    const u32 block = reg(R_SP) + 16;
    psp_store_u32(block + VOICE_PARAMS_FLAGS, FLAGS_PLAY);
    psp_store_u32(block + VOICE_PARAMS_WORD_4, reg(R_S2));
    psp_store_u32(block + VOICE_PARAMS_WORD_36, reg(R_S6));
    psp_store_u32(block + VOICE_PARAMS_WORD_40, psp_load_u32(reg(R_SP) + 112));
    psp_store_u32(block + VOICE_PARAMS_WORD_48, reg(R_S5));
    psp_store_u32(block + VOICE_PARAMS_WORD_56, psp_load_u32(reg(R_SP) + 116));
    block_optional_words(block, reg(R_S3), reg(R_S4));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = block;
    KIT_CALL_NOADDR(2, snd_play);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088800c0 voice_channel_play_panned: as voice_channel_play with the caller's stack word +0
// as the last block word and f12 = direction angle, which the completion routine turns into the
// block's direction words before it starts the voice. Registers as in voice_channel_play; f12
// waits at +76 across the readiness test. The tables give none of its call sites. 112-byte
// frame as voice_channel_play's; the stack word at +112.
KIT_BODY(voice_channel_play_panned) {
  KIT_BEGIN(voice_channel_play_panned);
  KIT_FRAME_OPEN(PLAY_LAYOUT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = reg(R_T2);
  reg(R_S6) = reg(R_T3);
  psp_store_float(reg(R_SP) + 76, guest_regs.f[12]);
  KIT_CALL_NOADDR(1, voice_channel_ready);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0;
  } else {
    const u32 block = reg(R_SP) + 16;
    psp_store_u32(block + VOICE_PARAMS_FLAGS, FLAGS_PANNED);
    psp_store_u32(block + VOICE_PARAMS_WORD_4, reg(R_S2));
    psp_store_u32(block + VOICE_PARAMS_WORD_40, reg(R_S6));
    psp_store_u32(block + VOICE_PARAMS_WORD_48, reg(R_S5));
    psp_store_u32(block + VOICE_PARAMS_WORD_56, psp_load_u32(reg(R_SP) + 112));
    block_optional_words(block, reg(R_S3), reg(R_S4));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = block;
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 76);
    KIT_CALL_NOADDR(2, sound_voice_start_directed);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088801a0 voice_play_direct: a1, a3, t0 = the library's first three arguments; a2, t1, t2,
// t3 and the caller's stack word +0 fill the block (a0 ignored); v0 = the library's result.
// The tables give none of its call sites. 80-byte frame: the block at +16, ra at +76; the stack
// word at +80.
constexpr kit::frame_layout VOICE_PLAY_DIRECT_FRAME{80, {{R_RA, 76}}};
KIT_BODY(voice_play_direct) {
  KIT_BEGIN(voice_play_direct);
  KIT_FRAME_OPEN(VOICE_PLAY_DIRECT_FRAME);
  {
    const u32 block = reg(R_SP) + 16;
    psp_store_u32(block + VOICE_PARAMS_FLAGS, FLAGS_PLAY);
    psp_store_u32(block + VOICE_PARAMS_WORD_4, reg(R_A2));
    psp_store_u32(block + VOICE_PARAMS_WORD_36, reg(R_T2));
    psp_store_u32(block + VOICE_PARAMS_WORD_40, reg(R_T3));
    psp_store_u32(block + VOICE_PARAMS_WORD_48, reg(R_T1));
    psp_store_u32(block + VOICE_PARAMS_WORD_56, psp_load_u32(reg(R_SP) + 80));
    reg(R_A0) = reg(R_A1);
    reg(R_A1) = reg(R_A3);
    reg(R_A2) = reg(R_T0);
    reg(R_A3) = block;
  }
  KIT_CALL_NOADDR(1, snd_modify_filtered);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088801e8 voice_play_direct_panned: as voice_play_direct with t3 as the last block word and
// f12 = direction angle; the completion routine fills the block's direction words in place
// first. Kept across it: s0 = a1, s1 = a3, s2 = t0. The tables give none of its call sites.
// 96-byte frame: the block at +16, s0..s2 at +80..+88, ra at +92.
constexpr kit::frame_layout VOICE_PLAY_DIRECT_PANNED_FRAME{96, {{R_RA, 92}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_BODY(voice_play_direct_panned) {
  KIT_BEGIN(voice_play_direct_panned);
  KIT_FRAME_OPEN(VOICE_PLAY_DIRECT_PANNED_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_T0);
  psp_store_u32(reg(R_SP) + 16 + VOICE_PARAMS_FLAGS, FLAGS_PANNED);
  psp_store_u32(reg(R_SP) + 16 + VOICE_PARAMS_WORD_4, reg(R_A2));
  psp_store_u32(reg(R_SP) + 16 + VOICE_PARAMS_WORD_40, reg(R_T2));
  psp_store_u32(reg(R_SP) + 16 + VOICE_PARAMS_WORD_48, reg(R_T1));
  psp_store_u32(reg(R_SP) + 16 + VOICE_PARAMS_WORD_56, reg(R_T3));
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, sound_params_set_direction);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(2, snd_modify_filtered);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08880294 voice_handle_toggle: a1 = voice handle, a2 = switch (a0 ignored); v0 = the
// library's result.
KIT_BODY(voice_handle_toggle) {
  KIT_ENTER(voice_handle_toggle);
  reg(R_A0) = reg(R_A1);
  if (reg(R_A2) != 0) KIT_TAIL(snd_kill_sound);
  KIT_TAIL(snd_stop_sound);
}

// 0x088802c4 voice_channel_toggle: a1 = channel, a2 = switch (a0 ignored); v0 = the library's
// result.
KIT_BODY(voice_channel_toggle) {
  KIT_ENTER(voice_channel_toggle);
  reg(R_A0) = reg(R_A1);
  if (reg(R_A2) != 0) KIT_TAIL(snd_kill_channel);
  KIT_TAIL(snd_stop_channel);
}

// 0x08880384 voice_channel_ramp_to_full: a1 = channel, a2 = duration in frames (a0 ignored).
KIT_BODY(voice_channel_ramp_to_full) {
  KIT_ENTER(voice_channel_ramp_to_full);
  reg(R_A0) = reg(R_A1);
  reg(R_A2) = ramp_step(reg(R_A2));
  reg(R_A1) = RAMP_FULL;
  KIT_TAIL(snd_channel_fade);
}

// 0x088803a4 voice_channel_ramp_to_zero: a1 = channel, a2 = duration in frames (a0 ignored).
KIT_BODY(voice_channel_ramp_to_zero) {
  KIT_ENTER(voice_channel_ramp_to_zero);
  reg(R_A0) = reg(R_A1);
  reg(R_A2) = ramp_step(reg(R_A2));
  reg(R_A1) = 0;
  KIT_TAIL(snd_channel_fade);
}

}  // namespace game::eboot
