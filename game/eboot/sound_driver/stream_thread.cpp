// A music stream's thread and its step: each cycle the step decodes the next Atrac block into the
// current half of the double buffer (carrying the frames short of a 64-frame block into the other
// half, keeping the loop count, handling the end of the data), and the thread plays the half on
// the stream's channel, filtered when the stream filter is on, at the stream's volume and pan.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/music_stream.h"
#include "game/eboot/sound_driver/sound_filter.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

u32 field(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }
void set_field(u32 offset, u32 value) { psp_store_u32(kit::reg(R_S0) + offset, value); }
u32 half(u32 index) { return field(MUSIC_STREAM_HALF_BUFFER + 4 * (index & 1)); }

constexpr u32 STREAM_STATE_CASES = 6;
constexpr u32 CYCLE_DELAY = 1000;
constexpr u32 STREAM_NEGATE_LEFT = 0x80;
constexpr u32 END_STOP = 1;
constexpr u32 END_STOP_TOO = 3;
constexpr u32 END_NEXT_DATA = 2;

// The thread's frame: the filter's two side counts at sp+16, the output angle at sp+24.
constexpr u32 THREAD_FRAME = 48;
constexpr u32 THREAD_COUNTS = 16;
constexpr u32 THREAD_ANGLE = 24;
// The step's frame: the queue entry at sp+16.
constexpr u32 STEP_FRAME = 48;
constexpr u32 STEP_ENTRY = 16;

// A failure of the step: the error, state 6; the callback is the caller's to run.
void fail(u32 kind, u32 value) {
  set_field(MUSIC_STREAM_ERROR_VALUE, value);
  set_field(MUSIC_STREAM_ERROR_KIND, kind);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_FAILED);
}

// The frames short of a 64-frame block, to the start of the other half.
void carry_over() {
  const u32 from = half(field(MUSIC_STREAM_HALF_INDEX)) + 4 * field(MUSIC_STREAM_CHUNK_SAMPLES);
  const u32 to = half(field(MUSIC_STREAM_HALF_INDEX) + 1);
  for (u32 i = 0; i < 2 * field(MUSIC_STREAM_CARRY_SAMPLES); ++i) psp_store_u16(to + 2 * i, psp_load_u16(from + 2 * i));
}

}  // namespace

// 0x088a2a78 stream_step: a0 = MusicStream, with the stream API semaphore held. The state
// selects the handler through the game's table; a state of 6 or more does nothing. v0 = 0 when
// the current half holds chunk_samples frames to play, -1 when there is nothing to play or the
// step failed (state 6, the error recorded, the callback run). 48-byte frame (our choice):
// s0 = stream, s1 = the decode's result, s2 = the loop status's; the queue entry at sp+16.
constexpr kit::frame_layout STREAM_STEP_FRAME{STEP_FRAME, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}}};
KIT_ENTRIES(stream_step, inner(0x088a2ac0), inner(0x088a2ae0), inner(0x088a2b04), inner(0x088a2f68));
KIT_BODY(stream_step) {
  KIT_BEGIN(stream_step);
  if (psp_load_u32(reg(R_A0) + MUSIC_STREAM_ATRAC_STATE) >= STREAM_STATE_CASES) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(STREAM_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_JUMP(psp_load_u32(STREAM_STEP_CASES + 4 * field(MUSIC_STREAM_ATRAC_STATE)));

  KIT_LABEL(0x088a2ac0);  // release: silent levels, the Atrac ID given back
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, audio_channel_store_levels);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, stream_release_atrac);
  set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_RELEASED);

  KIT_LABEL(0x088a2ae0);  // chunk_samples, the idle handler: a whole half, nothing to play
