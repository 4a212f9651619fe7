// The dialog screens' button rows: the pair of choices with the focus on the chosen one, and the
// single labelled button at a given or the standard place. Labels are the first lines of their
// messages, centred in the button. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::tr;

namespace {

// dl_draw_yes_no_buttons' 16-byte frame: s0 = the node +0, s1 = the label +4, ra +8.
constexpr u32 PAIR_FRAME = 16, PAIR_S0 = 0, PAIR_S1 = 4, PAIR_RA = 8;
// dl_draw_labelled_button's 32-byte frame: s0 = the node +0, s1 = the label +4, ra +8,
// f20 = dy +12, f21 = dx +16.
constexpr u32 ONE_FRAME = 32, ONE_S0 = 0, ONE_S1 = 4, ONE_RA = 8, ONE_F20 = 12, ONE_F21 = 16;

f32 node_x() { return psp_load_float(reg(R_S0) + DL_PROC_NODE_X); }
f32 node_y() { return psp_load_float(reg(R_S0) + DL_PROC_NODE_Y); }

// The label's distance from the button's left edge: (86 - cols * 17 / 2) / 2, truncated.
f32 label_offset(u32 cols) {
  const s32 w = kit::as_signed(kit::mul(cols, 17)) / 2;
  return static_cast<f32>(kit::as_signed(kit::sub(86, static_cast<u32>(w))) / 2);
}

void label_args(f32 x, f32 y) {
  reg(R_A0) = 13;
  reg(R_A1) = 0xFFFFFFFF;
  reg(R_A2) = 1;
  reg(R_A3) = 17;
  reg(R_T0) = reg(R_S1);
  freg(12) = x;
  freg(13) = y;
}

}  // namespace

// The label string of message (K, I) into s1 and its width in columns into v0.
#define LABEL_MEASURE(N, K, I)                      \
  reg(R_A0) = (K);                                  \
  reg(R_A1) = (I);                                  \
  KIT_CALL_NOADDR(N##0, dl_table_word_by_mode);     \
  reg(R_S1) = psp_load_u32(reg(R_V0));              \
  reg(R_A0) = reg(R_S1);                            \
  KIT_CALL_NOADDR(N##1, utf8_display_width)

// 0x09a7e430 dl_draw_yes_no_buttons
constexpr kit::frame_layout DL_DRAW_YES_NO_BUTTONS_FRAME{
    PAIR_FRAME, {{R_RA, PAIR_RA}, {R_S0, PAIR_S0}, {R_S1, PAIR_S1}}};
KIT_BODY(dl_draw_yes_no_buttons) {
  KIT_BEGIN(dl_draw_yes_no_buttons);
  KIT_FRAME_OPEN(DL_DRAW_YES_NO_BUTTONS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = tr(node_x() + 97.0f);
  reg(R_A1) = tr(node_y() + 155.0f);
  KIT_CALL_NOADDR(1, dl_draw_button);
  reg(R_A0) = tr(node_x() + 207.0f);
  reg(R_A1) = tr(node_y() + 155.0f);
  KIT_CALL_NOADDR(2, dl_draw_button);
  LABEL_MEASURE(3, 7, 1);
  label_args((97.0f + node_x()) + label_offset(reg(R_V0)), (node_y() + 155.0f) + 7.0f);
  KIT_CALL_NOADDR(4, dl_draw_text_utf8);
  LABEL_MEASURE(5, 7, 2);
  label_args((207.0f + node_x()) + label_offset(reg(R_V0)), (node_y() + 155.0f) + 7.0f);
  KIT_CALL_NOADDR(6, dl_draw_text_utf8);
  {
    const bool left = psp_load_u8(psp_load_u32(DL_PAGE_UI_PTR) + DL_PAGE_UI_STATE_OPTION_LINE) == 1;
    const f32 fx = left ? node_x() + 97.0f : node_x() + 207.0f;
    reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_DRAW_STATE));
    reg(R_A1) = kit::sext16(tr(fx));
    reg(R_A2) = tr(node_y() + 155.0f);
  }
  KIT_CALL_NOADDR(7, dl_draw_button_focus);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7e678 dl_draw_labelled_button
constexpr kit::frame_layout DL_DRAW_LABELLED_BUTTON_FRAME{
    ONE_FRAME, {{R_RA, ONE_RA}, {R_S0, ONE_S0}, {R_S1, ONE_S1}, {kit::float_reg(20), ONE_F20},
                {kit::float_reg(21), ONE_F21}}};
KIT_BODY(dl_draw_labelled_button) {
  KIT_BEGIN(dl_draw_labelled_button);
  KIT_FRAME_OPEN(DL_DRAW_LABELLED_BUTTON_FRAME);
  reg(R_S0) = reg(R_A0);
  freg(21) = freg(12);
  freg(20) = freg(13);
  reg(R_A0) = tr(freg(21) + node_x());
  reg(R_A1) = tr(node_y() + freg(20));
  KIT_CALL_NOADDR(1, dl_draw_button);
  LABEL_MEASURE(2, 8, 1);
  label_args(label_offset(reg(R_V0)) + (node_x() + freg(21)), (node_y() + freg(20)) + 7.0f);
  KIT_CALL_NOADDR(3, dl_draw_text_utf8);
  reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_DRAW_STATE));
  reg(R_A1) = tr(node_x() + freg(21));
  reg(R_A2) = tr(node_y() + freg(20));
  KIT_CALL_NOADDR(4, dl_draw_button_focus);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7e790 dl_draw_ok_button
KIT_BODY(dl_draw_ok_button) {
  KIT_ENTER(dl_draw_ok_button);
  freg(12) = 150.0f;
  freg(13) = 155.0f;
  KIT_TAIL(dl_draw_labelled_button);
}

}  // namespace game::download_task
