// AreaRandomScrollPart: the kind-2 area record. It pauses for a random number of frames, then
// shows a randomly chosen variant part for a timed pass with its texture's v offset running up.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_random_scroll_part.h"
