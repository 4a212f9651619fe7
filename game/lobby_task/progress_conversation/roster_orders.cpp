// Roster orders: the price of an order, placing it (items out of the saved pouch first, then the
// item box, and the price paid), and handing a ready order over (the target gains the quantity as
// experience and the result list is prepared for the player to take).
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 RESULT_ENTRIES = 32;  // {u16 item id, u16 count} pairs of the result list
constexpr u32 RESULT_COUNTS = 4;

// The handover addresses the GameState's roster fields from s0 = GameState + ROSTER_MODE.
u32 roster_field(u32 field) { return kit::add(kit::sub(reg(R_S0), GAME_STATE_ROSTER_MODE), field); }

}  // namespace

// 0x09a6a5f0 roster_order_price: a1 the level column, a2 the item id, a3 the quantity; v0 the price.
constexpr kit::frame_layout ROSTER_ORDER_PRICE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(roster_order_price) {
  KIT_BEGIN(roster_order_price);
  KIT_FRAME_OPEN(ROSTER_ORDER_PRICE_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;  // the level lives in s0 across the search
  reg(R_S1) = reg(R_A3) & 0xFF;  // the quantity in s1
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, order_item_index);
  {
    const u32 k = kit::sext8(reg(R_V0));
    if (kit::as_signed(k) < 0) {
      reg(R_V0) = 0;
    } else {
      const u32 percent = psp_load_u8(kit::add(ROSTER_ORDER_LEVEL_PERCENTS - 1, reg(R_S0)));
      const u32 base = psp_load_u16(kit::add(ROSTER_ORDER_ENTRIES + 2, kit::mul(k, 4)));
      reg(R_V0) = kit::mul(kit::mul(base, percent) / 100u, reg(R_S1)) & 0xFFFF;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a690 roster_order_place: a0 the RosterMenuState, a1 the target list position.
constexpr kit::frame_layout ROSTER_ORDER_PLACE_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(roster_order_place) {
  KIT_BEGIN(roster_order_place);
  KIT_FRAME_OPEN(ROSTER_ORDER_PLACE_FRAME);
  // s0 the menu, s1 the GameState, s2 the index of the target record, s3 the part still to take.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S2) = kit::sext8(psp_load_u8(kit::add(reg(R_S0) + ROSTER_MENU_STATE_ORDER_LIST, reg(R_A1) & 0xFF)));
  psp_store_u8(reg(R_S1) + GAME_STATE_OWN_MEMBER_FLAG, 1);
  reg(R_A1) = psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_ITEM_ID);
  KIT_CALL_NOADDR(1, order_item_index);
  psp_store_u8(reg(R_S1) + GAME_STATE_ROLL_ENTRY, reg(R_V0) & 0xFF);
  psp_store_u8(reg(R_S1) + GAME_STATE_ROLL_COUNT, psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_QUANTITY) & 0xFF);
  psp_store_u8(reg(R_S1) + GAME_STATE_OWN_MEMBER_INDEX, reg(R_S2) & 0xFF);
  psp_store_u8(reg(R_S1) + GAME_STATE_ROLL_LEVEL,
               psp_load_u8(kit::add(reg(R_S1) + GAME_STATE_ROSTER_RECORDS, kit::mul(reg(R_S2), ROSTER_RECORD_SIZE)) +
                           ROSTER_RECORD_LEVEL));
  psp_store_u8(reg(R_S0) + ROSTER_MENU_STATE_ORDER_FLAG, 1);
  {
    const u32 row = reg(R_S0) + ROSTER_MENU_STATE_ITEM_ROWS +
                    ROSTER_MENU_STATE_ITEM_ROW_SIZE * psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_ITEM_CURSOR);
    const u32 in_pouch = psp_load_u16(row + ROSTER_MENU_STATE_ITEM_ROW_POUCH_COUNT);
    const u32 quantity = psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_QUANTITY);
    reg(R_S3) = 0;
    if (in_pouch != 0) {
      // The saved pouch is used first; the item box covers only what it lacks.
      const u32 take = in_pouch >= quantity ? quantity : in_pouch;
      psp_store_u16(reg(R_S0) + ROSTER_MENU_STATE_QUANTITY, kit::sub(quantity, take) & 0xFFFF);
      reg(R_S3) = take;
    }
  }
  if (reg(R_S3) != 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_ITEM_ID);
    reg(R_A2) = kit::sext16(kit::neg(reg(R_S3)));
    KIT_CALL_NOADDR(2, eboot::pouch_save_add_item);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(4, eboot::pouch_load_copy);
  }
  reg(R_S3) = psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_QUANTITY);
  if (reg(R_S3) != 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_ITEM_ID);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(5, eboot::item_box_take);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::neg(psp_load_u16(reg(R_S0) + ROSTER_MENU_STATE_PRICE));
  KIT_CALL_NOADDR(6, eboot::counter_696f0_add_capped);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a7e8 roster_order_handover: gives the ready order's experience and prepares the results.
