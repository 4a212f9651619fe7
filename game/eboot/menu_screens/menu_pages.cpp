// Resident menu screens drawn page by page: the value printers they share (a number, a frame
// count as minutes and seconds, a row of stars), the tabbed screen with its sub-pages, the
// equipment summary, the character pages' forward and the paged record screen.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 FRAMES_PER_SECOND = 30;

constexpr u32 MENU_UI_PAGES_SHOWN = 0x40;      // of MENU_CONTEXT_UI_FLAGS

bool lobby_mode() { return (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0; }

// The record screen's frame: the box copy +16..+55, the title +56..+119, s0 +120 (the context),
// s1 +124 (the page), ra +128.
constexpr u32 RECORD_FRAME = 144;
constexpr u32 RECORD_BOX = 16;
constexpr u32 RECORD_TITLE = 56;

// Column c and row r of the copied box, cut to 16 bits.
u32 box_x(u32 c) {
  const u32 box = kit::reg(R_SP) + RECORD_BOX;
  return kit::sext16(psp_load_u16(box + UI_LIST_PANEL_TEXT_X) + c * psp_load_u8(box + UI_LIST_PANEL_GLYPH_WIDTH));
}
u32 box_y(u32 r) {
  const u32 box = kit::reg(R_SP) + RECORD_BOX;
  return kit::sext16(psp_load_u16(box + UI_LIST_PANEL_FIRST_LINE) + r * psp_load_u16(box + UI_LIST_PANEL_LINE_PITCH));
}

// The star buffer of menu_stars_print: 64 bytes from sp + 16; s0 the stars left, s1 the write
// position. At most 63 bytes of text, so a long row is cut rather than run past the buffer.
constexpr u32 STAR_FRAME = 96;
constexpr u32 STAR_BUFFER = 16;
constexpr u32 STAR_BUFFER_SIZE = 64;

}  // namespace

// 0x0881a8e0 menu_number_print: a1 x, a2 y, a3 the value; text_printf with the number format.
KIT_BODY(menu_number_print) {
  KIT_ENTER(menu_number_print);
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = MENU_PAGES_FORMAT_NUMBER;
  reg(R_A0) = text_system();
  KIT_TAIL(text_printf);
}

