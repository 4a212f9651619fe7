// GatherPoint: the 24-byte records of an area's gathering-point list (the list the play state
// gives for an area number), ended by a record whose x is -1.0. Main thread only, while the task
// overlay is loaded.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/gather_point.h"

namespace game::game_task {

constexpr f32 GATHER_POINTS_END = -1.0f;

}  // namespace game::game_task
