// One-pixel lines, the translucent fill held inside the page view and the one-pixel outline held
// inside the view margins. All end in the flat rectangle fill. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;
using screen_draw::tr;

namespace {



// The line and outline frames: the four corners at +0..+12 (the clip test writes them in place),
// the colour kept in s0 (+16), ra at +20.
constexpr u32 LINE_FRAME = 32, LINE_X0 = 0, LINE_Y0 = 4, LINE_X1 = 8, LINE_Y1 = 12, LINE_S0 = 16, LINE_RA = 20;

// A limit formed as an integer, cut to 16 bits and converted to f32.
f32 limit16(u32 value) { return static_cast<f32>(kit::as_signed(kit::sext16(value))); }

u32 margin(u32 field) { return kit::sext16(psp_load_u16(psp_load_u32(DL_SCREEN_STATE_PTR) + field)); }

// Lowers the corners in f12..f15 into the view margins.
void clamp_to_margins() {
  const f32 left = limit16(margin(DL_TASK_STATE_MARGIN_LEFT));
  const f32 top = limit16(margin(DL_TASK_STATE_MARGIN_TOP));
  const f32 right = limit16(kit::sub(480, margin(DL_TASK_STATE_MARGIN_RIGHT)));
  const f32 bottom = limit16(kit::sub(272, margin(DL_TASK_STATE_MARGIN_BOTTOM)));
  if (less(freg(12), left)) freg(12) = left;
  if (less(freg(13), top)) freg(13) = top;
  if (less(right, freg(14))) freg(14) = right;
  if (less(bottom, freg(15))) freg(15) = bottom;
}

}  // namespace

// The line drawers: the corners go through the clip test in the frame; a visible line is filled
// one pixel wider (vline) or higher (hline) than its clamped corners.
constexpr kit::frame_layout LINE_BODY_FRAME{LINE_FRAME, {{R_RA, LINE_RA}, {R_S0, LINE_S0}}};
#define LINE_BODY(F, WIDE)                                         \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(LINE_BODY_FRAME);                               \
    reg(R_S0) = reg(R_A0);                                         \
    psp_store_float(reg(R_SP) + LINE_X0, freg(12));                \
    psp_store_float(reg(R_SP) + LINE_Y0, freg(13));                \
    psp_store_float(reg(R_SP) + LINE_X1, freg(14));                \
    psp_store_float(reg(R_SP) + LINE_Y1, freg(15));                \
    reg(R_A0) = reg(R_SP) + LINE_X0;                               \
    reg(R_A1) = reg(R_SP) + LINE_Y0;                               \
    reg(R_A2) = reg(R_SP) + LINE_X1;                               \
    reg(R_A3) = reg(R_SP) + LINE_Y1;                               \
    KIT_CALL_NOADDR(1, dl_clip_rect_visible);                      \
    if (reg(R_V0) != 0) {                                          \
      reg(R_A0) = reg(R_S0);                                       \
      freg(12) = psp_load_float(reg(R_SP) + LINE_X0);              \
      freg(13) = psp_load_float(reg(R_SP) + LINE_Y0);              \
      freg(14) = psp_load_float(reg(R_SP) + LINE_X1);              \
      freg(15) = psp_load_float(reg(R_SP) + LINE_Y1);              \
      freg(WIDE) = freg(WIDE) + 1.0f;                              \
      KIT_CALL_NOADDR(2, dl_fill_rect);                            \
    }                                                              \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }

// 0x09a7af40 dl_draw_vline
LINE_BODY(dl_draw_vline, 14)

// 0x09a7afb8 dl_draw_hline
LINE_BODY(dl_draw_hline, 15)

