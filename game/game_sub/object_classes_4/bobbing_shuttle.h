// AreaBobbingShuttle: the kind-23 area record. One model of the area shuttles between the two
// points of its creation record: each run starts at one, faces the other and travels 10 units an
// update toward it, bobbing on a sine of random amplitude and period while its mesh group cycles
// through four; within 100 units of the far point it arms its next state, and the next start
// turns it back.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_bobbing_shuttle.h"
#include "game_records/game_sub/area_bobbing_shuttle_placement.h"
