// The content drawing of one page element: the view test and the jump to its kind's case, the
// text, link and label cases, the rules and the struck-through text, whose tail is the cases'
// common exit. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/element_cases.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_save_slot_name.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::freg;
using screen_draw::less;
using namespace elem_case;

namespace {

constexpr u32 KIND_IMAGE = 13, KIND_BOX = 15, KIND_PANEL = 16, KIND_CASES = 19;
constexpr u32 DARK = 0xFF000001, LIGHT = 0xFFD0D0D0;
constexpr u32 VISITED_COLOUR = 0x00606060, UNFLAGGED_COLOUR = 0x00FFFF00;
constexpr u32 UNDERLINE_LINKS = 0x80;

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

// The link's drawing colour lives in s1 across the visited scan and the flag test; the scan's
// entry number in s2.
u32& link_colour() { return reg(R_S1); }

}  // namespace

// 0x09a7bfb0 dl_elem_draw
KIT_BODY(dl_elem_draw) {
  KIT_BEGIN(dl_elem_draw);
  kit::frame_open(FRAME);
  kit::save(R_RA, FRAME_RA);
  for (u32 i = 0; i < 4; ++i) kit::save(R_S0 + static_cast<int>(i), FRAME_S0 + 4 * i);
  for (u32 i = 0; i < 4; ++i)
    psp_store_float(reg(R_SP) + FRAME_F20 + 4 * i, freg(20 + static_cast<int>(i)));
  reg(R_S0) = reg(R_A0);
  psp_store_u8(elem() + DL_PROC_NODE_DRAW_ON, 0);
  {
    const u32 s = state();
    const u32 e = elem();
    const u32 kind = psp_load_u8(e + DL_PROC_NODE_KIND);
    const f32 sx = as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_X));
    const f32 sy = as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_Y));
    const f32 x = psp_load_float(e + DL_PROC_NODE_X), y = psp_load_float(e + DL_PROC_NODE_Y);
    const f32 w = psp_load_float(e + DL_PROC_NODE_WIDTH), h = psp_load_float(e + DL_PROC_NODE_HEIGHT);
    if (kind == KIND_IMAGE) {
      const u32 st = psp_load_u8(e);
      if (st >= 6) {
        psp_store_u8(e + DL_PROC_NODE_DRAW_ON, 1);
        goto done;
      }
      if (st == 4) goto done;
      if (st != 0 && st != 1 && less(y, sy - h)) goto done;
    } else if (kind == KIND_BOX || kind == KIND_PANEL) {
      goto done;
    } else if (less(y, sy - 35.0f)) {
      goto done;
    }
    const u32 right = kit::sub(kit::add(psp_load_u32(s + DL_TASK_STATE_SCROLL_X), 480),
                               kit::sext16(psp_load_u16(s + DL_TASK_STATE_MARGIN_RIGHT)));
    if (less(as_f32(right), x)) goto done;
    if (less(x, sx - w)) goto done;
    const u32 flags = psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS);
    const f32 bottom = (flags & 2) != 0 && (flags & 4) == 0 ? sy + 272.0f : sy + 252.0f;
    if (less(bottom, y)) goto done;
    psp_store_u8(e + DL_PROC_NODE_DRAW_ON, 1);
    freg(23) = x - sx;
    freg(22) = y - sy;
    freg(21) = x0() + w;
    freg(20) = y0() + h;
    freg(14) = w;
    freg(15) = h;
    reg(R_V1) = s;
    reg(R_A0) = 1;
    if (kind < KIND_CASES) KIT_JUMP(psp_load_u32(DL_ELEM_DRAW_CASES + 4 * kind));
  }
done:
  close_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09a7c1d4 dl_elem_draw_plain_text
KIT_BODY(dl_elem_draw_plain_text) {
  KIT_BEGIN(dl_elem_draw_plain_text);
  text_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR), psp_load_u32(elem() + DL_PROC_NODE_TARGET), x0(), y0());
  KIT_CALL_NOADDR(1, dl_draw_text);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7c1fc dl_elem_draw_link
