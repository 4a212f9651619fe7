// AreaOrb: the class-0x1d object (96 bytes) that circles over an anchor point of the current
// area while the area manager has it, with a six-step flipbook and a camera-facing flash while
// the local player's trigger halfword is set. The per-area entry (shown, colour, anchor, size)
// is overlay data. Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_orb_entry.h"

namespace game::game_sub::area_orb {

// AreaOrb (the base's fields keep their names).
constexpr u32 FLASH = MANAGED_OBJECT_BYTE_41;     // u8 0 idle, 1 to 26 while a flash runs
constexpr u32 COOL_DOWN = MANAGED_OBJECT_BYTE_42;  // u8 0 to 13
constexpr u32 CLEARED_43 = MANAGED_OBJECT_BYTE_43;  // u8, zeroed by the start
constexpr u32 SPIN = MANAGED_OBJECT_HALF_56;      // u16 angle, +18 per update
constexpr u32 PHASE = MANAGED_OBJECT_HALF_58;     // s16 path phase, +5 per update
constexpr u32 FLIPBOOK = MANAGED_OBJECT_BYTE_64;  // u8 0 to 5
constexpr u32 SLOT_TABLE_A_FLAG = MANAGED_OBJECT_FLAG_CLASS_04;  // take the slot from table A

constexpr u32 DRAW_LAYER = 5;
constexpr u32 MODEL_GROUP = 150;

}  // namespace game::game_sub::area_orb
