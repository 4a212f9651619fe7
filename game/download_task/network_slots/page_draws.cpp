// The page view's element pass (the backgrounds of all elements last to first, then the
// elements first to last with the focused one filled), the two scroll bars' draws with their
// thumbs placed from the scroll position, the status bar, the option box, the text entry's
// dimming and accepted text, and the pointer with its link highlight. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }
u32 element(u32 i) { return psp_load_u32(DL_ELEM_TABLE + 4 * i); }
f32 s32_float(u32 x) { return static_cast<f32>(kit::as_signed(x)); }
f32 s16_float(u32 x) { return s32_float(kit::sext16(x)); }

constexpr u32 LAST_ELEMENT = 758;
constexpr u32 END_STATE = 99;
constexpr u32 KIND_PICTURE = 13;
constexpr u32 PICTURE_SHOWN = 5;
constexpr u32 SELECTION = 0x400000FF;
constexpr u32 FLAG_SCROLL_BARS = 0x2;
constexpr u32 FLAG_STATUS_BAR = 0x4;
constexpr u32 STATUS_PANEL = 6;
constexpr u32 NO_COLOUR = 0xFF000001;
constexpr u32 TEXT_SIZE = 20;
constexpr u32 OPTION_TEXTS = 3;  // the option box's text group
constexpr f32 BOX_HEIGHT = 130.0f;
constexpr u32 DIMMING = 0xC0202020;
constexpr u32 NO_TEXT = 0xFF;  // the keyboard's result when it was cancelled
constexpr u32 PAGE_STATE_TEXT_ENTERED = 8;
constexpr u32 PULSE_STEP = 15;
constexpr u32 PARKED_Y = 238;
constexpr u32 KIND_LINK = 2;
constexpr u32 KIND_TEXT_INPUT = 8;

}  // namespace

// 0x09a84ae8 dl_elem_pass_draw: a0 the element-pass node; ends the pass in state 99, draws the
// page's elements in any other state but 0. 16-byte frame: s0 (the element index) at +0, s1 (the
// node) at +4, ra at +12. The back pass (0x09a84b58) over every element from the last, the mark
// of a shown picture under the pointer, the front pass (0x09a84c08) up to the first empty entry
// with the focused element's fill, the focus and the text reset; every way out goes through the
// shared tail (0x09a84ce0) and epilogue (0x09a84ce4).
constexpr kit::frame_layout DL_ELEM_PASS_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_elem_pass_draw, inner(0x09a84b58), inner(0x09a84c08), inner(0x09a84ce0), inner(0x09a84ce4));
KIT_BODY(dl_elem_pass_draw) {
  KIT_BEGIN(dl_elem_pass_draw);
  KIT_FRAME_OPEN(DL_ELEM_PASS_DRAW_FRAME);
  reg(R_S1) = reg(R_A0);
  if (kit::sext8(psp_load_u8(reg(R_S1) + DL_PROC_NODE_STATE)) == END_STATE) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    goto tail;
  }
  if (psp_load_u8(reg(R_S1) + DL_PROC_NODE_STATE) == 0) goto tail;
  psp_store_u32(ts() + DL_TASK_STATE_DRAW_BUDGET, 0);
  KIT_LABEL(0x09a84b58);  // dl_elem_pass_back_loop
  for (reg(R_S0) = LAST_ELEMENT; reg(R_S0) != 0; reg(R_S0) = kit::sub(reg(R_S0), 1)) {
    const u32 e = element(reg(R_S0));
    if (e == 0 || psp_load_u8(e + DL_PROC_NODE_UPDATE_ON) == 0) continue;
    reg(R_A0) = e;
    KIT_CALL_NOADDR(11, dl_elem_draw_back);
  }
  {
    const u32 k = psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT);
    const u32 e = k != 0 && k <= LAST_ELEMENT ? element(k) : 0;
    if (e != 0 && psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_PICTURE &&
        psp_load_u8(e + DL_PROC_NODE_UPDATE_ON) == PICTURE_SHOWN && psp_load_u8(e + DL_PROC_NODE_PERIOD) != 0)
      psp_store_u16(e + DL_PROC_NODE_RANDOM_TURN, 1);
  }
  reg(R_S0) = 1;
