// PathMotionState: the task overlay's one keyframed path in progress (so at most one path runs at
// a time), at a fixed guest address in its data, and the keys (PathMotionKey) of the paths in the
// overlay's path table. Times in the state are half the keys' times.
#pragma once

#include "host/core/types.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/path_motion_key.h"
#include "game_records/game_task/path_motion_state.h"


