// The point shop's offer page drawing: the point box, the list window with its page indicator,
// each offer's name, cost and icon by its status, the cursor offer's detail, the closing
// rectangle; and the plain marker of an offer kind without an icon shape.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/ui_icons.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "game_records/lobby_task/list_menu_state.h"
#include "game_records/lobby_task/offer_kind_info.h"

namespace game::lobby_task {
namespace {

// The offer page's frame.
constexpr kit::frame_layout OFFER_PAGE_FRAME{
    176, {{R_RA, 60}, {R_FP, 56}, {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48},
          {R_S7, 52}}};
constexpr u32 LOCKED_TEXTS = 68, CLOSING_RECT = 80, DETAIL = 88, LOCKED_LINE = 100, INDICATOR = 164, COLUMNS = 168;
constexpr u32 ROWS_PER_PAGE = 8, PAGE_BYTES = 96, LOCKED_COPIES = 8;
constexpr u32 ICON = 16, DETAIL_ICON = 24, MARKER_SPRITE = 239;
constexpr u32 ATTR_PLAIN = 0, ATTR_NOTE = 5, ATTR_DIMMED = 10, ATTR_OWNED = 13;
constexpr u32 HALF_WIDTH = 7;  // pixels of one unit of text_string_width
constexpr u32 CLOSING_RED = 130, CLOSING_GREEN = 172, CLOSING_BLUE = 112, CLOSING_ALPHA = 204;
constexpr u32 TEXT_SIZE = 14, OPAQUE = 255;
constexpr u32 LANGUAGE_2 = 2, LANGUAGE_5 = 5;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 points_format() {
  const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  return language == LANGUAGE_5 ? POINTS_FORMAT_LANGUAGE_5 : language == LANGUAGE_2 ? POINTS_FORMAT_LANGUAGE_2 : POINTS_FORMAT;
}
u32 page_index() { return kit::sext16(psp_load_u16(reg(R_S5) + LIST_MENU_STATE_PAGE_INDEX)); }
u32 status() { return psp_load_u32(reg(R_S4) + LIST_MENU_OFFER_ENTRY_STATUS); }
u32 kind_info(u32 field) {
  return kit::add(OFFER_KIND_INFO, kit::mul(psp_load_u16(reg(R_S4) + LIST_MENU_OFFER_ENTRY_KIND), OFFER_KIND_INFO_SIZE)) + field;
}
u32 row_y() { return kit::add(psp_load_u16(OFFER_ROW_Y), kit::mul(psp_load_u16(OFFER_ROW_PITCH), reg(R_S3))) & 0xFFFF; }
void attr_args(u32 attribute) {
  reg(R_A0) = text_system();
  reg(R_A1) = attribute;
}
// The words of a layout copied two halfwords at a time, a0 words from a2 to a1.
void copy_words() {
  do {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
  } while (kit::slt(0, reg(R_A0)));
}
// The icon of the current kind at (x, y), size by size: its shape, or the plain marker. Sets the
// arguments of ui_icon_code_draw and returns true, or those of list_menu_offer_marker_draw.
bool icon_args(u32 x, u32 y, u32 size) {
  const u32 shape = psp_load_u8(kind_info(OFFER_KIND_INFO_SHAPE));
  const u32 colour = psp_load_u8(kind_info(OFFER_KIND_INFO_COLOUR));
  if (shape != OFFER_KIND_INFO_NO_SHAPE) {
    reg(R_A0) = menu_context();
    reg(R_A1) = shape;
    reg(R_A2) = colour;
    reg(R_A3) = x;
    reg(R_T0) = y;
    reg(R_T1) = size;
    reg(R_T2) = size;
    return true;
  }
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = size;
  reg(R_T0) = size;
  reg(R_T1) = kit::sext8(colour);
  return false;
}

}  // namespace

// The icon of the current kind, by its shape or with the plain marker.
#define OFFER_ICON(N, X, Y, SIZE)                                                 \
  if (icon_args((X), (Y), (SIZE))) {                                              \
    KIT_CALL_NOADDR(N##1, eboot::ui_icon_code_draw);                              \
  } else {                                                                        \
    KIT_CALL_NOADDR(N##2, list_menu_offer_marker_draw);                           \
  }

// 0x09a66b08 list_menu_offer_page_draw: a0 the ListMenuState; the offer page. The frame: the locked
// line's texts +68..+76, the closing rectangle +80, the detail
// layout +88, the locked line +100, the indicator +164, the cost offset and icon x +168; s1 the cost
// offset, s2 the icon x, s3 the row, s4 its ListMenuOfferEntry, s5 the state. Its loops and pieces
// are entries of their own.
KIT_ENTRIES(list_menu_offer_page_draw, inner(0x09a66c08), inner(0x09a67030), inner(0x09a6717c), inner(0x09a67180),
            inner(0x09a6718c));
KIT_BODY(list_menu_offer_page_draw) {
  KIT_BEGIN(list_menu_offer_page_draw);
  KIT_FRAME_OPEN(OFFER_PAGE_FRAME);
  reg(R_S5) = reg(R_A0);
  psp_store_u16(reg(R_SP) + COLUMNS, psp_load_u16(OFFER_COST_DX));
  psp_store_u16(reg(R_SP) + COLUMNS + 2, psp_load_u16(OFFER_ICON_X));
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  attr_args(ATTR_PLAIN);
  KIT_CALL_NOADDR(2, eboot::text_set_attr_302);
  KIT_CALL_NOADDR(3, list_menu_points_box_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = OFFER_LIST_WINDOW;
  reg(R_A2) = 0;
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S5) + LIST_MENU_STATE_CURSOR_ROW));
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, eboot::ui_list_panel_draw);
  psp_store_u16(reg(R_SP) + INDICATOR, psp_load_u16(OFFER_PAGE_INDICATOR));
  psp_store_u16(reg(R_SP) + INDICATOR + 2, psp_load_u16(OFFER_PAGE_INDICATOR + 2));
  if (psp_load_u16(reg(R_S5) + LIST_MENU_STATE_PAGE_COUNT) != 0) {
    reg(R_A0) = menu_context();
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + INDICATOR));
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + INDICATOR + 2));
    reg(R_A3) = page_index();
    reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S5) + LIST_MENU_STATE_PAGE_COUNT));
    KIT_CALL_NOADDR(5, eboot::ui_count_label_draw);
  }
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_SP) + COLUMNS));
  reg(R_S2) = psp_load_u16(reg(R_SP) + COLUMNS + 2);
  reg(R_S3) = 0;
  reg(R_S4) = kit::add(reg(R_S5) + LIST_MENU_STATE_OFFER_ROWS, kit::mul(page_index(), PAGE_BYTES));

  KIT_LABEL(0x09a66c08);  // list_menu_offer_rows_loop: s3 the row, s4 its entry
