// Program start-up: module_start on the boot thread, the user main thread that splits the
// argument block, gives itself a registered ReentRecord and runs game_main until exit; the
// display-list library's initialisation and the resident machine that makes sure overlay slot 1
// is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/ge_library.h"
#include "game_records/eboot/ge_lib_callback_record.h"
#include "game_records/eboot/ge_lib_context.h"
#include "game/eboot/system_services/resident_machine.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/texture_slot_table.h"

namespace game::eboot {

using kit::reg;

namespace {

// User main thread parameters in the executable's data.

constexpr u32 MAIN_THREAD_FRAME = 1008;
constexpr u32 MAIN_THREAD_REENT = 80;  // the thread's ReentRecord in its frame
constexpr u32 MAX_ARGUMENTS = 20;

// Display-list library state (its records are the library's, in records/ge_library.h).
constexpr u32 GE_LIB_EVENT_FLAG = GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_EVENT_FLAG;
constexpr u32 GE_LIB_VRAM = GE_LIB_CONTEXT + GE_LIB_CONTEXT_VRAM_BASE;
constexpr u32 GE_LIB_LAST_LIST = GE_LIB_CONTEXT + GE_LIB_CONTEXT_LIST0_ID;
constexpr u32 GE_LIB_CALLBACK = GE_LIB_CONTEXT + GE_LIB_CONTEXT_CALLBACK_ID;
constexpr u32 GE_LIB_SIGNAL_HANDLER = 0x089087ec;
constexpr u32 GE_LIB_FINISH_HANDLER = 0x0890886c;

// OverlayLoadMachine.
constexpr u32 OVERLAY_KEPT = 63;
constexpr u32 OVERLAY_LOADED = 74;
constexpr u32 OVERLAY_SLOT = 1;

}  // namespace

// 0x08906934 module_start: a0 argument length, a1 argument block; announces the SDK and
// compiler versions, then (0x089069b4, user_main_thread_launch) creates and starts the user
// main thread, no result checked, and returns 0. Frame of 32: s0-s3 at +0 to +12, ra at +16;
// s3 = a0, s2 = a1.
constexpr kit::frame_layout MODULE_START_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(module_start, inner(0x089069b4));
KIT_BODY(module_start) {
  KIT_BEGIN(module_start);
  KIT_FRAME_OPEN(MODULE_START_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = 0x05000010;
  KIT_IMPORT_NOADDR(1, sceKernelSetCompiledSdkVersion500_505);
  reg(R_A0) = 0x00030306;
  KIT_IMPORT_NOADDR(2, sceKernelSetCompilerVersion);
  reg(R_A0) = MAIN_THREAD_NAME;
  KIT_LABEL(0x089069b4);  // user_main_thread_launch
  reg(R_A0) = MAIN_THREAD_NAME;
  reg(R_A1) = user_main_thread::address;
  reg(R_A2) = psp_load_u32(STARTUP_MAIN_THREAD_PRIORITY);
  reg(R_A3) = kit::mul(psp_load_u32(MAIN_THREAD_STACK_KIB), 1024);
  reg(R_T0) = psp_load_u32(MAIN_THREAD_ATTRIBUTES) | 0x80000000u;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelCreateThread);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_IMPORT_NOADDR(4, sceKernelStartThread);
  KIT_FRAME_CLOSE();
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x08906a48 user_main_thread: a0 argument length, a1 the argument block (the thread start's
// copy). Frame of 1008: the argument vector at +0, the ReentRecord at +80, s0-s5 at +976 to
// +996, ra at +1000. s3 the length, s2 the block, s0 argc, s1 the string cursor; at the
// registered entries they hold these values.
constexpr kit::frame_layout USER_MAIN_THREAD_FRAME{
    MAIN_THREAD_FRAME, {{R_S0, 976}, {R_S1, 980}, {R_S2, 984}, {R_S3, 988}, {R_S4, 992}, {R_S5, 996}, {R_RA, 1000}}};
KIT_ENTRIES(user_main_thread, inner(0x08906aa8), inner(0x08906ad8), inner(0x08906b18), inner(0x08906b44));
KIT_BODY(user_main_thread) {
  KIT_BEGIN(user_main_thread);
  KIT_FRAME_OPEN(USER_MAIN_THREAD_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  if (psp_load_u32(HEAP_SUSPEND_WORD) == 0) {
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(1, sbrk);  // the first call allocates the heap's block
  }
  reg(R_S0) = 0;
  if (static_cast<s32>(reg(R_S3)) > 0) {
    psp_store_u32(reg(R_SP), reg(R_S2));
    reg(R_S1) = reg(R_S2);
    KIT_LABEL(0x08906aa8);  // splitting the block into strings
    for (;;) {
      reg(R_S0) += 1;
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(2, strlen);
      reg(R_S1) += reg(R_V0) + 1;
      if (!(static_cast<s32>(reg(R_S0)) < static_cast<s32>(MAX_ARGUMENTS)) ||
          !(static_cast<s32>(reg(R_S1) - reg(R_S2)) < static_cast<s32>(reg(R_S3)))) {
        break;
      }
      psp_store_u32(reg(R_SP) + 4 * reg(R_S0), reg(R_S1));
    }
  }
  KIT_LABEL(0x08906ad8);  // the vector's terminator, the record and its registration
  psp_store_u32(reg(R_SP) + 4 * reg(R_S0), 0);
  reg(R_A0) = reg(R_SP) + MAIN_THREAD_REENT;
  KIT_CALL_NOADDR(3, reent_init);
  reg(R_A0) = module_start::address;
  KIT_IMPORT_NOADDR(4, sceKernelGetModuleIdByAddress);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_SP) + MAIN_THREAD_REENT;
  KIT_CALL_NOADDR(5, reent_register);
  if (static_cast<s32>(reg(R_V0)) < 0) goto thread_exit;
  KIT_LABEL(0x08906b18);  // the thread-local record, the hooks, the game
  psp_store_u32(reg(R_K0) + THREAD_CONTEXT_AREA_REENT, reg(R_SP) + MAIN_THREAD_REENT);
  reg(R_A0) = startup_exit_hook::address;
  KIT_CALL_NOADDR(6, atexit);
  KIT_CALL_NOADDR(7, startup_init_hook);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(8, game_main);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(9, exit);  // does not return
thread_exit:
  KIT_LABEL(0x08906b44);  // user_main_thread_exit: status 1
  reg(R_A0) = 1;
  KIT_IMPORT_NOADDR(10, sceKernelExitThread);
  KIT_FRAME_CLOSE();
  reg(R_V0) = 1;
  KIT_RETURN();
  KIT_END();
}

// 0x08906cd8 stored_hook_call: calls the routine whose address the executable keeps at
// 0x0890f934; v0 = 0. Nothing calls it; with no routine stored it calls nothing. Frame of 16,
// ra at +12.
constexpr kit::frame_layout STORED_HOOK_CALL_FRAME{16, {{R_RA, 12}}};
KIT_BODY(stored_hook_call) {
  KIT_BEGIN(stored_hook_call);
  KIT_FRAME_OPEN(STORED_HOOK_CALL_FRAME);
  if (psp_load_u32(STORED_HOOK) != 0) KIT_CALL_TO_NOADDR(1, psp_load_u32(STORED_HOOK));
  KIT_FRAME_CLOSE();
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x08906d08 ge_lib_init: no arguments; v0 0, 0x80000020 when already initialised, or the
// failing firmware result with what was created undone. Frame of 48: the GE callback record at
// +0, s0-s3 at +16 to +28, ra at +32; s0 keeps the result on the failure paths.
constexpr kit::frame_layout GE_LIB_INIT_FRAME{48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(ge_lib_init, inner(0x08906dec), inner(0x08906e28));
KIT_BODY(ge_lib_init) {
  KIT_BEGIN(ge_lib_init);
  if (psp_load_u32(GE_LIB_CONTEXT) != 0) {
    reg(R_V0) = GE_LIB_ALREADY_INITIALISED;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(GE_LIB_INIT_FRAME);
  KIT_IMPORT_NOADDR(1, sceGeEdramGetAddr);
  psp_store_u32(GE_LIB_VRAM, reg(R_V0));
  KIT_CALL_NOADDR(2, ge_lib_state_reset);
  reg(R_A0) = GE_LIB_EVENT_FLAG_NAME;
  reg(R_A1) = 0x200;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelCreateEventFlag);
  if (static_cast<s32>(reg(R_V0)) < 0) goto done;
  psp_store_u32(GE_LIB_EVENT_FLAG, reg(R_V0));
  psp_store_u32(reg(R_SP) + 0, GE_LIB_SIGNAL_HANDLER);
  psp_store_u32(reg(R_SP) + 4, GE_CALLBACKS);
  psp_store_u32(reg(R_SP) + 8, GE_LIB_FINISH_HANDLER);
  psp_store_u32(reg(R_SP) + 12, GE_CALLBACKS);
  reg(R_A0) = reg(R_SP);
  KIT_IMPORT_NOADDR(4, sceGeSetCallback);
  if (static_cast<s32>(reg(R_V0)) < 0) {
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GE_LIB_EVENT_FLAG);
    KIT_IMPORT_NOADDR(5, sceKernelDeleteEventFlag);
    reg(R_V0) = reg(R_S0);
    goto failed;
  }
  psp_store_u32(GE_LIB_CALLBACK, reg(R_V0));
  reg(R_A0) = GE_LIB_START_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = 0xFFFFFFFFu;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(6, sceGeListEnQueue);
  if (static_cast<s32>(reg(R_V0)) < 0) {
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GE_LIB_EVENT_FLAG);
    KIT_IMPORT_NOADDR(7, sceKernelDeleteEventFlag);
    reg(R_A0) = psp_load_u32(GE_LIB_CALLBACK);
    KIT_IMPORT_NOADDR(8, sceGeUnsetCallback);
    psp_store_u32(GE_LIB_CALLBACK, 0xFFFFFFFFu);
    reg(R_V0) = reg(R_S0);
    goto failed;
  }
  psp_store_u32(GE_LIB_LAST_LIST, reg(R_V0));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(9, sceGeListSync);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(10, sceGeDrawSync);
  psp_store_u32(GE_LIB_CONTEXT, 1);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08906dec);  // return v0
  KIT_FRAME_RETURN();
failed:
  KIT_LABEL(0x08906e28);  // the event flag id is gone: -1, return v0
  psp_store_u32(GE_LIB_EVENT_FLAG, 0xFFFFFFFFu);
  goto done;
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_RA{32, {{R_S0, 0}, {R_RA, 4}}};

// 0x08906744 overlay_load_machine_init: a0 the object's 32 bytes; v0 = a0. Frame of 32: s0 (the
// object) at +0, ra at +4, the record buffer at +20.
KIT_BODY(overlay_load_machine_init) {
  KIT_BEGIN(overlay_load_machine_init);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  RESIDENT_MACHINE_COPY_MEMBER_RECORD(1, OVERLAY_LOAD_MACHINE_RECORD);
  psp_store_u32(reg(R_S0), OVERLAY_LOAD_MACHINE_VTABLE);
  psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089067d0 overlay_load_machine_destroy: a0 the object or 0, a1 the delete flag; v0 = a0.
// The delete hook runs when the flag's low half is positive. Frame of 16: s0 +0, ra +4.
constexpr kit::frame_layout OVERLAY_LOAD_MACHINE_DESTROY_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(overlay_load_machine_destroy) {
  KIT_BEGIN(overlay_load_machine_destroy);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(OVERLAY_LOAD_MACHINE_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), OVERLAY_LOAD_MACHINE_VTABLE);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  if (static_cast<s32>(kit::sext16(reg(R_A1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890682c overlay_load_machine_frame: a0 the object; state 0 checks slot 1 for overlay 63
// or starts reading overlay 74 into it, state 1 waits for the read and completes it, any other
// state finishes: state 0 and the second member-function record. Frame of 32 as the init's.
KIT_BODY(overlay_load_machine_frame) {
  KIT_BEGIN(overlay_load_machine_frame);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) == 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = OVERLAY_KEPT;
    reg(R_A2) = OVERLAY_SLOT;
    KIT_CALL_NOADDR(1, overlay_slot_holds);
    if ((reg(R_V0) & 0xFF) != 0) {
      psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) + 2);
    } else {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = OVERLAY_LOADED;
      reg(R_A2) = OVERLAY_SLOT;
      KIT_CALL_NOADDR(2, overlay_slot_load_start);
      psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) + 1);
    }
    goto done;
  }
  if (psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) != 0) goto done;  // still reading
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = OVERLAY_LOADED;
    reg(R_A2) = OVERLAY_SLOT;
    KIT_CALL_NOADDR(4, overlay_slot_load);
  }
  psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, 0);
  RESIDENT_MACHINE_COPY_MEMBER_RECORD(5, OVERLAY_LOAD_MACHINE_DONE_RECORD);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
