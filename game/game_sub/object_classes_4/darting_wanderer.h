// AreaDartingWanderer: the kind-35 area record. One part of the area's model roams a box: from a
// random start point and heading it darts forward (speed up, hold, brake, cruise), turns and
// rises or sinks in timed spells, drawn turned to its heading at twice its size; outside the box
// it arms its next state.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_darting_wanderer.h"
#include "game_records/game_sub/area_darting_wanderer_placement.h"
