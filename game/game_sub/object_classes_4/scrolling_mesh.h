// AreaScrollingMesh: the kind-18 area record. It draws one mesh group of the area's model at the
// point of its creation record with a tiny random tilt about each axis, drawn at every start,
// and its texture scrolling sideways once per period.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_scrolling_mesh.h"
#include "game_records/game_sub/area_scrolling_mesh_placement.h"
