// CollisionMap: the one stage collision map (at 0x09d19780, reached through COLLISION_MAP_PTR)
// with its contact and ground grids and the scratch state of the walks run against it;
// CollisionGrid and CollisionPolygon, the attached stage data it points into; the working
// records of the walks (CollisionTriangle, SphereQuery, PushAccumulator). Their fields are in
// the record table (game/records/game_sub.tsv).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/actor_contact_list.h"
#include "game_records/game_sub/collision_contact.h"
#include "game_records/game_sub/collision_grid.h"
#include "game_records/game_sub/collision_map.h"
#include "game_records/game_sub/collision_polygon.h"
#include "game_records/game_sub/collision_triangle.h"
#include "game_records/game_sub/push_accumulator.h"
#include "game_records/game_sub/sphere_query.h"
#include "game_records/eboot/stage_descriptor.h"

// The per-player contact lists at the map's start (CollisionContact) end a list with flags 0;
// a cell's polygon list ends with this word.
constexpr u32 COLLISION_CELL_LIST_END = 0xFFFFFFFF;

