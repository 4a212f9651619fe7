// What the item box menu's put, take and combine sub-screens share: the item pairs of the pouch
// copy and the item box, the item data they read, the guide code of the menu context, and the
// calls that hand the pouch copy to the own player. The sub-screen's record lives in s0.
#pragma once

#include "game/eboot/data_tables/data_tables.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task::box_screens {

constexpr u32 SELECT = 0x0001, LR = 0x0300, TRIANGLE = 0x1000, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 NO_STACK = 255;  // ITEM_DATA_TABLE_STACK_LIMIT of an item that is moved whole

inline u32 menu() { return kit::reg(R_S0); }
inline u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
inline void set_byte(u32 offset, u32 value) { psp_store_u8(menu() + offset, value); }
inline u32 half_of(u32 offset) { return psp_load_u16(menu() + offset); }
inline void set_half(u32 offset, u32 value) { psp_store_u16(menu() + offset, value); }
inline u32 context() { return psp_load_u32(MENU_CONTEXT_PTR); }
inline u32 code() { return psp_load_u16(context() + MENU_CONTEXT_ENTRY_CODE); }
inline void set_code(u32 value) { psp_store_u16(context() + MENU_CONTEXT_ENTRY_CODE, value); }
inline u32 pouch_pair(u32 slot) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_POUCH, kit::mul(ITEM_STACK_SIZE, slot));
}
inline u32 box_pair(u32 entry) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX, kit::mul(ITEM_STACK_SIZE, entry));
}
inline u32 item_record(u32 id) { return kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, id)); }
inline u32 stack_limit(u32 id) { return psp_load_u8(item_record(id) + ITEM_DATA_TABLE_STACK_LIMIT); }
inline bool has_second_view(u32 id) { return psp_load_u16(item_record(id) + ITEM_DATA_TABLE_REQUIREMENT) != 0; }
inline s32 count_of(u32 pair) { return kit::as_signed(kit::sext16(psp_load_u16(pair + 2))); }
// Takes n units from a pair; an emptied pair loses its id.
inline void take_from(u32 pair, u32 n) {
  const u32 left = kit::sub(psp_load_u16(pair + 2), n);
  psp_store_u16(pair + 2, left);
  if ((left & 0xFFFF) == 0) psp_store_u16(pair, 0);
}
// The first pouch slot holding the item, or POUCH_SLOTS.
inline u32 pouch_slot_of(u32 id) {
  u32 slot = 0;
  while (slot < POUCH_SLOTS && psp_load_u16(pouch_pair(slot)) != id) ++slot;
  return slot;
}

}  // namespace game::lobby_task::box_screens

// pouch_load_copy(player_table_get(PlayerManager, the own player's slot)).
#define BOX_RELOAD_POUCH(N)                                                                      \
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                             \
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);          \
  KIT_CALL_NOADDR(N##0, ::game::eboot::player_table_get);                                        \
  kit::reg(R_A0) = kit::reg(R_V0);                                                               \
  KIT_CALL_NOADDR(N##1, ::game::eboot::pouch_load_copy)

// The yes answer of the SELECT question: the pouch copy is applied to the own player again.
#define BOX_APPLY_POUCH(N)                                                       \
  kit::reg(R_A0) = ::game::lobby_task::box_screens::context();                   \
  kit::reg(R_A1) = 1;                                                            \
  KIT_CALL_NOADDR(N##2, ::game::eboot::pouch_compact_keep_selection);            \
  BOX_RELOAD_POUCH(N)

