// The loadout panels of the entry-select screen: the chosen preset character's six equipment
// records as icons with their names, and up to twenty of its items. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
// Equipment record e of the loadout in s1: its kind byte and its id halfword.
u32 kind_of(u32 e) { return psp_load_u8(kit::add(reg(R_S1), ARCADE_LOADOUT_EQUIPMENT + EQUIP_ENTRY_SIZE * e + EQUIP_ENTRY_KIND)); }
u32 id_of(u32 e) { return psp_load_u16(kit::add(reg(R_S1), ARCADE_LOADOUT_EQUIPMENT + EQUIP_ENTRY_SIZE * e + EQUIP_ENTRY_ID)); }

constexpr u32 OPAQUE = 255, TEXT_SIZE = 14, LINE_STEP = 16;
constexpr u32 PANEL_X = 264, PANEL_Y = 8, PANEL_W = 208, PANEL_H = 136;
constexpr u32 BRACKET_X = 264, BRACKET_Y = 15, BRACKET_SPAN = 195, BRACKET_ALPHA = 240;
constexpr u32 HEADING_X = 368, HEADING_Y = 16, ICON_X = 280, NAME_X = 300;
constexpr u32 MSG_SLOT_FORMAT = 26, MSG_NAME_LABEL = 43;
constexpr u32 COLOURS = 28, BUFFER = 32;  // frame places
constexpr u32 ITEMS_X = 274, ITEMS_Y = 152, ITEMS_PANEL_Y = 144, ITEMS_PANEL_H = 56;
constexpr u32 ITEM_STEP_X = 19, ITEM_STEP_Y = 22, ITEM_SIZE = 16, ITEM_MODE = 1;
constexpr u32 COLUMNS = 10, ROWS = 2;

}  // namespace

// The name record of equipment record E from its game-data table TABLE.
#define LOADOUT_TABLE_NAME(N, TABLE, E, Y)        \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);       \
  reg(R_A1) = id_of(E);                           \
  KIT_CALL_NOADDR(N##1, eboot::TABLE);            \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), NAME_X, Y, ARCADE_LABELLED_LINE_FORMAT, reg(R_S0), reg(R_V0))

// 0x09a6a470 arcade_loadout_equip_draw: a0 the task, a2 the player slot (low byte, signed).
// 64-byte frame: ra +12, s1 +8 (the slot, then the loadout), s0 +4 (the task, then the names'
// label); the icon colour at +28, the heading's buffer at +32.
constexpr kit::frame_layout FRAME_OF_ARCADE_LOADOUT_EQUIP_DRAW{64, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_loadout_equip_draw) {
  KIT_ENTER(arcade_loadout_equip_draw);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_LOADOUT_EQUIP_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A2) & 0xFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PANEL_X;
  reg(R_A2) = PANEL_Y;
  reg(R_A3) = PANEL_W;
  reg(R_T0) = PANEL_H;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = BRACKET_X;
  reg(R_A2) = BRACKET_Y;
  reg(R_A3) = BRACKET_SPAN;
  reg(R_T0) = BRACKET_ALPHA;
  KIT_CALL_NOADDR(2, eboot::ui_highlight_bar_pulse_draw);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_SLOT_FORMAT);
  KIT_CALL_NOADDR(4, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = stack(BUFFER);
  reg(R_A2) = kit::add(reg(R_S1), 1);
  KIT_CALL_NOADDR(5, eboot::sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = HEADING_X;
  reg(R_A2) = HEADING_Y;
  reg(R_A3) = stack(BUFFER);
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = LINE_STEP;
  KIT_CALL_NOADDR(6, eboot::ui_text_block_centred_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(kit::add(reg(R_S0), ARCADE_TASK_ENTRY_ID));
  KIT_CALL_NOADDR(7, arcade_entry_data);
  reg(R_S1) = kit::add(reg(R_V0), kit::mul(reg(R_S1), ARCADE_LOADOUT_SIZE));
  for (u32 i = 0; i < 4; ++i) psp_store_u8(stack(COLOURS + i), psp_load_u8(kit::add(ARCADE_LOADOUT_ICON_COLOURS, i)));
  KIT_CALL_NOADDR_WITH(8, eboot::ui_equip_icon_draw_16, psp_load_u32(MENU_CONTEXT_PTR), kind_of(0),
                       kit::sext16(id_of(0)), ICON_X, 32, stack(COLOURS));
  KIT_CALL_NOADDR_WITH(9, eboot::ui_equip_icon_draw_16, psp_load_u32(MENU_CONTEXT_PTR), kind_of(2),
                       kit::sext16(id_of(2)), ICON_X, 50, stack(COLOURS));
  KIT_CALL_NOADDR_WITH(10, eboot::ui_equip_icon_draw_16, psp_load_u32(MENU_CONTEXT_PTR), kind_of(3),
                       kit::sext16(id_of(3)), ICON_X, 68, stack(COLOURS));
  KIT_CALL_NOADDR_WITH(11, eboot::ui_equip_icon_draw_16, psp_load_u32(MENU_CONTEXT_PTR), kind_of(4),
                       kit::sext16(id_of(4)), ICON_X, 86, stack(COLOURS));
  KIT_CALL_NOADDR_WITH(12, eboot::ui_equip_icon_draw_16, psp_load_u32(MENU_CONTEXT_PTR), kind_of(5),
                       kit::sext16(id_of(5)), ICON_X, 104, stack(COLOURS));
  KIT_CALL_NOADDR_WITH(13, eboot::ui_equip_icon_draw_16, psp_load_u32(MENU_CONTEXT_PTR), kind_of(1),
                       kit::sext16(id_of(1)), ICON_X, 122, stack(COLOURS));
  reg(R_A1) = msg_id(MSG_NAME_LABEL);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, arcade_msg_text);
  reg(R_S0) = reg(R_V0);  // the label; the task is not needed any more
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = kind_of(0);
  reg(R_A2) = id_of(0);
  KIT_CALL_NOADDR(15, eboot::equip_text_record);
  KIT_CALL_NOADDR_WITH(16, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), NAME_X, 33,
                       ARCADE_LABELLED_LINE_FORMAT, reg(R_S0), reg(R_V0));
  LOADOUT_TABLE_NAME(17, game_data_table7_record, 2, 51);
  LOADOUT_TABLE_NAME(18, game_data_table9_record, 3, 69);
  LOADOUT_TABLE_NAME(19, game_data_table11_record, 4, 87);
  LOADOUT_TABLE_NAME(20, game_data_table13_record, 5, 105);
  LOADOUT_TABLE_NAME(21, game_data_table15_record, 1, 123);
  KIT_FRAME_RETURN();
}

