// The sound engine's semaphores (created from the game's table), its 60 Hz tick timer whose
// handler wakes the sound thread, and the tick timer's start.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/sound_engine.h"

namespace game::eboot {

namespace {

u32 sema_id(u32 index) { return psp_load_u32(ENGINE_SEMAS + ENGINE_SEMA_ENTRY_SIZE * index + ENGINE_SEMA_ENTRY_ID); }

}  // namespace

// 0x0889eea0 engine_sema_create_all: a semaphore for every named entry, its id (or error) kept.
// Frame of 16 bytes: ra +12, s0 +8 the entry, s1 +4 the index; the loop's head is an entry.
constexpr kit::frame_layout ENGINE_SEMA_CREATE_ALL_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(engine_sema_create_all, inner(0x0889eebc));
KIT_BODY(engine_sema_create_all) {
  KIT_BEGIN(engine_sema_create_all);
  KIT_FRAME_OPEN(ENGINE_SEMA_CREATE_ALL_FRAME);
  kit::reg(R_S0) = ENGINE_SEMAS;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x0889eebc);
  for (; kit::reg(R_S1) < ENGINE_SEMA_ENTRY_COUNT; kit::reg(R_S1) += 1, kit::reg(R_S0) += ENGINE_SEMA_ENTRY_SIZE) {
    if (psp_load_u32(kit::reg(R_S0) + ENGINE_SEMA_ENTRY_NAME) == 0) continue;
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + ENGINE_SEMA_ENTRY_NAME);
    kit::reg(R_A1) = ENGINE_SEMA_ATTRIBUTE;
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + ENGINE_SEMA_ENTRY_INITIAL);
    kit::reg(R_A3) = psp_load_u32(kit::reg(R_S0) + ENGINE_SEMA_ENTRY_MAXIMUM);
    kit::reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceKernelCreateSema);
    psp_store_u32(kit::reg(R_S0) + ENGINE_SEMA_ENTRY_ID, kit::reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889ef04 engine_sema_signal: a0 entry; the firmware's result.
KIT_BODY(engine_sema_signal) {
  KIT_ENTER(engine_sema_signal);
  kit::reg(R_A0) = sema_id(kit::reg(R_A0));
  kit::reg(R_A1) = 1;
  KIT_TAIL_IMPORT(sceKernelSignalSema);
}

// 0x0889ef20 engine_sema_wait: a0 entry; waits for one count without a time-out.
KIT_BODY(engine_sema_wait) {
  KIT_ENTER(engine_sema_wait);
  kit::reg(R_A0) = sema_id(kit::reg(R_A0));
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 0;
  KIT_TAIL_IMPORT(sceKernelWaitSema);
}

// 0x0889ef40 tick_timer_create: the tick VTimer, created stopped with its handler due at once;
// v0 = its id, or 0x80000018 after three diagnostic lines when the firmware refused. Frame of 32
// bytes: the option word at +16, ra +28; t0 counts the option word's bytes. The clearing loop
// and the rest are entries.
constexpr kit::frame_layout FRAME_OF_TICK_TIMER_CREATE{32, {{R_RA, 28}}};
KIT_ENTRIES(tick_timer_create, inner(0x0889ef54), inner(0x0889ef64));
KIT_BODY(tick_timer_create) {
  KIT_BEGIN(tick_timer_create);
  KIT_FRAME_OPEN(FRAME_OF_TICK_TIMER_CREATE);
  psp_store_u32(TICK_TIMER + TICK_TIMER_ID, 0);
  psp_store_u32(TICK_TIMER + TICK_TIMER_PERIOD, 0);
  psp_store_u32(TICK_TIMER + TICK_TIMER_COUNT, 0);
  kit::reg(R_T0) = 0;
  KIT_LABEL(0x0889ef54);
  while (kit::reg(R_T0) < 4) {
    psp_store_u8(kit::reg(R_SP) + 16 + kit::reg(R_T0), 0);
    kit::reg(R_T0) += 1;
  }
  KIT_LABEL(0x0889ef64);
  kit::reg(R_A0) = TICK_TIMER_NAME;
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  KIT_IMPORT_NOADDR(1, sceKernelCreateVTimer);
  psp_store_u32(TICK_TIMER + TICK_TIMER_ID, kit::reg(R_V0));
  if (kit::slt(kit::reg(R_V0), 0)) {
    kit::reg(R_A0) = SOUND_TIMER_ERROR_LINES[0];
    KIT_CALL_NOADDR(2, printf);
    kit::reg(R_A0) = SOUND_TIMER_ERROR_LINES[1];
    KIT_CALL_NOADDR(3, printf);
    kit::reg(R_A0) = SOUND_TIMER_ERROR_LINES[2];
    kit::reg(R_A1) = psp_load_u32(TICK_TIMER + TICK_TIMER_ID);
    KIT_CALL_NOADDR(4, printf);
    kit::reg(R_V0) = SOUND_ERROR_TIMER;
  } else {
    psp_store_u32(TICK_TIMER + TICK_TIMER_PERIOD, TICK_PERIOD_US);
    psp_store_u32(TICK_TIMER + TICK_TIMER_COUNT, 0);
    kit::reg(R_A0) = psp_load_u32(TICK_TIMER + TICK_TIMER_ID);
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = tick_timer_handler::address;
    kit::reg(R_T1) = TICK_TIMER;
    KIT_IMPORT_NOADDR(5, sceKernelSetVTimerHandlerWide);
    kit::reg(R_V0) = psp_load_u32(TICK_TIMER + TICK_TIMER_ID);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f018 tick_timer_start: 0 whatever the firmware answered. Frame of 16 bytes (ra +12).
constexpr kit::frame_layout FRAME_OF_TICK_TIMER_START{16, {{R_RA, 12}}};
KIT_BODY(tick_timer_start) {
  KIT_BEGIN(tick_timer_start);
  KIT_FRAME_OPEN(FRAME_OF_TICK_TIMER_START);
  kit::reg(R_A0) = psp_load_u32(TICK_TIMER + TICK_TIMER_ID);
  KIT_IMPORT_NOADDR(1, sceKernelStartVTimer);
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f03c tick_timer_handler: a3 the TickTimer. Counts the firing, signals entries 2 and 0
// and returns the period as the delay to the next firing. Frame of 16 bytes: ra +12, s0 +8 a3.
constexpr kit::frame_layout FRAME_OF_TICK_TIMER_HANDLER{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(tick_timer_handler) {
  KIT_BEGIN(tick_timer_handler);
  KIT_FRAME_OPEN(FRAME_OF_TICK_TIMER_HANDLER);
  kit::reg(R_S0) = kit::reg(R_A3);
  psp_store_u32(kit::reg(R_S0) + TICK_TIMER_COUNT, psp_load_u32(kit::reg(R_S0) + TICK_TIMER_COUNT) + 1);
  kit::reg(R_A0) = 2;
  KIT_CALL_NOADDR(1, engine_sema_signal);
  kit::reg(R_A0) = 0;
  KIT_CALL_NOADDR(2, engine_sema_signal);
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_S0) + TICK_TIMER_PERIOD);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
