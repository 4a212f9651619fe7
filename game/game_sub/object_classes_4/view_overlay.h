// AreaViewOverlay: the kind-32 area record. One mesh group of the area's model as a sheet 40
// units in front of the camera with a 50-degree projection of its own and a texture scrolling
// sideways; it fades in while the camera stands within a radius of a point, and outside by the
// angle between the view and the direction to that point.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 VIEW_OVERLAY_SCROLL = 56;     // u16 frame counter
constexpr u32 VIEW_OVERLAY_OUTSIDE = 58;    // byte, 1 when the camera was outside the radius
constexpr u32 VIEW_OVERLAY_OPACITY = 60;    // f32
constexpr u32 VIEW_OVERLAY_RADIUS2 = 64;    // f32
constexpr u32 VIEW_OVERLAY_POSITION = 80;   // 4 x f32

// State-handler constants (game data).
constexpr u32 VIEW_OVERLAY_LAYER = 8;

// Its creation record (game data).
constexpr u32 VIEW_OVERLAY_GROUP = 0;         // u16; its low byte is the part drawn
constexpr u32 VIEW_OVERLAY_PERIOD = 2;        // u16 scroll frames
constexpr u32 VIEW_OVERLAY_BASE_OPACITY = 4;  // f32
constexpr u32 VIEW_OVERLAY_MAX_OPACITY = 8;   // f32
constexpr u32 VIEW_OVERLAY_RADIUS = 12;       // f32
constexpr u32 VIEW_OVERLAY_POINT = 16;        // 4 x f32
