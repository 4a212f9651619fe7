// The checked wrappers over the firmware's SAS voice synthesizer and audio output channels: each
// checks its state record and arguments, answers a fixed error code when a check fails, and
// otherwise passes the call on with the SAS core or the slot's channel in front of the caller's
// arguments, returning the firmware's v0 unchanged. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game/eboot/sound_driver/sas_audio_state.h"

namespace game::eboot {
namespace {

using namespace short_regs;

bool sas_ready() { return psp_load_u32(SAS_STATE) != 0; }

// The caller's arguments move up one register; a0 becomes the SAS core.
void core_first(u32 count) {
  if (count >= 5) t1() = t0();
  if (count >= 4) t0() = a3();
  if (count >= 3) a3() = a2();
  if (count >= 2) a2() = a1();
  if (count >= 1) a1() = a0();
  a0() = SAS_CORE;
}

bool slot_valid(u32 slot) { return slot < AUDIO_CHANNEL_SLOTS; }
u32 slot_channel(u32 slot) { return psp_load_u32(AUDIO_CHANNEL_SLOT + 4 * slot); }
bool channel_volume_valid(u32 left, u32 right) {
  return left <= AUDIO_CHANNEL_VOLUME_MAX && right <= AUDIO_CHANNEL_VOLUME_MAX;
}

}  // namespace

// 0x088972a0 game_sas_core: a0 = output buffer, non-null and 64-byte aligned.
KIT_BODY(game_sas_core) {
  KIT_ENTER(game_sas_core);
  if (!sas_ready()) {
    v0() = SAS_ERROR_NOT_INIT;
    KIT_RETURN();
  }
  if (a0() == 0 || (a0() & 63) != 0) {
    v0() = SAS_ERROR_ADDRESS;
    KIT_RETURN();
  }
  core_first(1);
  KIT_TAIL_IMPORT(__sceSasCore);
}

// 0x088972f8 game_sas_init: a0 = grain. Frame of 16 bytes: ra +12, s0 +8 the voice of the walk.
// The walk's calls are each made only while the state word is set, which it is only after the
// walk, so the voices keep what __sceSasInit gives them.
constexpr kit::frame_layout GAME_SAS_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(game_sas_init, resume(0x08897354), resume(0x08897364), resume(0x0889736c));
KIT_BODY(game_sas_init) {
  KIT_BEGIN(game_sas_init);
  if (sas_ready()) {
    v0() = SAS_ERROR_ALREADY_INIT;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(GAME_SAS_INIT_FRAME);
  a1() = a0();
  a0() = SAS_CORE;
  a2() = SAS_VOICE_COUNT;
  a3() = 0;  // output mode
  t0() = SAS_SAMPLE_RATE;
  KIT_IMPORT(0x0889734c, __sceSasInit);
  if (v0() == 0) {
    for (kit::reg(R_S0) = 0; kit::reg(R_S0) < SAS_VOICE_COUNT; kit::reg(R_S0) += 1) {
      if (sas_ready()) {
        a0() = SAS_CORE;
        a1() = kit::reg(R_S0);
        a2() = SAS_WALK_PITCH;
        KIT_IMPORT(0x0889735c, __sceSasSetPitch);
      }
      if (sas_ready()) {
        a0() = SAS_CORE;
        a1() = kit::reg(R_S0);
        a2() = SAS_WALK_ADSR1;
        a3() = SAS_WALK_ADSR2;
        KIT_IMPORT(0x08897364, __sceSasSetSimpleADSR);
      }
      if (sas_ready()) {
        a0() = SAS_CORE;
        a1() = kit::reg(R_S0);
        a2() = 0;
        a3() = 0;
        t0() = 0;
        t1() = 0;
        KIT_IMPORT_NOADDR(1, __sceSasSetVolume);
      }
    }
    psp_store_u32(SAS_STATE, 1);
    v0() = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08897850 game_sas_init_default
KIT_BODY(game_sas_init_default) {
  KIT_ENTER(game_sas_init_default);
  a0() = SAS_DEFAULT_GRAIN;
  KIT_TAIL(game_sas_init);
}

// The plain SAS wrappers: the state check, then the firmware with the core in front.
#define SAS_FORWARD(F, ARGS, NAME)        \
  KIT_BODY(F) {                           \
    KIT_ENTER(F);                         \
    if (!sas_ready()) {                   \
      v0() = SAS_ERROR_NOT_INIT;          \
      KIT_RETURN();                       \
    }                                     \
    core_first(ARGS);                     \
    KIT_TAIL_IMPORT(NAME);                \
  }

// 0x088973f8 game_sas_key_on: a0 = voice.
SAS_FORWARD(game_sas_key_on, 1, __sceSasSetKeyOn)
// 0x08897434 game_sas_key_off: a0 = voice.
SAS_FORWARD(game_sas_key_off, 1, __sceSasSetKeyOff)
// 0x08897470 game_sas_set_volume: a0 = voice, a1/a2 = left/right, a3/t0 = effect left/right.
SAS_FORWARD(game_sas_set_volume, 5, __sceSasSetVolume)
// 0x08897524 game_sas_set_voice: a0 = voice, a1 = VAG data, a2 = size, a3 = loop flag.
SAS_FORWARD(game_sas_set_voice, 4, __sceSasSetVoice)
// 0x08897580 game_sas_set_simple_adsr: a0 = voice, a1/a2 = the envelope words.
SAS_FORWARD(game_sas_set_simple_adsr, 3, __sceSasSetSimpleADSR)

// 0x088974d4 game_sas_set_pitch: a0 = voice, a1 = pitch, not 0.
KIT_BODY(game_sas_set_pitch) {
  KIT_ENTER(game_sas_set_pitch);
  if (!sas_ready()) {
    v0() = SAS_ERROR_NOT_INIT;
    KIT_RETURN();
  }
  if (a1() == 0) {
    v0() = SAS_ERROR_PITCH;
    KIT_RETURN();
  }
  core_first(2);
  KIT_TAIL_IMPORT(__sceSasSetPitch);
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088975d4 game_sas_get_end_flag: 0 (not an error) before the initialisation. Frame of 16
// bytes, ra +12.
KIT_ENTRIES(game_sas_get_end_flag, resume(0x088975f8));
KIT_BODY(game_sas_get_end_flag) {
  KIT_BEGIN(game_sas_get_end_flag);
  if (!sas_ready()) {
    v0() = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  a0() = SAS_CORE;
  KIT_IMPORT(0x088975f0, __sceSasGetEndFlag);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout SAS_REVERB_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The reverb wrappers: the state check, then refused while the firmware's output mode is 1.
// a0 and a1 live in s0 and s1 across the mode query. Frame of 16 bytes: ra +12, s1 +8, s0 +4.
#define SAS_REVERB(F, MODE_SITE, CALL_SITE, NAME)  \
  KIT_BODY(F) {                                    \
    KIT_BEGIN(F);                                  \
    if (!sas_ready()) {                            \
      v0() = SAS_ERROR_NOT_INIT;                   \
      KIT_RETURN();                                \
    }                                              \
    KIT_FRAME_OPEN(SAS_REVERB_FRAME);              \
    kit::reg(R_S0) = a0();                         \
    kit::reg(R_S1) = a1();                         \
    a0() = SAS_CORE;                               \
    KIT_IMPORT(MODE_SITE, __sceSasGetOutputmode);  \
    if (v0() == 1) {                               \
      v0() = SAS_ERROR_OUTPUT_MODE;                \
    } else {                                       \
      a0() = SAS_CORE;                             \
      a1() = kit::reg(R_S0);                       \
      a2() = kit::reg(R_S1);                       \
      KIT_IMPORT(CALL_SITE, NAME);                 \
    }                                              \
    KIT_FRAME_RETURN();                            \
    KIT_END();                                     \
  }

// 0x08897610 game_sas_rev_von: a0 = dry, a1 = wet.
KIT_ENTRIES(game_sas_rev_von, resume(0x08897650), resume(0x0889767c));
SAS_REVERB(game_sas_rev_von, 0x08897648, 0x08897674, __sceSasRevVON)
// 0x088976a4 game_sas_rev_evol: a0 = left, a1 = right.
KIT_ENTRIES(game_sas_rev_evol, resume(0x088976e4), resume(0x08897710));
SAS_REVERB(game_sas_rev_evol, 0x088976dc, 0x08897708, __sceSasRevEVOL)
// 0x08897738 game_sas_rev_type: a0 = reverb type.
KIT_ENTRIES(game_sas_rev_type, resume(0x08897770), resume(0x08897798));
SAS_REVERB(game_sas_rev_type, 0x08897768, 0x08897790, __sceSasRevType)
// 0x088977bc game_sas_rev_param: a0 = delay, a1 = feedback.
KIT_ENTRIES(game_sas_rev_param, resume(0x088977fc), resume(0x08897828));
SAS_REVERB(game_sas_rev_param, 0x088977f4, 0x08897820, __sceSasRevParam)

// 0x0889786c game_audio_init: the main 448-sample channel, then the three 256-sample slots. A
// failed slot releases the channels reserved before it, newest first, through the shared
// release chain at the end. Frame of 16 bytes, ra +12.
KIT_ENTRIES(game_audio_init, resume(0x088978c0), resume(0x088978e0), resume(0x08897928), resume(0x08897960),
            resume(0x08897990), resume(0x088979a0), resume(0x088979a8));
KIT_BODY(game_audio_init) {
  KIT_BEGIN(game_audio_init);
  if (psp_load_u32(AUDIO_STATE) != 0) {
    v0() = AUDIO_ERROR_INIT;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u32(AUDIO_BLOCK_112_PTR, AUDIO_BLOCK_112);
  psp_store_u32(AUDIO_BLOCK_16_PTR, AUDIO_BLOCK_16);
  for (u32 i = 0; i < AUDIO_CLEARED_SIZE; ++i) psp_store_u8(AUDIO_MIXER_VOICES + i, 0);
  for (u32 i = 0; i < AUDIO_CLEARED_SIZE; ++i) psp_store_u8(AUDIO_BLOCK_512 + i, 0);
  a0() = AUDIO_ANY_CHANNEL;
  a1() = AUDIO_MAIN_SAMPLES;
  a2() = 0;
  KIT_IMPORT(0x088978b8, sceAudioChReserve);
  psp_store_u32(AUDIO_MAIN_CHANNEL, v0());
  if (kit::slt(v0(), 0)) goto failed;
  a0() = AUDIO_ANY_CHANNEL;
  a1() = AUDIO_SLOT_SAMPLES;
  a2() = 0;
  KIT_IMPORT(0x088978d8, sceAudioChReserve);
  psp_store_u32(AUDIO_CHANNEL_SLOT + 0, v0());
  if (kit::slt(v0(), 0)) goto release_main;
  a0() = AUDIO_ANY_CHANNEL;
  a1() = AUDIO_SLOT_SAMPLES;
  a2() = 0;
  KIT_IMPORT(0x08897920, sceAudioChReserve);
  psp_store_u32(AUDIO_CHANNEL_SLOT + 4, v0());
  if (kit::slt(v0(), 0)) goto release_slot0;
  a0() = AUDIO_ANY_CHANNEL;
  a1() = AUDIO_SLOT_SAMPLES;
  a2() = 0;
  KIT_IMPORT(0x08897958, sceAudioChReserve);
  psp_store_u32(AUDIO_CHANNEL_SLOT + 8, v0());
  if (!kit::slt(v0(), 0)) {
    psp_store_u32(AUDIO_STATE, 1);
    v0() = 0;
    KIT_FRAME_RETURN();
  }
  a0() = slot_channel(1);
  KIT_IMPORT(0x08897988, sceAudioChRelease);
release_slot0:
  a0() = slot_channel(0);
  KIT_IMPORT(0x08897998, sceAudioChRelease);
release_main:
  a0() = psp_load_u32(AUDIO_MAIN_CHANNEL);
  KIT_IMPORT(0x088979a0, sceAudioChRelease);
failed:
  v0() = AUDIO_ERROR_INIT;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088979b4 game_audio_voice_set_volume: a0 = mixer voice, a1 = left, a2 = right; stored in
// the voice's record, no firmware call.
KIT_BODY(game_audio_voice_set_volume) {
  KIT_ENTER(game_audio_voice_set_volume);
  if (a0() >= AUDIO_MIXER_VOICE_COUNT) {
    v0() = AUDIO_ERROR_VOICE;
    KIT_RETURN();
  }
  if (a1() > AUDIO_MIXER_VOLUME_MAX || a2() > AUDIO_MIXER_VOLUME_MAX) {
    v0() = AUDIO_ERROR_VOLUME;
    KIT_RETURN();
  }
  const u32 record = AUDIO_MIXER_VOICES + AUDIO_MIXER_VOICE_SIZE * a0();
  psp_store_u32(record + AUDIO_MIXER_VOICE_RIGHT, a2());
  psp_store_u32(record + AUDIO_MIXER_VOICE_LEFT, a1());
  v0() = 0;
  KIT_RETURN();
}

// The channel wrappers' slot check: a0 = slot below 3, replaced by its channel on success.
#define AUDIO_SLOT_CHECK()                    \
  do {                                        \
    if (!slot_valid(a0())) {                  \
      v0() = AUDIO_ERROR_SLOT;                \
      KIT_RETURN();                           \
    }                                         \
  } while (0)

// 0x08897a08 game_audio_set_channel_datalen: a0 = slot, a1 = samples (64 to 65472, a multiple
// of 64).
KIT_BODY(game_audio_set_channel_datalen) {
  KIT_ENTER(game_audio_set_channel_datalen);
  AUDIO_SLOT_CHECK();
  if (a1() < AUDIO_SAMPLES_MIN || a1() > AUDIO_SAMPLES_MAX || (a1() & 63) != 0) {
    v0() = AUDIO_ERROR_SAMPLES;
    KIT_RETURN();
  }
  a0() = slot_channel(a0());
  KIT_TAIL_IMPORT(sceAudioSetChannelDataLen);
}

// 0x08897a78 game_audio_change_channel_volume: a0 = slot, a1 = left, a2 = right.
KIT_BODY(game_audio_change_channel_volume) {
  KIT_ENTER(game_audio_change_channel_volume);
  AUDIO_SLOT_CHECK();
  if (!channel_volume_valid(a1(), a2())) {
    v0() = AUDIO_ERROR_VOLUME;
    KIT_RETURN();
  }
  a0() = slot_channel(a0());
  KIT_TAIL_IMPORT(sceAudioChangeChannelVolume);
}

// 0x08897ae0 game_audio_output_panned_blocking: a0 = slot, a1 = left, a2 = right, a3 = samples.
KIT_BODY(game_audio_output_panned_blocking) {
  KIT_ENTER(game_audio_output_panned_blocking);
  AUDIO_SLOT_CHECK();
  if (!channel_volume_valid(a1(), a2())) {
    v0() = AUDIO_ERROR_VOLUME;
    KIT_RETURN();
  }
  a0() = slot_channel(a0());
  KIT_TAIL_IMPORT(sceAudioOutputPannedBlocking);
}

// 0x08897b48 game_audio_change_channel_config: a0 = slot, a1 = format.
KIT_BODY(game_audio_change_channel_config) {
  KIT_ENTER(game_audio_change_channel_config);
  AUDIO_SLOT_CHECK();
  a0() = slot_channel(a0());
  KIT_TAIL_IMPORT(sceAudioChangeChannelConfig);
}

// 0x08897b84 game_audio_get_channel_rest_length: a0 = slot.
KIT_BODY(game_audio_get_channel_rest_length) {
  KIT_ENTER(game_audio_get_channel_rest_length);
  AUDIO_SLOT_CHECK();
  a0() = slot_channel(a0());
  KIT_TAIL_IMPORT(sceAudioGetChannelRestLength);
}

}  // namespace game::eboot
