// The music streams: creation of a stream with its thread and double buffer, its Atrac data set-up,
// looping and release, and the control calls the sound manager makes (play, stop, pause, volume,
// state, the error callback) with the two services the stream's step uses.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/driver_lines.h"
#include "game/eboot/sound_driver/music_stream.h"
#include "game/eboot/sound_driver/sound_filter.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

u32 field(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }
void set_field(u32 offset, u32 value) { psp_store_u32(kit::reg(R_S0) + offset, value); }

// Texts and names in the game's data.
constexpr u32 STREAM_THREAD_ENTRY = 0x088A2498;  // stream_thread_main
constexpr u32 STREAM_THREAD_STACK = 0x8000;

// The state tables of the game's data: six code addresses each.
constexpr u32 STREAM_STATE_CASES = 6;

constexpr u32 SILENCE_SAMPLES = 64;

// Bitrates in kbit/s: ATRAC3plus ones, then ATRAC3 ones.
constexpr u32 ATRAC3PLUS_RATES[] = {352, 320, 256, 192, 160, 128, 96, 64, 48, 32};
constexpr u32 ATRAC3_RATES[] = {132, 105, 66, 52};

// stream_create's frame: the FilterParams block at sp+16, the thread's argument word after it.
constexpr u32 CREATE_FRAME = 144;
constexpr u32 CREATE_FILTER = 16;
constexpr u32 CREATE_ARGUMENT = CREATE_FILTER + 4 * FILTER_PARAMS_COUNT;  // 100

