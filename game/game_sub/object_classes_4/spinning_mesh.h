// AreaSpinningMesh: the kind-16 area record. It draws one mesh group of the area's model at the
// point of its creation record, scaled evenly and turning backwards about the vertical axis once
// per period; each start draws a new period of 200 to 327 frames.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_spinning_mesh.h"
#include "game_records/game_sub/area_spinning_mesh_placement.h"