rows:
  if (!kit::slt(kit::add(reg(R_S3), kit::mul(page_index(), ROWS_PER_PAGE)),
                psp_load_u32(reg(R_S5) + LIST_MENU_STATE_LIST_LENGTH))) {
    goto page_end;  // the list has ended
  }
  attr_args(status() == LIST_MENU_OFFER_ENTRY_OWNED ? ATTR_OWNED : status() == 0 ? ATTR_PLAIN : ATTR_DIMMED);
  KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
  if (status() == LIST_MENU_OFFER_ENTRY_LOCKED) {
    // The placeholder eight times, kept in s0, s6, s7, fp and the frame for the line's format.
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(7, lobby_msg_text);
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(8, lobby_msg_text);
    reg(R_S6) = reg(R_V0);
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(9, lobby_msg_text);
    reg(R_S7) = reg(R_V0);
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(10, lobby_msg_text);
    reg(R_FP) = reg(R_V0);
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(11, lobby_msg_text);
    psp_store_u32(reg(R_SP) + LOCKED_TEXTS, reg(R_V0));
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(111, lobby_msg_text);
    psp_store_u32(reg(R_SP) + LOCKED_TEXTS + 4, reg(R_V0));
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(112, lobby_msg_text);
    psp_store_u32(reg(R_SP) + LOCKED_TEXTS + 8, reg(R_V0));
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE);
    KIT_CALL_NOADDR(12, lobby_msg_text);
    psp_store_u32(reg(R_SP) + 4, reg(R_V0));  // the eighth and the seventh go on the stack
    psp_store_u32(reg(R_SP) + 0, psp_load_u32(reg(R_SP) + LOCKED_TEXTS + 8));
    reg(R_A0) = reg(R_SP) + LOCKED_LINE;
    reg(R_A1) = OFFER_LOCKED_FORMAT;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = reg(R_S6);
    reg(R_T0) = reg(R_S7);
    reg(R_T1) = reg(R_FP);
    reg(R_T2) = psp_load_u32(reg(R_SP) + LOCKED_TEXTS);
    reg(R_T3) = psp_load_u32(reg(R_SP) + LOCKED_TEXTS + 4);
    KIT_CALL_NOADDR(13, eboot::sprintf);
    reg(R_T0) = reg(R_SP) + LOCKED_LINE;
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(psp_load_u16(OFFER_NAME_X));
    reg(R_A2) = kit::sext16(row_y());
    reg(R_A3) = LIST_MENU_ROW_FORMAT;
    KIT_CALL_NOADDR(14, eboot::text_printf);
    goto cursor_test;
  }
  reg(R_A0) = lobby();
  reg(R_A1) = psp_load_u16(reg(R_S4) + LIST_MENU_OFFER_ENTRY_KIND);
  KIT_CALL_NOADDR(15, lobby_msg_text_t1);  // the offer's name
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(OFFER_NAME_X));
  reg(R_A2) = kit::sext16(row_y());
  reg(R_A3) = LIST_MENU_ROW_FORMAT;
  KIT_CALL_NOADDR(16, eboot::text_printf);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(kit::add(reg(R_S1), psp_load_u16(OFFER_NAME_X)));
  reg(R_A2) = kit::sext16(row_y());
  reg(R_A3) = points_format();
  reg(R_T0) = psp_load_u16(kind_info(OFFER_KIND_INFO_COST));
  KIT_CALL_NOADDR(17, eboot::text_printf);
  OFFER_ICON(40, reg(R_S2), row_y(), ICON)
