// The open drop-down list drawn over the page next to its select element: the box, the row under
// the pointer, the scroll bar for six or more options, and up to five option rows with the
// selected one tinted; the scroll thumb is recomputed on the way. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

// The 64-byte frame: f20..f25 at +8..+28, kept apart from the layout (their restore stands before
// the entry 0x09a7dd88, which restores the rest), then the layout's registers. s0 = the head's slot,
// s1 = the option count n, s2 = the rows of the box, s3 = a0 (the list whose selection is
// tinted), s4 = the option slot, s5 = the row number; f20 = x, f21 = y, f22 = the right edge.
constexpr u32 LIST_F20 = 8;
constexpr kit::frame_layout DROPLIST_DRAW_FRAME{
    64, {{R_RA, 56}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 48}, {R_S5, 52}}};
constexpr u32 SLOTS = 759, KIND_LIST = 8, ROW = 18, ROWS_SHOWN = 5;
constexpr u32 WHITE = 0xFFFFFFFF, DARK = 0xFF000001, POINTED = 0x600000FF, SELECTED = 0x6000FF00;

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 cursor() { return psp_load_u32(DL_PAGE_UI_PTR); }
u32 slot(u32 i) { return psp_load_u32(DL_ELEM_TABLE + 4 * i); }
u32 cursor_s16(u32 field) { return kit::sext16(psp_load_u16(cursor() + field)); }
void cursor_set16(u32 field, u32 v) { psp_store_u16(cursor() + field, v); }
bool upward() { return psp_load_u8(cursor() + DL_PAGE_UI_STATE_OPENS_UP) != 0; }
bool many() { return reg(R_S1) >= 6; }
f32 x() { return freg(20); }
f32 y() { return freg(21); }
f32 right() { return freg(22); }
// 18 x k pixels.
f32 rows_px(u32 k) { return as_f32(kit::mul(ROW, k)); }

void rect_args(u32 colour, f32 a, f32 b, f32 c, f32 d) {
  reg(R_A0) = colour;
  freg(12) = a;
  freg(13) = b;
  freg(14) = c;
  freg(15) = d;
}

// The scroll thumb of n options from the first visible one.
void thumb() {
  const u32 n = reg(R_S1);
  const u32 first = psp_load_u8(cursor() + DL_PAGE_UI_STATE_OPTION_FIRST);
  cursor_set16(DL_PAGE_UI_STATE_THUMB_TOP,
               kit::add(static_cast<u32>(kit::as_signed(kit::mul(kit::sub(first, 1), 54)) / kit::as_signed(n)), 18));
  cursor_set16(DL_PAGE_UI_STATE_THUMB_BOTTOM,
               kit::add(static_cast<u32>(270 / kit::as_signed(n)), cursor_s16(DL_PAGE_UI_STATE_THUMB_TOP)));
  cursor_set16(DL_PAGE_UI_STATE_THUMB_LENGTH,
               kit::sub(cursor_s16(DL_PAGE_UI_STATE_THUMB_BOTTOM), cursor_s16(DL_PAGE_UI_STATE_THUMB_TOP)));
  if (kit::as_signed(cursor_s16(DL_PAGE_UI_STATE_THUMB_BOTTOM)) >= 91) cursor_set16(DL_PAGE_UI_STATE_THUMB_BOTTOM, 90);
  if (n < 6) return;
  if (kit::as_signed(cursor_s16(DL_PAGE_UI_STATE_THUMB_TOP)) < 18) {
    cursor_set16(DL_PAGE_UI_STATE_THUMB_TOP, 18);
    cursor_set16(DL_PAGE_UI_STATE_THUMB_BOTTOM, kit::add(cursor_s16(DL_PAGE_UI_STATE_THUMB_LENGTH), 18));
    psp_store_u8(cursor() + DL_PAGE_UI_STATE_OPTION_FIRST, 1);
  }
  if (kit::as_signed(cursor_s16(DL_PAGE_UI_STATE_THUMB_BOTTOM)) >= 73) {
    cursor_set16(DL_PAGE_UI_STATE_THUMB_TOP, kit::sub(72, cursor_s16(DL_PAGE_UI_STATE_THUMB_LENGTH)));
    cursor_set16(DL_PAGE_UI_STATE_THUMB_BOTTOM, 72);
    psp_store_u8(cursor() + DL_PAGE_UI_STATE_OPTION_FIRST, kit::sub(n, 4));
  }
}

// Over the rows' columns: right of x + 2, and left of the scroll bar when there is one.
bool pointer_over_rows(f32 px) {
  if (!less(x() + 2.0f, px)) return false;
  if (!less(right() - 16.0f, px)) return true;
  return !many() && less(px, right());
}

}  // namespace

