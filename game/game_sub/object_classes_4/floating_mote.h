// AreaFloatingMote: the kind-33 area record. A camera-facing billboard of one mesh group of the
// area's model: it appears at a base point (or at random in a box around it), pulses with a
// 32-frame rhythm while it drifts diagonally, lives 300 to 480 frames, fades out over 10 and then
// starts again elsewhere or ends its record.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_floating_mote.h"