constexpr kit::frame_layout ROSTER_ORDER_HANDOVER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(roster_order_handover, inner(0x09a6a820), inner(0x09a6a8a0), inner(0x09a6a8b0), inner(0x09a6a938));
KIT_BODY(roster_order_handover) {
  KIT_BEGIN(roster_order_handover);
  KIT_FRAME_OPEN(ROSTER_ORDER_HANDOVER_FRAME);
  reg(R_A2) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S0) = reg(R_A2) + GAME_STATE_ROSTER_MODE;
  reg(R_A1) = psp_load_u8(reg(R_A2) + GAME_STATE_OWN_MEMBER_INDEX);
  reg(R_A0) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a6a820);  // a0 = s1 = i, a1 the target, a2 the GameState
    if (kit::sext8(psp_load_u8(kit::add(reg(R_A2) + GAME_STATE_ROSTER_RECORDS,
                                        kit::mul(reg(R_A0), ROSTER_RECORD_SIZE)) +
                               ROSTER_RECORD_STATE)) != 0 &&
        reg(R_A0) == reg(R_A1)) {
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = kit::sext16(psp_load_u8(roster_field(GAME_STATE_ROLL_COUNT)));
      KIT_CALL_NOADDR(1, game_sub::roster_record_add_exp);
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(2, game_sub::roster_levelup_notice);
      }
      psp_store_u8(roster_field(GAME_STATE_OWN_MEMBER_INDEX), 0xFF);
      break;
    }
    reg(R_A0) = kit::sext8(kit::add(reg(R_A0), 1));
    reg(R_S1) = reg(R_A0);
    if (kit::as_signed(reg(R_A0)) >= 5) break;
  }
  KIT_LABEL(0x09a6a8a0);  // the result list is cleared and filled
  reg(R_A0) = 0;
  reg(R_A1) = roster_field(GAME_STATE_ITEM_LIST);
  do {
    KIT_LABEL(0x09a6a8b0);  // a0 steps done x 8, a1 the next 32 bytes
    for (u32 h = 0; h < 16; ++h) psp_store_u16(reg(R_A1) + 2 * h, 0);
    reg(R_A0) = kit::add(reg(R_A0), 8);
    reg(R_A1) = kit::add(reg(R_A1), 32);
  } while (kit::as_signed(reg(R_A0)) < kit::as_signed(RESULT_ENTRIES));
  reg(R_A1) = roster_field(GAME_STATE_ITEM_LIST);
  reg(R_A2) = kit::add(ROSTER_ORDER_RESULT_SETS,
                       8 * psp_load_u8(ROSTER_ORDER_ENTRIES + 4 * psp_load_u8(roster_field(GAME_STATE_ROLL_ENTRY))));
  reg(R_A3) = 0;
  do {
    KIT_LABEL(0x09a6a938);  // a3 = n, a2 the address of result id n, a1 the next free entry
    {
      const u32 count = psp_load_u8(kit::add(roster_field(GAME_STATE_ROLL_TALLIES), reg(R_A3)));
      if (count != 0) {
        psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
        psp_store_u16(reg(R_A1) + 2, count);
        reg(R_A1) = kit::add(reg(R_A1), 4);
      }
    }
    reg(R_A3) = kit::add(reg(R_A3), 1);
    reg(R_A2) = kit::add(reg(R_A2), 2);
  } while (kit::as_signed(reg(R_A3)) < kit::as_signed(RESULT_COUNTS));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
