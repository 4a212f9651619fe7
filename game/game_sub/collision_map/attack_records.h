// The records of the attack resolution: the game task's attack objects (every object of its
// task-object list, TaskObject), the hit-volume lists of game data with the shapes built from
// them (ShapeListEntry, CollisionShape, PreparedCapsule) and the targets (GameActor, PlayerCharacter);
// their fields are in the record tables. Here the values the hit code tests them against.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/collision_shape.h"
#include "game_records/game_sub/prepared_capsule.h"
#include "game_records/game_sub/shape_list_entry.h"

namespace game::game_sub::attack {

constexpr u32 PLAYER_COUNT = 4;

// An attack object's owner slot (TASK_OBJECT_ROW_OWNER_INDEX), state (TASK_OBJECT_ROW_PHASE),
// hit serial (TASK_OBJECT_OBJECT_ID) and flag bits (TASK_OBJECT_STATUS_FLAGS).
constexpr u32 NO_OWNER = 255;
constexpr u32 ACTIVE = 2;
constexpr u32 NO_SERIAL = 0xFFFF;
constexpr u32 FLAG_HITS_OWNER = 0x0004, FLAG_PART_COUNTER = 0x0010, FLAG_OWNER_VALUE = 0x0020,
              FLAG_NOT_ACTORS = 0x0080, FLAG_PLAYER_ONLY_TARGET = 0x0100, FLAG_STRIKES_PLAYER_ONLY = 0x0200,
              FLAG_NOT_PLAYERS = 0x0400, FLAG_OWNER_MARK = 0x0800;

// A target's ring of hit serials (GAME_ACTOR_PART_HALVES).
constexpr u32 TARGET_SERIAL_COUNT = 16;

}  // namespace game::game_sub::attack
