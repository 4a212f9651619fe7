// ManagedClass12: the managed-object class 0x12, an effect of up to eight timed elements
// (Class12Element at +208, 64 bytes apart), each with its own draw slot, optionally tied to a
// joint of an owner; its variant (0-12) picks its set-up, steps and look. Byte offsets. Only
// with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class12.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/class12_element.h"
#include "game_records/game_sub/class12_flung_piece.h"

namespace game::game_sub::class12 {

// ManagedClass12 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;  // u8 0-12
constexpr u32 ANGLE41 = MANAGED_OBJECT_BYTE_41;  // u8 bits 8-15 of a given angle
constexpr u32 ANGLE42 = MANAGED_OBJECT_BYTE_42;  // u8 bits 8-15 of the owner's +500 or a second angle
constexpr u32 PARAM43 = MANAGED_OBJECT_BYTE_43;  // u8 a small parameter of the spawner
constexpr u32 COUNTER = MANAGED_OBJECT_HALF_56;  // s16 an X angle at the spawn, then the frame counter
constexpr u32 JOINT = MANAGED_OBJECT_HALF_58;    // s16 the owner's joint, or a Y angle

}  // namespace game::game_sub::class12
