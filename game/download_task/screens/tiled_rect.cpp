// The tiled fill of an image element: copies of one loaded image edge to edge from the element's
// corner, the last column and row cut to its edges, bounded by the page pass's sprite count and
// a per-call copy count. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;
using screen_draw::tr;

namespace {

// The 64-byte frame: the sprite's stack arguments at +0 and +4, f20..f23 at +8..+20 (kept apart
// from the layout: their restore stands before the entry 0x09a80cb0, which restores the rest),
// then the layout's registers. s0 = the element, s1 = the image index, s2 = the copies drawn; f20 = the row's
// top, f21 = the copy's left, f22 = the row's cut at the bottom, f23 = the copy's cut at the right.
constexpr u32 TILE_F20 = 8;
constexpr kit::frame_layout TILED_RECT_FRAME{
    64, {{R_RA, 44}, {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}}};
constexpr u32 PASS_LIMIT = 1025, CALL_LIMIT = 513;

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
f32 image_w() { return static_cast<f32>(psp_load_u16(state() + DL_TASK_STATE_PICTURE_WIDTHS + 2 * reg(R_S1))); }
f32 image_h() { return static_cast<f32>(psp_load_u16(state() + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * reg(R_S1))); }
f32 screen_left() { return psp_load_float(reg(R_S0) + DL_PROC_NODE_X) - as_f32(psp_load_u32(state() + DL_TASK_STATE_SCROLL_X)); }
f32 screen_top() { return psp_load_float(reg(R_S0) + DL_PROC_NODE_Y) - as_f32(psp_load_u32(state() + DL_TASK_STATE_SCROLL_Y)); }
f32 positive(f32 v) { return less(0.0f, v) ? v : 0.0f; }
// A cut of exactly 0 or 1 pixel is not applied.
f32 cut(f32 size, f32 by) { return by != 0.0f && by != 1.0f ? size - by : size; }

}  // namespace

// 0x09a80840 dl_draw_tiled_rect
KIT_ENTRIES(dl_draw_tiled_rect, inner(0x09a80894), inner(0x09a8093c), inner(0x09a80cac), inner(0x09a80cb0));
KIT_BODY(dl_draw_tiled_rect) {
  KIT_BEGIN(dl_draw_tiled_rect);
  KIT_FRAME_OPEN(TILED_RECT_FRAME);
  for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_SP) + TILE_F20 + 4 * i, freg(20 + static_cast<int>(i)));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = 0;
  freg(20) = screen_top();
  for (;;) {
    KIT_LABEL(0x09a80894);  // the start of a row
    freg(22) = positive((freg(20) + image_h()) - (screen_top() + psp_load_float(reg(R_S0) + DL_PROC_NODE_HEIGHT)));
    freg(21) = screen_left();
    for (;;) {
      KIT_LABEL(0x09a8093c);  // the start of a copy
      freg(23) = positive((freg(21) + image_w()) - (screen_left() + psp_load_float(reg(R_S0) + DL_PROC_NODE_WIDTH)));
      screen_draw::sprite_args(0xFFFFFFFF, psp_load_u32(state() + DL_TASK_STATE_PICTURES + 4 * reg(R_S1)), tr(freg(21)),
                               tr(freg(20)), tr(cut(image_w(), freg(23))), tr(cut(image_h(), freg(22))), 0, 0,
                               tr(cut(image_w(), freg(23))), tr(cut(image_h(), freg(22))));
      KIT_CALL_NOADDR(1, dl_draw_sprite);
      {
        const u32 c = kit::add(psp_load_u32(state() + DL_TASK_STATE_DRAW_BUDGET), 1);
        psp_store_u32(state() + DL_TASK_STATE_DRAW_BUDGET, c);
        if (c >= PASS_LIMIT) goto out;
      }
      reg(R_S2) = kit::add(reg(R_S2), 1);
      if (reg(R_S2) >= CALL_LIMIT) goto out;
      if (less(0.0f, freg(23))) break;
      freg(21) = freg(21) + image_w();
    }
    if (less(0.0f, freg(22))) break;
    freg(20) = freg(20) + image_h();
  }
out:
  KIT_LABEL(0x09a80cac);  // the common exit
  for (u32 i = 0; i < 4; ++i) freg(20 + static_cast<int>(i)) = psp_load_float(reg(R_SP) + TILE_F20 + 4 * i);
  KIT_LABEL(0x09a80cb0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