front:
  KIT_LABEL(0x09a84c08);  // dl_elem_pass_front_loop
  if (reg(R_S0) <= LAST_ELEMENT && element(reg(R_S0)) != 0 &&
      psp_load_u8(element(reg(R_S0)) + DL_PROC_NODE_UPDATE_ON) != 0) {
    reg(R_A0) = element(reg(R_S0));
    KIT_CALL_NOADDR(12, dl_elem_draw);
    if (reg(R_S0) == psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS)) {
      const u32 e = element(reg(R_S0));
      const f32 sx = psp_load_float(e + DL_PROC_NODE_X) - s32_float(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_X));
      const f32 sy = psp_load_float(e + DL_PROC_NODE_Y) - s32_float(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_Y));
      freg(12) = sx + 1.0f;
      freg(13) = sy + 1.0f;
      freg(14) = sx - 2.0f + psp_load_float(e + DL_PROC_NODE_WIDTH);
      freg(15) = sy - 1.0f + psp_load_float(e + DL_PROC_NODE_HEIGHT);
      reg(R_A0) = SELECTION;
      KIT_CALL_NOADDR(13, dl_clip_rect_to_screen);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    goto front;
  }
  reg(R_A0) = psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS);
  KIT_CALL_NOADDR(14, dl_elem_draw_focus);
  KIT_CALL_NOADDR(15, dl_text_state_reset_thunk);
  goto tail;  // the front pass ends in the shared tail
tail:
  KIT_LABEL(0x09a84ce0);  // dl_elem_pass_tail
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a84ce4);  // dl_epilogue_s0s1_f16
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A UI part at (X, Y, W, H) (call N).
#define UI_PART(N, PART, X, Y, W, H) \
  reg(R_A0) = (PART);                \
  reg(R_A1) = 0;                     \
  freg(12) = (X);                    \
  freg(13) = (Y);                    \
  freg(14) = (W);                    \
  freg(15) = (H);                    \
  KIT_CALL_NOADDR(N, dl_draw_ui_part)

// The scroll bars' 16-byte frame: s0 (the node) at +0, ra at +12; the end of a bar in state 99
// (call 1) and nothing in state 0 or without bars.
constexpr kit::frame_layout BAR_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
#define BAR_OPEN()                                                                                \
  KIT_FRAME_OPEN(BAR_FRAME);                                                                      \
  reg(R_S0) = reg(R_A0);                                                                          \
  if (kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE)) == END_STATE) {                     \
    reg(R_A0) = reg(R_S0);                                                                        \
    KIT_CALL_NOADDR(1, dl_proc_remove);                                                           \
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1)); \
    goto leave;                                                                                   \
  }                                                                                               \
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE) == 0 ||                                         \
      (psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_SCROLL_BARS) == 0)                    \
    goto leave
#define BAR_CLOSE()       \
  leave:                  \
  KIT_FRAME_RETURN()
#define NODE_X psp_load_float(reg(R_S0) + DL_PROC_NODE_X)
#define NODE_Y psp_load_float(reg(R_S0) + DL_PROC_NODE_Y)
#define NODE_STATE psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE)

