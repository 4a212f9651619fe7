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

constexpr u32 HELD_JOINT = 14;
constexpr u32 SMALL_PART = 24, NORMAL_PART = 113, LINE_PART = 127;

// The owner's (a player's) fields are the tables' GAME_ACTOR_ and PLAYER_CHARACTER_ names; in
// the lobby its motion ids are this much higher.
constexpr u32 LOBBY_MOTION_OFFSET = 1000;

}  // namespace game::game_sub::class16
