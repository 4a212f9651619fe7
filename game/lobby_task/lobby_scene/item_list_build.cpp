// The item screen's list: the vendor's lineup with unit prices and availability marks when
// buying, or the 24 slots of the working pouch with sell prices when selling, and the prompt, the
// entry count and the page count that go with it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 LINEUP_END = 0xFFFF;
constexpr u32 BOX_BLOCKED = 0x20;  // of ITEM_DATA_TABLE_FLAGS: not for the item box

u32 item_record(u32 id) { return kit::add(ITEM_DATA_TABLE, kit::mul(id, ITEM_DATA_TABLE_SIZE)); }

}  // namespace

// 0x09a7ef38 item_list_build: a0 the screen. 32-byte frame (ours): s0 the screen +0, s1 the entry
// number +4, s2 the entry +8, s3 the item id +12, ra +16. Registered entries: the lineup loop's
// head 0x09a7f020, the pouch loop's head 0x09a7f278 and the page-count store 0x09a7f2f4 (the
// count in v1).
constexpr kit::frame_layout ITEM_LIST_BUILD_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(item_list_build, inner(0x09a7f020), inner(0x09a7f278), inner(0x09a7f2f4));
KIT_BODY(item_list_build) {
  KIT_BEGIN(item_list_build);
  KIT_FRAME_OPEN(ITEM_LIST_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_S0), ITEM_SCREEN_ENTRY_ARRAY);
  reg(R_A1) = 0;
  reg(R_A2) = ITEM_SCREEN_MAX_ENTRIES * ITEM_LIST_ENTRY_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_SELL) goto sell;

  // Buying: the prompt, then one entry per lineup id.
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY_TO_BOX) {
    LOBBY_SET_PROMPT(2, R_S0, ITEM_BOX_PROMPT_ID);
  } else {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(3, eboot::saved_pouch_has_free_pair);
    if (reg(R_V0) == 1) {
      LOBBY_SET_PROMPT(4, R_S0, ITEM_BUY_PROMPT_ID);
    } else {
      LOBBY_SET_PROMPT(5, R_S0, ITEM_BUY_FULL_PROMPT_ID);
    }
  }
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a7f020);
    if (reg(R_S1) >= ITEM_SCREEN_MAX_ENTRIES) break;
    reg(R_S3) = psp_load_u16(kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_LINEUP), 2 * reg(R_S1)));
    if (reg(R_S3) == LINEUP_END) break;
    reg(R_S2) = kit::add(reg(R_S0), kit::add(ITEM_SCREEN_ENTRY_ARRAY, ITEM_LIST_ENTRY_SIZE * reg(R_S1)));
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(6, eboot::game_data_table1_record);
    psp_store_u32(reg(R_S2) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
    psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_HALF_10, 0);
    psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_ITEM, reg(R_S3));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, item_half_price);
    {
      u32 price = psp_load_u32(item_record(reg(R_S3)) + ITEM_DATA_TABLE_BUY_PRICE);
      if (reg(R_V0) == 1) price = kit::srl(price, 1);
      psp_store_u32(reg(R_S2) + ITEM_LIST_ENTRY_PRICE, price);
    }
    // The mark: the first rule that applies.
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY_TO_BOX &&
        (psp_load_u8(item_record(reg(R_S3)) + ITEM_DATA_TABLE_FLAGS) & BOX_BLOCKED) != 0) {
      psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
      goto next;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(8, id_in_831_859);
    if (reg(R_V0) != 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(9, id_is_829_or_830);
    }
    if (reg(R_V0) == 1) {
      // Registered items: unavailable once registered, else by the money.
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(10, eboot::item_flag_test);
      if (reg(R_V0) != 0) {
        psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
        goto next;
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(reg(R_S2) + ITEM_LIST_ENTRY_PRICE);
      KIT_CALL_NOADDR(11, player_value_at_least);
      psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK, reg(R_V0) == 1 ? 0 : ITEM_LIST_ENTRY_MARK_GREYED);
      goto next;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(12, item_qty_allowed);
    psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK, reg(R_V0) == 1 ? 0 : ITEM_LIST_ENTRY_MARK_GREYED);
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY_TO_BOX) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(13, eboot::item_store_room_capped);
      if ((reg(R_V0) & 0xFFFF) == 0) LOBBY_SET_PROMPT(14, R_S0, ITEM_BOX_FULL_PROMPT_ID);
    }
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_COUNT, reg(R_S1));
  reg(R_V1) = kit::srl(kit::add(reg(R_S1), ITEM_SCREEN_PAGE_ROWS - 1), 3);
  goto pages;

sell:
  // Selling: the 24 pairs of the working pouch, an empty pair marked as such.
  LOBBY_SET_PROMPT(15, R_S0, ITEM_SELL_PROMPT_ID);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a7f278);
    if (reg(R_S1) >= POUCH_LIVE_SLOTS) break;
    reg(R_S2) = kit::add(reg(R_S0), kit::add(ITEM_SCREEN_ENTRY_ARRAY, ITEM_LIST_ENTRY_SIZE * reg(R_S1)));
    {
      const u32 pair = kit::add(game_state(), kit::add(GAME_STATE_SAVED_POUCH, 4 * reg(R_S1)));
      reg(R_S3) = psp_load_u16(pair);
      if (kit::slt(kit::sext16(psp_load_u16(pair + 2)), 1) != 0) {
        psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_EMPTY);
        goto next_pair;
      }
    }
    psp_store_u32(reg(R_S2) + ITEM_LIST_ENTRY_PRICE, psp_load_u32(item_record(reg(R_S3)) + ITEM_DATA_TABLE_SELL_PRICE));
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(16, eboot::game_data_table1_record);
    psp_store_u32(reg(R_S2) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
    psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK, 0);
    psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_HALF_10, 0);
    psp_store_u16(reg(R_S2) + ITEM_LIST_ENTRY_ITEM, reg(R_S3));
  next_pair:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_COUNT, POUCH_LIVE_SLOTS);
  reg(R_V1) = POUCH_LIVE_SLOTS / ITEM_SCREEN_PAGE_ROWS;

pages:
  KIT_LABEL(0x09a7f2f4);
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGES, reg(R_V1) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
