// The lobby menu's help window: one line chosen by its help-line code (two of them formatted
// with the menu's chosen item and an owned item's sale price) in one of two window layouts,
// with an optional choice text at the window's lower right. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The help-line codes of the two fixed lines.
constexpr u32 CODE_100 = 100;
constexpr u32 CODE_101 = 101;
// Layout records of the two windows, and the format of the choice text.
constexpr u32 CHOICE_RIGHT = 148;
constexpr u32 CHOICE_BOTTOM = 22;
constexpr u32 FLAG_WIDE = 0x08;
constexpr u32 FLAG_CHOICE = 0x10;
// The game-data texts of the choice options, and of the items by id.
// The shop's grid of 36 item ids and the price of each item id.
constexpr u32 SHOP_ITEMS = 36;

// The frame: the line at +16 (128 bytes), the cursor +144, s0..s7 +148..+176, fp +180, ra +184.
constexpr u32 FRAME = 192;
constexpr u32 LINE_AT = 16;
constexpr u32 CURSOR_AT = 144;

}  // namespace

// 0x09c23b20 lobby_text_panel_build: a0 the LobbyMenuRecord, a1 the flags, a2 the help-line code
// (read signed: negative draws nothing), a3 the cursor of the choice text. s0 = a0, fp = a1,
// s7 = a2 and the cursor in the frame carry through the inner entries: the code-23 line
// 0x09c23c08 (s1 the grid index, s2 the owned items seen, s3 the item), the fixed lines 0x09c23d04
// and 0x09c23d1c, the coded line 0x09c23d34, the drawing 0x09c23d50 / 0x09c23d54 (the text in
// v0, kept in s4; the layout in s5) and the return 0x09c23e2c / 0x09c23e30.
constexpr kit::frame_layout LOBBY_TEXT_PANEL_BUILD_FRAME{FRAME, {
    {R_RA, 184}, {R_FP, 180}, {R_S7, 176}, {R_S6, 172}, {R_S5, 168}, {R_S4, 164}, {R_S3, 160}, {R_S2, 156},
    {R_S1, 152}, {R_S0, 148}}};
KIT_ENTRIES(lobby_text_panel_build, inner(0x09c23c08), inner(0x09c23d04), inner(0x09c23d1c),
            inner(0x09c23d34), inner(0x09c23d50), inner(0x09c23d54), inner(0x09c23e2c),
            inner(0x09c23e30));
KIT_BODY(lobby_text_panel_build) {
  KIT_BEGIN(lobby_text_panel_build);
  KIT_FRAME_OPEN(LOBBY_TEXT_PANEL_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_FP) = reg(R_A1) & 0xFF;
  reg(R_S7) = kit::sext8(reg(R_A2) & 0xFF);
  psp_store_u32(reg(R_SP) + CURSOR_AT, reg(R_A3) & 0xFF);
  if (kit::slt(reg(R_S7), 0)) goto out;
  if (reg(R_S7) == LOBBY_MENU_RECORD_HELP_LINE_SELL_PRICE) goto sell_price;
  if (reg(R_S7) == CODE_100) goto line_100;
  if (reg(R_S7) == CODE_101) goto line_101;
  if (reg(R_S7) != LOBBY_MENU_RECORD_HELP_LINE_ITEM) goto by_code;
  // Code 21: the chosen item's text in its line.
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(RECORD_MENU_HELP_IDS + 2 * LOBBY_MENU_RECORD_HELP_LINE_ITEM);
  KIT_CALL_NOADDR(1, lobby_task::lobby_msg_text);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = roster_game_state();
  reg(R_A1) = psp_load_u16(kit::add(FLAG_NAME_IDS, kit::sll(psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CHOSEN_ITEM), 1)));
  KIT_CALL_NOADDR(2, eboot::game_data_table0_record);
  reg(R_A0) = reg(R_SP) + LINE_AT;
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(3, eboot::sprintf);
  reg(R_V0) = reg(R_SP) + LINE_AT;
  goto draw;

sell_price:
  // Code 23: half the price of the cursor's owned item, counted along the shop's grid.
  KIT_LABEL(0x09c23c08);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  for (;;) {
    reg(R_S3) = psp_load_u8(kit::add(FLAG_ORDER_TABLE, reg(R_S1)));
    reg(R_A0) = 1;
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(4, eboot::u64_shift_left);
    reg(R_S5) = psp_load_u32(reg(R_S0) + LOBBY_MENU_RECORD_SERVED_VISITOR);
    if ((psp_load_u32(reg(R_S5) + ROSTER_RECORD_OWNED_ITEMS) & reg(R_V0)) != 0 ||
        (psp_load_u32(reg(R_S5) + ROSTER_RECORD_OWNED_ITEMS + 4) & reg(R_V1)) != 0) {
      if (reg(R_S2) == psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CURSOR)) break;
      reg(R_S2) = kit::add(reg(R_S2), 1);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == SHOP_ITEMS) break;
  }
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(RECORD_MENU_HELP_IDS + 2 * LOBBY_MENU_RECORD_HELP_LINE_SELL_PRICE);
  KIT_CALL_NOADDR(5, lobby_task::lobby_msg_text);
  reg(R_A0) = reg(R_SP) + LINE_AT;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = kit::srl(psp_load_u8(kit::add(ITEM_PRICES, reg(R_S3))), 1);
  KIT_CALL_NOADDR(6, eboot::sprintf);
  reg(R_V0) = reg(R_SP) + LINE_AT;
  goto draw;

line_100:
  KIT_LABEL(0x09c23d04);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(HELP_LINE_100);
  KIT_CALL_NOADDR(7, lobby_task::lobby_msg_text);
  goto draw;

line_101:
  KIT_LABEL(0x09c23d1c);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(HELP_LINE_101);
  KIT_CALL_NOADDR(8, lobby_task::lobby_msg_text);
  goto draw;

by_code:
  KIT_LABEL(0x09c23d34);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(kit::add(RECORD_MENU_HELP_IDS, kit::sll(reg(R_S7), 1)));
  KIT_CALL_NOADDR(9, lobby_task::lobby_msg_text);

draw:
  KIT_LABEL(0x09c23d50);
  reg(R_S6) = reg(R_FP);
  KIT_LABEL(0x09c23d54);
  reg(R_S4) = reg(R_V0);
  reg(R_S5) = (reg(R_S6) & FLAG_WIDE) != 0 ? HELP_LAYOUT_WIDE : HELP_LAYOUT;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(10, eboot::ui_text_line_draw);
  if ((reg(R_S6) & FLAG_CHOICE) != 0) {
    reg(R_A0) = roster_game_state();
    reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS, kit::sll(psp_load_u32(reg(R_SP) + CURSOR_AT), 1)));
    KIT_CALL_NOADDR(11, eboot::game_data_table0_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(kit::sub(kit::add(psp_load_u16(reg(R_S5) + UI_LIST_PANEL_X), psp_load_u16(reg(R_S5) + UI_LIST_PANEL_WIDTH)), CHOICE_RIGHT) & 0xFFFF);
    reg(R_A2) = kit::sext16(kit::sub(kit::add(psp_load_u16(reg(R_S5) + UI_LIST_PANEL_Y), psp_load_u16(reg(R_S5) + UI_LIST_PANEL_HEIGHT)), CHOICE_BOTTOM) & 0xFFFF);
    reg(R_A3) = CHOICE_FORMAT;
    KIT_CALL_NOADDR(12, eboot::text_printf_layout);
  }
out:
  KIT_LABEL(0x09c23e2c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c23e30);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
