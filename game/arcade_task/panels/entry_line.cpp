// The description line of one entry of the resident menus, and the saved-pouch panel of the
// item-pouch screens that shows it. They only queue drawing. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/item_data_table.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

// The main executable's menu text ids: one pointer per category to its u16 game-data table 0 ids
// (not in the globals table yet; the lobby's and the menus' code name it locally too).
constexpr u32 ITEM_CATEGORY = 1, FIRST_ITEM_INDEX = 25, ITEM_INDEX_BASE = 24;
constexpr u32 TEXT_LAYOUT = 28, NAME_LAYOUT = 48, ITEM_FORM = 68;  // frame places
constexpr u32 LAYOUT_BYTES = 20, ITEM_FORM_PAIRS = 3;
constexpr u32 OPAQUE = 255, ICON_MODE = 1, GRADE_TEXT_SIZE = 12;

// A 20-byte text-line layout into the frame, field by field: four halfwords, four bytes, two
// halfwords, one word.
void copy_layout(u32 to, u32 from) {
  for (u32 h = 0; h < 8; h += 2) psp_store_u16(kit::add(to, h), psp_load_u16(kit::add(from, h)));
  for (u32 b = 8; b < 12; ++b) psp_store_u8(kit::add(to, b), psp_load_u8(kit::add(from, b)));
  for (u32 h = 12; h < 16; h += 2) psp_store_u16(kit::add(to, h), psp_load_u16(kit::add(from, h)));
  psp_store_u32(kit::add(to, 16), psp_load_u32(kit::add(from, 16)));
}

}  // namespace

