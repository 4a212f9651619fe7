// ManagedClass04, the multi-part effect: 688 bytes, up to six 96-byte ManagedClass04Element
// records from +96; its variant byte +36 (0 to 13) picks every per-variant table and case.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CLASS04_VTABLE = 0x089BDC10;
constexpr u32 CLASS04_SIZE = 688;

constexpr u32 CLASS04_KIND = 43;           // u8 the owner's kind, or the spawner's
constexpr u32 CLASS04_AGE = 56;            // i16 frames since the setup
constexpr u32 CLASS04_LIFETIME = 58;       // i16 frames (variants 3 and 8)
constexpr u32 CLASS04_ELEMENTS = 96;       // 6 x ManagedClass04Element
constexpr u32 CLASS04_OWNER_MOTION = 672;  // u16 the owner's layer-0 motion code at spawn time
constexpr u32 CLASS04_VARIANTS = 14;       // 14 or more: every method's default path

// ManagedClass04Element.
constexpr u32 CLASS04_ELEMENT_SIZE = 96;
constexpr u32 CLASS04_ELEMENT_SLOT = 0;         // u32 ManagedSlot, 0 none
constexpr u32 CLASS04_ELEMENT_POSITION = 16;    // 4 x f32
constexpr u32 CLASS04_ELEMENT_SCALE = 32;       // 4 x f32
constexpr u32 CLASS04_ELEMENT_VELOCITY = 48;    // 3 x f32
constexpr u32 CLASS04_ELEMENT_ROLE = 64;        // i16; 255 a finished element
constexpr u32 CLASS04_ELEMENT_FRAME = 66;       // i16
constexpr u32 CLASS04_ELEMENT_ANGLES = 68;      // 3 x u16 about x, y, z
constexpr u32 CLASS04_ELEMENT_SIZE_FACTOR = 76;  // f32
constexpr u32 CLASS04_ELEMENT_DRAW_MODE = 80;   // u8: 0 layer 5 plain, else layer 7 tinted
constexpr u32 CLASS04_ELEMENT_SCATTER = 81;     // u8
constexpr u32 CLASS04_ELEMENT_ALPHA = 82;       // u8
constexpr u32 CLASS04_ELEMENT_RANDOM = 83;      // u8
constexpr u32 CLASS04_ELEMENT_LATCH = 84;       // u8

// Per-variant tables of the overlay's data.
