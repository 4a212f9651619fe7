// The lobby's paged list window: a titled frame with a page counter, five column labels, the
// eight rows of the current page, a row cursor or a pulsing selection bar, and a bottom strip of
// icons, labels, button sprites, a hint and the selected entry's comment. Its texts come from the
// lobby task overlay.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/record_sheet_tag.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

// The list's pages.
constexpr u32 PAGES = 12;

// The category that is drawn as sprite 467.
constexpr u32 CATEGORY_SPRITE = 24;

constexpr u32 COLUMN_LABELS[] = {0x09B0558C, 0x09B055CA, 0x09B0558E, 0x09B05590, 0x09B055CC};
constexpr u32 COLUMN_X[] = {12, 74, 180, 243, 348};
// The strip's icons: icon offset, sprite, label offset, label.
constexpr u32 STRIP[5][4] = {{124, 52, 140, 0x09B055CA}, {192, 50, 208, 0x09B0559A}, {248, 51, 264, 0x09B05598},
                             {306, 58, 328, 0x09B0559C}, {362, 57, 384, 0x09B055D4}};

// The frame: the five label attributes at +16, the offset copies at +24 (7) and +40 (35).
constexpr u32 FRAME_ATTRIBUTES = 16;
constexpr u32 FRAME_OFFSETS_7 = 24;
constexpr u32 FRAME_OFFSETS_35 = 40;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 byte_of(u32 field) { return kit::sext8(psp_load_u8(reg(R_S0) + field)); }
u32 layout16(u32 field) { return kit::sext16(psp_load_u16(LOBBY_LIST_WINDOW_LAYOUT + field)); }
u32 x0() { return layout16(0); }
u32 y0() { return layout16(2); }
u32 row_x() { return layout16(12); }
u32 row_y(u32 row) { return kit::add(layout16(14), kit::mul(layout16(16), row)); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
u32 entry_index() {
  return kit::add(kit::mul(byte_of(LOBBY_LIST_WINDOW_PAGE), LOBBY_LIST_WINDOW_ROWS_A_PAGE), reg(R_S1));
}

}  // namespace

