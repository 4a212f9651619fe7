// ManagedClass15: the managed-object class 0x15, three small model pieces thrown from a point on
// the owner, each shown through its own slot of table B: they wait, fly, bounce once at a height
// taken from the owner and vanish 100 frames later. Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class15.h"
#include "game_records/game_sub/class15_piece.h"

namespace game::game_sub::class15 {

// ManagedClass15 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;            // u8 0, 1 or 2
constexpr u32 CENTRE = MANAGED_OBJECT_POSITION;            // 4 x f32 the throw centre
constexpr u32 BOUNCE_HEIGHT = MANAGED_OBJECT_POSITION + 4;  // f32 after set-up: the owner's +716
constexpr u32 OWNER_PLAYER = MANAGED_OBJECT_BYTE_64;     // u8 the low byte of the owner's +486

}  // namespace game::game_sub::class15