// 0x0881a8f8 menu_time_print: a1 x, a2 y, a3 the selector (1: the linked object's counter). The
// frame count as minutes and seconds (signed). s0 +16 (x), s1 +20 (y), ra +24 of 32 bytes.
KIT_ENTRIES(menu_time_print);
KIT_BODY(menu_time_print) {
  KIT_BEGIN(menu_time_print);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_S1, 20);
  kit::save(R_RA, 24);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  if (lobby_mode() && (reg(R_A3) & 0xFF) == 1) {
    KIT_CALL_NOADDR(1, save_link_field_get);
    reg(R_V0) = psp_load_u32(reg(R_V0) + 16);
  } else {
    reg(R_A1) = reg(R_A3) & 0xFF;
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(2, obj_or_linked_word16);
  }
  kit::div(reg(R_V0), FRAMES_PER_SECOND);
  kit::div(guest_regs.lo, 60);
  reg(R_T0) = guest_regs.lo;
  reg(R_T1) = guest_regs.hi;
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = FORMAT_TIME;
  KIT_CALL_NOADDR(3, text_printf);
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_RA, 24);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0881a9d8 menu_stars_print: a1 the star count (signed); prints a row of stars at the current
// text position, one prefix character standing for eight when the count is 9 or more (unless the
// linked object's id is 10000 to 11999). s0 +80 (the count), s1 +84 (the write position), ra +88;
// 0x0881aa5c is the star loop's head.
KIT_ENTRIES(menu_stars_print, inner(0x0881aa5c));
KIT_BODY(menu_stars_print) {
  KIT_BEGIN(menu_stars_print);
  kit::frame_open(STAR_FRAME);
  kit::save(R_S0, 80);
  kit::save(R_S1, 84);
  kit::save(R_RA, 88);
  reg(R_S0) = reg(R_A1);
  psp_store_u8(reg(R_SP) + STAR_BUFFER, 0);
  reg(R_S1) = reg(R_SP) + STAR_BUFFER;
  KIT_CALL_NOADDR(1, save_link_field_get);
  {
    const u32 id = psp_load_u16(reg(R_V0) + 24);
    reg(R_V1) = (id < 10000 || id >= 12000) && kit::slt(reg(R_S0), 9) == 0;
  }
  if (reg(R_V1) != 0) {
    MENU_MESSAGE(2, HIGH_LEVEL_PREFIX_TEXT_ID);
    reg(R_A0) = reg(R_SP) + STAR_BUFFER;
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(3, strcat);
    reg(R_S1) = reg(R_S1) + 1;
    reg(R_S0) = reg(R_S0) - 8;
  }
  KIT_LABEL(0x0881aa5c);  // the star loop
  while (kit::slt(0, reg(R_S0)) != 0 && reg(R_S1) + 3 < reg(R_SP) + STAR_BUFFER + STAR_BUFFER_SIZE) {
    psp_store_u8(reg(R_S1), 0xE2);
    psp_store_u8(reg(R_S1) + 1, 0x98);
    psp_store_u8(reg(R_S1) + 2, 0x85);
    reg(R_S1) = reg(R_S1) + 3;
    reg(R_S0) = reg(R_S0) - 1;
  }
  psp_store_u8(reg(R_S1), 0);
  reg(R_A0) = text_system();
  reg(R_A1) = UI_FORMAT_ONE_STRING;
  reg(R_A2) = reg(R_SP) + STAR_BUFFER;
  KIT_CALL_NOADDR(4, text_printf_here);
  kit::restore(R_S0, 80);
  kit::restore(R_S1, 84);
  kit::restore(R_RA, 88);
  kit::frame_close(STAR_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x088180cc menu_screen_draw_b: a0 the MenuContext. Page 0: the dimmed command list under the
// tab row; page 1: the record list, the entry information or the first present record (or two
// empty boxes and a message when there is none). s0 +16, ra +20 of a 32-byte frame.
KIT_ENTRIES(menu_screen_draw_b);
KIT_BODY(menu_screen_draw_b) {
  KIT_BEGIN(menu_screen_draw_b);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_TAB_PAGE) == 0) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, menu_command_list_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0x0893AFB4;
    reg(R_A2) = 0;
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SUB_PAGE);
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(2, ui_icon_row_draw);
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_TAB_PAGE) == 1) {
    const u32 sub = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SUB_PAGE);
    if (sub == 0) {
      KIT_CALL_NOADDR(3, record_list_window_draw);
    } else if (sub == 1) {
      KIT_CALL_NOADDR(4, entry_info_panel_draw);
    } else if (sub == 2) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      KIT_CALL_NOADDR(5, data_lookup_ac_id0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        KIT_CALL_NOADDR(6, data_lookup_ac_id0);
        reg(R_A3) = reg(R_V0);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 16;
        reg(R_A2) = 2;
        reg(R_T0) = 0;
        KIT_CALL_NOADDR(7, ui_request_word_set);
      } else {
        reg(R_A0) = text_system();
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(8, text_set_attr_302);
        reg(R_A0) = text_system();
        reg(R_A1) = 14;
        reg(R_A2) = 14;
        KIT_CALL_NOADDR(9, text_set_attr_pair);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 16;
        reg(R_A2) = 2;
        reg(R_A3) = 224;
        reg(R_T0) = 190;
        reg(R_T1) = 255;
        reg(R_T2) = 469;
        KIT_CALL_NOADDR(10, ui_text_box_draw);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 16;
        reg(R_A2) = 192;
        reg(R_A3) = 224;
        reg(R_T0) = 77;
        reg(R_T1) = 255;
        reg(R_T2) = 469;
        KIT_CALL_NOADDR(11, ui_text_box_draw);
        MENU_MESSAGE(12, 0x089AD118);
        reg(R_A3) = reg(R_V0);
        reg(R_A0) = text_system();
        reg(R_A1) = 34;
        reg(R_A2) = 92;
        KIT_CALL_NOADDR(13, text_printf);
      }
    }
  }
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088188a8 menu_sub_forward: a0 the MenuContext; the character pages of its character.
KIT_BODY(menu_sub_forward) {
  KIT_ENTER(menu_sub_forward);
  reg(R_A1) = psp_load_u32(reg(R_A0) + MENU_CONTEXT_PLAYER);
  reg(R_A2) = psp_load_u8(reg(R_A0) + MENU_CONTEXT_SUB_PAGE);
  KIT_TAIL(character_pages_draw);
}

