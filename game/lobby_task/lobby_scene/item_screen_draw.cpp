// The drawing entry of the item screen and of the lobby's list screens of its layout: the draw
// layer, the text layer and attributes, then the page of the screen's state, the shared tail and
// its end part (the menu window with its cursor), which closes the frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 LAYER_CASES = 6;
constexpr u32 PAGES = 6;
constexpr u32 FIRST_PANEL_STEP = 6;
constexpr u32 TEXT_ATTR = 14;
constexpr u32 CARD_STYLE_BITS = 7;
constexpr u32 CARD_VIEW_FLAGS = 0x38;
constexpr u32 CARD_PLAIN_FLAGS = 0x10;
constexpr u32 TEXT_PAIR_STYLE = 128;

// The frame all of it shares (the end part restores it): s0 the MenuContext, s3 the screen.
constexpr u32 FRAME = 48;
constexpr u32 SAVE_S0 = 12, SAVE_S1 = 16, SAVE_S2 = 20, SAVE_S3 = 24, SAVE_RA = 28;
constexpr u32 TEXT_PAIR_X = 44, TEXT_PAIR_Y = 46;
// The menu cursor's layout copied into the frame.
constexpr u32 CURSOR_X = 36, CURSOR_Y = 38, CURSOR_PITCH = 40;
constexpr u32 NO_MENU_PAGE = 4;
constexpr u32 CURSOR_SPRITE = 142, CURSOR_RED = 0, CURSOR_GREEN = 192, CURSOR_BLUE = 64;

u32 screen_s8(u32 screen, u32 offset) { return kit::sext8(psp_load_u8(screen + offset)); }

void store_layer(u32 layer) { psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, layer); }

}  // namespace

// 0x09a80560 item_screen_draw: a0 the screen, a1 the layer selector (the callers pass 1).
constexpr kit::frame_layout FRAME_OF_ITEM_SCREEN_DRAW{
    FRAME, {{R_RA, SAVE_RA}, {R_S3, SAVE_S3}, {R_S2, SAVE_S2}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(item_screen_draw, inner(0x09a805a8), inner(0x09a805b4), inner(0x09a805c0),
            inner(0x09a805cc), inner(0x09a805d8), inner(0x09a805e4), inner(0x09a805ec),
            inner(0x09a80674), inner(0x09a80690), inner(0x09a806b4), inner(0x09a806d8),
            inner(0x09a806f4), inner(0x09a807c0), inner(0x09a80804), inner(0x09a80808),
            inner(0x09a8081c), inner(0x09a80820));
KIT_BODY(item_screen_draw) {
  KIT_BEGIN(item_screen_draw);
  KIT_FRAME_OPEN(FRAME_OF_ITEM_SCREEN_DRAW);
  reg(R_S0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_S3) = reg(R_A0);
  if (reg(R_A1) < LAYER_CASES) KIT_JUMP(psp_load_u32(ITEM_DRAW_LAYER_CASES + 4 * reg(R_A1)));
  goto text;

  // The draw-layer cases, each for one layer selector.
  KIT_LABEL(0x09a805a8);
  store_layer(9);
  goto text;
  KIT_LABEL(0x09a805b4);
  store_layer(10);
  goto text;
  KIT_LABEL(0x09a805c0);
  store_layer(11);
  goto text;
  KIT_LABEL(0x09a805cc);
  store_layer(12);
  goto text;
  KIT_LABEL(0x09a805d8);
  store_layer(13);
  goto text;
  KIT_LABEL(0x09a805e4);
  store_layer(14);

text:
  KIT_LABEL(0x09a805ec);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext8(reg(R_A1) & 0xFF);
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S3) + ITEM_SCREEN_STEP)), FIRST_PANEL_STEP) != 0) goto menu;
  if ((psp_load_u32(reg(R_S3) + ITEM_SCREEN_FLAGS) & ITEM_SCREEN_FLAG_NO_PANELS) != 0) goto menu;
  if (kit::sext8(psp_load_u8(reg(R_S3) + ITEM_SCREEN_DRAW_STATE)) >= PAGES) {
    reg(R_V1) = psp_load_u32(reg(R_S3) + ITEM_SCREEN_FLAGS);
    goto title;
  }
  KIT_JUMP(psp_load_u32(ITEM_DRAW_STATE_CASES + 4 * psp_load_u8(reg(R_S3) + ITEM_SCREEN_DRAW_STATE)));

  // The pages, one for each draw state; each ends in the shared tail.
  KIT_LABEL(0x09a80674);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(5, price_list_page_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::value_box_draw);
  goto tail;
  KIT_LABEL(0x09a80690);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(7, entry_list_page_draw);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(8, equip_preview_panel_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, eboot::value_box_draw);
  goto tail;
  KIT_LABEL(0x09a806b4);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(10, entry_list_page_draw);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(11, equip_preview_panel_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, eboot::value_box_draw);
  goto tail;
  KIT_LABEL(0x09a806d8);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(13, entry_list_page_draw_b);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, eboot::value_box_draw);
  goto tail;

  // The card page: the own player's card with the row and flags of the screen's kind; another
  // kind keeps what s1 and s2 held (the caller's values).
  KIT_LABEL(0x09a806f4);
  {
    const u32 kind = kit::sext8(psp_load_u8(reg(R_S3) + ITEM_SCREEN_KIND));
    if (kind == 1) {
      reg(R_S1) = 1;
      reg(R_S2) = 0x04000280;
    } else if (kind == 2) {
      reg(R_S1) = 3;
      reg(R_S2) = psp_load_u8(reg(R_S3) + ITEM_SCREEN_MODE) == 0 ? 0x00000400 : 0x02000000;
    } else if (kind == 3) {
      reg(R_S1) = 3;
      reg(R_S2) = psp_load_u8(reg(R_S3) + ITEM_SCREEN_CURSOR_B) == 1 ? 0x20000000 : 0x40000000;
    }
    reg(R_A2) = psp_load_u8(reg(R_S3) + ITEM_SCREEN_DETAIL_LEVEL) != 0
                    ? (reg(R_S2) | CARD_VIEW_FLAGS | (psp_load_u16(reg(R_S3) + ITEM_SCREEN_CARD_STYLE) & CARD_STYLE_BITS))
                    : (reg(R_S2) | CARD_PLAIN_FLAGS);
  }
  reg(R_A0) = kit::add(lobby_context(), LOBBY_CONTEXT_POINT_SUB_RECORD);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S3) + ITEM_SCREEN_INDEX));
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(15, own_player_card_text);
  goto tail;

  // The text-pair page: two text records with a marker, and the money panel.
  KIT_LABEL(0x09a807c0);
  psp_store_u16(reg(R_SP) + TEXT_PAIR_X, psp_load_u16(TEXT_PAIR_POSITION));
  psp_store_u16(reg(R_SP) + TEXT_PAIR_Y, psp_load_u16(TEXT_PAIR_POSITION + 2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S3), ITEM_SCREEN_TEXT_A);
  reg(R_A2) = kit::add(reg(R_S3), ITEM_SCREEN_TEXT_B);
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_SP) + TEXT_PAIR_X));
  reg(R_T0) = kit::sext16(psp_load_u16(reg(R_SP) + TEXT_PAIR_Y));
  reg(R_T1) = TEXT_PAIR_STYLE;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(16, eboot::item_pair_compare_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(17, eboot::value_box_draw);

  // The shared tail: the title box unless the flags skip it, then the end part.
tail:
  KIT_LABEL(0x09a80804);
  reg(R_V1) = psp_load_u32(reg(R_S3) + ITEM_SCREEN_FLAGS);
title:
  KIT_LABEL(0x09a80808);
  if ((reg(R_V1) & ITEM_SCREEN_FLAG_NO_TAIL) == 0) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(18, screen_title_box_draw);
  }
