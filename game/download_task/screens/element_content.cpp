// The content drawing of one page element, one guest routine: the view test and the jump to its
// kind's case, the text, link and label cases, the form controls (push and value buttons, input
// fields, the two kinds of marks), the rules, the image case with its animation and cue steps,
// the struck-through text, and the cases' common exit and epilogue. Every case runs inside the
// routine's 1,008-byte frame. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_save_slot_name.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

// dl_elem_draw's frame: the saved registers, the two 480-byte scratch buffers of the cases at +48
// and +528.
constexpr u32 FRAME_RA = 44;
constexpr kit::frame_layout ELEM_DRAW_FRAME{
    1008, {{R_RA, FRAME_RA}, {R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {kit::float_reg(20), 12},
           {kit::float_reg(21), 16}, {kit::float_reg(22), 20}, {kit::float_reg(23), 24}}};
constexpr u32 SCRATCH_A = 48, SCRATCH_B = 528, SCRATCH_SIZE = 480;

constexpr u32 KIND_IMAGE = 13, KIND_BOX = 15, KIND_PANEL = 16, KIND_CASES = 19;
constexpr u32 DARK = 0xFF000001, LIGHT = 0xFFD0D0D0;
constexpr u32 VISITED_COLOUR = 0x00606060, UNFLAGGED_COLOUR = 0x00FFFF00;
constexpr u32 UNDERLINE_LINKS = 0x80;
constexpr u32 VALUE_RELEASED = 11, VALUE_PRESSED = 12;
constexpr u32 IMAGE_KNOWN = 2, SELECTED_ONLY = 5, NO_PLACEHOLDER = 0x80, CUE_STEPS = 10;

f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

// The cases' context: s0 = the element, f23 / f22 = X0 / Y0 and f21 / f20 = X1 / Y1 (the screen
// rectangle).
f32 x0() { return freg(23); }
f32 y0() { return freg(22); }
f32 x1() { return freg(21); }
f32 y1() { return freg(20); }
u32 elem() { return reg(R_S0); }

// The link's drawing colour lives in s1 across the visited scan and the flag test; the scan's
// entry number in s2.
u32& link_colour() { return reg(R_S1); }

bool press_over() { return psp_load_u16(state() + DL_TASK_STATE_ARROW_COUNTDOWN) == 0; }
u32 colour() { return psp_load_u32(elem() + DL_PROC_NODE_COLOUR); }
u32 text2() { return psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER); }

// dl_draw_text's arguments for the element: a0 = +7, a1 = colour, a2 = +8, a3 = the size.
void text_args(u32 colour, u32 text, f32 x, f32 y) {
  const u32 e = elem();
  reg(R_A0) = psp_load_u8(e + DL_PROC_NODE_TEXT_STYLE);
  reg(R_A1) = colour;
  reg(R_A2) = psp_load_u8(e + DL_PROC_NODE_FACING);
  reg(R_A3) = psp_load_u8(e + DL_PROC_NODE_FONT_SIZE);
  reg(R_T0) = text;
  freg(12) = x;
  freg(13) = y;
}

void rect_args(u32 colour, f32 a, f32 b, f32 c, f32 d) {
  reg(R_A0) = colour;
  freg(12) = a;
  freg(13) = b;
  freg(14) = c;
  freg(15) = d;
}

// dl_draw_sprite_kind over the element's rectangle, untinted.
void kind_args(u32 kind) {
  reg(R_A0) = kind;
  reg(R_A1) = 0;
  freg(12) = x0();
  freg(13) = y0();
  freg(14) = psp_load_float(elem() + DL_PROC_NODE_WIDTH);
  freg(15) = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
}

void icon_args(u32 kind) {
  reg(R_A0) = kind;
  freg(12) = x0();
  freg(13) = y0();
}

u32 slot() { return psp_load_u8(elem() + DL_PROC_NODE_IMAGE_SLOT); }
u32 name() { return psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER); }
u32 image_w(u32 i) { return psp_load_u16(state() + DL_TASK_STATE_PICTURE_WIDTHS + 2 * i); }
u32 image_h(u32 i) { return psp_load_u16(state() + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * i); }

