// AreaAnimatedPart: the kind-4 area record, an area-model part that cycles through frames, may
// sway and travel, and keeps an area sound going at its position.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 ANIMATED_PART_KIND = 4;
constexpr u32 ANIMATED_PART_FLAGS = 40;        // u32, the bits below
constexpr u32 ANIMATED_PART_CYCLE = 52;        // u16 frames in the part cycle
constexpr u32 ANIMATED_PART_BASE = 54;         // u16 base part of the area model
constexpr u32 ANIMATED_PART_TRAVEL_LENGTH = 56;  // u16 frames
constexpr u32 ANIMATED_PART_START_POINT = 60;  // u32, a 16-byte quad of game data
constexpr u32 ANIMATED_PART_END_POINT = 64;    // u32, a 16-byte quad of game data
constexpr u32 ANIMATED_PART_FRAME = 68;        // s16 current frame of the cycle
constexpr u32 ANIMATED_PART_SWAY = 70;         // u16 sway phase
constexpr u32 ANIMATED_PART_TRAVEL_STEP = 72;  // u16
constexpr u32 ANIMATED_PART_POSITION = 80;     // 4 x f32
constexpr u32 ANIMATED_PART_SOUND = 96;        // u32 the started area sound, 0 = none

constexpr u32 ANIMATED_PART_TRAVELS = 0x01;
constexpr u32 ANIMATED_PART_SWAYS = 0x02;
constexpr u32 ANIMATED_PART_HIDEABLE = 0x04;  // hidden while the GameState's hide bit is set

// State-handler constants (game data).
constexpr u32 ANIMATED_PART_LAYER = 5;

// Its area sound: bank 6 of slot 0 at level 128; sound 109 (distance 6) in area 46, none in
// area 82, sound 82 (distance 25) elsewhere.
constexpr u32 ANIMATED_SOUND_BANK = 6;
constexpr u32 ANIMATED_SOUND_LEVEL = 128;
constexpr u32 ANIMATED_SOUND_AREA_NEAR = 46;
constexpr u32 ANIMATED_SOUND_NEAR = 109;
constexpr u32 ANIMATED_SOUND_NEAR_DISTANCE = 6;
constexpr u32 ANIMATED_SOUND_AREA_SILENT = 82;
constexpr u32 ANIMATED_SOUND = 82;
constexpr u32 ANIMATED_SOUND_DISTANCE = 25;
