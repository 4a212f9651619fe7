// The drawers of the item box's arrange and sell screens and the pouch slot's detail: the box
// choice window over the dimmed list, or the chosen box's list in the style of the screen's
// state with its caption or side label and the state's extras (the first picked cell, the
// quantity counter, the question); the detail is the slot item's information panel or the side
// label. They only queue drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 ARRANGE_WINDOW_Y = 72, SELL_WINDOW_Y = 88;
constexpr u32 CHOOSE_BOX = 0, WORKING = 1;
constexpr u32 SECOND_SLOT = 1;
constexpr u32 SELL_BROWSE = 0, SELL_QUANTITY = 1, SELL_QUESTION = 2;
constexpr u32 CELLS_PER_PAGE = 100;
constexpr u32 EQUIP_RECORD_SIZE = 12;
constexpr u32 ITEM_INFO_KIND = 1, ITEM_INFO_OFFSET = 24;  // the information panel's item ids start at 24

u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
// The shown list position: the item box's or the equipment box's cursor.
u32 shown_position() { return psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR + 2 * byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST)); }

}  // namespace

// The box choice window at Y over the dimmed six-entry list.
#define CHOICE_WINDOW(N, Y)                     \
  reg(R_A0) = menu();                           \
  reg(R_A1) = (Y);                              \
  KIT_CALL_NOADDR(N##0, entry_list_window_draw); \
  reg(R_A0) = menu();                           \
  reg(R_A1) = 1;                                \
  KIT_CALL_NOADDR(N##1, item_menu_list_window_draw)

#define SIDE_LABEL_AND_TABLE_TEXT(N)                        \
  KIT_CALL_NOADDR_WITH(N##0, box_panel_title_draw, menu()); \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);               \
  reg(R_A1) = 0;                                            \
  KIT_CALL_NOADDR(N##1, eboot::menu_table_text_draw)

constexpr kit::frame_layout DRAWER_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x09ae62f0 item_box_arrange_draw: a0 the menu. 16-byte frame: s0 (the menu) +0, s1 (the style
// word) +4, ra +8.
KIT_BODY(item_box_arrange_draw) {
  KIT_ENTER(item_box_arrange_draw);
  KIT_FRAME_OPEN(DRAWER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == CHOOSE_BOX) {
    CHOICE_WINDOW(1, ARRANGE_WINDOW_Y);
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != WORKING) goto done;
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
    reg(R_S1) = byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) == 0 ? 8 : (byte_of(BOX_SCREEN_RECORD_VIEW) & 7) | 0x38;
  } else if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    reg(R_S1) = 0x100 | kit::sll(byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) & 1, 4);
    KIT_CALL_NOADDR_WITH(2, box_caption_draw, menu());
  } else {
    reg(R_S1) = kit::sll(byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) & 1, 4);
    SIDE_LABEL_AND_TABLE_TEXT(3);
  }
  KIT_CALL_NOADDR_WITH(4, box_list_draw, menu(), kit::sext16(shown_position()), reg(R_S1), 0);
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0 && byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) != 0) goto done;
  // The first picked cell is marked while its page is the one shown.
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == SECOND_SLOT &&
      psp_load_u16(menu() + BOX_SCREEN_RECORD_MARKED_CELL) / CELLS_PER_PAGE == shown_position() / CELLS_PER_PAGE) {
    KIT_CALL_NOADDR_WITH(5, box_cell_highlight_draw, menu());
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09ae6458 item_box_sell_draw: a0 the menu. Frame as the arrange drawer's.
KIT_BODY(item_box_sell_draw) {
  KIT_ENTER(item_box_sell_draw);
  KIT_FRAME_OPEN(DRAWER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == CHOOSE_BOX) {
    CHOICE_WINDOW(1, SELL_WINDOW_Y);
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != WORKING) goto done;
  reg(R_S1) = byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) == 0 ? 0x4000080 : 0x4000000 | 0x290;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == SELL_QUESTION) {
    if (byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) == 0) {
      reg(R_A1) = 0;
    } else {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                           kit::mul(psp_load_u16(menu() + BOX_SCREEN_RECORD_EQUIP_CURSOR), EQUIP_RECORD_SIZE));
      KIT_CALL_NOADDR(2, eboot::equip_used_slot_count);
      reg(R_A1) = reg(R_V0);
    }
    reg(R_A0) = menu();
    KIT_CALL_NOADDR(3, box_info_line_draw);
  } else if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == SELL_QUANTITY) {
    reg(R_A0) = menu();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, box_quantity_spinner_draw);
  } else if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == SELL_BROWSE) {
    if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
      reg(R_S1) = byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) == 0 ? 0x4000088 : (byte_of(BOX_SCREEN_RECORD_VIEW) & 7) | 0x40002B8;
    } else if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      reg(R_S1) = 0x180 | kit::sll(byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) & 1, 4);
      KIT_CALL_NOADDR_WITH(5, box_caption_draw, menu());
    } else if (kit::as_signed(kit::sext8(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE))) < 0) {
      SIDE_LABEL_AND_TABLE_TEXT(6);
    }
  }
  KIT_CALL_NOADDR_WITH(7, box_list_draw, menu(), kit::sext16(shown_position()), reg(R_S1), 0);
done:
  KIT_FRAME_RETURN();
}

// 0x09ae6ba8 pair_detail_draw: a0 the menu, a1 the mode (low byte; 1 the information panel), a2
// the pouch slot (low byte). Frame as the arrange drawer's.
KIT_BODY(pair_detail_draw) {
  KIT_ENTER(pair_detail_draw);
  KIT_FRAME_OPEN(DRAWER_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((reg(R_A1) & 0xFF) == 1) {
    reg(R_A2) = kit::add(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_POUCH + 4 * (reg(R_A2) & 0xFF)),
                         ITEM_INFO_OFFSET) & 0xFFFF;
    reg(R_A1) = ITEM_INFO_KIND;
    reg(R_A3) = kit::sext8(psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_DETAIL));
    KIT_CALL_NOADDR(1, box_help_line_draw);
  } else {
    KIT_CALL_NOADDR_WITH(2, box_panel_title_draw, menu());
  }
  KIT_FRAME_RETURN();
}

#undef CHOICE_WINDOW
#undef SIDE_LABEL_AND_TABLE_TEXT

}  // namespace game::lobby_task
