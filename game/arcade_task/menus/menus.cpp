// The arcade task's message menus: the pulsing cursor sprite, the framed rows of message texts
// and the reset of the menu context before a resident menu list. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

constexpr u32 CURSOR_SPRITE = 142;
constexpr u32 CURSOR_RED = 32, CURSOR_GREEN = 175, CURSOR_BLUE = 32, CURSOR_ALPHA = 240;
constexpr f32 CURSOR_PULSE = 48.0f;  // the green swing either way
constexpr u32 PULSE_PERIOD_MASK = 63, PULSE_STEP_SHIFT = 10;  // 64 frames a turn

constexpr u32 MENU_LAYER = 11, MENU_TEXT_LAYER = 2, TEXT_SIZE = 14;
constexpr u32 BAR_WIDTH = 138, BAR_HEIGHT = 24;
constexpr u32 TEXT_DX = 4, TEXT_DY = 5;
constexpr u32 CURSOR_DX = 12, CURSOR_DY = 4;

constexpr u32 RESET_ENTRY_KIND = 7, RESET_PAGE_STATE = 255;
constexpr u32 UI_FLAG_0x10 = 0x10;

}  // namespace

// 0x09a6b6b8 arcade_cursor_draw: a1 x, a2 y (low 16 bits each). The green of sprite 142 pulses
// with the frame counter, 64 frames a period. 32-byte frame, ra +12; the angle passes through
// +28 and the sine through +24 on their way through the vector unit.
constexpr kit::frame_layout ARCADE_CURSOR_DRAW_FRAME{32, {{R_RA, 12}}};
KIT_BODY(arcade_cursor_draw) {
  KIT_ENTER(arcade_cursor_draw);
  KIT_FRAME_OPEN(ARCADE_CURSOR_DRAW_FRAME);
  reg(R_V0) = psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FRAME_COUNTER));
  psp_store_u32(stack(28), kit::sll(reg(R_V0) & PULSE_PERIOD_MASK, PULSE_STEP_SHIFT));
  psp_store_float(stack(24), eboot::pulse::vfpu_sine(psp_load_u32(stack(28))));
  reg(R_T0) = (CURSOR_GREEN + kit::sext8(kit::trunc_w(CURSOR_PULSE * psp_load_float(stack(24))) & 0xFF)) & 0xFF;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) &= 0xFFFF;
  reg(R_A2) &= 0xFFFF;
  reg(R_A3) = CURSOR_RED;
  reg(R_T1) = CURSOR_BLUE;
  reg(R_T2) = CURSOR_ALPHA;
  reg(R_T3) = CURSOR_SPRITE;
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw_rgba);
  KIT_FRAME_RETURN();
}

// 0x09a6dc80 arcade_menu_list_draw: a0 the owner, a1 x, a2 y, a3 the row step, t0 the cursor
// row, t1 the row count, t2 the u16 message ids. 48-byte frame: ra +44, fp +40, s7..s0 +36..+8;
// s5 the owner, s4 x, s3 y, s6 the step, fp the cursor row, s7 the count, s2 the current id,
// s1 the row, s0 the row's offset. The row loop (0x09a6dd20) and the cursor (0x09a6dd84) run
// in the frame; the cursor is drawn whatever the count and the cursor row are.
constexpr kit::frame_layout ARCADE_MENU_LIST_DRAW_FRAME{
    48, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
         {R_S0, 8}}};
KIT_ENTRIES(arcade_menu_list_draw, inner(0x09a6dd20), inner(0x09a6dd84));
KIT_BODY(arcade_menu_list_draw) {
  KIT_BEGIN(arcade_menu_list_draw);
  KIT_FRAME_OPEN(ARCADE_MENU_LIST_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S6) = reg(R_A3);
  reg(R_FP) = reg(R_T0);
  reg(R_S7) = reg(R_T1);
  reg(R_S2) = reg(R_T2);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), MENU_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = MENU_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_pair);
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  if (kit::slt(0, reg(R_S7)) == 0) goto cursor;
  KIT_LABEL(0x09a6dd20);  // arcade_menu_list_rows
  do {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S4) & 0xFFFF;
    reg(R_A2) = kit::add(reg(R_S3), reg(R_S0)) & 0xFFFF;
    reg(R_A3) = BAR_WIDTH;
    reg(R_T0) = BAR_HEIGHT;
    KIT_CALL_NOADDR(5, eboot::ui_capped_bar_draw);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(6, arcade_msg_text);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(kit::add(reg(R_S4), TEXT_DX));
    reg(R_A2) = kit::sext16(kit::add(kit::add(reg(R_S3), reg(R_S0)), TEXT_DY));
    KIT_CALL_NOADDR(7, eboot::text_printf);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), 2);
    reg(R_S0) = kit::add(reg(R_S0), reg(R_S6));
  } while (kit::slt(reg(R_S1), reg(R_S7)) != 0);
  KIT_LABEL(0x09a6dd84);  // arcade_menu_list_cursor
cursor:
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = kit::sext16(kit::sub(reg(R_S4), CURSOR_DX));
  reg(R_A2) = kit::sext16(kit::add(kit::add(reg(R_S3), CURSOR_DY), kit::mul(reg(R_S6), reg(R_FP))));
  KIT_CALL_NOADDR(8, arcade_cursor_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6ddd8 arcade_menu_context_reset: the menu context's fields as a resident menu list
// expects them; the context pointer is read afresh for each store.
KIT_BODY(arcade_menu_context_reset) {
  KIT_ENTER(arcade_menu_context_reset);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_ENTRY_KIND), RESET_ENTRY_KIND);
  psp_store_u16(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_ENTRY_CODE), 0);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DIALOG_DETAIL), 0);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_POUCH_CURSOR), 0);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_PAGE_STATE_C), RESET_PAGE_STATE);
  reg(R_V1) = kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_UI_FLAGS);
  psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) & ~UI_FLAG_0x10);
  KIT_RETURN();
}

}  // namespace game::arcade_task
