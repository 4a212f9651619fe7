// The point shop's caption line (the price put at its last '$'), the yes/no choice's text, the
// quantity with its arrows, and the item page's rows. Main thread only, while the lobby overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/ui_sprite.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_item_entry.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 ARROW_GREEN = 192, ARROW_BLUE = 64, UP = 0, DOWN = 4;
constexpr u32 CAPTION_BUFFER = 16, CHOICE_RIGHT_MARGIN = 8, CHOICE_BOTTOM_MARGIN = 22;
// The longest caption the 256-byte buffer takes with the price put in its place.
constexpr u32 CAPTION_LIMIT = 240;
constexpr u32 STATE_QUANTITY = 8;
constexpr u32 TEXT_SIZE = 14, OPAQUE = 255, ATTR_PLAIN = 0, ATTR_DIMMED = 10;
constexpr u32 ROWS_PER_PAGE = 8, ICON = 16, ICON_MARKS = 1;
constexpr u32 LANGUAGE_2 = 2, LANGUAGE_5 = 5;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 points_format() {
  const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  return language == LANGUAGE_5 ? POINTS_FORMAT_LANGUAGE_5 : language == LANGUAGE_2 ? POINTS_FORMAT_LANGUAGE_2 : POINTS_FORMAT;
}
u32 selected_item_row(u32 state) {
  return kit::add(state + LIST_MENU_STATE_ITEM_ROWS,
                  kit::mul(psp_load_u32(state + LIST_MENU_STATE_SELECTED_INDEX), LIST_MENU_ITEM_ENTRY_SIZE));
}
u32 quantity(u32 state) { return kit::sext8(psp_load_u8(state + LIST_MENU_STATE_QUANTITY)); }
u32 c_string_length(u32 text, u32 limit) {
  u32 n = 0;
  while (n < limit && psp_load_u8(text + n) != 0) ++n;
  return n;
}
u32 digit_id(u32 digit) { return psp_load_u16(kit::add(NUMBER_TEXT_IDS, kit::mul(digit, 2))); }
// ui_sprite_draw_tinted's arguments: the arrow (its sprite record in s1) at (x, y) in `orientation`.
void arrow_args(u32 x, u32 y, u32 orientation) {
  const u32 sprite = reg(R_S1);
  reg(R_A0) = menu_context();
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = kit::sext16(psp_load_u16(sprite + UI_SPRITE_WIDTH));
  reg(R_T0) = kit::sext16(psp_load_u16(sprite + UI_SPRITE_HEIGHT));
  reg(R_T1) = 0;
  reg(R_T2) = ARROW_GREEN;
  reg(R_T3) = ARROW_BLUE;
  psp_store_u32(reg(R_SP), OPAQUE);
  psp_store_u32(reg(R_SP) + 4, UI_SPRITE_SCROLL_ARROW);
  psp_store_u32(reg(R_SP) + 8, orientation);
}

}  // namespace