u32 half_buffer() { return field(MUSIC_STREAM_HALF_BUFFER + 4 * field(MUSIC_STREAM_HALF_INDEX)); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088a1798 stream_release_atrac: a0 = MusicStream; its Atrac ID released, if it has one.
// 16-byte frame (our choice): s0 = the stream.
KIT_BODY(stream_release_atrac) {
  KIT_BEGIN(stream_release_atrac);
  if (psp_load_u32(reg(R_A0) + MUSIC_STREAM_ATRAC_ID) == 0xFFFFFFFF) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
  KIT_IMPORT_NOADDR(1, sceAtracReleaseAtracID);
  set_field(MUSIC_STREAM_ATRAC_ID, 0xFFFFFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout SOUND_STREAM_LOOP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// 0x088a17d8 stream_loop_forever and 0x088a1814 stream_loop_off: a0 = MusicStream; the firmware's
// loop count (its refusals ignored), the loop mode and no loops done. 16-byte frame (our choice).
#define SOUND_STREAM_LOOP(F, COUNT, MODE)          \
  KIT_BODY(F) {                                    \
    KIT_BEGIN(F);                                  \
    KIT_FRAME_OPEN(SOUND_STREAM_LOOP_FRAME);       \
    reg(R_S0) = reg(R_A0);                         \
    reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);            \
    reg(R_A1) = COUNT;                             \
    KIT_IMPORT_NOADDR(1, sceAtracSetLoopNum);      \
    set_field(MUSIC_STREAM_LOOP_MODE, MODE);             \
    set_field(MUSIC_STREAM_LOOPS_DONE, 0);               \
    KIT_FRAME_RETURN();                            \
    KIT_END();                                     \
  }
SOUND_STREAM_LOOP(stream_loop_forever, ATRAC_LOOP_FOREVER, 1)
SOUND_STREAM_LOOP(stream_loop_off, 0, 0)

// 0x088a1e70 stream_set_data: a0 = MusicStream, a1 = Atrac data, a2 = its size. An Atrac ID for
// it (under the Atrac semaphore) and what the thread needs to know: remaining frames and the
// refill threshold, samples and loop points, bitrate and codec family. v0 = 0, or -1 when the
// firmware refused the data (state 1, the negative code in atrac_id). 16-byte frame (our choice):
// s0 = the stream.
KIT_BODY(stream_set_data) {
  KIT_BEGIN(stream_set_data);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  set_field(MUSIC_STREAM_ATRAC_DATA, reg(R_A1));
  set_field(MUSIC_STREAM_ATRAC_DATA_SIZE, reg(R_A2));
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(1, sema_wait_one);
  reg(R_A0) = field(MUSIC_STREAM_ATRAC_DATA);
  reg(R_A1) = field(MUSIC_STREAM_ATRAC_DATA_SIZE);
  KIT_IMPORT_NOADDR(2, sceAtracSetDataAndGetID);
  set_field(MUSIC_STREAM_ATRAC_ID, reg(R_V0));
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_ATTACHING);
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(3, sema_signal_one);
  if (kit::as_signed(field(MUSIC_STREAM_ATRAC_ID)) < 0) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
    reg(R_A1) = reg(R_S0) + MUSIC_STREAM_REMAIN_FRAMES;
    KIT_IMPORT_NOADDR(4, sceAtracGetRemainFrame);
    {
      const s32 remain = kit::as_signed(field(MUSIC_STREAM_REMAIN_FRAMES));
      u32 refill = 0;
      if (remain != -1 && remain != -2 && remain != -3) {
        kit::div(field(MUSIC_STREAM_REMAIN_FRAMES), 2);
        refill = kit::as_signed(guest_regs.lo) <= 0 ? 1 : guest_regs.lo;
      }
      set_field(MUSIC_STREAM_REFILL_FRAMES, refill);
    }
    set_field(MUSIC_STREAM_WRITE_PTR, 0);
    set_field(MUSIC_STREAM_WRITABLE, 0);
    set_field(MUSIC_STREAM_READ_OFFSET, 0);
    reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
    reg(R_A1) = reg(R_S0) + MUSIC_STREAM_END_SAMPLE;
    reg(R_A2) = reg(R_S0) + MUSIC_STREAM_LOOP_START;
    reg(R_A3) = reg(R_S0) + MUSIC_STREAM_LOOP_END;
    KIT_IMPORT_NOADDR(5, sceAtracGetSoundSample);
    reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
    reg(R_A1) = reg(R_S0) + MUSIC_STREAM_BITRATE;
    KIT_IMPORT_NOADDR(6, sceAtracGetBitrate);
    for (const u32 rate : ATRAC3PLUS_RATES) {
      if (field(MUSIC_STREAM_BITRATE) == rate) set_field(MUSIC_STREAM_IS_ATRAC3PLUS, 1);
    }
    for (const u32 rate : ATRAC3_RATES) {
      if (field(MUSIC_STREAM_BITRATE) == rate) set_field(MUSIC_STREAM_IS_ATRAC3PLUS, 0);
    }
    set_field(MUSIC_STREAM_HAS_LOOP, field(MUSIC_STREAM_LOOP_START) != 0xFFFFFFFF || field(MUSIC_STREAM_LOOP_END) != 0xFFFFFFFF ? 1 : 0);
    set_field(MUSIC_STREAM_LOOP_MODE, 0);
    set_field(MUSIC_STREAM_LOOP_NUM_OUT, 0);
    set_field(MUSIC_STREAM_LOOP_STATUS_OUT, 0);
    set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_READY);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a198c stream_create: a0 = slot, a1 = audio channel, a2 = double buffer, a3 = its size.
// The record zeroed and set up, the filter from the game's constants, the channel programmed and
// the stream thread started with the record's address; v0 = the record, or 0 when the thread
// cannot be created or started. An open slot is returned as it is, after three lines. The caller
// holds the stream API semaphore. 144-byte frame (our choice): the FilterParams block at sp+16,
// the thread's argument word at sp+100; s0 = record, s1 = slot, s2 = channel, s3 = buffer,
// s4 = size, s5 = the thread's uid.
constexpr kit::frame_layout STREAM_CREATE_FRAME{
    CREATE_FRAME, {{R_RA, 140}, {R_S0, 136}, {R_S1, 132}, {R_S2, 128}, {R_S3, 124}, {R_S4, 120}, {R_S5, 116}}};
KIT_BODY(stream_create) {
  KIT_BEGIN(stream_create);
  KIT_FRAME_OPEN(STREAM_CREATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  reg(R_S0) = MUSIC_STREAMS + MUSIC_STREAM_SIZE * reg(R_S1);
  psp_store_u32(reg(R_SP) + CREATE_ARGUMENT, 0);
  if (field(MUSIC_STREAM_IN_USE) == 1) {
    SOUND_PRINT_LINES(90, TEXT_STREAM_HEAD, TEXT_STREAM_PLACE, TEXT_STREAM_OPEN);
    reg(R_V0) = reg(R_S0);
    goto done;
  }
  reg(R_A0) = STREAM_THREAD_NAME;
  reg(R_A1) = STREAM_THREAD_ENTRY;
  reg(R_A2) = psp_load_u32(STREAM_THREAD_PRIORITY);
  reg(R_A3) = STREAM_THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(2, sceKernelCreateThread);
  if (kit::as_signed(reg(R_V0)) < 0) {
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = TEXT_STREAM_HEAD;
    KIT_CALL_NOADDR(3, printf);
    reg(R_A0) = TEXT_STREAM_PLACE;
    KIT_CALL_NOADDR(4, printf);
    reg(R_A0) = STREAMS_TEXT_CREATE_FAILED;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(5, printf);
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_S5) = reg(R_V0);
  psp_store_u32(reg(R_SP) + CREATE_ARGUMENT, reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = MUSIC_STREAM_SIZE;
  KIT_CALL_NOADDR(6, memset);
  set_field(MUSIC_STREAM_THREAD_ID, reg(R_S5));
  set_field(MUSIC_STREAM_ATRAC_ID, 0xFFFFFFFF);
  set_field(MUSIC_STREAM_INDEX, reg(R_S1));
  set_field(MUSIC_STREAM_AUDIO_CHANNEL, reg(R_S2));
  set_field(MUSIC_STREAM_VOLUME, STREAM_VOLUME_MAX);
  set_field(MUSIC_STREAM_CHANNEL_VOLUME, kit::sll(STREAM_VOLUME_MAX, 15) / STREAM_VOLUME_MAX);
  set_field(MUSIC_STREAM_PAN, 64);
  kit::div(reg(R_S4), 2);
  set_field(MUSIC_STREAM_HALF_BYTES, guest_regs.lo);
  set_field(MUSIC_STREAM_HALF_SAMPLES, kit::srl(field(MUSIC_STREAM_HALF_BYTES), 2));
  set_field(MUSIC_STREAM_HALF_LIMIT, kit::sub(field(MUSIC_STREAM_HALF_SAMPLES), 64));
  set_field(MUSIC_STREAM_HALF_BUFFER, reg(R_S3));
  set_field(MUSIC_STREAM_HALF_BUFFER + 4, kit::add(reg(R_S3), field(MUSIC_STREAM_HALF_BYTES)));
  reg(R_A0) = field(MUSIC_STREAM_HALF_BUFFER);
  reg(R_A1) = 0;
  reg(R_A2) = field(MUSIC_STREAM_HALF_BYTES);
  KIT_CALL_NOADDR(7, memset);
  reg(R_A0) = field(MUSIC_STREAM_HALF_BUFFER + 4);
  reg(R_A1) = 0;
  reg(R_A2) = field(MUSIC_STREAM_HALF_BYTES);
  KIT_CALL_NOADDR(8, memset);
  reg(R_A0) = reg(R_S0) + MUSIC_STREAM_QUEUE;
  reg(R_A1) = 0;
  reg(R_A2) = MUSIC_STREAM_QUEUE_ENTRIES * STREAM_QUEUE_ENTRY_BYTES;
  KIT_CALL_NOADDR(9, memset);
  reg(R_A0) = reg(R_SP) + CREATE_FILTER;
  KIT_CALL_NOADDR(10, stream_filter_params_default);
  for (u32 k = 0; k < FILTER_PARAMS_COUNT; ++k) {
    // Slots 13 and 14 both take the table's 14th float.
    const u32 from = STREAM_FILTER_CONSTANTS + 4 * (k <= 13 ? k : k - 1);
    psp_store_u32(reg(R_SP) + CREATE_FILTER + 4 * k, psp_load_u32(from));
  }
  reg(R_A0) = reg(R_SP) + CREATE_FILTER;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(11, stream_set_filter);
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = field(MUSIC_STREAM_CHANNEL_VOLUME);
  reg(R_A2) = field(MUSIC_STREAM_CHANNEL_VOLUME);
  KIT_CALL_NOADDR(12, audio_channel_set_volume);
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, audio_channel_set_format);
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = SILENCE_SAMPLES;
  KIT_CALL_NOADDR(14, audio_channel_set_length);
  reg(R_A0) = field(MUSIC_STREAM_THREAD_ID);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_SP) + CREATE_ARGUMENT;
  KIT_IMPORT_NOADDR(15, sceKernelStartThread);
  if (reg(R_V0) != 0) {
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = TEXT_STREAM_HEAD;
    KIT_CALL_NOADDR(16, printf);
    reg(R_A0) = TEXT_STREAM_PLACE;
    KIT_CALL_NOADDR(17, printf);
    reg(R_A0) = STREAMS_TEXT_START_FAILED;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(18, printf);
    reg(R_V0) = 0;
    goto done;
  }
  set_field(MUSIC_STREAM_IN_USE, 1);
  reg(R_V0) = reg(R_S0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a1914 stream_open: stream_create with the same arguments under the stream API semaphore.
// 32-byte frame (our choice): s0..s3 the arguments, then s0 the result.
constexpr kit::frame_layout STREAM_OPEN_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(stream_open) {
  KIT_BEGIN(stream_open);
  KIT_FRAME_OPEN(STREAM_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(1, sema_wait_one);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(2, stream_create);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(3, sema_signal_one);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};

// 0x088a2068 stream_play: a0 = MusicStream, a1 = Atrac data, a2 = size. stream_start under the
// stream API semaphore; the end action is "stop" and the decode outputs zero, whatever its
// result; v0 = 0 or -1. 16-byte frame (our choice): s0 = stream, s1 = the result.
KIT_BODY(stream_play) {
  KIT_BEGIN(stream_play);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(1, sema_wait_one);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, stream_start);
  reg(R_S1) = reg(R_V0);
  set_field(MUSIC_STREAM_END_ACTION, 1);
  set_field(MUSIC_STREAM_DECODED_SAMPLES, 0);
  set_field(MUSIC_STREAM_DECODE_END, 0);
  set_field(MUSIC_STREAM_REMAIN_FRAMES, 0);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(3, sema_signal_one);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a20e4 stream_start: as stream_play, with the semaphore held. The state selects the case
// through the game's table (a state of 6 or more fails): halt first, attach the data, start
// playing (loop for ever when the data loops); a refusal or a state without work records the
// error and runs the callback, v0 = -1. 16-byte frame (our choice): s0 = stream, s1 = data,
// s2 = size.
KIT_ENTRIES(stream_start, inner(0x088a212c), inner(0x088a2134), inner(0x088a2174), inner(0x088a2198));
KIT_BODY(stream_start) {
  KIT_BEGIN(stream_start);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (field(MUSIC_STREAM_ATRAC_STATE) < STREAM_STATE_CASES) {
    KIT_JUMP(psp_load_u32(STREAM_START_CASES + 4 * field(MUSIC_STREAM_ATRAC_STATE)));
  }
  goto failure;

  KIT_LABEL(0x088a212c);  // halt first
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x088a212c, stream_halt);

  // attach the data
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, stream_set_data);
  if (kit::as_signed(reg(R_V0)) >= 0) goto start;
  set_field(MUSIC_STREAM_ERROR_VALUE, field(MUSIC_STREAM_ATRAC_ID));
  set_field(MUSIC_STREAM_ERROR_KIND, MUSIC_STREAM_ERROR_DATA_REFUSED);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_FAILED);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, stream_notify_error);
  reg(R_V0) = 0xFFFFFFFF;
  goto done;

  KIT_LABEL(0x088a2174);  // a state without work
failure:
  set_field(MUSIC_STREAM_ERROR_VALUE, field(MUSIC_STREAM_ATRAC_STATE));
  set_field(MUSIC_STREAM_ERROR_KIND, MUSIC_STREAM_ERROR_NO_WORK);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_FAILED);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, stream_notify_error);
  reg(R_V0) = 0xFFFFFFFF;
  goto done;

  KIT_LABEL(0x088a2198);  // start playing
