// The download dialogs' two-item prompts (item 1 confirms, item 2 declines): back to the slot
// grid or on to the savedata steps, a service operation run to its end, a switch of the page
// view's step, and a restart with the fixed request. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/screens/dialog_step_forms.h"
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;
using dialog_steps::DECIDED_CANCEL;
using dialog_steps::DECIDED_CONFIRM;
using dialog_steps::decided;
using dialog_steps::service_args;

constexpr u32 OP_CANCEL = 5, OP_RUN = 12;
// The copy length is fixed and does not depend on the name's length, so the source must be
// readable for all 257 bytes.
constexpr u32 NAME_BYTES = 257;
// Stored as a byte, -110 becomes 0x92. The savedata steps read it back sign-extended, so it still
// equals their own -110 word.
constexpr u32 SAVEDATA_START = 0, SAVEDATA_WAIT_END = static_cast<u32>(-110);

// Moves the dialog and its panel request together, each cut to a byte. dl_step_prompt_run_and_end
// writes the dialog byte directly, because it leaves the panel request as it was.
void set_dialog(u32 step, u32 code) {
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, static_cast<u8>(step));
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, static_cast<u8>(code));
}

}  // namespace

// The decline that drops the download request and closes the dialog.
#define DROP_AND_CLOSE(N)                           \
  KIT_CALL_NOADDR(N##0, dl_download_request_reset); \
  reg(R_A0) = 0;                                    \
  KIT_CALL_NOADDR(N##1, dl_prompt_close)

// 0x09a72420 dl_step_prompt_take_name_back
KIT_BODY(dl_step_prompt_take_name_back) {
  KIT_BEGIN(dl_step_prompt_take_name_back);
  KIT_FRAME_OPEN(STEP_FRAME);
  KIT_CALL_NOADDR(1, dl_memstick_check);
  // A nonzero result ends the frame before the prompt is looked at, so neither the cursor nor a
  // decision is handled.
  if (reg(R_V0) == 0) {
    // The argument is this body's call number, not the item count: bodies that pass 1 also step a
    // two-item list.
    PROMPT_DECIDE(2);
    if (decided() == DECIDED_CANCEL) {
      service_args(OP_CANCEL, 0);
      KIT_CALL_NOADDR(3, dl_service_call);
      set_dialog(18, 15);
      psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(psp_load_u8(ts() + DL_TASK_STATE_SAVE_SLOT)));
      psp_store_u8(ts() + DL_TASK_STATE_SAVE_SLOT, 0);
    } else if (decided() == DECIDED_CONFIRM) {
      KIT_CALL_NOADDR(4, dl_download_file_name);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = ts() + DL_TASK_STATE_DOWNLOAD_NAME;
      reg(R_A2) = NAME_BYTES;
      KIT_CALL_NOADDR(5, eboot::memcpy);
      set_dialog(21, 18);
      // Step 0 makes the savedata step start its operation from the beginning instead of going on
      // from an old value.
      psp_store_u8(ts() + DL_TASK_STATE_SAVEDATA_STEP, SAVEDATA_START);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72a18 dl_step_prompt_run_and_end
// 0x09a72aa8 (dl_step_prompt_run_and_end_entry) is a second entry that jumps to the first.
KIT_ENTRIES(dl_step_prompt_run_and_end, inner(0x09a72aa8));
KIT_BODY(dl_step_prompt_run_and_end) {
  KIT_BEGIN(dl_step_prompt_run_and_end);
  KIT_FRAME_OPEN(STEP_FRAME);
  PROMPT_DECIDE(1);
  if (decided() == DECIDED_CANCEL) {
    // Pastes its digit in front of 0 and 1, giving call numbers 20 and 21, which stay apart from
    // this body's 1 and 3.
    DROP_AND_CLOSE(2);
  } else if (decided() == DECIDED_CONFIRM) {
    psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 21);
    // The operation is started here by the prompt itself, so the savedata step must not start one
    // of its own. With -110 it only polls until the operation ends, then drops the request and
    // closes the dialog.
    psp_store_u8(ts() + DL_TASK_STATE_SAVEDATA_STEP, static_cast<u8>(SAVEDATA_WAIT_END));
    service_args(OP_RUN, 0);
    KIT_CALL_NOADDR(3, dl_service_call);
  }
  KIT_FRAME_RETURN();
  // The first entry has returned above, so only the second entry gets here. It opens no frame of
  // its own before it jumps.
  KIT_LABEL(0x09a72aa8);
  KIT_TAIL(dl_step_prompt_run_and_end);
  KIT_END();
}

// 0x09a72ab8 dl_step_prompt_view21
KIT_BODY(dl_step_prompt_view21) {
  KIT_BEGIN(dl_step_prompt_view21);
  KIT_FRAME_OPEN(STEP_FRAME);
  PROMPT_DECIDE(1);
  if (decided() == DECIDED_CANCEL) {
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(2, dl_prompt_close);
  } else if (decided() == DECIDED_CONFIRM) {
    // Only a confirm changes the page view's step; a decline leaves it as it was.
    psp_store_u8(ts() + DL_TASK_STATE_STEP, 21);
    psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 24);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 28);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72b98 dl_step_prompt_restart_fixed
KIT_BODY(dl_step_prompt_restart_fixed) {
  KIT_BEGIN(dl_step_prompt_restart_fixed);
  KIT_FRAME_OPEN(STEP_FRAME);
  PROMPT_DECIDE(1);
  if (decided() == DECIDED_CANCEL) {
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(2, dl_prompt_close);
  } else if (decided() == DECIDED_CONFIRM) {
    // The prompt is closed before the request is set and the view restarted. The tests hold this
    // order.
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(3, dl_prompt_close);
    reg(R_A0) = DL_FIXED_REQUEST_URL;
    KIT_CALL_NOADDR(4, dl_request_url_set);
    KIT_CALL_NOADDR(5, dl_view_restart);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72f18 dl_step_prompt_start_step39
KIT_BODY(dl_step_prompt_start_step39) {
  KIT_BEGIN(dl_step_prompt_start_step39);
  KIT_FRAME_OPEN(STEP_FRAME);
  KIT_CALL_NOADDR(1, dl_memstick_check);
  if (reg(R_V0) == 0) {
    PROMPT_DECIDE(2);
    if (decided() == DECIDED_CANCEL) {
      DROP_AND_CLOSE(3);
    } else if (decided() == DECIDED_CONFIRM) {
      // No file name is copied here, unlike the confirm in dl_step_prompt_take_name_back.
      set_dialog(39, 18);
      psp_store_u8(ts() + DL_TASK_STATE_SAVEDATA_STEP, SAVEDATA_START);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DROP_AND_CLOSE

}  // namespace game::download_task
