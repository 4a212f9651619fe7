// AreaDropSplash: the kind-27 area record. Near the camera, after a random wait, it picks a spot
// on the ground 450 to 1,473 units ahead within about 45 degrees of the view, and only inside one
// of its creation record's zones: a mesh group falls from 1,000 units above it in 30 frames,
// fading in, then a ring spreads flat from it for 60 frames, fading out.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_drop_splash.h"
#include "game_records/game_sub/area_drop_splash_placement.h"
