// AreaCirclingFlyer: the kind-9 area record. One part of the area's model flies along a
// horizontal circle whose centre, radius, start angle and direction are drawn at its start,
// covering 33 units of arc a frame, yawed along the tangent and banked 10 degrees into the turn.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_circling_flyer.h"
#include "game_records/game_sub/area_circling_flyer_placement.h"