// 0x09a6a790 arcade_loadout_items_draw: a0 the task, a2 the player slot (low byte, signed); the
// items until the first count of 0 or less, ten a row, two rows. 32-byte frame: ra +28, s4..s0
// +24..+8. 0x09a6a800 arcade_loadout_items_row starts a row (s1 its y, s3 the row, s4 the next
// item); 0x09a6a808 arcade_loadout_items_cell draws one (s0 x, s2 the column).
constexpr kit::frame_layout FRAME_OF_ARCADE_LOADOUT_ITEMS_DRAW{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_loadout_items_draw, inner(0x09a6a800), inner(0x09a6a808));
KIT_BODY(arcade_loadout_items_draw) {
  KIT_BEGIN(arcade_loadout_items_draw);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_LOADOUT_ITEMS_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A2) & 0xFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PANEL_X;
  reg(R_A2) = ITEMS_PANEL_Y;
  reg(R_A3) = PANEL_W;
  reg(R_T0) = ITEMS_PANEL_H;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(kit::add(reg(R_S0), ARCADE_TASK_ENTRY_ID));
  KIT_CALL_NOADDR(2, arcade_entry_data);
  reg(R_S4) = kit::add(kit::add(reg(R_V0), kit::mul(reg(R_S1), ARCADE_LOADOUT_SIZE)), ARCADE_LOADOUT_ITEMS);
  reg(R_S3) = 0;
  reg(R_S1) = ITEMS_Y;
  do {
    KIT_LABEL(0x09a6a800);  // arcade_loadout_items_row
    reg(R_S2) = 0;
    reg(R_S0) = ITEMS_X;
    do {
      KIT_LABEL(0x09a6a808);  // arcade_loadout_items_cell
      if (kit::slt(0, kit::sext16(psp_load_u16(kit::add(reg(R_S4), 2)))) == 0) goto done;
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S4));
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = reg(R_S1);
      reg(R_T0) = ITEM_SIZE;
      reg(R_T1) = ITEM_SIZE;
      reg(R_T2) = ITEM_MODE;
      reg(R_T3) = OPAQUE;
      KIT_CALL_NOADDR(3, eboot::ui_equip_record_draw);
      reg(R_S4) = kit::add(reg(R_S4), 4);
      reg(R_S0) = kit::add(reg(R_S0), ITEM_STEP_X);
      reg(R_S2) = kit::add(reg(R_S2), 1);
    } while (kit::slt(reg(R_S2), COLUMNS) != 0);
    reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S1) = kit::add(reg(R_S1), ITEM_STEP_Y);
  } while (kit::slt(reg(R_S3), ROWS) != 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
