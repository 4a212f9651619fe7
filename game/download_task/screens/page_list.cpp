// The page view's steps through its page list: the previous and the next page, and the reload of
// the current one. Each opens the page in a window node, makes its address the request URL and
// puts the view into loading, or into failure when the step is impossible. Download task thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

// The previous and next steps: 16-byte frame, ra +12.
constexpr kit::frame_layout PAGE_LIST_STEP_FRAME{16, {{R_RA, 12}}};
#define PAGE_LIST_STEP(F, TEST, OPEN)           \
  KIT_BODY(F) {                                 \
    KIT_BEGIN(F);                               \
    KIT_FRAME_OPEN(PAGE_LIST_STEP_FRAME);       \
    KIT_CALL_NOADDR(1, TEST);                   \
    if (kit::reg(R_V0) != 0) {                  \
      KIT_CALL_NOADDR(2, OPEN);                 \
    }                                           \
    if (kit::reg(R_V0) == 0) {                  \
      KIT_CALL_NOADDR(3, dl_view_failure);      \
    } else {                                    \
      kit::reg(R_A0) = kit::reg(R_V0);          \
      KIT_CALL_NOADDR(4, dl_request_url_set);   \
      KIT_CALL_NOADDR(5, dl_view_loading);      \
    }                                           \
    KIT_FRAME_RETURN();                         \
    KIT_END();                                  \
  }

// 0x09a74f20 dl_page_go_prev
PAGE_LIST_STEP(dl_page_go_prev, dl_hist_has_newer, dl_win_open_newer)

// 0x09a74f88 dl_page_go_next
PAGE_LIST_STEP(dl_page_go_next, dl_hist_has_older, dl_win_open_older)

// 0x09a74ff0 dl_page_reload
// 16-byte frame: ra +12. A refused reload changes nothing; a reload also drops an open option
// list.
constexpr kit::frame_layout DL_PAGE_RELOAD_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_page_reload) {
  KIT_BEGIN(dl_page_reload);
  KIT_FRAME_OPEN(DL_PAGE_RELOAD_FRAME);
  KIT_CALL_NOADDR(1, dl_hist_can_reload);
  if (kit::reg(R_V0) != 0 && psp_load_u8(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_START_COUNTDOWN) == 0) {
    KIT_CALL_NOADDR(2, dl_win_open_reload);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR(3, dl_view_failure);
    } else {
      psp_store_u8(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_OPTION_BOX_REQUEST, 0);
      psp_store_u8(psp_load_u32(DL_PAGE_UI_PTR) + DL_PAGE_UI_STATE_DIALOG, 0);
      psp_store_u8(psp_load_u32(DL_PAGE_UI_PTR) + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
      kit::reg(R_A0) = kit::reg(R_V0);
      KIT_CALL_NOADDR(4, dl_request_url_set);
      KIT_CALL_NOADDR(5, dl_view_loading);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
