// The exchange screen's views below its command menu: the offer panel (the counter, the five rows
// of the offer table and the chosen entry's card) and the table view over the thirteen-record
// table (the paged window, the side label, the help text and the chosen record's card). They only
// queue drawing. Game thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 ROWS = 5, TEXT_SIZE = 14, DIMMED = 10, OPAQUE = 255, EMPTY_ENTRY = 2;
constexpr u32 ICON_SPRITE = 239, ICON_SIZE = 16;
constexpr u32 ROSTER_MODE_FLAG = 93, CARD_STORED_VALUES = 1;
constexpr u32 PANEL = 16;  // frame offset of the panel layout's copy, and of the row columns' copy
constexpr u32 FRAME_X = 0, FRAME_Y = 1, FRAME_W = 2, FRAME_H = 3, COUNTER_X = 4, COUNTER_Y = 5;
constexpr u32 PRICE_DX = 0, ICON_X = 1, ICON_DY = 2, EMPTY_DX = 3;
constexpr u32 TABLE_STYLE = 4, SIDE_LABEL_FLAGS = 4, HELP_FLAGS = 8, HELP_ITEM_NAME = 16;
constexpr u32 HELP_UNAVAILABLE = 33, HELP_TAKE = 100, HELP_HAND_OVER = 101;
constexpr u32 STATE_TAKE = 4, STATE_HAND_OVER = 6;
constexpr u32 CARD_X = 16, CARD_Y = 2;

u32 screen() { return reg(R_S0); }
s32 screen_s8(u32 offset) { return kit::as_signed(kit::sext8(psp_load_u8(screen() + offset))); }
u32 entry(u32 k) {
  return kit::add(screen() + MEMBER_LIST_MENU_ENTRIES, kit::mul(MEMBER_LIST_ENTRY_SIZE, k));
}
u32 chosen_entry() { return entry(static_cast<u32>(screen_s8(MEMBER_LIST_MENU_LIST_CURSOR))); }
u32 local(u32 i) { return psp_load_u16(reg(R_SP) + PANEL + 2 * i); }
// Every coordinate is cut to 16 bits before it is passed on.
u32 row_y() {
  return kit::add(psp_load_u16(EXCHANGE_OFFER_LIST_Y), kit::mul(reg(R_S1), psp_load_u16(EXCHANGE_OFFER_ROW_PITCH))) & 0xFFFF;
}

}  // namespace

