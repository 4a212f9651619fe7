// Boxes and panels that the lobby task draws through the main executable: the value box, the
// roster entry panel and the item list page.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_count_row.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {

// 4-byte steps from a2 to a1, a0 of them (the copy loop the panels open with).
inline void copy_words() {
  do {
    psp_store_u32(kit::reg(R_A1), psp_load_u32(kit::reg(R_A2)));
    kit::reg(R_A0) -= 1;
    kit::reg(R_A1) += 4;
    kit::reg(R_A2) += 4;
  } while (kit::reg(R_A0) != 0);
}

constexpr u32 VALUE_BOX_FRAME = 32;
constexpr u32 VALUE_BOX_COPY = 16;            // 12 bytes

// 0x0883e400 value_box_draw: draws the framed box with the GameState value +0x696F0. The layout
// copy loop (0x0883e418) is entered with the count in a0, the source in a2 and the copy in a1.
constexpr kit::frame_layout VALUE_BOX_DRAW_FRAME{VALUE_BOX_FRAME, {{R_RA, 28}}};
KIT_ENTRIES(value_box_draw, inner(0x0883e418));
KIT_BODY(value_box_draw) {
  KIT_BEGIN(value_box_draw);
  KIT_FRAME_OPEN(VALUE_BOX_DRAW_FRAME);
  kit::reg(R_A0) = 3;
  kit::reg(R_A1) = kit::reg(R_SP) + VALUE_BOX_COPY;
  kit::reg(R_A2) = VALUE_BOX_LAYOUT;
  KIT_LABEL(0x0883e418);  // the copy loop
  copy_words();
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(1, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_SP) + VALUE_BOX_COPY + 0);
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_SP) + VALUE_BOX_COPY + 2);
  kit::reg(R_A3) = psp_load_u16(kit::reg(R_SP) + VALUE_BOX_COPY + 4);
  kit::reg(R_T0) = psp_load_u16(kit::reg(R_SP) + VALUE_BOX_COPY + 6);
  kit::reg(R_T1) = 255;
  KIT_CALL_NOADDR(3, ui_text_draw_style64);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + VALUE_BOX_COPY + 8));
  kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_SP) + VALUE_BOX_COPY + 10));
  kit::reg(R_A3) = VALUE_BOX_FORMAT;
  kit::reg(R_T0) = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BALANCE);
  KIT_CALL_NOADDR(4, text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr u32 ROSTER_STAR_ROWS = 7;
constexpr u32 ROSTER_ICON_SPRITE = 239;
constexpr u32 TEXT_ATTR_LABEL = 5;
constexpr u32 TEXT_ATTR_EMPTY_LABEL = 9;

// The frame of roster_panel_draw: the sprite's stack word +0 (the callee's first stack argument),
// the layout copy +24, the number buffer +48, the saved registers from +80.
constexpr u32 ROSTER_FRAME = 128;
constexpr u32 ROSTER_COPY = 24;     // 24 bytes
constexpr u32 ROSTER_NUMBER_BUFFER = 48;  // 32 bytes

// The panel's coordinates: x (s1) and y (s2) plus a layout value, as signed 16-bit values.
inline u32 roster_l(u32 n) { return psp_load_u16(kit::reg(R_SP) + ROSTER_COPY + 2 * n); }
inline u32 roster_x(u32 n, u32 dx) { return kit::sext16((kit::reg(R_S1) + roster_l(n) + dx) & 0xFFFF); }
inline u32 roster_y(u32 n, u32 dy) { return kit::sext16((kit::reg(R_S2) + roster_l(n) + dy) & 0xFFFF); }
inline bool roster_in_use() { return psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_STATE) != 0; }
inline u32 roster_star_row() {
  return ROSTER_STAR_TABLE + 8 * kit::sext8(psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_CATEGORY));
}

