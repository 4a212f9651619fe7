// AreaFlappingFlyer: the kind-26 area record. Two mirrored mesh groups of the area's model fly as
// one through a box: rolled the same angle in opposite senses, the roll swinging from side to
// side in short strokes that lift the flyer when they turn it down, sinking more the larger the
// roll, with a wandering speed and drift and bouts of turning; it arms its next state when it
// leaves the box.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_flapping_flyer.h"
#include "game_records/game_sub/area_flapping_flyer_placement.h"
