// Two pieces of one item taken for a conversation screen: first what the screen's entry counted
// in the stored pouch list (at most two), the rest from the item box. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/held_item_row.h"
#include "game_records/lobby_task/pair_talk_record.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PIECES = 2;
// The caller's record holds the item's HeldItemRow where the PairTalkRecord does.
u32 held_row(u32 record) { return record + PAIR_TALK_RECORD_ENTRY; }

}  // namespace

// 0x09a944b8 consume_two_items: a0 = the caller's record. The count it recorded for the stored
// pouch list is trusted; what the box lacks goes unreported. 16-byte frame: s0 the record +4, s1
// the pieces still needed +8, ra +12.
constexpr kit::frame_layout CONSUME_TWO_ITEMS_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(consume_two_items);
KIT_BODY(consume_two_items) {
  KIT_BEGIN(consume_two_items);
  KIT_FRAME_OPEN(CONSUME_TWO_ITEMS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = PIECES;
  if (psp_load_u16(held_row(reg(R_S0)) + HELD_ITEM_ROW_POUCH_COUNT) >= 1) {
    const u32 take = psp_load_u16(held_row(reg(R_S0)) + HELD_ITEM_ROW_POUCH_COUNT) >= PIECES ? PIECES : 1;
    reg(R_S1) = kit::sub(PIECES, take);
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(held_row(reg(R_S0)) + HELD_ITEM_ROW_ITEM);
    reg(R_A2) = kit::neg(take);
    KIT_CALL_NOADDR(1, eboot::saved_pouch_add);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(3, eboot::pouch_load_copy);
  }
  if (kit::as_signed(reg(R_S1)) >= 1) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(held_row(reg(R_S0)) + HELD_ITEM_ROW_ITEM);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::item_store_remove);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
