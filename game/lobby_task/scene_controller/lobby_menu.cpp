// The drawing of one lobby menu screen: page 4 (a resident screen), the six-entry top menu, its
// help line, the slot-record panel and the note box the pages share, the priced record list of
// page 3 and the price-table lookup. Draw-only: nothing here changes the screen record.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/lobby_menu_screen.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// Message ids (u16) of the lobby's id tables, layouts and formats, in the overlay's data.
constexpr u32 TEXT_LINE_SIZE = 20;
constexpr u32 PRICE_KEY_COUNT = 8;
constexpr u32 TEMPLATE_SIZE = 20;
constexpr u32 TEMPLATE_ROWS = 10;    // u16 of a UiListPanelTemplate
constexpr u32 ROW3_OPEN_STATE = 0;  // GameState OWN_MEMBER_FLAG that enables top-menu row 3
constexpr u32 ROW4_OPEN_STATE = 2;  // and row 4
constexpr u32 TEXT_ATTR_NORMAL = 0;
constexpr u32 LISTED_RECORD_SIZE = 112;
constexpr u32 GRADE_COLUMN = 119;
constexpr u32 PRICE_COLUMN = 161;
constexpr u32 OPAQUE = 255;

u32 text_of(u32 id_at) { return psp_load_u16(id_at); }
// Halfword H of the window at the frame offset WINDOW, as a signed value.
u32 window_half(u32 window, u32 h) { return kit::sext16(psp_load_u16(reg(R_SP) + window + h)); }

}  // namespace

// 0x09a6b488 lobby_menu_page4_draw: page 4 is the resident screen in its variant 1.
KIT_BODY(lobby_menu_page4_draw) {
  KIT_ENTER(lobby_menu_page4_draw);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  KIT_TAIL(eboot::menu_screen_draw_d);
}

// 0x09a6ba38 lobby_menu_top_draw: a0 the screen, a1 the dim flag. 80-byte frame: the window at
// +16, s0 (the screen) .. s4 at +56 .. +72, ra at +76; the row loop keeps the row in s1, the
// disabled-row mask in s2, y in s3 and x in s4.
constexpr kit::frame_layout LOBBY_MENU_TOP_DRAW_FRAME{
    80, {{R_RA, 76}, {R_S4, 72}, {R_S3, 68}, {R_S2, 64}, {R_S1, 60}, {R_S0, 56}}};
KIT_ENTRIES(lobby_menu_top_draw, inner(0x09a6bb10));
KIT_BODY(lobby_menu_top_draw) {
  KIT_BEGIN(lobby_menu_top_draw);
  KIT_FRAME_OPEN(LOBBY_MENU_TOP_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), text_of(TOP_IDS));
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = kit::add(reg(R_SP), 16);
  reg(R_A1) = TOP_TEMPLATE;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  if ((reg(R_S1) & 0xFF) != 0) psp_store_u32(reg(R_SP) + 16 + UI_LIST_PANEL_COLOUR, UI_WINDOW_COLOUR_DIMMED);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_CURSOR));
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_window_draw);
  {
    const u32 b = psp_load_u8(game_state() + GAME_STATE_OWN_MEMBER_FLAG);
    reg(R_S2) = (b != ROW3_OPEN_STATE ? 8 : 0) | (b != ROW4_OPEN_STATE ? 0x10 : 0);
  }
  reg(R_S3) = window_half(16, UI_LIST_PANEL_FIRST_LINE);
  reg(R_S4) = window_half(16, UI_LIST_PANEL_TEXT_X);
  reg(R_S1) = 0;