idle:
  set_field(MUSIC_STREAM_CHUNK_SAMPLES, field(MUSIC_STREAM_HALF_LIMIT) & ~63u);
  set_field(MUSIC_STREAM_CARRY_SAMPLES, field(MUSIC_STREAM_HALF_LIMIT) & 63);
  reg(R_V0) = 0xFFFFFFFF;
  goto done;

  KIT_LABEL(0x088a2b04);  // decode
  if (field(MUSIC_STREAM_PAUSED) == 1) goto idle;
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(3, sema_wait_one);
  reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
  reg(R_A1) = half(field(MUSIC_STREAM_HALF_INDEX)) + 4 * field(MUSIC_STREAM_CARRY_SAMPLES);
  reg(R_A2) = reg(R_S0) + MUSIC_STREAM_DECODED_SAMPLES;
  reg(R_A3) = reg(R_S0) + MUSIC_STREAM_DECODE_END;
  reg(R_T0) = reg(R_S0) + MUSIC_STREAM_REMAIN_FRAMES;
  KIT_IMPORT_NOADDR(4, sceAtracDecodeData);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
  reg(R_A1) = reg(R_S0) + MUSIC_STREAM_NEXT_DECODE_POS;
  KIT_IMPORT_NOADDR(5, sceAtracGetNextDecodePosition);
  {
    const u32 n = kit::add(field(MUSIC_STREAM_DECODED_SAMPLES), field(MUSIC_STREAM_CARRY_SAMPLES));
    set_field(MUSIC_STREAM_CHUNK_SAMPLES, n & ~63u);
    set_field(MUSIC_STREAM_CARRY_SAMPLES, n & 63);
  }
  if (field(MUSIC_STREAM_REMAIN_FRAMES) != 0xFFFFFFFF && field(MUSIC_STREAM_REMAIN_FRAMES) != 0xFFFFFFFE &&
      kit::as_signed(field(MUSIC_STREAM_REFILL_FRAMES)) >= kit::as_signed(field(MUSIC_STREAM_REMAIN_FRAMES))) {
    reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
    reg(R_A1) = reg(R_S0) + MUSIC_STREAM_WRITE_PTR;
    reg(R_A2) = reg(R_S0) + MUSIC_STREAM_WRITABLE;
    reg(R_A3) = reg(R_S0) + MUSIC_STREAM_READ_OFFSET;
    KIT_IMPORT_NOADDR(6, sceAtracGetStreamDataInfo);
  } else {
    set_field(MUSIC_STREAM_WRITE_PTR, 0);
    set_field(MUSIC_STREAM_WRITABLE, 0);
    set_field(MUSIC_STREAM_READ_OFFSET, 0);
  }
  carry_over();
  if (field(MUSIC_STREAM_CHUNK_SAMPLES) == 0) {
    // One 64-frame block of the half is played; the copied carry is abandoned.
    set_field(MUSIC_STREAM_CHUNK_SAMPLES, 64);
    set_field(MUSIC_STREAM_CARRY_SAMPLES, 0);
  }
  reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
  reg(R_A1) = reg(R_S0) + MUSIC_STREAM_LOOP_NUM_OUT;
  reg(R_A2) = reg(R_S0) + MUSIC_STREAM_LOOP_STATUS_OUT;
  KIT_IMPORT_NOADDR(7, sceAtracGetLoopStatus);
  reg(R_S2) = reg(R_V0);
  if (field(MUSIC_STREAM_HAS_LOOP) == 1) {
    reg(R_A0) = field(MUSIC_STREAM_ATRAC_ID);
    reg(R_A1) = field(MUSIC_STREAM_LOOP_MODE) == 1 ? ATRAC_LOOP_FOREVER : 0;
    KIT_IMPORT_NOADDR(8, sceAtracSetLoopNum);
  }
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(9, sema_signal_one);
  if (kit::as_signed(reg(R_S1)) < 0 || kit::as_signed(reg(R_S2)) < 0) {
    fail(kit::as_signed(reg(R_S1)) < 0 ? MUSIC_STREAM_ERROR_DECODE : MUSIC_STREAM_ERROR_LOOP_STATUS, field(MUSIC_STREAM_ATRAC_STATE));
    goto failed;
  }
  set_field(MUSIC_STREAM_TOTAL_DECODED, kit::add(field(MUSIC_STREAM_TOTAL_DECODED), field(MUSIC_STREAM_DECODED_SAMPLES)));
  if (field(MUSIC_STREAM_HAS_LOOP) != 1) {
    set_field(MUSIC_STREAM_LOOPS_DONE, 0);
  } else if (field(MUSIC_STREAM_TOTAL_DECODED) >= field(MUSIC_STREAM_LOOP_END)) {
    kit::divu(kit::sub(field(MUSIC_STREAM_TOTAL_DECODED), field(MUSIC_STREAM_LOOP_START)),
              kit::sub(field(MUSIC_STREAM_LOOP_END), field(MUSIC_STREAM_LOOP_START)));
    set_field(MUSIC_STREAM_LOOPS_DONE, guest_regs.lo);
  } else {
    set_field(MUSIC_STREAM_LOOPS_DONE, 0);
  }
  if (field(MUSIC_STREAM_DECODE_END) != 0) {
    if (field(MUSIC_STREAM_END_ACTION) == END_STOP || field(MUSIC_STREAM_END_ACTION) == END_STOP_TOO) {
      set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_ENDED);
    } else if (field(MUSIC_STREAM_END_ACTION) == END_NEXT_DATA) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP) + STEP_ENTRY;
      KIT_CALL_NOADDR(10, stream_queue_pop);
      if (reg(R_V0) == 0) {
        set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_ENDED);
      } else {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(11, stream_release_atrac);
        set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_RELEASED);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(reg(R_SP) + STEP_ENTRY);
        reg(R_A2) = psp_load_u32(reg(R_SP) + STEP_ENTRY + 4);
        KIT_CALL_NOADDR(12, stream_set_data);
        if (kit::as_signed(reg(R_V0)) < 0) {
          fail(MUSIC_STREAM_ERROR_DATA_REFUSED, field(MUSIC_STREAM_ATRAC_ID));
          goto failed;
        }
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(13, stream_loop_off);
        set_field(MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_PLAYING);
      }
    }
  }
  if (field(MUSIC_STREAM_FLAGS) & STREAM_NEGATE_LEFT) {
    for (u32 k = 0; kit::as_signed(k) < kit::as_signed(field(MUSIC_STREAM_DECODED_SAMPLES)); ++k) {
      const u32 sample = half(field(MUSIC_STREAM_HALF_INDEX)) + 4 * k;
      psp_store_u16(sample, kit::neg(psp_load_u16(sample)));
    }
  }

  KIT_LABEL(0x088a2f68);  // something to play
  reg(R_V0) = 0;
  goto done;

