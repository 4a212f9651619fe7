// Two marks of the lobby's table pages: the pulsing highlight sprite around the cell under the
// cursor, and the page indicator (the page number and the page count between two arrows). They
// only queue drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 HIGHLIGHT_SPRITE = 73, LEFT_ARROW = 54, RIGHT_ARROW = 55, PULSE_BAR_LENGTH = 101;
constexpr u32 PAGE_ROW_SIZE = 20;  // a UiListPanel's first 20 bytes, the text line request
constexpr u32 COLOUR = 0;  // frame offset of the arrows' four colour bytes

u32 page_row() { return kit::add(TABLE_PAGE_ROWS, kit::mul(PAGE_ROW_SIZE, reg(R_S0))); }
u32 row_x() { return psp_load_u16(page_row() + UI_LIST_PANEL_TEXT_X); }
u32 row_y() { return psp_load_u16(page_row() + UI_LIST_PANEL_FIRST_LINE); }

}  // namespace

// 0x09aedfa8 ui_pulse_sprite_draw: a0 x, a1 y, a2 width, a3 height, t0 alpha. The colour turns once
// every 32 frames. A 24-byte frame: the sprite call's stacked alpha +0 and sprite +4, ra +16.
constexpr kit::frame_layout UI_PULSE_SPRITE_DRAW_FRAME{24, {{R_RA, 16}}};
KIT_ENTRIES(ui_pulse_sprite_draw, resume(0x09aedffc));
KIT_BODY(ui_pulse_sprite_draw) {
  KIT_BEGIN(ui_pulse_sprite_draw);
  KIT_FRAME_OPEN(UI_PULSE_SPRITE_DRAW_FRAME);
  {
    const u32 angle = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 31) << 11;
    psp_store_u32(reg(R_SP), reg(R_T0));
    psp_store_u32(reg(R_SP) + 4, HIGHLIGHT_SPRITE);
    reg(R_T0) = kit::sext16(reg(R_A3));
    reg(R_A3) = kit::sext16(reg(R_A2));
    reg(R_A2) = reg(R_A1) & 0xFFFF;
    reg(R_A1) = reg(R_A0) & 0xFFFF;
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_T1) = eboot::pulse::pulsed_byte(140, 108.0f, angle);
    reg(R_T2) = eboot::pulse::pulsed_byte(0xF8, 6.0f, angle);  // 6 sin - 8
    reg(R_T3) = eboot::pulse::pulsed_byte(214, 38.0f, angle);
  }
  KIT_CALL(0x09aedff4, eboot::ui_sprite_draw_rgb_stackidx);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aee0d0 page_indicator_draw: a0 the page row (the layout), a1 the page, a2 the text colour
// attribute, a3 the alpha. Nothing is drawn below two pages. A 40-byte frame: the arrows' colour
// +0, s0 (the row) +16, s1 (the page) +20, s2 (the colour attribute) +24, s3 (the alpha) +28,
// s4 (the page count) +32, ra +36.
constexpr kit::frame_layout PAGE_INDICATOR_DRAW_FRAME{
    40, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(page_indicator_draw, resume(0x09aee108), resume(0x09aee144), resume(0x09aee1bc), resume(0x09aee21c),
            resume(0x09aee228), resume(0x09aee25c));
KIT_BODY(page_indicator_draw) {
  KIT_BEGIN(page_indicator_draw);
  KIT_FRAME_OPEN(PAGE_INDICATOR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL(0x09aee100, eboot::equip_box_page_count);
  reg(R_S4) = reg(R_V0);
  if (kit::as_signed(kit::sext16(reg(R_S4))) < 2) goto leave;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = page_row();
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09aee13c, eboot::ui_text_line_draw);
  for (u32 c = 0; c < 3; ++c) psp_store_u8(reg(R_SP) + COLOUR + c, psp_load_u8(TABLE_PAGE_ARROW_COLOUR + c));
  psp_store_u8(reg(R_SP) + COLOUR + 3, reg(R_S3));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(row_x(), 18) & 0xFFFF;
  reg(R_A2) = kit::sub(row_y(), 2) & 0xFFFF;
  reg(R_A3) = reg(R_SP) + COLOUR;
  reg(R_T0) = LEFT_ARROW;
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw_rgba_ref);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(row_x(), 78) & 0xFFFF;
  reg(R_A2) = kit::sub(row_y(), 2) & 0xFFFF;
  reg(R_A3) = reg(R_SP) + COLOUR;
  reg(R_T0) = RIGHT_ARROW;
  KIT_CALL(0x09aee1b4, eboot::ui_sprite_draw_rgba_ref);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = row_x();
  reg(R_A2) = kit::sub(row_y(), 2) & 0xFFFF;
  reg(R_A3) = PULSE_BAR_LENGTH;
  reg(R_T0) = reg(R_S3);
  KIT_CALL(0x09aee214, eboot::ui_highlight_bar_pulse_draw);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL(0x09aee220, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(kit::add(row_x(), 40));
  reg(R_A2) = kit::sext16(row_y());
  reg(R_A3) = TABLE_PAGE_NUMBER_FORMAT;
  reg(R_T0) = kit::add(reg(R_S1), 1);
  reg(R_T1) = reg(R_S4);
  KIT_CALL(0x09aee254, eboot::text_printf);

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
