// The page view's per-frame routines: the frame routine that runs the view's step and goes to
// the case its result names, and the page screen that updates the page's process lists and
// queues their drawing for later in the frame. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

using kit::reg;

constexpr u32 FRAME_CASES = 7;  // step results 0 to 6 have a case; any other ends the frame

}  // namespace

// A case that asks the service switch for one operation and leaves through the frame's return.
#define PAGE_FRAME_SERVICE_CASE(N, OP) \
  reg(R_A0) = (OP);                    \
  reg(R_A1) = 0;                       \
  KIT_CALL_NOADDR(N, dl_service_call); \
  KIT_TAIL(dl_page_frame_return)

// 0x09a708a0 dl_page_frame
// Its cases (these four, and dl_page_result_op34, dl_page_result_none and dl_page_button_step
// apart) run in this 16-byte frame (ra +12, s0 +8) and release it through dl_page_frame_return.
// Only that frame, the step call and the case jump are what the cases and the view's mode table
// rely on; the routine's early cases of its own are not known and are not built here.
KIT_ENTRIES(dl_page_frame, inner(0x09a70b00), inner(0x09a70b14), inner(0x09a70b28), inner(0x09a70b3c));
KIT_BODY(dl_page_frame) {
  KIT_BEGIN(dl_page_frame);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  KIT_CALL_NOADDR(1, psp_func_09A70298);
  {
    // The result is read as a signed byte and compared unsigned: negative results end the frame.
    const u32 result = kit::sext8(reg(R_V0) & 0xFF);
    if (result < FRAME_CASES) KIT_JUMP(psp_load_u32(kit::add(DL_PAGE_FRAME_CASES, kit::mul(result, 4))));
  }
  KIT_TAIL(dl_page_frame_return);

  KIT_LABEL(0x09a70b00);
  PAGE_FRAME_SERVICE_CASE(2, 4);
  KIT_LABEL(0x09a70b14);
  PAGE_FRAME_SERVICE_CASE(3, 5);
  KIT_LABEL(0x09a70b28);
  PAGE_FRAME_SERVICE_CASE(4, 6);
  KIT_LABEL(0x09a70b3c);
  PAGE_FRAME_SERVICE_CASE(5, 30);
  KIT_END();
}

#undef PAGE_FRAME_SERVICE_CASE

// Updates one process list and queues its draw routine on the deferred call list.
#define PAGE_LIST(N, LIST, DRAW)            \
  reg(R_A0) = (LIST);                       \
  KIT_CALL_NOADDR(N##0, dl_proc_list_update); \
  reg(R_A0) = DRAW::address;                \
  KIT_CALL_NOADDR(N##1, dl_stack16_push_thunk)

#define PAGE_DRAW(N, DRAW)    \
  reg(R_A0) = DRAW::address; \
  KIT_CALL_NOADDR(N, dl_stack16_push_thunk)

// 0x09a70010 dl_page_screen
// Its frame (chosen here): ra +12. The lists run in the order 0, 1, 2, 3, 4, 6, 8, each list's
// draw routines queued right after its update; the deferred list runs them in that order, so the
// pointer (list 8) is drawn over everything else of the page.
KIT_BODY(dl_page_screen) {
  KIT_BEGIN(dl_page_screen);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  PAGE_LIST(1, 0, dl_backdrop_list_draw);
  PAGE_LIST(2, 1, dl_elem_pass_list_draw);
  PAGE_LIST(3, 2, dl_vscroll_list_draw);
  PAGE_DRAW(4, dl_hscroll_list_draw);
  PAGE_DRAW(5, dl_status_bar_list_draw);
  PAGE_LIST(6, 3, dl_option_box_list_draw);
  PAGE_LIST(7, 4, dl_text_entry_list_draw);
  PAGE_LIST(8, 6, dl_panel_list_draw);
  PAGE_LIST(9, 8, dl_pointer_list_draw);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

#undef PAGE_DRAW
#undef PAGE_LIST

}  // namespace game::download_task
