// The download task's deferred call list: up to 16 guest functions that the screens queue and
// the frame drawing calls together, in the order they were added. Runs on the task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {
constexpr u32 CAPACITY = 16;
// dl_stack16_run's frame (offsets chosen here): s0 (the next index) +0, s1 (the count read at the
// start) +4, ra +12.
constexpr u32 RUN_FRAME = 16, RUN_S0 = 0, RUN_S1 = 4, RUN_RA = 12;
}  // namespace

// 0x09a65770 dl_stack16_clear
KIT_BODY(dl_stack16_clear) {
  KIT_ENTER(dl_stack16_clear);
  psp_store_u32(DL_DEFERRED_COUNT, 0);
  KIT_RETURN();
}

// 0x09a65780 dl_stack16_push
KIT_BODY(dl_stack16_push) {
  KIT_ENTER(dl_stack16_push);
  const u32 count = psp_load_u32(DL_DEFERRED_COUNT);
  if (count != CAPACITY) {
    psp_store_u32(DL_DEFERRED_CALLS + 4 * count, reg(R_A0));
    psp_store_u32(DL_DEFERRED_COUNT, kit::add(count, 1));
  }
  KIT_RETURN();
}

// 0x09a657c0 dl_stack16_run
constexpr kit::frame_layout DL_STACK16_RUN_FRAME{RUN_FRAME, {{R_RA, RUN_RA}, {R_S1, RUN_S1}, {R_S0, RUN_S0}}};
KIT_ENTRIES(dl_stack16_run, inner(0x09a657e4));
KIT_BODY(dl_stack16_run) {
  KIT_BEGIN(dl_stack16_run);
  KIT_FRAME_OPEN(DL_STACK16_RUN_FRAME);
  reg(R_S1) = psp_load_u32(DL_DEFERRED_COUNT);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a657e4);
  while (reg(R_S0) < reg(R_S1)) {
    KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(DL_DEFERRED_CALLS, 4 * reg(R_S0))));
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
