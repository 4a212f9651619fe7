// The six-choice screen: two messages, the line naming the focused element, six wide buttons
// labelled from the choice slots, the hint row and the focus button over the chosen cell. The
// cells half has an entry of its own that the first half runs into. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/screen_skeleton.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::tr;
using namespace screen_skeleton;

namespace {

// The 112-byte frame: the sprite's stack arguments at +0 and +4, the 48-byte label buffer at +64.
// s4 = the node, s2 = the cell, s3 = the cell
// counter, s0 = a cell text's offset; f20 = the name line's half margin, f21 = its message's
// width.
constexpr kit::frame_layout SELECT_FRAME{112, {{R_RA, 60}, {R_S0, 40}, {R_S1, 44}, {R_S2, 48}, {R_S3, 52},
                                                     {R_S4, 56}, {kit::float_reg(20), 32}, {kit::float_reg(21), 36}}};
constexpr u32 SELECT_LABEL = 64;
constexpr u32 LABEL_SIZE = 48, COPY_AREA = 256;
constexpr u32 CELLS = 6;

u32 label_buffer() { return kit::add(reg(R_SP), SELECT_LABEL); }
f32 width(u32 cols, u32 size) { return static_cast<f32>(kit::as_signed(kit::mul(size, cols)) / 2); }
f32 column_x(u32 col) { return static_cast<f32>(kit::as_signed(kit::mul(240, col))) + (node_x(reg(R_S4)) - 1.0f); }
f32 hint_base() { return (node_y(reg(R_S4)) + 185.0f) + 7.0f; }

}  // namespace

