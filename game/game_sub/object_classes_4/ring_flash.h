// AreaRingFlash: the kind-22 area record. After a random pause it shows a short flash far out in
// the area: one of its looks, at a random point of a ring of radius 21,700 around the map point
// (10,000, 10,000), seven updates long as a camera-facing part turned in the view plane, its part
// switching after two updates and fading out over its last three.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_ring_flash.h"
