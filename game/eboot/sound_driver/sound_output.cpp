// The sound output thread: each pass applies the voices' pending changes to the SAS core, renders
// one grain of 256 frames into the buffer not being played, filters it when the output filter is
// on, counts the tick and hands the buffer to its audio channel. Its start, the nested pause and
// resume, and the reference-counted openers of the audio channels and the SAS core.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/sound_filter.h"
#include "game/eboot/sound_driver/sound_output_words.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 OUTPUT_THREAD_ENTRY = 0x088A356C;  // sound_output_thread
constexpr u32 OUTPUT_THREAD_STACK = 4096;
constexpr u32 GRAIN_SAMPLES = 256;
constexpr u32 FULL_VOLUME = 0x8000;
constexpr u32 DRAIN_CHANNEL = 0;  // the drains poll channel 0, whatever the output channel
constexpr u32 DRAIN_DELAY = 1000;
constexpr u32 OUTPUT_CHANNEL_LAST = 2;

constexpr u32 ERROR_CHANNELS = 0x80000014;
constexpr u32 ERROR_SAS = 0x80000016;

// The start's frame: the FilterParams block at sp+16.
constexpr u32 START_FRAME = 128;
constexpr u32 START_FILTER = 16;
// The thread's frame: the filter's side counts at sp+16.
constexpr u32 THREAD_COUNTS = 16;

}  // namespace

