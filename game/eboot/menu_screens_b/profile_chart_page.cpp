// Page 1 of the lobby profile viewer: eleven bars of a ProfileRecord's values against a scale
// whose maximum the viewer's step picks, with grid lines, a step indicator, shadowed values and
// coloured icons. Its texts come from the lobby task overlay.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CHART_BOTTOM = 239;
constexpr u32 CHART_HEIGHT = 140;

// The frame: the stack word +0, the colour copy +16 (11 words), the scale copy +60 (4 words).
constexpr u32 FRAME_COLOURS = 16;
constexpr u32 FRAME_SCALES = 60;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 window_byte(u32 field) { return kit::sext8(psp_load_u8(reg(R_S0) + field)); }
u32 scale(u32 step) { return psp_load_u32(reg(R_SP) + FRAME_SCALES + 4 * step); }
// v x 140 / the maximum, unsigned, kept to 16 bits.
u32 scaled(u32 v) {
  kit::divu(kit::mul(v, CHART_HEIGHT), reg(R_S4));
  return guest_regs.lo & 0xFFFF;
}

}  // namespace

// A red rule 410 wide at y and its value printed at (20, y - 4).
#define CHART_LINE(N, y, value)        \
  reg(R_A0) = menu_context();          \
  reg(R_A1) = 50;                      \
  reg(R_A2) = (y);                     \
  reg(R_A3) = 410;                     \
  reg(R_T0) = 1;                       \
  reg(R_T1) = 255;                     \
  reg(R_T2) = 0;                       \
  reg(R_T3) = 0;                       \
  KIT_CALL_NOADDR(N##0, ui_fill_rect); \
  KIT_CALL_NOADDR_WITH(N##1, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 20, kit::sub(y, 4), ROW_VALUE_FORMAT, value)

// 0x088f7108 profile_page_chart_draw: a0 the LobbyListWindow, a1 the ProfileRecord, a2 the box
// style index. The caption, the step indicator while there is more than one step, the chart box,
// the top line at the maximum, the grid lines of the lower steps (the loop head 0x088f73ec, s3
// the step) and the eleven bars (set up at 0x088f7488, the loop head 0x088f7498, s3 the bar).
// 112-byte frame: the stack word +0, the colour and scale copies +16 and +60, s0 +80 (a0), s1
// +84 (a1), s2 +88 (a2), s3 +92, s4 +96 (the maximum), ra +100.
constexpr kit::frame_layout PROFILE_PAGE_CHART_DRAW_FRAME{
    112, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_RA, 100}}};
