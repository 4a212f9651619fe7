// AreaConfigurablePart: the kind-7 area record, set up wholly from its creator's arguments; its
// flags choose spinning, texture scrolling or cells, camera facing, opacity and depth writes.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_configurable_part.h"

// The opacity's steps: the most it moves towards its target a frame, and the fade-in's end.
constexpr u32 CONFIGURABLE_OPACITY_STEP = 8;
constexpr u32 CONFIGURABLE_FADE_IN_LAST_STEP = 184;
constexpr u32 CONFIGURABLE_FADE_IN_END = 192;
