// PathMotionState: the task overlay's one keyframed path in progress (so at most one path runs at
// a time), at a fixed guest address in its data, and the keys (PathKey) of the paths in the
// overlay's path table. Times in the state are half the keys' times.
#pragma once

#include "host/core/types.h"
#include "game_records/game_task/globals.h"

constexpr u32 PATH_MOTION_STATE_SIZE = 32;
constexpr u32 PATH_MOTION_TIME = 0;             // f32 current time
constexpr u32 PATH_MOTION_END = 4;              // f32 end time of the segment
constexpr u32 PATH_MOTION_DURATION = 8;         // f32 end - start at the segment's start
constexpr u32 PATH_MOTION_KEY = 12;             // u16 the segment's first key
constexpr u32 PATH_MOTION_FINISHED = 14;        // u16 1 once the end key is reached
constexpr u32 PATH_MOTION_DELTA = 16;           // 3 x f32 second key's position - first's
constexpr u32 PATH_MOTION_KEYS = 28;            // u32 first PathKey of the path, 0 none

constexpr u32 PATH_KEY_SIZE = 16;
constexpr u32 PATH_KEY_TIME = 0;                // f32; -1.0 ends the path
constexpr u32 PATH_KEY_POSITION = 4;            // 3 x f32
