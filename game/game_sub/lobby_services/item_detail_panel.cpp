// The lobby's item list screens: the page of the list that holds the cursor, a text box and the
// selected item's name, picture and value line. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_count_row.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The frame: the box layout's copy +16; s0 the cursor, s1 the list, s2 the count, s3 the item id;
// s0..s3 +36..+48, ra +52.
constexpr u32 FRAME = 64;
constexpr u32 LAYOUT = 16;
constexpr u32 LAYOUT_BYTES = 20;
constexpr u32 DRAW_LAYER = 10;
constexpr u32 PICTURE = 32;
constexpr u32 VALUE_GLYPH = 12;

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 text_x() { return kit::sext16(psp_load_u16(stack(LAYOUT + 12))); }
u32 text_y() { return kit::sext16(psp_load_u16(stack(LAYOUT + 14))); }
u32 item_value() { return psp_load_u8(kit::add(ITEM_DATA_TABLE, kit::mul(reg(R_S3), ITEM_DATA_TABLE_SIZE)) + ITEM_DATA_TABLE_RARITY); }

}  // namespace

// 0x09c2b008 item_detail_panel_draw: a1 the cursor, a2/a3 handed to the list page, t0 the entry
// list (6-byte entries, an item id first), t1 the entries. The page and the box; for a selected
// entry with an item its name, picture and value line in the value's colour.
constexpr kit::frame_layout ITEM_DETAIL_PANEL_DRAW_FRAME{
    FRAME, {{R_RA, 52}, {R_S3, 48}, {R_S2, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_BODY(item_detail_panel_draw) {
  KIT_BEGIN(item_detail_panel_draw);
  KIT_FRAME_OPEN(ITEM_DETAIL_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_T1);
  for (u32 o = 0; o < LAYOUT_BYTES; ++o) psp_store_u8(stack(LAYOUT + o), psp_load_u8(BOX_LAYOUT + o));
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, DRAW_LAYER);
  psp_store_u32(stack(0), reg(R_A2));  // a2 and a3 across the layer call
  psp_store_u32(stack(4), reg(R_A3));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = psp_load_u32(stack(0));
  reg(R_A3) = psp_load_u32(stack(4));
  reg(R_T0) = reg(R_S1);
  reg(R_T1) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::item_list_page_draw);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(LAYOUT);
  reg(R_A2) = 0;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(4, eboot::ui_text_line_draw);
  if (!kit::slt(reg(R_S0), reg(R_S2))) goto leave;
  reg(R_S3) = psp_load_u16(kit::add(reg(R_S1), kit::mul(reg(R_S0), ITEM_COUNT_ROW_SIZE)) + ITEM_COUNT_ROW_ITEM);
  if (reg(R_S3) == 0) goto leave;
  reg(R_A0) = roster_game_state();
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(5, eboot::game_data_table2_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(kit::add(text_x(), 42) & 0xFFFF);
  reg(R_A2) = text_y();
  reg(R_A3) = NAME_FORMAT;
  KIT_CALL_NOADDR(6, eboot::text_printf_layout);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = text_x();
  reg(R_A3) = text_y();
  reg(R_T0) = PICTURE;
  reg(R_T1) = PICTURE;
  reg(R_T2) = 1;
  reg(R_T3) = 255;
  KIT_CALL_NOADDR(7, eboot::ui_equip_record_draw);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = item_value();
  KIT_CALL_NOADDR(8, eboot::ui_byte_table_get);
  reg(R_A1) = kit::sext8(reg(R_V0) & 0xFF);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  KIT_CALL_NOADDR(9, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = VALUE_GLYPH;
  reg(R_A2) = VALUE_GLYPH;
  KIT_CALL_NOADDR(10, eboot::text_set_attr_pair);
  reg(R_A0) = roster_game_state();
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(11, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(kit::sub(text_x(), 2) & 0xFFFF);
  reg(R_A2) = kit::sext16(kit::add(text_y(), kit::mul(2, kit::add(psp_load_u32(stack(LAYOUT + 16)), 1))) & 0xFFFF);
  reg(R_T0) = kit::add(item_value(), 1);
  KIT_CALL_NOADDR(12, eboot::text_printf);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
