// AreaScrollPart: the kind-0 area record, a model part drawn at its placement with a texture that
// scrolls in u and v; and its placement record (game data).
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_scroll_part.h"
#include "game_records/game_sub/area_scroll_part_placement.h"
