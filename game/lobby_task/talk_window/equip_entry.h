// The equipment box's 12-byte records as the workshop copies them: field by field.
#pragma once

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/prelude.h"

namespace game::lobby_task {

inline void equip_entry_copy(u32 from, u32 to) {
  psp_store_u8(to + EQUIP_ENTRY_IN_USE, psp_load_u8(from + EQUIP_ENTRY_IN_USE));
  psp_store_u8(to + EQUIP_ENTRY_KIND, psp_load_u8(from + EQUIP_ENTRY_KIND));
  psp_store_u16(to + EQUIP_ENTRY_ID, psp_load_u16(from + EQUIP_ENTRY_ID));
  psp_store_u16(to + EQUIP_ENTRY_VALUE, psp_load_u16(from + EQUIP_ENTRY_VALUE));
  for (u32 k = 0; k < EQUIP_ENTRY_SLOT_COUNT; ++k) {
    psp_store_u16(to + EQUIP_ENTRY_SLOTS + 2 * k, psp_load_u16(from + EQUIP_ENTRY_SLOTS + 2 * k));
  }
}

}  // namespace game::lobby_task
