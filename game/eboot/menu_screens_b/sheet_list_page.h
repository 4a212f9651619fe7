// What the record sheet's list pages (the entry, time and rank lists) share: the page frame
// (draw layer 13, text layer 4, the themed box and the centred title), the no-entry text, the
// centred and plain text calls and the page counter. The macros are used inside translated
// bodies; N numbers the calls in the body (a macro that makes several appends a digit).
#pragma once

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_b/lobby_box.h"
#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

constexpr u32 SHEET_ROWS_PER_PAGE = 9;

// The packed words of the time and rank lists: a word of 0x8000 or more holds a value (bits
// 15..31); bits 0..14 hold icon codes, base-12 digits drawn through the icon table.
constexpr u32 SHEET_PACKED_FILLED = 0x8000;
constexpr u32 SHEET_PACKED_VALUE_SHIFT = 15;
constexpr u32 SHEET_ICON_CODE_MASK = 0x7FFF;
constexpr u32 SHEET_ICON_CODES = 12;
constexpr u32 SHEET_CHAR_WIDTH = 14;

// The page's first steps: the draw layer 13, the text layer 4 and the 2D state.
#define SHEET_PAGE_OPEN(N) LOBBY_BOX_OPEN(N, 13, 4)

// The title's attributes (14, 14 and 5) and the lobby message at `id_address` centred on x 154
// at y 17.
#define SHEET_PAGE_TITLE(N, id_address)   \
  KIT_CALL_NOADDR_WITH(N##0, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14); \
  KIT_CALL_NOADDR_WITH(N##1, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5); \
  KIT_CALL_NOADDR_WITH(N##2, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address));        \
  KIT_CALL_NOADDR_WITH(N##3, ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), 154, 17, kit::reg(R_V0), SHEET_CHAR_WIDTH, 16)

// text_printf(TextSystem, x, y, text) with no value.
#define SHEET_PRINT(N, x, y, text)                    \
  kit::reg(R_A3) = (text);                            \
  kit::reg(R_A1) = (x);                               \
  kit::reg(R_A2) = (y);                               \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);     \
  KIT_CALL_NOADDR(N, text_printf)

// The text centred on x at y in 14-wide cells (the width-offset text line of the resident
// screens; its table name is text_printf_width_offset).
#define SHEET_CENTRED_ARGS(x, y, text) \
  kit::reg(R_A2) = (text);             \
  kit::reg(R_A0) = (x);                \
  kit::reg(R_A1) = (y);                \
  kit::reg(R_A3) = SHEET_CHAR_WIDTH
#define SHEET_CENTRED(N, x, y, text) \
  SHEET_CENTRED_ARGS(x, y, text);    \
  KIT_CALL_NOADDR(N, text_printf_width_offset)

// v0 = the no-entry text (a game-data table 0 record).
#define SHEET_NO_ENTRY_TEXT(N) KIT_CALL_NOADDR_WITH(N, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(NO_ENTRY_TEXT_ID))

// The head of the entry and time list pages: the frame with the box (16, 40, 448, 216) in
// `theme` and the title at `title`, the rule under the headers, attribute 0 and the three column
// headers (lobby message ids at the addresses given): the first at (38, 48), the second and the
// third centred on x2 and x3.
#define SHEET_LIST_PAGE_HEAD(N, theme, title, first, x2, second, x3, third) \
  SHEET_PAGE_OPEN(N##0);                                                   \
  KIT_CALL_NOADDR_WITH(N##1, ui_text_box_draw, psp_load_u32(MENU_CONTEXT_PTR), 16, 40, 448, 216, 255, psp_load_u32(SHEET_THEME_BOXES + 4 * (theme))); \
  SHEET_PAGE_TITLE(N##2, title);                                           \
  KIT_CALL_NOADDR_WITH(N##3, ui_line_draw, psp_load_u32(MENU_CONTEXT_PTR), 38, 64, 444, 64, 255, 255, 255); \
  KIT_CALL_NOADDR_WITH(N##4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0); \
  KIT_CALL_NOADDR_WITH(N##5, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(first));                                              \
  KIT_CALL_NOADDR_WITH(N##6, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 38, 48, kit::reg(R_V0));                               \
  KIT_CALL_NOADDR_WITH(N##7, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(second));                                             \
  KIT_CALL_NOADDR_WITH(N##8, ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), x2, 48, kit::reg(R_V0), SHEET_CHAR_WIDTH, 16); \
  KIT_CALL_NOADDR_WITH(N##9, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(third));                                              \
  KIT_CALL_NOADDR_WITH(N##90, ui_text_block_centred_draw, psp_load_u32(MENU_CONTEXT_PTR), x3, 48, kit::reg(R_V0), SHEET_CHAR_WIDTH, 16)

// The counter of a list page with ten or more entries: the page sprite, the prompt and "page
// number / page count" with the view's page (signed byte +16) and the count at `count_field`.
#define SHEET_PAGE_COUNTER(N, view, count_field)                                            \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                          \
  kit::reg(R_A1) = 330;                                                                     \
  kit::reg(R_A2) = 232;                                                                     \
  kit::reg(R_A3) = 53;                                                                      \
  KIT_CALL_NOADDR(N##0, ui_sprite_draw);                                                    \
  KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(PAGE_PROMPT_MSG_ID));                                               \
  KIT_CALL_NOADDR_WITH(N##2, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 354, 234, kit::reg(R_V0));                                              \
  KIT_CALL_NOADDR_WITH(N##3, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);          \
  kit::reg(R_T0) = kit::add(kit::sext8(psp_load_u8((view) + LOBBY_LIST_WINDOW_CURSOR)), 1); \
  kit::reg(R_T1) = psp_load_u8((view) + (count_field));                                     \
  KIT_CALL_NOADDR_WITH(N##4, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 424, 234, SHEET_PAGE_COUNTER_FORMAT)
