// The equipment box as its screens read it: an entry by box index and the kind filter's test
// (0..4 one armour kind exactly, 5 and above the two weapon kinds, negative nothing).
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::lobby_task::equip_box {

constexpr u32 FIRST_WEAPON_KIND = 5, SECOND_WEAPON_KIND = 6;

inline u32 entry(u32 index) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(index, EQUIP_ENTRY_SIZE));
}

inline bool matches(u32 entry, u32 filter) {
  if (psp_load_u8(entry + EQUIP_ENTRY_IN_USE) == 0 || psp_load_u16(entry + EQUIP_ENTRY_ID) == 0) return false;
  const u32 kind = psp_load_u8(entry + EQUIP_ENTRY_KIND);
  if (kit::as_signed(filter) >= static_cast<s32>(FIRST_WEAPON_KIND)) {
    return kind == FIRST_WEAPON_KIND || kind == SECOND_WEAPON_KIND;
  }
  return kind == filter;
}

}  // namespace game::lobby_task::equip_box
