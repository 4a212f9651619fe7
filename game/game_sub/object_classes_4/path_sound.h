// AreaPathSound: the kind-12 area record. It plays one sound of the area again and again at a
// fixed interval, for a set number of frames or endlessly, at a position that can follow the
// camera along a path of three points. It draws nothing.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_path_sound.h"
