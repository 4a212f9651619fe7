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
#include "game_records/game_sub/area_orb.h"

namespace game::game_sub::area_orb {

constexpr u32 SLOT_TABLE_A_FLAG = MANAGED_OBJECT_FLAG_CLASS_04;  // take the slot from table A

constexpr u32 DRAW_LAYER = 5;
constexpr u32 MODEL_GROUP = 150;

}  // namespace game::game_sub::area_orb