KIT_ENTRIES(dl_elem_draw_link, inner(0x09a7c228));
KIT_BODY(dl_elem_draw_link) {
  KIT_BEGIN(dl_elem_draw_link);
  link_colour() = psp_load_u32(elem() + DL_PROC_NODE_COLOUR);
  if (psp_load_u8(psp_load_u32(elem() + DL_PROC_NODE_TEXT3)) == 0) KIT_TAIL(dl_elem_link_draw_entry);
  if (kit::sext8(psp_load_u8(state() + DL_TASK_STATE_PAGE_MODE)) != 2) KIT_TAIL(dl_elem_link_flag_test);
  reg(R_S2) = 0;
  KIT_LABEL(0x09a7c228);  // the visited list: stop at an empty entry or at one that begins with the target
  while (reg(R_S2) < DL_SAVE_SLOT_NAME_COUNT) {
    if (psp_load_u8(DL_SAVE_SLOT_NAMES + DL_SAVE_SLOT_NAME_SIZE * reg(R_S2)) == 0) break;
    reg(R_A0) = psp_load_u32(elem() + DL_PROC_NODE_TEXT3);
    KIT_CALL_NOADDR(1, eboot::strlen);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = DL_SAVE_SLOT_NAMES + DL_SAVE_SLOT_NAME_SIZE * reg(R_S2);
    reg(R_A1) = psp_load_u32(elem() + DL_PROC_NODE_TEXT3);
    KIT_CALL_NOADDR(2, eboot::strncmp);
    if (reg(R_V0) == 0) {
      link_colour() = VISITED_COLOUR;
      break;
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  KIT_TAIL(dl_elem_link_flag_test);
  KIT_END();
}

// 0x09a7c27c dl_elem_link_flag_test
KIT_BODY(dl_elem_link_flag_test) {
  KIT_BEGIN(dl_elem_link_flag_test);
  {
    const u32 s = state();
    if (kit::sext8(psp_load_u8(s + DL_TASK_STATE_PAGE_MODE)) == 7) {
      // Two decimal digits of the target give the flag's number, modulo 32.
      const u32 t = psp_load_u32(elem() + DL_PROC_NODE_TEXT3);
      const u32 c0 = kit::sext8(psp_load_u8(t)), c1 = kit::sext8(psp_load_u8(t + 1));
      const u32 n = kit::sub(kit::add(kit::mul(10, kit::sub(c0, 0x30)), c1), 16) & 31;
      if ((kit::srl(psp_load_u32(s + DL_TASK_STATE_LINK_FLAGS), n) & 1) == 0) link_colour() = UNFLAGGED_COLOUR;
    }
  }
  KIT_TAIL(dl_elem_link_draw_entry);
  KIT_END();
}

// 0x09a7c2c4 dl_elem_link_draw_entry
KIT_BODY(dl_elem_link_draw_entry) {
  KIT_BEGIN(dl_elem_link_draw_entry);
  reg(R_A0) = psp_load_u8(elem() + DL_PROC_NODE_TEXT_STYLE);
  KIT_TAIL(dl_elem_draw_link_text);
  KIT_END();
}

// The text in COLOUR and, with view flag bit 7, the underline in the element's colour; then the
// cases' common exit.
#define TEXT_AND_UNDERLINE(COLOUR)                                                                         \
  text_args(COLOUR, psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER), x0(), y0());                           \
  KIT_CALL_NOADDR(1, dl_draw_text);                                                                         \
  if ((psp_load_u16(state() + DL_TASK_STATE_VIEW_FLAGS) & UNDERLINE_LINKS) != 0) {                          \
    rect_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), y1() - 2.0f, x1(), y1());      \
    KIT_CALL_NOADDR(2, dl_clip_rect_to_screen);                                                             \
  }                                                                                                         \
  KIT_TAIL(dl_elem_draw_exit)

// 0x09a7c2c8 dl_elem_draw_link_text
KIT_BODY(dl_elem_draw_link_text) {
  KIT_BEGIN(dl_elem_draw_link_text);
  TEXT_AND_UNDERLINE(link_colour());
  KIT_END();
}

// 0x09a7c330 dl_elem_draw_label
KIT_BODY(dl_elem_draw_label) {
  KIT_BEGIN(dl_elem_draw_label);
  TEXT_AND_UNDERLINE(psp_load_u32(elem() + DL_PROC_NODE_COLOUR));
  KIT_END();
}