// 0x09a67220 list_menu_caption_draw: a0 the ListMenuState; the caption with the price of the
// selected row at its last '$', the yes/no choice's text while the question is shown, and in state
// 8 the quantity. 272-byte frame: s0 +4 (the price, then the choice's text), s1 +8 (the state), ra
// +12, the text buffer +16.
constexpr kit::frame_layout LIST_MENU_CAPTION_DRAW_FRAME{272, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(list_menu_caption_draw) {
  KIT_BEGIN(list_menu_caption_draw);
  KIT_FRAME_OPEN(LIST_MENU_CAPTION_DRAW_FRAME);
  reg(R_S1) = reg(R_A0);
  if (psp_load_u8(reg(R_S1) + LIST_MENU_STATE_TOP_CURSOR) == 0) {
    reg(R_S0) = psp_load_u32(kit::add(reg(R_S1) + LIST_MENU_STATE_OFFER_ROWS,
                                      kit::mul(psp_load_u32(reg(R_S1) + LIST_MENU_STATE_SELECTED_INDEX),
                                               LIST_MENU_OFFER_ENTRY_SIZE)) +
                             LIST_MENU_OFFER_ENTRY_COST);
  } else {
    reg(R_S0) = kit::mul(psp_load_u32(selected_item_row(reg(R_S1)) + LIST_MENU_ITEM_ENTRY_PRICE), quantity(reg(R_S1)));
  }
  if (psp_load_u32(reg(R_S1) + LIST_MENU_STATE_MESSAGE_TEXT) == 0) goto quantity;
  // A caption the buffer cannot take with its price is not shown.
  if (c_string_length(psp_load_u32(reg(R_S1) + LIST_MENU_STATE_MESSAGE_TEXT), CAPTION_LIMIT) >= CAPTION_LIMIT) {
    goto choice;
  }
  reg(R_A0) = reg(R_SP) + CAPTION_BUFFER;
  reg(R_A1) = psp_load_u32(reg(R_S1) + LIST_MENU_STATE_MESSAGE_TEXT);
  KIT_CALL_NOADDR(1, eboot::strcpy);
  reg(R_A0) = reg(R_SP) + CAPTION_BUFFER;
  reg(R_A1) = '$';
  KIT_CALL_NOADDR(2, eboot::strrchr);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = CAPTION_PRICE_FORMAT;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::sprintf);
    reg(R_A0) = psp_load_u32(reg(R_S1) + LIST_MENU_STATE_MESSAGE_TEXT);
    reg(R_A1) = '$';
    KIT_CALL_NOADDR(4, eboot::strrchr);
    reg(R_A1) = kit::add(reg(R_V0), 1);
    reg(R_A0) = reg(R_SP) + CAPTION_BUFFER;
    KIT_CALL_NOADDR(5, eboot::strcat);
  }
  reg(R_A0) = menu_context();
  reg(R_A1) = CAPTION_LINE;
  reg(R_A2) = reg(R_SP) + CAPTION_BUFFER;
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(6, eboot::ui_text_line_draw);
choice:
  if ((psp_load_u16(reg(R_S1) + LIST_MENU_STATE_FLAGS) & LIST_MENU_STATE_FLAG_YES_NO) == 0) goto quantity;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS,
                                    kit::mul(kit::sext8(psp_load_u8(reg(R_S1) + LIST_MENU_STATE_YES_NO_CHOICE)), 2)));
  KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
  reg(R_S0) = reg(R_V0);  // the choice's text, centred on the window's right edge less 8
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = kit::sext16(kit::sub(kit::add(psp_load_u16(CAPTION_LINE + 4), psp_load_u16(CAPTION_LINE)), CHOICE_RIGHT_MARGIN));
  reg(R_A3) = TEXT_SIZE;
  KIT_CALL_NOADDR(8, eboot::text_x_right_aligned);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A2) = kit::sext16(kit::sub(kit::add(psp_load_u16(CAPTION_LINE + 6), psp_load_u16(CAPTION_LINE + 2)), CHOICE_BOTTOM_MARGIN));
  reg(R_A3) = LIST_MENU_ROW_FORMAT;
  reg(R_T0) = reg(R_S0);
  KIT_CALL_NOADDR(9, eboot::text_printf_layout);
