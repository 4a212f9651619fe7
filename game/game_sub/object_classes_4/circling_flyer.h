// AreaCirclingFlyer: the kind-9 area record. One part of the area's model flies along a
// horizontal circle whose centre, radius, start angle and direction are drawn at its start,
// covering 33 units of arc a frame, yawed along the tangent and banked 10 degrees into the turn.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CIRCLING_FLYER_DIRECTION = 56;  // byte: 0 the angle grows, 1 it shrinks
constexpr u32 CIRCLING_FLYER_ANGLE = 58;      // u16 on the circle, 65,536 a turn
constexpr u32 CIRCLING_FLYER_STEP = 60;       // s16 angle step a frame
constexpr u32 CIRCLING_FLYER_POSITION = 64;   // 4 x f32, w copied from the centre's fourth word
constexpr u32 CIRCLING_FLYER_CENTRE = 80;     // 4 x f32
constexpr u32 CIRCLING_FLYER_OFFSET = 96;     // 4 x f32 from the centre before turning: (0, 0, R, 0)

// State-handler constants (game data).
constexpr u32 CIRCLING_FLYER_LAYER = 5;

// Its creation record (game data).
constexpr u32 CIRCLING_FLYER_PART = 0;          // u8 part of the area model
constexpr u32 CIRCLING_FLYER_RADIUS_RANGE = 2;  // u16, the radius adds a roll below it
constexpr u32 CIRCLING_FLYER_RADIUS = 4;        // f32 base radius
constexpr u32 CIRCLING_FLYER_SCALE = 8;         // f32 even scale of the part
constexpr u32 CIRCLING_FLYER_BASE_CENTRE = 16;  // 3 x f32; also the point it is depth-sorted by
constexpr u32 CIRCLING_FLYER_CENTRE_RANGE = 32; // 3 x f32, each truncated to an unsigned range
