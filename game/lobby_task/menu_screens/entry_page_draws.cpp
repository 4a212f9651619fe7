// The two entry list pages of the list screens: eight rows a page with name, price and icon over
// a list panel, the page indicator, the empty-list message, and the first display of an
// equipment entry marked in its flag nibble (which makes its icon blink). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14, DIMMED = 10, HEADER_COLOUR = 5, EMPTY_COLOUR = 2;
constexpr u32 PAGE_ROWS = 8, ENTRY_BYTES = 16;
constexpr u32 PLACEHOLDER_ROW = 2;
constexpr u32 MARKED_PAGE = 2;  // the page byte of the list whose entries are marked when first shown
constexpr u32 SEEN = 1, MARKED = 2;  // flag nibble bits
constexpr u32 FIRST_WEAPON_KIND = 5;
constexpr u32 OPAQUE = 255, NO_OFFSET = 0xFFFFFFFF;
constexpr u32 BLOCK_WIDTH = 14, BLOCK_PITCH = 16;
constexpr u32 PRICE_DX = 0, ICON_X = 2, PLACEHOLDER_DX = 4;                      // in the column tables
constexpr u32 LOW_PLACE = 2;  // the second list's sub-mode that places it lower, without indicator
constexpr u32 LOW_Y = 112, LOW_30 = 110, HIGH_Y = 48, HIGH_30 = 46;

u32 s8_of(u32 offset) { return kit::sext8(psp_load_u8(reg(R_S2) + offset)); }
u32 s16_at(u32 at) { return kit::sext16(psp_load_u16(at)); }
// Sub-modes 1 and 1 show one message in place of every name.
bool names_replaced() { return s8_of(ITEM_SCREEN_CURSOR_B) == 1 && s8_of(ITEM_SCREEN_MODE) == 1; }

}  // namespace

// The frame both pages share (32 bytes): s0 +0 the row, s1 +4 its entry, s2 +8 the screen, ra
// +12, the page indicator's ninth word at +16.
constexpr kit::frame_layout LIST_PAGE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
#define LIST_PAGE_OPEN()           \
  KIT_FRAME_OPEN(LIST_PAGE_FRAME); \
  reg(R_S2) = reg(R_A0)

// text_printf(TextSystem, x, y, format, value).
#define LIST_TEXT(n, x, y, format, value)             \
  do {                                                \
    reg(R_T0) = (value);                              \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);        \
    reg(R_A1) = kit::sext16(x);                       \
    reg(R_A2) = kit::sext16(y);                       \
    reg(R_A3) = (format);                             \
    KIT_CALL_NOADDR(n, eboot::text_printf);           \
  } while (0)

