// The per-kind target data of the task overlay's actors: the id tables of points and routes
// behind an ActorKindParams record, the routes and their points, and the GameActor fields of the
// route in use. Game data in guest memory; byte offsets.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"

// ActorKindParams (game_actor.h) words of the target data.
constexpr u32 ACTOR_KIND_TARGET_DATA = 344;  // u32 KindTargetData
constexpr u32 ACTOR_KIND_POINT_TABLE = 352;  // u32 12-byte points by the current index

// KindTargetData: words of IdTableEntry tables (+0 the kind's point table, +24 its route table).
constexpr u32 KIND_TARGET_POINTS = 0;
constexpr u32 KIND_TARGET_ROUTES = 24;

// IdTableEntry: 8 bytes, found by the actor's id; id -1 ends a table.
constexpr u32 ID_TABLE_COUNT = 2;    // s16
constexpr u32 ID_TABLE_POINTER = 4;  // u32

// RouteEntry: 24 bytes.
constexpr u32 ROUTE_ENTRY_SIZE = 24;
constexpr u32 ROUTE_LINK_ID = 0;       // s16 id of the linked area, -1 none
constexpr u32 ROUTE_POINT_COUNT = 2;   // s16
constexpr u32 ROUTE_POINTS = 4;        // u32
constexpr u32 ROUTE_ENTRY_POSITION = 8;  // 3 x f32 in the linked area
constexpr u32 ROUTE_ENTRY_YAW = 20;    // u16
constexpr u32 ROUTE_NO_LINK = 0xFFFF;

// Route point: 20 bytes.
constexpr u32 ROUTE_POINT_SIZE = 20;
constexpr u32 ROUTE_POINT_RADIUS = 12;  // f32
constexpr u32 ROUTE_POINT_SCRIPT = 18;  // u16, its low byte indexes the set's route scripts

constexpr u32 KIND_POINT_SIZE = 12;     // x, y, z floats

constexpr u32 TARGET_MODE_ROUTE_POINT = 9;

// GameActor fields of the route in use.
constexpr u32 ROUTE_MISS_LIMIT = 10;
