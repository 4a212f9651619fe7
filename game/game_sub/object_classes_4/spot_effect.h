// AreaSpotEffect: the kind-3 area record. After a random wait it plays a short camera-facing
// animation at a random spot of its table, creating a kind-12 area record and class-0x0d
// objects there on the way.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_spot_effect.h"
#include "game_records/eboot/camera.h"
