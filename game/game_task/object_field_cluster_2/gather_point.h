// GatherPoint: the 24-byte records of an area's gathering-point list (the list the play state
// gives for an area number), ended by a record whose x is -1.0. Main thread only, while the task
// overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

namespace game::game_task {

constexpr u32 GATHER_POINT_SIZE = 24;
constexpr u32 GATHER_POINT_POSITION = 0;    // 3 x f32: x (-1.0 ends the list), y, z
constexpr u32 GATHER_POINT_RADIUS = 12;     // f32, in the x-z plane
constexpr u32 GATHER_POINT_TABLE = 16;      // u16; the low 15 bits name the gather table
constexpr u32 GATHER_POINT_TAKES = 18;      // u16 takes left: 0 exhausted, 255 never runs out
constexpr u32 GATHER_POINT_TYPE = 20;       // u16
constexpr u32 GATHER_POINT_SURE_TAKES = 22; // u16 takes left before the exhaustion roll applies
constexpr u32 GATHER_POINT_ENDLESS = 255;
constexpr f32 GATHER_LIST_END = -1.0f;

}  // namespace game::game_task
