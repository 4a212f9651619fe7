// AreaFadingSpots: the kind-14 area record. One mesh group of the area's model shows at two
// spots at a time, each at a random point of its creation record's table: it fades in, stays,
// fades out and moves to another point with a new random duration, drifting along x or z while
// it shows when its options say so.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_fading_spots.h"
#include "game_records/game_sub/fading_spot.h"
#include "game_records/game_sub/area_fading_spots_placement.h"
