// The GameActor fields of the player zone and the player tracking (the rest of the record is in
// game_actor.h, actor_vitals.h, actor_action.h and actor_target.h), the kind's KindZoneParams
// and the ContactZone that the zone update hands to the zone routines. Byte offsets in guest
// memory.
#pragma once

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"

// KindZoneParams: 32-byte rows of the kind's data; a bound of 0.0 is off.
constexpr u32 KIND_ZONE_MAX_DISTANCE = 0;   // f32 greatest ground distance
constexpr u32 KIND_ZONE_MIN_DISTANCE = 4;   // f32 least ground distance
constexpr u32 KIND_ZONE_MAX_RISE = 8;       // f32 greatest height of the player above the actor
constexpr u32 KIND_ZONE_MAX_DROP = 12;      // f32 greatest depth of the player below the actor
constexpr u32 KIND_ZONE_HALF_WIDTH = 16;    // u16 the sector's half-width (angle units)
constexpr u32 KIND_ZONE_TRACKING_RANGE = 28;  // f32

// ContactZone: built in the zone update's frame.
constexpr u32 CONTACT_ZONE_REFERENCE = 0;   // u32 address of the reference point
constexpr u32 CONTACT_ZONE_TEST_POINT = 4;  // u32 address of the current player's test point
constexpr u32 CONTACT_ZONE_HEADING = 8;     // u32, low 16 bits
constexpr u32 CONTACT_ZONE_HALF_WIDTH = 12;  // u16
constexpr u32 ZONE_WIDE_HALF_WIDTH = 10923;  // one sixth of a turn, for kinds 76 and 88
