// AreaScrollFadeEffect: the kind-29 area record. A one-shot effect: one mesh group of the area's
// model at a point, turned by a yaw in degrees, shown for 20 frames with its texture sliding and
// its opacity falling, drawn without depth writes; then it clears its alive bit.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_scroll_fade_effect.h"
