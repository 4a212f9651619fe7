// AreaCyclicSpawner: the kind-28 area record. Every 300 frames, in the window a game clock
// allows, it takes the clock's point of its creation record's list and there either plays a
// 16-frame camera-facing sprite of random size or creates a class-0x29 object and a task object,
// as its mode says.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_cyclic_spawner.h"
#include "game_records/game_sub/area_cyclic_spawner_placement.h"
