// ManagedClass06, the joint-attached element effect: 496 bytes; up to six 64-byte records from
// +96 (their number the i16 at CLASS06_RECORD_COUNTS + 2 x variant) and the spawner's vector at
// +480.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CLASS06_SIZE = 496;

constexpr u32 CLASS06_LEVEL = 41;        // u8 set by the spawner
constexpr u32 CLASS06_JOINT = 42;        // u8 the owner joint followed
constexpr u32 CLASS06_STATE = 43;        // u8, 255 ending
constexpr u32 CLASS06_RECORDS = 96;
constexpr u32 CLASS06_RECORD_SIZE = 64;
constexpr u32 CLASS06_VECTOR = 480;      // 4 x f32

// ManagedClass06Record.
constexpr u32 CLASS06_RECORD_POSITION = 16;  // 4 x f32
constexpr u32 CLASS06_RECORD_SLOT = 32;      // u32 ManagedSlot or 0
constexpr u32 CLASS06_RECORD_COLOUR = 36;    // u32 ABGR
constexpr u32 CLASS06_RECORD_SCALE = 40;     // f32
constexpr u32 CLASS06_RECORD_STATE = 44;     // i16, 255 finished
constexpr u32 CLASS06_RECORD_ENDED = 255;