// 0x088188b4 menu_item_row_draw: a0 the MenuContext. The equipment box with the selected slot's
// row highlighted, the six rows and the selected equipment's name panel. 32-byte frame: the
// slot record +16..+23, s0 +24, ra +28.
KIT_ENTRIES(menu_item_row_draw);
KIT_BODY(menu_item_row_draw) {
  KIT_BEGIN(menu_item_row_draw);
  kit::frame_open(32);
  kit::save(R_S0, 24);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A0);
  MENU_MESSAGE(1, 0x089AC860);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0x0893B068;
  reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SUB_PAGE);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(2, ui_icon_draw_by_kind);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, equipment_list_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SUB_PAGE);
  reg(R_A3) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  KIT_CALL_NOADDR(4, equip_slot_entry_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 8;
  reg(R_A3) = 40;
  reg(R_T0) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_NAME_STYLE) | 0x100;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
  KIT_CALL_NOADDR(5, menu_item_name_draw);
  kit::restore(R_S0, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// One string at (x, y) with the one-string format: text_printf(TextSystem, x, y, "%s", text).
#define RECORD_TEXT(N, x, y, text)    \
  reg(R_T0) = (text);                 \
  reg(R_A0) = text_system();          \
  reg(R_A1) = (x);                    \
  reg(R_A2) = (y);                    \
  reg(R_A3) = UI_FORMAT_ONE_STRING;     \
  KIT_CALL_NOADDR(N, text_printf)
// Label k of the play object's language table into v0.
#define RECORD_LABEL(N, k)                           \
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);         \
  reg(R_A1) = (k);                                   \
  KIT_CALL_NOADDR(N, indexed_table_ptr_or_overlay_call)
