// The roster menu's page dispatch: the running page, chosen by the top cursor, through the page
// table's forwarders.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAGES = 6;

}  // namespace

// 0x09a68900 roster_menu_page: a0 the RosterMenuState; the page under the top cursor runs a frame.
// The forwarders run in this 16-byte frame (ra +12) and leave through roster_page_call_exit.
constexpr kit::frame_layout ROSTER_MENU_PAGE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(roster_menu_page, inner(0x09a68934), inner(0x09a68944), inner(0x09a68954), inner(0x09a68964),
            inner(0x09a68974), inner(0x09a68984), inner(0x09a6898c));
KIT_BODY(roster_menu_page) {
  KIT_BEGIN(roster_menu_page);
  KIT_FRAME_OPEN(ROSTER_MENU_PAGE_FRAME);
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_A0) + ROSTER_MENU_STATE_TOP_CURSOR));
  if (reg(R_V0) >= PAGES) goto page_exit;  // unsigned: a negative cursor is outside too
  KIT_JUMP(psp_load_u32(ROSTER_PAGE_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a68934);  // page 0
  KIT_CALL_NOADDR(1, roster_page_status);
  goto page_exit;
  KIT_LABEL(0x09a68944);  // page 1
  KIT_CALL_NOADDR(2, roster_page_reorder);
  goto page_exit;
  KIT_LABEL(0x09a68954);  // page 2
  KIT_CALL_NOADDR(3, roster_page_setting);
  goto page_exit;
  KIT_LABEL(0x09a68964);  // page 3
  KIT_CALL_NOADDR(4, roster_page_purchase);
  goto page_exit;
  KIT_LABEL(0x09a68974);  // page 4
  KIT_CALL_NOADDR(5, roster_page_handover);
  goto page_exit;
  KIT_LABEL(0x09a68984);  // page 5: returns straight into the shared exit
  KIT_CALL(0x09a68984, roster_page_transfer);
page_exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
