// The page's form controls as content cases of dl_elem_draw: push and value buttons, input
// fields (their text cut to the field, or the mask text) and the two kinds of marks. They draw
// what the element's state bytes say; only a pressed button's spring-back is written. Task thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/element_cases.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::freg;
using namespace elem_case;

namespace {

constexpr u32 SCRATCH_SIZE = 480;
constexpr u32 VALUE_RELEASED = 11, VALUE_PRESSED = 12;

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
bool press_over() { return psp_load_u16(state() + DL_TASK_STATE_ARROW_COUNTDOWN) == 0; }
u32 colour() { return psp_load_u32(elem() + DL_PROC_NODE_COLOUR); }
u32 text2() { return psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER); }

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

}  // namespace

// 0x09a7c39c dl_elem_draw_button
KIT_BODY(dl_elem_draw_button) {
  KIT_BEGIN(dl_elem_draw_button);
  if (press_over()) psp_store_u8(elem() + DL_PROC_NODE_PICTURE_STATUS, 0);
  if (psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 1) {
    kind_args(9);
    KIT_CALL_NOADDR(1, dl_draw_sprite_kind);
    text_args(colour(), text2(), x0() + 3.0f, y0() + 2.0f);
    KIT_CALL_NOADDR(2, dl_draw_text);
  } else if (psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 0) {
    kind_args(8);
    KIT_CALL_NOADDR(3, dl_draw_sprite_kind);
    reg(R_A0) = text2();
    KIT_CALL_NOADDR(4, eboot::strlen);
    // A one-character label stands further in.
    text_args(colour(), text2(), x0() + (reg(R_V0) == 1 ? 6.0f : 3.0f), y0() + 2.0f);
    KIT_CALL_NOADDR(5, dl_draw_text);
  }
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7c4c0 dl_elem_draw_text_field
KIT_BODY(dl_elem_draw_text_field) {
  KIT_BEGIN(dl_elem_draw_text_field);
  kind_args(7);
  KIT_CALL_NOADDR(1, dl_draw_sprite_kind);
  reg(R_A0) = text2();
  KIT_CALL_NOADDR(2, eboot::strlen);
  if (reg(R_V0) == 0) KIT_TAIL(dl_elem_draw_exit);
  // s1 = the font size z, s2 = the field's width W.
  reg(R_S1) = psp_load_u8(elem() + DL_PROC_NODE_FONT_SIZE);
  reg(R_S2) = kit::trunc_w(psp_load_float(elem() + DL_PROC_NODE_WIDTH)) & 0xFFFF;
  if (psp_load_u8(DL_TEXT_ENCODING) != 0) {
    // One column per byte.
    reg(R_A0) = text2();
    KIT_CALL_NOADDR(3, eboot::strlen);
    reg(R_S3) = reg(R_V0);
    if (reg(R_S2) >= kit::srl(kit::mul(kit::add(reg(R_S3), 2), reg(R_S1)), 1)) {
      text_args(colour(), text2(), x0() + 4.0f, y0() + 3.0f);
      KIT_CALL_NOADDR(4, dl_draw_text);
      KIT_TAIL(dl_elem_draw_exit);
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
    KIT_CALL_NOADDR(5, eboot::memcpy);
    psp_store_u8(kit::add(kit::add(reg(R_SP), SCRATCH_B), reg(R_S3)), 0);
    text_args(colour(), kit::add(reg(R_SP), SCRATCH_B), x0() + 4.0f, y0() + 3.0f);
    KIT_CALL_NOADDR(6, dl_draw_text);
    KIT_TAIL(dl_elem_draw_exit);
  }
  // UTF-8, measured in display columns.
  reg(R_A0) = text2();
  KIT_CALL_NOADDR(7, utf8_display_width);
  if (kit::as_signed(reg(R_S2)) >= kit::as_signed(kit::mul(kit::add(reg(R_V0), 1), reg(R_S1))) / 2) {
    text_args(colour(), text2(), x0() + 4.0f, y0() + 3.0f);
    KIT_CALL_NOADDR(8, dl_draw_text);
    KIT_TAIL(dl_elem_draw_exit);
  }
  reg(R_A0) = kit::add(reg(R_SP), SCRATCH_A);
  reg(R_A1) = text2();
  reg(R_A2) = kit::trunc_w(psp_load_float(elem() + DL_PROC_NODE_WIDTH) - static_cast<f32>(reg(R_S1) >> 1));
  reg(R_A3) = reg(R_S1) >> 1;
  KIT_CALL_NOADDR(9, dl_utf8_cut_to_width);
  text_args(colour(), kit::add(reg(R_SP), SCRATCH_A), x0() + 4.0f, y0() + 3.0f);
  KIT_CALL_NOADDR(10, dl_draw_text);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7c708 dl_elem_draw_masked_field
KIT_BODY(dl_elem_draw_masked_field) {
  KIT_BEGIN(dl_elem_draw_masked_field);
  kind_args(7);
  KIT_CALL_NOADDR(1, dl_draw_sprite_kind);
  reg(R_A0) = text2();
  KIT_CALL_NOADDR(2, eboot::strlen);
  if (reg(R_V0) != 0) {
    text_args(colour(), DL_MASK_TEXT, x0() + 4.0f, y0() + 3.0f);
    KIT_CALL_NOADDR(3, dl_draw_text);
  }
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7c768 dl_elem_draw_value_button
KIT_BODY(dl_elem_draw_value_button) {
  KIT_BEGIN(dl_elem_draw_value_button);
  if (psp_load_u8(elem()) == VALUE_RELEASED) {
    kind_args(22);
    KIT_CALL_NOADDR(1, dl_draw_sprite_kind);
  } else if (psp_load_u8(elem()) == VALUE_PRESSED) {
    kind_args(23);
    KIT_CALL_NOADDR(2, dl_draw_sprite_kind);
    if (press_over()) psp_store_u8(elem(), VALUE_RELEASED);
  } else {
    KIT_TAIL(dl_elem_draw_exit);
  }
  text_args(colour(), psp_load_u32(elem() + DL_PROC_NODE_TARGET), x0() + 4.0f, y0() + 2.0f);
  KIT_CALL_NOADDR(3, dl_draw_text);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7ca40 dl_elem_draw_toggle_a
KIT_BODY(dl_elem_draw_toggle_a) {
  KIT_BEGIN(dl_elem_draw_toggle_a);
  icon_args(psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 1 ? 25 : 24);
  KIT_CALL_NOADDR(1, dl_draw_icon);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7ca7c dl_elem_draw_toggle_b
KIT_BODY(dl_elem_draw_toggle_b) {
  KIT_BEGIN(dl_elem_draw_toggle_b);
  icon_args(psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) == 1 ? 27 : 26);
  KIT_CALL_NOADDR(1, dl_draw_icon);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

}  // namespace game::download_task
