// AreaMeshGrid: the kind-17 area record. Mesh groups of the area's model stand on a regular grid
// in the ground plane, one group (or none) per cell by a table of its grid record, each cell
// optionally turned about the vertical axis; only cells the camera can see within the draw
// distance are drawn, and the record sorts by the local player's ground position.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 MESH_GRID_CREATOR_WORD = 40;  // u32 the creator's first argument, kept
constexpr u32 MESH_GRID_SORT_POINT = 64;    // 3 x f32: the player's x, 0, the player's z

// State-handler constants (game data).
constexpr u32 MESH_GRID_LAYER = 6;

// Its grid record (game data).
constexpr u32 MESH_GRID_X0 = 0;          // f32 x of column 0
constexpr u32 MESH_GRID_Z0 = 4;          // f32 z of row 0
constexpr u32 MESH_GRID_X_STEP = 8;      // f32
constexpr u32 MESH_GRID_Z_STEP = 12;     // f32
constexpr u32 MESH_GRID_RADIUS = 16;     // f32 a cell's bounding radius
constexpr u32 MESH_GRID_DISTANCE = 20;   // f32 draw distance
constexpr u32 MESH_GRID_COLUMNS = 24;    // s16
constexpr u32 MESH_GRID_ROWS = 26;       // s16
constexpr u32 MESH_GRID_CELLS = 28;      // u32, a byte a cell row after row: 255 empty, else the group
constexpr u32 MESH_GRID_TURNS = 32;      // u32, a u16 turn a cell, or 0

constexpr u32 MESH_GRID_EMPTY = 255;
