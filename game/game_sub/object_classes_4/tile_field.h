// AreaTileField: the kind-8 area record, a grid of area-model tiles around the local player
// with animated texture offsets; and its placement record (game data).
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 TILE_FIELD_FOLLOW = 64;   // 4 x f32: the player's x, 0, the player's z, 0
constexpr u32 TILE_FIELD_FRAMES = 80;   // u16 frame counter

// State-handler constants (game data).

// Its placement record.
constexpr u32 TILE_PLACEMENT_FLAGS = 0;  // u16, the bits below
constexpr u32 TILE_PLACEMENT_FLAT = 0x01;  // depth writes off, layer 4 (else 5)
constexpr u32 TILE_FIELD_LAYER_FLAT = 4;
constexpr u32 TILE_FIELD_LAYER = 5;
constexpr u32 TILE_PLACEMENT_FIXED_GRID = 0x02;  // the grid starts at the origin
constexpr u32 TILE_PLACEMENT_DEPTH_CULL = 0x04;  // tiles outside the camera's depth range skipped
constexpr u32 TILE_PLACEMENT_V_SCROLL = 0x08;    // V scrolls a 60th a frame, U stays 0
constexpr u32 TILE_PLACEMENT_OVERLAP = 0x10;     // tiles drawn 1.0005 times larger
constexpr u32 TILE_PLACEMENT_BASE_PART = 2;   // s16 mesh group of layer 0
constexpr u32 TILE_PLACEMENT_LAYERS = 4;      // s16
constexpr u32 TILE_PLACEMENT_ROWS = 6;        // s16
constexpr u32 TILE_PLACEMENT_COLUMNS = 8;     // s16
constexpr u32 TILE_PLACEMENT_TILE_X = 12;     // f32 tile size along x
constexpr u32 TILE_PLACEMENT_TILE_Z = 16;     // f32 tile size along z
constexpr u32 TILE_PLACEMENT_HEIGHT = 20;     // f32 y of the tiles
constexpr u32 TILE_PLACEMENT_TILE_MAP = 24;   // u32 u16 part per tile index, 0 none