// The shown record P into v0.
#define RECORD_SHOWN(N) KIT_CALL_NOADDR(N, save_link_field_get)
// The message of the u16 id at table + 2 x (P's byte at `field`) into v0.
#define RECORD_INDEXED_MESSAGE(N, table, field)                        \
  RECORD_SHOWN(N##0);                                                  \
  reg(R_A1) = psp_load_u16((table) + 2 * psp_load_u8(reg(R_V0) + (field))); \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                            \
  KIT_CALL_NOADDR(N##1, game_data_table0_record)
// The title buffer from the message id at `id_address`.
#define RECORD_TITLE_FROM(N, id_address)    \
  MENU_MESSAGE(N##0, id_address);           \
  reg(R_A2) = reg(R_V0);                    \
  reg(R_A0) = reg(R_SP) + RECORD_TITLE;     \
  reg(R_A1) = MENU_TITLE_FORMAT;                 \
  KIT_CALL_NOADDR(N##1, sprintf)

// 0x08818264 menu_screen_draw_a: a0 the MenuContext. The paged record screen: a framed box with
// its title, the page indicator, label 0, a grey separator and the page's values (page 0 by its
// own body); while not enabled only the box and a message.
KIT_ENTRIES(menu_screen_draw_a);
KIT_BODY(menu_screen_draw_a) {
  KIT_BEGIN(menu_screen_draw_a);
  kit::frame_open(RECORD_FRAME);
  kit::save(R_S0, 120);
  kit::save(R_S1, 124);
  kit::save(R_RA, 128);
  reg(R_S0) = reg(R_A0);
  RECORD_TITLE_FROM(91, RECORD_TITLE_ID);
  if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & MENU_UI_PAGES_SHOWN) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RECORD_SCREEN_BOX;
    reg(R_A2) = reg(R_SP) + RECORD_TITLE;
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(2, ui_icon_draw_by_kind);
    MENU_MESSAGE(3, RECORD_DISABLED_ID);
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = 252;
    reg(R_A2) = 134;
    reg(R_A3) = 0;
    reg(R_T0) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(4, text_printf_attr);
    goto out;
  }
  for (u32 k = 0; k < UI_LIST_PANEL_SIZE; k += 4)
    psp_store_u32(reg(R_SP) + RECORD_BOX + k, psp_load_u32(RECORD_SCREEN_BOX + k));
  reg(R_S1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SUB_PAGE);
  if (lobby_mode()) reg(R_S1) = (reg(R_S1) + 1) & 0xFF;
  if (reg(R_S1) == 0) {
    RECORD_TITLE_FROM(5, RECORD_FIRST_TITLE_ID);
  }
  psp_store_u32(reg(R_SP) + RECORD_BOX + UI_LIST_PANEL_ROW_LIST, RECORD_ROW_LABELS + 26 * reg(R_S1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + RECORD_BOX;
  reg(R_A2) = reg(R_SP) + RECORD_TITLE;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(6, ui_icon_draw_by_kind);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + RECORD_BOX;
  reg(R_A2) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SUB_PAGE);
  reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_COUNT);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(7, ui_number_text_draw);
  RECORD_LABEL(8, 0);
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = box_x(0);
  reg(R_A2) = kit::sext16(box_y(1) - 2);
  reg(R_A3) = 0;
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(9, text_printf_attr);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = box_x(0);
  reg(R_A2) = kit::sext16(box_y(2) - 3);
  reg(R_A3) = psp_load_u16(reg(R_SP) + RECORD_BOX + UI_LIST_PANEL_WIDTH) - 24;
  reg(R_T0) = 1;
  reg(R_T1) = 128;
  reg(R_T2) = 128;
  reg(R_T3) = 128;
  KIT_CALL_NOADDR(10, ui_fill_rect);
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, menu_status_page_body_draw);
  } else if (reg(R_S1) == 1) {
    RECORD_SHOWN(12);
    reg(R_A3) = psp_load_u32(reg(R_V0) + 8);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = box_x(5);
    reg(R_A2) = box_y(2);
    KIT_CALL_NOADDR(13, menu_number_print);
    RECORD_SHOWN(14);
    reg(R_A3) = psp_load_u32(reg(R_V0) + 4);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = box_x(5);
    reg(R_A2) = box_y(3);
    KIT_CALL_NOADDR(15, menu_number_print);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = box_x(5);
    reg(R_A2) = box_y(4);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(16, menu_time_print);
    RECORD_INDEXED_MESSAGE(17, RECORD_RANK_IDS, 28);
    RECORD_TEXT(18, box_x(5), box_y(5), reg(R_V0));
    RECORD_LABEL(19, 4);
    RECORD_TEXT(20, box_x(0), box_y(7), reg(R_V0));
    RECORD_INDEXED_MESSAGE(21, RECORD_CLASS_IDS, 29);
    RECORD_TEXT(22, box_x(0), box_y(10), reg(R_V0));
  } else if (reg(R_S1) == 2) {
    reg(R_A0) = text_system();
    reg(R_A1) = box_x(6);
    reg(R_A2) = box_y(2);
    KIT_CALL_NOADDR(23, text_set_position);
    RECORD_SHOWN(24);
    reg(R_A1) = psp_load_u8(reg(R_V0) + 26);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(25, menu_stars_print);
    RECORD_LABEL(26, 1);
    RECORD_TEXT(27, box_x(0), box_y(5), reg(R_V0));
    RECORD_LABEL(28, 2);
    RECORD_TEXT(29, box_x(0), box_y(9), reg(R_V0));
  } else if (reg(R_S1) == 3) {
    RECORD_LABEL(30, 5);
    RECORD_TEXT(31, box_x(4), box_y(2), reg(R_V0));
    RECORD_LABEL(32, 3);
    RECORD_TEXT(33, box_x(0), box_y(4), reg(R_V0));
  }
out:
  kit::restore(R_S0, 120);
  kit::restore(R_S1, 124);
  kit::restore(R_RA, 128);
  kit::frame_close(RECORD_FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef RECORD_TITLE_FROM
#undef RECORD_INDEXED_MESSAGE
#undef RECORD_SHOWN
#undef RECORD_LABEL
#undef RECORD_TEXT

}  // namespace game::eboot
