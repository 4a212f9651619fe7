// The page view's button step: square reloads, triangle and circle step through the page list,
// circle, L and R follow the addresses kept for them, cross presses, clicks and drags on the page,
// then the per-frame pointer, scrolling, clamp and hover steps. These are case labels of the page
// frame routine and run in its 16-byte frame (ra +12, s0 +8). Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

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

// 0x09a70b64 dl_page_button_step
// s0 is the press-consumed flag; every path leaves through dl_page_frame_return (0x09a7100c).
KIT_ENTRIES(dl_page_button_step, inner(0x09a7100c));
KIT_BODY(dl_page_button_step) {
  KIT_BEGIN(dl_page_button_step);
  do {
    const u32 flags = psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS);
    if ((flags & FLAG_SQUARE) != 0 && (pad_pressed() & PAD_SQUARE) != 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0 || !page_list_state()) break;
      KIT_CALL_NOADDR(1, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(2, dl_page_reload);
      service_args(OP_RELOADED);
      KIT_CALL_NOADDR(3, dl_service_call);
      break;
    }
    if ((flags & FLAG_TRIANGLE) != 0 && (pad_pressed() & PAD_TRIANGLE) != 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0 || !page_list_state()) break;
      KIT_CALL_NOADDR(4, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(5, dl_page_go_prev);
      break;
    }
    if ((flags & FLAG_CIRCLE) != 0 && !held_cross() && (pad_pressed() & PAD_CIRCLE) != 0 &&
        psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0) break;
      psp_store_u8(ts() + DL_TASK_STATE_CIRCLE_PRESSED, 1);
      if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STRING1) != 0) {
        reg(R_A0) = ts() + DL_TASK_STATE_PAGE_STRING1;
        KIT_CALL_NOADDR(6, dl_request_url_set);
        KIT_CALL_NOADDR(7, dl_elem13_b5_advance);
        KIT_CALL_NOADDR(8, dl_view_restart);
        service_args(OP_RELOADED);
        KIT_CALL_NOADDR(9, dl_service_call);
        break;
      }
      if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) != VIEW_FAILURE) {
        if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) != VIEW_READY) break;
        KIT_CALL_NOADDR(10, dl_page_next_exists);
        if (reg(R_V0) == 0) break;
      }
      KIT_CALL_NOADDR(11, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(12, dl_page_go_next);
      service_args(OP_RELOADED);
      KIT_CALL_NOADDR(13, dl_service_call);
      break;
    }
    if (!held_cross() && (pad_pressed() & PAD_L) != 0 && psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
      LINK_KEY(14, DL_TASK_STATE_PAGE_STRING2);
    }
    if (!held_cross() && (pad_pressed() & PAD_R) != 0 && psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
      LINK_KEY(15, DL_TASK_STATE_PAGE_STRING3);
    }
    reg(R_S0) = 0;
    if ((pad_pressed() & PAD_CROSS) != 0) {
      if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) >= VIEW_READY) {
        KIT_CALL_NOADDR(16, dl_page_pointer_press);
        reg(R_S0) = kit::sext8(reg(R_V0));
      }
      psp_store_u32(ui() + DL_PAGE_UI_STATE_GRAB_OFFSET, 0);
    }
    if ((pad_pressed() & PAD_CROSS) != 0) KIT_CALL_NOADDR(17, dl_scrollbar_click);
    if (held_cross()) KIT_CALL_NOADDR(18, dl_scrollbar_drag);
    if (reg(R_S0) != 0) break;
    if ((pad_pressed() & PAD_CROSS) == 0) KIT_CALL_NOADDR(19, dl_page_input_step);
    if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) KIT_CALL_NOADDR(20, dl_page_scroll_step);
    KIT_CALL_NOADDR(21, dl_page_clamp);
    if (psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS) == 0) KIT_CALL_NOADDR(22, dl_pointer_hover);
  } while (false);
  KIT_LABEL(0x09a7100c);  // dl_page_frame_return: the frame routine's ra back, then its s0 and frame
  kit::restore(R_RA, 12);
  KIT_TAIL(dl_page_frame_return_b);
  KIT_END();
}

#undef LINK_KEY

// 0x09a70b50 dl_page_result_op34
KIT_BODY(dl_page_result_op34) {
  KIT_BEGIN(dl_page_result_op34);
  service_args(OP_OP34);
  KIT_CALL_NOADDR(1, dl_service_call);
  KIT_TAIL(dl_page_frame_return);
  KIT_END();
}

// 0x09a70b5c dl_page_result_none
KIT_BODY(dl_page_result_none) {
  KIT_BEGIN(dl_page_result_none);
  KIT_TAIL(dl_page_frame_return);
  KIT_END();
}

// 0x09a71010 dl_page_frame_return_b
// Releases the page frame routine's 16-byte frame for its cases: the sp it returns with is its
// caller's, 16 above the one it was entered with, so the return skips the balance check.
KIT_BODY(dl_page_frame_return_b) {
  KIT_ENTER(dl_page_frame_return_b);
  (void)kit_sp_entry;
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  kit::guest_return(kit_self::address, 0);
}

}  // namespace game::download_task