rows:
  KIT_LABEL(0x09a6bb10);  // one of rows 0..4
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = text_of(TOP_IDS + 2 + 2 * reg(R_S1));
  KIT_CALL_NOADDR(4, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = (reg(R_S2) & 1) != 0 ? TEXT_ATTR_UNAVAILABLE : TEXT_ATTR_NORMAL;
  KIT_CALL_NOADDR(5, eboot::text_printf_attr);
  reg(R_S3) = kit::sext16(kit::add(reg(R_S3), psp_load_u16(reg(R_SP) + 16 + UI_LIST_PANEL_LINE_PITCH)));
  reg(R_S2) = kit::srl(reg(R_S2), 1);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < 5) goto rows;
  KIT_CALL_NOADDR_WITH(6, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), text_of(TOP_ROW5_ID));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = TEXT_ATTR_NORMAL;
  KIT_CALL_NOADDR(7, eboot::text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6bbc8 lobby_menu_help_draw: a1 the help index (negative: an empty box), a2 the line
// layout. 16-byte frame: ra at +12, s0 (the layout) at +8.
constexpr kit::frame_layout LOBBY_MENU_HELP_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_menu_help_draw) {
  KIT_BEGIN(lobby_menu_help_draw);
  KIT_FRAME_OPEN(LOBBY_MENU_HELP_DRAW_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_V0) = 0;
  if (kit::slt(reg(R_A1), 0) == 0) {
    reg(R_A1) = text_of(HELP_IDS + 2 * reg(R_A1));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    KIT_CALL_NOADDR(1, lobby_msg_text);
  }
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = LOBBY_MENU_HELP_LINES + TEXT_LINE_SIZE * (reg(R_S0) & 0xFF);
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(2, eboot::ui_text_line_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6bc48 lobby_menu_slot_panel_draw: a1 the SlotRecord; its detail panel at (16, 16).
KIT_BODY(lobby_menu_slot_panel_draw) {
  KIT_ENTER(lobby_menu_slot_panel_draw);
  reg(R_A3) = reg(R_A1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 16;
  reg(R_A2) = 16;
  KIT_TAIL(eboot::slot_detail_panel_draw);
}

// 0x09a6bc60 lobby_menu_note_draw: the note box. 16-byte frame: ra at +12.
constexpr kit::frame_layout LOBBY_MENU_NOTE_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(lobby_menu_note_draw) {
  KIT_BEGIN(lobby_menu_note_draw);
  KIT_FRAME_OPEN(LOBBY_MENU_NOTE_DRAW_FRAME);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 312;
  reg(R_A2) = 136;
  reg(R_A3) = 160;
  reg(R_T0) = 32;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(1, eboot::ui_text_draw_style158);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  KIT_CALL_NOADDR_WITH(3, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), text_of(SIDE_NOTE_MSG_ID));
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 322;
  reg(R_A2) = 146;
  reg(R_A3) = TEXT_ATTR_NORMAL;
  reg(R_T0) = FORMAT_ONE_TEXT;
  KIT_CALL_NOADDR(4, eboot::text_printf_layout_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 PRICED_WINDOW = 36;  // in the priced list's frame
constexpr u32 PRICED_COPY = 76;

u32 listed_record(u32 screen, u32 row) {
  return game_state() + GAME_STATE_ROSTER_RECORDS +
         LISTED_RECORD_SIZE * kit::sext8(psp_load_u8(screen + LOBBY_MENU_SCREEN_ROW_RECORDS + row));
}

}  // namespace

// 0x09a6bce0 lobby_menu_priced_list_draw: a0 the screen, a1 the cursor row, a2 the dim flag.
// 96-byte frame: s0 (the screen) .. s4 at +12 .. +28, ra at +32, the window at +36, the
// template's copy at +76; the row loop keeps the row in s1, y in s2, x in s3 and the price in s4.
constexpr kit::frame_layout LOBBY_MENU_PRICED_LIST_DRAW_FRAME{
    96, {{R_RA, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(lobby_menu_priced_list_draw, inner(0x09a6bde8), inner(0x09a6bf40));
KIT_BODY(lobby_menu_priced_list_draw) {
  KIT_BEGIN(lobby_menu_priced_list_draw);
  KIT_FRAME_OPEN(LOBBY_MENU_PRICED_LIST_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2);
  for (u32 i = 0; i < TEMPLATE_SIZE; i += 4) {
    psp_store_u32(reg(R_SP) + PRICED_COPY + i, psp_load_u32(PRICED_TEMPLATE + i));
  }
  psp_store_u16(reg(R_SP) + PRICED_COPY + TEMPLATE_ROWS,
                kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_ROW_COUNT)));
  reg(R_A0) = kit::add(reg(R_SP), PRICED_WINDOW);
  reg(R_A1) = kit::add(reg(R_SP), PRICED_COPY);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, eboot::ui_layout_copy_offset);
  if ((reg(R_S2) & 0xFF) != 0) {
    psp_store_u32(reg(R_SP) + PRICED_WINDOW + UI_LIST_PANEL_COLOUR, UI_WINDOW_COLOUR_DIMMED);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), PRICED_WINDOW);
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_window_draw);
  reg(R_S2) = window_half(PRICED_WINDOW, UI_LIST_PANEL_FIRST_LINE);
  reg(R_S3) = psp_load_u16(reg(R_SP) + PRICED_WINDOW + UI_LIST_PANEL_TEXT_X);
  if (kit::slt(0, kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_ROW_COUNT))) == 0) goto leave;
  reg(R_S1) = 0;
