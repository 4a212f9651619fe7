// Totals over the GameState's reward item list, for the menus: the worth of the listed items and
// the number of them.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 REWARD_LIST = 0x390;   // GameState: 32 x {u16 item id, i16 count}, id 0 = empty
constexpr u32 REWARD_LIST_ENTRIES = 32;

}  // namespace

// 0x088790f4 reward_list_total_value: v0 the sum of count x worth over the filled entries, the
// product's and the sum's low words kept. A leaf; at the loop head 0x08879110 v0 holds the sum, a3
// the index, t0 the entry and a0 the item table.
KIT_ENTRIES(reward_list_total_value, inner(0x08879110));
KIT_BODY(reward_list_total_value) {
  KIT_BEGIN(reward_list_total_value);
  reg(R_V0) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = psp_load_u32(GAME_STATE_PTR) + REWARD_LIST;
  reg(R_A0) = ITEM_DATA_TABLE;
  KIT_LABEL(0x08879110);  // the entry loop
  for (; reg(R_A3) < REWARD_LIST_ENTRIES; reg(R_A3) = reg(R_A3) + 1, reg(R_T0) = reg(R_T0) + 4) {
    const u32 id = psp_load_u16(reg(R_T0));
    if (id == 0) continue;
    const u32 worth = psp_load_u32(reg(R_A0) + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_SELL_PRICE);
    reg(R_V0) = kit::add(reg(R_V0), kit::mul(kit::sext16(psp_load_u16(reg(R_T0) + 2)), worth));
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08879158 reward_list_total_count: v0 the sum of the filled entries' signed counts. A leaf; at
// the loop head 0x0887916c v0 holds the sum, a0 the index and a1 the entry.
KIT_ENTRIES(reward_list_total_count, inner(0x0887916c));
KIT_BODY(reward_list_total_count) {
  KIT_BEGIN(reward_list_total_count);
  reg(R_V0) = 0;
  reg(R_A0) = 0;
  reg(R_A1) = psp_load_u32(GAME_STATE_PTR) + REWARD_LIST;
  KIT_LABEL(0x0887916c);  // the entry loop
  for (; reg(R_A0) < REWARD_LIST_ENTRIES; reg(R_A0) = reg(R_A0) + 1, reg(R_A1) = reg(R_A1) + 4) {
    if (psp_load_u16(reg(R_A1)) != 0) reg(R_V0) = kit::add(reg(R_V0), kit::sext16(psp_load_u16(reg(R_A1) + 2)));
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
