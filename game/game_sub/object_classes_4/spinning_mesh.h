// AreaSpinningMesh: the kind-16 area record. It draws one mesh group of the area's model at the
// point of its creation record, scaled evenly and turning backwards about the vertical axis once
// per period; each start draws a new period of 200 to 327 frames.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SPINNING_MESH_PHASE = 56;   // u16, 0 to the period - 1
constexpr u32 SPINNING_MESH_PERIOD = 58;  // u16 frames per turn, 0 before the first start

// State-handler constants (game data).
constexpr u32 SPINNING_MESH_LAYER = 5;

// Its creation record (game data).
constexpr u32 SPINNING_MESH_PART = 0;       // u16 mesh group; its low byte is the part drawn
constexpr u32 SPINNING_MESH_SCALE = 4;      // f32 even scale
constexpr u32 SPINNING_MESH_POSITION = 16;  // 3 x f32
