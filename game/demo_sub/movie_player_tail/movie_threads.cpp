// The movie player's decoder threads, each one routine that never returns: the video thread
// (start, loop head, decode step, display wait, picture shown, end of data) and the audio thread
// (start and its loop). Each runs on a guest thread of its own and ends only through
// sceKernelExitThread. The video thread's entries share its 48-byte frame and carry its state in
// s0..s3 (s1 the player, s3's low byte the picture buffer, s2's low byte the pass mode, s0 the
// buffer's offset); the audio thread's in s0..s3 (s0 the player, s1 1 until the first block is
// decoded, s2's low byte the sample buffer, s3 its address).
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/globals.h"

namespace game::demo_sub {

using kit::reg;

namespace {

// The video thread's frame: s0..s3 at +12..+24, ra +28, the decoder's destination word +40 and
// its status word +44. The audio thread's: s0..s3 at +12..+24, ra +28. Neither is ever closed:
// the thread's steps run on in it, and the thread ends through sceKernelExitThread.
constexpr u32 VIDEO_DESTINATION = 40, VIDEO_STATUS = 44;
constexpr kit::frame_layout VIDEO_THREAD_FRAME{
    48, {{R_RA, 28}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}}};
constexpr kit::frame_layout AUDIO_THREAD_FRAME{
    32, {{R_RA, 28}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}}};
constexpr s32 AHEAD_LIMIT = 6006, BEHIND_LIMIT = -6005;
constexpr u32 PASS_NORMAL = 1, PASS_CATCH_UP = 2;
constexpr u32 PICTURE_BYTES = 0x88000, PICTURE_ALIGN = 0x1FFF;
constexpr u32 DISPLAY_WIDTH = 512, DISPLAY_FORMAT = 3, DISPLAY_SYNC = 1;
constexpr u32 DISPLAY_WAIT_US = 100, RETRY_WAIT_US = 10000;
constexpr u32 WAIT_AND = 0;
constexpr u32 NO_DATA_HIGH = 0x80610000, NO_DATA_LOW = 0x8001;  // with both: no access unit ready
constexpr u32 VIDEO_STEP = 3003, AUDIO_STEP = 4180, NO_TIME = 0xFFFFFFFF;
constexpr u32 SAMPLE_BUFFER_BYTES = 8192;

// The video thread keeps the player in s1, the audio thread in s0.
u32 player_word(u32 offset) { return psp_load_u32(reg(R_S1) + offset); }
u32 flag_id() { return player_word(MOVIE_PLAYER_STATE_EVENT_FLAG); }
u32 audio_word(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }

// a0..t0 of a wait or poll of `bits` on the flag: all bits, no pattern pointer, no time-out.
void flag_args_of(u32 flag, u32 bits) {
  reg(R_A0) = flag;
  reg(R_A1) = bits;
  reg(R_A2) = WAIT_AND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
}
void flag_args(u32 bits) { flag_args_of(flag_id(), bits); }

// The first of the two pictures: the picture block aligned up to 8 KiB.
u32 picture_base() { return kit::add(player_word(MOVIE_PLAYER_STATE_FRAME_BUFFERS), PICTURE_ALIGN) & ~PICTURE_ALIGN; }
// A clock after a decoded unit: the unit's presentation time, or one unit's length further.
void clock_step(u32 player, u32 clock, u32 time, u32 step) {
  const u32 t = psp_load_u32(player + time);
  psp_store_u32(player + clock, t == NO_TIME ? kit::add(psp_load_u32(player + clock), step) : t);
}

}  // namespace

// 0x09c1a6b8 movie_video_thread
KIT_ENTRIES(movie_video_thread, resume(0x09c1a6f4), inner(0x09c1a6f8), inner(0x09c1a78c), inner(0x09c1a828),
            inner(0x09c1a84c), inner(0x09c1a89c), inner(0x09c1a8a0), inner(0x09c1a8c0));
