// The GameActor fields of the player zone and the player tracking (the rest of the record is in
// game_actor.h, actor_vitals.h, actor_action.h and actor_target.h), the kind's KindZoneParams
// and the ContactZone that the zone update hands to the zone routines. Byte offsets in guest
// memory.
#pragma once

#include "game/game_task/actor_core/actor_target.h"

constexpr u32 GAME_ACTOR_ZONE_OFF = 1206;                   // u8 non-zero: no zone tests (four bits)
constexpr u32 GAME_ACTOR_ZONE_PARAMS = 1604;               // u32 address of the kind's KindZoneParams
constexpr u32 GAME_ACTOR_PLAYER_DISTANCES = 1624;          // f32 x 4 player slots
constexpr u32 GAME_ACTOR_PLAYER_GROUND_DISTANCES = 1640;   // f32 x 4 player slots (x and z only)
constexpr u32 GAME_ACTOR_SCORE_BANDS = 1656;               // f32 x 4 distance limits, < 0 off
constexpr u32 GAME_ACTOR_PLAYER_DIRECTIONS = 1688;         // u16 x 4 ground yaw toward each player
constexpr u32 GAME_ACTOR_CONE_HALF_WIDTHS = 1696;          // u16 x 4 facing cones
constexpr u32 GAME_ACTOR_NOTICED_PLAYERS = 1753;           // u8 mask of player slots
constexpr u32 GAME_ACTOR_SCORE_CLASS = 1754;               // u8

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
