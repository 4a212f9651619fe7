// The draw list of GameState (32 {item id, count} entries) as the lobby's fills write it.
// Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

constexpr u32 DRAW_LIST_ENTRIES = 32;
constexpr u32 DRAW_LIST_HALFWORDS = 64;

inline u32 draw_list_entry(u32 k) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_LIST, kit::sll(k, 2));
}
inline void draw_list_put(u32 k, u32 id, u32 count) {
  psp_store_u16(draw_list_entry(k), id & 0xFFFF);
  psp_store_u16(draw_list_entry(k) + 2, count & 0xFFFF);
}

}  // namespace game::game_sub

// The list's 64 halfwords cleared, v1 counting them; LABEL is the loop's head.
#define DRAW_LIST_CLEAR_AT(LABEL)                                                                   \
  kit::reg(R_V1) = 0;                                                                               \
  for (;;) {                                                                                        \
    KIT_LABEL(LABEL);                                                                               \
    psp_store_u16(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_LIST, kit::sll(kit::reg(R_V1), 1)), 0); \
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);                                                   \
    if (kit::reg(R_V1) == DRAW_LIST_HALFWORDS) break;                                               \
  }