quantity:
  if (kit::sext8(psp_load_u8(reg(R_S1) + LIST_MENU_STATE_STATE)) == STATE_QUANTITY) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(10, list_menu_count_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68210 list_menu_count_draw: a0 the ListMenuState; the quantity as two digit texts, the up
// arrow while one more can be bought, the down arrow from 2. 64-byte frame: the stack arguments
// +0..+8, s0 +28 (the tens text), s1 +32 (the arrow's sprite record), s2 +36 (the item id), s3 +40
// (the state), ra +44, the layout +52; the body is an entry of its own with a0 words to copy from
// a2 to a1.
constexpr kit::frame_layout LIST_MENU_COUNT_DRAW_FRAME{
    64, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
KIT_ENTRIES(list_menu_count_draw, inner(0x09a6824c));
KIT_BODY(list_menu_count_draw) {
  KIT_BEGIN(list_menu_count_draw);
  KIT_FRAME_OPEN(LIST_MENU_COUNT_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = psp_load_u16(selected_item_row(reg(R_S3)) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
  reg(R_A0) = 3;
  reg(R_A1) = reg(R_SP) + 52;
  reg(R_A2) = QUANTITY_LAYOUT;
  KIT_LABEL(0x09a6824c);  // list_menu_count_draw_body
  do {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
  } while (kit::slt(0, reg(R_A0)));
  reg(R_S1) = UI_SPRITE_TABLE + UI_SPRITE_SIZE * UI_SPRITE_SCROLL_ARROW;
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  reg(R_A0) = lobby();
  reg(R_A1) = digit_id(static_cast<u32>(kit::as_signed(quantity(reg(R_S3))) / 10));
  KIT_CALL_NOADDR(2, lobby_msg_text);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = lobby();
  reg(R_A1) = digit_id(static_cast<u32>(kit::as_signed(quantity(reg(R_S3))) % 10));
  KIT_CALL_NOADDR(3, lobby_msg_text);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = reg(R_S0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + 52));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + 54));
  reg(R_A3) = ATTR_PLAIN;
  reg(R_T0) = POINT_SHOP_QUANTITY_FORMAT;
  KIT_CALL_NOADDR(4, eboot::text_printf_attr);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = kit::sext8(kit::add(quantity(reg(R_S3)), 1));
  KIT_CALL_NOADDR(5, list_menu_item_can_buy);
  if ((reg(R_V0) & 0xFF) == 1) {
    arrow_args(psp_load_u16(reg(R_SP) + 56), psp_load_u16(reg(R_SP) + 58), UP);
    KIT_CALL_NOADDR(6, eboot::ui_sprite_draw_tinted);
  }
  if (!kit::slt(quantity(reg(R_S3)), 2)) {
    arrow_args(psp_load_u16(reg(R_SP) + 60), psp_load_u16(reg(R_SP) + 62), DOWN);
    KIT_CALL_NOADDR(7, eboot::ui_sprite_draw_tinted);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67568 list_menu_item_page_draw: a0 the ListMenuState; the point box, the item list window
// with its page indicator, then each row's name, price and icon (a blank row its text only).
// 32-byte frame: s0 +0 (the row), s1 +4 (its ListMenuItemEntry), s2 +8 (the state), ra +12, the
// column offsets +20..+24, the indicator +28; the row loop is an entry of its own.
constexpr kit::frame_layout LIST_MENU_ITEM_PAGE_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(list_menu_item_page_draw, inner(0x09a6761c));
KIT_BODY(list_menu_item_page_draw) {
  KIT_BEGIN(list_menu_item_page_draw);
  KIT_FRAME_OPEN(LIST_MENU_ITEM_PAGE_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = text_system();
  reg(R_A1) = ATTR_PLAIN;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_302);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  KIT_CALL_NOADDR(3, list_menu_points_box_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = ITEM_LIST_WINDOW;
  reg(R_A2) = 0;
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S2) + LIST_MENU_STATE_CURSOR_ROW));
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, eboot::ui_list_panel_draw);
  psp_store_u16(reg(R_SP) + 28, psp_load_u16(ITEM_PAGE_INDICATOR));
  psp_store_u16(reg(R_SP) + 30, psp_load_u16(ITEM_PAGE_INDICATOR + 2));
  if (psp_load_u16(reg(R_S2) + LIST_MENU_STATE_PAGE_COUNT) != 0) {
    reg(R_A0) = menu_context();
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + 28));
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + 30));
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S2) + LIST_MENU_STATE_PAGE_INDEX));
    reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S2) + LIST_MENU_STATE_PAGE_COUNT));
    KIT_CALL_NOADDR(5, eboot::ui_count_label_draw);
  }
  reg(R_S0) = 0;
  reg(R_S1) = kit::add(reg(R_S2) + LIST_MENU_STATE_ITEM_ROWS,
                       kit::mul(kit::sext16(psp_load_u16(reg(R_S2) + LIST_MENU_STATE_PAGE_INDEX)),
                                ROWS_PER_PAGE * LIST_MENU_ITEM_ENTRY_SIZE));

  KIT_LABEL(0x09a6761c);  // list_menu_item_rows_loop: s0 the row, s1 its entry