KIT_BODY(movie_video_thread) {
  KIT_BEGIN(movie_video_thread);
  KIT_FRAME_OPEN(VIDEO_THREAD_FRAME);
  reg(R_S1) = psp_load_u32(reg(R_A1));  // the player, from the start argument
  psp_store_u32(reg(R_SP) + VIDEO_STATUS, 0);
  reg(R_S3) = 0;
  flag_args(MOVIE_PLAYER_STATE_EVENT_DATA_READY);
  KIT_IMPORT(0x09c1a6ec, sceKernelWaitEventFlag);  // resumes at movie_video_loop_reload
head:
  reg(R_A0) = flag_id();
  KIT_LABEL(0x09c1a6f8);  // movie_reader_thread: the loop head, one pass a picture tick
  flag_args(MOVIE_PLAYER_STATE_EVENT_STOP);
  KIT_IMPORT_NOADDR(1, sceKernelPollEventFlag);
  if (reg(R_V0) == 0) goto end;
  flag_args(MOVIE_PLAYER_STATE_EVENT_FRAME_TICK);
  KIT_IMPORT_NOADDR(4, sceKernelWaitEventFlag);
  reg(R_A0) = flag_id();
  reg(R_A1) = ~MOVIE_PLAYER_STATE_EVENT_FRAME_TICK;
  KIT_IMPORT_NOADDR(5, sceKernelClearEventFlag);
  {
    const s32 d = kit::as_signed(kit::sub(player_word(MOVIE_PLAYER_STATE_VIDEO_CLOCK), player_word(MOVIE_PLAYER_STATE_AUDIO_CLOCK)));
    if (d >= AHEAD_LIMIT) goto head;  // ahead of the sound: no picture this tick
    // Far behind: the pictures are decoded but dropped until the video has caught up.
    reg(R_S2) = d < BEHIND_LIMIT ? PASS_CATCH_UP : PASS_NORMAL;
  }
  reg(R_S0) = kit::mul(reg(R_S3) & 0xFF, PICTURE_BYTES);
  reg(R_A1) = player_word(MOVIE_PLAYER_STATE_VIDEO_STREAM);
decode:
  KIT_LABEL(0x09c1a78c);  // movie_video_decode: one picture into the buffer at offset s0
  reg(R_A0) = reg(R_S1) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A2) = reg(R_S1) + MOVIE_PLAYER_STATE_VIDEO_AU;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(6, sceMpegGetAvcAu);
  if (reg(R_V0) != 0) {
    reg(R_V1) = NO_DATA_HIGH;
    goto decode_stop;
  }
  psp_store_u32(reg(R_SP) + VIDEO_DESTINATION, kit::add(picture_base(), reg(R_S0)));
  reg(R_A0) = reg(R_S1) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = reg(R_S1) + MOVIE_PLAYER_STATE_VIDEO_AU;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP) + VIDEO_DESTINATION;
  reg(R_T0) = reg(R_SP) + VIDEO_STATUS;
  KIT_IMPORT_NOADDR(7, sceMpegAvcDecode);
  clock_step(reg(R_S1), MOVIE_PLAYER_STATE_VIDEO_CLOCK, MOVIE_PLAYER_STATE_VIDEO_AU_PTS, VIDEO_STEP);
  if (psp_load_u32(reg(R_SP) + VIDEO_STATUS) == 0) {
    reg(R_V1) = reg(R_S2) & 0xFF;
    goto after_frame;  // no whole picture yet
  }
  if ((reg(R_S2) & 0xFF) != PASS_NORMAL) goto after_present;  // catching up: not shown
  KIT_LABEL(0x09c1a828);  // movie_video_wait_display
  while (psp_load_u32(GFX_VBLANK_IDLE_TICK) == 0) {
    reg(R_A0) = DISPLAY_WAIT_US;
    KIT_IMPORT_NOADDR(8, sceKernelDelayThread);
  }
  psp_store_u8(reg(R_S1) + MOVIE_PLAYER_STATE_SHOWN_BUFFER, reg(R_S3) & 0xFF);
  KIT_LABEL(0x09c1a84c);  // movie_present_frame
  psp_store_u8(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 1);
  reg(R_A0) = kit::add(picture_base(), kit::mul(psp_load_u8(reg(R_S1) + MOVIE_PLAYER_STATE_SHOWN_BUFFER), PICTURE_BYTES));
  reg(R_A1) = DISPLAY_WIDTH;
  reg(R_A2) = DISPLAY_FORMAT;
  reg(R_A3) = DISPLAY_SYNC;
  KIT_IMPORT_NOADDR(9, sceDisplaySetFrameBuf);
  reg(R_S3) = (reg(R_S3) & ~0xFFu) | ((reg(R_S3) & 0xFF) == 0 ? 1 : 0);  // the other buffer next
after_present:
  KIT_LABEL(0x09c1a89c);  // movie_video_after_present
  reg(R_V1) = reg(R_S2) & 0xFF;
after_frame:
  KIT_LABEL(0x09c1a8a0);  // movie_video_after_frame
  if (reg(R_V1) != PASS_NORMAL) {
    // Catching up or no picture: the next pass at once, without waiting for a tick.
    reg(R_A0) = flag_id();
    reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_FRAME_TICK;
    KIT_IMPORT_NOADDR(10, sceKernelSetEventFlag);
  }
  goto head;
