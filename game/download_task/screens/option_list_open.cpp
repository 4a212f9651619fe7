// A select's option list opened (or closed again) by a press: the options counted, the first
// of at most five visible rows chosen, the list dropped below the select or raised above it and
// the pointer put on the selected option's row; and the list's scroll thumb from its first
// visible option. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 KIND_OPTIONS = 8;
constexpr u32 VISIBLE_ROWS = 5, ROW = 18, SCROLLING = 6;
constexpr u32 SUB_KIND_PRESSED = 12, PRESS_FRAMES = 6;
constexpr u32 TRACK_TOP = 18, TRACK = 54, TRACK_ROWS = 270;  // the track, and five rows of it

u32 option_number(u32 e) { return psp_load_u8(e + DL_PROC_NODE_OPTION_NUMBER); }
bool option_at(u32 e) { return e != 0 && psp_load_u8(e + DL_PROC_NODE_KIND) == KIND_OPTIONS && option_number(e) != 0; }
f32 screen_x(u32 e) { return psp_load_float(e + DL_PROC_NODE_X) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X)); }
f32 screen_y(u32 e) { return psp_load_float(e + DL_PROC_NODE_Y) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y)); }

}  // namespace

// 0x09a769e0 dl_optlist_toggle
// a0 the select (kept in a0 throughout). 16-byte frame: ra +12; every exit releases it at
// 0x09a76e30 with ra reloaded. The option count loops at 0x09a76a70 (t1 the slot, t2 the index,
// t0 the kind 8), the selected option's search at 0x09a76b14 (v1 the first row), the row search
// at 0x09a76c20 (t2 the index, t3 the row).
constexpr kit::frame_layout DL_OPTLIST_TOGGLE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_optlist_toggle, inner(0x09a76a70), inner(0x09a76ab4), inner(0x09a76b14), inner(0x09a76b68),
            inner(0x09a76b6c), inner(0x09a76c20), inner(0x09a76d50), inner(0x09a76da0), inner(0x09a76e30));
KIT_BODY(dl_optlist_toggle) {
  KIT_BEGIN(dl_optlist_toggle);
  KIT_FRAME_OPEN(DL_OPTLIST_TOGGLE_FRAME);
  if (psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS) == reg(R_A0)) {
    psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 0);
    goto arrow_test;
  }
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, reg(R_A0));
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, psp_load_u8(element(reg(R_A0)) + DL_PROC_NODE_FORM_VALUE));
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  reg(R_T2) = kit::add(reg(R_A0), 1);
  reg(R_T1) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_T2), 4));
  reg(R_T0) = KIND_OPTIONS;
  KIT_LABEL(0x09a76a70);
  while (reg(R_T2) < ELEMENT_SLOTS && option_at(psp_load_u32(reg(R_T1)))) {
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT,
                 static_cast<u8>(kit::add(psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT), 1)));
    reg(R_T1) = kit::add(reg(R_T1), 4);
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  KIT_LABEL(0x09a76ab4);
  {
    const u32 n = psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT);
    const u32 sel = psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE);
    if (n < VISIBLE_ROWS) {
      psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST, 1);
      goto opened;
    }
    if (lt(kit::sub(n, sel), 4)) {
      reg(R_V1) = kit::sub(n, 4);
      goto store_first;
    }
    reg(R_V1) = 1;
  }
  KIT_LABEL(0x09a76b14);
  // The selected option's place in the run; the search is held inside the table.
  while (kit::add(reg(R_A0), reg(R_V1)) < ELEMENT_SLOTS && element(kit::add(reg(R_A0), reg(R_V1))) != 0 &&
         option_number(element(kit::add(reg(R_A0), reg(R_V1)))) != psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE))
    reg(R_V1) = kit::add(reg(R_V1), 1);
store_first:
  KIT_LABEL(0x09a76b68);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST, static_cast<u8>(reg(R_V1)));
