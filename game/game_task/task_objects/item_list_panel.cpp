// ItemListActor's panel: a list of up to 24 items (id and count) shown a page of ten at a time
// in two columns of five, with a title, a page mark when the list has more than one page, a
// total of unit value x count over the whole list and a line with a value kept for the local
// player; and the class's destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/item_list_actor.h"
#include "game_records/eboot/item_stack.h"

namespace game::game_task {
namespace {

constexpr u32 ITEM_LIST_ENTRIES = 24;
constexpr u32 ITEM_PAGE_SIZE = 10;
constexpr u32 ITEM_COLUMN_ROWS = 5;

// ItemListPanelLayout (halfwords) in the overlay's data.
constexpr u32 LAYOUT_BOX1 = 0x00;  // x, y, width, height
constexpr u32 LAYOUT_BOX2 = 0x08;
constexpr u32 LAYOUT_TITLE_Y = 0x10;
constexpr u32 LAYOUT_TOTAL_Y = 0x12;
constexpr u32 LAYOUT_PLAYER_Y = 0x16;
constexpr u32 LAYOUT_ICON_X = 0x18;
constexpr u32 LAYOUT_ICON_Y = 0x1A;
constexpr u32 LAYOUT_TEXT_X = 0x1C;
constexpr u32 LAYOUT_TEXT_Y = 0x1E;
constexpr u32 LAYOUT_COLUMN_PITCH = 0x20;
constexpr u32 LAYOUT_ROW_PITCH = 0x22;
constexpr u32 LAYOUT_ICON_W = 0x24;
constexpr u32 LAYOUT_ICON_H = 0x26;
constexpr u32 LAYOUT_MARK_X = 0x28;
constexpr u32 LAYOUT_MARK_Y = 0x2A;
constexpr u32 LAYOUT_MARK_W = 0x2C;
constexpr u32 LAYOUT_VALUE_FORMAT = 0x30;
constexpr u32 LAYOUT_COUNT_FORMAT = 0x38;

// Message ids (halfwords of the main executable's data) in the block behind MESSAGE_BLOCK_PTR.

constexpr u32 PANEL_DRAW_LAYER = 9;
constexpr u32 PANEL_TEXT_ATTRIBUTE = 14;
constexpr u32 CELL_WIDTH = 14;
constexpr u32 CELL_HEIGHT = 16;
constexpr u32 BOX_ALPHA = 255;
constexpr u32 MARK_ALPHA = 240;
constexpr u32 PLAYER_LINE_X = 240;
constexpr u32 VALUE_OFFSET_X = 119;
constexpr u32 LABEL_OFFSET_X = 154;
constexpr u32 COUNT_OFFSET_X = 168;

// The panel's frame: the 64-byte line buffer at +16, s0 +80 .. s4 +96, ra +100.
constexpr u32 PANEL_FRAME = 112;
constexpr u32 PANEL_BUFFER = 16;

u32 layout(u32 field) { return kit::sext16(psp_load_u16(ITEM_LIST_PANEL_LAYOUT + field)); }
u32 layout_u(u32 field) { return psp_load_u16(ITEM_LIST_PANEL_LAYOUT + field); }

u32 entry_id(u32 actor, u32 i) { return psp_load_u16(actor + ITEM_LIST_ACTOR_ITEMS + 4 * i); }
u32 entry_count(u32 actor, u32 i) { return kit::sext16(psp_load_u16(actor + ITEM_LIST_ACTOR_ITEMS + ITEM_STACK_SIZE * i + ITEM_STACK_COUNT)); }

// The grid cell c of the page: column c / 5, row c % 5; its position from the layout's offsets.
u32 cell_x(u32 cell, u32 offset) {
  return kit::add(kit::add(layout(LAYOUT_BOX1), layout(offset)), kit::mul(cell / ITEM_COLUMN_ROWS, layout(LAYOUT_COLUMN_PITCH)));
}
u32 cell_y(u32 cell, u32 offset) {
  return kit::add(kit::add(layout(LAYOUT_BOX1 + 2), layout(offset)), kit::mul(cell % ITEM_COLUMN_ROWS, layout(LAYOUT_ROW_PITCH)));
}

// x of the centred lines: box 1's x plus half its width (arithmetic shift).
u32 centre_x() { return kit::add(layout(LAYOUT_BOX1), kit::sra(layout(LAYOUT_BOX1 + 4), 1)); }

}  // namespace

// 0x09b62818 item_list_count: a0 actor; v0 = entries with a non-zero id, a hole in the list not
// ending the count. The index runs in v1.
KIT_ENTRIES(item_list_count, inner(0x09b62820));
KIT_BODY(item_list_count) {
  KIT_BEGIN(item_list_count);
  kit::reg(R_V0) = 0;
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x09b62820);  // the loop
  do {
    if (entry_id(kit::reg(R_A0), kit::reg(R_V1)) != 0) kit::reg(R_V0) += 1;
    kit::reg(R_V1) += 1;
  } while (kit::reg(R_V1) < ITEM_LIST_ENTRIES);
  KIT_RETURN();
  KIT_END();
}

