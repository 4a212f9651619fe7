// The game's threads and frame clock: a VTimer restarted at every frame demotes the main and
// loader threads and wakes the priority thread, which promotes them again while the game state
// asks for it; the handler runs twice per start at most (at once, then 16,666 us later).
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 PRIORITY_THREAD_PRIORITY = 40;
constexpr u32 PRIORITY_THREAD_STACK = 512;
constexpr u32 MAIN_PROMOTED = 38;
constexpr u32 MAIN_DEMOTED = 48;
constexpr u32 LOADER_PROMOTED = 39;
constexpr u32 LOADER_DEMOTED = 49;
constexpr u32 SECOND_TICK_DELAY_US = 16666;
constexpr u32 PROMOTION_BIT = 0x200;

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08890430 priority_thread_start: a0 = WorkArea (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(priority_thread_start) {
  KIT_BEGIN(priority_thread_start);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = PRIORITY_THREAD_NAME;
  reg(R_A1) = priority_thread_main::address;
  reg(R_A2) = PRIORITY_THREAD_PRIORITY;
  reg(R_A3) = PRIORITY_THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + WORK_AREA_PRIORITY_THREAD, reg(R_V0));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 4;
  reg(R_A2) = WORK_AREA_PTR;  // the thread gets its own copy of the WorkArea's address
  KIT_IMPORT_NOADDR(2, sceKernelStartThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08890494 priority_thread_main: a1 = the thread's copy of the WorkArea's address (s3); never
// returns. 32-byte frame: ra +28, s3 +24, s2 +20, s1 +16, s0 +12. The loop head 0x088904b0 is
// an entry of its own.
constexpr kit::frame_layout PRIORITY_THREAD_MAIN_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(priority_thread_main, inner(0x088904b0));
KIT_BODY(priority_thread_main) {
  KIT_BEGIN(priority_thread_main);
  KIT_FRAME_OPEN(PRIORITY_THREAD_MAIN_FRAME);
  reg(R_S3) = reg(R_A1);
  for (;;) {
    KIT_LABEL(0x088904b0);
    if (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & PROMOTION_BIT) {
      reg(R_S0) = psp_load_u32(reg(R_S3));
      KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
      reg(R_S2) = reg(R_V0);
      KIT_IMPORT_NOADDR(2, sceKernelCpuSuspendIntr);
      reg(R_S1) = reg(R_V0);
      // Both priorities change together: nothing else runs in between.
      reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_MAIN_THREAD);
      reg(R_A1) = MAIN_PROMOTED;
      KIT_IMPORT_NOADDR(3, sceKernelChangeThreadPriority);
      if (psp_load_u8(reg(R_S0) + WORK_AREA_CLEARED_BYTE) != 0) {
        reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_LOADER_THREAD);
        reg(R_A1) = LOADER_PROMOTED;
        KIT_IMPORT_NOADDR(4, sceKernelChangeThreadPriority);
      }
      reg(R_A0) = reg(R_S1);
      KIT_IMPORT_NOADDR(5, sceKernelCpuResumeIntr);
      reg(R_A0) = reg(R_S2);
      KIT_IMPORT_NOADDR(6, sceKernelResumeDispatchThread);
    }
    KIT_IMPORT_NOADDR(7, sceKernelSleepThread);
  }
  KIT_END();
}

// 0x08890544 frame_clock_tick: a0 = WorkArea (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(frame_clock_tick) {
  KIT_BEGIN(frame_clock_tick);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_MAIN_THREAD);
  reg(R_A1) = MAIN_DEMOTED;
  KIT_IMPORT_NOADDR(1, sceKernelChangeThreadPriority);
  if (psp_load_u8(reg(R_S0) + WORK_AREA_CLEARED_BYTE) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_LOADER_THREAD);
    reg(R_A1) = LOADER_DEMOTED;
    KIT_IMPORT_NOADDR(2, sceKernelChangeThreadPriority);
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_PRIORITY_THREAD);
  KIT_IMPORT_NOADDR(3, sceKernelWakeupThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088905b0 frame_clock_create: a0 = WorkArea (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(frame_clock_create) {
  KIT_BEGIN(frame_clock_create);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = FRAME_CLOCK_NAME;
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateVTimer);
  psp_store_u32(reg(R_S0) + WORK_AREA_FRAME_CLOCK, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088905ec frame_clock_start: a0 = WorkArea (s0). 16-byte frame, ra +12, s0 +8. The handler
// is due at once (time 0) and gets the WorkArea as its common argument.
KIT_BODY(frame_clock_start) {
  KIT_BEGIN(frame_clock_start);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_FRAME_CLOCK);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = frame_clock_handler::address;
  reg(R_T1) = reg(R_S0);
  KIT_IMPORT_NOADDR(1, sceKernelSetVTimerHandlerWide);
  reg(R_A0) = psp_load_u32(reg(R_S0) + WORK_AREA_FRAME_CLOCK);
  KIT_IMPORT_NOADDR(2, sceKernelStartVTimer);
  psp_store_u32(reg(R_S0) + WORK_AREA_FRAME_TICKS, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889064c frame_clock_handler: a3 = the WorkArea (s0); v0 = 16666 after the first call
// since a start, 0 (no further calls) after the second. 16-byte frame, ra +12, s0 +8.
KIT_BODY(frame_clock_handler) {
  KIT_BEGIN(frame_clock_handler);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A3);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(1, frame_clock_tick);
  reg(R_V1) = psp_load_u32(reg(R_S0) + WORK_AREA_FRAME_TICKS) + 1;
  psp_store_u32(reg(R_S0) + WORK_AREA_FRAME_TICKS, reg(R_V1));
  reg(R_V0) = kit::slt(reg(R_V1), 2) ? SECOND_TICK_DELAY_US : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
