// One frame of the download screens as the task's frame loop runs it: the exit code cleared when
// asked, the pad snapshot, the request pump and the screens' common step, then the handler of
// the current screen mode; the exit code comes back in v0. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_screen_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

// 0x09a6b200 dl_screens_step
// Its frame (chosen here): ra +12.
KIT_BODY(dl_screens_step) {
  KIT_BEGIN(dl_screens_step);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  {
    const u32 state = psp_load_u32(DL_SCREEN_STATE_PTR);
    if (psp_load_u8(state + DL_SCREEN_STATE_EXIT_CLEAR) != 0) psp_store_u8(state + DL_SCREEN_STATE_EXIT_CODE, 0);
  }
  KIT_CALL_NOADDR(1, dl_pad_snapshot_update);
  KIT_CALL_NOADDR(2, dl_win_pump);
  KIT_CALL_NOADDR(3, psp_func_09A6B430);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(kit::add(DL_SCREEN_HANDLERS, kit::mul(psp_load_u8(DL_SCREEN_MODE), 4))));
  reg(R_V0) = kit::sext8(psp_load_u8(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_SCREEN_STATE_EXIT_CODE));
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
