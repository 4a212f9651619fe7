// AreaConfigurablePart: the kind-7 area record, set up wholly from its creator's arguments; its
// flags choose spinning, texture scrolling or cells, camera facing, opacity and depth writes.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CONFIGURABLE_PART_FLAGS = 40;        // u32, the bits below
constexpr u32 CONFIGURABLE_PART_LAYER = 52;        // u8 render layer
constexpr u32 CONFIGURABLE_PART_U_PERIOD = 54;     // u16 frames
constexpr u32 CONFIGURABLE_PART_V_PERIOD = 56;     // u16 frames
constexpr u32 CONFIGURABLE_PART_SPIN_PERIOD = 58;  // u16 frames a turn
constexpr u32 CONFIGURABLE_PART_MESH_GROUP = 60;   // u16, its low byte the part drawn
constexpr u32 CONFIGURABLE_PART_OPACITY_TABLE = 64;  // u32, opacity targets by area phase
constexpr u32 CONFIGURABLE_PART_POSITION = 68;     // u32, three f32 of the caller's
constexpr u32 CONFIGURABLE_PART_SCALE = 72;        // u32, three f32 of the caller's, or 0
constexpr u32 CONFIGURABLE_PART_OPACITY = 76;      // u8 0..255
constexpr u32 CONFIGURABLE_PART_SPIN = 78;         // u16 counter
constexpr u32 CONFIGURABLE_PART_U_COUNTER = 80;    // u16
constexpr u32 CONFIGURABLE_PART_V_COUNTER = 82;    // u16

constexpr u32 CONFIGURABLE_OPACITY_BY_PHASE = 0x01;
constexpr u32 CONFIGURABLE_SPIN = 0x02;
constexpr u32 CONFIGURABLE_SCROLL_FORWARD = 0x04;
constexpr u32 CONFIGURABLE_SCROLL_BACKWARD = 0x08;
constexpr u32 CONFIGURABLE_CELLS = 0x10;
constexpr u32 CONFIGURABLE_FACE_CAMERA = 0x20;
constexpr u32 CONFIGURABLE_NO_DEPTH_WRITE = 0x40;
constexpr u32 CONFIGURABLE_FADE_IN = 0x80;

// State-handler constants (game data).

// The opacity's steps: the most it moves towards its target a frame, and the fade-in's end.
constexpr u32 CONFIGURABLE_OPACITY_STEP = 8;
constexpr u32 CONFIGURABLE_FADE_IN_LAST_STEP = 184;
constexpr u32 CONFIGURABLE_FADE_IN_END = 192;
