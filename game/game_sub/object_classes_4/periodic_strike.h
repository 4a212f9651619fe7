// AreaPeriodicStrike: the kind-10 area record. After a random wait it shows one part of the
// area's model dropping from a fixed point for sixteen frames, with a camera effect and two
// sounds at random offsets around the local player, then waits again.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 PERIODIC_STRIKE_PHASE = 56;     // byte: 0 waiting, 1 striking
constexpr u32 PERIODIC_STRIKE_COUNTER = 58;   // s16 frames left of the phase
constexpr u32 PERIODIC_STRIKE_POSITION = 64;  // 4 x f32 of the drawn part

constexpr u32 PERIODIC_STRIKE_WAITING = 0;
constexpr u32 PERIODIC_STRIKE_STRIKING = 1;

// State-handler constants (game data).
constexpr u32 PERIODIC_STRIKE_LAYER = 5;

// Its creation record (game data).
constexpr u32 PERIODIC_STRIKE_FROM = 0;      // 4 x f32; its y is also the height each wait resets to
constexpr u32 PERIODIC_STRIKE_PART = 16;     // u8 part of the area model
constexpr u32 PERIODIC_STRIKE_OFFSETS = 18;  // u16 entries of the offset table
constexpr u32 PERIODIC_STRIKE_TABLE = 20;    // u32, 16 bytes an entry: an offset from the player

// Its sounds (bank 6) and the camera effect of a strike.
constexpr u32 PERIODIC_STRIKE_SOUND_BANK = 6;
constexpr u32 PERIODIC_STRIKE_SOUND_START = 96;
constexpr u32 PERIODIC_STRIKE_SOUND_LATER = 97;
constexpr u32 PERIODIC_STRIKE_CAMERA_EFFECT = 0;
