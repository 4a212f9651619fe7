// AreaPathSound: the kind-12 area record. It plays one sound of the area again and again at a
// fixed interval, for a set number of frames or endlessly, at a position that can follow the
// camera along a path of three points. It draws nothing.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 PATH_SOUND_OPTIONS = 40;    // u32, the bits below
constexpr u32 PATH_SOUND_POSITION = 64;   // 4 x f32
constexpr u32 PATH_SOUND_PATH = 80;       // u32, three 16-byte points
constexpr u32 PATH_SOUND_BANK = 84;       // u32
constexpr u32 PATH_SOUND_ID = 88;         // u32
constexpr u32 PATH_SOUND_PARAMETER = 92;  // u32 sent with every request
constexpr u32 PATH_SOUND_VOICE_A = 96;    // u32 voice key
constexpr u32 PATH_SOUND_VOICE_B = 100;   // u32 voice key; the area sound slot for sound 16
constexpr u32 PATH_SOUND_INTERVAL = 104;  // u16 frames between plays
constexpr u32 PATH_SOUND_LIFETIME = 106;  // u16 frames, 0 endless
constexpr u32 PATH_SOUND_COUNTDOWN = 108; // u16 to the next play
constexpr u32 PATH_SOUND_REMAINING = 110; // u16 lifetime left

constexpr u32 PATH_SOUND_JITTER = 0x1;       // each interval gains a roll of -16..+15 frames
constexpr u32 PATH_SOUND_FOLLOWS_PATH = 0x2; // each play moves the position level with the camera

// Sound ids with their own requests: 16 through the area's sound slot, 72 refreshed between
// its plays.
constexpr u32 PATH_SOUND_SLOT_ID = 16;
constexpr u32 PATH_SOUND_HELD_ID = 72;

// State-handler constants (game data).
