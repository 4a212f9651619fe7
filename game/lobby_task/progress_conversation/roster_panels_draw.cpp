// The roster menu's page drawings: the status page (list, card, notice, two-choice window), the
// reorder page, the setting window and the purchase page with its confirmation.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/ui_list_panel_template.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 GREYED = 0x80808080, ITEM_CURSOR_COLOUR = 0x8000C040;
constexpr u32 PULSE_COLOUR = 0x400000;
constexpr u32 OPAQUE = 255, CENTRE_SIZE = 14;
constexpr u32 ATTR_PLAIN = 0, ATTR_CURRENT = 5, ATTR_REFUSED = 9;
constexpr u32 STATUS_BAR_SHIFT = 128;  // the status column: the cursor bar leaves the names out
constexpr u32 STATUS_CHOSEN = 3;
constexpr u32 CHOICE_LAYER = 11, CHOICE_TEXT_LAYER = 2;
constexpr u32 HINT_REORDER = 6, HINT_REORDER_PICKED = 7, HINT_SETTING = 8;
constexpr u32 HINT_ITEM = 9, HINT_QUANTITY = 10, HINT_TARGET = 11, HINT_NONE = 0xFFFFFFFF;
constexpr u32 LANGUAGE_WIDE = 5, WIDE_SETTING_X = 232, WIDE_SETTING_UNITS = 13;
constexpr u32 QUANTITY_BOX_X = 198, QUANTITY_BOX_Y = 40;
constexpr u32 CONFIRM_X = 224, CONFIRM_Y = 213, CHOICE_TEXT_X = 320, CHOICE_TEXT_Y = 245;
constexpr u32 CONFIRM_BUFFER = 32;
// The longest confirmation message the 256-byte buffer takes with the price put in its place.
constexpr u32 CONFIRM_MESSAGE_LIMIT = 240;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 state_s8(u32 field) { return kit::sext8(psp_load_u8(reg(R_S3) + field)); }
u32 layout_s16(u32 layout, u32 field) { return kit::sext16(psp_load_u16(layout + field)); }
u32 active_record(u32 state, u32 position) {
  const u32 index = kit::sext8(psp_load_u8(kit::add(state + ROSTER_MENU_STATE_ORDER_LIST, position)));
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_RECORDS, kit::mul(index, ROSTER_RECORD_SIZE));
}
u32 name_msg_id(u32 record) {
  return psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::mul(psp_load_u8(record + ROSTER_RECORD_NAME_NUMBER), 2)));
}
void msg_args(u32 id) {
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = id;
}
// text_x_centered's arguments: text a1 centred on x.
void centre_args(u32 text, u32 x) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = text;
  reg(R_A2) = x;
  reg(R_A3) = CENTRE_SIZE;
}
u32 window_centre(u32 layout) {
  return kit::add(layout_s16(layout, UI_LIST_PANEL_X), kit::sra(layout_s16(layout, UI_LIST_PANEL_WIDTH), 1));
}
// The next text line's y in `r`.
void next_line(int r, u32 layout) {
  reg(r) = kit::sext16(kit::add(reg(r), psp_load_u16(layout + UI_LIST_PANEL_LINE_PITCH)));
}
void copy_template(u32 to, u32 from) {
  for (u32 i = 0; i < UI_LIST_PANEL_TEMPLATE_SIZE; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}
// ui_list_panel_draw's arguments: the window of `layout` with its title and its cursor row.
void window_args(u32 layout, u32 title, u32 cursor) {
  reg(R_A0) = menu_context();
  reg(R_A1) = layout;
  reg(R_A2) = title;
  reg(R_A3) = cursor;
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
}
void layout_args(u32 layout, u32 window_template, u32 title) {
  reg(R_A0) = layout;
  reg(R_A1) = window_template;
  reg(R_A2) = title;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
}
u32 c_string_length(u32 text, u32 limit) {
  u32 n = 0;
  while (n < limit && psp_load_u8(text + n) != 0) ++n;
  return n;
}

// The status page's frame: the layout and the template copy.
constexpr u32 STATUS_LAYOUT = 36, STATUS_TEMPLATE = 76;
// The two-choice window's, the reorder page's and the setting window's.
constexpr u32 CHOICE_LAYOUT = 40, REORDER_LAYOUT = 20, REORDER_TEMPLATE = 60, SETTING_LAYOUT = 40;

}  // namespace