// 0x09a84e90 dl_vscroll_draw: a0 the bar's node; arrows, trough and the thumb at the scroll
// position (a status bar shortens the track by 36 pixels).
KIT_ENTRIES(dl_vscroll_draw);
KIT_BODY(dl_vscroll_draw) {
  KIT_BEGIN(dl_vscroll_draw);
  BAR_OPEN();
  UI_PART(2, NODE_STATE == 2 ? 14 : 10, NODE_X, NODE_Y, 16.0f, 16.0f);
  UI_PART(3, 18, NODE_X, NODE_Y + 16.0f, 16.0f,
          s32_float((psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_STATUS_BAR) != 0 ? 236 : 272));
  if (psp_load_u8(ts() + DL_TASK_STATE_VBAR_NEEDED) != 0) {
    const u32 t = (psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_STATUS_BAR) != 0 ? 0 : 36;
    kit::div(kit::mul(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_Y), kit::add(204, t)),
             psp_load_u32(ts() + DL_TASK_STATE_CONTENT_HEIGHT));
    psp_store_u16(ts() + DL_TASK_STATE_VTHUMB_TOP,
                  kit::add(kit::add(kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_MARGIN_TOP)), 16), guest_regs.lo));
    UI_PART(4, 19, NODE_X, s16_float(psp_load_u16(ts() + DL_TASK_STATE_VTHUMB_TOP)), 16.0f,
            s16_float(psp_load_u16(ts() + DL_TASK_STATE_VTHUMB_LENGTH)));
  }
  UI_PART(5, NODE_STATE == 3 ? 15 : 11, NODE_X,
          s32_float((psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_STATUS_BAR) != 0 ? 220 : 256), 16.0f,
          16.0f);
  BAR_CLOSE();
  KIT_END();
}

// 0x09a85260 dl_hscroll_draw: a0 the bar's node; arrows, trough and the thumb at the scroll
// position, measured from the right view margin.
KIT_ENTRIES(dl_hscroll_draw);
KIT_BODY(dl_hscroll_draw) {
  KIT_BEGIN(dl_hscroll_draw);
  BAR_OPEN();
  UI_PART(2, NODE_STATE == 2 ? 16 : 12, NODE_X, NODE_Y, 16.0f, 16.0f);
  UI_PART(3, 20, NODE_X + 16.0f, NODE_Y, 464.0f, 16.0f);
  if (psp_load_u8(ts() + DL_TASK_STATE_HBAR_NEEDED) != 0) {
    kit::div(kit::mul(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_X), 432),
             psp_load_u32(ts() + DL_TASK_STATE_CONTENT_WIDTH));
    psp_store_u16(ts() + DL_TASK_STATE_HTHUMB_LEFT,
                  kit::add(kit::add(kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_MARGIN_RIGHT)), 16), guest_regs.lo));
    UI_PART(4, 21, s16_float(psp_load_u16(ts() + DL_TASK_STATE_HTHUMB_LEFT)), NODE_Y,
            s16_float(psp_load_u16(ts() + DL_TASK_STATE_HTHUMB_LENGTH)), 16.0f);
  }
  UI_PART(5, NODE_STATE == 3 ? 17 : 13, 448.0f, NODE_Y, 16.0f, 16.0f);
  BAR_CLOSE();
  KIT_END();
}

