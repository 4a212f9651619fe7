// AreaMeshGrid: the kind-17 area record. Mesh groups of the area's model stand on a regular grid
// in the ground plane, one group (or none) per cell by a table of its grid record, each cell
// optionally turned about the vertical axis; only cells the camera can see within the draw
// distance are drawn, and the record sorts by the local player's ground position.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_mesh_grid.h"
