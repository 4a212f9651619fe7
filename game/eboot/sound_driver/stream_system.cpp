// The music stream player's set-up: its binary semaphores (each routine takes the address of the
// word holding the uid), the cleared stream table and the master volume.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/stream_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088a173c sema_create_binary: a0 = uid word. v0 = sceKernelCreateSema's result, also stored
// in the word (a negative code included). 16-byte frame (our choice), s0 = the word.
KIT_BODY(sema_create_binary) {
  KIT_BEGIN(sema_create_binary);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = STREAM_SEMA_NAME;
  reg(R_A1) = 0x100;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateSema);
  psp_store_u32(reg(R_S0), reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a177c sema_wait_one: a0 = uid word; v0 = sceKernelWaitSema(uid, 1, no time-out).
KIT_BODY(sema_wait_one) {
  KIT_BEGIN(sema_wait_one);
  reg(R_A0) = psp_load_u32(reg(R_A0));
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_TAIL_IMPORT(sceKernelWaitSema);
  KIT_END();
}

// 0x088a178c sema_signal_one: a0 = uid word; v0 = sceKernelSignalSema(uid, 1).
KIT_BODY(sema_signal_one) {
  KIT_BEGIN(sema_signal_one);
  reg(R_A0) = psp_load_u32(reg(R_A0));
  reg(R_A1) = 1;
  KIT_TAIL_IMPORT(sceKernelSignalSema);
  KIT_END();
}

// 0x088a1848 stream_system_init: a0 = the stream threads' priority, stored last, after the API
// semaphore is released. 16-byte frame (our choice), s0 = the priority.
KIT_BODY(stream_system_init) {
  KIT_BEGIN(stream_system_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = ATRAC_SEMA;
  KIT_CALL_NOADDR(1, sema_create_binary);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(2, sema_create_binary);
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(3, sema_wait_one);
  KIT_CALL_NOADDR(4, stream_table_clear);
  reg(R_A0) = STREAM_VOLUME_MAX;
  KIT_CALL_NOADDR(5, stream_set_master_volume);
  KIT_CALL_NOADDR(6, audio_channels_open);  // result ignored
  reg(R_A0) = STREAM_API_SEMA;
  KIT_CALL_NOADDR(7, sema_signal_one);
  psp_store_u32(STREAM_THREAD_PRIORITY, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a18b8 stream_table_clear: the four MusicStream records and the error callback to 0.
// 16-byte frame (our choice).
constexpr kit::frame_layout STREAM_TABLE_CLEAR_FRAME{16, {{R_RA, 12}}};
KIT_BODY(stream_table_clear) {
  KIT_BEGIN(stream_table_clear);
  KIT_FRAME_OPEN(STREAM_TABLE_CLEAR_FRAME);
  reg(R_A0) = MUSIC_STREAMS;
  reg(R_A1) = 0;
  reg(R_A2) = MUSIC_STREAM_SIZE * MUSIC_STREAM_COUNT;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u32(STREAM_ERROR_CALLBACK, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a18e8 stream_set_master_volume: a0 (signed) clamped to 0..127 and stored; v0 = the
// previous value. The stream threads read it whenever they compute their volume.
KIT_BODY(stream_set_master_volume) {
  KIT_ENTER(stream_set_master_volume);
  reg(R_V0) = psp_load_u32(STREAM_MASTER_VOLUME);
  u32 volume = reg(R_A0);
  if (kit::slt(volume, 0)) volume = 0;
  if (kit::slt(STREAM_VOLUME_MAX, volume)) volume = STREAM_VOLUME_MAX;
  psp_store_u32(STREAM_MASTER_VOLUME, volume);
  KIT_RETURN();
}

}  // namespace game::eboot
