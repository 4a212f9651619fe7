// AreaPoint: the 24-byte records of the current area's point table (round spots of the area),
// and the area data that holds the table. The area object answers the data through its virtual
// operation AREA_OBJECT_VT_DATA. Main thread only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/area_remap.h"

namespace game::game_task {

// The area object: the first word of the area manager behind AREA_MANAGER_PTR.
constexpr u32 AREA_OBJECT_VT_DATA = 40;   // (area object) -> the current area data
constexpr u32 AREA_DATA_POINTS = 16;      // u32 AreaPoint table, 0 none
constexpr u32 AREA_DATA_POINT_COUNT = 62; // s8

constexpr u32 AREA_POINT_SIZE = 24;
constexpr u32 AREA_POINT_POSITION = 4;    // 3 x f32: x, y, z
constexpr u32 AREA_POINT_RADIUS = 16;     // f32, horizontal
constexpr u32 AREA_POINT_SLOT = 22;       // u16
constexpr u32 AREA_POINT_NO_SLOT = 0xFFFF;

inline u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }

}  // namespace game::game_task