u32 cell() { return psp_load_u16(elem() + DL_PROC_NODE_FRAME); }
void set_cell(u32 c) { psp_store_u16(elem() + DL_PROC_NODE_FRAME, c); }
u32 countdown() { return kit::sext16(psp_load_u16(elem() + DL_PROC_NODE_TICKS)); }
void set_countdown(u32 c) { psp_store_u16(elem() + DL_PROC_NODE_TICKS, c); }
u32 cues() { return kit::sext16(psp_load_u16(elem() + DL_PROC_NODE_SPEED)); }
void set_cues(u32 c) { psp_store_u16(elem() + DL_PROC_NODE_SPEED, c); }
u32 step_length() { return psp_load_u8(elem() + DL_PROC_NODE_PERIOD); }

// f32 to unsigned, toward zero.
u32 to_unsigned(f32 v) {
  if (less(v, 2147483648.0f)) return kit::trunc_w(v);
  return kit::trunc_w(v - 2147483648.0f) | 0x80000000;
}

// The image's cell count: columns and rows of the element's size, rounded up.
u32 cell_count() {
  const f32 w = psp_load_float(elem() + DL_PROC_NODE_WIDTH), h = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
  kit::divu(kit::add(image_w(slot()), to_unsigned(w - 1.0f)), to_unsigned(w));
  const u32 cols = guest_regs.lo;
  kit::divu(kit::add(image_h(slot()), to_unsigned(h - 1.0f)), to_unsigned(h));
  return kit::mul(cols, guest_regs.lo);
}

// The next cell; past the last one the animation goes on from `wrap`.
void advance(u32 wrap) {
  set_countdown(step_length());
  const u32 c = kit::add(kit::sext16(cell()), 1);
  set_cell(c);
  if (c >= cell_count()) set_cell(wrap);
}

void service_args(u32 op) {
  reg(R_A0) = op;
  reg(R_A1) = 0;
}

}  // namespace

// The text in COLOUR and, with view flag bit 7, the underline in the element's colour; then the
// cases' common exit.
#define TEXT_AND_UNDERLINE(N, COLOUR)                                                                      \
  text_args(COLOUR, psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER), x0(), y0());                           \
  KIT_CALL_NOADDR(N##1, dl_draw_text);                                                                      \
  if ((psp_load_u16(state() + DL_TASK_STATE_VIEW_FLAGS) & UNDERLINE_LINKS) != 0) {                          \
    rect_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), y1() - 2.0f, x1(), y1());      \
    KIT_CALL_NOADDR(N##2, dl_clip_rect_to_screen);                                                          \
  }                                                                                                         \
  goto common_exit

// 0x09a7bfb0 dl_elem_draw
// The kind cases are entered only by the jump through the case table (and the image case's cue
// steps by the jump through its own table), inside this frame; all of them leave through the
// common exit at 0x09a7d164, which reloads ra and runs into the epilogue at 0x09a7d168.
KIT_ENTRIES(dl_elem_draw, inner(0x09a7c1d4), inner(0x09a7c1fc), inner(0x09a7c228), inner(0x09a7c27c),
            inner(0x09a7c2c4), inner(0x09a7c2c8), inner(0x09a7c330), inner(0x09a7c39c), inner(0x09a7c4c0),
            inner(0x09a7c708), inner(0x09a7c768), inner(0x09a7c814), inner(0x09a7ca40), inner(0x09a7ca7c),
            inner(0x09a7cab8), inner(0x09a7cd4c), inner(0x09a7cd54), inner(0x09a7cd68), inner(0x09a7cd7c),
            inner(0x09a7cd94), inner(0x09a7ce10), inner(0x09a7ce20), inner(0x09a7cf90), inner(0x09a7cf94),
            inner(0x09a7cfd0), inner(0x09a7cff0), inner(0x09a7cff4), inner(0x09a7d0c8), inner(0x09a7d164),
            inner(0x09a7d168));