// 0x09a855a0 dl_status_bar_draw: a0 the bar's node; the panel and the page's first element's
// text while the status bar is on and no text entry is active.
constexpr kit::frame_layout DL_STATUS_BAR_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_status_bar_draw);
KIT_BODY(dl_status_bar_draw) {
  KIT_BEGIN(dl_status_bar_draw);
  KIT_FRAME_OPEN(DL_STATUS_BAR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(NODE_STATE) == END_STATE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    goto leave;
  }
  if (NODE_STATE == 0 || (psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_STATUS_BAR) == 0) goto leave;
  UI_PART(2, STATUS_PANEL, NODE_X, NODE_Y, psp_load_float(reg(R_S0) + DL_PROC_NODE_WIDTH),
          psp_load_float(reg(R_S0) + DL_PROC_NODE_HEIGHT));
  if (psp_load_u8(ts() + DL_TASK_STATE_TEXT_ENTRY_REQUEST) == 1) goto leave;
  if (element(0) != 0 && psp_load_u32(element(0) + DL_PROC_NODE_TARGET) != 0) {
    reg(R_A0) = 14;
    reg(R_A1) = NO_COLOUR;
    reg(R_A2) = 0;
    reg(R_A3) = TEXT_SIZE;
    reg(R_T0) = psp_load_u32(element(0) + DL_PROC_NODE_TARGET);
    freg(12) = NODE_X;
    freg(13) = NODE_Y;
    KIT_CALL_NOADDR(3, dl_draw_text_line);
  }
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_DIALOG) == 0) KIT_CALL_NOADDR(4, dl_text_state_reset_thunk);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a857b0 dl_option_box_draw: a0 the box's node; the page surround while hidden or shown, and
// when shown the window with the option lines of the language and a frame around the cursor's.
constexpr kit::frame_layout DL_OPTION_BOX_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_option_box_draw);
KIT_BODY(dl_option_box_draw) {
  KIT_BEGIN(dl_option_box_draw);
  KIT_FRAME_OPEN(DL_OPTION_BOX_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(NODE_STATE) == END_STATE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    goto leave;
  }
  if (NODE_STATE == 0 || NODE_STATE == 1) {
    KIT_CALL_NOADDR(2, dl_page_surround_draw);
    if (NODE_STATE == 0) goto leave;
  }
  psp_store_float(reg(R_S0) + DL_PROC_NODE_HEIGHT, BOX_HEIGHT);
  freg(12) = NODE_X;
  freg(13) = NODE_Y;
  freg(14) = NODE_X + psp_load_float(reg(R_S0) + DL_PROC_NODE_WIDTH);
  freg(15) = NODE_Y + BOX_HEIGHT;
  KIT_CALL_NOADDR(3, dl_draw_window_box);
  reg(R_A0) = OPTION_TEXTS;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, dl_table_word_by_mode);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = 13;
  reg(R_A1) = 0xFFFFFFFFu;
  reg(R_A2) = 0;
  reg(R_A3) = TEXT_SIZE;
  freg(12) = NODE_X;
  freg(13) = NODE_Y;
  KIT_CALL_NOADDR(5, dl_draw_text_lines);
  KIT_CALL_NOADDR(6, dl_text_state_reset_thunk);
  {
    const f32 top = NODE_Y + s32_float(kit::mul(20, psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE)));
    freg(12) = NODE_X + 18.0f;
    freg(13) = top - 2.0f;
    freg(14) = NODE_X + 182.0f;
    freg(15) = top + 22.0f;
  }
  reg(R_A0) = 0xFFFFFFFFu;
  KIT_CALL_NOADDR(7, dl_draw_rect_outline);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a859e0 dl_text_entry_draw: a0 the text-entry node; dims the page while the on-screen
// keyboard is up and, once it has finished, writes the accepted text (cut to the element's
// maximum) into the focused element and hands control back to the pointer.
constexpr kit::frame_layout DL_TEXT_ENTRY_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_text_entry_draw);
KIT_BODY(dl_text_entry_draw) {
  KIT_BEGIN(dl_text_entry_draw);
  KIT_FRAME_OPEN(DL_TEXT_ENTRY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(NODE_STATE) == END_STATE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    goto leave;
  }
  if (NODE_STATE == 0) goto leave;
  reg(R_A0) = DIMMING;
  freg(12) = 0.0f;
  freg(13) = 0.0f;
  freg(14) = 480.0f;
  freg(15) = 272.0f;
  KIT_CALL_NOADDR(2, dl_clip_rect_to_screen);
  KIT_CALL_NOADDR(3, dl_osk_poll);
  if (reg(R_V0) == 0) goto leave;
  if (psp_load_u8(ts() + DL_TASK_STATE_OSK_TEXT) == NO_TEXT) {
    psp_store_u8(ts() + DL_TASK_STATE_OPTION_BOX_REQUEST, 0);
  } else {
    reg(R_A0) = ts() + DL_TASK_STATE_OSK_TEXT;
    KIT_CALL_NOADDR(4, eboot::strlen);
    // An index that names no element is not written through.
    const u32 e = element(psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS));
    if (e != 0) {
      u32 n = kit::sext16(reg(R_V0));
      if (kit::slt(psp_load_u8(e + DL_PROC_NODE_PICTURE_STATUS), n) != 0) n = psp_load_u8(e + DL_PROC_NODE_PICTURE_STATUS);
      const u32 text = psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER);
      for (u32 i = 0; kit::slt(i, n) != 0; ++i) psp_store_u8(text + i, psp_load_u8(ts() + DL_TASK_STATE_OSK_TEXT + i));
      psp_store_u8(kit::slt(0, n) != 0 ? kit::add(text, n) : text, 0);
    }
  }
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 0);
  psp_store_u8(ts() + DL_TASK_STATE_TEXT_ENTRY_REQUEST, 2);
  psp_store_u8(ts() + DL_TASK_STATE_POINTER_REQUEST, 1);
  psp_store_u8(ts() + DL_TASK_STATE_PAGE_STATE, PAGE_STATE_TEXT_ENTERED);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// A page element the pointer can rest on.
