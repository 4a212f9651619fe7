// The pointer's hover test: unless the pointer stands on a scroll bar, the first pointable page
// element under it becomes the hover element; an empty spot sets the status bar's request.
// Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_BARS = 0x02, FLAG_HBAR = 0x04;

// Pointable with the kind constants the scan keeps in registers: s0 = 7, t9 = 6 (text fields),
// t8 = 13 (pictures), t7 = 18, t6 = 17, t5 = 2 (links), t4 = 3, t3 = 5 (a picture's link and
// submit sub-kinds).
bool pointable(u32 e) {
  const u32 kind = psp_load_u8(e + DL_PROC_NODE_KIND);
  if (kind == reg(R_S0) || kind == reg(R_T9)) return true;
  if (kind == reg(R_T5) || kind == reg(R_T6) || kind == reg(R_T7))
    return s8_at(psp_load_u32(e + DL_PROC_NODE_TARGET)) != 0;
  if (kind == reg(R_T8)) {
    const u32 sub = psp_load_u8(e + DL_PROC_NODE_SUB_KIND);
    return (sub == reg(R_T4) || sub == reg(R_T3)) && psp_load_u8(e + DL_PROC_NODE_PICTURE_STATUS) != 0;
  }
  return false;
}

// Under the pointer: left and right edges inclusive, top and bottom exclusive. a2, a0 hold the
// scroll words' addresses, a1 and v1 the pointer's.
bool under_pointer(u32 e) {
  const f32 ex = psp_load_float(e + DL_PROC_NODE_X) - to_float(s32_at(reg(R_A2)));
  const f32 ey = psp_load_float(e + DL_PROC_NODE_Y) - to_float(s32_at(reg(R_A0)));
  const f32 x = to_float(s16_at(reg(R_A1)));
  const f32 y = to_float(s16_at(reg(R_V1)));
  return fle(ex, x) && fle(x, ex + psp_load_float(e + DL_PROC_NODE_WIDTH)) && flt(ey, y) &&
         flt(y, ey + psp_load_float(e + DL_PROC_NODE_HEIGHT));
}

}  // namespace

// 0x09a75d58 dl_pointer_hover
// 16-byte frame: s0 +4, s1 +8, s2 +12 (ra stays in its register). The scan's loop head is
// 0x09a75e7c (t0 the table slot, t1 its index, a3 the state); 0x09a75fb8 and 0x09a75fbc are
// its return path.
KIT_ENTRIES(dl_pointer_hover, inner(0x09a75e7c), inner(0x09a75fb8), inner(0x09a75fbc));
KIT_BODY(dl_pointer_hover) {
  KIT_BEGIN(dl_pointer_hover);
  kit::frame_open(16);
  kit::save(R_S2, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_A3) = ts();
  if ((psp_load_u16(reg(R_A3) + DL_TASK_STATE_VIEW_FLAGS) & FLAG_HBAR) != 0)
    psp_store_u8(reg(R_A3) + DL_TASK_STATE_STATUS_BAR_REQUEST, 1);
  {
    const u32 flags = psp_load_u16(reg(R_A3) + DL_TASK_STATE_VIEW_FLAGS);
    if ((flags & FLAG_BARS) != 0) {
      const u32 px = s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X);
      const u32 py = s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y);
      const u32 bottom = s16_at(reg(R_A3) + DL_TASK_STATE_MARGIN_BOTTOM);
      if (lt(kit::sub(464, s16_at(reg(R_A3) + DL_TASK_STATE_MARGIN_RIGHT)), px)) goto done;
      if ((flags & FLAG_HBAR) == 0) {
        if (lt(kit::sub(256, bottom), py) && lt(py, kit::sub(272, bottom))) goto done;
      } else if (lt(kit::sub(236, bottom), py) && lt(py, 252)) {
        goto done;
      }
    }
  }
  reg(R_T0) = DL_ELEM_TABLE;
  reg(R_T1) = 0;
  reg(R_A0) = reg(R_A3) + DL_TASK_STATE_SCROLL_Y;
  reg(R_A2) = reg(R_A3) + DL_TASK_STATE_SCROLL_X;
  reg(R_A1) = ui() + DL_PAGE_UI_STATE_POINTER_X;
  reg(R_V1) = ui() + DL_PAGE_UI_STATE_POINTER_Y;
  reg(R_S0) = 7;
  reg(R_T9) = 6;
  reg(R_T8) = 13;
  reg(R_T7) = 18;
  reg(R_T6) = 17;
  reg(R_T5) = 2;
  reg(R_T4) = 3;
  reg(R_T3) = 5;
  KIT_LABEL(0x09a75e7c);
  for (;;) {
    const u32 e = psp_load_u32(reg(R_T0));
    if (e == 0) break;
    if (psp_load_u8(e + DL_PROC_NODE_SUB_KIND) != 0 && under_pointer(e) && pointable(e)) {
      psp_store_u16(reg(R_A3) + DL_TASK_STATE_HOVER_ELEMENT, static_cast<u16>(reg(R_T1)));
      goto done;
    }
    reg(R_T0) = kit::add(reg(R_T0), 4);
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) >= ELEMENT_SLOTS) break;
  }
  psp_store_u8(reg(R_A3) + DL_TASK_STATE_STATUS_BAR_REQUEST, 1);
done:
  KIT_LABEL(0x09a75fb8);
  kit::restore(R_S2, 12);
  KIT_LABEL(0x09a75fbc);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
