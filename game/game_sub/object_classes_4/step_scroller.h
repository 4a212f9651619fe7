// AreaStepScroller: the kind-44 area record. It draws part 10 of the area's model at a world
// point turned to a random heading, its texture sliding down the part; every 51 frames the
// slide restarts and the part jumps 330 units ahead. Leaving a fixed rectangle of the world
// switches its state.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_step_scroller.h"
