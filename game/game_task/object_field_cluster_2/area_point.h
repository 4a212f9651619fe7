// AreaPoint: the 24-byte records of the current area's point table (round spots of the area),
// and the area data that holds the table. The area object answers the data through its virtual
// operation AREA_OBJECT_VT_DESCRIPTOR. Main thread only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace game::game_task {

// The area object: the first word of the area manager behind AREA_MANAGER_PTR.
constexpr u32 AREA_DATA_POINTS = 16;      // u32 AreaPoint table, 0 none
constexpr u32 AREA_DATA_POINT_COUNT = 62; // s8

constexpr u32 AREA_POINT_SIZE = 24;
constexpr u32 AREA_POINT_VALUE = 0;       // u16; only its low byte is reported
constexpr u32 AREA_POINT_KIND = 2;        // u16
constexpr u32 AREA_POINT_POSITION = 4;    // 3 x f32: x, y, z
constexpr u32 AREA_POINT_RADIUS = 16;     // f32, horizontal
constexpr u32 AREA_POINT_ANGLE = 20;      // u16, 65536 to a full turn
constexpr u32 AREA_POINT_SLOT = 22;       // u16
constexpr u32 AREA_POINT_NO_SLOT = 0xFFFF;

constexpr f32 AREA_POINT_HALF_HEIGHT = 50.0f;

inline u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }

// A point's vertical window [y - 50, y + 50) around its centre holds the height `y`; a NaN on
// either side fails it.
inline bool area_point_window_holds(u32 point, f32 y) {
  const f32 point_y = psp_load_float(point + AREA_POINT_POSITION + 4);
  return point_y - AREA_POINT_HALF_HEIGHT <= y && y < point_y + AREA_POINT_HALF_HEIGHT;
}
// The horizontal distance from the position at `at` (x, height, z) to the point's centre, the
// single-precision square root of the two squares.
inline f32 area_point_distance(u32 point, u32 at) {
  const f32 dx = psp_load_float(at) - psp_load_float(point + AREA_POINT_POSITION);
  const f32 dz = psp_load_float(at + 8) - psp_load_float(point + AREA_POINT_POSITION + 8);
  return vec::fsqrt(dx * dx + dz * dz);
}

}  // namespace game::game_task
