// ManagedClass18: the managed-object class 0x18, a ring of up to five camera-facing sprites
// (one slot of table A each) circling one joint of its owner while a state of the owner lasts.
// Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class18.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub::class18 {

// ManagedClass18 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;  // u8 0-3
constexpr u32 AGE = MANAGED_OBJECT_HALF_56;      // s16 the spawn's duration until set-up, then the age
constexpr u32 ANGLE = MANAGED_OBJECT_HALF_58;    // s16 the spawn's joint until set-up, then the ring angle
constexpr u32 SCALE = MANAGED_OBJECT_SIZE;       // f32 ring radius and sprite size factor
constexpr u32 PLAYER = MANAGED_OBJECT_BYTE_64;   // u8 low byte of the owner's +486

}  // namespace game::game_sub::class18
