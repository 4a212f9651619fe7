// ManagedClass16: the managed-object class 0x16, a float an actor throws: it flies from the
// owner's joint 14, settles on the area's surface, floats, is pulled under, darts, flies back
// and is held. Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class16.h"

namespace game::game_sub::class16 {

// ManagedClass16 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;     // u8 1 small float, 0 normal
constexpr u32 STATE = MANAGED_OBJECT_BYTE_41;       // u8 STATE_*
constexpr u32 TAKEN = MANAGED_OBJECT_BYTE_43;       // u8 the mark of the class-0x17 object holding it
constexpr u32 FRAMES = MANAGED_OBJECT_HALF_56;      // s16 +1 every update
constexpr u32 YAW = MANAGED_OBJECT_HALF_58;         // s16 1/65536 turns
constexpr u32 COLOUR = MANAGED_OBJECT_BYTE_64;      // u8 bits 0-6 the colour index, bit 7 MANAGED_CLASS16_PULLED

constexpr u32 HELD_JOINT = 14;
constexpr u32 SMALL_PART = 24, NORMAL_PART = 113, LINE_PART = 127;

// The owner's (a player's) fields are the tables' GAME_ACTOR_ and PLAYER_CHARACTER_ names; in
// the lobby its motion ids are this much higher.
constexpr u32 LOBBY_MOTION_OFFSET = 1000;

}  // namespace game::game_sub::class16
