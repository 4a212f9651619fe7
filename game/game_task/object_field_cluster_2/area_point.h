// The current area's points (round spots of the area): the StageDescEntry records of the
// StageDescriptor that the area object answers through its virtual operation
// AREA_OBJECT_VT_DESCRIPTOR. Main thread only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {

constexpr f32 POINT_HALF_HEIGHT = 50.0f;

// The area object: the first word of the area manager behind AREA_MANAGER_PTR.
inline u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }

// A point's vertical window [y - 50, y + 50) around its centre holds the height `y`; a NaN on
// either side fails it.
inline bool area_point_window_holds(u32 point, f32 y) {
  const f32 point_y = psp_load_float(point + STAGE_DESC_ENTRY_POSITION + 4);
  return point_y - POINT_HALF_HEIGHT <= y && y < point_y + POINT_HALF_HEIGHT;
}
// The horizontal distance from the position at `at` (x, height, z) to the point's centre, the
// single-precision square root of the two squares.
inline f32 area_point_distance(u32 point, u32 at) {
  const f32 dx = psp_load_float(at) - psp_load_float(point + STAGE_DESC_ENTRY_POSITION);
  const f32 dz = psp_load_float(at + VEC4_Z) - psp_load_float(point + STAGE_DESC_ENTRY_POSITION + 8);
  return vec::fsqrt(dx * dx + dz * dz);
}

}  // namespace game::game_task
