// The lobby menu window's drawing: its frame with the title and the six mode rows, the panel of
// the current step and mode with the served visitor's card, the help window and the footer.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_list_panel_template.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The window's 20-byte layout template in this overlay's data, and the two values it takes for
// languages 3..5.
constexpr u32 TEMPLATE_WIDE_X = 335;
constexpr u32 TEMPLATE_WIDE_OFFSET = 17;
constexpr u32 TEMPLATE_BYTES = 20;
constexpr u32 DIMMED = 0x80808080;
// The laid-out record: the rows' x (+12), first y (+14) and step (+16).
constexpr u32 LAID_ROW_X = 12;
constexpr u32 LAID_ROW_Y = 14;
constexpr u32 LAID_ROW_STEP = 16;
// The title's message id and format, and the rows' message ids.
constexpr u32 ROWS = 6;
constexpr u32 ROW_REFUSED = 9;
constexpr u32 WINDOW_LAYER = 10;
constexpr u32 HIDE_WINDOW = 0x01;
// The first visitor of each picker page.
constexpr u32 CARD_REQUEST = 16;

// The frame of lobby_menu_draw: the template's copy +16, the laid-out record +40, the title
// +64, the six row attributes +112, s0 +120 .. s4 +136, ra +140.
constexpr u32 DRAW_FRAME = 144;
constexpr u32 COPY_AT = 16;
constexpr u32 LAID_AT = 40;
constexpr u32 TITLE_AT = 64;
constexpr u32 ATTRS_AT = 112;

u32 menu_u8(u32 field) { return psp_load_u8(reg(R_S0) + field); }

}  // namespace

// 0x09c235f0 lobby_menu_draw: a0 the LobbyMenuRecord. The window (unless display bit 0x01 hides
// it): the template dimmed from step 2 on, the title, and the six mode rows, refused ones in
// attribute 9; then the tail 0x09c23848: the mode panel, the help window and the footer. The row
// loop at 0x09c237f8 keeps i in s1, x in s2, y in s3.
constexpr kit::frame_layout LOBBY_MENU_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, 140}, {R_S4, 136}, {R_S3, 132}, {R_S2, 128}, {R_S1, 124}, {R_S0, 120}}};
KIT_ENTRIES(lobby_menu_draw, inner(0x09c237f8), inner(0x09c23848));
KIT_BODY(lobby_menu_draw) {
  KIT_BEGIN(lobby_menu_draw);
  KIT_FRAME_OPEN(LOBBY_MENU_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  if (reg(R_V1) == 3 || reg(R_V1) == 4 || reg(R_V1) == 5) {
    psp_store_u16(WINDOW_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X, TEMPLATE_WIDE_X);
    psp_store_u16(WINDOW_TEMPLATE + UI_LIST_PANEL_TEMPLATE_WIDTH_UNITS, TEMPLATE_WIDE_OFFSET);
  }
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, WINDOW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  if ((menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) & HIDE_WINDOW) != 0) goto tail;
  for (u32 i = 0; i < ROWS; ++i) psp_store_u8(reg(R_SP) + ATTRS_AT + i, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, visitor_storage_status);
  if (reg(R_V0) == 0) {
    for (u32 i = 0; i < ROWS; ++i) psp_store_u8(reg(R_SP) + ATTRS_AT + i, ROW_REFUSED);
  } else if (reg(R_V0) == 1) {
    psp_store_u8(reg(R_SP) + ATTRS_AT + ROWS - 1, ROW_REFUSED);
  }
  for (u32 b = 0; b < TEMPLATE_BYTES; ++b) psp_store_u8(reg(R_SP) + COPY_AT + b, psp_load_u8(WINDOW_TEMPLATE + b));
  if (!(menu_u8(LOBBY_MENU_RECORD_STEP) < 2)) psp_store_u32(reg(R_SP) + COPY_AT + UI_LIST_PANEL_TEMPLATE_COLOUR, DIMMED);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(LOBBY_MENU_DRAW_TITLE_MESSAGE);
  KIT_CALL_NOADDR(4, lobby_task::lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + TITLE_AT;
  reg(R_A1) = LOBBY_MENU_DRAW_TITLE_FORMAT;
  KIT_CALL_NOADDR(5, eboot::sprintf);
  reg(R_A0) = reg(R_SP) + LAID_AT;
  reg(R_A1) = reg(R_SP) + COPY_AT;
  reg(R_A2) = reg(R_SP) + TITLE_AT;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(6, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + LAID_AT;
  reg(R_A2) = reg(R_SP) + TITLE_AT;
  reg(R_A3) = menu_u8(LOBBY_MENU_RECORD_MODE);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(7, eboot::ui_list_panel_draw);
  reg(R_S2) = kit::sext16(psp_load_u16(reg(R_SP) + LAID_AT + LAID_ROW_X));
  reg(R_S3) = psp_load_u16(reg(R_SP) + LAID_AT + LAID_ROW_Y);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c237f8);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(LOBBY_MENU_DRAW_ROW_MESSAGES, kit::sll(reg(R_S1), 1)));
    KIT_CALL_NOADDR(8, lobby_task::lobby_msg_text);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = psp_load_u8(kit::add(reg(R_SP) + ATTRS_AT, reg(R_S1)));
    KIT_CALL_NOADDR(9, eboot::text_printf_attr);
    reg(R_S3) = kit::add(reg(R_S3), psp_load_u16(reg(R_SP) + LAID_AT + LAID_ROW_STEP)) & 0xFFFF;
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == ROWS) break;
  }