// Length 256, full volume on both sides, stereo: the output channel's programme. N numbers the
// three calls.
#define SOUND_OUTPUT_PROGRAM_CHANNEL(N)             \
  do {                                              \
    reg(R_A0) = psp_load_u32(OUTPUT_CHANNEL);       \
    reg(R_A1) = GRAIN_SAMPLES;                      \
    KIT_CALL_NOADDR(N##1, audio_channel_set_length); \
    reg(R_A0) = psp_load_u32(OUTPUT_CHANNEL);       \
    reg(R_A1) = FULL_VOLUME;                        \
    reg(R_A2) = FULL_VOLUME;                        \
    KIT_CALL_NOADDR(N##2, audio_channel_set_volume); \
    reg(R_A0) = psp_load_u32(OUTPUT_CHANNEL);       \
    reg(R_A1) = 0;                                  \
    KIT_CALL_NOADDR(N##3, audio_channel_set_format); \
  } while (0)

// Waits, 1 ms at a time, until channel 0 has played everything out. N numbers the calls.
#define SOUND_OUTPUT_DRAIN(N)                          \
  do {                                                 \
    reg(R_A0) = DRAIN_CHANNEL;                         \
    KIT_CALL_NOADDR(N##1, audio_channel_rest_length);  \
    while (kit::as_signed(reg(R_V0)) > 0) {            \
      reg(R_A0) = DRAIN_DELAY;                         \
      KIT_IMPORT_NOADDR(N##2, sceKernelDelayThread);   \
      reg(R_A0) = DRAIN_CHANNEL;                       \
      KIT_CALL_NOADDR(N##3, audio_channel_rest_length); \
    }                                                  \
  } while (0)

// 0x088a32a0 sound_output_start: a0 = the thread's priority, a1 = game audio channel 0..2. The
// filter flags cleared and the output filter set up (entry 14 takes entry 13's value), then the
// thread created, the channels and the SAS core opened, the channel programmed and the thread
// started; v0 = the thread's uid, or -1 (a bad channel, or after three lines when the thread
// cannot be created or started). 128-byte frame (our choice): the FilterParams block at sp+16;
// s0 = priority, s1 = channel, s2 = the failure's code.
constexpr kit::frame_layout SOUND_OUTPUT_START_FRAME{START_FRAME, {{R_RA, 124}, {R_S0, 120}, {R_S1, 116}, {R_S2, 112}}};
KIT_BODY(sound_output_start) {
  KIT_BEGIN(sound_output_start);
  KIT_FRAME_OPEN(SOUND_OUTPUT_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(SOUND_DRIVER_MODE_BYTE, 0);
  psp_store_u32(SOUND_DRIVER_FLAG_B, 0);
  reg(R_A0) = reg(R_SP) + START_FILTER;
  KIT_CALL_NOADDR(1, output_filter_params_default);
  for (u32 i = 1; i <= 7; ++i) psp_store_u32(reg(R_SP) + START_FILTER + 4 * i, psp_load_u32(OUTPUT_FILTER_PARAMS + 4 * i));
  psp_store_u32(reg(R_SP) + START_FILTER + 4 * 13, psp_load_u32(OUTPUT_FILTER_PARAMS + 4 * 13));
  psp_store_u32(reg(R_SP) + START_FILTER + 4 * 14, psp_load_u32(OUTPUT_FILTER_PARAMS + 4 * 13));
  reg(R_A0) = reg(R_SP) + START_FILTER;
  KIT_CALL_NOADDR(2, output_set_filter);
  reg(R_V0) = 0xFFFFFFFF;
  if (kit::as_signed(reg(R_S1)) < 0 || kit::as_signed(reg(R_S1)) > kit::as_signed(OUTPUT_CHANNEL_LAST)) goto done;
  reg(R_A0) = OUTPUT_THREAD_NAME;
  reg(R_A1) = OUTPUT_THREAD_ENTRY;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = OUTPUT_THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelCreateThread);
  psp_store_u32(OUTPUT_THREAD_ID, reg(R_V0));
  if (kit::as_signed(reg(R_V0)) < 0) {
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = TEXT_OUTPUT_HEAD;
    KIT_CALL_NOADDR(4, printf);
    reg(R_A0) = TEXT_OUTPUT_PLACE;
    KIT_CALL_NOADDR(5, printf);
    reg(R_A0) = SOUND_OUTPUT_TEXT_CREATE_FAILED;
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(6, printf);
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  psp_store_u32(OUTPUT_CHANNEL, reg(R_S1));
  KIT_CALL_NOADDR(7, audio_channels_open);
  KIT_CALL_NOADDR(8, sas_open);
  SOUND_OUTPUT_PROGRAM_CHANNEL(9);
  reg(R_A0) = psp_load_u32(OUTPUT_THREAD_ID);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(10, sceKernelStartThread);
  if (reg(R_V0) != 0) {
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = TEXT_OUTPUT_HEAD;
    KIT_CALL_NOADDR(11, printf);
    reg(R_A0) = TEXT_OUTPUT_PLACE;
    KIT_CALL_NOADDR(12, printf);
    reg(R_A0) = SOUND_OUTPUT_TEXT_START_FAILED;
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(13, printf);
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  psp_store_u32(SOUND_TICK, 0);
  psp_store_u32(SAS_END_FLAGS, 0xFFFFFFFF);
  reg(R_V0) = psp_load_u32(OUTPUT_THREAD_ID);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a356c sound_output_thread: the passes until a stop request, then the drain and the exit.
// 32-byte frame (our choice): s0 = the buffer index, s1 = the buffer just rendered; the filter's
// side counts at sp+16.
constexpr kit::frame_layout SOUND_OUTPUT_THREAD_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_BODY(sound_output_thread) {
  KIT_BEGIN(sound_output_thread);
  KIT_FRAME_OPEN(SOUND_OUTPUT_THREAD_FRAME);
  reg(R_S0) = 0;
  while (psp_load_u32(OUTPUT_STOP_REQUEST) == 0) {
    KIT_CALL_NOADDR(1, sas_voice_slots_apply_all);
    if (psp_load_u32(OUTPUT_PAUSE_DEPTH) != 0) {
      reg(R_A0) = psp_load_u32(OUTPUT_PAUSE_DELAY);
      KIT_IMPORT_NOADDR(2, sceKernelDelayThread);
      continue;
    }
    reg(R_S1) = OUTPUT_BUFFERS + OUTPUT_BUFFER_SIZE * reg(R_S0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, sas_render);
    if (psp_load_u8(SOUND_DRIVER_MODE_BYTE) & SOUND_FILTER_OUTPUT) {
      sound_filter::output_pass(reg(R_S1), reg(R_SP) + THREAD_COUNTS);
    }
    reg(R_S0) = (reg(R_S0) + 1) & 1;
    KIT_CALL_NOADDR(4, sas_end_flags_read);
    psp_store_u32(SAS_END_FLAGS, reg(R_V0));
    psp_store_u32(SOUND_TICK, psp_load_u32(SOUND_TICK) + 1);
    reg(R_A0) = psp_load_u32(OUTPUT_CHANNEL);
    reg(R_A1) = FULL_VOLUME;
    reg(R_A2) = FULL_VOLUME;
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(5, audio_channel_output);  // blocks until the channel takes the buffer
  }
  SOUND_OUTPUT_DRAIN(6);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(7, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088a3480 sound_output_pause: one pause deeper; the first waits for channel 0 to drain.
// 16-byte frame (our choice).
KIT_BODY(sound_output_pause) {
  KIT_BEGIN(sound_output_pause);
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u32(OUTPUT_PAUSE_DEPTH, psp_load_u32(OUTPUT_PAUSE_DEPTH) + 1);
  if (psp_load_u32(OUTPUT_PAUSE_DEPTH) == 1) SOUND_OUTPUT_DRAIN(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a34e4 sound_output_resume: the last pause re-programs the output channel; every call is
// one pause less (a resume without a pause leaves -1). 16-byte frame (our choice).
KIT_BODY(sound_output_resume) {
  KIT_BEGIN(sound_output_resume);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u32(OUTPUT_PAUSE_DEPTH) == 1) SOUND_OUTPUT_PROGRAM_CHANNEL(1);
  psp_store_u32(OUTPUT_PAUSE_DEPTH, psp_load_u32(OUTPUT_PAUSE_DEPTH) - 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout SOUND_OUTPUT_OPENER_FRAME{16, {{R_RA, 12}}};
// 0x088a407c audio_channels_open and 0x088a40d4 sas_open: the first successful call sets the
// layer up; each success counts. v0 = 0, or the opener's error with the count unchanged.
// 16-byte frame (our choice).
#define SOUND_OUTPUT_OPENER(F, COUNT, SETUP, ERROR) \
  KIT_BODY(F) {                                     \
    KIT_BEGIN(F);                                   \
    KIT_FRAME_OPEN(SOUND_OUTPUT_OPENER_FRAME);      \
    reg(R_V0) = 0;                                  \
    if (psp_load_u32(COUNT) == 0) {                 \
      KIT_CALL_NOADDR(1, SETUP);                    \
    }                                               \
    if (reg(R_V0) != 0) {                           \
      reg(R_V0) = ERROR;                            \
    } else {                                        \
      psp_store_u32(COUNT, psp_load_u32(COUNT) + 1); \
    }                                               \
    KIT_FRAME_RETURN();                             \
    KIT_END();                                      \
  }
SOUND_OUTPUT_OPENER(audio_channels_open, AUDIO_CHANNELS_OPEN_COUNT, audio_channels_reserve, ERROR_CHANNELS)
SOUND_OUTPUT_OPENER(sas_open, SAS_OPEN_COUNT, sas_init_256, ERROR_SAS)

}  // namespace game::eboot
