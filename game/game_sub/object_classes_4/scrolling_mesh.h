// AreaScrollingMesh: the kind-18 area record. It draws one mesh group of the area's model at the
// point of its creation record with a tiny random tilt about each axis, drawn at every start,
// and its texture scrolling sideways once per period.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SCROLLING_MESH_PHASE = 56;     // u16, 0 to the period - 1
constexpr u32 SCROLLING_MESH_TILT = 64;      // 3 x s32 about x, y, z in 65,536ths of a turn
constexpr u32 SCROLLING_MESH_POSITION = 80;  // 4 x f32, copied from the creation record

// State-handler constants (game data).
constexpr u32 SCROLLING_MESH_LAYER = 5;

// Its creation record (game data).
constexpr u32 SCROLLING_MESH_PART = 0;       // u16 mesh group; its low byte is the part drawn
constexpr u32 SCROLLING_MESH_PERIOD = 2;     // u16 frames per scroll
constexpr u32 SCROLLING_MESH_PLACE = 16;     // 4 x f32