cursor_test:
  if (reg(R_S3) != kit::sext8(psp_load_u8(reg(R_S5) + LIST_MENU_STATE_CURSOR_ROW))) goto row_next;
  attr_args(ATTR_PLAIN);
  KIT_CALL_NOADDR(18, eboot::text_set_attr_302);
  if (status() == LIST_MENU_OFFER_ENTRY_LOCKED) goto row_next;
  reg(R_A0) = 3;
  reg(R_A1) = reg(R_SP) + DETAIL;
  reg(R_A2) = OFFER_DETAIL_LAYOUT;

  KIT_LABEL(0x09a67030);  // list_menu_offer_detail_draw: a0 words from a2 to a1, the detail layout
  copy_words();
  OFFER_ICON(50, psp_load_u16(reg(R_SP) + DETAIL), psp_load_u16(reg(R_SP) + DETAIL + 2), DETAIL_ICON)
  reg(R_A0) = lobby();
  reg(R_A1) = psp_load_u16(reg(R_S4) + LIST_MENU_OFFER_ENTRY_KIND);
  KIT_CALL_NOADDR(19, lobby_msg_text_t2);  // the description
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + DETAIL + 4));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + DETAIL + 6));
  reg(R_A3) = LIST_MENU_ROW_FORMAT;
  KIT_CALL_NOADDR(20, eboot::text_printf_layout);
  if (status() == LIST_MENU_OFFER_ENTRY_OWNED) {
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(OWNED_NOTE_MSG_ID);
    KIT_CALL_NOADDR(21, lobby_msg_text);
    reg(R_S0) = reg(R_V0);  // the note, centred on its x
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(22, eboot::text_string_width);
    reg(R_A1) = kit::sext16(kit::sub(psp_load_u16(reg(R_SP) + DETAIL + 8), kit::mul(HALF_WIDTH, reg(R_V0))));
    reg(R_A0) = text_system();
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + DETAIL + 10));
    reg(R_A3) = ATTR_NOTE;
    reg(R_T0) = LIST_MENU_ROW_FORMAT;
    reg(R_T1) = reg(R_S0);
    KIT_CALL_NOADDR(23, eboot::text_printf_attr);
    attr_args(ATTR_PLAIN);
    KIT_CALL_NOADDR(24, eboot::text_set_attr_302);
  }

  KIT_LABEL(0x09a6717c);  // list_menu_offer_row_next
