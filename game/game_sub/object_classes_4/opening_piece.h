// AreaOpeningPiece: the kind-11 area record. One part of the area's model stays closed until
// bit 0 of the GameState's byte 1049 is set, then opens once: a nearby actor may play two sounds
// and three effects are spawned, it rises and tilts over five frames and settles open, drawn with
// its open part. Set already at the start, it starts open.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 OPENING_PIECE_PHASE = 56;     // byte: 0 closed, 1 opening, 2 open
constexpr u32 OPENING_PIECE_FRAMES = 58;    // s16 frames spent opening
constexpr u32 OPENING_PIECE_DRAWN = 60;     // s16 part drawn, -1 none
constexpr u32 OPENING_PIECE_TILT = 64;      // f32 about the part's x axis, radians
constexpr u32 OPENING_PIECE_POSITION = 80;  // 4 x f32

constexpr u32 OPENING_PIECE_CLOSED = 0;
constexpr u32 OPENING_PIECE_OPENING = 1;
constexpr u32 OPENING_PIECE_OPEN = 2;

// State-handler constants (game data).
constexpr u32 OPENING_PIECE_LAYER = 5;

// Its creation record (game data).
constexpr u32 OPENING_PIECE_CLOSED_PART = 0;      // s16
constexpr u32 OPENING_PIECE_OPEN_PART = 2;        // s16
constexpr u32 OPENING_PIECE_EFFECTS = 4;          // byte, 1: the opening sounds and spawns
constexpr u32 OPENING_PIECE_YAW = 8;              // f32 radians, fixed
constexpr u32 OPENING_PIECE_RISE = 12;            // f32 added to y over the opening
constexpr u32 OPENING_PIECE_OPEN_TILT = 16;       // f32 radians
constexpr u32 OPENING_PIECE_CLOSED_POSITION = 32; // 4 x f32
constexpr u32 OPENING_PIECE_OPEN_POSITION = 48;   // 4 x f32
constexpr u32 OPENING_PIECE_SOUND_POINTS = 64;    // u32, two 16-byte positions
constexpr u32 OPENING_PIECE_EFFECT_POINTS = 68;   // u32, three 16-byte positions

// The actor kinds that play its sounds, and the sounds.
constexpr u32 OPENING_PIECE_ACTOR_KIND_A = 7;
constexpr u32 OPENING_PIECE_ACTOR_KIND_B = 50;
constexpr u32 OPENING_PIECE_SOUND_FIRST = 26;
constexpr u32 OPENING_PIECE_SOUND_SECOND = 27;