start:
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(5, sema_wait_one);
  reg(R_A0) = reg(R_S0);
  if (field(MUSIC_STREAM_HAS_LOOP) == 1) {
    KIT_CALL_NOADDR(6, stream_loop_forever);
  } else {
    KIT_CALL_NOADDR(7, stream_loop_off);
  }
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(8, sema_signal_one);
  set_field(MUSIC_STREAM_TOTAL_DECODED, 0);
  set_field(MUSIC_STREAM_CARRY_SAMPLES, 0);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_PLAYING);
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a2204 stream_stop: a0 = MusicStream; stream_halt under the stream API semaphore.
// 16-byte frame (our choice): s0 = stream.
KIT_BODY(stream_stop) {
  KIT_BEGIN(stream_stop);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(1, sema_wait_one);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, stream_halt);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(3, sema_signal_one);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a2244 stream_halt: a0 = MusicStream, with the semaphore held. The state selects the case
// through the game's table (a state of 6 or more fails): silence the channel and the current
// half, release the Atrac ID, back to state 0; a state without work records the error and runs
// the callback. 16-byte frame (our choice): s0 = stream.
KIT_ENTRIES(stream_halt, inner(0x088a227c), inner(0x088a22e8), inner(0x088a22f8), inner(0x088a2300));
KIT_BODY(stream_halt) {
  KIT_BEGIN(stream_halt);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (field(MUSIC_STREAM_ATRAC_STATE) < STREAM_STATE_CASES) {
    KIT_JUMP(psp_load_u32(STREAM_HALT_CASES + 4 * field(MUSIC_STREAM_ATRAC_STATE)));
  }
  goto failure;

  KIT_LABEL(0x088a227c);  // silence
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, audio_channel_store_levels);
  reg(R_A0) = half_buffer();
  reg(R_A1) = 0;
  reg(R_A2) = field(MUSIC_STREAM_HALF_BYTES);
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = SILENCE_SAMPLES;
  KIT_CALL_NOADDR(3, audio_channel_set_length);
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = half_buffer();
  KIT_CALL_NOADDR(4, audio_channel_output);
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL(0x088a22e0, audio_channel_output);

  // release
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x088a22f0, stream_release_atrac);

  // reset
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_NONE);
  goto done;

  KIT_LABEL(0x088a2300);  // a state without work