rows:
  KIT_LABEL(0x09a6bde8);  // one listed record with its price
  reg(R_A1) = psp_load_u8(listed_record(reg(R_S0), reg(R_S1)) + ROSTER_RECORD_LEVEL);
  reg(R_A2) = psp_load_u16(reg(R_S0) + LOBBY_MENU_SCREEN_ITEM_NUMBER);
  reg(R_A3) = psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_QUANTITY);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, slot_price);
  reg(R_S4) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::slt(psp_load_u32(game_state() + GAME_STATE_BALANCE), reg(R_S4)) != 0 ? TEXT_ATTR_UNAVAILABLE
                                                                                        : TEXT_ATTR_NORMAL;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  KIT_CALL_NOADDR_WITH(5, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       text_of((LOBBY_NAME_IDS + 2 * psp_load_u8(listed_record(reg(R_S0), reg(R_S1)) + ROSTER_RECORD_NAME_NUMBER))));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(reg(R_S3));
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(6, eboot::text_printf);
  KIT_CALL_NOADDR_WITH(7, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       text_of((NUMBER_TEXT_IDS + 2 * kit::sext8(psp_load_u8(listed_record(reg(R_S0), reg(R_S1)) + ROSTER_RECORD_LEVEL)))));
  kit::save(R_V0, 0);  // the grade name, below the saved registers
  KIT_CALL_NOADDR_WITH(8, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), text_of(GRADE_FORMAT_ID));
  reg(R_A3) = reg(R_V0);
  kit::restore(R_T0, 0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(kit::add(reg(R_S3), GRADE_COLUMN));
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(9, eboot::text_printf);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(kit::add(reg(R_S3), PRICE_COLUMN));
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = FORMAT_PRICE;
  reg(R_T0) = reg(R_S4);
  KIT_CALL_NOADDR(10, eboot::text_printf);
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), psp_load_u16(reg(R_SP) + PRICED_WINDOW + UI_LIST_PANEL_LINE_PITCH)));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_ROW_COUNT))) != 0) goto rows;
leave:
  KIT_LABEL(0x09a6bf40);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6bf60 price_id_index: a1 the item number; v0 its position 0..7 among the price keys, or
// -1. The search keeps the position in v1 (a leaf).
KIT_ENTRIES(price_id_index, inner(0x09a6bf74));
KIT_BODY(price_id_index) {
  KIT_BEGIN(price_id_index);
  reg(R_V1) = 0;
search:
  KIT_LABEL(0x09a6bf74);  // one key
  if (psp_load_u16(ORDER_ITEM_IDS + 2 * reg(R_V1)) == (reg(R_A1) & 0xFFFF)) {
    reg(R_V0) = reg(R_V1);
    KIT_RETURN();
  }
  reg(R_V1) = kit::add(reg(R_V1), 1);
  if (reg(R_V1) < PRICE_KEY_COUNT) goto search;
  reg(R_V0) = 0xFFFFFFFF;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
