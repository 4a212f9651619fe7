// AreaScrollLayers: the kind-13 area record. It draws up to three mesh groups of the area's
// model as translucent layers, fixed in the world or carried with the camera, each with its own
// opacity (fading in while the local player stands in a box) and texture scroll (easing toward
// a speed, or following the camera's turning and rising). The area object's variant picks the
// per-variant values.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_scroll_layers.h"
#include "game_records/game_sub/area_scroll_layers_placement.h"
#include "game_records/game_sub/area_scroll_layer_list.h"