failure:
  set_field(MUSIC_STREAM_ERROR_VALUE, field(MUSIC_STREAM_ATRAC_STATE));
  set_field(MUSIC_STREAM_ERROR_KIND, MUSIC_STREAM_ERROR_NO_WORK);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_FAILED);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, stream_notify_error);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a232c stream_set_pause: a0 = MusicStream, a1 = pause flag; paused = 1 or 0.
KIT_BODY(stream_set_pause) {
  KIT_ENTER(stream_set_pause);
  psp_store_u32(reg(R_A0) + MUSIC_STREAM_PAUSED, reg(R_A1) != 0 ? 1 : 0);
  KIT_RETURN();
}

// 0x088a2338 read_word84_under_sema: a0 = MusicStream; v0 = its state, read under the stream
// API semaphore (so never in the middle of a step). 16-byte frame (our choice): s0 = stream,
// then the state.
KIT_BODY(read_word84_under_sema) {
  KIT_BEGIN(read_word84_under_sema);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(1, sema_wait_one);
  reg(R_S0) = field(MUSIC_STREAM_ATRAC_STATE);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(2, sema_signal_one);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a2378 stream_set_volume: a0 = MusicStream, a1 = volume (signed, clamped to 0..127); the
// channel volume follows as volume * 32768 / 127.
KIT_BODY(stream_set_volume) {
  KIT_ENTER(stream_set_volume);
  u32 v = reg(R_A1);
  if (kit::as_signed(v) < 0) v = 0;
  if (kit::as_signed(v) >= 128) v = STREAM_VOLUME_MAX;
  psp_store_u32(reg(R_A0) + MUSIC_STREAM_VOLUME, v);
  psp_store_u32(reg(R_A0) + MUSIC_STREAM_CHANNEL_VOLUME, kit::mul(v, MUSIC_STREAM_CHANNEL_VOLUME_FULL) / STREAM_VOLUME_MAX);
  KIT_RETURN();
}

// 0x088a23c4 stream_clear_error: a0 = MusicStream; a failed stream loses its Atrac ID and goes
// back to state 0 with its error cleared; any other state is left. 16-byte frame (our choice):
// s0 = stream.
KIT_BODY(stream_clear_error) {
  KIT_BEGIN(stream_clear_error);
  if (psp_load_u32(reg(R_A0) + MUSIC_STREAM_ATRAC_STATE) != MUSIC_STREAM_STATE_FAILED) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, stream_release_atrac);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_NONE);
  set_field(MUSIC_STREAM_ERROR_KIND, 0);
  set_field(MUSIC_STREAM_ERROR_VALUE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a2404 stream_set_error_callback: a0 = the callback's code address, or 0.
KIT_BODY(stream_set_error_callback) {
  KIT_ENTER(stream_set_error_callback);
  psp_store_u32(STREAM_ERROR_CALLBACK, reg(R_A0));
  KIT_RETURN();
}

// 0x088a2410 stream_notify_error: a0 = MusicStream; the error callback, when there is one, with
// a0 still the stream. 16-byte frame (our choice).
constexpr kit::frame_layout STREAM_NOTIFY_ERROR_FRAME{16, {{R_RA, 12}}};
KIT_BODY(stream_notify_error) {
  KIT_BEGIN(stream_notify_error);
  KIT_FRAME_OPEN(STREAM_NOTIFY_ERROR_FRAME);
  if (psp_load_u32(STREAM_ERROR_CALLBACK) != 0) {
    KIT_CALL_TO_NOADDR(1, psp_load_u32(STREAM_ERROR_CALLBACK));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a243c stream_queue_pop: a0 = MusicStream, a1 = two words. The oldest queued data block
// (address, size) into them; v0 = 1, or 0 with the words untouched when the queue is empty.
KIT_BODY(stream_queue_pop) {
  KIT_ENTER(stream_queue_pop);
  const u32 s = reg(R_A0);
  if (psp_load_u32(s + MUSIC_STREAM_QUEUE_COUNT) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  const u32 entry = s + MUSIC_STREAM_QUEUE + STREAM_QUEUE_ENTRY_BYTES * psp_load_u32(s + MUSIC_STREAM_QUEUE_READ);
  psp_store_u32(reg(R_A1) + STREAM_QUEUE_ENTRY_DATA, psp_load_u32(entry + STREAM_QUEUE_ENTRY_DATA));
  psp_store_u32(reg(R_A1) + STREAM_QUEUE_ENTRY_DATA_SIZE, psp_load_u32(entry + STREAM_QUEUE_ENTRY_DATA_SIZE));
  psp_store_u32(s + MUSIC_STREAM_QUEUE_READ, (psp_load_u32(s + MUSIC_STREAM_QUEUE_READ) + 1) & (MUSIC_STREAM_QUEUE_ENTRIES - 1));
  psp_store_u32(s + MUSIC_STREAM_QUEUE_COUNT, psp_load_u32(s + MUSIC_STREAM_QUEUE_COUNT) - 1);
  reg(R_V0) = 1;
  KIT_RETURN();
}

}  // namespace game::eboot
