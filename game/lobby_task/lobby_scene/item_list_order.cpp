// The item screen's set-up when a screen of its layout opens, the compaction and ordering of the
// sell list by item id, and the rows the current page of a list shows. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {

using kit::reg;

namespace {

u32 entry_at(u32 list, u32 i) { return kit::add(list, kit::mul(i, ITEM_LIST_ENTRY_SIZE)); }
u32 entry_item(u32 list, u32 i) { return psp_load_u16(entry_at(list, i) + ITEM_LIST_ENTRY_ITEM); }

// The six fields of an entry, moved together.
struct Entry {
  u32 price, record, mark, half_10, item, half_14;
};
Entry entry_read(u32 at) {
  return {psp_load_u32(at + ITEM_LIST_ENTRY_PRICE),   psp_load_u32(at + ITEM_LIST_ENTRY_RECORD),
          psp_load_u16(at + ITEM_LIST_ENTRY_MARK),    psp_load_u16(at + ITEM_LIST_ENTRY_HALF_10),
          psp_load_u16(at + ITEM_LIST_ENTRY_ITEM),    psp_load_u16(at + ITEM_LIST_ENTRY_HALF_14)};
}
void entry_write(u32 at, const Entry& e) {
  psp_store_u32(at + ITEM_LIST_ENTRY_PRICE, e.price);
  psp_store_u32(at + ITEM_LIST_ENTRY_RECORD, e.record);
  psp_store_u16(at + ITEM_LIST_ENTRY_MARK, e.mark);
  psp_store_u16(at + ITEM_LIST_ENTRY_HALF_10, e.half_10);
  psp_store_u16(at + ITEM_LIST_ENTRY_ITEM, e.item);
  psp_store_u16(at + ITEM_LIST_ENTRY_HALF_14, e.half_14);
}

}  // namespace

// 0x09a7ff78 item_screen_init: clears the screen's state and the LobbyContext's talk fields,
// points the entry array at the record's own, and takes the own player and its talk target.
// 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout FRAME_OF_ITEM_SCREEN_INIT{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(item_screen_init) {
  KIT_BEGIN(item_screen_init);
  KIT_FRAME_OPEN(FRAME_OF_ITEM_SCREEN_INIT);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(lobby_context(), LOBBY_CONTEXT_TALK_CONTEXT);
  reg(R_A1) = 0;
  reg(R_A2) = LOBBY_CONTEXT_TALK_CONTEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_STEP, 0);
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, 0);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_MODE, 0);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B, 0);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C, 0);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 0);
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES, kit::add(reg(R_S0), ITEM_SCREEN_ENTRY_ARRAY));
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, 0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER, reg(R_V0));
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_PARTNER, psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_PRESENCE_ACTOR));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7f320 item_list_compact_sort: a0 the screen, a1 the entries n. The entries with an item
// close up in order, the rest are marked empty (nothing else of them changes), and the kept ones
// are shell-sorted by item id with the gaps ..., 13, 4, 1.
KIT_BODY(item_list_compact_sort) {
  KIT_ENTER(item_list_compact_sort);
  const u32 list = kit::add(reg(R_A0), ITEM_SCREEN_ENTRY_ARRAY);
  const u32 n = reg(R_A1);
  u32 kept = 0;
  for (u32 i = 0; i < n; ++i) {
    if (entry_item(list, i) == 0) continue;
    entry_write(entry_at(list, kept), entry_read(entry_at(list, i)));
    ++kept;
  }
  for (u32 i = kept; i < n; ++i) psp_store_u16(entry_at(list, i) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_EMPTY);
  u32 gap = 1;
  if (kept >= 2) {
    while (gap < kept) gap = kit::add(kit::mul(gap, 3), 1);
  }
  for (gap /= 3; gap > 0; gap /= 3) {
    if (gap >= kept) continue;
    for (u32 i = gap; i < kept; ++i) {
      const Entry t = entry_read(entry_at(list, i));
      u32 j = kit::sub(i, gap);
      while (kit::as_signed(j) >= 0 && t.item < entry_item(list, j)) {
        entry_write(entry_at(list, kit::add(j, gap)), entry_read(entry_at(list, j)));
        j = kit::sub(j, gap);
      }
      entry_write(entry_at(list, kit::add(j, gap)), t);
    }
  }
  KIT_RETURN();
}

// 0x09a80160 list_page_rows: a0 a record with the list fields; 8, or on the last page the
// remainder of the entry count (signed, with the count's sign) as a signed halfword.
KIT_BODY(list_page_rows) {
  KIT_ENTER(list_page_rows);
  const u32 count = psp_load_u32(reg(R_A0) + ITEM_SCREEN_COUNT);
  const u32 page = kit::sext16(psp_load_u16(reg(R_A0) + ITEM_SCREEN_PAGE));
  const u32 page_end = kit::add(kit::mul(page, ITEM_SCREEN_PAGE_ROWS), ITEM_SCREEN_PAGE_ROWS);
  if (kit::slt(count, page_end) != 0) {
    const u32 rest = kit::as_signed(count) < 0 ? kit::neg(kit::neg(count) & 7) : (count & 7);
    reg(R_V0) = kit::sext16(rest & 0xFFFF);
  } else {
    reg(R_V0) = ITEM_SCREEN_PAGE_ROWS;
  }
  KIT_RETURN();
}

}  // namespace game::lobby_task
