// The top of the game's own control flow: game_run (initialisation, then the endless per-frame
// main loop, whose every call returns to a registered resume entry), game_init, and the
// exit-callback thread with its callback.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 EXIT_THREAD_PRIORITY = 111;
constexpr u32 EXIT_THREAD_STACK = 4096;
constexpr u32 VFPU_THREAD_ATTRIBUTE = 0x4000;
constexpr u32 MODULE_NET_COMMON = 0x100;
constexpr u32 MODULE_NET_ADHOC = 0x101;
constexpr u32 EXIT_POLL_DELAY_US = 10000;

u32& a0() { return kit::reg(R_A0); }
u32& s0() { return kit::reg(R_S0); }
u32 virtual_method(u32 object, u32 offset) { return psp_load_u32(psp_load_u32(object) + offset); }

}  // namespace

// 0x0888fd38 game_run: a0 = WorkArea, kept in s0; never returns. 16-byte frame, ra at +12,
// s0 at +8. After game_init the per-frame main loop (0x0888fd4c game_main_loop) makes eleven
// calls; each one's return address is a resume entry, so an unwind or a dispatch to it goes on
// with the next step.
KIT_ENTRIES(game_run, resume(0x0888fd4c), resume(0x0888fd58), resume(0x0888fd64), resume(0x0888fd70),
            resume(0x0888fd88), resume(0x0888fd94), resume(0x0888fda0), resume(0x0888fdac), resume(0x0888fdb8),
            resume(0x0888fdc4), resume(0x0888fdd0), resume(0x0888fddc));
KIT_BODY(game_run) {
  KIT_BEGIN(game_run);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  s0() = a0();
  KIT_CALL(0x0888fd44, game_init);
  for (;;) {
    a0() = word(GRAPHICS_SYSTEM_PTR);
    KIT_CALL(0x0888fd50, gfx_frame);
    a0() = word(INPUT_SYSTEM_PTR);
    KIT_CALL(0x0888fd5c, input_system_read);
    a0() = word(TEXT_SYSTEM_PTR);
    KIT_CALL(0x0888fd68, text_frame_begin);
    a0() = word(FILE_SYSTEM_PTR);
    KIT_CALL_TO(0x0888fd80, virtual_method(a0(), FILE_SYSTEM_VT_FRAME));
    a0() = word(FILE_CACHE_PTR);
    KIT_CALL(0x0888fd8c, object_update_by_state);
    a0() = word(RENDER_SYSTEM_PTR);
    KIT_CALL(0x0888fd98, render_frame_setup);
    a0() = word(PROCESS_TABLE_PTR);
    KIT_CALL(0x0888fda4, process_table_frame);
    a0() = word(RENDER_SYSTEM_PTR);
    KIT_CALL(0x0888fdb0, render_pass_3d);
    a0() = word(RENDER_SYSTEM_PTR);
    KIT_CALL(0x0888fdbc, render_lists_clear);
    a0() = word(SOUND_MANAGER_PTR);
    KIT_CALL(0x0888fdc8, sound_mgr_frame);
    a0() = word(TEXT_SYSTEM_PTR);
    KIT_CALL(0x0888fdd4, text_frame_draw);
    psp_store_u32(s0() + WORK_AREA_FRAME_COUNTER, word(s0() + WORK_AREA_FRAME_COUNTER) + 1);
  }
  KIT_END();
}