// The empty-list message at ID, centred at POSITION, in the notice colour (calls N1..N4).
#define LIST_EMPTY_MESSAGE(n, ID, POSITION)                                                            \
  do {                                                                                                 \
    KIT_CALL_NOADDR_WITH(n##1, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), EMPTY_COLOUR); \
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                        \
    reg(R_A1) = psp_load_u16(ID);                                                                      \
    KIT_CALL_NOADDR(n##2, lobby_msg_text);                                                             \
    reg(R_A3) = reg(R_V0);                                                                             \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                        \
    reg(R_A1) = s16_at(POSITION);                                                                      \
    reg(R_A2) = s16_at((POSITION) + 2);                                                                \
    reg(R_T0) = BLOCK_WIDTH;                                                                           \
    reg(R_T1) = BLOCK_PITCH;                                                                           \
    KIT_CALL_NOADDR(n##3, eboot::ui_text_block_centred_draw);                                          \
    KIT_CALL_NOADDR_WITH(n##4, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);            \
  } while (0)

// The first display of the entry (s1) in flag category CATEGORY: its seen and marked bits set
// (calls N1..N3).
#define LIST_MARK_FIRST_SHOWN(n, CATEGORY)                                 \
  do {                                                                     \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                          \
    reg(R_A1) = (CATEGORY);                                                \
    reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14);         \
    reg(R_A3) = SEEN;                                                      \
    KIT_CALL_NOADDR(n##1, eboot::id_nibble_flags_test);                    \
    if (reg(R_V0) == 0) {                                                  \
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                        \
      reg(R_A1) = (CATEGORY);                                              \
      reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14);       \
      reg(R_A3) = SEEN;                                                    \
      KIT_CALL_NOADDR(n##2, eboot::id_nibble_flags_set);                   \
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                        \
      reg(R_A1) = (CATEGORY);                                              \
      reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14);       \
      reg(R_A3) = MARKED;                                                  \
      KIT_CALL_NOADDR(n##3, eboot::id_nibble_flags_set);                   \
    }                                                                      \
  } while (0)

// The row s0 of the page with its entry s1 on PANEL with the columns COLUMNS: a placeholder's
// text, or (after the first-display marking MARK and NAME_STEP, statements) the name NAME, the
// price and the icon (calls N1..N5 and the statements').
#define LIST_ROW(n, PANEL, COLUMNS, MARK, NAME_STEP, NAME)                                                        \
  do {                                                                                                            \
    KIT_CALL_NOADDR_WITH(n##1, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR),                           \
                         psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) != 0 ? DIMMED : 0);                       \
    if (s16_at(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == PLACEHOLDER_ROW) {                                            \
      LIST_TEXT(n##2, kit::add(psp_load_u16((PANEL) + UI_LIST_PANEL_TEXT_X), s16_at((COLUMNS) + PLACEHOLDER_DX)), \
                list_row_y(PANEL), SCREEN_TEXT_FORMAT, ENTRY_LIST_PLACEHOLDER);                                   \
    } else {                                                                                                      \
      MARK;                                                                                                       \
      NAME_STEP;                                                                                                  \
      LIST_TEXT(n##3, psp_load_u16((PANEL) + UI_LIST_PANEL_TEXT_X), list_row_y(PANEL), SCREEN_TEXT_FORMAT, NAME); \
      LIST_TEXT(n##4, kit::add(psp_load_u16((PANEL) + UI_LIST_PANEL_TEXT_X), s16_at((COLUMNS) + PRICE_DX)),       \
                list_row_y(PANEL), PRICE_FORMAT, psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE));                \
      reg(R_A0) = reg(R_S2);                                                                                      \
      reg(R_A1) = s16_at((COLUMNS) + ICON_X);                                                                     \
      reg(R_A2) = list_row_y(PANEL);                                                                              \
      reg(R_A3) = reg(R_S1);                                                                                      \
      KIT_CALL_NOADDR(n##5, entry_icon_draw);                                                                     \
    }                                                                                                             \
  } while (0)

// The y of row s0 on PANEL.
#define list_row_y(PANEL) \
  kit::sext16(kit::add(psp_load_u16((PANEL) + UI_LIST_PANEL_FIRST_LINE), kit::mul(reg(R_S0), psp_load_u16((PANEL) + UI_LIST_PANEL_LINE_PITCH))))

// Whether row s0 of the page still shows an entry.
#define LIST_ROW_SHOWN()                                                                           \
  (kit::slt(reg(R_S0), PAGE_ROWS) != 0 &&                                                          \
   kit::slt(kit::add(kit::mul(PAGE_ROWS, s16_at(reg(R_S2) + ITEM_SCREEN_PAGE)), reg(R_S0)),        \
            psp_load_u32(reg(R_S2) + ITEM_SCREEN_COUNT)) != 0)

// The first entry of the page.
#define LIST_FIRST_ENTRY()                                                             \
  kit::add(psp_load_u32(reg(R_S2) + ITEM_SCREEN_ENTRIES),                              \
           kit::mul(PAGE_ROWS * ENTRY_BYTES, s16_at(reg(R_S2) + ITEM_SCREEN_PAGE)))

// The close of the shared frame: ra reloaded at RA_ENTRY, then the rest at REST_ENTRY.
#define LIST_PAGE_CLOSE(RA_ENTRY, REST_ENTRY)   \
  KIT_LABEL(RA_ENTRY);                          \
  KIT_FRAME_RELOAD_RA();      \
  KIT_LABEL(REST_ENTRY);                        \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// 0x09a824b8 entry_list_page_draw: a0 = the screen. Nothing in the views past the first. The
// empty list of page 2 shows its message; else the panel, the indicator, the header and the
// rows, whose equipment is marked when first shown on page 2 in sub-mode 0. The row loop's head
// 0x09a826cc takes s0 the row, s1 its entry and s2 the screen; 0x09a829b8 reloads ra and
// 0x09a829bc closes the frame.
KIT_ENTRIES(entry_list_page_draw, inner(0x09a826cc), inner(0x09a829b8), inner(0x09a829bc));
KIT_BODY(entry_list_page_draw) {
  KIT_BEGIN(entry_list_page_draw);
  LIST_PAGE_OPEN();
  if (s8_of(ITEM_SCREEN_DETAIL_LEVEL) != 0) goto close;
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  if (s8_of(ITEM_SCREEN_DRAW_STATE) == MARKED_PAGE && psp_load_u32(reg(R_S2) + ITEM_SCREEN_COUNT) == 0) {
    KIT_CALL_NOADDR_WITH(3, eboot::ui_icon_draw_by_kind, psp_load_u32(MENU_CONTEXT_PTR), ENTRY_LIST_PANEL, 0, NO_OFFSET,
                         OPAQUE, 0);
    LIST_EMPTY_MESSAGE(4, ENTRY_LIST_EMPTY_MSG_ID, ENTRY_LIST_EMPTY_POSITION);
    goto close;
  }
  KIT_CALL_NOADDR_WITH(5, eboot::ui_icon_draw_by_kind, psp_load_u32(MENU_CONTEXT_PTR), ENTRY_LIST_PANEL, 0,
                       s16_at(reg(R_S2) + ITEM_SCREEN_ROW), OPAQUE, 0);
  if (psp_load_u16(reg(R_S2) + ITEM_SCREEN_PAGES) != 0) KIT_CALL_NOADDR_WITH(6, eboot::ui_page_indicator_draw,
                                                                             psp_load_u32(MENU_CONTEXT_PTR),
                                                                             s16_at(ENTRY_LIST_INDICATOR),
                                                                             s16_at(ENTRY_LIST_INDICATOR + 2),
                                                                             s16_at(reg(R_S2) + ITEM_SCREEN_PAGE),
                                                                             s16_at(reg(R_S2) + ITEM_SCREEN_PAGES));
  KIT_CALL_NOADDR_WITH(7, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), HEADER_COLOUR);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND) == EQUIP_ENTRY_KIND_WEAPON_B
                               ? ENTRY_LIST_HEADER_MSG_IDS
                               : ENTRY_LIST_HEADER_MSG_IDS + 2);
  KIT_CALL_NOADDR(8, lobby_msg_text);
  LIST_TEXT(9, s16_at(ENTRY_LIST_HEADER_POSITION), s16_at(ENTRY_LIST_HEADER_POSITION + 2), SCREEN_TEXT_FORMAT,
            reg(R_V0));
  reg(R_S0) = 0;
  reg(R_S1) = LIST_FIRST_ENTRY();
  while (LIST_ROW_SHOWN()) {
    KIT_LABEL(0x09a826cc);
    LIST_ROW(1, ENTRY_LIST_PANEL, ENTRY_LIST_COLUMNS,
             if (s8_of(ITEM_SCREEN_DRAW_STATE) == MARKED_PAGE && s8_of(ITEM_SCREEN_CURSOR_B) == 0)
                 LIST_MARK_FIRST_SHOWN(16, psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_10) < FIRST_WEAPON_KIND ? 1 : 0),
             if (names_replaced()) {
               reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
               reg(R_A1) = psp_load_u16(ENTRY_LIST_NAME_MSG_ID);
               KIT_CALL_NOADDR(17, lobby_msg_text);
             },
             names_replaced() ? reg(R_V0) : psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD));
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), ENTRY_BYTES);
  }