// 0x09a7d348 dl_droplist_draw
KIT_ENTRIES(dl_droplist_draw, inner(0x09a7d3a4), inner(0x09a7d40c), inner(0x09a7d458), inner(0x09a7d740),
            inner(0x09a7d7d0), inner(0x09a7d7d4), inner(0x09a7d7f8), inner(0x09a7d97c), inner(0x09a7da08),
            inner(0x09a7da0c), inner(0x09a7da20), inner(0x09a7daa8), inner(0x09a7dd70), inner(0x09a7dd74),
            inner(0x09a7dd84), inner(0x09a7dd88));
KIT_BODY(dl_droplist_draw) {
  KIT_BEGIN(dl_droplist_draw);
  KIT_FRAME_OPEN(DROPLIST_DRAW_FRAME);
  for (u32 i = 0; i < 6; ++i) psp_store_float(reg(R_SP) + LIST_F20 + 4 * i, freg(20 + static_cast<int>(i)));
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a7d3a4);  // the search for the open list's head
  for (;;) {
    if (reg(R_S0) >= SLOTS) goto out;
    {
      const u32 e = slot(reg(R_S0));
      if (e == 0 || psp_load_u8(e) == 0) goto out;
      if (psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_LIST &&
          psp_load_u32(cursor() + DL_PAGE_UI_STATE_FOCUS) == reg(R_S0))
        break;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  KIT_LABEL(0x09a7d40c);  // the head found
  reg(R_S1) = psp_load_u8(cursor() + DL_PAGE_UI_STATE_OPTION_COUNT);
  if (reg(R_S1) == 0) goto out;
  reg(R_S2) = kit::add(reg(R_S0), 1);
  KIT_LABEL(0x09a7d458);  // the run of options numbered 1 to 5 after the head
  for (;;) {
    if (reg(R_S2) >= SLOTS) break;
    const u32 o = slot(reg(R_S2));
    if (o == 0 || psp_load_u8(o + DL_PROC_NODE_KIND) != KIND_LIST) break;
    const u32 number = psp_load_u8(o + DL_PROC_NODE_IMAGE_SLOT);
    if (number < 1 || number > ROWS_SHOWN) break;
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_S2) = psp_load_u8(slot(kit::sub(reg(R_S2), 1)) + DL_PROC_NODE_IMAGE_SLOT);
  thumb();
  {
    const u32 s = psp_load_u32(DL_SCREEN_STATE_PTR), head = slot(reg(R_S0));
    freg(20) = psp_load_float(head + DL_PROC_NODE_X) - as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_X));
    freg(21) = psp_load_float(head + DL_PROC_NODE_Y) - as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_Y));
    freg(22) = x() + psp_load_float(head + DL_PROC_NODE_WIDTH);
  }
  if (upward()) goto box_up;
  KIT_LABEL(0x09a7d740);  // the box below the select element
  rect_args(WHITE, x() + 2.0f, y() + 18.0f, right(), (y() + 18.0f) + rows_px(reg(R_S2)));
  KIT_CALL_NOADDR(1, dl_clip_rect_to_screen);
  rect_args(DARK, x() + 2.0f, y() + 18.0f, right(), (y() + 18.0f) + rows_px(reg(R_S2)));
  KIT_CALL_NOADDR(2, dl_draw_view_rect_outline);
  goto pointer;
box_up:
  rect_args(WHITE, x() + 2.0f, y() + 1.0f, right(), (y() + 1.0f) - rows_px(reg(R_S2)));
  KIT_CALL_NOADDR(3, dl_clip_rect_to_screen);
  rect_args(DARK, x() + 2.0f, y() + 1.0f, right(), (y() + 1.0f) - rows_px(reg(R_S2)));
  KIT_CALL(0x09a7d7c8, dl_draw_view_rect_outline);  // resumes at the pointer row
pointer:
  reg(R_S5) = 0;
  KIT_LABEL(0x09a7d7d4);  // the row under the pointer
  if (!pointer_over_rows(as_f32(cursor_s16(DL_PAGE_UI_STATE_POINTER_X)))) goto bar;
  if (upward()) goto pointer_up;
  KIT_LABEL(0x09a7d7f8);  // below: the row k with its top at or above the pointer
  {
    const f32 py = as_f32(cursor_s16(DL_PAGE_UI_STATE_POINTER_Y)), top = y() + 18.0f;
    if (reg(R_S2) == 0 || !less(top, py) || !less(py, top + rows_px(reg(R_S2)))) goto bar;
    u32 k = 0;
    while (k + 1 < reg(R_S2) && !less(py, top + rows_px(k + 1))) ++k;
    reg(R_S5) = k;
  }
  rect_args(POINTED, x() + 2.0f, (y() + 18.0f) + rows_px(reg(R_S5)), right(),
            (y() + 18.0f) + rows_px(kit::add(reg(R_S5), 1)));
  KIT_CALL_NOADDR(4, dl_clip_rect_to_screen);
  goto bar;