// 0x09a6aac0 roster_status_panel_draw: a0 the RosterMenuState; the status list (greyed from page
// state 2), each record's name and status text, the card of the list cursor's record, the notice
// box, then in draw layer 11 the two-choice window. 96-byte frame: s0 +12, s1 +16 (the row's y),
// s2 +20 (the list position), s3 +24 (the state), ra +28, the layout +36, the template +76; the row
// loop and the closing part are entries of their own.
constexpr kit::frame_layout ROSTER_STATUS_PANEL_DRAW_FRAME{
    96, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(roster_status_panel_draw, inner(0x09a6ac28), inner(0x09a6ad24));
KIT_BODY(roster_status_panel_draw) {
  KIT_BEGIN(roster_status_panel_draw);
  KIT_FRAME_OPEN(ROSTER_STATUS_PANEL_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  copy_template(reg(R_SP) + STATUS_TEMPLATE, ROSTER_STATUS_LIST_TEMPLATE);
  psp_store_u16(reg(R_SP) + STATUS_TEMPLATE + UI_LIST_PANEL_TEMPLATE_LINE_COUNT, state_s8(ROSTER_MENU_STATE_RECORD_COUNT) & 0xFFFF);
  if (!kit::slt(state_s8(ROSTER_MENU_STATE_PAGE_STATE), 2)) {
    psp_store_u32(reg(R_SP) + STATUS_TEMPLATE + UI_LIST_PANEL_TEMPLATE_COLOUR, GREYED);
  }
  msg_args(psp_load_u16(ROSTER_STATUS_MSG_IDS));
  KIT_CALL_NOADDR(1, lobby_msg_text);
  reg(R_S0) = reg(R_V0);  // the title
  layout_args(reg(R_SP) + STATUS_LAYOUT, reg(R_SP) + STATUS_TEMPLATE, reg(R_S0));
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  centre_args(reg(R_S0), window_centre(reg(R_SP) + STATUS_LAYOUT));
  KIT_CALL_NOADDR(3, eboot::text_x_centered);
  {
    const u32 layout = reg(R_SP) + STATUS_LAYOUT;
    psp_store_u16(layout + UI_LIST_PANEL_TITLE_X, reg(R_V0) & 0xFFFF);
    psp_store_u16(layout + UI_LIST_PANEL_CURSOR_X, kit::add(psp_load_u16(layout + UI_LIST_PANEL_CURSOR_X), STATUS_BAR_SHIFT) & 0xFFFF);
    psp_store_u16(layout + UI_LIST_PANEL_CURSOR_WIDTH,
                  kit::sub(psp_load_u16(layout + UI_LIST_PANEL_CURSOR_WIDTH), STATUS_BAR_SHIFT) & 0xFFFF);
    window_args(layout, reg(R_S0), state_s8(ROSTER_MENU_STATE_LIST_CURSOR));
  }
  KIT_CALL_NOADDR(4, eboot::ui_list_panel_draw);
  reg(R_A0) = text_system();
  reg(R_A1) = ATTR_PLAIN;
  KIT_CALL_NOADDR(5, eboot::text_set_attr_302);
  reg(R_S1) = layout_s16(reg(R_SP) + STATUS_LAYOUT, UI_LIST_PANEL_FIRST_LINE);
  reg(R_S2) = 0;
  if (kit::slt(state_s8(ROSTER_MENU_STATE_RECORD_COUNT), 1)) goto finish;

  KIT_LABEL(0x09a6ac28);  // roster_status_rows_loop: s2 the list position, s1 the row's y
rows:
  msg_args(name_msg_id(active_record(reg(R_S3), reg(R_S2))));
  KIT_CALL_NOADDR(6, lobby_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout_s16(reg(R_SP) + STATUS_LAYOUT, UI_LIST_PANEL_TEXT_X);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(7, eboot::text_printf);
  {
    const u32 chosen = kit::sext8(psp_load_u8(active_record(reg(R_S3), reg(R_S2)) + ROSTER_RECORD_STATE)) == STATUS_CHOSEN;
    msg_args(psp_load_u16(ROSTER_STATUS_MSG_IDS + (chosen ? 4 : 2)));
  }
  KIT_CALL_NOADDR(8, lobby_msg_text);
  reg(R_S0) = reg(R_V0);  // the status text
  {
    const u32 layout = reg(R_SP) + STATUS_LAYOUT;
    centre_args(reg(R_S0), kit::add(layout_s16(layout, UI_LIST_PANEL_CURSOR_X),
                                    kit::sra(layout_s16(layout, UI_LIST_PANEL_CURSOR_WIDTH), 1)));
  }
  KIT_CALL_NOADDR(9, eboot::text_x_centered);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(10, eboot::text_printf);
  next_line(R_S1, reg(R_SP) + STATUS_LAYOUT);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::slt(reg(R_S2), state_s8(ROSTER_MENU_STATE_RECORD_COUNT))) goto rows;

  KIT_LABEL(0x09a6ad24);  // roster_status_panel_finish
finish:
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = active_record(reg(R_S3), state_s8(ROSTER_MENU_STATE_LIST_CURSOR));
  KIT_CALL_NOADDR(11, lobby_menu_slot_panel_draw);  // the record's card
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(12, lobby_menu_note_draw);  // the notice box
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, CHOICE_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = CHOICE_TEXT_LAYER;
  KIT_CALL_NOADDR(13, eboot::text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(14, eboot::ui_emit_2d_state);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(15, roster_status_choice_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6adb0 roster_status_choice_draw: a0 the RosterMenuState; from page state 2 the two-choice
// window with its cursor, a refused choice in attribute 9. 80-byte frame: s0 +8 (the message id),
// s1 +12 (the choice), s2 +16 (the row's y), s3 +20 (the state), s4 +24 (the attribute), ra +28,
// the layout +40; the row loop and the epilogue are entries of their own.
constexpr kit::frame_layout ROSTER_STATUS_CHOICE_DRAW_FRAME{
    80, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(roster_status_choice_draw, inner(0x09a6ae28), inner(0x09a6ae8c));
KIT_BODY(roster_status_choice_draw) {
  KIT_BEGIN(roster_status_choice_draw);
  KIT_FRAME_OPEN(ROSTER_STATUS_CHOICE_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  if (kit::slt(state_s8(ROSTER_MENU_STATE_PAGE_STATE), 2)) goto epilogue;
  layout_args(reg(R_SP) + CHOICE_LAYOUT, ROSTER_CHOICE_TEMPLATE, 0);
  KIT_CALL_NOADDR(1, eboot::ui_layout_copy_offset);
  window_args(reg(R_SP) + CHOICE_LAYOUT, 0, state_s8(ROSTER_MENU_STATE_CHOICE));
  KIT_CALL_NOADDR(2, eboot::ui_list_panel_draw);
  reg(R_S2) = layout_s16(reg(R_SP) + CHOICE_LAYOUT, UI_LIST_PANEL_FIRST_LINE);
  reg(R_S1) = 0;
  reg(R_S0) = ROSTER_STATUS_MSG_IDS;

  KIT_LABEL(0x09a6ae28);  // roster_status_choice_rows_loop: s1 the choice, s0 its message id - 4
rows:
  reg(R_S4) = kit::srl(psp_load_u8(reg(R_S3) + ROSTER_MENU_STATE_REFUSAL_BITS), reg(R_S1)) & 1 ? ATTR_REFUSED : ATTR_PLAIN;
  msg_args(psp_load_u16(reg(R_S0) + 4));
  KIT_CALL_NOADDR(3, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout_s16(reg(R_SP) + CHOICE_LAYOUT, UI_LIST_PANEL_TEXT_X);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(4, eboot::text_printf_attr);
  next_line(R_S2, reg(R_SP) + CHOICE_LAYOUT);
  reg(R_S0) = kit::add(reg(R_S0), 2);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), 2)) goto rows;

  KIT_LABEL(0x09a6ae8c);  // roster_status_choice_epilogue
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6aeb0 roster_reorder_panel_draw: a0 the RosterMenuState; the reorder list (greyed with one
// record) with its cursor, a pulsing bar on the picked position, the names, the card of the
// cursor's record and the hint line. 80-byte frame: s0 +0 (the list position), s1 +4 (the row's
// y), s2 +8 (the state), ra +12, the layout +20, the template +60; the row loop and the closing
// part are entries of their own.
constexpr kit::frame_layout ROSTER_REORDER_PANEL_DRAW_FRAME{80, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(roster_reorder_panel_draw, inner(0x09a6b04c), inner(0x09a6b0cc));
KIT_BODY(roster_reorder_panel_draw) {
  KIT_BEGIN(roster_reorder_panel_draw);
  KIT_FRAME_OPEN(ROSTER_REORDER_PANEL_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  {
    const u32 count = kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_RECORD_COUNT));
    copy_template(reg(R_SP) + REORDER_TEMPLATE, ROSTER_REORDER_TEMPLATE);
    psp_store_u16(reg(R_SP) + REORDER_TEMPLATE + UI_LIST_PANEL_TEMPLATE_LINE_COUNT, count & 0xFFFF);
    if (kit::slt(count, 2)) psp_store_u32(reg(R_SP) + REORDER_TEMPLATE + UI_LIST_PANEL_TEMPLATE_COLOUR, GREYED);
  }
  msg_args(psp_load_u16(ROSTER_REORDER_TITLE_ID));
  KIT_CALL_NOADDR(1, lobby_msg_text);
  reg(R_S0) = reg(R_V0);  // the title
  layout_args(reg(R_SP) + REORDER_LAYOUT, reg(R_SP) + REORDER_TEMPLATE, reg(R_S0));
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  centre_args(reg(R_S0), window_centre(reg(R_SP) + REORDER_LAYOUT));
  KIT_CALL_NOADDR(3, eboot::text_x_centered);
  psp_store_u16(reg(R_SP) + REORDER_LAYOUT + UI_LIST_PANEL_TITLE_X, reg(R_V0) & 0xFFFF);
  window_args(reg(R_SP) + REORDER_LAYOUT, reg(R_S0),
              kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_REORDER_CURSOR)));
  KIT_CALL_NOADDR(4, eboot::ui_list_panel_draw);
  {
    const u32 picked = kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_PICKED_POSITION));
    if (picked != 0xFFFFFFFF) {
      const u32 layout = reg(R_SP) + REORDER_LAYOUT;
      reg(R_A0) = menu_context();
      reg(R_A1) = layout_s16(layout, UI_LIST_PANEL_CURSOR_X);
      reg(R_A2) = kit::add(layout_s16(layout, UI_LIST_PANEL_CURSOR_Y),
                           kit::mul(layout_s16(layout, UI_LIST_PANEL_LINE_PITCH), picked)) & 0xFFFF;
      reg(R_A3) = layout_s16(layout, UI_LIST_PANEL_CURSOR_WIDTH);
      reg(R_T0) = layout_s16(layout, UI_LIST_PANEL_CURSOR_HEIGHT);
      reg(R_T1) = PULSE_COLOUR;
      KIT_CALL_NOADDR(5, eboot::ui_pulse_rect_draw);
    }
  }
  reg(R_A0) = text_system();
  reg(R_A1) = kit::slt(kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_RECORD_COUNT)), 2) ? ATTR_REFUSED : ATTR_PLAIN;
  KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
  reg(R_S1) = layout_s16(reg(R_SP) + REORDER_LAYOUT, UI_LIST_PANEL_FIRST_LINE);
  reg(R_S0) = 0;
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_RECORD_COUNT)), 1)) goto finish;

  KIT_LABEL(0x09a6b04c);  // roster_reorder_rows_loop: s0 the list position, s1 the row's y
