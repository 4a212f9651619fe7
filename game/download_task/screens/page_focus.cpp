// The page focus: whether an element lies in the visible part of the page, and placing the focus
// on an element with the pointer moved onto it and the page scrolled to keep the pointer inside
// the view's margins. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_ANYWHERE = 0x01, FLAG_BARS = 0x02, FLAG_STATUS = 0x04;

f32 fword(u32 a) { return to_float(s32_at(a)); }

// The pointer, read back after every store.
u32 pointer_y(u32 u) { return s16_at(u + DL_PAGE_UI_STATE_POINTER_Y); }
u32 pointer_x(u32 u) { return s16_at(u + DL_PAGE_UI_STATE_POINTER_X); }
void set_y(u32 u, u32 v) { psp_store_u16(u + DL_PAGE_UI_STATE_POINTER_Y, static_cast<u16>(v)); }
void set_x(u32 u, u32 v) { psp_store_u16(u + DL_PAGE_UI_STATE_POINTER_X, static_cast<u16>(v)); }

// At or past the lower limit (237 or 273) the pointer stops on the line above it and the page
// scrolls the element up to it.
void past_lower_limit(u32 s, u32 u, f32 ey, u32 limit) {
  if (lt(pointer_y(u), limit)) return;
  const u32 line = kit::sub(limit, 1);
  const u32 sy = s + DL_TASK_STATE_SCROLL_Y;
  set_y(u, line);
  psp_store_u32(sy, kit::trunc_w(fword(sy) + (ey - to_float(kit::add(s32_at(sy), line)) + 10.0f)));
}

// With scroll bars: within `reach` of the limit the pointer stops on the margin line `line` and
// the page scrolls by what it passed; above the top inset it goes 20 below it with the element
// 10 below the view's top.
void margin_line(u32 s, u32 u, f32 ey, u32 reach, u32 limit, u32 line) {
  const u32 y = pointer_y(u);
  const u32 sy = s + DL_TASK_STATE_SCROLL_Y;
  const u32 top = s16_at(s + DL_TASK_STATE_MARGIN_TOP);
  if (le(limit, kit::add(y, reach))) {
    psp_store_u32(sy, kit::add(s32_at(sy), kit::sub(y, line)));
    set_y(u, line);
  } else if (lt(kit::sub(y, 10), top)) {
    psp_store_u32(sy, kit::trunc_w(ey - 10.0f));
    set_y(u, kit::add(top, 20));
  }
  past_lower_limit(s, u, ey, limit);
}

// Above (left of) the near inset: the pointer 10 inside it and the scroll brought back so that
// the element's edge lies at least that inset from the view's edge.
void near_inset(u32 s, u32 scroll_field, u32 inset_field, f32 edge, u32 position, void (*set)(u32, u32), u32 u) {
  const u32 inset = s16_at(s + inset_field);
  if (!lt(position, inset)) return;
  const u32 sc = s + scroll_field;
  set(u, kit::add(inset, 10));
  psp_store_u32(sc, kit::trunc_w(fword(sc) - ((fword(sc) - edge) + 10.0f)));
  if (flt(edge - fword(sc), to_float(inset)))
    psp_store_u32(sc, kit::trunc_w(fword(sc) - (to_float(inset) - (edge - fword(sc)))));
}

}  // namespace

