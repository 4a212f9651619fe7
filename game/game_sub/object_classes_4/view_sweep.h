// AreaViewSweep: the kind-15 area record. Now and then (1,200 frames after a start, later 1,200
// to 2,223 frames apart) one mesh group of the area's model stands 40 units in front of the
// camera for 256 frames, drawn over everything with a 50-degree projection of its own while its
// texture sweeps down.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_view_sweep.h"
#include "game_records/game_sub/area_view_sweep_placement.h"
