// AreaViewOverlay: the kind-32 area record. One mesh group of the area's model as a sheet 40
// units in front of the camera with a 50-degree projection of its own and a texture scrolling
// sideways; it fades in while the camera stands within a radius of a point, and outside by the
// angle between the view and the direction to that point.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_view_overlay.h"
#include "game_records/game_sub/area_view_overlay_placement.h"