rows:
  psp_store_u16(reg(R_SP) + 20, psp_load_u16(ITEM_PRICE_DX));
  psp_store_u16(reg(R_SP) + 22, psp_load_u16(ITEM_ICON_X));
  psp_store_u16(reg(R_SP) + 24, psp_load_u16(ITEM_BLANK_DX));
  if (!kit::slt(kit::add(reg(R_S0), kit::mul(kit::sext16(psp_load_u16(reg(R_S2) + LIST_MENU_STATE_PAGE_INDEX)), ROWS_PER_PAGE)),
                psp_load_u32(reg(R_S2) + LIST_MENU_STATE_LIST_LENGTH))) {
    goto done;
  }
  reg(R_A0) = text_system();
  reg(R_A1) = psp_load_u16(reg(R_S1) + LIST_MENU_ITEM_ENTRY_STATUS) == 0 ? ATTR_PLAIN : ATTR_DIMMED;
  KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
  {
    const u32 y = kit::add(psp_load_u16(ITEM_ROW_Y), kit::mul(psp_load_u16(ITEM_ROW_PITCH), reg(R_S0))) & 0xFFFF;
    const u32 name_x = psp_load_u16(ITEM_NAME_X);
    reg(R_A0) = text_system();
    reg(R_A2) = kit::sext16(y);
    reg(R_A3) = LIST_MENU_ROW_FORMAT;
    if (kit::sext16(psp_load_u16(reg(R_S1) + LIST_MENU_ITEM_ENTRY_STATUS)) == 2) {
      reg(R_A1) = kit::sext16(kit::add(psp_load_u16(reg(R_SP) + 24), name_x));
      reg(R_T0) = ITEM_BLANK_TEXT;
      KIT_CALL_NOADDR(7, eboot::text_printf);
      goto next_row;
    }
    reg(R_A1) = kit::sext16(name_x);
    reg(R_T0) = psp_load_u32(reg(R_S1) + LIST_MENU_ITEM_ENTRY_NAME_RECORD);
  }
  KIT_CALL_NOADDR(8, eboot::text_printf);
  {
    const u32 y = kit::add(psp_load_u16(ITEM_ROW_Y), kit::mul(psp_load_u16(ITEM_ROW_PITCH), reg(R_S0))) & 0xFFFF;
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(kit::add(psp_load_u16(reg(R_SP) + 20), psp_load_u16(ITEM_NAME_X)));
    reg(R_A2) = kit::sext16(y);
    reg(R_A3) = points_format();
    reg(R_T0) = psp_load_u32(reg(R_S1) + LIST_MENU_ITEM_ENTRY_PRICE);
  }
  KIT_CALL_NOADDR(9, eboot::text_printf);
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(reg(R_S1) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
  reg(R_A2) = psp_load_u16(reg(R_SP) + 22);
  reg(R_A3) = kit::add(psp_load_u16(ITEM_ROW_Y), kit::mul(psp_load_u16(ITEM_ROW_PITCH), reg(R_S0))) & 0xFFFF;
  reg(R_T0) = ICON;
  reg(R_T1) = ICON;
  reg(R_T2) = ICON_MARKS;
  reg(R_T3) = OPAQUE;
  KIT_CALL_NOADDR(10, eboot::ui_equip_record_draw);
next_row:
  reg(R_S0) = kit::add(reg(R_S0), 1);
  reg(R_S1) = kit::add(reg(R_S1), LIST_MENU_ITEM_ENTRY_SIZE);
  if (kit::slt(reg(R_S0), ROWS_PER_PAGE)) goto rows;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
