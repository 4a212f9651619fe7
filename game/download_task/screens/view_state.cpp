// The page view's mode and step switches used from outside its step handlers (restart with the
// request URL, loading, failure, leaving, finished), the request URL setter, the scroll by a
// delta and the scroll-arrow press. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }

constexpr u32 MODE_PAGE_VIEW = 1, MODE_LEAVING = 2, MODE_FINISHED = 3;
constexpr u32 VIEW_LOADING = 1, VIEW_FAILURE = 10;
constexpr u32 FAILURE_STEP = 5;
constexpr u32 FAILURE_DIALOG = 7;
constexpr u32 COVER_LAYER = 20, COVER_COLOUR = 0xFF000001;
constexpr u32 ARROW_FRAMES = 6;
constexpr u32 ARROW_ROUTINES = 7;
constexpr u32 URL_BYTES = 256;

void set_mode(u32 mode, u32 step) {
  psp_store_u8(ts() + DL_TASK_STATE_MODE, static_cast<u8>(mode));
  psp_store_u8(ts() + DL_TASK_STATE_STEP, static_cast<u8>(step));
}

// Mode 1 at a new step: the open option list's owner and the halfword +60 go first.
void restart_at(u32 step) {
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  psp_store_u16(ts() + DL_TASK_STATE_DIM_LEVEL, 0);
  set_mode(MODE_PAGE_VIEW, step);
}

}  // namespace

// 0x09a785a0 dl_nop_view
KIT_BODY(dl_nop_view) {
  KIT_ENTER(dl_nop_view);
  KIT_RETURN();
}

// 0x09a785a8 dl_view_restart_step16
KIT_BODY(dl_view_restart_step16) {
  KIT_ENTER(dl_view_restart_step16);
  restart_at(16);
  KIT_RETURN();
}

// 0x09a785e8 dl_view_restart
KIT_BODY(dl_view_restart) {
  KIT_ENTER(dl_view_restart);
  restart_at(0);
  KIT_RETURN();
}

// 0x09a78620 dl_view_loading
KIT_BODY(dl_view_loading) {
  KIT_ENTER(dl_view_loading);
  psp_store_u8(ts() + DL_TASK_STATE_PAGE_STATE, VIEW_LOADING);
  restart_at(1);
  psp_store_u8(ts() + DL_TASK_STATE_POINTER_HIDDEN, 240);
  if (psp_load_u32(DL_ELEM_TABLE) == 0) {
    psp_store_u8(ts() + DL_TASK_STATE_POINTER_HIDDEN, 0);
    if (psp_load_u8(ts() + DL_TASK_STATE_BUSY) != 0) psp_store_u32(ts() + DL_TASK_STATE_COLOUR, COVER_COLOUR);
  }
  KIT_RETURN();
}

// 0x09a786b8 dl_view_failure
KIT_BODY(dl_view_failure) {
  KIT_ENTER(dl_view_failure);
  psp_store_u8(ts() + DL_TASK_STATE_PAGE_STATE, VIEW_FAILURE);
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 1);
  set_mode(MODE_PAGE_VIEW, FAILURE_STEP);
  KIT_RETURN();
}

// 0x09a786f8 dl_view_exit
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_VIEW_EXIT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_view_exit) {
  KIT_BEGIN(dl_view_exit);
  KIT_FRAME_OPEN(DL_VIEW_EXIT_FRAME);
  set_mode(MODE_LEAVING, 0);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_LAYER, 2);
  psp_store_u8(ts() + DL_TASK_STATE_START_COUNTDOWN, 0);
  reg(R_A0) = COVER_LAYER;
  reg(R_A1) = COVER_COLOUR;
  KIT_CALL_NOADDR(1, dl_request_fill);
  KIT_CALL_NOADDR(2, dl_win_cancel_all);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78758 dl_view_failure_dialog
KIT_BODY(dl_view_failure_dialog) {
  KIT_ENTER(dl_view_failure_dialog);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, FAILURE_DIALOG);
  set_mode(MODE_PAGE_VIEW, FAILURE_STEP);
  psp_store_u8(ts() + DL_TASK_STATE_FAILURE_SHOWN, 1);
  psp_store_u8(ts() + DL_TASK_STATE_POINTER_REQUEST, 2);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 1);
  KIT_RETURN();
}

