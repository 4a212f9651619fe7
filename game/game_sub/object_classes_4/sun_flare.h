// AreaSunFlare: the kind-1 area record, a camera-facing model part with a fade level and an
// optional scrolling texture.
#pragma once

#include "host/core/types.h"

#include "game/eboot/stage_support/area_record.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_sun_flare.h"