// The lobby message whose id is the u16 at ID_ADDRESS, printed at (X, Y).
#define ROSTER_MESSAGE(N, X, Y, ID_ADDRESS)              \
  do {                                                   \
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);     \
    kit::reg(R_A1) = psp_load_u16(ID_ADDRESS);           \
    KIT_CALL_NOADDR(N##0, lobby_task::lobby_msg_text);   \
    KIT_CALL_NOADDR_WITH(N##1, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), X, Y, FORMAT_ONE_STRING, kit::reg(R_V0)); \
  } while (0)

// 0x0883d6d0 roster_panel_draw: a0 context, a1 x, a2 y (16 bits), a3 RosterRecord; draws the
// upper box with the entry's name, four labelled lines and star rows, and the lower box with
// three names. The context lives in s0, x in s1, y in s2, the record in s3 and the label
// attribute in s4; the star rows keep their index in s5, the running y in s6 and its step in s7.
constexpr kit::frame_layout ROSTER_PANEL_DRAW_FRAME{
    ROSTER_FRAME, {{R_RA, 112}, {R_S7, 108}, {R_S6, 104}, {R_S5, 100}, {R_S4, 96}, {R_S3, 92}, {R_S2, 88}, {R_S1, 84},
         {R_S0, 80}}};
KIT_ENTRIES(roster_panel_draw, inner(0x0883d71c), inner(0x0883dad8), inner(0x0883db80));
KIT_BODY(roster_panel_draw) {
  KIT_BEGIN(roster_panel_draw);
  KIT_FRAME_OPEN(ROSTER_PANEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_A0) = 6;
  kit::reg(R_A1) = kit::reg(R_SP) + ROSTER_COPY;
  kit::reg(R_A2) = ROSTER_LAYOUT;
  KIT_LABEL(0x0883d71c);  // the layout copy loop
  copy_words();
  kit::reg(R_S4) = roster_in_use() ? TEXT_ATTR_LABEL : TEXT_ATTR_EMPTY_LABEL;
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(1, text_set_attr_pair);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1) & 0xFFFF;
  kit::reg(R_A2) = kit::reg(R_S2) & 0xFFFF;
  kit::reg(R_A3) = roster_l(0);
  kit::reg(R_T0) = roster_l(1);
  kit::reg(R_T1) = 255;
  KIT_CALL_NOADDR(2, ui_text_draw_style64);
  // The icon, grey for an empty slot.
  psp_store_u32(kit::reg(R_SP), ROSTER_ICON_SPRITE);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = (kit::reg(R_S1) + roster_l(2)) & 0xFFFF;
  kit::reg(R_A2) = (kit::reg(R_S2) + roster_l(3)) & 0xFFFF;
  kit::reg(R_A3) = 24;
  kit::reg(R_T0) = 24;
  kit::reg(R_T1) = roster_in_use() ? 255 : 127;
  kit::reg(R_T2) = kit::reg(R_T1);
  kit::reg(R_T3) = kit::reg(R_T1);
  KIT_CALL_NOADDR(3, ui_sprite_draw_rgb);
  // The name line.
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::reg(R_S4));
  ROSTER_MESSAGE(5, roster_x(4, 0), roster_y(5, 0), LABEL_MARK_MSG_ID);
  if (roster_in_use()) {
    KIT_CALL_NOADDR_WITH(6, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    ROSTER_MESSAGE(7, roster_x(4, 14), roster_y(5, 0), LOBBY_NAME_IDS + 2 * psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_NAME_NUMBER));
  }
  // Line 1: the number.
  KIT_CALL_NOADDR_WITH(8, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::reg(R_S4));
  ROSTER_MESSAGE(9, roster_x(6, 0), roster_y(7, 0), ROSTER_LABEL_IDS + 0);
  ROSTER_MESSAGE(10, roster_x(6, 70), roster_y(7, 0), LABEL_MARK_MSG_ID);
  if (roster_in_use()) {
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_LEVEL);
    kit::reg(R_A2) = kit::reg(R_SP) + ROSTER_NUMBER_BUFFER;
    KIT_CALL_NOADDR(11, lobby_task::lobby_format_number);
    KIT_CALL_NOADDR_WITH(12, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    KIT_CALL_NOADDR_WITH(13, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), roster_x(6, 84), roster_y(7, 0), FORMAT_ONE_STRING, kit::reg(R_SP) + ROSTER_NUMBER_BUFFER);
  }
  // Line 2 and its star rows.
  KIT_CALL_NOADDR_WITH(14, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::reg(R_S4));
  ROSTER_MESSAGE(15, roster_x(6, 0), roster_y(7, 16), ROSTER_LABEL_IDS + 2);
  ROSTER_MESSAGE(16, roster_x(6, 70), roster_y(7, 16), LABEL_MARK_MSG_ID);
  if (!roster_in_use()) goto after_stars;
  KIT_CALL_NOADDR_WITH(17, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  kit::reg(R_S5) = 0;
  kit::reg(R_S6) = roster_y(7, 16);
  kit::reg(R_S7) = 0;

  KIT_LABEL(0x0883dad8);  // the star-row loop
stars:
  if (kit::reg(R_S5) >= ROSTER_STAR_ROWS) goto after_stars;
  if (psp_load_u8(roster_star_row() + kit::reg(R_S5)) != 0) {
    kit::reg(R_S6) += kit::reg(R_S7);
    ROSTER_MESSAGE(18, roster_x(6, 84), kit::sext16(kit::reg(R_S6) & 0xFFFF), ROSTER_STAR_LABEL_IDS + 2 * kit::reg(R_S5));
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = roster_x(6, 147);
    kit::reg(R_A2) = kit::sext16(kit::reg(R_S6) & 0xFFFF);
    KIT_CALL_NOADDR(19, text_set_position);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::sext8(psp_load_u8(roster_star_row() + kit::reg(R_S5)));
    KIT_CALL_NOADDR(20, ui_star_row_print);
    kit::reg(R_S7) += 16;
  }
  kit::reg(R_S5) += 1;
  goto stars;

  KIT_LABEL(0x0883db80);  // after the star rows: line 3, the star line
after_stars:
  KIT_CALL_NOADDR_WITH(21, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::reg(R_S4));
  ROSTER_MESSAGE(22, roster_x(6, 0), roster_y(7, 64), ROSTER_LABEL_IDS + 4);
  ROSTER_MESSAGE(23, roster_x(6, 70), roster_y(7, 64), LABEL_MARK_MSG_ID);
  if (roster_in_use()) {
    KIT_CALL_NOADDR_WITH(24, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    if (psp_load_u8(roster_star_row() + 7) == 0) {
      KIT_CALL_NOADDR_WITH(25, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), roster_x(6, 84), roster_y(7, 64), FORMAT_ONE_STRING, ROSTER_NO_STARS);
    } else {
      kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      kit::reg(R_A1) = roster_x(6, 84);
      kit::reg(R_A2) = roster_y(7, 64);
      KIT_CALL_NOADDR(26, text_set_position);
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = kit::sext8(psp_load_u8(roster_star_row() + 7));
      KIT_CALL_NOADDR(27, ui_star_row_print);
    }
  }
  // Line 4: the text.
  KIT_CALL_NOADDR_WITH(28, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::reg(R_S4));
  ROSTER_MESSAGE(29, roster_x(6, 0), roster_y(7, 80), ROSTER_LABEL_IDS + 6);
  ROSTER_MESSAGE(30, roster_x(6, 70), roster_y(7, 80), LABEL_MARK_MSG_ID);
  if (roster_in_use()) {
    KIT_CALL_NOADDR_WITH(31, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    ROSTER_MESSAGE(32, roster_x(6, 84), roster_y(7, 80), LOBBY_NAME_IDS_ROW5 + 2 * psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_TYPE));
  }
  // The lower box with its heading and three names.
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1) & 0xFFFF;
  kit::reg(R_A2) = (kit::reg(R_S2) + roster_l(1)) & 0xFFFF;
  kit::reg(R_A3) = roster_l(8);
  kit::reg(R_T0) = roster_l(9);
  kit::reg(R_T1) = 255;
  KIT_CALL_NOADDR(33, ui_text_draw_style64);
  KIT_CALL_NOADDR_WITH(34, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::reg(R_S4));
  ROSTER_MESSAGE(35, roster_x(10, 0), roster_y(11, 0), ROSTER_HEADING_ID);
  if (roster_in_use()) {
    KIT_CALL_NOADDR_WITH(36, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    for (kit::reg(R_S5) = 0; kit::reg(R_S5) < 3; kit::reg(R_S5) += 1) {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = psp_load_u16(NO_ID_TEXT_IDS +
                                    2 * kit::sext8(psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_REWARD_IDS + kit::reg(R_S5))));
      KIT_CALL_NOADDR(37, game_data_table0_record);
      KIT_CALL_NOADDR_WITH(38, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), roster_x(10, 0), roster_y(11, 16 * (kit::reg(R_S5) + 1)), FORMAT_ONE_STRING, kit::reg(R_V0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr u32 ITEM_LIST_PLAIN_CURSOR = 0x8000C040;
constexpr u32 ITEM_LIST_ROWS = 8;
constexpr u32 ITEM_LIST_NUMBER_MAX = 999;
constexpr u32 ITEM_LIST_MODE_AVAILABLE = 1;  // dim the rows of items not available
constexpr u32 ITEM_LIST_MODE_DIMMED = 2;

// The frame of item_list_page_draw.
constexpr u32 ITEM_LIST_FRAME = 176;
constexpr u32 ITEM_LIST_COPY = 16;      // the layout record, 20 bytes
constexpr u32 ITEM_LIST_S1 = 36;        // string 1, 4 bytes
constexpr u32 ITEM_LIST_S2 = 40;        // string 2, 4 bytes
constexpr u32 ITEM_LIST_BOX = 48;       // UiListPanel, 40 bytes
constexpr u32 ITEM_LIST_TITLE = 88;     // 32 bytes
constexpr u32 ITEM_LIST_CURSOR = 120;   // s32 cursor row, -1 none
constexpr u32 ITEM_LIST_P = 124;        // the row's two attributes
constexpr u32 ITEM_LIST_Q = 128;

inline u32 item_list_entry() { return kit::reg(R_S4) + ITEM_COUNT_ROW_SIZE * kit::reg(R_S6); }
inline u32 item_list_x(u32 dx) {
  return kit::sext16(kit::add(psp_load_u16(kit::reg(R_SP) + ITEM_LIST_BOX + UI_LIST_PANEL_TEXT_X), dx) & 0xFFFF);
}
inline u32 item_list_y() { return kit::sext16(kit::reg(R_S7) & 0xFFFF); }

// 0x0883df88 item_list_page_draw: a0 context, a1 selected index, a2 cursor colour (0 none), a3
// dimming mode, t0 ItemCountRow array, t1 entry count; draws the page of eight rows that holds
// a1. The context lives in s0, the selected index in s1, the colour in s2, the mode in s3, the
// array in s4, the count in s5, the entry index in s6, the row's y in s7 and the empty-row text
// in fp; the row loop (0x0883e198) ends after the page's last entry.
constexpr kit::frame_layout ITEM_LIST_PAGE_DRAW_FRAME{
    ITEM_LIST_FRAME, {{R_RA, 168}, {R_FP, 164}, {R_S7, 160}, {R_S6, 156}, {R_S5, 152}, {R_S4, 148}, {R_S3, 144},
         {R_S2, 140}, {R_S1, 136}, {R_S0, 132}}};
KIT_ENTRIES(item_list_page_draw, inner(0x0883e198));
KIT_BODY(item_list_page_draw) {
  KIT_BEGIN(item_list_page_draw);
  KIT_FRAME_OPEN(ITEM_LIST_PAGE_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  for (u32 w = 0; w < 20; w += 4)
    psp_store_u32(kit::reg(R_SP) + ITEM_LIST_COPY + w, psp_load_u32(ITEM_LIST_LAYOUT + w));
  psp_store_u32(kit::reg(R_SP) + ITEM_LIST_S1, psp_load_u32(ITEM_LIST_STRING_1));
  psp_store_u32(kit::reg(R_SP) + ITEM_LIST_S2, psp_load_u32(ITEM_LIST_STRING_2));
  // The entry index starts at the page's first entry.
  kit::reg(R_S6) = kit::mul(8, static_cast<u32>(kit::as_signed(kit::reg(R_S1)) / 8));
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = psp_load_u16(ITEM_LIST_TITLE_ID);
  KIT_CALL_NOADDR(1, game_data_table0_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + ITEM_LIST_TITLE;
  kit::reg(R_A1) = FORMAT_TITLE;
  KIT_CALL_NOADDR(2, sprintf);
  kit::reg(R_A0) = kit::reg(R_SP) + ITEM_LIST_BOX;
  kit::reg(R_A1) = kit::reg(R_SP) + ITEM_LIST_COPY;
  kit::reg(R_A2) = kit::reg(R_SP) + ITEM_LIST_TITLE;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  if (kit::reg(R_S2) == 0) {
    psp_store_u32(kit::reg(R_SP) + ITEM_LIST_CURSOR, 0xFFFFFFFF);
  } else {
    psp_store_u32(kit::reg(R_SP) + ITEM_LIST_CURSOR, kit::sub(kit::reg(R_S1), kit::reg(R_S6)));
    psp_store_u32(kit::reg(R_SP) + ITEM_LIST_BOX + UI_LIST_PANEL_COLOUR, kit::reg(R_S2));
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + ITEM_LIST_BOX;
  kit::reg(R_A2) = kit::reg(R_SP) + ITEM_LIST_TITLE;
  kit::reg(R_A3) = psp_load_u32(kit::reg(R_SP) + ITEM_LIST_CURSOR);
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
  if (kit::slt(8, kit::reg(R_S5))) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + ITEM_LIST_BOX;
    kit::reg(R_A2) = (kit::reg(R_S6) / 8) & 0xFFFF;
    kit::reg(R_A3) = static_cast<u32>(kit::as_signed(kit::reg(R_S5)) / 8) + ((kit::reg(R_S5) & 7) != 0 ? 1 : 0);
    kit::reg(R_T0) = 0;
    kit::reg(R_T1) = 0;
    KIT_CALL_NOADDR(5, ui_number_text_draw);
  }
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = psp_load_u16(ITEM_LIST_EMPTY_ID);
  KIT_CALL_NOADDR(6, game_data_table0_record);
  kit::reg(R_FP) = kit::reg(R_V0);
  kit::reg(R_S7) = psp_load_u16(kit::reg(R_SP) + ITEM_LIST_BOX + UI_LIST_PANEL_FIRST_LINE);

  KIT_LABEL(0x0883e198);  // the row loop
rows:
  // The row's attributes p and q.
  psp_store_u32(kit::reg(R_SP) + ITEM_LIST_P, 0);
  psp_store_u32(kit::reg(R_SP) + ITEM_LIST_Q, 2);
  if (kit::reg(R_S2) != ITEM_LIST_PLAIN_CURSOR && !kit::slt(psp_load_u32(kit::reg(R_SP) + ITEM_LIST_CURSOR), 0)) {
    if (kit::sub(kit::reg(R_S6), kit::mul(8, static_cast<u32>(kit::as_signed(kit::reg(R_S1)) / 8))) !=
        psp_load_u32(kit::reg(R_SP) + ITEM_LIST_CURSOR))
      goto dimmed;
  } else if (kit::reg(R_S3) == ITEM_LIST_MODE_AVAILABLE) {
    if (kit::slt(kit::reg(R_S6), kit::reg(R_S5))) {
      kit::reg(R_A0) = psp_load_u32(ITEM_LIST_AVAILABILITY_PTR);
      kit::reg(R_A1) = psp_load_u16(item_list_entry() + ITEM_COUNT_ROW_ITEM);
      KIT_CALL_NOADDR(7, lobby_task::lobby_item_available);
      if ((kit::reg(R_V0) & 0xFF) == 0) goto dimmed;
    }
  } else if (kit::reg(R_S3) == ITEM_LIST_MODE_DIMMED) {
    goto dimmed;
  }
  goto attributes_chosen;
dimmed:
  psp_store_u32(kit::reg(R_SP) + ITEM_LIST_P, TEXT_ATTR_UNAVAILABLE);
  psp_store_u32(kit::reg(R_SP) + ITEM_LIST_Q, 13);
attributes_chosen:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_SP) + ITEM_LIST_P);
  KIT_CALL_NOADDR(8, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = item_list_x(0);
  kit::reg(R_A2) = item_list_y();
  KIT_CALL_NOADDR(9, text_set_position);
  if (!kit::slt(kit::reg(R_S6), kit::reg(R_S5))) {
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = FORMAT_ONE_STRING;
    kit::reg(R_A2) = kit::reg(R_FP);
    KIT_CALL_NOADDR(10, text_printf_here);
    goto next_row;
  }
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = psp_load_u16(item_list_entry() + ITEM_COUNT_ROW_ITEM);
  KIT_CALL_NOADDR(11, game_data_table1_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(12, text_printf_here);
  // The count, in q once the stack is full.
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = item_list_x(114);
  kit::reg(R_A2) = item_list_y();
  KIT_CALL_NOADDR(13, text_set_position);
  kit::reg(R_A3) = psp_load_u16(item_list_entry() + ITEM_COUNT_ROW_COUNT);
  kit::reg(R_A2) = kit::reg(R_A3) < psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(item_list_entry()) +
                                                ITEM_DATA_TABLE_STACK_LIMIT)
                       ? psp_load_u32(kit::reg(R_SP) + ITEM_LIST_P)
                       : psp_load_u32(kit::reg(R_SP) + ITEM_LIST_Q);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = ITEM_LIST_COUNT_FORMAT;
  KIT_CALL_NOADDR(14, text_printf_layout_noxy);
  // The third column, in p while the item box has room for the item.
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = item_list_x(128);
  kit::reg(R_A2) = item_list_y();
  KIT_CALL_NOADDR(15, text_set_position);
  kit::reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  kit::reg(R_A1) = psp_load_u16(item_list_entry() + ITEM_COUNT_ROW_ITEM);
  KIT_CALL_NOADDR(16, item_box_fit_get);
  if (kit::slt(0, kit::reg(R_V0))) psp_store_u32(kit::reg(R_SP) + ITEM_LIST_Q, psp_load_u32(kit::reg(R_SP) + ITEM_LIST_P));
  kit::reg(R_T1) = psp_load_u16(item_list_entry() + ITEM_COUNT_ROW_NUMBER);
  if (kit::reg(R_T1) > ITEM_LIST_NUMBER_MAX) kit::reg(R_T1) = ITEM_LIST_NUMBER_MAX;
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = ITEM_LIST_NUMBER_FORMAT;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_SP) + ITEM_LIST_P);
  kit::reg(R_A3) = kit::reg(R_SP) + ITEM_LIST_S1;
  kit::reg(R_T0) = psp_load_u32(kit::reg(R_SP) + ITEM_LIST_Q);
  kit::reg(R_T2) = kit::reg(R_A2);
  kit::reg(R_T3) = kit::reg(R_SP) + ITEM_LIST_S2;
  KIT_CALL_NOADDR(17, text_printf_layout_noxy);
next_row:
  kit::reg(R_S6) += 1;
  kit::reg(R_S7) = kit::add(kit::reg(R_S7), psp_load_u16(kit::reg(R_SP) + ITEM_LIST_BOX + UI_LIST_PANEL_LINE_PITCH));
  if (kit::reg(R_S6) != kit::add(kit::mul(8, static_cast<u32>(kit::as_signed(kit::reg(R_S1)) / 8)), ITEM_LIST_ROWS))
    goto rows;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
