// The screens' turning points: the memory-stick check, the one-time return to the task's start
// page, and the flags a screen sets when it hands control back. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

// Both helpers load the record's address afresh at each use, so a store made after a call follows
// whatever the pointer word holds by then.
u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }

constexpr u32 MS_CHECK_INSERTED = 0x02425823;
constexpr u32 ERROR_NO_DEVICE = 0x80010013;
constexpr u32 OP_MEMSTICK_PROBLEM = 38;
constexpr u32 MEMSTICK_DIALOG = 36, MEMSTICK_CODE = 29;
constexpr u32 ANSWER = 24, STATUS = 28;  // frame words

}  // namespace

// 0x09a78d58 dl_memstick_check
// 32-byte frame: the answer word +24, the status word +28, ra +20.
constexpr kit::frame_layout DL_MEMSTICK_CHECK_FRAME{32, {{R_RA, 20}}};
KIT_BODY(dl_memstick_check) {
  KIT_BEGIN(dl_memstick_check);
  KIT_FRAME_OPEN(DL_MEMSTICK_CHECK_FRAME);
  reg(R_A0) = DL_MEMSTICK_DEVICE;
  reg(R_A1) = MS_CHECK_INSERTED;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  // t0 and t1 carry the fifth and sixth arguments: the output buffer, which is the answer word in
  // this frame, and its size of 4 bytes.
  reg(R_T0) = reg(R_SP) + ANSWER;
  reg(R_T1) = 4;
  KIT_IMPORT_NOADDR(1, sceIoDevctl);
  // A negative result is an error and stays in v0 as it is. Otherwise only the answer 1 becomes 1:
  // a result of 0 with the answer 2 gives 0 and takes the problem path below.
  if (kit::as_signed(reg(R_V0)) >= 0) reg(R_V0) = psp_load_u32(reg(R_SP) + ANSWER) == 1 ? 1 : 0;
  psp_store_u32(reg(R_SP) + STATUS, reg(R_V0));
  // An error other than ERROR_NO_DEVICE, such as 0x80010002, ends here with 0 and no service call.
  if (reg(R_V0) == 1 || (reg(R_V0) != 0 && reg(R_V0) != ERROR_NO_DEVICE)) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = OP_MEMSTICK_PROBLEM;
    reg(R_A1) = reg(R_SP) + STATUS;
    KIT_CALL_NOADDR(2, dl_service_call);
    // The service call was given the status word's address and may have rewritten it, so the word
    // is read again: 0 withdraws the problem, anything else raises the dialog.
    if (psp_load_u32(reg(R_SP) + STATUS) == 0) {
      reg(R_V0) = 0;
    } else {
      psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, MEMSTICK_DIALOG);
      psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, MEMSTICK_CODE);
      reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78cb8 dl_start_page_return
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_START_PAGE_RETURN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_start_page_return) {
  KIT_BEGIN(dl_start_page_return);
  if (psp_load_u8(ts() + DL_TASK_STATE_RESET_MARK) != 1) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_START_PAGE_RETURN_FRAME);
  reg(R_A0) = DL_START_URL;
  KIT_CALL_NOADDR(1, dl_request_url_set);
  {
    // The count is one byte and the wrapped value is the one tested: 0 becomes 1 and restarts the
    // view, 1 becomes 2 and does not, 255 becomes 0 and restarts it again.
    const u32 n = (psp_load_u8(ts() + DL_TASK_STATE_START_RETURNS) + 1) & 0xFF;
    psp_store_u8(ts() + DL_TASK_STATE_START_RETURNS, static_cast<u8>(n));
    reg(R_V0) = n;
  }
  if (reg(R_V0) < 2) {
    KIT_CALL_NOADDR(2, dl_view_restart);
    reg(R_V0) = 2;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78d28 dl_state_b1853_clear
KIT_BODY(dl_state_b1853_clear) {
  KIT_ENTER(dl_state_b1853_clear);
  psp_store_u8(ts() + DL_TASK_STATE_OPTION_BOX_REQUEST, 0);
  psp_store_u8(ts() + DL_TASK_STATE_POINTER_REQUEST, 1);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 0);
  KIT_RETURN();
}

}  // namespace game::download_task