failed:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, stream_notify_error);
  reg(R_V0) = 0xFFFFFFFF;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a2498 stream_thread_main: a1 = the argument block, whose first word is the MusicStream.
// Cycles of one step under the stream API semaphore and, when it has something, the half played
// (through the stream filter when it is on) at the master volume, the stream's volume and its
// pan; two short sleeps, a longer one when there was nothing to play. A stop request ends it once
// its channel has played out. 48-byte frame (our choice): s0 = stream, s1 = the step's result,
// s2 = the left volume; the filter's side counts at sp+16, the output angle at sp+24.
constexpr kit::frame_layout STREAM_THREAD_MAIN_FRAME{THREAD_FRAME, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}}};
KIT_BODY(stream_thread_main) {
  KIT_BEGIN(stream_thread_main);
  KIT_FRAME_OPEN(STREAM_THREAD_MAIN_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  reg(R_S1) = 0;
  while (field(MUSIC_STREAM_STOP_REQUEST) == 0) {
    reg(R_A0) = STREAM_API_SEMA;
    KIT_CALL_NOADDR(1, sema_wait_one);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, stream_step);
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = STREAM_API_SEMA;
    KIT_CALL_NOADDR(3, sema_signal_one);
    if (kit::as_signed(reg(R_S1)) < 0) {
      reg(R_A0) = kit::sub(psp_load_u32(STREAM_IDLE_DELAY), 2000);
      KIT_IMPORT_NOADDR(4, sceKernelDelayThread);
    } else {
      reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
      reg(R_A1) = field(MUSIC_STREAM_CHUNK_SAMPLES);
      KIT_CALL_NOADDR(5, audio_channel_set_length);
      if (psp_load_u8(SOUND_DRIVER_MODE_BYTE) & SOUND_FILTER_STREAM) {
        for (u32 i = 0; i < 8; ++i) psp_store_u8(reg(R_SP) + THREAD_COUNTS + i, 0);
        sound_filter::stream_pass(half(field(MUSIC_STREAM_HALF_INDEX)), field(MUSIC_STREAM_CHUNK_SAMPLES),
                                  reg(R_S0) + MUSIC_STREAM_FILTER_PARAMS, reg(R_S0) + MUSIC_STREAM_FILTER_STATE,
                                  reg(R_SP) + THREAD_COUNTS);
      }
      {
        const f32 angle = kit::div_s(static_cast<f32>(field(MUSIC_STREAM_PAN)), 127.0f) * sound_filter::load_f(STREAM_PAN_SCALE);
        sound_filter::store_f(reg(R_SP) + THREAD_ANGLE, angle);
        guest_regs.f[12] = angle;
      }
      KIT_CALL_NOADDR(6, cosf);
      reg(R_S2) = kit::trunc_w(kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u32(STREAM_MASTER_VOLUME))) *
                                              (static_cast<f32>(field(MUSIC_STREAM_CHANNEL_VOLUME)) * guest_regs.f[0]),
                                          127.0f));
      guest_regs.f[12] = sound_filter::load_f(reg(R_SP) + THREAD_ANGLE);
      KIT_CALL_NOADDR(7, sinf);
      reg(R_A2) = kit::trunc_w(kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u32(STREAM_MASTER_VOLUME))) *
                                              (static_cast<f32>(field(MUSIC_STREAM_CHANNEL_VOLUME)) * guest_regs.f[0]),
                                          127.0f));
      reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
      reg(R_A1) = reg(R_S2);
      reg(R_A3) = half(field(MUSIC_STREAM_HALF_INDEX));
      KIT_CALL_NOADDR(8, audio_channel_output);
      set_field(MUSIC_STREAM_HALF_INDEX, kit::sub(field(MUSIC_STREAM_HALF_INDEX), 1) & 1);
    }
    reg(R_A0) = CYCLE_DELAY;
    KIT_IMPORT_NOADDR(9, sceKernelDelayThread);
    reg(R_A0) = CYCLE_DELAY;
    KIT_IMPORT_NOADDR(10, sceKernelDelayThreadCB);
  }
  // Stopped: wait until the channel has played everything out, then end.
  reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
  KIT_CALL_NOADDR(11, audio_channel_rest_length);
  while (kit::as_signed(reg(R_V0)) > 0) {
    reg(R_A0) = CYCLE_DELAY;
    KIT_IMPORT_NOADDR(12, sceKernelDelayThread);
    reg(R_A0) = CYCLE_DELAY;
    KIT_IMPORT_NOADDR(13, sceKernelDelayThreadCB);
    reg(R_A0) = field(MUSIC_STREAM_AUDIO_CHANNEL);
    KIT_CALL_NOADDR(14, audio_channel_rest_length);
  }
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(15, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
