// AreaScrollingMeshSet: the kind-45 area record. It draws one mesh group of the area's model at
// every point of its creation record's list that the camera can see, with the texture's v
// offset running back through a 64-update cycle.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_scrolling_mesh_set.h"
#include "game_records/game_sub/area_scrolling_mesh_set_placement.h"