// A lobby message printed as its own format at (x, y).
#define LIST_TEXT(N, id_address, x, y)   \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address)); \
  reg(R_A3) = reg(R_V0);                 \
  reg(R_A1) = (x);                       \
  reg(R_A2) = (y);                       \
  reg(R_A0) = text_system();             \
  KIT_CALL_NOADDR(N##1, text_printf)

// A column label: its attribute byte, then its text at (x0 + x, y0 + 24).
#define LIST_COLUMN(N, k)                                                              \
  KIT_CALL_NOADDR_WITH(N##0, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), psp_load_u8(reg(R_SP) + FRAME_ATTRIBUTES + (k))); \
  LIST_TEXT(N##1, COLUMN_LABELS[k], kit::add(x0(), COLUMN_X[k]), kit::add(y0(), 24))

// A strip icon and its label.
#define LIST_STRIP(N, k)                                                                                      \
  KIT_CALL_NOADDR_WITH(N##0, ui_sprite_draw, menu_context(), kit::add(kit::add(x0(), kit::sext16(psp_load_u16(reg(R_SP) + FRAME_OFFSETS_35 + 2 * (5 * language() + (k))))), STRIP[k][0]), \
              kit::add(y0(), 175), STRIP[k][1]);                     \
  LIST_TEXT(N##1, STRIP[k][3],                                                                                \
            kit::add(kit::add(x0(), kit::sext16(psp_load_u16(reg(R_SP) + FRAME_OFFSETS_35 + 2 * (5 * language() + (k))))), STRIP[k][2]), \
            kit::add(y0(), 177))

// 0x088f4a7c lobby_list_window_draw: a0 the LobbyListWindow. Sets the layout's highlight bar for
// the window's mode (mode 7 also draws the pulsing selection bar on its own page), draws the
// window in layer 13 / text layer 4, the page counter, the column labels (the highlighted one in
// attribute 4), the rules and header bar, the row cursor in mode 5, the page's rows (the row loop
// 0x088f4f0c: s1 the row, s2 the entry), then copies the language offsets (the loops 0x088f5220
// and 0x088f525c: v1 the count, a0 the destination, a1 the source) for the bottom strip, and
// ends with the selected entry's comment (0x088f543c). 160-byte frame: the label attributes +16,
// the offsets +24 and +40, s0 +112 (a0), s1 +116, s2 +120, s3 +124, ra +128.
constexpr kit::frame_layout FRAME_OF_LOBBY_LIST_WINDOW_DRAW{
    160, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_S3, 124}, {R_RA, 128}}};
KIT_ENTRIES(lobby_list_window_draw, inner(0x088f4f0c), inner(0x088f5220), inner(0x088f525c), inner(0x088f543c));
KIT_BODY(lobby_list_window_draw) {
  KIT_BEGIN(lobby_list_window_draw);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_LIST_WINDOW_DRAW);
  reg(R_S0) = reg(R_A0);
  for (u32 k = 0; k < 5; ++k) psp_store_u8(reg(R_SP) + FRAME_ATTRIBUTES + k, 5);
  if (byte_of(LOBBY_LIST_WINDOW_SORT_MODE) != 0)
    psp_store_u8(reg(R_SP) + FRAME_ATTRIBUTES + byte_of(LOBBY_LIST_WINDOW_SORT_MODE), 4);
  if (byte_of(LOBBY_LIST_WINDOW_STATE) == 7) {
    if (byte_of(LOBBY_LIST_WINDOW_BAR_PAGE) == byte_of(LOBBY_LIST_WINDOW_PAGE)) {
      reg(R_A0) = menu_context();
      reg(R_A1) = layout16(UI_LIST_PANEL_CURSOR_X);
      reg(R_A2) = kit::add(59, kit::mul(16, byte_of(LOBBY_LIST_WINDOW_BAR_ROW)));
      reg(R_A3) = layout16(UI_LIST_PANEL_CURSOR_WIDTH);
      reg(R_T0) = 16;
      reg(R_T1) = 0x400000;
      KIT_CALL_NOADDR(1, ui_pulse_rect_draw);
    }
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + UI_LIST_PANEL_CURSOR_Y, 57);
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + UI_LIST_PANEL_CURSOR_HEIGHT, 4);
  } else {
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + UI_LIST_PANEL_CURSOR_Y, 59);
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + UI_LIST_PANEL_CURSOR_HEIGHT, 16);
    psp_store_u32(LOBBY_LIST_WINDOW_LAYOUT + UI_LIST_PANEL_COLOUR,
                  byte_of(LOBBY_LIST_WINDOW_STATE) == 5 ? 0x80808080u : 0x8000C040u);
  }
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 13);
  reg(R_A0) = text_system();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(2, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(3, ui_emit_2d_state);
  KIT_CALL_NOADDR_WITH(4, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(LOBBY_LIST_WINDOW_MSG_TITLE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = LOBBY_LIST_WINDOW_LAYOUT;
  reg(R_A3) = byte_of(LOBBY_LIST_WINDOW_ROW);
  reg(R_T0) = 255;
  reg(R_T1) = 3;
  KIT_CALL_NOADDR(5, ui_list_panel_draw);
  reg(R_T1) = PAGES;
  KIT_CALL_NOADDR_WITH(6, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(x0(), 281), kit::add(y0(), 8), FORMAT_ENTRY_OF, kit::add(byte_of(LOBBY_LIST_WINDOW_PAGE), 1));
  LIST_COLUMN(7, 0);
  LIST_COLUMN(8, 1);
  LIST_COLUMN(9, 2);
  LIST_COLUMN(20, 3);
  LIST_COLUMN(21, 4);
  KIT_CALL_NOADDR_WITH(22, ui_fill_rect, menu_context(), kit::add(x0(), 7), kit::add(y0(), 39), 430, 1, 128, 128, 128);
  KIT_CALL_NOADDR_WITH(23, ui_fill_rect, menu_context(), kit::add(x0(), 7), kit::add(y0(), 174), 430, 1, 128, 128, 128);
  reg(R_A0) = menu_context();
  reg(R_A1) = x0();
  reg(R_A2) = kit::add(y0(), 8);
  reg(R_A3) = 428;
  reg(R_T0) = 240;
  KIT_CALL_NOADDR(24, ui_highlight_bar_pulse_draw);
  if (byte_of(LOBBY_LIST_WINDOW_STATE) == 5) {
    reg(R_A0) = menu_context();
    reg(R_A1) = kit::add(row_x(), 28);
    reg(R_A2) = row_y(byte_of(LOBBY_LIST_WINDOW_ROW));
    reg(R_A3) = 98;
    reg(R_T0) = 240;
    KIT_CALL_NOADDR(25, ui_highlight_bar_pulse_draw);
  }
  KIT_CALL_NOADDR_WITH(26, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088f4f0c);  // a row of the page
  for (; reg(R_S1) < LOBBY_LIST_WINDOW_ROWS_A_PAGE; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_S2) = entry_index();
    if (psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_SHEETS + 4 * reg(R_S2)) == 0) continue;
    KIT_CALL_NOADDR_WITH(27, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), row_x(), row_y(reg(R_S1)), FORMAT_ROW_COUNT, kit::add(reg(R_S2), 1));
    reg(R_S3) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_TAGS + 4 * reg(R_S2));
    if ((psp_load_u8(reg(R_S3) + RECORD_SHEET_TAG_CATEGORY) & 0x7F) != 0) {
      if (kit::sext8(psp_load_u8(reg(R_S3) + RECORD_SHEET_TAG_CATEGORY)) == CATEGORY_SPRITE) {
        KIT_CALL_NOADDR_WITH(28, ui_sprite_draw, menu_context(), kit::add(row_x(), 78), row_y(reg(R_S1)), 467);
      } else {
        KIT_CALL_NOADDR_WITH(29, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((CATEGORY_NAMES + 2 * kit::sext8(psp_load_u8(reg(R_S3) + RECORD_SHEET_TAG_CATEGORY)))));
        reg(R_A1) = reg(R_V0);
        reg(R_A0) = text_system();
        KIT_CALL_NOADDR(30, text_string_width);
        reg(R_S3) = reg(R_V0);  // the width; the entry is read again below
        KIT_CALL_NOADDR_WITH(31, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((CATEGORY_NAMES +
                         2 * kit::sext8(psp_load_u8(
                                 psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_TAGS + 4 * reg(R_S2)) +
                                 RECORD_SHEET_TAG_CATEGORY)))));
        KIT_CALL_NOADDR_WITH(32, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(kit::sub(kit::add(row_x(), 84), kit::sra(kit::mul(14, reg(R_S3)), 2))), row_y(reg(R_S1)), SHEET_STRING_FORMAT, reg(R_V0));
      }
    }
    KIT_CALL_NOADDR_WITH(33, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 14);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::add(row_x(), 154);
    reg(R_A2) = row_y(reg(R_S1));
    reg(R_A3) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_SHEETS + 4 * reg(R_S2));
    KIT_CALL_NOADDR(34, text_put_wide_at);
    KIT_CALL_NOADDR_WITH(35, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
    reg(R_T1) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_SORT_WORDS + 4 * reg(R_S2)) % 100;
    KIT_CALL_NOADDR_WITH(36, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(row_x(), 252), row_y(reg(R_S1)), LOBBY_LIST_WINDOW_FORMAT_VALUE, psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_SORT_WORDS + 4 * reg(R_S2)) / 100);
    reg(R_S3) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_TAGS + 4 * reg(R_S2));
    if (psp_load_u32(reg(R_S3)) != 0) {
      reg(R_T1) = psp_load_u8(reg(R_S3) + RECORD_SHEET_TAG_DATE + 1);
      reg(R_T2) = psp_load_u16(reg(R_S3) + RECORD_SHEET_TAG_DATE + 2);
      KIT_CALL_NOADDR_WITH(37, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(row_x(), 336), row_y(reg(R_S1)), SHEET_STAMP_FORMAT, psp_load_u8(reg(R_S3)));
    } else {
      reg(R_A3) = FORMAT_NO_STAMP;
      reg(R_A1) = kit::add(row_x(), 336);
      reg(R_A2) = row_y(reg(R_S1));
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(38, text_printf);
    }
  }
  reg(R_A0) = reg(R_SP) + FRAME_OFFSETS_7;
  reg(R_A1) = OFFSETS_7;
  reg(R_V1) = 7;
  KIT_LABEL(0x088f5220);  // the seven offsets copied
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  reg(R_A0) = reg(R_SP) + FRAME_OFFSETS_35;
  reg(R_A1) = OFFSETS_35;
  reg(R_V1) = 35;
  KIT_LABEL(0x088f525c);  // the 35 offsets copied
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  LIST_TEXT(39, LOBBY_LIST_WINDOW_MSG_CAPTION, kit::add(336, kit::sext16(psp_load_u16(reg(R_SP) + FRAME_OFFSETS_7 + 2 * language()))), 226);
  LIST_STRIP(40, 0);
  LIST_STRIP(41, 1);
  LIST_STRIP(42, 2);
  LIST_STRIP(43, 3);
  LIST_STRIP(44, 4);
  reg(R_A0) = menu_context();
  reg(R_A1) = 304;
  reg(R_A2) = 216;
  reg(R_A3) = 112;
  reg(R_T0) = 32;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(45, ui_text_box_draw_set158);
  KIT_CALL_NOADDR_WITH(46, ui_sprite_draw, menu_context(), 312, 224, 54);
  KIT_CALL_NOADDR_WITH(47, ui_sprite_draw, menu_context(), 392, 224, 55);
  if (byte_of(LOBBY_LIST_WINDOW_SORT_MODE) == 0) {
    KIT_CALL_NOADDR_WITH(48, ui_sprite_draw, menu_context(), kit::add(x0(), 12), kit::add(y0(), 175), 53);
    LIST_TEXT(49, MSG_HINT, kit::add(x0(), 28), kit::add(y0(), 177));
  }
  KIT_LABEL(0x088f543c);  // the selected entry's comment
  reg(R_S3) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_TAGS +
                           4 * kit::add(kit::mul(byte_of(LOBBY_LIST_WINDOW_PAGE), LOBBY_LIST_WINDOW_ROWS_A_PAGE),
                                        byte_of(LOBBY_LIST_WINDOW_ROW)));
  if (reg(R_S3) != 0 && psp_load_u16(reg(R_S3) + RECORD_SHEET_TAG_TEXT) != 0) {
    reg(R_A0) = menu_context();
    reg(R_A1) = 16;
    reg(R_A2) = 216;
    reg(R_A3) = 238;
    reg(R_T0) = 32;
    reg(R_T1) = 255;
    KIT_CALL_NOADDR(50, ui_text_box_draw_set64);
    reg(R_A0) = text_system();
    reg(R_A1) = 24;
    reg(R_A2) = 226;
    reg(R_A3) = reg(R_S3) + RECORD_SHEET_TAG_TEXT;
    KIT_CALL_NOADDR(51, text_put_wide_at);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LIST_STRIP
#undef LIST_COLUMN
#undef LIST_TEXT

}  // namespace game::eboot
