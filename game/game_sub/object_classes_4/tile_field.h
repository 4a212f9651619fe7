// AreaTileField: the kind-8 area record, a grid of area-model tiles around the local player
// with animated texture offsets; and its placement record (game data).
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_tile_field.h"
#include "game_records/game_sub/area_tile_field_placement.h"
