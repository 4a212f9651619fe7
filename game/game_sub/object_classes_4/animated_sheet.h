// AreaAnimatedSheet: the kind-24 area record. One mesh group of the area's model at a fixed
// place and scale, drawn without depth writes, animated by its options: a texture offset through
// the cells of a 4x4 grid, a flip between two halves, a flickering opacity under an alpha test,
// and a turn along the horizontal line from the camera.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_animated_sheet.h"
#include "game_records/game_sub/area_animated_sheet_placement.h"
