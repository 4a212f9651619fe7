// The equipment summary panel: a record's main item and five further items as icon-and-name
// entries in a column, and six value rows from the game-data tables beside them.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/equip_panel_layout.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/equip_entry.h"

namespace game::eboot {

using kit::reg;

namespace {

// The record is laid out as a CharacterRecord: the main item is its weapon entry, the five
// further items its armour entries.
constexpr u32 EQUIP_MAIN_KIND = CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND;
constexpr u32 EQUIP_MAIN_ID = CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID;
constexpr u32 EQUIP_ENTRIES = CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + EQUIP_ENTRY_ID;

// Frame: the stack argument at sp+16, the kind list at sp+20.
constexpr u32 KIND_LIST_SLOT = 20;

}  // namespace

// An item entry: kind in a1 and id in a2 already, drawn at (X, Y) with the panel's options.
#define DRAW_ITEM(N, X, Y)                         \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);      \
  reg(R_A3) = (X);                                 \
  reg(R_T0) = (Y);                                 \
  reg(R_T1) = 18;                                  \
  reg(R_T2) = 18;                                  \
  reg(R_T3) = 255;                                 \
  psp_store_u32(reg(R_SP) + 16, 0);                \
  KIT_CALL_NOADDR(N, ui_equip_icon_draw)

// A value row: the table-0 format whose index is at FORMAT, with the argument in s3, at row ROW.
#define DRAW_VALUE_ROW(N, FORMAT, ROW)                                                                                                \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                                           \
  reg(R_A1) = psp_load_u16(FORMAT);                                                                                                   \
  KIT_CALL_NOADDR(N##1, game_data_table0_record);                                                                                     \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                                                          \
  reg(R_A1) = psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_VALUE_X);                                                                   \
  reg(R_A2) = psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_VALUE_Y) + (ROW) * psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_VALUE_STEP); \
  reg(R_A3) = reg(R_V0);                                                                                                              \
  reg(R_T0) = reg(R_S3);                                                                                                              \
  KIT_CALL_NOADDR(N##2, text_printf_layout)

// The record of the id of entry ENTRY in table TABLE into s3.
#define TABLE_RECORD(N, TABLE, ENTRY)                                   \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                             \
  reg(R_A1) = psp_load_u16(reg(R_S0) + EQUIP_ENTRIES + EQUIP_ENTRY_SIZE * (ENTRY));   \
  KIT_CALL_NOADDR(N, TABLE);                                            \
  reg(R_S3) = reg(R_V0)

// 0x088c05fc equip_panel_draw: a1 the equipment record, a2 the layout index (a0 not used). The
// item rows loop at 0x088c06c4. s0 the record, s1 the layout entry, s2 the item row, s3 a
// value row's argument across the calls.
KIT_ENTRIES(equip_panel_draw, inner(0x088c06c4));
KIT_BODY(equip_panel_draw) {
  KIT_BEGIN(equip_panel_draw);
  kit::frame_open(64);
  kit::save(R_S0, 40);
  kit::save(R_S1, 44);
  kit::save(R_S2, 48);
  kit::save(R_S3, 52);
  kit::save(R_RA, 56);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = EQUIP_PANEL_LAYOUTS + EQUIP_PANEL_LAYOUT_SIZE * reg(R_A2);
  for (u32 k = 0; k < 5; ++k) {
    psp_store_u32(reg(R_SP) + KIND_LIST_SLOT + 4 * k, psp_load_u32(EQUIP_PANEL_KIND_LIST + 4 * k));
  }
  reg(R_A1) = psp_load_u8(reg(R_S0) + EQUIP_MAIN_KIND);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + EQUIP_MAIN_ID));
  DRAW_ITEM(1, psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_X), psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_Y));
  reg(R_S2) = 0;
  KIT_LABEL(0x088c06c4);  // the item rows
  while (reg(R_S2) < 5) {
    reg(R_A1) = psp_load_u32(reg(R_SP) + KIND_LIST_SLOT + 4 * reg(R_S2));
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + EQUIP_ENTRIES + EQUIP_ENTRY_SIZE * reg(R_A1)));
    DRAW_ITEM(2, psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_X),
              (psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_Y) + (reg(R_S2) + 1) * psp_load_u16(reg(R_S1) + EQUIP_PANEL_LAYOUT_STEP)) & 0xFFFF);
    reg(R_S2) += 1;
  }
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + EQUIP_MAIN_KIND);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + EQUIP_MAIN_ID));
  KIT_CALL_NOADDR(3, equip_text_record);
  reg(R_S3) = reg(R_V0);
  DRAW_VALUE_ROW(4, FIRST_VALUE_FORMAT, 0);
  TABLE_RECORD(5, game_data_table7_record, 1);
  DRAW_VALUE_ROW(6, EQUIP_PANEL_VALUE_FORMAT, 1);
  TABLE_RECORD(7, game_data_table9_record, 2);
  DRAW_VALUE_ROW(8, EQUIP_PANEL_VALUE_FORMAT, 2);
  TABLE_RECORD(9, game_data_table11_record, 3);
  DRAW_VALUE_ROW(10, EQUIP_PANEL_VALUE_FORMAT, 3);
  TABLE_RECORD(11, game_data_table13_record, 4);
  DRAW_VALUE_ROW(12, EQUIP_PANEL_VALUE_FORMAT, 4);
  TABLE_RECORD(13, game_data_table15_record, 0);
  DRAW_VALUE_ROW(14, EQUIP_PANEL_VALUE_FORMAT, 5);
  kit::restore(R_S0, 40);
  kit::restore(R_S1, 44);
  kit::restore(R_S2, 48);
  kit::restore(R_S3, 52);
  kit::restore(R_RA, 56);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
