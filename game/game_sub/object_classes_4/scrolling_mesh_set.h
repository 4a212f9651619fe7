// AreaScrollingMeshSet: the kind-45 area record. It draws one mesh group of the area's model at
// every point of its creation record's list that the camera can see, with the texture's v
// offset running back through a 64-update cycle.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SCROLLING_MESH_SET_COUNTER = 56;  // u16 updates since the start
constexpr u32 SCROLLING_MESH_SET_SORT_POINT = 64;  // 3 x f32, set to the origin by the start

// State-handler constants (game data).
constexpr u32 SCROLLING_MESH_SET_LAYER = 5;

// Its creation record (game data).
constexpr u32 SCROLLING_MESH_SET_PART = 0;    // u8 the part drawn
constexpr u32 SCROLLING_MESH_SET_POINTS = 2;  // s16 points in the list
constexpr u32 SCROLLING_MESH_SET_LIST = 4;    // u32, 16 bytes a point: x, y, z, unused