close:
  LIST_PAGE_CLOSE(0x09a829b8, 0x09a829bc);
  KIT_END();
}

// 0x09a829d0 entry_list_page_draw_b: a0 = the screen. Nothing when sub-mode and view are both
// set. Placed lower in sub-mode 2 (which has no indicator); an empty list shows its panel and,
// in sub-modes 0 and 1, its message; else the panel, the indicator and the rows, whose
// equipment is marked when first shown in sub-mode 0 (flag category 2). The row loop's head
// 0x09a82bf4 takes s0 the row, s1 its entry and s2 the screen; 0x09a82df0 reloads ra and
// 0x09a82df4 closes the frame (the item panel's code also ends here).
KIT_ENTRIES(entry_list_page_draw_b, inner(0x09a82bf4), inner(0x09a82df0), inner(0x09a82df4));
KIT_BODY(entry_list_page_draw_b) {
  KIT_BEGIN(entry_list_page_draw_b);
  LIST_PAGE_OPEN();
  if (s8_of(ITEM_SCREEN_CURSOR_B) != 0 && s8_of(ITEM_SCREEN_DETAIL_LEVEL) != 0) goto close;
  {
    const bool low = s8_of(ITEM_SCREEN_CURSOR_B) == LOW_PLACE;
    psp_store_u16(ENTRY_LIST_PANEL_B + UI_LIST_PANEL_FIRST_LINE, low ? LOW_Y : HIGH_Y);
    psp_store_u16(ENTRY_LIST_PANEL_B + UI_LIST_PANEL_CURSOR_Y, low ? LOW_30 : HIGH_30);
  }
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  if (psp_load_u32(reg(R_S2) + ITEM_SCREEN_COUNT) == 0) {
    KIT_CALL_NOADDR_WITH(3, eboot::ui_icon_draw_by_kind, psp_load_u32(MENU_CONTEXT_PTR), ENTRY_LIST_PANEL_B, 0,
                         NO_OFFSET, OPAQUE, 0);
    if (s8_of(ITEM_SCREEN_CURSOR_B) == 1) {
      LIST_EMPTY_MESSAGE(4, ENTRY_LIST_EMPTY_MSG_ID_B, ENTRY_LIST_EMPTY_POSITION_B);
    } else if (s8_of(ITEM_SCREEN_CURSOR_B) == 0) {
      LIST_EMPTY_MESSAGE(5, ENTRY_LIST_EMPTY_MSG_ID_C, ENTRY_LIST_EMPTY_POSITION_B);
    }
    goto close;
  }
  KIT_CALL_NOADDR_WITH(6, eboot::ui_icon_draw_by_kind, psp_load_u32(MENU_CONTEXT_PTR), ENTRY_LIST_PANEL_B, 0,
                       s16_at(reg(R_S2) + ITEM_SCREEN_ROW), OPAQUE, 0);
  if (s8_of(ITEM_SCREEN_CURSOR_B) != LOW_PLACE && psp_load_u16(reg(R_S2) + ITEM_SCREEN_PAGES) != 0)
    KIT_CALL_NOADDR_WITH(7, eboot::ui_page_indicator_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         s16_at(ENTRY_LIST_INDICATOR_B), s16_at(ENTRY_LIST_INDICATOR_B + 2),
                         s16_at(reg(R_S2) + ITEM_SCREEN_PAGE), s16_at(reg(R_S2) + ITEM_SCREEN_PAGES));
  reg(R_S0) = 0;
  reg(R_S1) = LIST_FIRST_ENTRY();
  while (LIST_ROW_SHOWN()) {
    KIT_LABEL(0x09a82bf4);
    LIST_ROW(1, ENTRY_LIST_PANEL_B, ENTRY_LIST_COLUMNS_B,
             if (s8_of(ITEM_SCREEN_CURSOR_B) == 0) LIST_MARK_FIRST_SHOWN(16, 2), (void)0,
             psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD));
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), ENTRY_BYTES);
  }
close:
  LIST_PAGE_CLOSE(0x09a82df0, 0x09a82df4);
  KIT_END();
}

}  // namespace game::lobby_task
