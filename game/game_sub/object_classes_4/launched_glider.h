// AreaLaunchedGlider: the kind-25 area record. Each run launches one model of the area from a
// random point of its creation record's table along a tabled yaw with a small spread, and flies
// it through five timed phases (a climb, a slowing climb, a pitching dive, a glide, a rest of 30
// to 45 updates), its mesh group cycling through four every second update.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_launched_glider.h"
#include "game_records/game_sub/area_launched_glider_placement.h"