// 0x0888fdfc game_init: a0 = WorkArea (in s0 until the start process, then ProcessTable);
// s0 restored at the end. 16-byte frame, ra at +12, s0 at +8. The tables give none of its call
// sites, so its calls have no resume entries.
KIT_BODY(game_init) {
  KIT_BEGIN(game_init);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  s0() = a0();
  KIT_IMPORT_NOADDR(1, sceKernelGetThreadId);
  psp_store_u32(s0() + WORK_AREA_MAIN_THREAD, kit::reg(R_V0));
  psp_store_u8(s0() + WORK_AREA_CLEARED_BYTE, 0);
  psp_store_u32(s0() + WORK_AREA_FRAME_COUNTER, 0);
  a0() = s0();
  KIT_CALL_NOADDR(2, system_language_read);
  psp_store_u32(s0() + WORK_AREA_CLEARED_AT_INIT, 0);
  a0() = 0;
  kit::reg(R_A1) = VFPU_THREAD_ATTRIBUTE;
  KIT_IMPORT_NOADDR(3, sceKernelChangeCurrentThreadAttr);
  a0() = s0();
  KIT_CALL_NOADDR(4, frame_clock_create);
  a0() = 0;
  KIT_CALL_NOADDR(5, fpu_control_set);
  a0() = s0();
  KIT_CALL_NOADDR(6, priority_thread_start);

  a0() = EXIT_THREAD_NAME;
  kit::reg(R_A1) = 0x08890020;  // exit_callback_thread
  kit::reg(R_A2) = EXIT_THREAD_PRIORITY;
  kit::reg(R_A3) = EXIT_THREAD_STACK;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(7, sceKernelCreateThread);
  psp_store_u32(s0() + WORK_AREA_EXIT_THREAD, kit::reg(R_V0));
  a0() = kit::reg(R_V0);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(8, sceKernelStartThread);
  if (static_cast<s32>(kit::reg(R_V0)) < 0) {
    a0() = word(s0() + WORK_AREA_EXIT_THREAD);
    KIT_IMPORT_NOADDR(9, sceKernelDeleteThread);
  }

  a0() = word(TEXTURE_SLOT_TABLE_PTR);
  KIT_CALL_NOADDR(10, vram_manager_init);
  a0() = word(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(11, gfx_init);
  a0() = word(INPUT_SYSTEM_PTR);
  KIT_CALL_NOADDR(12, input_system_init);
  a0() = word(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(13, virtual_method(a0(), FILE_SYSTEM_VT_INIT));
  a0() = word(RESOURCE_REGISTRY_PTR);
  kit::reg(R_A1) = RESOURCE_REGISTRY_ARENA_SIZE;
  KIT_CALL_NOADDR(14, res_registry_init);
  a0() = word(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(15, resident_copy_init);
  a0() = word(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(16, gfx_vblank_handler_install);
  a0() = word(FILE_SYSTEM_PTR);
  kit::reg(R_A1) = 42;
  kit::reg(R_A2) = 2;
  KIT_CALL_TO_NOADDR(17, virtual_method(a0(), FILE_SYSTEM_VT_MODULE_LOAD));
  a0() = MODULE_NET_COMMON;
  KIT_IMPORT_NOADDR(18, sceUtilityLoadModule);
  a0() = MODULE_NET_ADHOC;
  KIT_IMPORT_NOADDR(19, sceUtilityLoadModule);
  a0() = word(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(20, render_state_init);
  a0() = word(TEXT_SYSTEM_PTR);
  KIT_CALL_NOADDR(21, text_system_init);
  a0() = word(CAMERA_PTR);
  KIT_CALL_NOADDR(22, projection_setup);
  a0() = word(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(23, adhoc_layer_init);

  // The start process in slot 0 of the ProcessTable, allocated from the table's own heap.
  s0() = word(PROCESS_TABLE_PTR);
  a0() = s0() + PROCESS_TABLE_HEAP;
  kit::reg(R_A1) = GAME_PROCESS_START_PROCESS_SIZE;
  kit::reg(R_A2) = 16;
  KIT_CALL_NOADDR(24, heap_alloc);
  if (kit::reg(R_V0) != 0) {
    a0() = GAME_PROCESS_START_PROCESS_SIZE;
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(25, placement_new);
    if (kit::reg(R_V0) == 0) {
      psp_store_u32(s0() + PROCESS_TABLE_SLOT0, 0);
    } else {
      a0() = kit::reg(R_V0);
      KIT_CALL_NOADDR(26, start_process_construct);
      psp_store_u32(s0() + PROCESS_TABLE_SLOT0, kit::reg(R_V0));
      psp_store_u8(kit::reg(R_V0) + GAME_PROCESS_SLOT, 0);
      psp_store_u32(kit::reg(R_V0) + GAME_PROCESS_KIND, 1);
      psp_store_u8(kit::reg(R_V0) + GAME_PROCESS_RUN_STATE, 2);
      psp_store_u8(kit::reg(R_V0) + GAME_PROCESS_START_DELAY, 0);
    }
  }

  a0() = word(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(27, savedata_system_init);
  a0() = word(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(28, resident_copy_register_handlers);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08890020 exit_callback_thread: registers the exit callback, then waits in 10 ms
// callback-enabled delays forever (the loop, 0x08890050, is an entry of its own). 16-byte
// frame, ra at +12.
KIT_ENTRIES(exit_callback_thread, inner(0x08890050));
KIT_BODY(exit_callback_thread) {
  KIT_BEGIN(exit_callback_thread);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  a0() = EXIT_CALLBACK_NAME;
  kit::reg(R_A1) = 0x08890060;  // exit_callback
  kit::reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateCallback);
  psp_store_u32(EXIT_CALLBACK_UID, kit::reg(R_V0));
  a0() = kit::reg(R_V0);
  KIT_IMPORT_NOADDR(2, sceKernelRegisterExitCallback);
  for (;;) {
    KIT_LABEL(0x08890050);
    a0() = EXIT_POLL_DELAY_US;
    KIT_IMPORT_NOADDR(3, sceKernelDelayThreadCB);
  }
  KIT_END();
}

// 0x08890060 exit_callback: sceKernelExitGame(); should that return, v0 = 0. 16-byte frame, ra
// at +12.
KIT_BODY(exit_callback) {
  KIT_BEGIN(exit_callback);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  KIT_IMPORT_NOADDR(1, sceKernelExitGame);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  kit::reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
