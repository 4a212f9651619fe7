// The page view's per-frame routines: the frame routine that runs the view's step and goes to
// the case its result names (among them the button step: square reloads, triangle and circle
// step through the page list, circle, L and R follow the addresses kept for them, cross presses,
// clicks and drags on the page, then the per-frame pointer, scrolling, clamp and hover steps),
// and the page screen that updates the page's process lists and queues their drawing for later
// in the frame. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FRAME_CASES = 7;  // step results 0 to 6 have a case; any other ends the frame
constexpr u32 VIEW_READY = 8, VIEW_FAILURE = 10;
constexpr u32 FLAG_CIRCLE = 0x08, FLAG_TRIANGLE = 0x10, FLAG_SQUARE = 0x40;
constexpr u32 OP_RELOADED = 5, OP_LINK_KEY = 30, OP_OP34 = 34, OP_LINK_KEY_EMPTY = 37;
constexpr u32 SCREEN_PAGE = 544;  // the scroll offset step at which the paged screen modes follow L and R

void service_args(u32 op) {
  reg(R_A0) = op;
  reg(R_A1) = 0;
}

bool page_list_state() {
  const u32 state = psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE);
  return state == VIEW_READY || state == VIEW_FAILURE;
}

bool held_cross() { return (pad_held() & PAD_CROSS) != 0; }

// Screen modes 2 and 3 page the view: there L and R act only at a page boundary. The remainder
// keeps the dividend's sign (the guest's div).
bool paged_mode() {
  const u32 mode = s8_at(ts() + DL_TASK_STATE_PAGE_MODE);
  return mode == 2 || mode == 3;
}
bool on_page_boundary() {
  kit::div(kit::add(s32_at(ts() + DL_TASK_STATE_SCROLL_Y), SCREEN_PAGE), SCREEN_PAGE);
  return guest_regs.hi == 0;
}

}  // namespace

// A case that asks the service switch for one operation and leaves through the frame's return.
#define PAGE_FRAME_SERVICE_CASE(N, OP) \
  service_args(OP);                    \
  KIT_CALL_NOADDR(N, dl_service_call); \
  goto frame_return