// 0x09a6c770 arcade_entry_line_draw: a1 the category, a2 the entry (signed halfwords). 80-byte
// frame: ra +12, s0 +8; the text layout +28, the name layout +48, the item form +68. Its two
// variants run in it: the item's (0x09a6c7a8 arcade_entry_line_item: a0 3, a1 the frame's item
// form, a2 its template, a3 the entry; the name line, icon and 1-based grade line, the size
// staying 12 x 12 after it) and the text's (0x09a6c928 arcade_entry_line_text_branch takes a2
// as v0; 0x09a6c92c arcade_entry_line_text: v0 the entry, a1 the category; the entry's table-0
// text in the text layout). Both reload ra and leave through 0x09a6c9fc
// arcade_entry_line_return, which frees the frame.
constexpr kit::frame_layout ENTRY_LINE_DRAW_FRAME{80, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_entry_line_draw, inner(0x09a6c7a8), inner(0x09a6c928), inner(0x09a6c92c), inner(0x09a6c9fc));
KIT_BODY(arcade_entry_line_draw) {
  KIT_BEGIN(arcade_entry_line_draw);
  KIT_FRAME_OPEN(ENTRY_LINE_DRAW_FRAME);
  reg(R_A1) = kit::sext16(reg(R_A1));
  if (reg(R_A1) != ITEM_CATEGORY) goto text_branch;
  reg(R_V0) = kit::sext16(reg(R_A2));
  if (kit::slt(reg(R_V0), FIRST_ITEM_INDEX) != 0) goto text_line;
  reg(R_A0) = ITEM_FORM_PAIRS;
  reg(R_A1) = stack(ITEM_FORM);
  reg(R_A3) = reg(R_V0);
  reg(R_A2) = ARCADE_ITEM_LINE_FORM;
  KIT_LABEL(0x09a6c7a8);  // arcade_entry_line_item
  while (reg(R_A0) != 0) {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(kit::add(reg(R_A1), 2), psp_load_u16(kit::add(reg(R_A2), 2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
  }
  copy_layout(stack(NAME_LAYOUT), ARCADE_NAME_LINE_LAYOUT);
  reg(R_S0) = kit::sub(reg(R_A3), ITEM_INDEX_BASE);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S0) & 0xFFFF;
  KIT_CALL_NOADDR(201, eboot::game_data_table2_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(NAME_LAYOUT);
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(202, eboot::ui_text_line_draw);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S0) & 0xFFFF;
  reg(R_A2) = psp_load_u16(stack(ITEM_FORM));
  reg(R_A3) = psp_load_u16(stack(ITEM_FORM + 2));
  reg(R_T0) = psp_load_u16(stack(ITEM_FORM + 4));
  reg(R_T1) = psp_load_u16(stack(ITEM_FORM + 6));
  reg(R_T2) = ICON_MODE;
  reg(R_T3) = OPAQUE;
  KIT_CALL_NOADDR(203, eboot::ui_equip_record_draw);
  reg(R_S0) = psp_load_u8(kit::add(kit::add(ITEM_DATA_TABLE, kit::mul(reg(R_S0) & 0xFFFF, ITEM_DATA_TABLE_SIZE)), ITEM_DATA_TABLE_RARITY));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(204, eboot::ui_byte_table_get);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext8(reg(R_V0) & 0xFF);
  KIT_CALL_NOADDR(205, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = GRADE_TEXT_SIZE;
  reg(R_A2) = GRADE_TEXT_SIZE;
  KIT_CALL_NOADDR(206, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(207, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(psp_load_u16(stack(ITEM_FORM + 8)));
  reg(R_A2) = kit::sext16(psp_load_u16(stack(ITEM_FORM + 10)));
  reg(R_T0) = kit::add(reg(R_S0), 1);
  KIT_CALL_NOADDR(208, eboot::text_printf_layout);
  KIT_FRAME_RELOAD_RA();
  goto leave;
  KIT_LABEL(0x09a6c928);  // arcade_entry_line_text_branch
text_branch:
  reg(R_V0) = kit::sext16(reg(R_A2));
  KIT_LABEL(0x09a6c92c);  // arcade_entry_line_text
text_line:
  copy_layout(stack(TEXT_LAYOUT), ARCADE_TEXT_LINE_LAYOUT);
  reg(R_A1) = psp_load_u16(kit::add(psp_load_u32(kit::add(KIND_TEXT_ID_TABLES, kit::sll(reg(R_A1), 2))),
                                    kit::sll(reg(R_V0), 1)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(401, eboot::game_data_table0_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(TEXT_LAYOUT);
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(402, eboot::ui_text_line_draw);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6c9fc);  // arcade_entry_line_return
leave:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

namespace {

constexpr u32 POUCH_PAIRS_COPIED = 6, POSITIONS = 24;  // the frame's position pairs
constexpr u32 PANEL_LAYER = 11, PANEL_TEXT_LAYER = 2;
constexpr u32 QUESTION_OPEN = 0x10;                  // in MENU_CONTEXT_UI_FLAGS
constexpr u32 LIST_MODE = 0x12, QUESTION_LIST_MODE = 0x32, LIST_COLOUR = 0x8000C040;
constexpr u32 HEADING_TABLE = 2;
constexpr u32 SPRITE_HINT = 53, SPRITE_PROMPT = 51;
constexpr u32 PROMPT_PERIOD = 0x1F, PROMPT_SHOWN = 20;
// The hint label's game-data table 0 id in the main executable's data (not tabled yet).

u32 pair_x(u32 k) { return stack(POSITIONS + 4 * k); }
u32 pair_y(u32 k) { return stack(POSITIONS + 4 * k + 2); }

}  // namespace

// 0x09a6be68 arcade_pouch_panel_draw: a0 the task. 48-byte frame: ra +12, s2 +8, s1 +4 (the menu
// context), s0 +0 (the task); six position pairs at +24. 0x09a6beb8 arcade_pouch_panel_body
// draws the heading, the saved pouch's list, the information line and the sub-step's part.
constexpr kit::frame_layout ARCADE_POUCH_PANEL_DRAW_FRAME{48, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(arcade_pouch_panel_draw, inner(0x09a6beb8));
KIT_BODY(arcade_pouch_panel_draw) {
  KIT_BEGIN(arcade_pouch_panel_draw);
  KIT_FRAME_OPEN(ARCADE_POUCH_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(MENU_CONTEXT_PTR);
  psp_store_u8(kit::add(reg(R_S1), MENU_CONTEXT_DRAW_LAYER), PANEL_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = PANEL_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = POUCH_PAIRS_COPIED;
  reg(R_A1) = stack(POSITIONS);
  reg(R_A2) = ARCADE_POUCH_PANEL_POSITIONS;
  KIT_LABEL(0x09a6beb8);  // arcade_pouch_panel_body
  while (reg(R_A0) != 0) {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(kit::add(reg(R_A1), 2), psp_load_u16(kit::add(reg(R_A2), 2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
  }
  reg(R_S2) = psp_load_u8(kit::add(reg(R_S1), MENU_CONTEXT_POUCH_CURSOR));
  reg(R_V1) = LIST_MODE;
  if ((psp_load_u32(kit::add(reg(R_S1), MENU_CONTEXT_UI_FLAGS)) & QUESTION_OPEN) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = HEADING_TABLE;
    KIT_CALL_NOADDR(3, eboot::menu_table_text_draw);
    reg(R_V1) = LIST_MODE;  // again: the call does not keep v1
  } else {
    reg(R_V1) = QUESTION_LIST_MODE;
    reg(R_S2) = 0;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = LIST_COLOUR;
  reg(R_A3) = reg(R_V1);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(4, eboot::menu_pouch_line_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(kit::add(reg(R_S1), MENU_CONTEXT_ENTRY_KIND));
  reg(R_A2) = kit::sext16(psp_load_u16(kit::add(reg(R_S1), MENU_CONTEXT_ENTRY_CODE)));
  KIT_CALL_NOADDR(5, arcade_entry_line_draw);
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_SUB_STEP)));
  if (reg(R_V1) == 0) {
    if (psp_load_u8(kit::add(reg(R_S1), MENU_CONTEXT_DIALOG_DETAIL)) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(pair_x(2));
      reg(R_A2) = psp_load_u16(pair_y(2));
      reg(R_A3) = SPRITE_HINT;
      KIT_CALL_NOADDR(6, eboot::ui_sprite_draw);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(BOX_TITLE_ID);
      KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = kit::sext16(psp_load_u16(pair_x(3)));
      reg(R_A2) = kit::sext16(psp_load_u16(pair_y(3)));
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(8, eboot::text_printf_attr);
    }
  } else if (reg(R_V1) == 1) {
    if ((psp_load_u8(kit::add(reg(R_S1), MENU_CONTEXT_PAGE_STATE_C)) & PROMPT_PERIOD) < PROMPT_SHOWN) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(pair_x(5));
      reg(R_A2) = psp_load_u16(pair_y(5));
      reg(R_A3) = SPRITE_PROMPT;
      KIT_CALL_NOADDR(9, eboot::ui_sprite_draw);
    }
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS, kit::sll(psp_load_u8(kit::add(reg(R_S1), MENU_CONTEXT_CHOICE)), 1)));
    KIT_CALL_NOADDR(10, eboot::game_data_table0_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(pair_x(4)));
    reg(R_A2) = kit::sext16(psp_load_u16(pair_y(4)));
    reg(R_A3) = ARCADE_STRING_FORMAT;
    KIT_CALL_NOADDR(11, eboot::text_printf_layout);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
