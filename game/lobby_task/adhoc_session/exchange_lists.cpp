// The exchange screen's lists: the removal of a taken record from the priced list (or the single
// slot), and the two fills of the screen's five-entry offer table, from the priced list or the
// single slot and from list B. Game thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/adhoc_session/exchange_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PLACES = 5, EMPTY_ENTRY = 2, PRICES_FLAG = 37, UNIT_PRICE = 500;
constexpr u32 TABLE_SIZE = PLACES * MEMBER_LIST_ENTRY_SIZE;

u32 state() { return psp_load_u32(GAME_STATE_PTR); }
u32 place(u32 list, u32 k) { return kit::add(list, kit::mul(ROSTER_RECORD_SIZE, k)); }
u32 entry(u32 screen, u32 k) {
  return kit::add(screen + MEMBER_LIST_MENU_ENTRIES, kit::mul(MEMBER_LIST_ENTRY_SIZE, k));
}
bool present(u32 record) { return psp_load_u8(record + ROSTER_RECORD_STATE) != 0; }
// Entry k shows the record at the price, or is empty when there is none.
void offer(u32 screen, u32 k, u32 record, u32 price) {
  if (!present(record)) {
    psp_store_u32(entry(screen, k) + MEMBER_LIST_ENTRY_STATE, EMPTY_ENTRY);
    return;
  }
  psp_store_u32(entry(screen, k) + MEMBER_LIST_ENTRY_PRICE, price);
  psp_store_u32(entry(screen, k) + MEMBER_LIST_ENTRY_STATE, 0);
  exchange_record::copy_members(entry(screen, k) + MEMBER_LIST_ENTRY_MEMBER, record, 0, ROSTER_RECORD_SIZE);
}

}  // namespace

// 0x09af0c98 exchange_list_a_remove: a1 the index (its low byte, signed), a2 the source mode (not 0:
// the single slot is cleared instead). The later records move down one place and the last place
// ends empty. A 16-byte frame: s0 (the place) +0, ra +12.
constexpr kit::frame_layout EXCHANGE_LIST_A_REMOVE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(exchange_list_a_remove) {
  KIT_ENTER(exchange_list_a_remove);
  KIT_FRAME_OPEN(EXCHANGE_LIST_A_REMOVE_FRAME);
  if (reg(R_A2) != 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::memset, state() + GAME_STATE_SPECIAL_OFFER, 0, ROSTER_RECORD_SIZE);
    goto leave;
  }
  reg(R_S0) = kit::sext8(reg(R_A1));
  KIT_CALL_NOADDR_WITH(2, eboot::memset, place(state() + GAME_STATE_OFFERS, reg(R_S0)), 0, ROSTER_RECORD_SIZE);
  while (kit::as_signed(reg(R_S0)) < 4) {
    exchange_record::copy_members(place(state() + GAME_STATE_OFFERS, reg(R_S0)),
                                  place(state() + GAME_STATE_OFFERS, kit::add(reg(R_S0), 1)), 0, ROSTER_RECORD_SIZE);
    KIT_CALL_NOADDR_WITH(3, eboot::memset, place(state() + GAME_STATE_OFFERS, kit::add(reg(R_S0), 1)), 0,
                         ROSTER_RECORD_SIZE);
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
leave:
  KIT_FRAME_RETURN();
}

// 0x09af0f50 offer_table_fill: a0 the exchange screen. The priced list at 500 a price step once
// prices are on (progress flag 37), or the single slot at no price. A 16-byte frame: s0 (the
// screen) +0, s1 (the price step) +4, ra +12.
constexpr kit::frame_layout OFFER_TABLE_FILL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(offer_table_fill) {
  KIT_ENTER(offer_table_fill);
  KIT_FRAME_OPEN(OFFER_TABLE_FILL_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, reg(R_S0) + MEMBER_LIST_MENU_ENTRIES, 0, TABLE_SIZE);
  if (psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_SOURCE) == 0) {
    reg(R_A0) = state();
    reg(R_A1) = PRICES_FLAG;
    KIT_CALL_NOADDR(2, eboot::progress_flag_test);
    reg(R_S1) = (reg(R_V0) & 0xFF) != 0 ? UNIT_PRICE : 0;
    for (u32 k = 0; k < PLACES; ++k) {
      const u32 record = place(state() + GAME_STATE_OFFERS, k);
      offer(reg(R_S0), k, record, kit::mul(kit::sext8(psp_load_u8(record + ROSTER_RECORD_LEVEL)), reg(R_S1)));
    }
  } else {
    offer(reg(R_S0), 0, state() + GAME_STATE_SPECIAL_OFFER, 0);
    for (u32 k = 1; k < PLACES; ++k) psp_store_u32(entry(reg(R_S0), k) + MEMBER_LIST_ENTRY_STATE, EMPTY_ENTRY);
  }
  KIT_FRAME_RETURN();
}

// 0x09af13e8 offer_table_fill_from_list_b: a0 the exchange screen; list B's five places, no prices.
// A 16-byte frame: s0 (the screen) +0, ra +12.
constexpr kit::frame_layout OFFER_TABLE_FILL_FROM_LIST_B_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(offer_table_fill_from_list_b) {
  KIT_ENTER(offer_table_fill_from_list_b);
  KIT_FRAME_OPEN(OFFER_TABLE_FILL_FROM_LIST_B_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, reg(R_S0) + MEMBER_LIST_MENU_ENTRIES, 0, TABLE_SIZE);
  for (u32 k = 0; k < PLACES; ++k) offer(reg(R_S0), k, place(state() + GAME_STATE_ROSTER_RECORDS, k), 0);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
