// The point shop's list panel: the top page's rows with the cursor (state 1), the six-step slide of
// the cursor row into the heading slot and back (states 2 and 3), or the heading alone.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_layout.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

// The panel's 128-byte frame: the saved registers, the slide's precomputed words, the layout copy.
constexpr u32 FRAME = 128, SAVE_F20 = 16, SAVE_F21 = 20, SAVE_S0 = 24, SAVE_FP = 56, SAVE_RA = 60;
constexpr u32 SLID_TEXT_X = 64, SLID_X = 68, TEXT_Y = 72, HEAD_WIDEN = 76, HEAD_Y = 80, HEAD_SHIFT = 84, PITCH = 88,
              ROW_TEXT_X = 92, BAR_H = 96, LAYOUT = 100;
constexpr u32 STEPS = 6;
constexpr u32 TEXT_SIZE = 14;
constexpr u32 CURSOR_DX = 12, CURSOR_GREEN = 192, CURSOR_BLUE = 64, CURSOR_SPRITE = 142;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 layout(u32 field) { return psp_load_u16(reg(R_SP) + LAYOUT + field); }
u32 frame_word(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }
u32 state_s8(u32 field) { return kit::sext8(psp_load_u8(reg(R_S5) + field)); }
f32 to_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
void msg_args(u32 id_address) {
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(id_address);
}
// ui_capped_bar_draw's arguments: a row bar.
void bar_args(u32 x, u32 y, u32 width, u32 height) {
  reg(R_A0) = menu_context();
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = width;
  reg(R_T0) = height;
}
// text_printf's arguments: the row format with the text in `r`.
void text_args(u32 x, u32 y, int r) {
  reg(R_T0) = reg(r);
  reg(R_A0) = text_system();
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = LIST_MENU_ROW_FORMAT;
}

}  // namespace

// 0x09a66590 list_menu_panel_draw: a0 the ListMenuState; the rows of the top page by the state.
// 128-byte frame: f20 +16, f21 +20, s0..s7 +24..+52, fp +56, ra +60, the slide's words +64..+96,
// the layout copy +100. Its loops and branch targets are entries of their own with the registers
// each names; s5 holds the state throughout.
constexpr kit::frame_layout LIST_MENU_PANEL_DRAW_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_FP, SAVE_FP}, {R_S0, SAVE_S0}, {R_S1, SAVE_S0 + 4}, {R_S2, SAVE_S0 + 8},
            {R_S3, SAVE_S0 + 12}, {R_S4, SAVE_S0 + 16}, {R_S5, SAVE_S0 + 20}, {R_S6, SAVE_S0 + 24},
            {R_S7, SAVE_S0 + 28}, {kit::float_reg(21), SAVE_F21}, {kit::float_reg(20), SAVE_F20}}};
KIT_ENTRIES(list_menu_panel_draw, inner(0x09a665d8), inner(0x09a66688), inner(0x09a666f8), inner(0x09a66744),
            inner(0x09a66748), inner(0x09a667f8), inner(0x09a66a70), inner(0x09a66acc), inner(0x09a66ad0));
