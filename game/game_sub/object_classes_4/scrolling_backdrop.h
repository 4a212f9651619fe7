// AreaScrollingBackdrop: the kind-47 area record. It draws one mesh group of an area model in
// place with a scrolling texture (sideways over 256 updates or down over 30, by its creation
// flags); its sort point follows the local player or lies far along the camera's view.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SCROLLING_BACKDROP_COUNTER = 56;     // u16 updates since the start
constexpr u32 SCROLLING_BACKDROP_SORT_POINT = 64;  // 4 x f32

// State-handler constants (game data).
constexpr u32 SCROLLING_BACKDROP_LAYER = 6;

// Its creation record (game data).
constexpr u32 SCROLLING_BACKDROP_FLAGS = 0;  // u16, the bits below
constexpr u32 SCROLLING_BACKDROP_PART = 2;   // u8 the part drawn
constexpr u32 SCROLLING_BACKDROP_FOLLOW_PLAYER = 1;
constexpr u32 SCROLLING_BACKDROP_FAR_AHEAD = 2;  // only without FOLLOW_PLAYER
constexpr u32 SCROLLING_BACKDROP_SCROLL_U = 4;
constexpr u32 SCROLLING_BACKDROP_SCROLL_V = 8;   // only without SCROLL_U
