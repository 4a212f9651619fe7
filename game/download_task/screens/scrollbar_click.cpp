// A new cross press on the page view's scroll bars: an arrow button scrolls one step, a press on
// the track beside the thumb scrolls one page and places the thumb again from the offset (the
// clamps follow later in the frame). Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_PAD_SCROLL = 0x01, FLAG_BARS = 0x02, FLAG_HBAR = 0x04;
constexpr u32 ARROW_STEP = 20;
constexpr u32 V_PAGE = 218, H_PAGE = 384;
constexpr u32 V_TRACK = 204, H_TRACK = 432, TRACK_START = 16;
constexpr u32 ARROW_FIRST = 3, ARROW_SECOND = 4;  // the bar's request byte: which arrow flashes

u32 field16(u32 f) { return s16_at(ts() + f); }
u32 px() { return s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X); }
u32 py() { return s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y); }
bool between(u32 low, u32 v, u32 high) { return lt(low, v) && lt(v, high); }  // low < v < high
bool within(u32 low, u32 v, u32 end) { return le(low, v) && lt(v, end); }     // low <= v < end

void arrow_args(u32 dx, u32 dy, u32 arrow) {
  reg(R_A0) = dx;
  reg(R_A1) = dy;
  reg(R_A2) = arrow;
}

// The thumb's place on its track from the scroll offset: offset * track / content + 16.
u32 thumb_from(u32 scroll, u32 track, u32 content) {
  kit::div(kit::mul(scroll, track), content);
  return kit::add(guest_regs.lo, TRACK_START);
}

}  // namespace

// 0x09a75a08 dl_scrollbar_click
// 16-byte frame: ra +12. The horizontal bar's arrows and track are measured from the right inset.
constexpr kit::frame_layout DL_SCROLLBAR_CLICK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_scrollbar_click) {
  KIT_BEGIN(dl_scrollbar_click);
  KIT_FRAME_OPEN(DL_SCROLLBAR_CLICK_FRAME);
  do {
    const u32 flags = psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS);
    if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) != 0 || s32_at(ts() + DL_TASK_STATE_CONTENT_WIDTH) == 0 ||
        s32_at(ts() + DL_TASK_STATE_CONTENT_HEIGHT) == 0 || (flags & FLAG_PAD_SCROLL) == 0 || (flags & FLAG_BARS) == 0)
      break;
    const u32 top = field16(DL_TASK_STATE_MARGIN_TOP);
    if (between(kit::add(field16(DL_TASK_STATE_MARGIN_LEFT), 464), px(), kit::sub(480, field16(DL_TASK_STATE_MARGIN_RIGHT)))) {
      if (lt(py(), kit::add(top, 16)) && le(top, py())) {
        arrow_args(0, kit::neg(ARROW_STEP), 1);
        KIT_CALL_NOADDR(1, dl_scroll_arrow_press);
        psp_store_u8(ts() + DL_TASK_STATE_VSCROLL_REQUEST, ARROW_FIRST);
        break;
      }
      if (within(221, py(), kit::add(top, 236))) {
        arrow_args(0, ARROW_STEP, 2);
        KIT_CALL_NOADDR(2, dl_scroll_arrow_press);
        psp_store_u8(ts() + DL_TASK_STATE_VSCROLL_REQUEST, ARROW_SECOND);
        break;
      }
      if (between(kit::add(top, 16), py(), kit::add(top, 220))) {
        const u32 s = ts();
        if (lt(py(), field16(DL_TASK_STATE_VTHUMB_TOP)))
          psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, kit::sub(s32_at(s + DL_TASK_STATE_SCROLL_Y), V_PAGE));
        if (lt(kit::add(field16(DL_TASK_STATE_VTHUMB_TOP), field16(DL_TASK_STATE_VTHUMB_LENGTH)), py()))
          psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, kit::add(s32_at(s + DL_TASK_STATE_SCROLL_Y), V_PAGE));
        psp_store_u16(s + DL_TASK_STATE_VTHUMB_TOP,
                      static_cast<u16>(thumb_from(s32_at(s + DL_TASK_STATE_SCROLL_Y), V_TRACK,
                                                  s32_at(s + DL_TASK_STATE_CONTENT_HEIGHT))));
      }
    }
    if ((psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_HBAR) == 0 ||
        !between(kit::add(field16(DL_TASK_STATE_MARGIN_TOP), 236), py(), kit::sub(252, field16(DL_TASK_STATE_MARGIN_BOTTOM))))
      break;
    const u32 right = field16(DL_TASK_STATE_MARGIN_RIGHT);
    if (within(right, px(), kit::add(right, 16))) {
      arrow_args(kit::neg(ARROW_STEP), 0, 3);
      KIT_CALL_NOADDR(3, dl_scroll_arrow_press);
      psp_store_u8(ts() + DL_TASK_STATE_HSCROLL_REQUEST, ARROW_FIRST);
      break;
    }
    if (within(449, px(), kit::add(field16(DL_TASK_STATE_MARGIN_RIGHT), 464))) {
      arrow_args(ARROW_STEP, 0, 4);
      KIT_CALL_NOADDR(4, dl_scroll_arrow_press);
      psp_store_u8(ts() + DL_TASK_STATE_HSCROLL_REQUEST, ARROW_SECOND);
      break;
    }
    if (between(kit::add(field16(DL_TASK_STATE_MARGIN_RIGHT), 16), px(), kit::add(field16(DL_TASK_STATE_MARGIN_RIGHT), 448))) {
      const u32 s = ts();
      if (lt(px(), field16(DL_TASK_STATE_HTHUMB_LEFT)))
        psp_store_u32(s + DL_TASK_STATE_SCROLL_X, kit::sub(s32_at(s + DL_TASK_STATE_SCROLL_X), H_PAGE));
      if (lt(kit::add(field16(DL_TASK_STATE_HTHUMB_LEFT), field16(DL_TASK_STATE_HTHUMB_LENGTH)), px()))
        psp_store_u32(s + DL_TASK_STATE_SCROLL_X, kit::add(s32_at(s + DL_TASK_STATE_SCROLL_X), H_PAGE));
      psp_store_u16(s + DL_TASK_STATE_HTHUMB_LEFT,
                    static_cast<u16>(thumb_from(s32_at(s + DL_TASK_STATE_SCROLL_X), H_TRACK,
                                                s32_at(s + DL_TASK_STATE_CONTENT_WIDTH))));
    }
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