// 0x09a787b8 dl_request_url_set
// 16-byte frame: s0 (the text) +8, ra +12. A text longer than the buffer is cut after 255
// characters, so the buffer always keeps its terminator.
constexpr kit::frame_layout DL_REQUEST_URL_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(dl_request_url_set) {
  KIT_BEGIN(dl_request_url_set);
  KIT_FRAME_OPEN(DL_REQUEST_URL_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = ts() + DL_TASK_STATE_REQUEST_URL;
  reg(R_A1) = 0;
  reg(R_A2) = URL_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  {
    u32 n = 0;
    while (n < URL_BYTES && psp_load_u8(reg(R_S0) + n) != 0) ++n;
    if (n == URL_BYTES) {
      for (u32 i = 0; i + 1 < URL_BYTES; ++i) psp_store_u8(ts() + DL_TASK_STATE_REQUEST_URL + i, psp_load_u8(reg(R_S0) + i));
    }
    reg(R_A2) = n;  // the scan's length; only its test of the limit follows
  }
  if (reg(R_A2) < URL_BYTES) {
    reg(R_A0) = ts() + DL_TASK_STATE_REQUEST_URL;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::strcpy);
  }
  reg(R_A0) = ts() + DL_TASK_STATE_REQUEST_URL_PTR;
  reg(R_A1) = ts() + DL_TASK_STATE_REQUEST_URL;
  KIT_CALL_NOADDR(3, store_word);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78818 dl_view_scroll_by
KIT_BODY(dl_view_scroll_by) {
  KIT_ENTER(dl_view_scroll_by);
  psp_store_u32(ts() + DL_TASK_STATE_SCROLL_X, kit::add(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_X), reg(R_A0)));
  psp_store_u32(ts() + DL_TASK_STATE_SCROLL_Y, kit::add(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_Y), reg(R_A1)));
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  KIT_RETURN();
}

// 0x09a78850 dl_scroll_arrow_press
// The arrow's routine comes from the overlay's table; numbers past it only mark the arrow.
KIT_BODY(dl_scroll_arrow_press) {
  KIT_BEGIN(dl_scroll_arrow_press);
  if ((reg(R_A2) & 0xFF) >= ARROW_ROUTINES) KIT_TAIL(dl_scroll_arrow_mark);
  KIT_JUMP(psp_load_u32(DL_SCROLL_ARROW_TABLE + 4 * (reg(R_A2) & 0xFF)));
  KIT_END();
}

// 0x09a7887c dl_scroll_arrow_page
KIT_BODY(dl_scroll_arrow_page) {
  KIT_BEGIN(dl_scroll_arrow_page);
  psp_store_u32(ts() + DL_TASK_STATE_SCROLL_X, kit::add(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_X), reg(R_A0)));
  psp_store_u32(ts() + DL_TASK_STATE_SCROLL_Y, kit::add(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_Y), reg(R_A1)));
  KIT_TAIL(dl_scroll_arrow_mark);
  KIT_END();
}

// 0x09a788a8 dl_scroll_arrow_optlist
KIT_BODY(dl_scroll_arrow_optlist) {
  KIT_BEGIN(dl_scroll_arrow_optlist);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST,
               static_cast<u8>(kit::add(psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST), reg(R_A1) & 0xFF)));
  KIT_TAIL(dl_scroll_arrow_mark);
  KIT_END();
}

// 0x09a788c0 dl_scroll_arrow_mark
KIT_BODY(dl_scroll_arrow_mark) {
  KIT_ENTER(dl_scroll_arrow_mark);
  psp_store_u16(ts() + DL_TASK_STATE_ARROW_COUNTDOWN, ARROW_FRAMES);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_ARROW, static_cast<u8>(reg(R_A2)));
  KIT_RETURN();
}

// 0x09a788e0 dl_view_finish
KIT_BODY(dl_view_finish) {
  KIT_ENTER(dl_view_finish);
  psp_store_u8(ts() + DL_TASK_STATE_EXIT_CODE, static_cast<u8>(reg(R_A0)));
  set_mode(MODE_FINISHED, 0);
  KIT_RETURN();
}

}  // namespace game::download_task
