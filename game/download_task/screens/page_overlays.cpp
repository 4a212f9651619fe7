// The clip test of the line drawers and the layers drawn over the page each frame: the margin
// bars, the dim layer and one step of the black fade. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

constexpr u32 C_ULE = 7;  // c.ule.s

// Above a limit as the clip test asks it: not (unordered or at most), so a NaN is not above.
bool above(f32 v, f32 limit) {
  kit::fpu_compare(C_ULE, v, limit);
  return !kit::fpu_condition();
}

constexpr u32 OVERLAY_FRAME = 16, OVERLAY_RA = 12;
constexpr u32 BAR_COLOUR = 0xFF000001;

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 margin(u32 field) { return kit::sext16(psp_load_u16(state() + field)); }

// The corners of a full-screen layer.
void whole_screen() {
  freg(12) = 0.0f;
  freg(13) = 0.0f;
  freg(14) = 480.0f;
  freg(15) = 272.0f;
}

// The fade layer's alpha from the counter after its step: counter * 255 / 16, truncated.
u32 fade_alpha(u32 counter) { return static_cast<u32>(kit::as_signed(kit::mul(kit::sext8(counter), 255)) / 16); }

}  // namespace

// 0x09a80f20 dl_clip_rect_visible
KIT_BODY(dl_clip_rect_visible) {
  KIT_ENTER(dl_clip_rect_visible);
  const u32 x0 = reg(R_A0), y0 = reg(R_A1), x1 = reg(R_A2), y1 = reg(R_A3);
  reg(R_V0) = 0;
  if (less(psp_load_float(x0), 0.0f)) {
    psp_store_float(x0, 0.0f);
  } else if (above(psp_load_float(x0), 480.0f)) {
    KIT_RETURN();
  }
  if (less(psp_load_float(x1), 0.0f)) KIT_RETURN();
  if (above(psp_load_float(x1), 480.0f)) psp_store_float(x1, 480.0f);
  if (less(psp_load_float(y0), 0.0f)) {
    psp_store_float(y0, 0.0f);
  } else if (above(psp_load_float(y0), 272.0f)) {
    KIT_RETURN();
  }
  if (less(psp_load_float(y1), 0.0f)) KIT_RETURN();
  if (above(psp_load_float(y1), 272.0f)) psp_store_float(y1, 272.0f);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09a80ce0 dl_draw_page_overlays
constexpr kit::frame_layout DL_DRAW_PAGE_OVERLAYS_FRAME{OVERLAY_FRAME, {{R_RA, OVERLAY_RA}}};
KIT_BODY(dl_draw_page_overlays) {
  KIT_BEGIN(dl_draw_page_overlays);
  KIT_FRAME_OPEN(DL_DRAW_PAGE_OVERLAYS_FRAME);
  if ((psp_load_u16(state() + DL_TASK_STATE_VIEW_FLAGS) & 0x200) != 0) {  // the margin bars
    reg(R_A0) = BAR_COLOUR;
    freg(12) = 0.0f;
    freg(13) = 0.0f;
    freg(14) = 480.0f;
    freg(15) = as_f32(margin(DL_TASK_STATE_MARGIN_TOP));
    KIT_CALL_NOADDR(1, dl_clip_rect_to_screen);
    reg(R_A0) = BAR_COLOUR;
    freg(12) = 0.0f;
    freg(13) = as_f32(margin(DL_TASK_STATE_MARGIN_TOP));
    freg(14) = as_f32(margin(DL_TASK_STATE_MARGIN_LEFT));
    freg(15) = as_f32(kit::sub(272, margin(DL_TASK_STATE_MARGIN_BOTTOM)));
    KIT_CALL_NOADDR(2, dl_clip_rect_to_screen);
    reg(R_A0) = BAR_COLOUR;
    freg(12) = 0.0f;
    freg(13) = as_f32(kit::sub(272, margin(DL_TASK_STATE_MARGIN_BOTTOM)));
    freg(14) = 480.0f;
    freg(15) = 272.0f;
    KIT_CALL_NOADDR(3, dl_clip_rect_to_screen);
    reg(R_A0) = BAR_COLOUR;
    freg(12) = as_f32(kit::sub(480, margin(DL_TASK_STATE_MARGIN_RIGHT)));
    freg(13) = as_f32(margin(DL_TASK_STATE_MARGIN_TOP));
    freg(14) = 480.0f;
    freg(15) = as_f32(kit::sub(272, margin(DL_TASK_STATE_MARGIN_BOTTOM)));
    KIT_CALL_NOADDR(4, dl_clip_rect_to_screen);
  }
  // The dim layer, unless switched off or excepted by the three request bytes.
  if ((psp_load_u16(state() + DL_TASK_STATE_VIEW_FLAGS) & 0x1) == 0 &&
      !(psp_load_u8(state() + DL_TASK_STATE_OPTION_BOX_REQUEST) == 0 &&
        psp_load_u8(state() + DL_TASK_STATE_TEXT_ENTRY_REQUEST) == 2 &&
        psp_load_u8(state() + DL_TASK_STATE_PANEL_REQUEST) == 1)) {
    KIT_CALL_NOADDR(5, dl_fill_screen_dim);
  }
  // One fade step: the switch shares its byte with BUSY, the counter with POINTER_HIDDEN.
  if (psp_load_u8(state() + DL_TASK_STATE_BUSY) != 0) {
    const u32 counter = kit::sext8(psp_load_u8(state() + DL_TASK_STATE_POINTER_HIDDEN));
    if (kit::as_signed(counter) > 0) {
      psp_store_u8(state() + DL_TASK_STATE_POINTER_HIDDEN, kit::sub(counter, 1) & 0xFF);
      reg(R_A0) = fade_alpha(psp_load_u8(state() + DL_TASK_STATE_POINTER_HIDDEN)) << 24;
      whole_screen();
      KIT_CALL_NOADDR(6, dl_clip_rect_to_screen);
    } else if (kit::as_signed(counter) < 0) {
      psp_store_u8(state() + DL_TASK_STATE_POINTER_HIDDEN, kit::add(counter, 1) & 0xFF);
      reg(R_A0) = kit::sub(fade_alpha(psp_load_u8(state() + DL_TASK_STATE_POINTER_HIDDEN)), 1) << 24;
      whole_screen();
      KIT_CALL_NOADDR(7, dl_clip_rect_to_screen);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