// 0x09a7b030 dl_fill_view_rect
KIT_BODY(dl_fill_view_rect) {
  KIT_ENTER(dl_fill_view_rect);
  clamp_to_margins();
  if (less(480.0f, freg(12)) || less(272.0f, freg(13)) || less(freg(14), 0.0f) || less(freg(15), 0.0f)) {
    KIT_RETURN();
  }
  {
    const u32 state = psp_load_u32(DL_SCREEN_STATE_PTR);
    const u32 flags = psp_load_u16(state + DL_TASK_STATE_VIEW_FLAGS);
    const u32 left = margin(DL_TASK_STATE_MARGIN_LEFT);
    const u32 top = margin(DL_TASK_STATE_MARGIN_TOP);
    u32 x_last = 583, y_last = kit::add(top, 379), right = 584, bottom = kit::add(top, 380);
    if ((flags & 0x2) != 0) {  // the smaller views
      x_last = 463, right = 464;
      if ((flags & 0x4) != 0) {
        y_last = kit::add(top, 235), bottom = kit::add(top, 236);
      } else {
        y_last = 271, bottom = 272;
      }
    }
    if (less(limit16(kit::add(left, x_last)), freg(12)) || less(limit16(y_last), freg(13))) KIT_RETURN();
    if (less(limit16(kit::add(left, right)), freg(14))) freg(14) = limit16(kit::add(left, right));
    if (less(limit16(bottom), freg(15))) freg(15) = limit16(bottom);
  }
  reg(R_A0) &= 0x60FFFFFF;  // an opaque colour is laid at alpha 0x60
  KIT_TAIL(dl_clip_rect_to_screen);
}

// 0x09a7b330 dl_draw_view_rect_outline
constexpr kit::frame_layout DL_DRAW_VIEW_RECT_OUTLINE_FRAME{LINE_FRAME, {{R_RA, LINE_RA}, {R_S0, LINE_S0}}};
KIT_BODY(dl_draw_view_rect_outline) {
  KIT_BEGIN(dl_draw_view_rect_outline);
  KIT_FRAME_OPEN(DL_DRAW_VIEW_RECT_OUTLINE_FRAME);
  reg(R_S0) = reg(R_A0);
  clamp_to_margins();
  psp_store_float(reg(R_SP) + LINE_X0, freg(12));
  psp_store_float(reg(R_SP) + LINE_Y0, freg(13));
  psp_store_float(reg(R_SP) + LINE_X1, freg(14));
  psp_store_float(reg(R_SP) + LINE_Y1, freg(15));
  // top
  reg(R_A0) = reg(R_S0);
  freg(15) = psp_load_float(reg(R_SP) + LINE_Y0) + 1.0f;
  KIT_CALL_NOADDR(1, dl_fill_rect);
  // right
  reg(R_A0) = reg(R_S0);
  freg(12) = psp_load_float(reg(R_SP) + LINE_X1) - 1.0f;
  freg(13) = psp_load_float(reg(R_SP) + LINE_Y0);
  freg(14) = psp_load_float(reg(R_SP) + LINE_X1);
  freg(15) = psp_load_float(reg(R_SP) + LINE_Y1);
  KIT_CALL_NOADDR(2, dl_fill_rect);
  // bottom
  reg(R_A0) = reg(R_S0);
  freg(12) = psp_load_float(reg(R_SP) + LINE_X0);
  freg(13) = psp_load_float(reg(R_SP) + LINE_Y1) - 1.0f;
  freg(14) = psp_load_float(reg(R_SP) + LINE_X1);
  freg(15) = psp_load_float(reg(R_SP) + LINE_Y1);
  KIT_CALL_NOADDR(3, dl_fill_rect);
  // left
  reg(R_A0) = reg(R_S0);
  freg(12) = psp_load_float(reg(R_SP) + LINE_X0);
  freg(13) = psp_load_float(reg(R_SP) + LINE_Y0);
  freg(14) = psp_load_float(reg(R_SP) + LINE_X0) + 1.0f;
  freg(15) = psp_load_float(reg(R_SP) + LINE_Y1);
  KIT_CALL_NOADDR(4, dl_fill_rect);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