#define TEXT_ATTRIBUTES(N)                          \
  reg(R_A0) = text_system();                        \
  reg(R_A1) = TEXT_SIZE;                            \
  reg(R_A2) = TEXT_SIZE;                            \
  KIT_CALL_NOADDR(N##0, eboot::text_set_attr_pair); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::text_set_attr_302, text_system(), 0)

// 0x09af1e30 offer_panel_draw: a0 the exchange screen. A 32-byte frame: s0 (the screen) +12, the
// panel layout's copy +16, ra +28.
constexpr kit::frame_layout OFFER_PANEL_DRAW_FRAME{32, {{R_S0, 12}, {R_RA, 28}}};
KIT_BODY(offer_panel_draw) {
  KIT_ENTER(offer_panel_draw);
  KIT_FRAME_OPEN(OFFER_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  TEXT_ATTRIBUTES(1);
  for (u32 i = 0; i < 6; ++i) psp_store_u16(reg(R_SP) + PANEL + 2 * i, psp_load_u16(EXCHANGE_OFFER_PANEL_LAYOUT + 2 * i));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = local(FRAME_X);
  reg(R_A2) = local(FRAME_Y);
  reg(R_A3) = local(FRAME_W);
  reg(R_T0) = local(FRAME_H);
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(2, eboot::ui_text_box_draw_set64);
  KIT_CALL_NOADDR_WITH(3, eboot::text_printf, text_system(), kit::sext16(local(COUNTER_X)),
                       kit::sext16(local(COUNTER_Y)), EXCHANGE_OFFER_NUMBER_FORMAT,
                       psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BALANCE));
  reg(R_A0) = screen();
  KIT_CALL_NOADDR(4, offer_rows_draw);
  reg(R_A0) = screen();
  KIT_CALL_NOADDR(5, offer_card_draw);
  KIT_FRAME_RETURN();
}

// 0x09af1f08 offer_rows_draw: a0 the exchange screen. A row not available is dimmed; an empty row
// shows only the empty-row text; prices only while the take command is chosen. A 32-byte frame:
// the row columns' copy +16, s0 (the screen) +0, s1 (the row) +4, s2 (the entry) +8, ra +28.
constexpr kit::frame_layout OFFER_ROWS_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 28}}};
KIT_BODY(offer_rows_draw) {
  KIT_ENTER(offer_rows_draw);
  KIT_FRAME_OPEN(OFFER_ROWS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = EXCHANGE_OFFER_ROWS_ELEMENT;
  reg(R_A2) = 0;
  reg(R_A3) = kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_LIST_CURSOR));
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(1, eboot::ui_list_panel_draw);
  for (reg(R_S1) = 0; reg(R_S1) < ROWS; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_S2) = entry(reg(R_S1));
    for (u32 i = 0; i < 4; ++i) psp_store_u16(reg(R_SP) + PANEL + 2 * i, psp_load_u16(EXCHANGE_OFFER_ROW_COLUMNS + 2 * i));
    KIT_CALL_NOADDR_WITH(2, eboot::text_set_attr_302, text_system(),
                         psp_load_u32(reg(R_S2) + MEMBER_LIST_ENTRY_STATE) != 0 ? DIMMED : 0);
    if (psp_load_u32(reg(R_S2) + MEMBER_LIST_ENTRY_STATE) == EMPTY_ENTRY) {
      KIT_CALL_NOADDR_WITH(3, eboot::text_printf, text_system(),
                           kit::add(psp_load_u16(EXCHANGE_OFFER_LIST_X), local(EMPTY_DX)) & 0xFFFF, row_y(),
                           EXCHANGE_MENU_FORMAT, EXCHANGE_OFFER_EMPTY_ROW_TEXT);
      continue;
    }
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS,
                                      kit::mul(2, psp_load_u8(reg(R_S2) + MEMBER_LIST_ENTRY_MEMBER + ROSTER_RECORD_NAME_NUMBER))));
    KIT_CALL_NOADDR(4, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(5, eboot::text_printf, text_system(), psp_load_u16(EXCHANGE_OFFER_LIST_X), row_y(),
                         EXCHANGE_MENU_FORMAT, reg(R_V0));
    if (kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_VIEW)) == 0) {
      KIT_CALL_NOADDR_WITH(6, eboot::text_printf, text_system(),
                           kit::add(psp_load_u16(EXCHANGE_OFFER_LIST_X), local(PRICE_DX)) & 0xFFFF, row_y(),
                           EXCHANGE_OFFER_NUMBER_FORMAT, psp_load_u32(reg(R_S2) + MEMBER_LIST_ENTRY_PRICE));
    }
    reg(R_A1) = local(ICON_X);
    reg(R_A2) = kit::add(row_y(), local(ICON_DY)) & 0xFFFF;
    reg(R_A3) = ICON_SIZE;
    reg(R_T0) = ICON_SIZE;
    KIT_CALL_NOADDR(7, offer_row_icon_draw);
  }
  KIT_FRAME_RETURN();
}

// 0x09af2148 offer_card_draw: a0 the exchange screen; the chosen entry's card, the full one only for
// the priced list in roster mode. A 16-byte frame: s0 (the screen) +0, ra +12.
constexpr kit::frame_layout OFFER_CARD_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(offer_card_draw) {
  KIT_ENTER(offer_card_draw);
  KIT_FRAME_OPEN(OFFER_CARD_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(screen() + MEMBER_LIST_MENU_SOURCE) == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ROSTER_MODE_FLAG;
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = psp_load_u16(EXCHANGE_OFFER_CARD_POSITION);
      reg(R_A2) = psp_load_u16(EXCHANGE_OFFER_CARD_POSITION + 2);
      reg(R_A3) = chosen_entry() + MEMBER_LIST_ENTRY_MEMBER;
      reg(R_T0) = CARD_STORED_VALUES;
      KIT_CALL_NOADDR(2, eboot::ui_record_card_draw);
      goto leave;
    }
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u16(EXCHANGE_OFFER_CARD_POSITION);
  reg(R_A2) = psp_load_u16(EXCHANGE_OFFER_CARD_POSITION + 2);
  reg(R_A3) = chosen_entry() + MEMBER_LIST_ENTRY_MEMBER;
  KIT_CALL_NOADDR(3, eboot::roster_panel_draw);
leave:
  KIT_FRAME_RETURN();
}