KIT_BODY(dl_elem_draw) {
  KIT_BEGIN(dl_elem_draw);
  KIT_FRAME_OPEN(ELEM_DRAW_FRAME);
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
        goto epilogue;
      }
      if (st == 4) goto epilogue;
      if (st != 0 && st != 1 && less(y, sy - h)) goto epilogue;
    } else if (kind == KIND_BOX || kind == KIND_PANEL) {
      goto epilogue;
    } else if (less(y, sy - 35.0f)) {
      goto epilogue;
    }
    const u32 right = kit::sub(kit::add(psp_load_u32(s + DL_TASK_STATE_SCROLL_X), 480),
                               kit::sext16(psp_load_u16(s + DL_TASK_STATE_MARGIN_RIGHT)));
    if (less(as_f32(right), x)) goto epilogue;
    if (less(x, sx - w)) goto epilogue;
    const u32 flags = psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS);
    const f32 bottom = (flags & 2) != 0 && (flags & 4) == 0 ? sy + 272.0f : sy + 252.0f;
    if (less(bottom, y)) goto epilogue;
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
    goto epilogue;
  }

  KIT_LABEL(0x09a7c1d4);  // dl_elem_draw_plain_text
  text_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR), psp_load_u32(elem() + DL_PROC_NODE_TARGET), x0(), y0());
  KIT_CALL_NOADDR(1, dl_draw_text);
  goto common_exit;

  KIT_LABEL(0x09a7c1fc);  // dl_elem_draw_link
  link_colour() = psp_load_u32(elem() + DL_PROC_NODE_COLOUR);
  if (psp_load_u8(psp_load_u32(elem() + DL_PROC_NODE_TEXT3)) == 0) goto link_draw;
  if (kit::sext8(psp_load_u8(state() + DL_TASK_STATE_PAGE_MODE)) != 2) goto link_flag_test;
  reg(R_S2) = 0;
  KIT_LABEL(0x09a7c228);  // the visited list: stop at an empty entry or at one that begins with the target
  while (reg(R_S2) < DL_SAVE_SLOT_NAME_COUNT) {
    if (psp_load_u8(DL_SAVE_SLOT_NAMES + DL_SAVE_SLOT_NAME_SIZE * reg(R_S2)) == 0) break;
    reg(R_A0) = psp_load_u32(elem() + DL_PROC_NODE_TEXT3);
    KIT_CALL_NOADDR(2, eboot::strlen);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = DL_SAVE_SLOT_NAMES + DL_SAVE_SLOT_NAME_SIZE * reg(R_S2);
    reg(R_A1) = psp_load_u32(elem() + DL_PROC_NODE_TEXT3);
    KIT_CALL_NOADDR(3, eboot::strncmp);
    if (reg(R_V0) == 0) {
      link_colour() = VISITED_COLOUR;
      break;
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
link_flag_test:
  KIT_LABEL(0x09a7c27c);  // dl_elem_link_flag_test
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
link_draw:
  KIT_LABEL(0x09a7c2c4);  // dl_elem_link_draw_entry
  reg(R_A0) = psp_load_u8(elem() + DL_PROC_NODE_TEXT_STYLE);
  KIT_LABEL(0x09a7c2c8);  // dl_elem_draw_link_text
  TEXT_AND_UNDERLINE(8, link_colour());

  KIT_LABEL(0x09a7c330);  // dl_elem_draw_label
  TEXT_AND_UNDERLINE(9, psp_load_u32(elem() + DL_PROC_NODE_COLOUR));

  KIT_LABEL(0x09a7c39c);  // dl_elem_draw_button
  if (press_over()) psp_store_u8(elem() + DL_PROC_NODE_PICTURE_STATUS, 0);
  if (psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 1) {
    kind_args(9);
    KIT_CALL_NOADDR(6, dl_draw_sprite_kind);
    text_args(colour(), text2(), x0() + 3.0f, y0() + 2.0f);
    KIT_CALL_NOADDR(7, dl_draw_text);
  } else if (psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 0) {
    kind_args(8);
    KIT_CALL_NOADDR(8, dl_draw_sprite_kind);
    reg(R_A0) = text2();
    KIT_CALL_NOADDR(9, eboot::strlen);
    // A one-character label stands further in.
    text_args(colour(), text2(), x0() + (reg(R_V0) == 1 ? 6.0f : 3.0f), y0() + 2.0f);
    KIT_CALL_NOADDR(10, dl_draw_text);
  }
  goto common_exit;

  KIT_LABEL(0x09a7c4c0);  // dl_elem_draw_text_field
  kind_args(7);
  KIT_CALL_NOADDR(11, dl_draw_sprite_kind);
  reg(R_A0) = text2();
  KIT_CALL_NOADDR(12, eboot::strlen);
  if (reg(R_V0) == 0) goto common_exit;
  // s1 = the font size z, s2 = the field's width W.
  reg(R_S1) = psp_load_u8(elem() + DL_PROC_NODE_FONT_SIZE);
  reg(R_S2) = kit::trunc_w(psp_load_float(elem() + DL_PROC_NODE_WIDTH)) & 0xFFFF;
  if (psp_load_u8(DL_TEXT_ENCODING) != 0) {
    // One column per byte.
    reg(R_A0) = text2();
    KIT_CALL_NOADDR(13, eboot::strlen);
    reg(R_S3) = reg(R_V0);
    if (reg(R_S2) >= kit::srl(kit::mul(kit::add(reg(R_S3), 2), reg(R_S1)), 1)) {
      text_args(colour(), text2(), x0() + 4.0f, y0() + 3.0f);
      KIT_CALL_NOADDR(14, dl_draw_text);
      goto common_exit;
    }
    kit::div(reg(R_S2), kit::srl(reg(R_S1), 1));
    {
      // The count a narrow field or a tiny font gives is bounded by the buffer and the text.
      u32 k = kit::sub(guest_regs.lo, 2) & 0xFFFF;
      if (k > SCRATCH_SIZE - 1) k = SCRATCH_SIZE - 1;
      if (k > reg(R_S3)) k = reg(R_S3);
      reg(R_S3) = k;
    }
    reg(R_A0) = kit::add(reg(R_SP), SCRATCH_B);
    reg(R_A1) = text2();
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(15, eboot::memcpy);
    psp_store_u8(kit::add(kit::add(reg(R_SP), SCRATCH_B), reg(R_S3)), 0);
    text_args(colour(), kit::add(reg(R_SP), SCRATCH_B), x0() + 4.0f, y0() + 3.0f);
    KIT_CALL_NOADDR(16, dl_draw_text);
    goto common_exit;
  }
  // UTF-8, measured in display columns.
  reg(R_A0) = text2();
  KIT_CALL_NOADDR(17, utf8_display_width);
  if (kit::as_signed(reg(R_S2)) >= kit::as_signed(kit::mul(kit::add(reg(R_V0), 1), reg(R_S1))) / 2) {
    text_args(colour(), text2(), x0() + 4.0f, y0() + 3.0f);
    KIT_CALL_NOADDR(18, dl_draw_text);
    goto common_exit;
  }
  reg(R_A0) = kit::add(reg(R_SP), SCRATCH_A);
  reg(R_A1) = text2();
  reg(R_A2) = kit::trunc_w(psp_load_float(elem() + DL_PROC_NODE_WIDTH) - static_cast<f32>(reg(R_S1) >> 1));
  reg(R_A3) = reg(R_S1) >> 1;
  KIT_CALL_NOADDR(19, dl_utf8_cut_to_width);
  text_args(colour(), kit::add(reg(R_SP), SCRATCH_A), x0() + 4.0f, y0() + 3.0f);
  KIT_CALL_NOADDR(20, dl_draw_text);
  goto common_exit;

  KIT_LABEL(0x09a7c708);  // dl_elem_draw_masked_field
  kind_args(7);
  KIT_CALL_NOADDR(21, dl_draw_sprite_kind);
  reg(R_A0) = text2();
  KIT_CALL_NOADDR(22, eboot::strlen);
  if (reg(R_V0) != 0) {
    text_args(colour(), DL_MASK_TEXT, x0() + 4.0f, y0() + 3.0f);
    KIT_CALL_NOADDR(23, dl_draw_text);
  }
  goto common_exit;

  KIT_LABEL(0x09a7c768);  // dl_elem_draw_value_button
  if (psp_load_u8(elem()) == VALUE_RELEASED) {
    kind_args(22);
    KIT_CALL_NOADDR(24, dl_draw_sprite_kind);
  } else if (psp_load_u8(elem()) == VALUE_PRESSED) {
    kind_args(23);
    KIT_CALL_NOADDR(25, dl_draw_sprite_kind);
    if (press_over()) psp_store_u8(elem(), VALUE_RELEASED);
  } else {
    goto common_exit;
  }
  text_args(colour(), psp_load_u32(elem() + DL_PROC_NODE_TARGET), x0() + 4.0f, y0() + 2.0f);
  KIT_CALL_NOADDR(26, dl_draw_text);
  goto common_exit;

  KIT_LABEL(0x09a7c814);  // dl_elem_draw_rule
  // The shape by the truncated height (4, 2, other) and width (2, other); s1 = H, s2 = W.
  reg(R_S1) = kit::sext16(kit::trunc_w(freg(15)));
  reg(R_S2) = kit::sext16(kit::trunc_w(freg(14)));
  if (reg(R_S1) == 4) {
    if (reg(R_S2) == 2) {
      rect_args(DARK, x0(), y0(), x0() + 1.0f, y0() + 1.0f);
      KIT_CALL_NOADDR(27, dl_clip_rect_to_screen);
      rect_args(LIGHT, x0(), y0() + 2.0f, x0() + 1.0f, y0() + 3.0f);
      KIT_CALL_NOADDR(28, dl_clip_rect_to_screen);
    } else {
      rect_args(DARK, x0(), y0(), x1() - 2.0f, y0());
      KIT_CALL_NOADDR(29, dl_draw_hline);
      rect_args(LIGHT, x0(), y1() - 2.0f, x1() - 2.0f, y1() - 2.0f);
      KIT_CALL_NOADDR(30, dl_draw_hline);
    }
  } else if (reg(R_S1) == 2) {
    if (reg(R_S2) == 2) {
      rect_args(DARK, x0(), y0(), x0() + 1.0f, y0() + 1.0f);
      KIT_CALL_NOADDR(31, dl_clip_rect_to_screen);
    } else {
      rect_args(DARK, x0(), y0(), x1(), y0());
      KIT_CALL_NOADDR(32, dl_draw_hline);
    }
  } else if (reg(R_S2) == 2) {
    rect_args(LIGHT, x0(), y0(), x0() + 1.0f, y1() - 2.0f);
    KIT_CALL_NOADDR(33, dl_clip_rect_to_screen);
  } else {
    rect_args(DARK, x0(), y0(), x1(), y0());
    KIT_CALL_NOADDR(34, dl_draw_hline);
    rect_args(LIGHT, x0(), y1() - 2.0f, x1(), y1() - 2.0f);
    KIT_CALL_NOADDR(35, dl_draw_hline);
    rect_args(LIGHT, x1(), y0(), x1(), y1() - 2.0f);
    KIT_CALL_NOADDR(36, dl_draw_vline);
    rect_args(DARK, x0(), y0(), x0(), y1() - 2.0f);
    KIT_CALL_NOADDR(37, dl_draw_vline);
  }
  goto common_exit;

  KIT_LABEL(0x09a7ca40);  // dl_elem_draw_toggle_a
  icon_args(psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 1 ? 25 : 24);
  KIT_CALL_NOADDR(38, dl_draw_icon);
  goto common_exit;

  KIT_LABEL(0x09a7ca7c);  // dl_elem_draw_toggle_b
  icon_args(psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 1 ? 27 : 26);
  KIT_CALL_NOADDR(39, dl_draw_icon);
  goto common_exit;

  KIT_LABEL(0x09a7cab8);  // dl_elem_draw_image
  if (psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) != IMAGE_KNOWN) {
    reg(R_A0) = psp_load_u8(elem() + DL_PROC_NODE_FACING);
    reg(R_V1) = state();
    goto image_placeholder;
  }
  if (psp_load_u32(state() + DL_TASK_STATE_PICTURES + 4 * slot()) == 0) goto image_placeholder_entry;
  if (psp_load_u8(name()) == 0) goto common_exit;
  if (step_length() == 0) {
    reg(R_A0) = slot();
    reg(R_V0) = 2 * slot();
    reg(R_V1) = state();
    goto image_whole;
  }
  if (psp_load_u8(elem()) != SELECTED_ONLY) {
    reg(R_V1) = countdown();
    goto image_anim_step;
  }
  // Selected only: cell 0 rests while the page view does not mark the element.
  if (psp_load_u16(elem() + DL_PROC_NODE_RANDOM_TURN) == 0) {
    set_cell(0);
    goto image_anim_reset;
  }
  psp_store_u16(elem() + DL_PROC_NODE_RANDOM_TURN, 0);
  set_countdown(kit::sub(countdown(), 1));
  if (kit::as_signed(countdown()) > 0) {
    reg(R_A0) = slot();
    goto image_cell;
  }
  advance(1);
  // The cues by the name's marker texts, tested in the order 1, 2, 3; s1 = the name.
  reg(R_S1) = name();
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_IMAGE_MARKER_1;
  KIT_CALL_NOADDR(40, eboot::strstr);
  if (reg(R_V0) != 0) {
    set_cues(kit::add(cues(), 1));
    if (kit::as_signed(cues()) >= 3) set_cues(1);
    if (cues() == 2) {
      service_args(27);
      KIT_CALL_NOADDR(41, dl_service_call);
    }
    goto image_current_cell;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_IMAGE_MARKER_2;
  KIT_CALL_NOADDR(42, eboot::strstr);
  if (reg(R_V0) != 0) {
    set_cues(kit::add(cues(), 1));
    if (cues() < CUE_STEPS) KIT_JUMP(psp_load_u32(DL_IMAGE_CUE_STEPS + 4 * cues()));
    goto image_current_cell;
  }
  reg(R_A0) = reg(R_S1);
  goto image_cue3;

  KIT_LABEL(0x09a7cd4c);  // dl_image_cue2_restart
  set_cues(1);
  KIT_LABEL(0x09a7cd54);  // dl_image_cue2_op24
  service_args(24);
  KIT_CALL_NOADDR(43, dl_service_call);
  goto image_current_cell;

  KIT_LABEL(0x09a7cd68);  // dl_image_cue2_op25
  service_args(25);
  KIT_CALL_NOADDR(44, dl_service_call);
  goto image_current_cell;

  KIT_LABEL(0x09a7cd7c);  // dl_image_cue2_op26
  service_args(26);
  KIT_CALL_NOADDR(45, dl_service_call);
  goto image_current_cell;

image_cue3:
  KIT_LABEL(0x09a7cd94);  // dl_image_cue3
  reg(R_A1) = DL_IMAGE_MARKER_3;
  KIT_CALL_NOADDR(46, eboot::strstr);
  if (reg(R_V0) == 0) goto image_current_cell;
  set_cues(kit::add(cues(), 1));
  if (cues() == 3) {
    service_args(29);
    KIT_CALL_NOADDR(47, dl_service_call);
  } else if (cues() == 2) {
    service_args(28);
    KIT_CALL_NOADDR(48, dl_service_call);
  } else if (cues() == 4) {
    set_cues(2);
    service_args(28);
    KIT_CALL_NOADDR(49, dl_service_call);
  }
  goto image_current_cell;

image_anim_reset:
  KIT_LABEL(0x09a7ce10);  // dl_image_anim_reset
  set_countdown(0);
  set_cues(0);
  goto image_current_cell;

image_anim_step:
  KIT_LABEL(0x09a7ce20);  // dl_image_anim_step
  set_countdown(kit::sub(reg(R_V1), 1));
  if (reg(R_V1) == 0) advance(0);
image_current_cell:
  KIT_LABEL(0x09a7cf90);  // dl_image_draw_current_cell
  reg(R_A0) = slot();
image_cell:
  KIT_LABEL(0x09a7cf94);  // dl_image_draw_cell
  {
    const u32 i = reg(R_A0);
    reg(R_A1) = image_w(i);
    reg(R_A2) = image_h(i);
    reg(R_A3) = cell() & 0xFF;
    freg(12) = x0();
    freg(13) = y0();
    freg(14) = psp_load_float(elem() + DL_PROC_NODE_WIDTH);
    freg(15) = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
  }
  KIT_CALL_NOADDR(50, dl_draw_screen_image_cell);
  goto common_exit;

image_whole:
  KIT_LABEL(0x09a7cfd0);  // dl_image_draw_whole
  {
    const u32 i = reg(R_A0);
    reg(R_A1) = image_w(i);
    reg(R_A2) = image_h(i);
    freg(12) = x0();
    freg(13) = y0();
    freg(14) = psp_load_float(elem() + DL_PROC_NODE_WIDTH);
    freg(15) = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
  }
  KIT_CALL_NOADDR(51, dl_draw_screen_image);
  goto common_exit;

image_placeholder_entry:
  KIT_LABEL(0x09a7cff0);  // dl_image_draw_placeholder_entry
  reg(R_A0) = psp_load_u8(elem() + DL_PROC_NODE_FACING);
image_placeholder:
  KIT_LABEL(0x09a7cff4);  // dl_image_draw_placeholder
  if ((reg(R_A0) & NO_PLACEHOLDER) != 0) goto common_exit;
  {
    const u32 mode = kit::sext8(psp_load_u8(state() + DL_TASK_STATE_PAGE_MODE));
    if (mode == 4 || mode == 5) goto common_exit;
  }
  rect_args(DARK, x0(), y0(), x1() - 1.0f, y1() - 1.0f);
  KIT_CALL_NOADDR(52, dl_draw_view_rect_outline);
  rect_args(LIGHT, x1() - 2.0f, y0(), x1() - 2.0f, y1());
  KIT_CALL_NOADDR(53, dl_draw_vline);
  rect_args(LIGHT, x0(), y1() - 2.0f, x1(), y1() - 2.0f);
  KIT_CALL_NOADDR(54, dl_draw_hline);
  if (psp_load_u32(elem() + DL_PROC_NODE_TEXT3) != 0) {
    text_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR), psp_load_u32(elem() + DL_PROC_NODE_TEXT3), x0() + 4.0f,
              y0() + 2.0f);
    KIT_CALL_NOADDR(55, dl_draw_text);
  }
  goto common_exit;

  KIT_LABEL(0x09a7d0c8);  // dl_elem_draw_struck_text
  text_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR), psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER), x0(),
            y0());
  KIT_CALL_NOADDR(56, dl_draw_text);
  {
    // The bar three pixels high across the text's middle.
    const f32 m = y1() - static_cast<f32>(psp_load_u8(elem() + DL_PROC_NODE_FONT_SIZE) >> 1);
    rect_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), m - 1.0f, x1(), m + 2.0f);
  }
  KIT_CALL_NOADDR(57, dl_clip_rect_to_screen);
  reg(R_A0) = psp_load_u32(elem() + DL_PROC_NODE_TARGET);
  KIT_CALL_NOADDR(58, eboot::strlen);
  if (reg(R_V0) != 0) {
    rect_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), y1() - 2.0f, x1(), y1());
    KIT_CALL_NOADDR(59, dl_clip_rect_to_screen);
  }
common_exit:
  KIT_LABEL(0x09a7d164);  // dl_elem_draw_exit: ra from the frame
  KIT_FRAME_RELOAD_RA();
epilogue:
  KIT_LABEL(0x09a7d168);  // the epilogue: every saved register back, ra too
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