menu:
  KIT_LABEL(0x09a8081c);
  reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S3) + ITEM_SCREEN_DRAW_STATE));

  // The end part, a0 = the page: the menu window and, in a menu state, its cursor on the chosen
  // row; page 4 has no menu.
  KIT_LABEL(0x09a80820);  // screen_menu_draw
  if (reg(R_A0) != NO_MENU_PAGE) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(19, screen_menu_window_draw);
    psp_store_u16(reg(R_SP) + CURSOR_X, psp_load_u16(MENU_CURSOR_LAYOUT));
    psp_store_u16(reg(R_SP) + CURSOR_Y, psp_load_u16(MENU_CURSOR_LAYOUT + 2));
    psp_store_u16(reg(R_SP) + CURSOR_PITCH, psp_load_u16(MENU_CURSOR_LAYOUT + 4));
    {
      const u32 state = screen_s8(reg(R_S3), ITEM_SCREEN_STEP);
      if (state >= 1 && state <= 3) {
        const u32 level = state == 3 ? ITEM_SCREEN_CURSOR_C : state == 2 ? ITEM_SCREEN_CURSOR_B : ITEM_SCREEN_MODE;
        const u32 row = screen_s8(reg(R_S3), level);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + CURSOR_X));
        reg(R_A2) = kit::add(kit::sext16(psp_load_u16(reg(R_SP) + CURSOR_Y)),
                             kit::mul(row, kit::sext16(psp_load_u16(reg(R_SP) + CURSOR_PITCH)))) &
                    0xFFFF;
        reg(R_A3) = CURSOR_RED;
        reg(R_T0) = CURSOR_GREEN;
        reg(R_T1) = CURSOR_BLUE;
        reg(R_T2) = CURSOR_SPRITE;
        reg(R_T3) = 0;
        KIT_CALL_NOADDR(20, eboot::ui_sprite_draw_scaled);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