// 0x09a7f9c8 dl_screen_select_15: a0 the node. The window, the messages and the name line, then
// from 0x09a7fcd4 (dl_screen_select_15_cells, s2 = s3 = 0) the six cells, the hint row, the
// focus button, the text state's reset and the return through the 112-byte frame.
KIT_ENTRIES(dl_screen_select_15, inner(0x09a7fcd4));
KIT_BODY(dl_screen_select_15) {
  KIT_BEGIN(dl_screen_select_15);
  KIT_FRAME_OPEN(SELECT_FRAME);
  reg(R_S4) = reg(R_A0);
  {
    const u32 m = psp_load_u32(DL_TEXT_LANGUAGE);
    const bool tall = m == 2 || m == 3 || m == 5;
    freg(12) = node_x(reg(R_S4)) - 4.0f;
    freg(13) = tall ? node_y(reg(R_S4)) - 14.0f : node_y(reg(R_S4));
    freg(14) = (node_w(reg(R_S4)) + node_x(reg(R_S4))) + 4.0f;
    freg(15) = tall ? (node_h(reg(R_S4)) + node_y(reg(R_S4))) + 10.0f : node_h(reg(R_S4)) + node_y(reg(R_S4));
  }
  KIT_CALL_NOADDR(1, dl_draw_window_frame);
  // The focused element's label, copied in a scratch area below the frame and cut to the
  // buffer's 47 bytes and its terminating zero.
  kit::frame_open(COPY_AREA);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, dl_copy_focus_label);
  {
    const u32 from = reg(R_SP), to = kit::add(kit::add(reg(R_SP), COPY_AREA), SELECT_LABEL);
    u32 i = 0;
    for (; i < LABEL_SIZE - 1 && psp_load_u8(from + i) != 0; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
    psp_store_u8(to + i, 0);
  }
  kit::frame_close(COPY_AREA);
  SCREEN_MESSAGE(3, R_S4, 7, 15, WHITE, 4.0f);
  SCREEN_MESSAGE(4, R_S4, 7, 16, RED, 4.0f);
  // The name line: the first line of message (7, 17) and the label in yellow, centred together.
  reg(R_A0) = 7;
  reg(R_A1) = 17;
  KIT_CALL_NOADDR(5, dl_table_word_by_mode);
  reg(R_S1) = psp_load_u32(reg(R_V0));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(6, dl_text_display_width);
  freg(21) = width(reg(R_V0), 17);
  reg(R_A0) = label_buffer();
  KIT_CALL_NOADDR(7, dl_text_display_width);
  freg(20) = (node_w(reg(R_S4)) -
              static_cast<f32>(kit::as_signed(kit::add(kit::trunc_w(freg(21)), kit::as_signed(kit::mul(17, reg(R_V0))) / 2)))) /
             2.0f;
  text_args(WHITE, reg(R_S1), freg(20) + node_x(reg(R_S4)), (node_y(reg(R_S4)) + 59.0f) + 4.0f);
  KIT_CALL_NOADDR(8, dl_draw_text);
  text_args(YELLOW, label_buffer(), (node_x(reg(R_S4)) + freg(21)) + freg(20), (node_y(reg(R_S4)) + 59.0f) + 4.0f);
  KIT_CALL_NOADDR(9, dl_draw_text);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  KIT_LABEL(0x09a7fcd4);  // dl_screen_select_15_cells: the cells from s2 on
  for (;;) {
    reg(R_A0) = tr(column_x(reg(R_S2) / 3));
    reg(R_A1) = kit::add(120, kit::mul(32, reg(R_S2) % 3));
    reg(R_A2) = 240;
    KIT_CALL_NOADDR(101, dl_draw_wide_button);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(102, dl_choice_label_ptr);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(103, utf8_display_width);
    reg(R_S0) = static_cast<u32>(kit::as_signed(kit::sub(224, static_cast<u32>(kit::as_signed(kit::mul(16, reg(R_V0))) / 2))) / 2);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(104, dl_choice_label_ptr);
    text_args(WHITE, reg(R_V0),
              (static_cast<f32>(kit::as_signed(kit::mul(240, reg(R_S2) / 3))) + ((node_x(reg(R_S4)) - 1.0f) + 8.0f)) +
                  static_cast<f32>(kit::as_signed(reg(R_S0))),
              static_cast<f32>(kit::as_signed(kit::add(127, kit::mul(32, reg(R_S2) % 3)))), 0, 16);
    KIT_CALL_NOADDR(105, dl_draw_text_utf8);
    reg(R_S3) = kit::add(reg(R_S3), 1) & 0xFF;
    if (reg(R_S3) >= CELLS) break;
    reg(R_S2) = reg(R_S3);
  }
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(106, dl_pick_block_ptr);
  screen_draw::sprite_args(WHITE, reg(R_V0), 160, tr(hint_base()), 24, 24, 128, 0, 160, 32);
  KIT_CALL_NOADDR(107, dl_draw_sprite);
  text_args(WHITE, DL_SELECT_HINT, 192.0f, hint_base() + 3.0f, 1);
  KIT_CALL_NOADDR(108, dl_draw_text_utf8);
  reg(R_A0) = 7;
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(109, dl_table_word_by_mode);
  text_args(WHITE, psp_load_u32(reg(R_V0)), 209.0f, hint_base() + 3.0f, 1);
  KIT_CALL_NOADDR(110, dl_draw_text_utf8);
  {
    // The chosen cell, from 1; 0 lands above the first row.
    const s32 d = kit::as_signed(kit::sext8(kit::sub(psp_load_u8(psp_load_u32(DL_PAGE_UI_PTR) + DL_PAGE_UI_STATE_OPTION_LINE), 1)));
    reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S4) + DL_PROC_NODE_DRAW_STATE));
    reg(R_A1) = tr(column_x(static_cast<u32>(d / 3)));
    reg(R_A2) = kit::sext16(kit::add(120, kit::mul(32, static_cast<u32>(d % 3))));
    reg(R_A3) = 240;
  }
  KIT_CALL_NOADDR(111, dl_draw_wide_button_focus);
  KIT_CALL_NOADDR(112, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
