// AreaAnimatedSheet: the kind-24 area record. One mesh group of the area's model at a fixed
// place and scale, drawn without depth writes, animated by its options: a texture offset through
// the cells of a 4x4 grid, a flip between two halves, a flickering opacity under an alpha test,
// and a turn along the horizontal line from the camera.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 ANIMATED_SHEET_FRAME = 56;    // s16 grid cell or flip counter
constexpr u32 ANIMATED_SHEET_OPACITY = 58;  // u8

// State-handler constants (game data).
constexpr u32 ANIMATED_SHEET_LAYER = 7;

// Its creation record (game data).
constexpr u32 ANIMATED_SHEET_OPTIONS = 0;    // u16, the bits below
constexpr u32 ANIMATED_SHEET_GROUP = 2;      // u16; its low byte is the part drawn
constexpr u32 ANIMATED_SHEET_SCALE = 16;     // 3 x f32
constexpr u32 ANIMATED_SHEET_POSITION = 32;  // 3 x f32

constexpr u32 ANIMATED_SHEET_GRID = 0x1;
constexpr u32 ANIMATED_SHEET_FLICKER = 0x2;
constexpr u32 ANIMATED_SHEET_FACE_CAMERA = 0x4;
constexpr u32 ANIMATED_SHEET_FLIP = 0x8;