// 0x09a7c814 dl_elem_draw_rule
KIT_BODY(dl_elem_draw_rule) {
  KIT_BEGIN(dl_elem_draw_rule);
  // The shape by the truncated height (4, 2, other) and width (2, other); s1 = H, s2 = W.
  reg(R_S1) = kit::sext16(kit::trunc_w(freg(15)));
  reg(R_S2) = kit::sext16(kit::trunc_w(freg(14)));
  if (reg(R_S1) == 4) {
    if (reg(R_S2) == 2) {
      rect_args(DARK, x0(), y0(), x0() + 1.0f, y0() + 1.0f);
      KIT_CALL_NOADDR(1, dl_clip_rect_to_screen);
      rect_args(LIGHT, x0(), y0() + 2.0f, x0() + 1.0f, y0() + 3.0f);
      KIT_CALL_NOADDR(2, dl_clip_rect_to_screen);
    } else {
      rect_args(DARK, x0(), y0(), x1() - 2.0f, y0());
      KIT_CALL_NOADDR(3, dl_draw_hline);
      rect_args(LIGHT, x0(), y1() - 2.0f, x1() - 2.0f, y1() - 2.0f);
      KIT_CALL_NOADDR(4, dl_draw_hline);
    }
  } else if (reg(R_S1) == 2) {
    if (reg(R_S2) == 2) {
      rect_args(DARK, x0(), y0(), x0() + 1.0f, y0() + 1.0f);
      KIT_CALL_NOADDR(5, dl_clip_rect_to_screen);
    } else {
      rect_args(DARK, x0(), y0(), x1(), y0());
      KIT_CALL_NOADDR(6, dl_draw_hline);
    }
  } else if (reg(R_S2) == 2) {
    rect_args(LIGHT, x0(), y0(), x0() + 1.0f, y1() - 2.0f);
    KIT_CALL_NOADDR(7, dl_clip_rect_to_screen);
  } else {
    rect_args(DARK, x0(), y0(), x1(), y0());
    KIT_CALL_NOADDR(8, dl_draw_hline);
    rect_args(LIGHT, x0(), y1() - 2.0f, x1(), y1() - 2.0f);
    KIT_CALL_NOADDR(9, dl_draw_hline);
    rect_args(LIGHT, x1(), y0(), x1(), y1() - 2.0f);
    KIT_CALL_NOADDR(10, dl_draw_vline);
    rect_args(DARK, x0(), y0(), x0(), y1() - 2.0f);
    KIT_CALL_NOADDR(11, dl_draw_vline);
  }
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7d0c8 dl_elem_draw_struck_text
KIT_ENTRIES(dl_elem_draw_struck_text, inner(0x09a7d164), inner(0x09a7d168));
KIT_BODY(dl_elem_draw_struck_text) {
  KIT_BEGIN(dl_elem_draw_struck_text);
  text_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR), psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER), x0(),
            y0());
  KIT_CALL_NOADDR(1, dl_draw_text);
  {
    // The bar three pixels high across the text's middle.
    const f32 m = y1() - static_cast<f32>(psp_load_u8(elem() + DL_PROC_NODE_FONT_SIZE) >> 1);
    rect_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), m - 1.0f, x1(), m + 2.0f);
  }
  KIT_CALL_NOADDR(2, dl_clip_rect_to_screen);
  reg(R_A0) = psp_load_u32(elem() + DL_PROC_NODE_TARGET);
  KIT_CALL_NOADDR(3, eboot::strlen);
  if (reg(R_V0) != 0) {
    rect_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), y1() - 2.0f, x1(), y1());
    KIT_CALL_NOADDR(4, dl_clip_rect_to_screen);
  }
  // The cases' common exit is entered by a jump, here as from every other case.
  KIT_TAIL(dl_elem_draw_exit);
  KIT_LABEL(0x09a7d164);  // dl_elem_draw_exit: ra from dl_elem_draw's frame
  kit::restore(R_RA, FRAME_RA);
  KIT_LABEL(0x09a7d168);  // dl_elem_draw's epilogue
  close_frame();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
