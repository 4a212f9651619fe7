// Two small helpers of the page view: the failure dialog over suspended windows, and the form
// submission's block test, which never blocks. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

namespace game::download_task {

// 0x09a6bb60 dl_win_suspend_and_dialog7
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_WIN_SUSPEND_AND_DIALOG7_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_win_suspend_and_dialog7) {
  KIT_BEGIN(dl_win_suspend_and_dialog7);
  KIT_FRAME_OPEN(DL_WIN_SUSPEND_AND_DIALOG7_FRAME);
  KIT_CALL_NOADDR(1, dl_win_cancel_all);
  KIT_CALL_NOADDR(2, dl_view_failure_dialog);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a77bf0 dl_form_submit_blocked
KIT_BODY(dl_form_submit_blocked) {
  KIT_ENTER(dl_form_submit_blocked);
  kit::reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::download_task
