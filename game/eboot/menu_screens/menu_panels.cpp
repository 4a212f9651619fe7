// Panels the resident menu screens share: the description of the entry under the cursor (an
// item's box or one line of text), the pouch prompt screens, the twelve-command list of the game
// task and the corner text box. The command texts come from the game task overlay's data block.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ENTRY_KINDS = 8;

constexpr u32 MENU_UI_REARRANGE = 0x10;
constexpr u32 MENU_UI_ACTION_SCREEN = 0x100;
constexpr u32 MENU_UI_POUCH_PAGE = 0x200;
constexpr u32 MENU_UI_LOW_BOX = 0x800;

u32 s16(u32 x) { return kit::sext16(x); }

// The layout record of an entry's text line; the first rule that matches wins.
u32 text_line_layout(u32 flags, u32 kind, u32 code, u32 current_code) {
  if ((flags & MENU_UI_POUCH_PAGE) != 0) return (flags & MENU_UI_REARRANGE) != 0 ? 0x0893B158 : 0x0893B144;
  if ((flags & MENU_UI_ACTION_SCREEN) != 0) return 0x0893B158;
  if (kind == 3 && current_code == 8) return 0x0893B1A8;
  if (kind == 3 && code < 9) return 0x0893B194;
  if (kind == 3 && current_code >= 9) return 0x0893B180;
  return 0x0893B16C;
}

}  // namespace

// 0x0881908c menu_entry_description_draw_current: a0 the MenuContext; the current entry, codes 8
// and 10 of kind 3 turned into 12 or 13 by the option bytes +1508 and +1546.
KIT_BODY(menu_entry_description_draw_current) {
  KIT_ENTER(menu_entry_description_draw_current);
  reg(R_A1) = psp_load_u8(reg(R_A0) + MENU_CONTEXT_ENTRY_KIND);
  reg(R_A2) = psp_load_u16(reg(R_A0) + MENU_CONTEXT_ENTRY_CODE);
  if (reg(R_A1) == 3) {
    const u32 option_a = psp_load_u8(reg(R_A0) + 1508), option_b = kit::sext8(psp_load_u8(reg(R_A0) + MENU_CONTEXT_PAGE_VALUE_B));
    if (reg(R_A2) == 8 && option_a == 1) {
      reg(R_A2) = 12;
    } else if (reg(R_A2) == 10 && option_b == 1) {
      reg(R_A2) = 12;
    } else if (reg(R_A2) == 8 && option_a == 2) {
      reg(R_A2) = 13;
    } else if (reg(R_A2) == 10 && option_b == 2) {
      reg(R_A2) = 13;
    }
  }
  reg(R_A3) = psp_load_u8(reg(R_A0) + MENU_CONTEXT_ENTRY_DETAIL);
  KIT_TAIL(menu_entry_description_draw);
}

