// AreaRandomScrollPart: the kind-2 area record. It pauses for a random number of frames, then
// shows a randomly chosen variant part for a timed pass with its texture's v offset running up.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 RANDOM_SCROLL_POSITION = 64;  // 4 x f32, cleared by the start state
constexpr u32 RANDOM_SCROLL_PAUSE = 80;     // u16 frames of the current pause
constexpr u32 RANDOM_SCROLL_COUNTER = 82;   // u16 frames into the current phase
constexpr u32 RANDOM_SCROLL_VARIANT = 84;   // s16 variant of the current pass
constexpr u32 RANDOM_SCROLL_PHASE = 86;     // s16, 0 pause, 1 pass
constexpr u32 RANDOM_SCROLL_PHASE_PAUSE = 0;
constexpr u32 RANDOM_SCROLL_PHASE_PASS = 1;

// State-handler constants (game data): the initialiser's (the start state), the one the start
// state installs and the one the queueing compares with (both the running state).
constexpr u32 RANDOM_SCROLL_LAYER = 6;

// Its placement parameters (game data).
constexpr u32 RANDOM_SCROLL_FIRST_PART = 0;    // s16 the first variant's part of the area model
constexpr u32 RANDOM_SCROLL_VARIANTS = 2;      // s16
constexpr u32 RANDOM_SCROLL_PAUSE_MIN = 4;     // u16 frames
constexpr u32 RANDOM_SCROLL_PAUSE_SPREAD = 6;  // u16, the random part is taken modulo it
constexpr u32 RANDOM_SCROLL_PASS_LENGTH = 8;   // u16 frames, also the v offset's divisor