// 0x09b62848 item_list_total_value: a0 actor; v0 = the sum of unit value x count (count signed,
// the sum wrapping as the guest's) over every entry with an id. The sum runs in v0, the index in
// v1.
KIT_ENTRIES(item_list_total_value, inner(0x09b62858));
KIT_BODY(item_list_total_value) {
  KIT_BEGIN(item_list_total_value);
  kit::reg(R_V0) = 0;
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x09b62858);  // the loop
  do {
    const u32 id = entry_id(kit::reg(R_A0), kit::reg(R_V1));
    if (id != 0) {
      const u32 unit = psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_BUY_PRICE);
      kit::reg(R_V0) = kit::add(kit::reg(R_V0), kit::mul(unit, entry_count(kit::reg(R_A0), kit::reg(R_V1))));
    }
    kit::reg(R_V1) += 1;
  } while (kit::reg(R_V1) < ITEM_LIST_ENTRIES);
  KIT_RETURN();
  KIT_END();
}

// 0x09b628a0 item_list_page_reset: a0 actor; back to page 0.
KIT_BODY(item_list_page_reset) {
  KIT_ENTER(item_list_page_reset);
  psp_store_u8(kit::reg(R_A0) + ITEM_LIST_ACTOR_PAGE, 0);
  KIT_RETURN();
}

// 0x09b628a8 item_list_actor_destruct: a0 actor or 0, a1 flags; the class's table, the GameActor
// destructor with 0, and the empty deleting step for a positive flag. v0 = a0. The actor lives in
// s0, the flags in s1.
constexpr kit::frame_layout FRAME_OF_ITEM_LIST_ACTOR_DESTRUCT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(item_list_actor_destruct);
KIT_BODY(item_list_actor_destruct) {
  KIT_BEGIN(item_list_actor_destruct);
  KIT_FRAME_OPEN(FRAME_OF_ITEM_LIST_ACTOR_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0), ITEM_LIST_ACTOR_TABLE);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, actor_base_destructor);
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_delete_noop);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b62388 item_list_panel_draw: a0 actor. Two boxes, the title, the page mark for a list of more
// than ten entries, the page's grid (up to ten cells, column by column, ending at the first empty
// entry and at the list's end), the total line and the player line. s0 the actor, s1 the entry
// index, s2 the cell, s3 the entry's id, s4 the unit label's text; the 64-byte line buffer at +16.
//
// A page that would run past the 24th entry stops there: the list holds nothing behind it.
constexpr kit::frame_layout ITEM_LIST_PANEL_DRAW_FRAME{
    PANEL_FRAME, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_RA, 100}}};
KIT_ENTRIES(item_list_panel_draw, inner(0x09b6253c), inner(0x09b62548), inner(0x09b626fc));
KIT_BODY(item_list_panel_draw) {
  KIT_BEGIN(item_list_panel_draw);
  KIT_FRAME_OPEN(ITEM_LIST_PANEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, PANEL_DRAW_LAYER);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = PANEL_TEXT_ATTRIBUTE;
  kit::reg(R_A2) = PANEL_TEXT_ATTRIBUTE;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  for (kit::reg(R_S1) = LAYOUT_BOX1; kit::reg(R_S1) <= LAYOUT_BOX2; kit::reg(R_S1) += LAYOUT_BOX2) {
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    kit::reg(R_A1) = layout_u(kit::reg(R_S1));
    kit::reg(R_A2) = layout_u(kit::reg(R_S1) + 2);
    kit::reg(R_A3) = layout_u(kit::reg(R_S1) + 4);
    kit::reg(R_T0) = layout_u(kit::reg(R_S1) + 6);
    kit::reg(R_T1) = BOX_ALPHA;
    KIT_CALL_NOADDR(5, eboot::ui_text_draw_style64);
  }
  KIT_CALL_NOADDR_WITH(6, data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(ITEM_LIST_PANEL_MESSAGE_TITLE));
  KIT_CALL_NOADDR_WITH(7, eboot::ui_number_digits_draw, psp_load_u32(MENU_CONTEXT_PTR), centre_x(), kit::add(layout(LAYOUT_BOX1 + 2), layout(LAYOUT_TITLE_Y)), kit::reg(R_V0), CELL_WIDTH, CELL_HEIGHT);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, item_list_count);
  if (kit::reg(R_V0) >= ITEM_PAGE_SIZE + 1) {
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    kit::reg(R_A1) = kit::add(layout(LAYOUT_BOX1), layout(LAYOUT_MARK_X)) & 0xFFFF;
    kit::reg(R_A2) = kit::add(layout(LAYOUT_BOX1 + 2), layout(LAYOUT_MARK_Y)) & 0xFFFF;
    kit::reg(R_A3) = kit::add(layout(LAYOUT_BOX1 + 4), layout(LAYOUT_MARK_W)) & 0xFFFF;
    kit::reg(R_T0) = MARK_ALPHA;
    KIT_CALL_NOADDR(9, eboot::ui_rotated_sprite_draw);
  }
  KIT_CALL_NOADDR_WITH(10, data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MESSAGE_UNIT_LABEL));
  kit::reg(R_S4) = kit::reg(R_V0);
  kit::reg(R_S1) = ITEM_PAGE_SIZE * psp_load_u8(kit::reg(R_S0) + ITEM_LIST_ACTOR_PAGE);
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09b6253c);  // the grid's start
  if (kit::reg(R_S1) >= ITEM_LIST_ENTRIES) goto lines;
  KIT_LABEL(0x09b62548);  // the grid loop
