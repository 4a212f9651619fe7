// AreaSunFlare: the kind-1 area record, a camera-facing model part with a fade level and an
// optional scrolling texture.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_sun_flare.h"
