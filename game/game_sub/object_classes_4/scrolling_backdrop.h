// AreaScrollingBackdrop: the kind-47 area record. It draws one mesh group of an area model in
// place with a scrolling texture (sideways over 256 updates or down over 30, by its creation
// flags); its sort point follows the local player or lies far along the camera's view.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_scrolling_backdrop.h"
#include "game_records/game_sub/area_scrolling_backdrop_placement.h"
