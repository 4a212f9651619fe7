// The item box menu's shared drawings: the guide panel in its three arrangements, the six-entry
// list's window (after guide panel 0 in menu mode 0) and the open entry's list window at a given
// height. They only queue drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_guide_layout.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 GUIDE_COLOUR = 0x801D3905;
constexpr u32 GLYPH_SIZE = 14;
constexpr u32 NO_TITLE = 0, OPAQUE = 255, SHOW_CURSOR = 1;

// The 80-byte frame of the window drawers: the local box or record at +16, s0 (the menu) +64,
// ra +68. The guide panel's 48-byte frame: s0 x, s1 y, s2 the kind +16 .. +24, ra +28.
constexpr u32 WINDOW = 16;

u32 menu() { return reg(R_S0); }

}  // namespace

// Text M (0..3) at (x + DX, y + DY) of the panel in s0/s1; N##0, N##1.
#define GUIDE_TEXT(N, M, DX, DY)                                          \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                             \
  reg(R_A1) = psp_load_u16(GUIDE_MESSAGES + 2 * (M));                     \
  KIT_CALL_NOADDR(N##0, lobby_msg_text);                                  \
  reg(R_T0) = reg(R_V0);                                                  \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                              \
  reg(R_A1) = kit::sext16(kit::add(reg(R_S0), DX) & 0xFFFF);              \
  reg(R_A2) = kit::sext16(kit::add(reg(R_S1), DY) & 0xFFFF);              \
  reg(R_A3) = TEXT_FORMAT;                                                \
  KIT_CALL_NOADDR(N##1, eboot::text_printf)

// 0x09ae6698 guide_panel_draw: a0 ignored, a1 the kind (0..2; no bound check).
constexpr kit::frame_layout GUIDE_PANEL_DRAW_FRAME{48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_BODY(guide_panel_draw) {
  KIT_ENTER(guide_panel_draw);
  KIT_FRAME_OPEN(GUIDE_PANEL_DRAW_FRAME);
  reg(R_S2) = reg(R_A1);
  {
    const u32 layout = kit::add(BOX_GUIDE_LAYOUTS, kit::mul(reg(R_S2), BOX_GUIDE_LAYOUT_SIZE));
    reg(R_S0) = kit::sext16(psp_load_u16(layout + BOX_GUIDE_LAYOUT_X));
    reg(R_S1) = kit::sext16(psp_load_u16(layout + BOX_GUIDE_LAYOUT_Y));
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = kit::sext16(psp_load_u16(layout + BOX_GUIDE_LAYOUT_WIDTH));
    reg(R_T0) = kit::sext16(psp_load_u16(layout + BOX_GUIDE_LAYOUT_HEIGHT));
    reg(R_T1) = GUIDE_COLOUR;
    reg(R_T2) = psp_load_u8(layout + BOX_GUIDE_LAYOUT_STYLE);
  }
  KIT_CALL_NOADDR(1, eboot::ui_panel_draw_chain);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = GLYPH_SIZE;
  reg(R_A2) = GLYPH_SIZE;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  if (reg(R_S2) == 0) {
    GUIDE_TEXT(4, 0, 28, 1);
    GUIDE_TEXT(5, 1, 32, 17);
    KIT_CALL_NOADDR_WITH(6, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 10) & 0xFFFF,
                         kit::add(reg(R_S1), 0) & 0xFFFF, 56);
    KIT_CALL_NOADDR_WITH(7, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 10) & 0xFFFF,
                         kit::add(reg(R_S1), 16) & 0xFFFF, 57);
  } else if (reg(R_S2) == 1) {
    GUIDE_TEXT(8, 0, 28, 1);
    GUIDE_TEXT(9, 2, 32, 17);
    GUIDE_TEXT(10, 3, 114, 1);
    KIT_CALL_NOADDR_WITH(11, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 96) & 0xFFFF,
                         kit::add(reg(R_S1), 0) & 0xFFFF, 59);
    KIT_CALL_NOADDR_WITH(12, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 10) & 0xFFFF,
                         kit::add(reg(R_S1), 0) & 0xFFFF, 56);
    KIT_CALL_NOADDR_WITH(13, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 10) & 0xFFFF,
                         kit::add(reg(R_S1), 16) & 0xFFFF, 57);
  } else if (reg(R_S2) == 2) {
    GUIDE_TEXT(14, 1, 32, 3);
    GUIDE_TEXT(15, 0, 124, 3);
    KIT_CALL_NOADDR_WITH(16, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 10) & 0xFFFF,
                         kit::add(reg(R_S1), 2) & 0xFFFF, 57);
    KIT_CALL_NOADDR_WITH(17, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_S0), 108) & 0xFFFF,
                         kit::add(reg(R_S1), 2) & 0xFFFF, 56);
  }
  KIT_FRAME_RETURN();
}

