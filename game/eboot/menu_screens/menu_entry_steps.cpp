// The entry steps of three further menu screens: each resets the screen's state bytes in the
// MenuContext, hides the menu entry description and prepares what its screen reads. v0 = 0.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MENU_FLAG_DESCRIPTION = 0x4;

bool lobby_mode() { return (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0; }
void hide_description(u32 c) {
  psp_store_u32(c + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(c + MENU_CONTEXT_MENU_FLAGS) & ~MENU_FLAG_DESCRIPTION);
}

}  // namespace

// 0x0881ca34 menu_page_update_e: a0 the MenuContext. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(menu_page_update_e);
KIT_BODY(menu_page_update_e) {
  KIT_BEGIN(menu_page_update_e);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (!lobby_mode()) {
    KIT_CALL_NOADDR(1, menu_context_pick_mode);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, menu_flag40_refresh);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_SCREEN_STATE, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_COUNT, lobby_mode() ? 3 : 4);
  hide_description(reg(R_S0));
  reg(R_V0) = 0;
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0881cac8 menu_context_close_sub: a0 the MenuContext; takes the snapshot of the character's
// weapon entry. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(menu_context_close_sub);
KIT_BODY(menu_context_close_sub) {
  KIT_BEGIN(menu_context_close_sub);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, menu_equip_snapshot);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_SCREEN_STATE, 0);
  hide_description(reg(R_S0));
  reg(R_V0) = 0;
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0881cb0c menu_context_close: a0 the MenuContext; calls nothing.
KIT_BODY(menu_context_close) {
  KIT_ENTER(menu_context_close);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_SCREEN_STATE, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_NAME_STYLE, 0);
  hide_description(reg(R_A0));
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::eboot
