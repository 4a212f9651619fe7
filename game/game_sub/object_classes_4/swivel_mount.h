// AreaSwivelMount: the kind-30 area record. A two-part fixture of the area's model at a point:
// the lower part turns about the vertical axis, the upper part (100 up, 75 forward) also tips.
// While a player in one of two motions past its 66th frame stands within 200 units, both follow
// the player's yaw and the upper part the player's lean, with a sound for each change; otherwise
// it rests.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_swivel_mount.h"
#include "game_records/game_sub/area_swivel_mount_placement.h"