// 0x09ae65f0 item_menu_list_window_draw: a0 the menu, a1 the dim switch (low byte).
constexpr kit::frame_layout ITEM_MENU_LIST_WINDOW_DRAW_FRAME{80, {{R_S0, 64}, {R_S1, 68}, {R_RA, 72}}};
KIT_BODY(item_menu_list_window_draw) {
  KIT_ENTER(item_menu_list_window_draw);
  KIT_FRAME_OPEN(ITEM_MENU_LIST_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_MODE) == 0) {
    reg(R_A0) = menu();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, guide_panel_draw);
  }
  reg(R_A0) = kit::add(reg(R_SP), WINDOW);
  reg(R_A1) = BOX_LIST_LAYOUT;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  if ((reg(R_S1) & 0xFF) != 0) psp_store_u32(reg(R_SP) + WINDOW + UI_LIST_PANEL_COLOUR, UI_WINDOW_COLOUR_DIMMED);
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_MODE) != 0) {
    psp_store_u32(reg(R_SP) + WINDOW + UI_LIST_PANEL_ROW_LIST, BOX_LIST_ENTRY_WORD_MODE1);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), WINDOW);
  reg(R_A2) = NO_TITLE;
  reg(R_A3) = psp_load_u8(menu() + BOX_SCREEN_RECORD_LIST_CURSOR);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = SHOW_CURSOR;
  KIT_CALL_NOADDR(3, eboot::ui_list_panel_draw);
  KIT_FRAME_RETURN();
}

// 0x09ae6a30 entry_list_window_draw: a0 the menu, a1 the window's y (low halfword).
constexpr kit::frame_layout ENTRY_LIST_WINDOW_DRAW_FRAME{80, {{R_S0, 64}, {R_RA, 72}}};
KIT_BODY(entry_list_window_draw) {
  KIT_ENTER(entry_list_window_draw);
  KIT_FRAME_OPEN(ENTRY_LIST_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 record = kit::add(reg(R_SP), WINDOW);
    psp_store_u16(record + UI_LIST_PANEL_TEMPLATE_Y, reg(R_A1));
    for (u32 k = 4; k < UI_LIST_PANEL_TEMPLATE_SIZE; k += 2) psp_store_u16(record + k, psp_load_u16(BOX_ENTRY_LIST_LAYOUT + k));
    psp_store_u16(record, psp_load_u16(BOX_ENTRY_LIST_LAYOUT));
    if (psp_load_u8(menu() + BOX_SCREEN_RECORD_MODE) != 0) {
      psp_store_u32(record + UI_LIST_PANEL_TEMPLATE_ROW_LIST, BOX_ENTRY_LIST_ENTRY_WORD_MODE1);
    }
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), WINDOW);
  reg(R_A2) = NO_TITLE;
  reg(R_A3) = psp_load_u8(menu() + BOX_SCREEN_RECORD_ACTIVE_LIST);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = SHOW_CURSOR;
  KIT_CALL_NOADDR(1, eboot::ui_list_panel_template_draw);
  KIT_FRAME_RETURN();
}

#undef GUIDE_TEXT

}  // namespace game::lobby_task
