// AreaSunFlare: the kind-1 area record, a camera-facing model part with a fade level and an
// optional scrolling texture.
#pragma once

#include "host/core/types.h"

#include "game/eboot/stage_support/area_record.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SUN_FLARE_FLAGS = AREA_RECORD_LEAF_WORD;  // bit 0 fixed-colour fade, bit 1 no preset

// The flare's behaviour fields past the family's.
constexpr u32 SUN_FLARE_COUNTER = 56;   // u16, modulo the placement's period
constexpr u32 SUN_FLARE_FADE = 60;      // f32, 0 to the placement's maximum
constexpr u32 SUN_FLARE_POSITION = 64;  // 3 x f32 the draw position