// 0x08819128 menu_entry_description_draw: a0 the MenuContext, a1 the kind, a2 the code, a3 the
// detail flag. An item (kind 1, code 25 on) gets its box with picture, text and grade; any other
// entry one line of its kind's message (the lobby's messages for kinds 4 and 5). 48-byte frame:
// s0 +16 (the context), s1 +20 (the kind), s2 +24 (the code), s3 +28 (the detail flag), s4 +32
// (x), s5 +36 (y), ra +40.
constexpr kit::frame_layout MENU_ENTRY_DESCRIPTION_DRAW_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(menu_entry_description_draw);
KIT_BODY(menu_entry_description_draw) {
  KIT_BEGIN(menu_entry_description_draw);
  KIT_FRAME_OPEN(MENU_ENTRY_DESCRIPTION_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3);
  if (reg(R_S1) >= ENTRY_KINDS || reg(R_S2) == 0xFFFF) goto out;
  if (reg(R_S1) == 1 && reg(R_S2) >= 25) {
    {
      const u32 flags = psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS);
      reg(R_S4) = (flags & MENU_UI_POUCH_PAGE) != 0 ? 72 : (flags & MENU_UI_LOW_BOX) != 0 ? 216 : 72;
      reg(R_S5) = (flags & MENU_UI_POUCH_PAGE) != 0 ? 136 : (flags & MENU_UI_LOW_BOX) != 0 ? 200 : 40;
      reg(R_S2) = reg(R_S2) - 24;  // the item
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = 256;
    reg(R_T0) = 64;
    reg(R_T1) = 255;
    KIT_CALL_NOADDR(1, ui_text_draw_style64);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = s16(reg(R_S4) + 48);
    reg(R_A3) = s16(reg(R_S5) + 9);
    reg(R_T0) = reg(R_S3);
    KIT_CALL_NOADDR(2, item_detail_text_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = s16(reg(R_S4) + 10);
    reg(R_A3) = s16(reg(R_S5) + 8);
    reg(R_T0) = 32;
    reg(R_T1) = 32;
    reg(R_T2) = 1;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(3, ui_equip_record_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(ITEM_DATA_TABLE + 24 * reg(R_S2) + ITEM_DATA_TABLE_RARITY);
    KIT_CALL_NOADDR(4, ui_byte_table_get);
    reg(R_A1) = kit::sext8(reg(R_V0));
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(5, text_set_attr_302);
    reg(R_A0) = text_system();
    reg(R_A1) = 12;
    reg(R_A2) = 12;
    KIT_CALL_NOADDR(6, text_set_attr_pair);
    KIT_CALL_NOADDR_WITH(7, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ITEM_GRADE_FORMAT));
    reg(R_A3) = reg(R_V0);
    reg(R_T0) = psp_load_u8(ITEM_DATA_TABLE + 24 * reg(R_S2) + ITEM_DATA_TABLE_RARITY) + 1;
    reg(R_A0) = text_system();
    reg(R_A1) = s16(reg(R_S4) + 8);
    reg(R_A2) = s16(reg(R_S5) + 42);
    KIT_CALL_NOADDR(8, text_printf_layout);
    reg(R_A0) = text_system();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(9, text_set_attr_302);
    goto out;
  }
  reg(R_S4) = text_line_layout(psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS), reg(R_S1), reg(R_S2),
                               psp_load_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE));
  reg(R_A1) = psp_load_u16(psp_load_u32(KIND_TEXT_ID_TABLES + 4 * reg(R_S1)) + 2 * reg(R_S2));
  if (reg(R_S1) == 4 || reg(R_S1) == 5) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    KIT_CALL_NOADDR(10, lobby_task::lobby_msg_text);
  } else {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(11, game_data_table0_record);
  }
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S4);
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(12, ui_text_line_draw);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08818950 menu_pouch_prompt_screen_draw: a0 the MenuContext; for prompt kinds 3 to 5 the pouch
// lines, a centred title or the item's line, the item's description box and the kind's own part.
// 176-byte frame: the text buffer +16..+79, the title box +80, the selection box +120, s0 +160
// (the context), s1 +164 (the item's name), ra +168.
constexpr kit::frame_layout MENU_POUCH_PROMPT_SCREEN_DRAW_FRAME{176, {{R_S0, 160}, {R_S1, 164}, {R_RA, 168}}};
KIT_ENTRIES(menu_pouch_prompt_screen_draw);
KIT_BODY(menu_pouch_prompt_screen_draw) {
  KIT_BEGIN(menu_pouch_prompt_screen_draw);
  KIT_FRAME_OPEN(MENU_POUCH_PROMPT_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) < 3) goto out;
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
  reg(R_A2) = psp_load_u32(0x0893AA94 + 4 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND));
  reg(R_A3) = 16;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, menu_pouch_line_draw);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER) == 0) {
    for (u32 k = 0; k < 20; k += 4) psp_store_u32(reg(R_SP) + 80 + k, psp_load_u32(0x0893B0F4 + k));
    KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC84C));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(3, text_string_width);
    {
      const u32 box = reg(R_SP) + 80;
      const u32 p = kit::mul(reg(R_V0), psp_load_u8(box + 8));
      psp_store_u16(box + 12, 240 - kit::sra(p, 2));
      const u32 width = 16 * static_cast<u32>(kit::as_signed(kit::sra(p, 1) + 32) / 16);
      psp_store_u16(box + 4, width);
      psp_store_u16(box + 0, 240 - psp_load_u16(box + 4) / 2);
    }
    KIT_CALL_NOADDR_WITH(4, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC84C));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 80;
    reg(R_A3) = 255;
    KIT_CALL_NOADDR(5, ui_text_line_draw);
    {
      const u32 character = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
      psp_store_u32(character + PLAYER_CHARACTER_MAIN_FLAGS,
                    psp_load_u32(character + PLAYER_CHARACTER_MAIN_FLAGS) & ~1u);
    }
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM);
    KIT_CALL_NOADDR(6, game_data_table1_record);
    reg(R_S1) = reg(R_V0);
    if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_GIVE_COUNT) < 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0x0893B108;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = 255;
      KIT_CALL_NOADDR(7, ui_text_line_draw);
    } else {
      KIT_CALL_NOADDR_WITH(8, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC84E));
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_GIVE_COUNT);
      KIT_CALL_NOADDR(9, sprintf);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0x0893B11C;
      reg(R_A2) = reg(R_SP) + 16;
      reg(R_A3) = 255;
      KIT_CALL_NOADDR(10, ui_text_line_draw);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u16(reg(R_S0) + MENU_CONTEXT_DIALOG_TEXT);
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(11, menu_entry_description_draw);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) == 5) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0x0893B130;
    reg(R_A2) = 0;
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTOR);
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(12, ui_icon_row_draw);
    goto out;
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) == 4 && psp_load_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 270;
    reg(R_A2) = 80;
    reg(R_A3) = 53;
    KIT_CALL_NOADDR(13, ui_sprite_draw);
    KIT_CALL_NOADDR_WITH(14, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC9FE));
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = 288;
    reg(R_A2) = 82;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(15, text_printf_attr);
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) == 3 || psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) == 4) {
    reg(R_A0) = reg(R_SP) + 120;
    reg(R_A1) = 0x0893B130;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(16, ui_layout_copy_offset);
    psp_store_u32(reg(R_SP) + 120 + 20, 0x089AC600);
    psp_store_u32(reg(R_SP) + 120 + 24,
                  psp_load_u32(0x0893AAB0 + 4 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 120;
    reg(R_A2) = 0;
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_EXCHANGE_CURSOR);
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(17, ui_icon_draw_by_kind);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08818c94 menu_command_list_draw: a0 the MenuContext, a1 the dim flag. The twelve commands in
// two pages of six: box, title, page indicator and lines, unavailable ones in attribute 10 (in
// lobby mode the lobby's list instead). 160-byte frame: the box +16, the title +56..+119, the
// line attributes +120..+125, s0 +128 .. s5 +148, ra +152; the line loop (0x08818f0c) runs with
// s0 the line's attribute, s1 its command's text id, s2 the line, s3 its y; s4 the context, s5
// the dim flag.
constexpr kit::frame_layout MENU_COMMAND_LIST_DRAW_FRAME{
    160, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_S5, 148}, {R_RA, 152}}};