decode_stop:
  KIT_LABEL(0x09c1a8c0);  // movie_decode_stop: v0 the decoder's answer, v1 its code's high half
  reg(R_V1) |= NO_DATA_LOW;
  if (reg(R_V0) == reg(R_V1)) {
    flag_args(MOVIE_PLAYER_STATE_EVENT_ALL_IN);
    KIT_IMPORT_NOADDR(11, sceKernelPollEventFlag);
    if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) {
      // The stream is over: let the decoder give up its last picture, record it, end.
      psp_store_u32(reg(R_SP) + VIDEO_DESTINATION, kit::add(picture_base(), reg(R_S0)));
      reg(R_A0) = reg(R_S1) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
      reg(R_A1) = 0;
      reg(R_A2) = reg(R_SP) + VIDEO_DESTINATION;
      reg(R_A3) = reg(R_SP) + VIDEO_STATUS;
      KIT_IMPORT_NOADDR(12, sceMpegAvcDecodeStop);
      if (psp_load_u32(reg(R_SP) + VIDEO_STATUS) != 0) {
        psp_store_u8(reg(R_S1) + MOVIE_PLAYER_STATE_SHOWN_BUFFER, reg(R_S3) & 0xFF);
      }
      goto end;
    }
  }
  // Waiting here for data that a stopped reader will never bring would keep the movie from
  // ending: a stop request ends the video thread on this path as well.
  flag_args(MOVIE_PLAYER_STATE_EVENT_STOP);
  KIT_IMPORT_NOADDR(13, sceKernelPollEventFlag);
  if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) goto end;
  reg(R_A0) = RETRY_WAIT_US;
  KIT_IMPORT_NOADDR(14, sceKernelDelayThread);
  reg(R_A1) = player_word(MOVIE_PLAYER_STATE_VIDEO_STREAM);
  goto decode;
end:
  reg(R_A0) = flag_id();
  reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_VIDEO_ENDED;
  KIT_IMPORT_NOADDR(2, sceKernelSetEventFlag);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelExitThread);
  KIT_RETURN();  // not reached: the thread has ended
  KIT_END();
}

// 0x09c1a958 movie_audio_thread
KIT_ENTRIES(movie_audio_thread, resume(0x09c1a994));
KIT_BODY(movie_audio_thread) {
  KIT_BEGIN(movie_audio_thread);
  KIT_FRAME_OPEN(AUDIO_THREAD_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));  // the player, from the start argument
  reg(R_S2) = 0;                        // the sample buffer
  reg(R_S1) = 1;                        // the first frame is decoded but not played
  flag_args_of(audio_word(MOVIE_PLAYER_STATE_EVENT_FLAG), MOVIE_PLAYER_STATE_EVENT_DATA_READY);
  KIT_IMPORT(0x09c1a98c, sceKernelWaitEventFlag);  // resumes at movie_audio_decode, the loop's head
  for (;;) {
    flag_args_of(audio_word(MOVIE_PLAYER_STATE_EVENT_FLAG), MOVIE_PLAYER_STATE_EVENT_STOP);
    KIT_IMPORT_NOADDR(1, sceKernelPollEventFlag);
    if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) break;
    reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
    reg(R_A1) = audio_word(MOVIE_PLAYER_STATE_AUDIO_STREAM);
    reg(R_A2) = reg(R_S0) + MOVIE_PLAYER_STATE_AUDIO_AU;
    reg(R_A3) = 0;
    KIT_IMPORT_NOADDR(2, sceMpegGetAtracAu);
    if (reg(R_V0) != 0) {
      reg(R_V1) = NO_DATA_HIGH | NO_DATA_LOW;
      if (reg(R_V0) != reg(R_V1)) continue;
      reg(R_A0) = RETRY_WAIT_US;
      KIT_IMPORT_NOADDR(3, sceKernelDelayThread);
      flag_args_of(audio_word(MOVIE_PLAYER_STATE_EVENT_FLAG), MOVIE_PLAYER_STATE_EVENT_ALL_IN);
      KIT_IMPORT_NOADDR(4, sceKernelPollEventFlag);
      if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) break;
      continue;
    }
    reg(R_S3) = kit::add(audio_word(MOVIE_PLAYER_STATE_PCM_BUFFER), kit::mul(reg(R_S2) & 0xFF, SAMPLE_BUFFER_BYTES));
    reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
    reg(R_A1) = reg(R_S0) + MOVIE_PLAYER_STATE_AUDIO_AU;
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S1);
    KIT_IMPORT_NOADDR(5, sceMpegAtracDecode);
    clock_step(reg(R_S0), MOVIE_PLAYER_STATE_AUDIO_CLOCK, MOVIE_PLAYER_STATE_AUDIO_AU_PTS, AUDIO_STEP);
    if (reg(R_S1) != 0) {
      reg(R_S1) = 0;  // the first block primes the decoder and is not played
      continue;
    }
    reg(R_A0) = 0;
    reg(R_A1) = audio_word(MOVIE_PLAYER_STATE_VOLUME);
    reg(R_A2) = reg(R_A1);
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(6, eboot::audio_slot_output_panned);
    reg(R_S2) ^= 1;
    reg(R_S1) = 0;
  }
  reg(R_A0) = audio_word(MOVIE_PLAYER_STATE_EVENT_FLAG);
  reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_AUDIO_ENDED;
  KIT_IMPORT_NOADDR(7, sceKernelSetEventFlag);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(8, sceKernelExitThread);
  KIT_RETURN();  // not reached: the thread has ended
  KIT_END();
}

}  // namespace game::demo_sub
