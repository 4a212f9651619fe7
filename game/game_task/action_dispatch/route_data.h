// The per-kind target data of the task overlay's actors: the id tables of points and routes
// behind an ActorKindParams record, the routes and their points, and the GameActor fields of the
// route in use. Game data in guest memory; byte offsets.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/id_table_entry.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/game_task/route_entry.h"
#include "game_records/game_task/route_point.h"

constexpr u32 KIND_POINT_SIZE = 12;     // x, y, z floats

constexpr u32 TARGET_MODE_ROUTE_POINT = 9;

// GameActor fields of the route in use.
constexpr u32 ROUTE_MISS_LIMIT = 10;