KIT_ENTRIES(profile_page_chart_draw, inner(0x088f73ec), inner(0x088f7488), inner(0x088f7498));
KIT_BODY(profile_page_chart_draw) {
  KIT_BEGIN(profile_page_chart_draw);
  KIT_FRAME_OPEN(PROFILE_PAGE_CHART_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (u32 k = 0; k < RECORD_SHEET_CHART_VALUES; ++k) psp_store_u32(reg(R_SP) + FRAME_COLOURS + 4 * k, psp_load_u32(PROFILE_CHART_PAGE_COLOURS + 4 * k));
  for (u32 k = 0; k < 4; ++k) psp_store_u32(reg(R_SP) + FRAME_SCALES + 4 * k, psp_load_u32(PROFILE_CHART_PAGE_SCALES + 4 * k));
  reg(R_S4) = scale(window_byte(LOBBY_LIST_WINDOW_CURSOR));
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 13);
  reg(R_A0) = text_system();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  KIT_CALL_NOADDR_WITH(3, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(PROFILE_CHART_PAGE_MSG_CAPTION);
  KIT_CALL_NOADDR(5, lobby_task::lobby_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = 154;
  reg(R_A2) = 17;
  reg(R_T0) = 14;
  reg(R_T1) = 16;
  KIT_CALL_NOADDR(6, ui_text_block_centred_draw);
  KIT_CALL_NOADDR_WITH(7, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  if (window_byte(LOBBY_LIST_WINDOW_CHART_STEPS) != 0) {
    KIT_CALL_NOADDR_WITH(8, ui_text_box_draw, menu_context(), 336, 46, 128, 24, 255, psp_load_u32(SHEET_THEME_BOXES + 4 * reg(R_S2)));
    reg(R_A0) = menu_context();
    reg(R_A1) = 342;
    reg(R_A2) = 50;
    reg(R_A3) = 53;
    KIT_CALL_NOADDR(9, ui_sprite_draw);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(PAGE_PROMPT_MSG_ID);
    KIT_CALL_NOADDR(10, lobby_task::lobby_msg_text);
    reg(R_A3) = reg(R_V0);
    reg(R_A1) = 362;
    reg(R_A2) = 52;
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(11, text_printf);
    reg(R_T1) = kit::add(window_byte(LOBBY_LIST_WINDOW_CHART_STEPS), 1);
    KIT_CALL_NOADDR_WITH(12, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 436, 52, SHEET_PAGE_COUNTER_FORMAT, kit::add(window_byte(LOBBY_LIST_WINDOW_CURSOR), 1));
  }
  KIT_CALL_NOADDR_WITH(13, ui_text_box_draw, menu_context(), 16, 76, 448, 168, 255, psp_load_u32(SHEET_THEME_BOXES + 4 * reg(R_S2)));
  KIT_CALL_NOADDR_WITH(14, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 12);
  CHART_LINE(15, 99, reg(R_S4));
  reg(R_S3) = 0;
  KIT_LABEL(0x088f73ec);  // a grid line of a lower step
  for (; kit::as_signed(reg(R_S3)) < kit::as_signed(window_byte(LOBBY_LIST_WINDOW_CURSOR));
       reg(R_S3) = reg(R_S3) + 1) {
    if ((kit::sub(CHART_BOTTOM, scaled(scale(reg(R_S3)))) & 0xFFFF) < 229) {
      CHART_LINE(16, kit::sub(CHART_BOTTOM, scaled(scale(reg(R_S3)))) & 0xFFFF, scale(reg(R_S3)));
    }
  }
  KIT_LABEL(0x088f7488);  // the bars
  reg(R_S3) = 0;
  KIT_LABEL(0x088f7498);  // a bar
  for (; reg(R_S3) < RECORD_SHEET_CHART_VALUES; reg(R_S3) = reg(R_S3) + 1) {
    {
      const u32 v = psp_load_u16(reg(R_S1) + RECORD_SHEET_CHART + 2 * reg(R_S3));
      const u32 colour = psp_load_u32(reg(R_SP) + FRAME_COLOURS + 4 * reg(R_S3));
      const u32 label_x = kit::add(56, kit::mul(37, psp_load_u32(PROFILE_CHART_PAGE_COLUMNS + 8 * reg(R_S3)))) & 0xFFFF;
      const u32 h = v <= reg(R_S4) ? scaled(v) : 160;
      reg(R_A2) = v <= reg(R_S4) ? kit::sub(CHART_BOTTOM, h) & 0xFFFF : 79;
      reg(R_A0) = menu_context();
      reg(R_A1) = kit::add(label_x, kit::mul(2, window_byte(LOBBY_LIST_WINDOW_CURSOR))) & 0xFFFF;
      reg(R_A3) = kit::sub(24, kit::mul(4, window_byte(LOBBY_LIST_WINDOW_CURSOR))) & 0xFFFF;
      reg(R_T0) = h;
      reg(R_T1) = (colour >> 16) & 0xFF;
      reg(R_T2) = (colour >> 8) & 0xFF;
      reg(R_T3) = colour & 0xFF;
    }
    KIT_CALL_NOADDR(17, ui_fill_rect);
    {
      const u32 colour = psp_load_u32(reg(R_SP) + FRAME_COLOURS + 4 * reg(R_S3));
      const u32 label_x = kit::add(56, kit::mul(37, psp_load_u32(PROFILE_CHART_PAGE_COLUMNS + 8 * reg(R_S3)))) & 0xFFFF;
      psp_store_u32(reg(R_SP), psp_load_u32(PROFILE_CHART_PAGE_COLUMNS + 8 * reg(R_S3) + 4));
      reg(R_A0) = menu_context();
      reg(R_A1) = kit::add(label_x, 4);
      reg(R_A2) = 246;
      reg(R_A3) = 16;
      reg(R_T0) = 16;
      reg(R_T1) = (colour >> 16) & 0xFF;
      reg(R_T2) = (colour >> 8) & 0xFF;
      reg(R_T3) = colour & 0xFF;
    }
    KIT_CALL_NOADDR(18, ui_sprite_draw_rgb);
    KIT_CALL_NOADDR_WITH(19, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 1);
    {
      const u32 v = psp_load_u16(reg(R_S1) + RECORD_SHEET_CHART + 2 * reg(R_S3));
      const u32 label_x = kit::add(56, kit::mul(37, psp_load_u32(PROFILE_CHART_PAGE_COLUMNS + 8 * reg(R_S3)))) & 0xFFFF;
      const u32 label_y = v <= reg(R_S4) ? kit::sub(kit::sub(CHART_BOTTOM, scaled(v)), 14) & 0xFFFF : 80;
      reg(R_T0) = v;
      reg(R_A3) = ROW_VALUE_FORMAT;
      reg(R_A1) = kit::add(label_x, 1);
      reg(R_A2) = kit::add(label_y, 1);
      reg(R_A0) = text_system();
    }
    KIT_CALL_NOADDR(20, text_printf);
    KIT_CALL_NOADDR_WITH(21, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    {
      const u32 v = psp_load_u16(reg(R_S1) + RECORD_SHEET_CHART + 2 * reg(R_S3));
      const u32 label_x = kit::add(56, kit::mul(37, psp_load_u32(PROFILE_CHART_PAGE_COLUMNS + 8 * reg(R_S3)))) & 0xFFFF;
      const u32 label_y = v <= reg(R_S4) ? kit::sub(kit::sub(CHART_BOTTOM, scaled(v)), 14) & 0xFFFF : 80;
      reg(R_T0) = v;
      reg(R_A3) = ROW_VALUE_FORMAT;
      reg(R_A1) = label_x;
      reg(R_A2) = label_y;
      reg(R_A0) = text_system();
    }
    KIT_CALL_NOADDR(22, text_printf);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CHART_LINE

}  // namespace game::eboot
