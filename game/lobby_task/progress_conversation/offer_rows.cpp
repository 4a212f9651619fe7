// The rows of the point shop's offer page: each row takes its kind and the kind's cost, and a
// status: on sale (affordable or not), locked or owned. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Row a1 of kind a2: its kind and cost, and the status given.
void fill_row(u32 status) {
  const u32 kind = reg(R_A2) & 0xFFFF;
  psp_store_u16(reg(R_A1) + LIST_MENU_OFFER_ENTRY_KIND, kind);
  psp_store_u32(reg(R_A1) + LIST_MENU_OFFER_ENTRY_COST, psp_load_u16(kit::add(OFFER_COSTS, kit::mul(kind, 4))));
  psp_store_u32(reg(R_A1) + LIST_MENU_OFFER_ENTRY_STATUS, status);
}

}  // namespace

// 0x09a659e8 offer_row_fill: a0 the ListMenuState (passed on), a1 the row, a2 the kind; v0 =
// points_at_least's answer, the row marked unaffordable when its low byte is 0. 16-byte frame:
// s0 (the row) +8, ra +12.
constexpr kit::frame_layout OFFER_ROW_FILL_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(offer_row_fill) {
  KIT_BEGIN(offer_row_fill);
  KIT_FRAME_OPEN(OFFER_ROW_FILL_FRAME);
  reg(R_S0) = reg(R_A1);
  fill_row(0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + LIST_MENU_OFFER_ENTRY_COST);
  KIT_CALL_NOADDR(1, points_at_least);
  if ((reg(R_V0) & 0xFF) == 0) psp_store_u32(reg(R_S0) + LIST_MENU_OFFER_ENTRY_STATUS, LIST_MENU_OFFER_ENTRY_UNAFFORDABLE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65a48 offer_row_fill_locked: a1 the row, a2 the kind.
KIT_BODY(offer_row_fill_locked) {
  KIT_ENTER(offer_row_fill_locked);
  fill_row(LIST_MENU_OFFER_ENTRY_LOCKED);
  KIT_RETURN();
}

// 0x09a65a78 offer_row_fill_owned: a1 the row, a2 the kind.
KIT_BODY(offer_row_fill_owned) {
  KIT_ENTER(offer_row_fill_owned);
  fill_row(LIST_MENU_OFFER_ENTRY_OWNED);
  KIT_RETURN();
}

}  // namespace game::lobby_task