opened:
  KIT_LABEL(0x09a76b6c);
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) == 0) {
    KIT_CALL_NOADDR(1, dl_optlist_close);
    goto out;
  }
  {
    const f32 below_end = screen_y(element(reg(R_A0))) + 126.0f;
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPENS_UP, flt(236.0f, below_end) ? 1 : 0);
  }
  reg(R_T2) = kit::add(reg(R_A0), psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST)) & 0xFFFF;
  reg(R_T3) = 0;
  KIT_LABEL(0x09a76c20);
  while (reg(R_T2) < ELEMENT_SLOTS && option_at(element(reg(R_T2)))) {
    reg(R_T3) = kit::add(reg(R_T3), 1);
    if (reg(R_T3) == SCROLLING) break;
    if (option_number(element(reg(R_T2))) == psp_load_u8(element(reg(R_A0)) + DL_PROC_NODE_FORM_VALUE)) {
      const u32 y = ui() + DL_PAGE_UI_STATE_POINTER_Y;
      psp_store_u16(y, static_cast<u16>(kit::trunc_w(screen_y(element(reg(R_A0))) + 9.0f)));
      const u32 n = psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT);
      if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPENS_UP) == 0) {
        psp_store_u16(y, static_cast<u16>(kit::add(psp_load_u16(y), kit::mul(ROW, reg(R_T3)))));
      } else {
        const u32 k = n >= SCROLLING ? kit::sub(SCROLLING, reg(R_T3)) : kit::sub(kit::add(n, 1), reg(R_T3));
        psp_store_u16(y, static_cast<u16>(kit::sub(psp_load_u16(y), kit::mul(ROW, k))));
      }
      break;
    }
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  KIT_LABEL(0x09a76d50);
  psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_X, static_cast<u16>(kit::trunc_w(screen_x(element(reg(R_A0))) + 10.0f)));
arrow_test:
  KIT_LABEL(0x09a76da0);
  {
    const u32 e = element(reg(R_A0));
    const f32 right = screen_x(e) + psp_load_float(e + DL_PROC_NODE_WIDTH);
    const f32 px = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X));
    if (flt(right - 16.0f, px) && flt(px, right)) {
      psp_store_u8(e + DL_PROC_NODE_SUB_KIND, SUB_KIND_PRESSED);
      psp_store_u16(ts() + DL_TASK_STATE_ARROW_COUNTDOWN, PRESS_FRAMES);
    }
  }
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a76e30);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a76950 dl_optlist_thumb_update
// The open list's thumb from its first visible option; the grab offset follows the pointer.
KIT_BODY(dl_optlist_thumb_update) {
  KIT_ENTER(dl_optlist_thumb_update);
  const u32 u = ui();
  const u32 n = psp_load_u8(u + DL_PAGE_UI_STATE_OPTION_COUNT);
  kit::div(kit::mul(TRACK, kit::sub(psp_load_u8(u + DL_PAGE_UI_STATE_OPTION_FIRST), 1)), n);
  psp_store_u16(u + DL_PAGE_UI_STATE_THUMB_TOP, static_cast<u16>(kit::add(guest_regs.lo, TRACK_TOP)));
  kit::div(TRACK_ROWS, n);
  psp_store_u16(u + DL_PAGE_UI_STATE_THUMB_BOTTOM,
                static_cast<u16>(kit::add(s16_at(u + DL_PAGE_UI_STATE_THUMB_TOP), guest_regs.lo)));
  psp_store_u16(u + DL_PAGE_UI_STATE_THUMB_LENGTH,
                static_cast<u16>(kit::sub(s16_at(u + DL_PAGE_UI_STATE_THUMB_BOTTOM), s16_at(u + DL_PAGE_UI_STATE_THUMB_TOP))));
  psp_store_u32(u + DL_PAGE_UI_STATE_GRAB_OFFSET,
                kit::sub(s16_at(u + DL_PAGE_UI_STATE_POINTER_Y), s16_at(u + DL_PAGE_UI_STATE_THUMB_TOP)));
  KIT_RETURN();
}

}  // namespace game::download_task
