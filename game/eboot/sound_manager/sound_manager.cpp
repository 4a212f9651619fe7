// The SoundManager's life: construction and destruction with the WorkArea, the start-up thread
// that loads the firmware's sound modules, the enabling call and the per-frame update.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 MODULE_THREAD_PRIORITY = 16;
constexpr u32 MODULE_THREAD_STACK = 0x1000;
constexpr u32 MODULE_AVCODEC = 0x300;
constexpr u32 MODULE_SASCORE = 0x301;
constexpr u32 MODULE_ATRAC3PLUS = 0x302;
constexpr u32 READ_POLL_DELAY_US = 10000;
constexpr u32 NO_FREE = 0xFFFFFFFF;  // the parts' destructor flag: destroy, never free

u32& reg(u32 r) { return kit::reg(r); }

}  // namespace

// 0x088803fc sound_manager_construct: a0 = this; v0 = this. The tables give none of its call
// sites. 16-byte frame, ra at +12, s0 (this) at +8.
KIT_BODY(sound_manager_construct) {
  KIT_BEGIN(sound_manager_construct);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(SOUND_MANAGER_PTR, reg(R_S0));
  reg(R_A0) = reg(R_S0) + SOUND_MANAGER_MUSIC_TABLE;
  KIT_CALL_NOADDR(1, music_table_construct);
  reg(R_A0) = reg(R_S0) + SOUND_MANAGER_VOICE_LAYER;
  KIT_CALL_NOADDR(2, voice_layer_construct);
  reg(R_A0) = reg(R_S0) + SOUND_MANAGER_AREA_MUSIC;
  KIT_CALL_NOADDR(3, area_music_construct);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, sound_load_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, listener_invalidate);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL, 7);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_SECOND_LEVEL, 7);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_BANK_TABLE_ID, 0xFFFFFFFF);
  psp_store_u8(reg(R_S0) + SOUND_MANAGER_ENABLED, 0);
  psp_store_u8(reg(R_S0) + SOUND_MANAGER_MODULES_LOADED, 0);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08880498 sound_manager_destruct: a0 = this (0 does nothing), a1 = flags, of which the low 16
// bits as a signed number above 0 free the object; v0 = this. The parts are destroyed in the
// reverse order of their construction, each with -1 so that none frees memory. The tables give
// none of its call sites. 16-byte frame, ra at +12, s1 (flags) at +8, s0 (this) at +4.
KIT_BODY(sound_manager_destruct) {
  KIT_BEGIN(sound_manager_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0) + SOUND_MANAGER_AREA_MUSIC;
  reg(R_A1) = NO_FREE;
  KIT_CALL_NOADDR(1, area_music_destruct);
  reg(R_A0) = reg(R_S0) + SOUND_MANAGER_VOICE_LAYER;
  reg(R_A1) = NO_FREE;
  KIT_CALL_NOADDR(2, voice_layer_destruct);
  reg(R_A0) = reg(R_S0) + SOUND_MANAGER_MUSIC_TABLE;
  reg(R_A1) = NO_FREE;
  KIT_CALL_NOADDR(3, music_table_destruct);
  psp_store_u32(SOUND_MANAGER_PTR, 0);
  if (kit::slt(0, kit::sext16(reg(R_S1) & 0xFFFF))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0888051c sound_mgr_start_module_thread: a0 = manager. Starts the module thread unless the
// modules are already loaded; a thread still running is not looked for. The tables give none of
// its call sites. 32-byte frame, ra at +28, s0 (manager) at +24, and at +16 the word
// whose copy the new thread receives.
KIT_BODY(sound_mgr_start_module_thread) {
  KIT_BEGIN(sound_mgr_start_module_thread);
  if (psp_load_u8(reg(R_A0) + SOUND_MANAGER_MODULES_LOADED) == 1) KIT_RETURN();
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S0, 24);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = MODULE_THREAD_NAME;
  reg(R_A1) = sound_module_thread::address;
  reg(R_A2) = MODULE_THREAD_PRIORITY;
  reg(R_A3) = MODULE_THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_MODULE_THREAD, reg(R_V0));
  psp_store_u32(reg(R_SP) + 16, reg(R_S0));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_SP) + 16;
  KIT_IMPORT_NOADDR(2, sceKernelStartThread);
  kit::restore(R_S0, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088805a0 sound_module_thread: thread entry, a0 = 4, a1 = address of the word holding the
// manager. Loads the three firmware sound modules (their results are kept, never tested), hands
// over the library's data and goes on polling the file system with s0 = manager. The tables give
// none of its call sites. 16-byte frame, ra at +12, s0 at +8; it never returns.
KIT_BODY(sound_module_thread) {
  KIT_BEGIN(sound_module_thread);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = word(reg(R_A1));
  reg(R_A0) = MODULE_AVCODEC;
  KIT_IMPORT_NOADDR(1, sceUtilityLoadModule);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_MODULE_RESULT_AVCODEC, reg(R_V0));
  reg(R_A0) = MODULE_SASCORE;
  KIT_IMPORT_NOADDR(2, sceUtilityLoadModule);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_MODULE_RESULT_SASCORE, reg(R_V0));
  reg(R_A0) = MODULE_ATRAC3PLUS;
  KIT_IMPORT_NOADDR(3, sceUtilityLoadModule);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_MODULE_RESULT_ATRAC3PLUS, reg(R_V0));
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_LIBRARY_DATA, SOUND_LIBRARY_DATA);
  KIT_TAIL(sound_module_thread_wait);
  KIT_END();
}

