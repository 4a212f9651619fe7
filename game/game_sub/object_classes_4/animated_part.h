// AreaAnimatedPart: the kind-4 area record, an area-model part that cycles through frames, may
// sway and travel, and keeps an area sound going at its position.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_animated_part.h"

// Its area sound: bank 6 of slot 0 at level 128; sound 109 (distance 6) in area 46, none in
// area 82, sound 82 (distance 25) elsewhere.
constexpr u32 ANIMATED_SOUND_BANK = 6;
constexpr u32 ANIMATED_SOUND_LEVEL = 128;
constexpr u32 ANIMATED_SOUND_AREA_NEAR = 46;
constexpr u32 ANIMATED_SOUND_NEAR = 109;
constexpr u32 ANIMATED_SOUND_NEAR_DISTANCE = 6;
constexpr u32 ANIMATED_SOUND_AREA_SILENT = 82;
constexpr u32 ANIMATED_SOUND = 82;
constexpr u32 ANIMATED_SOUND_DISTANCE = 25;
