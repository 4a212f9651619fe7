// AreaViewSweep: the kind-15 area record. Now and then (1,200 frames after a start, later 1,200
// to 2,223 frames apart) one mesh group of the area's model stands 40 units in front of the
// camera for 256 frames, drawn over everything with a 50-degree projection of its own while its
// texture sweeps down.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 VIEW_SWEEP_PHASE = 56;     // byte: 0 waiting, 1 active
constexpr u32 VIEW_SWEEP_COUNTER = 58;   // u16 frames of the phase
constexpr u32 VIEW_SWEEP_WAIT = 60;      // u16 frames the wait lasts
constexpr u32 VIEW_SWEEP_OPACITY = 64;   // f32, 0 after the start, 1 once active
constexpr u32 VIEW_SWEEP_POSITION = 80;  // 4 x f32

constexpr u32 VIEW_SWEEP_WAITING = 0;
constexpr u32 VIEW_SWEEP_ACTIVE = 1;

// State-handler constants (game data).
constexpr u32 VIEW_SWEEP_LAYER = 8;

// Its creation record (game data).
constexpr u32 VIEW_SWEEP_GROUP = 0;  // u16 mesh group; its low byte is the part drawn
