// The state machine of the scheduler's process objects: one step of the state byte (idle,
// finished, start, running, delayed start; bit 7 holds the process) and the update that calls
// the process's member-function callback when the step fires. Only on the main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/process_table.h"

namespace game::eboot {
namespace {

using namespace short_regs;

constexpr u32 HOLD = 0x80;
constexpr u32 STATE_FINISHED = 1, STATE_START = 2, STATE_RUNNING = 3, STATE_DELAYED = 4;

// The step keeps the state byte in t0 and the state without the hold flag in t1.
u32& state() { return kit::reg(R_T0); }
u32& kind() { return kit::reg(R_T1); }

u32 fires_unless_held() { return (state() & HOLD) == 0 ? 1 : 0; }

}  // namespace

// 0x088971a0 scheduled_process_update: a0 = the process. Frame of 16 bytes: ra +12, s0 +8 the
// process. The callback gets a0 = the process and the other argument registers as they are.
KIT_ENTRIES(scheduled_process_update, resume(0x088971b4), resume(0x088971cc), resume(0x088971e0),
            inner(0x088971e4));
KIT_BODY(scheduled_process_update) {
  KIT_BEGIN(scheduled_process_update);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  kit::reg(R_S0) = a0();
  KIT_CALL(0x088971ac, scheduled_process_step);
  if ((v0() & 0xFF) == 1) {
    a0() = kit::reg(R_S0) + GAME_PROCESS_HANDLER;
    KIT_CALL(0x088971c4, member_pointer_is_set);
    if ((v0() & 0xFF) == 1) {
      a0() = kit::reg(R_S0);
      kit::reg(R_T9) = kit::reg(R_S0) + GAME_PROCESS_HANDLER;
      KIT_CALL(0x088971d8, member_function_pointer_call);
    }
  }
  KIT_LABEL(0x088971e4);  // the exit
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088971f0 scheduled_process_step: a0 = the process; v0 = 1 when its callback is due. The
// state's blocks are entries of their own, each reading t0 = the state byte and t1 = the state.
KIT_ENTRIES(scheduled_process_step, inner(0x0889723c), inner(0x08897264), inner(0x08897278), inner(0x08897288));
KIT_BODY(scheduled_process_step) {
  KIT_BEGIN(scheduled_process_step);
  state() = psp_load_u8(a0() + GAME_PROCESS_RUN_STATE);
  kind() = state() & ~HOLD;
  v0() = 0;
  if (kind() == STATE_RUNNING) {
    v0() = fires_unless_held();
    KIT_RETURN();
  }
  if (kind() == STATE_DELAYED) goto delayed;
  if (kind() == STATE_START) goto start;
  if (kind() == STATE_FINISHED) goto finished;
  KIT_RETURN();  // idle, or no state of the machine

delayed:;
  KIT_LABEL(0x0889723c);
  v0() = 0;
  if ((state() & HOLD) == 0) {
    const u32 countdown = psp_load_u8(a0() + GAME_PROCESS_START_DELAY);
    psp_store_u8(a0() + GAME_PROCESS_START_DELAY, countdown - 1);
    if (kit::slt(0, kit::sext8(countdown)) == 0) {
      psp_store_u8(a0() + GAME_PROCESS_START_DELAY, 0);
      psp_store_u8(a0() + GAME_PROCESS_RUN_STATE, STATE_RUNNING);
      v0() = 1;
    }
  }
  KIT_RETURN();

start:;
  KIT_LABEL(0x08897264);
  psp_store_u8(a0() + GAME_PROCESS_RUN_STATE, state() & HOLD);
  psp_store_u8(a0() + GAME_PROCESS_RUN_STATE, psp_load_u8(a0() + GAME_PROCESS_RUN_STATE) | STATE_RUNNING);
  v0() = fires_unless_held();
  KIT_RETURN();

finished:;
  KIT_LABEL(0x08897278);
  psp_store_u8(a0() + GAME_PROCESS_RUN_STATE, STATE_FINISHED);
  v0() = 0;
  KIT_LABEL(0x08897288);  // the shared return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
