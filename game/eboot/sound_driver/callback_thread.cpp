// The sound driver's periodic callback thread, on which the voice layer's tick runs: one handler
// call per unit signalled on the sound semaphore table's entry 0.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/callback_thread.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// In the game's data.

constexpr u32 STACK_SIZE = 4096;
constexpr u32 WAKE_SEMA_ENTRY = 0;

}  // namespace

// 0x088a3f30 callback_thread_start: a0 = priority. v0 = the thread's uid, -1 when it cannot be
// created (three lines printed). 16-byte frame (our choice): the argument block's one word (the
// control record's address) at +0, ra +12.
constexpr kit::frame_layout CALLBACK_THREAD_START_FRAME{16, {{R_RA, 12}}};
KIT_BODY(callback_thread_start) {
  KIT_BEGIN(callback_thread_start);
  KIT_FRAME_OPEN(CALLBACK_THREAD_START_FRAME);
  psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_THREAD_ID, 0);
  psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_COUNT, 0);
  psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER, 0);
  reg(R_A2) = reg(R_A0);
  reg(R_A0) = CALLBACK_THREAD_THREAD_NAME;
  reg(R_A1) = callback_thread_main::address;
  reg(R_A3) = STACK_SIZE;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateThread);
  if (kit::slt(reg(R_V0), 0)) {
    psp_store_u32(reg(R_SP) + 0, reg(R_V0));  // the code, kept for the last line
    reg(R_A0) = CALLBACK_THREAD_TEXT_ERROR_HEAD;
    KIT_CALL_NOADDR(2, printf);
    reg(R_A0) = CALLBACK_THREAD_TEXT_ERROR_PLACE;
    KIT_CALL_NOADDR(3, printf);
    reg(R_A0) = CALLBACK_THREAD_TEXT_CREATE_FAILED;
    reg(R_A1) = psp_load_u32(reg(R_SP) + 0);
    KIT_CALL_NOADDR(4, printf);
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_THREAD_ID, reg(R_V0));
    psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER, 0);
    psp_store_u32(reg(R_SP) + 0, CALLBACK_THREAD_CONTROL);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 4;
    reg(R_A2) = reg(R_SP) + 0;
    KIT_IMPORT_NOADDR(5, sceKernelStartThread);  // result ignored
    reg(R_V0) = psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_THREAD_ID);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a3ff4 callback_thread_set_handler: a0 = handler (0 = none), no locking; v0 = 0.
KIT_BODY(callback_thread_set_handler) {
  KIT_ENTER(callback_thread_set_handler);
  psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER, reg(R_A0));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a4004 callback_thread_main: a1 = the argument block, whose word is the control record.
// 16-byte frame (our choice), s0 = the control record.
constexpr kit::frame_layout CALLBACK_THREAD_MAIN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(callback_thread_main) {
  KIT_BEGIN(callback_thread_main);
  KIT_FRAME_OPEN(CALLBACK_THREAD_MAIN_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  while (psp_load_u32(CALLBACK_STOP_REQUEST) == 0) {
    reg(R_A0) = WAKE_SEMA_ENTRY;
    KIT_CALL_NOADDR(1, sound_sema_wait);
    if (psp_load_u32(reg(R_S0) + CALLBACK_THREAD_CONTROL_HANDLER) != 0) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + CALLBACK_THREAD_CONTROL_COUNT);
      KIT_CALL_TO_NOADDR(2, psp_load_u32(reg(R_S0) + CALLBACK_THREAD_CONTROL_HANDLER));
    }
    psp_store_u32(reg(R_S0) + CALLBACK_THREAD_CONTROL_COUNT,
                  psp_load_u32(reg(R_S0) + CALLBACK_THREAD_CONTROL_COUNT) + 1);
  }
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
