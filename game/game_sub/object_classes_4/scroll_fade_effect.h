// AreaScrollFadeEffect: the kind-29 area record. A one-shot effect: one mesh group of the area's
// model at a point, turned by a yaw in degrees, shown for 20 frames with its texture sliding and
// its opacity falling, drawn without depth writes; then it clears its alive bit.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SCROLL_FADE_POSITION = 64;  // 4 x f32, from the creator
constexpr u32 SCROLL_FADE_PART = 80;      // u16 mesh group; its low byte is the part drawn
constexpr u32 SCROLL_FADE_FRAME = 82;     // s16 frames since the start
constexpr u32 SCROLL_FADE_YAW = 84;       // u16 whole degrees
constexpr u32 SCROLL_FADE_SLIDE = 88;     // f32 texture v offset

// State-handler constants (game data).
constexpr u32 SCROLL_FADE_LAYER = 7;