row_next:
  reg(R_S3) = kit::add(reg(R_S3), 1);
  KIT_LABEL(0x09a67180);  // list_menu_offer_row_advance
  reg(R_S4) = kit::add(reg(R_S4), LIST_MENU_OFFER_ENTRY_SIZE);
  if (kit::slt(reg(R_S3), ROWS_PER_PAGE)) goto rows;

  KIT_LABEL(0x09a6718c);  // list_menu_offer_page_end: the closing rectangle
page_end:
  for (u32 i = 0; i < 4; ++i) psp_store_u16(reg(R_SP) + CLOSING_RECT + 2 * i, psp_load_u16(OFFER_CLOSING_RECT + 2 * i));
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(reg(R_SP) + CLOSING_RECT);
  reg(R_A2) = psp_load_u16(reg(R_SP) + CLOSING_RECT + 2);
  reg(R_A3) = psp_load_u16(reg(R_SP) + CLOSING_RECT + 4);
  reg(R_T0) = psp_load_u16(reg(R_SP) + CLOSING_RECT + 6);
  reg(R_T1) = CLOSING_RED;
  reg(R_T2) = CLOSING_GREEN;
  reg(R_T3) = CLOSING_BLUE;
  psp_store_u32(reg(R_SP), CLOSING_ALPHA);
  KIT_CALL_NOADDR(25, eboot::ui_fill_rect_8888);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef OFFER_ICON

// 0x09a673b8 list_menu_offer_marker_draw: a1 x, a2 y, a3 width, t0 height, t1 the colour index (a
// signed byte); UI sprite 239 tinted with that colour. 32-byte frame: the sprite on the stack +0,
// ra +28.
constexpr kit::frame_layout LIST_MENU_OFFER_MARKER_DRAW_FRAME{32, {{R_RA, 28}}};
KIT_BODY(list_menu_offer_marker_draw) {
  KIT_BEGIN(list_menu_offer_marker_draw);
  KIT_FRAME_OPEN(LIST_MENU_OFFER_MARKER_DRAW_FRAME);
  psp_store_u32(reg(R_SP), MARKER_SPRITE);
  {
    const u32 colour = kit::add(UI_ICON_COLOURS, kit::mul(reg(R_T1), 4));
    reg(R_A0) = menu_context();
    reg(R_T1) = psp_load_u8(colour);
    reg(R_T2) = psp_load_u8(colour + 1);
    reg(R_T3) = psp_load_u8(colour + 2);
  }
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw_rgb);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67418 list_menu_points_box_draw: the box with the point balance. 32-byte frame: ra +12, the
// box layout +20; its body is an entry of its own with a0 words to copy from a2 to a1.
constexpr kit::frame_layout LIST_MENU_POINTS_BOX_DRAW_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(list_menu_points_box_draw, inner(0x09a67430));
KIT_BODY(list_menu_points_box_draw) {
  KIT_BEGIN(list_menu_points_box_draw);
  KIT_FRAME_OPEN(LIST_MENU_POINTS_BOX_DRAW_FRAME);
  reg(R_A0) = 3;
  reg(R_A1) = reg(R_SP) + 20;
  reg(R_A2) = POINTS_BOX_LAYOUT;
  KIT_LABEL(0x09a67430);  // list_menu_points_box_body
  copy_words();
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  attr_args(ATTR_PLAIN);
  KIT_CALL_NOADDR(2, eboot::text_set_attr_302);
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(reg(R_SP) + 20);
  reg(R_A2) = psp_load_u16(reg(R_SP) + 22);
  reg(R_A3) = psp_load_u16(reg(R_SP) + 24);
  reg(R_T0) = psp_load_u16(reg(R_SP) + 26);
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(3, eboot::ui_text_box_draw_set64);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + 28));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + 30));
  reg(R_A3) = points_format();
  reg(R_T0) = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_BALANCE);
  KIT_CALL_NOADDR(4, eboot::text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
