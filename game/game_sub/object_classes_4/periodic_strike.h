// AreaPeriodicStrike: the kind-10 area record. After a random wait it shows one part of the
// area's model dropping from a fixed point for sixteen frames, with a camera effect and two
// sounds at random offsets around the local player, then waits again.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_periodic_strike.h"
#include "game_records/game_sub/area_periodic_strike_placement.h"