tail:
  KIT_LABEL(0x09c23848);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, lobby_menu_draw_mode_panel);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS);
  reg(R_A2) = menu_u8(LOBBY_MENU_RECORD_HELP_LINE);
  reg(R_A3) = menu_u8(LOBBY_MENU_RECORD_YES_NO);
  KIT_CALL_NOADDR(11, lobby_text_panel_build);
  reg(R_A0) = kit::sext8(menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS));
  reg(R_A1) = menu_u8(LOBBY_MENU_RECORD_MODE);
  reg(R_A2) = menu_u8(LOBBY_MENU_RECORD_VARIANT);
  KIT_CALL_NOADDR(12, lobby_menu_footer_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c23898 lobby_menu_draw_mode_panel: a0 the LobbyMenuRecord; the panel of the step (the
// variants, the picker, or the running mode's) and, where one is served, the visitor's card.
// 16-byte frame: s0 (the record) +4, s1 (whether a card follows) +8, ra +12.
constexpr kit::frame_layout LOBBY_MENU_DRAW_MODE_PANEL_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_menu_draw_mode_panel) {
  KIT_BEGIN(lobby_menu_draw_mode_panel);
  KIT_FRAME_OPEN(LOBBY_MENU_DRAW_MODE_PANEL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_STEP);
  if (reg(R_V1) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, partner_option_window_draw);
  } else if (reg(R_V1) == 3) {
    KIT_CALL_NOADDR_WITH(2, visitor_list_panel_draw, menu_u8(LOBBY_MENU_RECORD_MODE),
                         menu_u8(LOBBY_MENU_RECORD_ROW), 3,
                         kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE)), menu_u8(LOBBY_MENU_RECORD_PAGE),
                         menu_u8(LOBBY_MENU_RECORD_VARIANT));
    reg(R_S1) = 1;
  } else if (reg(R_V1) == 4) {
    reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_MODE);
    if (reg(R_V1) == 0) {
      KIT_CALL_NOADDR_WITH(3, visitor_list_panel_draw, 0, menu_u8(LOBBY_MENU_RECORD_ROW), 4,
                           kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE)),
                           menu_u8(LOBBY_MENU_RECORD_PAGE), menu_u8(LOBBY_MENU_RECORD_VARIANT));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, partner_setting_window_draw);
    } else if (reg(R_V1) == 1) {
      KIT_CALL_NOADDR_WITH(5, visitor_list_panel_draw, 1, menu_u8(LOBBY_MENU_RECORD_ROW), 4,
                           kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE)),
                           menu_u8(LOBBY_MENU_RECORD_PAGE), menu_u8(LOBBY_MENU_RECORD_VARIANT));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, shop_panel_draw);
    } else if (reg(R_V1) == 2 && menu_u8(LOBBY_MENU_RECORD_VARIANT) != 0) {
      KIT_CALL_NOADDR_WITH(7, visitor_list_panel_draw, 2, menu_u8(LOBBY_MENU_RECORD_ROW), 4,
                           kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE)),
                           menu_u8(LOBBY_MENU_RECORD_PAGE), menu_u8(LOBBY_MENU_RECORD_VARIANT));
      reg(R_S1) = 1;
    } else if (reg(R_V1) == 2) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, visitor_choice_panel_draw);
      reg(R_S1) = menu_u8(LOBBY_MENU_RECORD_ROW) != 3 ? 1 : 0;
    } else if (reg(R_V1) == 4) {
      KIT_CALL_NOADDR_WITH(9, visitor_list_panel_draw, 4, menu_u8(LOBBY_MENU_RECORD_ROW), 4,
                           kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE)),
                           menu_u8(LOBBY_MENU_RECORD_PAGE), menu_u8(LOBBY_MENU_RECORD_VARIANT));
      reg(R_S1) = 1;
    } else if (reg(R_V1) == 5) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(10, partner_message_window_draw);
    }
  }
  if (reg(R_S1) != 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = CARD_REQUEST;
    reg(R_A2) = 2;
    reg(R_A3) = roster_visitor(kit::add(psp_load_u8(kit::add(LOBBY_MENU_DRAW_PAGE_BASES, kit::sext8(menu_u8(LOBBY_MENU_RECORD_PAGE)))),
                                        menu_u8(LOBBY_MENU_RECORD_ROW)));
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(11, eboot::ui_record_card_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
