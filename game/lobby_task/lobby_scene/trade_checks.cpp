// The item trade checks of the lobby's item screens: whether the money covers a price, the
// half-price rule, whether a quantity of an item may be bought into the pouch or the item box or
// sold from the pouch, and the two id ranges that a purchase registers instead of storing.
// Every routine answers 1 or 0 in v0 and changes nothing. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 HALF_PRICE_VENDOR = 4;
constexpr u32 NO_ROOM = 0xFFFFFFFF;     // saved_pouch_room: the item is absent and no pair is free
constexpr u32 SINGLE_PIECE = 255;       // the room and the count of a single-piece item
constexpr u32 REGISTERED_FIRST = 831, REGISTERED_LAST = 859;
constexpr u32 REGISTERED_A = 829, REGISTERED_B = 830;

u32 item_record(u32 id) { return kit::add(ITEM_DATA_TABLE, kit::mul(id, ITEM_DATA_TABLE_SIZE)); }
bool below(u32 a, u32 b) { return kit::as_signed(a) < kit::as_signed(b); }

}  // namespace

// 0x09a800e0 player_value_at_least: a1 an amount; 1 when the money covers it (unsigned compare).
KIT_BODY(player_value_at_least) {
  KIT_ENTER(player_value_at_least);
  reg(R_V0) = psp_load_u32(game_state() + GAME_STATE_BALANCE) >= reg(R_A1) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a80100 id_in_831_859: the low 16 bits of a1.
KIT_BODY(id_in_831_859) {
  KIT_ENTER(id_in_831_859);
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = (id >= REGISTERED_FIRST && id <= REGISTERED_LAST) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a80130 id_is_829_or_830: the low 16 bits of a1.
KIT_BODY(id_is_829_or_830) {
  KIT_ENTER(id_is_829_or_830);
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = (id == REGISTERED_A || id == REGISTERED_B) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a7fcd8 item_half_price: a0 the screen; vendor kind 4 at progress grades 3 and 4.
KIT_BODY(item_half_price) {
  KIT_ENTER(item_half_price);
  const u32 kind = psp_load_u8(psp_load_u32(reg(R_A0) + ITEM_SCREEN_PARTNER) + GAME_ACTOR_VENDOR_KIND);
  const u32 grade = psp_load_u8(game_state() + GAME_STATE_PROGRESS_GRADE);
  reg(R_V0) = (kind == HALF_PRICE_VENDOR && (grade == 3 || grade == 4)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a80000 item_price_affordable: a0 the screen, a1 the item id, a2 the quantity (a signed
// byte); the total is the low word of quantity x price, the price halved first for the
// half-price vendor. 16-byte frame (ours): s0 the screen +0, s1 the id +4, s2 the quantity +8,
// ra +12.
constexpr kit::frame_layout ITEM_PRICE_AFFORDABLE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(item_price_affordable) {
  KIT_BEGIN(item_price_affordable);
  KIT_FRAME_OPEN(ITEM_PRICE_AFFORDABLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = kit::sext16(reg(R_A2) & 0xFFFF);
  KIT_CALL_NOADDR(1, item_half_price);
  {
    u32 price = psp_load_u32(item_record(reg(R_S1)) + ITEM_DATA_TABLE_BUY_PRICE);
    if (reg(R_V0) == 1) price = kit::srl(price, 1);
    reg(R_A1) = kit::mul(reg(R_S2), price);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_value_at_least);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7f960 item_qty_allowed: a0 the screen, a1 the item id, a2 the quantity (a signed byte);
// 1 when that many may be traded in the screen's mode. The money test comes last. 16-byte frame
// (ours): s0 the screen +0, s1 the id +4, s2 the quantity +8, ra +12.
constexpr kit::frame_layout ITEM_QTY_ALLOWED_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(item_qty_allowed) {
  KIT_BEGIN(item_qty_allowed);
  KIT_FRAME_OPEN(ITEM_QTY_ALLOWED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = kit::sext8(reg(R_A2) & 0xFF);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::saved_pouch_room);
    reg(R_V0) = kit::sext16(reg(R_V0) & 0xFFFF);
    if (reg(R_V0) == NO_ROOM) goto refused;
    if (reg(R_V0) == SINGLE_PIECE) {
      if (reg(R_S2) != 1) goto refused;
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, eboot::saved_pouch_count);
      if ((reg(R_V0) & 0xFFFF) != 0) goto refused;
    } else if (below(reg(R_V0), reg(R_S2))) {
      goto refused;
    }
    goto money;
  }
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_SELL) {
    const u32 pouch = game_state() + GAME_STATE_SAVED_POUCH;
    for (u32 i = 0; i < POUCH_LIVE_SLOTS; ++i) {
      if (psp_load_u16(pouch + 4 * i) != reg(R_S1)) continue;
      const u32 count = kit::sext16(psp_load_u16(pouch + 4 * i + 2));
      if (count == SINGLE_PIECE ? below(reg(R_S2), 2) : !below(count, reg(R_S2))) {
        reg(R_V0) = 1;
        goto done;
      }
    }
    goto refused;
  }
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY_TO_BOX) {
    if (psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
      if (reg(R_S2) != 1) goto refused;
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, eboot::item_store_first_count);
      if ((reg(R_V0) & 0xFFFF) != 0) goto refused;
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(4, eboot::item_store_room_capped);
      if ((reg(R_V0) & 0xFFFF) == 0) goto refused;
    } else {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(5, eboot::item_store_room_capped);
      reg(R_V0) = kit::sext16(reg(R_V0) & 0xFFFF);
      if (below(reg(R_V0), 1) || below(reg(R_V0), reg(R_S2))) goto refused;
    }
    goto money;
  }
  goto refused;
money:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(6, item_price_affordable);
  reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
  goto done;
refused:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