bool pointable(u32 e) {
  const u32 kind = psp_load_u8(e + DL_PROC_NODE_KIND);
  const u32 state = psp_load_u8(e + DL_PROC_NODE_UPDATE_ON);
  if ((kind >= 2 && kind <= 8) || kind == 11 || kind == 12) return true;
  if (kind == KIND_PICTURE) return state == 3 || state == 5;
  if (kind == 17 || kind == 18) return psp_load_u8(psp_load_u32(e + DL_PROC_NODE_TARGET)) != 0;
  return false;
}

// The first pointable element under the pointer (-1 for none).
u32 element_under_pointer() {
  const f32 px = s16_float(psp_load_u16(ui() + DL_PAGE_UI_STATE_POINTER_X));
  const f32 py = s16_float(psp_load_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y));
  const f32 sx = s32_float(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_X));
  const f32 sy = s32_float(psp_load_u32(ts() + DL_TASK_STATE_SCROLL_Y));
  for (u32 i = 0; i <= LAST_ELEMENT; ++i) {
    const u32 e = element(i);
    if (e == 0) break;
    if (psp_load_u8(e + DL_PROC_NODE_UPDATE_ON) == 0 || !pointable(e)) continue;
    const f32 left = psp_load_float(e + DL_PROC_NODE_X) - sx;
    const f32 top = psp_load_float(e + DL_PROC_NODE_Y) - sy;
    if (left <= px && px <= left + psp_load_float(e + DL_PROC_NODE_WIDTH) && top < py &&
        py < top + psp_load_float(e + DL_PROC_NODE_HEIGHT))
      return i;
  }
  return 0xFFFFFFFFu;
}

}  // namespace