rows:
  msg_args(name_msg_id(active_record(reg(R_S2), reg(R_S0))));
  KIT_CALL_NOADDR(7, lobby_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout_s16(reg(R_SP) + REORDER_LAYOUT, UI_LIST_PANEL_TEXT_X);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(8, eboot::text_printf);
  next_line(R_S1, reg(R_SP) + REORDER_LAYOUT);
  reg(R_S0) = kit::add(reg(R_S0), 1);
  if (kit::slt(reg(R_S0), kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_RECORD_COUNT)))) goto rows;

  KIT_LABEL(0x09a6b0cc);  // roster_reorder_panel_finish
finish:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = active_record(reg(R_S2), kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_REORDER_CURSOR)));
  KIT_CALL_NOADDR(9, lobby_menu_slot_panel_draw);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2) + ROSTER_MENU_STATE_PICKED_POSITION)) != 0xFFFFFFFF ? HINT_REORDER_PICKED
                                                                                                  : HINT_REORDER;
  reg(R_A2) = 1;  // hint template 1
  KIT_CALL_NOADDR(10, lobby_menu_help_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b140 roster_setting_panel_draw: a0 the RosterMenuState; the top window greyed, over it the
// two settings with the current one in attribute 5, and the hint line. For language 5 the
// setting window's template is first moved and widened in the overlay's data. 80-byte frame: s0 +8
// (the option), s1 +12 (the row's y), s2 +16 (the option's message id), s3 +20 (the state), s4 +24
// (the attribute), ra +28, the layout +40; the row loop and the end are an entry of their own.
constexpr kit::frame_layout ROSTER_SETTING_PANEL_DRAW_FRAME{
    80, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(roster_setting_panel_draw, inner(0x09a6b1f0));
KIT_BODY(roster_setting_panel_draw) {
  KIT_BEGIN(roster_setting_panel_draw);
  KIT_FRAME_OPEN(ROSTER_SETTING_PANEL_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  if (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE) == LANGUAGE_WIDE) {
    psp_store_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X, WIDE_SETTING_X);
    psp_store_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_WIDTH_UNITS, WIDE_SETTING_UNITS);
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 1;  // greyed
  KIT_CALL_NOADDR(1, lobby_menu_top_draw);
  layout_args(reg(R_SP) + SETTING_LAYOUT, ROSTER_SETTING_TEMPLATE, 0);
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  window_args(reg(R_SP) + SETTING_LAYOUT, 0, state_s8(ROSTER_MENU_STATE_CHOICE));
  KIT_CALL_NOADDR(3, eboot::ui_list_panel_draw);
  reg(R_S1) = layout_s16(reg(R_SP) + SETTING_LAYOUT, UI_LIST_PANEL_FIRST_LINE);
  reg(R_S0) = 0;
  reg(R_S2) = ROSTER_SETTING_MSG_IDS;

  KIT_LABEL(0x09a6b1f0);  // roster_setting_rows_loop: s0 the option, s1 its y, s2 its message id
rows:
  reg(R_S4) = psp_load_u8(reg(R_S3) + ROSTER_MENU_STATE_SETTING) == reg(R_S0) ? ATTR_CURRENT : ATTR_PLAIN;
  msg_args(psp_load_u16(reg(R_S2)));
  KIT_CALL_NOADDR(4, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout_s16(reg(R_SP) + SETTING_LAYOUT, UI_LIST_PANEL_TEXT_X);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(5, eboot::text_printf_attr);
  next_line(R_S1, reg(R_SP) + SETTING_LAYOUT);
  reg(R_S2) = kit::add(reg(R_S2), 2);
  reg(R_S0) = kit::add(reg(R_S0), 1);
  if (kit::slt(reg(R_S0), 2)) goto rows;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = HINT_SETTING;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, lobby_menu_help_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b280 roster_purchase_panel_draw: a0 the RosterMenuState; by the page state: in state 3 the
// confirmation (the price put in place of the message's last '$') with the yes/no text, then the
// item list, from state 1 the quantity box, from state 2 the price list, the hint line and the
// money box. 288-byte frame: s0 +4 (the hint index), s1 +8 (the item list's colour), s2 +12 (the
// quantity box's marker flag), s3 +16 (the price list's grey flag), s4 +20 (the state), s5 +24 (the
// message), ra +28, the text buffer +32. A page state outside 0..3 keeps the caller's s0 as the hint.
constexpr kit::frame_layout ROSTER_PURCHASE_PANEL_DRAW_FRAME{
    288, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_BODY(roster_purchase_panel_draw) {
  KIT_BEGIN(roster_purchase_panel_draw);
  KIT_FRAME_OPEN(ROSTER_PURCHASE_PANEL_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_A0) = text_system();
  reg(R_A1) = CENTRE_SIZE;
  reg(R_A2) = CENTRE_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  reg(R_S1) = GREYED;
  reg(R_S2) = 1;
  reg(R_S3) = 0;
  {
    const u32 page_state = kit::sext8(psp_load_u8(reg(R_S4) + ROSTER_MENU_STATE_PAGE_STATE));
    if (page_state == 0) {
      reg(R_S1) = ITEM_CURSOR_COLOUR;
      reg(R_S0) = HINT_ITEM;
    } else if (page_state == 1) {
      reg(R_S2) = 0;
      reg(R_S0) = HINT_QUANTITY;
    } else if (page_state == 2) {
      reg(R_S0) = HINT_TARGET;
    } else if (page_state == 3) {
      reg(R_S0) = HINT_NONE;
      reg(R_S3) = 1;
      goto confirmation;
    }
  }
  goto item_list;
confirmation:
  msg_args(psp_load_u16(ROSTER_CONFIRM_MSG_ID));
  KIT_CALL_NOADDR(2, lobby_msg_text);
  reg(R_S5) = reg(R_V0);
  // A message the buffer cannot take with its price is not shown.
  if (c_string_length(reg(R_S5), CONFIRM_MESSAGE_LIMIT) >= CONFIRM_MESSAGE_LIMIT) goto choice_text;
  reg(R_A0) = reg(R_SP) + CONFIRM_BUFFER;
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(3, eboot::strcpy);
  reg(R_A0) = reg(R_SP) + CONFIRM_BUFFER;
  reg(R_A1) = '$';
  KIT_CALL_NOADDR(4, eboot::strrchr);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = ROSTER_PRICE_FORMAT;
    reg(R_A2) = psp_load_u16(reg(R_S4) + ROSTER_MENU_STATE_PRICE);
    KIT_CALL_NOADDR(5, eboot::sprintf);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = '$';
    KIT_CALL_NOADDR(6, eboot::strrchr);
    reg(R_A1) = kit::add(reg(R_V0), 1);
    reg(R_A0) = reg(R_SP) + CONFIRM_BUFFER;
    KIT_CALL_NOADDR(7, eboot::strcat);
  }
  reg(R_A0) = text_system();
  reg(R_A1) = CONFIRM_X;
  reg(R_A2) = CONFIRM_Y;
  reg(R_A3) = reg(R_SP) + CONFIRM_BUFFER;
  KIT_CALL_NOADDR(8, eboot::text_printf_layout);
choice_text:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS,
                                    kit::mul(kit::sext8(psp_load_u8(reg(R_S4) + ROSTER_MENU_STATE_YES_NO_CHOICE)), 2)));
  KIT_CALL_NOADDR(9, eboot::game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = CHOICE_TEXT_X;
  reg(R_A2) = CHOICE_TEXT_Y;
  reg(R_A3) = FORMAT_ONE_TEXT;
  KIT_CALL_NOADDR(10, eboot::text_printf_layout);
item_list:
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u8(reg(R_S4) + ROSTER_MENU_STATE_ITEM_CURSOR);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S4) + ROSTER_MENU_STATE_ITEM_ROWS;
  reg(R_T1) = psp_load_u32(reg(R_S4) + ROSTER_MENU_STATE_ITEM_ROW_COUNT);
  KIT_CALL_NOADDR(11, eboot::item_list_page_draw);
  if (kit::slt(0, kit::sext8(psp_load_u8(reg(R_S4) + ROSTER_MENU_STATE_PAGE_STATE)))) {
    reg(R_A0) = menu_context();
    reg(R_A1) = QUANTITY_BOX_X;
    reg(R_A2) = QUANTITY_BOX_Y;
    reg(R_A3) = psp_load_u16(reg(R_S4) + ROSTER_MENU_STATE_QUANTITY);
    reg(R_T0) = psp_load_u16(reg(R_S4) + ROSTER_MENU_STATE_QUANTITY_LIMIT);
    reg(R_T1) = reg(R_S2);
    KIT_CALL_NOADDR(12, eboot::ui_number_box_draw);
  }
  if (!kit::slt(kit::sext8(psp_load_u8(reg(R_S4) + ROSTER_MENU_STATE_PAGE_STATE)), 2)) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = psp_load_u8(reg(R_S4) + ROSTER_MENU_STATE_CHOICE);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(13, roster_price_list_draw);
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(14, lobby_menu_help_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(15, eboot::money_panel_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
