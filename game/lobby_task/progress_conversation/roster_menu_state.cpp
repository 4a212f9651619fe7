// The roster menu's record put back into its closed state. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {

using kit::reg;

// 0x09a683f8 roster_menu_state_clear: a0 the RosterMenuState; its state bytes and two flags to 0
// (in the guest's order), everything else kept; v0 untouched.
KIT_BODY(roster_menu_state_clear) {
  KIT_ENTER(roster_menu_state_clear);
  psp_store_u8(kit::add(reg(R_A0), ROSTER_MENU_STATE_BYTE_3), 0);
  psp_store_u8(kit::add(reg(R_A0), ROSTER_MENU_STATE_PAGE_STATE), 0);
  psp_store_u8(kit::add(reg(R_A0), ROSTER_MENU_STATE_PAGE_FLAG), 0);
  psp_store_u8(kit::add(reg(R_A0), ROSTER_MENU_STATE_MENU_STATE), 0);
  psp_store_u8(kit::add(reg(R_A0), ROSTER_MENU_STATE_ORDER_FLAG), 0);
  psp_store_u8(kit::add(reg(R_A0), ROSTER_MENU_STATE_PENDING_APPLY), 0);
  KIT_RETURN();
}

}  // namespace game::lobby_task