// The pieces of the hovered link (s1) next to it, walking by STEP from it while they are link
// pieces of the same target, each drawn in the highlight (s2); s3 the index (calls N0, N1).
#define LINK_WALK(N, STEP, IN_RANGE)                                                              \
  for (reg(R_S3) = kit::add(reg(R_S1), (STEP)); (IN_RANGE); reg(R_S3) = kit::add(reg(R_S3), (STEP))) { \
    const u32 piece = element(reg(R_S3));                                                         \
    if (piece == 0 || psp_load_u8(piece + DL_PROC_NODE_UPDATE_ON) == 0 ||                         \
        psp_load_u8(piece + DL_PROC_NODE_KIND) != KIND_LINK)                                      \
      break;                                                                                      \
    reg(R_A0) = psp_load_u32(piece + DL_PROC_NODE_TARGET);                                        \
    reg(R_A1) = psp_load_u32(element(reg(R_S1)) + DL_PROC_NODE_TARGET);                           \
    KIT_CALL_NOADDR(N##0, eboot::strcmp);                                                         \
    if (reg(R_V0) != 0) break;                                                                    \
    reg(R_A0) = reg(R_S3);                                                                        \
    reg(R_A1) = reg(R_S2);                                                                        \
    KIT_CALL_NOADDR(N##1, dl_elem_dispatch);                                                      \
  }

// 0x09a86108 dl_pointer_draw: a0 the pointer's node; pulses the highlight and either draws the
// remembered element in it (selection mode) or finds the element under the pointer, lights it
// and the rest of its link, and draws the pointer (hover mode). 32-byte frame: s0 (the node) +0,
// s1 (the hit) +4, s2 (the colour) +8, s3 (a link piece's index) +12, s4 (the hover flag) +16,
// ra +28.
constexpr kit::frame_layout DL_POINTER_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_pointer_draw);
KIT_BODY(dl_pointer_draw) {
  KIT_BEGIN(dl_pointer_draw);
  KIT_FRAME_OPEN(DL_POINTER_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(NODE_STATE) == END_STATE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    goto leave;
  }
  if (NODE_STATE == 0) goto leave;
  if (psp_load_u8(ts() + DL_TASK_STATE_BUSY) != 0) {
    const u32 page = psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE);
    if (page == 3 || page == 1 || psp_load_u8(ts() + DL_TASK_STATE_POINTER_HIDDEN) != 0) goto leave;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PULSE_STEP;
  reg(R_A2) = kit::sext8(psp_load_u8(ts() + DL_TASK_STATE_PULSE_RESTART));
  KIT_CALL_NOADDR(2, dl_proc_pulse_step);
  {
    const u32 mode = psp_load_u8(ts() + DL_TASK_STATE_PAGE_MODE);
    if (mode == 7 || mode == 3 || mode == 2) goto leave;
  }
  reg(R_S2) = psp_load_u32(DL_HIGHLIGHT_COLOURS +
                           4 * ((kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS)) >> 4) & 15));
  {
    const u32 flags = psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS);
    const bool hover = (flags & 1) != 0 && ((flags & FLAG_STATUS_BAR) != 0 || (flags & FLAG_SCROLL_BARS) == 0);
    if (!hover) {
      const u32 k = psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT);
      if (k == 0) {
        psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_X, kit::mul(2, kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_MARGIN_LEFT))));
        psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y, PARKED_Y);
        goto leave;
      }
      if (psp_load_u8(ts() + DL_TASK_STATE_PANEL_REQUEST) != 1) goto leave;
      reg(R_A0) = k;
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(3, dl_elem_dispatch);
      goto leave;
    }
  }
  reg(R_S4) = 0;
  {
    const u32 panel = psp_load_u8(ts() + DL_TASK_STATE_PANEL_REQUEST);
    const u32 focused = element(psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS));
    const bool search = (panel == 1 || panel == 2) && psp_load_u8(ts() + DL_TASK_STATE_OPTION_BOX_REQUEST) == 0 &&
                        focused != 0 && psp_load_u8(focused + DL_PROC_NODE_KIND) != KIND_TEXT_INPUT &&
                        kit::slt(kit::sext16(psp_load_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y)),
                                 kit::sub(236, kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_MARGIN_BOTTOM)))) != 0;
    reg(R_S1) = search ? element_under_pointer() : 0xFFFFFFFFu;
  }
  if (reg(R_S1) != 0xFFFFFFFFu) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(4, dl_elem_dispatch);
    if (psp_load_u8(element(reg(R_S1)) + DL_PROC_NODE_KIND) == KIND_LINK) {
      LINK_WALK(5, 0xFFFFFFFFu, reg(R_S3) != 0 && reg(R_S3) <= LAST_ELEMENT);
      LINK_WALK(6, 1, reg(R_S3) <= LAST_ELEMENT);
    }
    psp_store_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT, reg(R_S1));
    reg(R_S4) = 1;
  }
  reg(R_A0) = reg(R_S4);
  freg(12) = s16_float(psp_load_u16(ui() + DL_PAGE_UI_STATE_POINTER_X));
  freg(13) = s16_float(psp_load_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y));
  KIT_CALL_NOADDR(7, dl_pointer_sprite_draw);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
