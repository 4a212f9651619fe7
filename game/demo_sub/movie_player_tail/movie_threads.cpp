// The movie player's decoder threads: the video thread's start, loop head and the steps around
// showing a picture, and the audio thread's start. Each runs on a guest thread of its own and
// ends only through sceKernelExitThread; the video thread's entries share its 48-byte frame and
// carry its state in s0..s3 (s1 the player, s3's low byte the picture buffer, s2's low byte the
// pass mode, s0 the buffer's offset).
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
constexpr u32 VIDEO_STATUS = 44;
constexpr kit::frame_layout VIDEO_THREAD_FRAME{
    48, {{R_RA, 28}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}}};
constexpr kit::frame_layout AUDIO_THREAD_FRAME{
    32, {{R_RA, 28}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}}};
constexpr s32 AHEAD_LIMIT = 6006, BEHIND_LIMIT = -6005;
constexpr u32 PASS_NORMAL = 1, PASS_CATCH_UP = 2;
constexpr u32 PICTURE_BYTES = 0x88000, PICTURE_ALIGN = 0x1FFF;
constexpr u32 DISPLAY_WIDTH = 512, DISPLAY_FORMAT = 3, DISPLAY_SYNC = 1;
constexpr u32 DISPLAY_WAIT_US = 100;
constexpr u32 WAIT_AND = 0;

u32 player_word(u32 offset) { return psp_load_u32(reg(R_S1) + offset); }
u32 flag_id() { return player_word(MOVIE_PLAYER_STATE_EVENT_FLAG); }

void flag_args(u32 bits) {
  reg(R_A0) = flag_id();
  reg(R_A1) = bits;
  reg(R_A2) = WAIT_AND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
}

}  // namespace

// 0x09c1a6b8 movie_video_thread
KIT_ENTRIES(movie_video_thread, resume(0x09c1a6f4), inner(0x09c1a6f8));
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
  if (reg(R_V0) == 0) {
    flag_args(MOVIE_PLAYER_STATE_EVENT_VIDEO_ENDED);
    KIT_IMPORT_NOADDR(2, sceKernelSetEventFlag);
    reg(R_A0) = 0;
    KIT_IMPORT_NOADDR(3, sceKernelExitThread);
    KIT_RETURN();  // not reached: the thread has ended
  }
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
  KIT_TAIL(movie_video_decode);
  KIT_END();
}

// 0x09c1a828 movie_video_wait_display
KIT_BODY(movie_video_wait_display) {
  KIT_BEGIN(movie_video_wait_display);
  while (psp_load_u32(GFX_VBLANK_IDLE_TICK) == 0) {
    reg(R_A0) = DISPLAY_WAIT_US;
    KIT_IMPORT_NOADDR(1, sceKernelDelayThread);
  }
  psp_store_u8(reg(R_S1) + MOVIE_PLAYER_STATE_SHOWN_BUFFER, reg(R_S3) & 0xFF);
  KIT_TAIL(movie_present_frame);
  KIT_END();
}

// 0x09c1a84c movie_present_frame
KIT_BODY(movie_present_frame) {
  KIT_BEGIN(movie_present_frame);
  psp_store_u8(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 1);
  reg(R_A0) = kit::add(kit::add(player_word(MOVIE_PLAYER_STATE_FRAME_BUFFERS), PICTURE_ALIGN) & ~PICTURE_ALIGN,
                       kit::mul(psp_load_u8(reg(R_S1) + MOVIE_PLAYER_STATE_SHOWN_BUFFER), PICTURE_BYTES));
  reg(R_A1) = DISPLAY_WIDTH;
  reg(R_A2) = DISPLAY_FORMAT;
  reg(R_A3) = DISPLAY_SYNC;
  KIT_IMPORT_NOADDR(1, sceDisplaySetFrameBuf);
  reg(R_S3) = (reg(R_S3) & ~0xFFu) | ((reg(R_S3) & 0xFF) == 0 ? 1 : 0);  // the other buffer next
  KIT_TAIL(movie_video_after_present);
  KIT_END();
}

// 0x09c1a89c movie_video_after_present
KIT_BODY(movie_video_after_present) {
  KIT_ENTER(movie_video_after_present);
  reg(R_V1) = reg(R_S2) & 0xFF;
  KIT_TAIL(movie_video_after_frame);
}

// 0x09c1a8a0 movie_video_after_frame
KIT_BODY(movie_video_after_frame) {
  KIT_BEGIN(movie_video_after_frame);
  if (reg(R_V1) != PASS_NORMAL) {
    // Catching up or no picture: the next pass at once, without waiting for a tick.
    reg(R_A0) = flag_id();
    reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_FRAME_TICK;
    KIT_IMPORT_NOADDR(1, sceKernelSetEventFlag);
  }
  KIT_TAIL(movie_video_loop_reload);
  KIT_END();
}

// 0x09c1a958 movie_audio_thread
KIT_BODY(movie_audio_thread) {
  KIT_BEGIN(movie_audio_thread);
  KIT_FRAME_OPEN(AUDIO_THREAD_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));  // the player, from the start argument
  reg(R_S2) = 0;                        // the sample buffer
  reg(R_S1) = 1;                        // the first frame is decoded but not played
  reg(R_A0) = psp_load_u32(reg(R_S0) + MOVIE_PLAYER_STATE_EVENT_FLAG);
  reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_DATA_READY;
  reg(R_A2) = WAIT_AND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelWaitEventFlag);
  KIT_TAIL(movie_audio_decode);
  KIT_END();
}

}  // namespace game::demo_sub
