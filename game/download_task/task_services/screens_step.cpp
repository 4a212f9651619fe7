// The download screens' start and one frame of them as the task's frame loop runs it: the exit
// code cleared when asked, the pad snapshot, the request pump and the screens' common step, then
// the handler of the current screen mode; the exit code comes back in v0. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

constexpr u32 START_TEXT_CHARS = 255;  // the start text's buffer keeps its last byte for the NUL
constexpr u32 PAD_AREA_BYTES = 80;     // the raw pad records and the words after them
constexpr u32 OP_TEXT_LANGUAGE = 39;   // the service switch's operation that stores the language

// 0x09a6aff8 dl_screens_start
// a0 = the start text (a1 = 1 at the task's only call, which nothing here reads). Its frame
// (chosen here): ra +12, s0 +8 (the text). What the screens and the task rely on afterwards: the
// start text in DL_START_URL with the language's mode text after it, the language word, the
// state record cleared behind its pointer and given the page reset's empty view, the pad records
// cleared, the request pools laid out, every process list empty, no document build running and
// the last screens' pictures released. The order of these steps is assumed: each touches a part
// of the task's state of its own.
constexpr kit::frame_layout DL_SCREENS_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(dl_screens_start) {
  KIT_BEGIN(dl_screens_start);
  KIT_FRAME_OPEN(DL_SCREENS_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = DL_START_URL;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = START_TEXT_CHARS;
  KIT_CALL_NOADDR(1, eboot::strncpy);
  reg(R_A0) = OP_TEXT_LANGUAGE;
  reg(R_A1) = DL_TEXT_LANGUAGE;
  KIT_CALL_NOADDR(2, dl_service_call);
  reg(R_A0) = DL_START_URL;
  KIT_CALL_NOADDR(3, dl_append_mode_text);
  KIT_CALL_NOADDR(4, dl_release_blocks);
  reg(R_A0) = DL_TASK_STATE;
  reg(R_A1) = 0;
  reg(R_A2) = DL_TASK_STATE_SIZE;
  KIT_CALL_NOADDR(5, eboot::memset);
  psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(6, psp_func_09A6B0DC);
  reg(R_A0) = DL_PAD_RECORDS;
  reg(R_A1) = 0;
  reg(R_A2) = PAD_AREA_BYTES;
  KIT_CALL_NOADDR(7, eboot::memset);
  KIT_CALL_NOADDR(8, dl_pools_init);
  KIT_CALL_NOADDR(9, dl_proc_pool_init);
  KIT_CALL_NOADDR(10, dl_doc_build_stop);
  KIT_CALL_NOADDR(11, dl_nop_a);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b200 dl_screens_step
// Its frame (chosen here): ra +12.
constexpr kit::frame_layout DL_SCREENS_STEP_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_screens_step) {
  KIT_BEGIN(dl_screens_step);
  KIT_FRAME_OPEN(DL_SCREENS_STEP_FRAME);
  {
    const u32 state = psp_load_u32(DL_SCREEN_STATE_PTR);
    if (psp_load_u8(state + DL_TASK_STATE_EXIT_CLEAR) != 0) psp_store_u8(state + DL_TASK_STATE_EXIT_CODE, 0);
  }
  KIT_CALL_NOADDR(1, dl_pad_snapshot_update);
  KIT_CALL_NOADDR(2, dl_win_pump);
  KIT_CALL_NOADDR(3, psp_func_09A6B430);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(kit::add(DL_SCREEN_HANDLERS, kit::mul(psp_load_u8(DL_SCREEN_MODE), 4))));
  reg(R_V0) = kit::sext8(psp_load_u8(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_EXIT_CODE));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