KIT_BODY(list_menu_panel_draw) {
  KIT_BEGIN(list_menu_panel_draw);
  KIT_FRAME_OPEN(LIST_MENU_PANEL_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = 7;
  reg(R_A1) = reg(R_SP) + LAYOUT;
  reg(R_A2) = LIST_MENU_LAYOUT;
  KIT_LABEL(0x09a665d8);  // list_menu_panel_copy_loop: a0 pairs left, a1 to, a2 from
  do {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
  } while (kit::slt(0, reg(R_A0)));
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_302);
  reg(R_A0) = state_s8(LIST_MENU_STATE_STATE);
  reg(R_V1) = 2;
  if (reg(R_A0) == 3) goto slide_setup;
  if (reg(R_A0) == 2) goto slide_mode2;
  if (reg(R_A0) != 1) goto heading;

  // State 1: the rows in place, then the cursor.
  reg(R_S0) = layout(LIST_MENU_LAYOUT_LIST_Y);
  reg(R_S1) = layout(LIST_MENU_LAYOUT_BAR_H);
  reg(R_S6) = layout(LIST_MENU_LAYOUT_BAR_W);
  reg(R_S7) = layout(LIST_MENU_LAYOUT_ROW_PITCH);
  reg(R_FP) = kit::add(reg(R_S0), layout(LIST_MENU_LAYOUT_TEXT_DY));
  psp_store_u32(reg(R_SP) + ROW_TEXT_X, kit::add(layout(LIST_MENU_LAYOUT_LIST_X), layout(LIST_MENU_LAYOUT_TEXT_DX)));
  reg(R_S4) = 0;
  reg(R_S3) = 0;
  reg(R_S2) = LIST_MENU_ROW_MSG_IDS;
  if (kit::slt(state_s8(LIST_MENU_STATE_TOP_ROW_COUNT), 1)) goto cursor;
  KIT_LABEL(0x09a66688);  // list_menu_panel_rows_loop: s4 the row, s3 its offset, s2 its message id
rows:
  bar_args(layout(LIST_MENU_LAYOUT_LIST_X), kit::add(reg(R_S0), reg(R_S3)) & 0xFFFF, reg(R_S6), reg(R_S1));
  KIT_CALL_NOADDR(3, eboot::ui_capped_bar_draw);
  msg_args(reg(R_S2));
  KIT_CALL_NOADDR(4, lobby_msg_text);
  text_args(kit::sext16(frame_word(ROW_TEXT_X)), kit::sext16(kit::add(reg(R_S3), reg(R_FP))), R_V0);
  KIT_CALL_NOADDR(5, eboot::text_printf);
  reg(R_S3) = kit::add(reg(R_S3), reg(R_S7));
  reg(R_S2) = kit::add(reg(R_S2), 2);
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (kit::slt(reg(R_S4), state_s8(LIST_MENU_STATE_TOP_ROW_COUNT))) goto rows;
  KIT_LABEL(0x09a666f8);  // list_menu_panel_cursor_draw: left of the cursor row, its y without list_y
cursor:
  reg(R_A0) = menu_context();
  reg(R_A1) = kit::sub(layout(LIST_MENU_LAYOUT_LIST_X), CURSOR_DX) & 0xFFFF;
  reg(R_A2) = kit::mul(kit::add(state_s8(LIST_MENU_STATE_TOP_CURSOR), 1), layout(LIST_MENU_LAYOUT_ROW_PITCH)) & 0xFFFF;
  reg(R_A3) = 0;
  reg(R_T0) = CURSOR_GREEN;
  reg(R_T1) = CURSOR_BLUE;
  reg(R_T2) = CURSOR_SPRITE;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(6, eboot::ui_sprite_draw_rgb_flip);
  KIT_FRAME_RELOAD_RA();
  goto epilogue;

  KIT_LABEL(0x09a66744);  // list_menu_panel_mode2_entry: a0 the state
slide_mode2:
  reg(R_V1) = 2;
  KIT_LABEL(0x09a66748);  // list_menu_panel_slide_setup: a0 the state, v1 = 2
slide_setup:
  {
    const u32 counter = kit::sext16(psp_load_u16(reg(R_S5) + LIST_MENU_STATE_TRANSITION_COUNTER));
    const u32 step = reg(R_A0) == reg(R_V1) ? kit::trunc_w(static_cast<f32>(STEPS) - to_float(counter)) : counter;
    reg(R_S7) = kit::sext16(step);
  }
  if (kit::slt(state_s8(LIST_MENU_STATE_TOP_ROW_COUNT), 1)) goto leave;
  {
    const u32 sp = reg(R_SP);
    const u32 slid = kit::add(layout(LIST_MENU_LAYOUT_LIST_X), kit::mul(layout(LIST_MENU_LAYOUT_SLIDE_DX), reg(R_S7)));
    psp_store_u32(sp + SLID_TEXT_X, kit::add(slid, layout(LIST_MENU_LAYOUT_TEXT_DX)));
    psp_store_u32(sp + SLID_X, slid);
    psp_store_u32(sp + TEXT_Y, kit::add(layout(LIST_MENU_LAYOUT_LIST_Y), layout(LIST_MENU_LAYOUT_TEXT_DY)));
    psp_store_u32(sp + HEAD_WIDEN, kit::sub(layout(LIST_MENU_LAYOUT_HEAD_W), layout(LIST_MENU_LAYOUT_BAR_W)));
    psp_store_u32(sp + HEAD_Y, layout(LIST_MENU_LAYOUT_HEAD_Y));
    psp_store_u32(sp + HEAD_SHIFT, kit::sub(layout(LIST_MENU_LAYOUT_HEAD_X), layout(LIST_MENU_LAYOUT_LIST_X)));
    psp_store_u32(sp + PITCH, layout(LIST_MENU_LAYOUT_ROW_PITCH));
    psp_store_u16(sp + BAR_H, layout(LIST_MENU_LAYOUT_BAR_H));
  }
  reg(R_S1) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = LIST_MENU_ROW_MSG_IDS;
  reg(R_S0) = layout(LIST_MENU_LAYOUT_TEXT_DX);
  reg(R_S2) = layout(LIST_MENU_LAYOUT_BAR_W);
  reg(R_FP) = layout(LIST_MENU_LAYOUT_LIST_Y);
  KIT_LABEL(0x09a667f8);  // list_menu_panel_slide_loop: s1 the row, s3 its offset, s4 its message id, s7 the step
slide_rows:
  msg_args(reg(R_S4));
  KIT_CALL_NOADDR(7, lobby_msg_text);
  reg(R_S6) = reg(R_V0);  // the text
  if (reg(R_S1) == state_s8(LIST_MENU_STATE_TOP_CURSOR)) {
    // The cursor row moves toward the heading slot: f20 its y offset, f21 its bar's x.
    {
      const f32 step = to_float(reg(R_S7));
      const u32 y0 = kit::add(reg(R_FP), reg(R_S3));
      guest_regs.f[20] = step * (to_float(kit::sub(frame_word(HEAD_Y), y0)) / static_cast<f32>(STEPS));
      guest_regs.f[21] = (to_float(frame_word(HEAD_SHIFT)) / static_cast<f32>(STEPS)) * step +
                         to_float(layout(LIST_MENU_LAYOUT_LIST_X));
      bar_args(kit::trunc_w(guest_regs.f[21]), kit::trunc_w(to_float(y0) + guest_regs.f[20]),
               kit::trunc_w((to_float(frame_word(HEAD_WIDEN)) / static_cast<f32>(STEPS)) * step + to_float(reg(R_S2))),
               psp_load_u16(reg(R_SP) + BAR_H));
    }
    KIT_CALL_NOADDR(8, eboot::ui_capped_bar_draw);
    text_args(kit::trunc_w(to_float(reg(R_S0)) + guest_regs.f[21]),
              kit::trunc_w(to_float(kit::add(frame_word(TEXT_Y), reg(R_S3))) + guest_regs.f[20]), R_S6);
    KIT_CALL_NOADDR(9, eboot::text_printf);
  } else {
    bar_args(frame_word(SLID_X) & 0xFFFF, kit::add(reg(R_FP), reg(R_S3)) & 0xFFFF, reg(R_S2), psp_load_u16(reg(R_SP) + BAR_H));
    KIT_CALL_NOADDR(10, eboot::ui_capped_bar_draw);
    text_args(kit::sext16(frame_word(SLID_TEXT_X)), kit::sext16(kit::add(frame_word(TEXT_Y), reg(R_S3))), R_S6);
    KIT_CALL_NOADDR(11, eboot::text_printf);
  }
  reg(R_S3) = kit::add(reg(R_S3), frame_word(PITCH));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S4) = kit::add(reg(R_S4), 2);
  if (kit::slt(reg(R_S1), state_s8(LIST_MENU_STATE_TOP_ROW_COUNT))) goto slide_rows;
  goto leave;

  KIT_LABEL(0x09a66a70);  // list_menu_panel_heading_draw: the cursor row alone in the heading slot
heading:
  bar_args(layout(LIST_MENU_LAYOUT_HEAD_X), layout(LIST_MENU_LAYOUT_HEAD_Y), layout(LIST_MENU_LAYOUT_HEAD_W),
           layout(LIST_MENU_LAYOUT_HEAD_H));
  KIT_CALL_NOADDR(12, eboot::ui_capped_bar_draw);
  msg_args(kit::add(LIST_MENU_ROW_MSG_IDS, kit::mul(state_s8(LIST_MENU_STATE_TOP_CURSOR), 2)));
  KIT_CALL_NOADDR(13, lobby_msg_text);
  text_args(kit::sext16(layout(LIST_MENU_LAYOUT_HEAD_TEXT_X)), kit::sext16(layout(LIST_MENU_LAYOUT_HEAD_TEXT_Y)), R_V0);
  KIT_CALL(0x09a66ac4, eboot::text_printf);  // returns into list_menu_panel_return
  // 0x09a66acc list_menu_panel_return
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a66ad0);  // list_menu_panel_epilogue: ra already loaded
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