grid:
  kit::reg(R_S3) = entry_id(kit::reg(R_S0), kit::reg(R_S1));
  if (kit::reg(R_S3) == 0) goto lines;
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  kit::reg(R_A1) = kit::reg(R_S3);
  kit::reg(R_A2) = cell_x(kit::reg(R_S2), LAYOUT_ICON_X) & 0xFFFF;
  kit::reg(R_A3) = cell_y(kit::reg(R_S2), LAYOUT_ICON_Y) & 0xFFFF;
  kit::reg(R_T0) = layout_u(LAYOUT_ICON_W);
  kit::reg(R_T1) = layout_u(LAYOUT_ICON_H);
  kit::reg(R_T2) = 1;
  kit::reg(R_T3) = BOX_ALPHA;
  KIT_CALL_NOADDR(11, eboot::ui_equip_record_draw);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(12, eboot::game_data_table1_record);
  kit::reg(R_A3) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(cell_x(kit::reg(R_S2), LAYOUT_TEXT_X));
  kit::reg(R_A2) = kit::sext16(cell_y(kit::reg(R_S2), LAYOUT_TEXT_Y));
  KIT_CALL_NOADDR(13, eboot::text_printf);
  KIT_CALL_NOADDR_WITH(14, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(kit::add(cell_x(kit::reg(R_S2), LAYOUT_TEXT_X), (VALUE_OFFSET_X))), kit::sext16(cell_y(kit::reg(R_S2), LAYOUT_TEXT_Y)), ITEM_LIST_PANEL_LAYOUT + LAYOUT_VALUE_FORMAT, psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * kit::reg(R_S3) + ITEM_DATA_TABLE_BUY_PRICE));
  KIT_CALL_NOADDR_WITH(15, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(kit::add(cell_x(kit::reg(R_S2), LAYOUT_TEXT_X), (LABEL_OFFSET_X))), kit::sext16(cell_y(kit::reg(R_S2), LAYOUT_TEXT_Y)), kit::reg(R_S4), 0);
  KIT_CALL_NOADDR_WITH(16, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(kit::add(cell_x(kit::reg(R_S2), LAYOUT_TEXT_X), (COUNT_OFFSET_X))), kit::sext16(cell_y(kit::reg(R_S2), LAYOUT_TEXT_Y)), ITEM_LIST_PANEL_LAYOUT + LAYOUT_COUNT_FORMAT, entry_count(kit::reg(R_S0), kit::reg(R_S1)));
  kit::reg(R_S1) += 1;
  kit::reg(R_S2) += 1;
  if (kit::reg(R_S2) < ITEM_PAGE_SIZE && kit::reg(R_S1) < ITEM_LIST_ENTRIES) goto grid;
  KIT_LABEL(0x09b626fc);  // the lines after the grid
lines:
  KIT_CALL_NOADDR_WITH(17, data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MESSAGE_TOTAL_LINE));
  kit::reg(R_S3) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(18, item_list_total_value);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + PANEL_BUFFER;
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(19, eboot::sprintf);
  KIT_CALL_NOADDR_WITH(20, eboot::ui_number_digits_draw, psp_load_u32(MENU_CONTEXT_PTR), centre_x(), kit::add(layout(LAYOUT_BOX1 + 2), layout(LAYOUT_TOTAL_Y)), kit::reg(R_SP) + PANEL_BUFFER, CELL_WIDTH, CELL_HEIGHT);
  KIT_CALL_NOADDR_WITH(21, data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MESSAGE_PLAYER_LINE));
  kit::reg(R_S3) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(22, eboot::player_table_get);
  kit::reg(R_A2) = psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_PLAYER_COUNTERS + 4 * psp_load_u16(kit::reg(R_V0) + PLAYER_CHARACTER_PLAYER_INDEX));
  kit::reg(R_A0) = kit::reg(R_SP) + PANEL_BUFFER;
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(23, eboot::sprintf);
  KIT_CALL_NOADDR_WITH(24, eboot::ui_number_digits_draw, psp_load_u32(MENU_CONTEXT_PTR), PLAYER_LINE_X, kit::add(layout(LAYOUT_BOX2 + 2), layout(LAYOUT_PLAYER_Y)), kit::reg(R_SP) + PANEL_BUFFER, CELL_WIDTH, CELL_HEIGHT);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
