// The roster menu's drawing dispatcher (the layers, then the top page or the running page through
// the page table) and the top page's drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAGES = 6;
constexpr u32 MENU_LAYER = 10, MENU_TEXT_LAYER = 1;

}  // namespace

// A page case: its drawing with the state, then the shared end.
#define ROSTER_DRAW_CASE(N, F) \
  reg(R_A0) = reg(R_S0);       \
  KIT_CALL_NOADDR(N, F);       \
  goto end

// 0x09a6a988 roster_menu_draw: a0 the RosterMenuState; the menu's layers and 2D state, then the top
// page (page flag 0) or the page of the top cursor (page flag 1) through ROSTER_DRAW_TABLE. The
// cases run in this 16-byte frame: s0 +4 (the state), s1 +8 (the MenuContext), ra +12.
constexpr kit::frame_layout ROSTER_MENU_DRAW_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(roster_menu_draw, inner(0x09a6aa1c), inner(0x09a6aa2c), inner(0x09a6aa3c), inner(0x09a6aa4c),
            inner(0x09a6aa5c), inner(0x09a6aa6c), inner(0x09a6aa74));
KIT_BODY(roster_menu_draw) {
  KIT_BEGIN(roster_menu_draw);
  KIT_FRAME_OPEN(ROSTER_MENU_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(MENU_CONTEXT_PTR);
  psp_store_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER, MENU_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = MENU_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  {
    const u32 page_flag = kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_FLAG));
    if (page_flag == 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, roster_top_page_draw);
      goto end;
    }
    if (page_flag != 1) goto end;
  }
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_TOP_CURSOR));
  if (reg(R_V0) >= PAGES) goto end;  // unsigned: a negative cursor draws no page either
  KIT_JUMP(psp_load_u32(kit::add(ROSTER_DRAW_TABLE, kit::mul(reg(R_V0), 4))));

  KIT_LABEL(0x09a6aa1c);  // roster_draw_status_case
  ROSTER_DRAW_CASE(4, roster_status_panel_draw);
  KIT_LABEL(0x09a6aa2c);  // roster_draw_reorder_case
  ROSTER_DRAW_CASE(5, roster_reorder_panel_draw);
  KIT_LABEL(0x09a6aa3c);  // roster_draw_setting_case
  ROSTER_DRAW_CASE(6, roster_setting_panel_draw);
  KIT_LABEL(0x09a6aa4c);  // roster_draw_purchase_case
  ROSTER_DRAW_CASE(7, roster_purchase_panel_draw);
  KIT_LABEL(0x09a6aa5c);  // roster_draw_handover_case: the main executable's menu screen
  ROSTER_DRAW_CASE(8, lobby_menu_page4_draw);
  KIT_LABEL(0x09a6aa6c);  // roster_draw_transfer_case: returns into the end
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09a6aa6c, lobby_menu_page5_draw);
  // 0x09a6aa74 roster_menu_draw_end
end:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ROSTER_DRAW_CASE

// 0x09a6aa88 roster_top_page_draw: a0 the RosterMenuState; the top window with its cursor and the
// hint line of the top cursor. 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout ROSTER_TOP_PAGE_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_top_page_draw) {
  KIT_BEGIN(roster_top_page_draw);
  KIT_FRAME_OPEN(ROSTER_TOP_PAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;  // in full colour
  KIT_CALL_NOADDR(1, lobby_menu_top_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_TOP_CURSOR));
  reg(R_A2) = 0;  // hint template 0
  KIT_CALL_NOADDR(2, lobby_menu_help_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