// 0x08880600 sound_module_thread_wait: s0 = manager. Sleeps 10 ms at a time until the file
// system has no read pending, then marks the modules loaded (after library_data, which the
// enabling call reads) and ends the thread. The tables give none of its call sites.
KIT_BODY(sound_module_thread_wait) {
  KIT_BEGIN(sound_module_thread_wait);
  for (;;) {
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(1, word(word(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) break;
    reg(R_A0) = READ_POLL_DELAY_US;
    KIT_IMPORT_NOADDR(2, sceKernelDelayThreadCB);
  }
  psp_store_u8(reg(R_S0) + SOUND_MANAGER_MODULES_LOADED, 1);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelExitDeleteThread);
  KIT_END();
}

// 0x08880660 sound_mgr_enable: a0 = manager. Once the modules are loaded and only the first
// time: starts the voice layer and the sound library, the music table, bank 0 with a channel
// reset and row 0 of the music layout. The tables give none of its call sites. 16-byte frame,
// ra at +12, s0 (manager) at +8.
KIT_BODY(sound_mgr_enable) {
  KIT_BEGIN(sound_mgr_enable);
  if (psp_load_u8(reg(R_A0) + SOUND_MANAGER_MODULES_LOADED) == 0) KIT_RETURN();
  if (psp_load_u8(reg(R_A0) + SOUND_MANAGER_ENABLED) == 1) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(VOICE_LAYER_PTR);
  reg(R_A1) = reg(R_S0) + SOUND_MANAGER_LIBRARY_WORK;
  reg(R_A2) = word(reg(R_S0) + SOUND_MANAGER_LIBRARY_DATA);
  KIT_CALL_NOADDR(1, voice_layer_start);
  reg(R_A0) = word(MUSIC_TABLE_PTR);
  KIT_CALL_NOADDR(2, music_table_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, sound_bank_activate);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, music_layout_set);
  psp_store_u8(reg(R_S0) + SOUND_MANAGER_ENABLED, 1);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08880708 sound_mgr_frame: a0 = manager. While enabled: the load step, the music table's
// frame, the voice layer's frame and the listener's invalidation, in that order. The tables give
// none of its call sites. 16-byte frame, ra at +12, s0 (manager) at +8.
KIT_BODY(sound_mgr_frame) {
  KIT_BEGIN(sound_mgr_frame);
  if (psp_load_u8(reg(R_A0) + SOUND_MANAGER_ENABLED) == 0) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, sound_load_frame);
  reg(R_A0) = word(MUSIC_TABLE_PTR);
  KIT_CALL_NOADDR(2, music_table_frame);
  reg(R_A0) = word(VOICE_LAYER_PTR);
  KIT_CALL_NOADDR(3, voice_layer_frame);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, listener_invalidate);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