// 0x09af2350 offer_row_icon_draw: a1 x, a2 y, a3 width, t0 height; the row's icon sprite, untinted.
// A 24-byte frame: the sprite's stacked number +0, ra +16.
constexpr kit::frame_layout OFFER_ROW_ICON_DRAW_FRAME{24, {{R_RA, 16}}};
KIT_BODY(offer_row_icon_draw) {
  KIT_ENTER(offer_row_icon_draw);
  KIT_FRAME_OPEN(OFFER_ROW_ICON_DRAW_FRAME);
  psp_store_u32(reg(R_SP), ICON_SPRITE);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_T1) = OPAQUE;
  reg(R_T2) = OPAQUE;
  reg(R_T3) = OPAQUE;
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw_rgb);
  KIT_FRAME_RETURN();
}

// 0x09af2388 exchange_table_panel_draw: a0 the exchange screen; the paged window over the thirteen-
// record table, the side label, the help text of the state and the chosen record's card. A 16-byte
// frame: s0 (the screen) +0, ra +12.
constexpr kit::frame_layout EXCHANGE_TABLE_PANEL_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(exchange_table_panel_draw) {
  KIT_ENTER(exchange_table_panel_draw);
  KIT_FRAME_OPEN(EXCHANGE_TABLE_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  TEXT_ATTRIBUTES(1);
  reg(R_A0) = TABLE_STYLE;
  reg(R_A1) = psp_load_u8(screen() + MEMBER_LIST_MENU_LIST_CURSOR);
  reg(R_A2) = screen_s8(MEMBER_LIST_MENU_STEP) == kit::as_signed(STATE_HAND_OVER) ? 4 : 3;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_ROSTER_PAGE));
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(2, game_sub::partner_list_window_draw);
  reg(R_A0) = SIDE_LABEL_FLAGS;
  reg(R_A1) = 4;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, game_sub::side_note_box_draw);
  reg(R_A0) = screen();
  KIT_CALL_NOADDR(4, exchange_available);
  reg(R_A1) = HELP_FLAGS;
  reg(R_A3) = 0;
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A2) = HELP_UNAVAILABLE;
  } else if (screen_s8(MEMBER_LIST_MENU_STEP) == kit::as_signed(STATE_TAKE)) {
    reg(R_A2) = HELP_TAKE;
  } else if (screen_s8(MEMBER_LIST_MENU_STEP) == kit::as_signed(STATE_HAND_OVER)) {
    reg(R_A1) = HELP_FLAGS | HELP_ITEM_NAME;
    reg(R_A2) = HELP_HAND_OVER;
    reg(R_A3) = psp_load_u8(screen() + MEMBER_LIST_MENU_CAPTION_ITEM);
  } else {
    goto card;
  }
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(5, game_sub::lobby_text_panel_build);
card:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = CARD_X;
  reg(R_A2) = CARD_Y;
  reg(R_A3) = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS,
                       kit::mul(ROSTER_RECORD_SIZE,
                                kit::add(psp_load_u8(kit::add(EXCHANGE_TABLE_PAGE_FIRST, kit::sext8(psp_load_u8(
                                                                  screen() + MEMBER_LIST_MENU_ROSTER_PAGE)))),
                                         kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_LIST_CURSOR)))));
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(6, eboot::ui_record_card_draw);
  KIT_FRAME_RETURN();
}

#undef TEXT_ATTRIBUTES

}  // namespace game::lobby_task