pointer_up:
  KIT_LABEL(0x09a7d97c);  // above: the row k from 1 whose bottom is at or below the pointer
  {
    const f32 py = as_f32(cursor_s16(DL_PAGE_UI_STATE_POINTER_Y)), base = y() + 1.0f;
    if (!less(base - rows_px(kit::add(reg(R_S2), 1)), py) || !less(py, base)) goto bar;
    u32 k = 1;
    while (k <= reg(R_S2) && !less(base - rows_px(k), py)) ++k;
    if (k > reg(R_S2)) goto bar;  // the band above the top row
    reg(R_S5) = k;
  }
  rect_args(POINTED, x() + 2.0f, (y() + 1.0f) - rows_px(reg(R_S5)), right(),
            (y() + 1.0f) - rows_px(kit::sub(reg(R_S5), 1)));
  KIT_CALL(0x09a7da00, dl_clip_rect_to_screen);  // resumes at the scroll bar's test
bar:
  reg(R_S5) = 0;
  KIT_LABEL(0x09a7da0c);
  if (!many()) goto options;
  KIT_LABEL(0x09a7da20);  // the scroll bar
  freg(12) = right();
  freg(13) = upward() ? (y() + 1.0f) - 90.0f : y() + 18.0f;
  KIT_CALL_NOADDR(5, dl_droplist_draw_scrollbar);
options:
  reg(R_S4) = kit::add(reg(R_S0), psp_load_u8(cursor() + DL_PAGE_UI_STATE_OPTION_FIRST)) & 0xFFFF;
  reg(R_S5) = 0;
  KIT_LABEL(0x09a7daa8);  // the option rows
  while (reg(R_S4) < SLOTS) {
    {
      const u32 o = slot(reg(R_S4));
      if (o == 0 || psp_load_u8(o + DL_PROC_NODE_KIND) != KIND_LIST || psp_load_u8(o + DL_PROC_NODE_IMAGE_SLOT) == 0)
        break;
      reg(R_S5) = kit::add(reg(R_S5), 1);
      if (reg(R_S5) == 6) break;
      if (psp_load_u8(o + DL_PROC_NODE_IMAGE_SLOT) !=
          psp_load_u8(slot(reg(R_S3) & 0xFFFF) + DL_PROC_NODE_PICTURE_STATUS))
        goto text;
    }
    rect_args(SELECTED, x() + 2.0f, 0.0f, many() ? right() - 16.0f : right(), 0.0f);
    {
      // The row's top.
      const f32 rt = !upward() ? y() + rows_px(reg(R_S5))
                     : many()  ? (y() + 1.0f) - rows_px(kit::sub(6, reg(R_S5)))
                               : (y() + 1.0f) - rows_px(kit::add(kit::sub(reg(R_S1), reg(R_S5)), 1));
      freg(13) = rt;
      freg(15) = rt + 18.0f;
    }
    KIT_CALL_NOADDR(6, dl_clip_rect_to_screen);
  text:
    {
      const u32 o = slot(reg(R_S4));
      const f32 rt = !upward() ? y() + rows_px(reg(R_S5))
                     : many()  ? (y() + 1.0f) - rows_px(kit::sub(6, reg(R_S5)))
                               : (y() + 1.0f) - rows_px(kit::add(kit::sub(reg(R_S1), reg(R_S5)), 1));
      reg(R_A1) = DARK;
      reg(R_A3) = psp_load_u8(o + DL_PROC_NODE_FONT_SIZE);
      reg(R_T0) = psp_load_u32(o + DL_PROC_NODE_TARGET);
      freg(12) = x() + 4.0f;
      freg(13) = upward() ? rt + 1.0f : rt + 2.0f;
    }
    KIT_CALL(0x09a7dd68, dl_draw_text);  // resumes at the next option
    reg(R_S4) = kit::add(reg(R_S4), 1);
    KIT_LABEL(0x09a7dd74);
  }
out:
  KIT_LABEL(0x09a7dd84);  // the return path
  for (u32 i = 0; i < 6; ++i) freg(20 + static_cast<int>(i)) = psp_load_float(reg(R_SP) + LIST_F20 + 4 * i);
  KIT_LABEL(0x09a7dd88);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
