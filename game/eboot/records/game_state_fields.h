// The equipment entries the GameState's equipment box holds, and the GameState's fields (from its
// record table, game_records/eboot/game_state.h) for the accessors that read them.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"

// The equipment box and the equipped positions.
constexpr u32 EQUIPPED_POSITIONS = 6;

// EquipEntry (12 bytes).
constexpr u32 EQUIP_ENTRY_IN_USE = 0;  // u8
constexpr u32 EQUIP_ENTRY_KIND = 1;    // u8, 0..6
constexpr u32 EQUIP_ENTRY_ID = 2;      // u16
constexpr u32 EQUIP_ENTRY_VALUE = 4;   // u16, then three u16 extras
constexpr u32 EQUIP_ENTRY_SLOTS = 6;   // s16 x 3: the attached slot items, 0 none
constexpr u32 EQUIP_ENTRY_SIZE = 12;