// The link-key action of L and R with the key's text in s0's place: a0 is the text. Used twice
// in the step, so it is a macro over the body's call numbers.
#define LINK_KEY(N, TEXT)                                          \
  if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0) break; \
  if (psp_load_u8(ts() + (TEXT)) != 0) {                           \
    if (paged_mode() && !on_page_boundary()) break;                \
    service_args(OP_LINK_KEY);                                     \
    KIT_CALL_NOADDR(N##0, dl_service_call);                        \
    reg(R_A0) = ts() + (TEXT);                                     \
    KIT_CALL_NOADDR(N##1, dl_request_url_set);                     \
    KIT_CALL_NOADDR(N##2, dl_elem13_b5_advance);                   \
    KIT_CALL_NOADDR(N##3, dl_view_restart);                        \
  } else if (paged_mode() && on_page_boundary()) {                 \
    service_args(OP_LINK_KEY_EMPTY);                               \
    KIT_CALL_NOADDR(N##4, dl_service_call);                        \
  }                                                                \
  break

// 0x09a708a0 dl_page_frame
// Its cases (the four service cases, dl_page_result_op34, dl_page_result_none and
// dl_page_button_step) run in this 16-byte frame (ra +12, s0 +8) and release it through
// dl_page_frame_return (0x09a7100c: ra back) and dl_page_frame_return_b (0x09a71010: s0 back,
// the frame released), as the routine's own exit does. Only that frame, the step call and the
// case jump are what the cases and the view's mode table rely on; the routine's early cases of
// its own are not known and are not built here. In the button step s0 is the press-consumed flag.
constexpr kit::frame_layout DL_PAGE_FRAME_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(dl_page_frame, inner(0x09a70b00), inner(0x09a70b14), inner(0x09a70b28), inner(0x09a70b3c),
            inner(0x09a70b50), inner(0x09a70b5c), inner(0x09a70b64), inner(0x09a7100c), inner(0x09a71010));
KIT_BODY(dl_page_frame) {
  KIT_BEGIN(dl_page_frame);
  KIT_FRAME_OPEN(DL_PAGE_FRAME_FRAME);
  KIT_CALL_NOADDR(1, psp_func_09A70298);
  {
    // The result is read as a signed byte and compared unsigned: negative results end the frame.
    const u32 result = kit::sext8(reg(R_V0) & 0xFF);
    if (result < FRAME_CASES) KIT_JUMP(psp_load_u32(kit::add(DL_PAGE_FRAME_CASES, kit::mul(result, 4))));
  }
  goto frame_return;

  KIT_LABEL(0x09a70b00);
  PAGE_FRAME_SERVICE_CASE(2, 4);
  KIT_LABEL(0x09a70b14);
  PAGE_FRAME_SERVICE_CASE(3, 5);
  KIT_LABEL(0x09a70b28);
  PAGE_FRAME_SERVICE_CASE(4, 6);
  KIT_LABEL(0x09a70b3c);
  PAGE_FRAME_SERVICE_CASE(5, 30);
  KIT_LABEL(0x09a70b50);  // dl_page_result_op34
  PAGE_FRAME_SERVICE_CASE(6, OP_OP34);
  KIT_LABEL(0x09a70b5c);  // dl_page_result_none
  goto frame_return;

  KIT_LABEL(0x09a70b64);  // dl_page_button_step
  do {
    const u32 flags = psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS);
    if ((flags & FLAG_SQUARE) != 0 && (pad_pressed() & PAD_SQUARE) != 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0 || !page_list_state()) break;
      KIT_CALL_NOADDR(11, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(12, dl_page_reload);
      service_args(OP_RELOADED);
      KIT_CALL_NOADDR(13, dl_service_call);
      break;
    }
    if ((flags & FLAG_TRIANGLE) != 0 && (pad_pressed() & PAD_TRIANGLE) != 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0 || !page_list_state()) break;
      KIT_CALL_NOADDR(14, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(15, dl_page_go_prev);
      break;
    }
    if ((flags & FLAG_CIRCLE) != 0 && !held_cross() && (pad_pressed() & PAD_CIRCLE) != 0 &&
        psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0) break;
      psp_store_u8(ts() + DL_TASK_STATE_CIRCLE_PRESSED, 1);
      if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STRING1) != 0) {
        reg(R_A0) = ts() + DL_TASK_STATE_PAGE_STRING1;
        KIT_CALL_NOADDR(16, dl_request_url_set);
        KIT_CALL_NOADDR(17, dl_elem13_b5_advance);
        KIT_CALL_NOADDR(18, dl_view_restart);
        service_args(OP_RELOADED);
        KIT_CALL_NOADDR(19, dl_service_call);
        break;
      }
      if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) != VIEW_FAILURE) {
        if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) != VIEW_READY) break;
        KIT_CALL_NOADDR(20, dl_page_next_exists);
        if (reg(R_V0) == 0) break;
      }
      KIT_CALL_NOADDR(21, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(22, dl_page_go_next);
      service_args(OP_RELOADED);
      KIT_CALL_NOADDR(23, dl_service_call);
      break;
    }
    if (!held_cross() && (pad_pressed() & PAD_L) != 0 && psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
      LINK_KEY(24, DL_TASK_STATE_PAGE_STRING2);
    }
    if (!held_cross() && (pad_pressed() & PAD_R) != 0 && psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
      LINK_KEY(25, DL_TASK_STATE_PAGE_STRING3);
    }
    reg(R_S0) = 0;
    if ((pad_pressed() & PAD_CROSS) != 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) >= VIEW_READY) {
        KIT_CALL_NOADDR(26, dl_page_pointer_press);
        reg(R_S0) = kit::sext8(reg(R_V0));
      }
      psp_store_u32(ui() + DL_PAGE_UI_STATE_GRAB_OFFSET, 0);
    }
    if ((pad_pressed() & PAD_CROSS) != 0) KIT_CALL_NOADDR(27, dl_scrollbar_click);
    if (held_cross()) KIT_CALL_NOADDR(28, dl_scrollbar_drag);
    if (reg(R_S0) != 0) break;
    if ((pad_pressed() & PAD_CROSS) == 0) KIT_CALL_NOADDR(29, dl_page_input_step);
    if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) KIT_CALL_NOADDR(30, dl_page_scroll_step);
    KIT_CALL_NOADDR(31, dl_page_clamp);
    if (psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS) == 0) KIT_CALL_NOADDR(32, dl_pointer_hover);
  } while (false);
frame_return:
  KIT_LABEL(0x09a7100c);  // dl_page_frame_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a71010);  // dl_page_frame_return_b
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef LINK_KEY
#undef PAGE_FRAME_SERVICE_CASE

// Updates one process list and queues its draw routine on the deferred call list.
#define PAGE_LIST(N, LIST, DRAW)            \
  reg(R_A0) = (LIST);                       \
  KIT_CALL_NOADDR(N##0, dl_proc_list_update); \
  reg(R_A0) = DRAW::address;                \
  KIT_CALL_NOADDR(N##1, dl_stack16_push_thunk)

// 0x09a70010 dl_page_screen
// Its frame (chosen here): ra +12. The lists run in the order 0, 1, 2, 3, 4, 6, 8, each list's
// draw routines queued right after its update; the deferred list runs them in that order, so the
// pointer (list 8) is drawn over everything else of the page.
constexpr kit::frame_layout DL_PAGE_SCREEN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_page_screen) {
  KIT_BEGIN(dl_page_screen);
  KIT_FRAME_OPEN(DL_PAGE_SCREEN_FRAME);
  PAGE_LIST(1, 0, dl_backdrop_list_draw);
  PAGE_LIST(2, 1, dl_elem_pass_list_draw);
  PAGE_LIST(3, 2, dl_vscroll_list_draw);
  KIT_CALL_NOADDR_WITH(4, dl_stack16_push_thunk, dl_hscroll_list_draw::address);
  KIT_CALL_NOADDR_WITH(5, dl_stack16_push_thunk, dl_status_bar_list_draw::address);
  PAGE_LIST(6, 3, dl_option_box_list_draw);
  PAGE_LIST(7, 4, dl_text_entry_list_draw);
  PAGE_LIST(8, 6, dl_panel_list_draw);
  PAGE_LIST(9, 8, dl_pointer_list_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef PAGE_LIST

}  // namespace game::download_task