KIT_ENTRIES(menu_command_list_draw, inner(0x08818f0c));
KIT_BODY(menu_command_list_draw) {
  KIT_BEGIN(menu_command_list_draw);
  KIT_FRAME_OPEN(MENU_COMMAND_LIST_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S5) = reg(R_A1);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
    KIT_CALL_NOADDR(1, menu_command_list_draw_alt);
    goto out;
  }
  KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC850));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + 56;
  reg(R_A1) = MENU_TITLE_FORMAT;
  KIT_CALL_NOADDR(3, sprintf);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = 0x0893AF8C;
  reg(R_A2) = reg(R_SP) + 56;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(4, ui_layout_copy_offset);
  if ((reg(R_S5) & 0xFF) != 0) psp_store_u32(reg(R_SP) + 16 + 24, 0x80808080);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_SP) + 56;
  reg(R_A3) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_COMMAND_LIST_CURSOR) % 6;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, ui_icon_draw_by_kind);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_COMMAND_LIST_CURSOR) / 6;
  reg(R_A3) = 2;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_S5);
  KIT_CALL_NOADDR(6, ui_number_text_draw);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_SP) + 120 + i, 0);
  if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_COMMAND_LIST_CURSOR) / 6 == 0) {
    // Line 1: pouch actions not allowed, the menu busy, or the character's action blocking.
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(7, menu_owner_flag4_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u8(reg(R_SP) + 121, 10);
    } else {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(8, menu_list_idle_test);
      if ((reg(R_V0) & 0xFF) == 0) {
        psp_store_u8(reg(R_SP) + 121, 10);
      } else {
        reg(R_A0) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PLAYER);
        KIT_CALL_NOADDR(9, game_task::player_action_locked);
        if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_SP) + 121, 10);
      }
    }
    if (psp_load_u8(psp_load_u32(reg(R_S4) + MENU_CONTEXT_PLAYER) + 480) != 0) psp_store_u8(reg(R_SP) + 123, 10);
    if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 0x100) == 0) psp_store_u8(reg(R_SP) + 124, 10);
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(10, byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u8(reg(R_SP) + 124, 10);
      psp_store_u8(reg(R_SP) + 125, 10);
    }
    if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) psp_store_u8(reg(R_SP) + 125, 10);
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(11, byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_SP) + 124, 10);
    psp_store_u8(reg(R_SP) + 125, 10);
  }
  reg(R_S0) = reg(R_SP) + 120;
  reg(R_S1) = 0x089B54E0 + 2 * (6 * (psp_load_u8(reg(R_S4) + MENU_CONTEXT_COMMAND_LIST_CURSOR) / 6));
  reg(R_S2) = 0;
  reg(R_S3) = kit::sext16(psp_load_u16(reg(R_SP) + 16 + 14));
  KIT_LABEL(0x08818f0c);  // menu_command_list_lines
  for (; reg(R_S2) < 6; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1));
    KIT_CALL_NOADDR(12, game_task::data_block_entry_lookup);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + 16 + 12));
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = psp_load_u8(reg(R_S0));
    KIT_CALL_NOADDR(13, text_printf_attr);
    reg(R_S0) = reg(R_S0) + 1;
    reg(R_S1) = reg(R_S1) + 2;
    reg(R_S3) = kit::sext16(reg(R_S3) + psp_load_u16(reg(R_SP) + 16 + 16));
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08818f74 menu_corner_text_box_draw: a0 the MenuContext. The corner text (chosen by bit 0 of
// +1398) in a framed box; in network play a second text and a wider box. s0 +16 (the context),
// ra +20 of a 32-byte frame.
constexpr kit::frame_layout MENU_CORNER_TEXT_BOX_DRAW_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(menu_corner_text_box_draw);
KIT_BODY(menu_corner_text_box_draw) {
  KIT_BEGIN(menu_corner_text_box_draw);
  KIT_FRAME_OPEN(MENU_CORNER_TEXT_BOX_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(1, text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, text_set_attr_302);
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16((psp_load_u8(reg(R_S0) + MENU_CONTEXT_CORNER_TEXT) & 1) != 0 ? 0x089B555A : 0x089B5558);
  KIT_CALL_NOADDR(3, game_task::data_block_entry_lookup);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = 368;
  reg(R_A2) = 177;
  KIT_CALL_NOADDR(4, text_printf_layout);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
    reg(R_A1) = psp_load_u16(0x089B555C);
    KIT_CALL_NOADDR(5, game_task::data_block_entry_lookup);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = 304;
    reg(R_A2) = 177;
    KIT_CALL_NOADDR(6, text_printf_layout);
  }
  {
    const bool network = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = network ? 296 : 360;
    reg(R_A2) = 168;
    reg(R_A3) = network ? 176 : 112;
    reg(R_T0) = 32;
    reg(R_T1) = 255;
  }
  KIT_CALL_NOADDR(7, ui_text_draw_style158);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