// 0x09a71320 dl_focus_element
// a0 the element (low 16 bits), a1 the mode (low byte, signed: 0 also applies the first-screen
// test) -> v0 1 when the element took the focus.
KIT_BODY(dl_focus_element) {
  KIT_ENTER(dl_focus_element);
  const u32 n = reg(R_A0) & 0xFFFF;
  const u32 s = ts();
  const u32 u = ui();
  const u32 e = element(n);
  const u32 flags = psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS);
  const f32 ex = psp_load_float(e + DL_PROC_NODE_X);
  const f32 ey = psp_load_float(e + DL_PROC_NODE_Y);
  if (kit::sext8(reg(R_A1)) == 0 &&
      (!fle(ey, to_float(kit::sub(236, s16_at(s + DL_TASK_STATE_MARGIN_BOTTOM)))) ||
       !fle(ex, to_float(kit::sub(464, s16_at(s + DL_TASK_STATE_MARGIN_RIGHT)))))) {
    psp_store_u16(s + DL_TASK_STATE_HOVER_ELEMENT, 0);
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  if ((flags & FLAG_ANYWHERE) == 0) {
    const f32 dy = ey - fword(s + DL_TASK_STATE_SCROLL_Y);
    const f32 dx = ex - fword(s + DL_TASK_STATE_SCROLL_X);
    if (flt(dy, 0.0f) || !fle(dy, 252.0f) || flt(dx, 0.0f) || !fle(dx, 460.0f)) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
  }
  set_y(u, kit::trunc_w(ey - fword(s + DL_TASK_STATE_SCROLL_Y) + 10.0f));
  if ((flags & FLAG_BARS) != 0 && (flags & FLAG_STATUS) != 0) {
    margin_line(s, u, ey, 20, 237, 216);
  } else if ((flags & FLAG_BARS) != 0) {
    margin_line(s, u, ey, 40, 273, 232);
  } else {
    past_lower_limit(s, u, ey, 273);
  }
  near_inset(s, DL_TASK_STATE_SCROLL_Y, DL_TASK_STATE_MARGIN_TOP, ey, pointer_y(u), set_y, u);
  set_x(u, kit::trunc_w(ex - fword(s + DL_TASK_STATE_SCROLL_X) + 10.0f));
  if (le(465, pointer_x(u))) {
    const u32 sx = s + DL_TASK_STATE_SCROLL_X;
    set_x(u, 464);
    psp_store_u32(sx, kit::trunc_w(fword(sx) + (ex - to_float(kit::add(s32_at(sx), 464)) + 10.0f)));
    const f32 ew = psp_load_float(e + DL_PROC_NODE_WIDTH);
    if (!fle(ew, 20.0f)) {
      const f32 d = (ew + ex) - to_float(kit::add(s32_at(sx), 464));
      kit::fpu_compare(2, d, 0.0f);  // c.eq.s
      if (!kit::fpu_condition()) {
        set_x(u, kit::trunc_w(to_float(pointer_x(u)) - d));
        psp_store_u32(sx, kit::trunc_w(fword(sx) + ((ex + ew) - to_float(kit::add(s32_at(sx), 464)))));
      }
    }
  }
  near_inset(s, DL_TASK_STATE_SCROLL_X, DL_TASK_STATE_MARGIN_LEFT, ex, pointer_x(u), set_x, u);
  if (fle(ey, 10.0f)) set_y(u, 11);
  psp_store_u16(s + DL_TASK_STATE_HOVER_ELEMENT, static_cast<u16>(n));
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09a732b8 dl_elem_in_view
// a0 the element (low 16 bits), a1 the answer -> v0 a1 when the element is in the visible part.
KIT_BODY(dl_elem_in_view) {
  KIT_ENTER(dl_elem_in_view);
  const u32 s = ts();
  const u32 e = element(reg(R_A0) & 0xFFFF);
  psp_store_u8(s + DL_TASK_STATE_PULSE_RESTART, 1);
  reg(R_V0) = reg(R_A1);
  if ((psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS) & FLAG_ANYWHERE) != 0) KIT_RETURN();
  const f32 dy = psp_load_float(e + DL_PROC_NODE_Y) - fword(s + DL_TASK_STATE_SCROLL_Y);
  const f32 dx = psp_load_float(e + DL_PROC_NODE_X) - fword(s + DL_TASK_STATE_SCROLL_X);
  if (flt(dy, 20.0f) || !fle(dy, 252.0f) || flt(dx, 1.0f) || !fle(dx, 460.0f)) reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::download_task
