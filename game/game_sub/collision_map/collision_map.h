// CollisionMap: the one stage collision map (at 0x09d19780, reached through COLLISION_MAP_PTR)
// with its contact and ground grids and the scratch state of the walks run against it;
// CollisionGrid and CollisionPolygon, the attached stage data it points into.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// CollisionMap.
constexpr u32 COLLISION_MAP_CONTACT_GRID = 528;   // u32 CollisionGrid, 0 when none
constexpr u32 COLLISION_MAP_GROUND_GRID = 532;
constexpr u32 COLLISION_MAP_CONTACT_INV_X = 536;  // f32 1 / cell size, per grid and axis
constexpr u32 COLLISION_MAP_CONTACT_INV_Z = 540;
constexpr u32 COLLISION_MAP_GROUND_INV_X = 544;
constexpr u32 COLLISION_MAP_GROUND_INV_Z = 548;
constexpr u32 COLLISION_MAP_CONTACT_COUNT = 552;  // s8: contact records of the current walk
constexpr u32 COLLISION_MAP_RESOLVED_COUNT = 553; // s8
constexpr u32 COLLISION_MAP_TESTED = 556;         // 10 polygon addresses
constexpr u32 COLLISION_MAP_TESTED_COUNT = 596;
constexpr u32 COLLISION_MAP_TESTED_MAX = 10;
constexpr u32 COLLISION_MAP_CONTACT_POLYGONS = 600;  // polygon of contact record k at +4k

// CollisionGrid (8 bytes into its package entry).
constexpr u32 COLLISION_GRID_CELL_X = 0;        // u32 cell sizes, world units
constexpr u32 COLLISION_GRID_CELL_Z = 4;
constexpr u32 COLLISION_GRID_COUNT_X = 8;       // u32 cells per axis
constexpr u32 COLLISION_GRID_COUNT_Z = 12;
constexpr u32 COLLISION_GRID_CELLS = 24;        // cell table: a list address per cell, x-major
constexpr u32 COLLISION_GRID_POLYGONS = 28;
constexpr u32 COLLISION_CELL_LIST_END = 0xFFFFFFFF;

// CollisionPolygon (56 bytes).
constexpr u32 COLLISION_POLYGON_SURFACE = 0;    // u8 index into the surface attribute table
constexpr u32 COLLISION_POLYGON_V0 = 4;         // three f32 vertices at 12-byte steps
constexpr u32 COLLISION_POLYGON_V1 = 16;
constexpr u32 COLLISION_POLYGON_V2 = 28;
constexpr u32 COLLISION_POLYGON_NORMAL = 40;
constexpr u32 COLLISION_POLYGON_D = 52;         // f32: n . p + d = 0 on the plane

// The per-player contact lists at the map's start, which the collision code writes for each
// character every frame: 11 entries of 12 bytes per player index, flags 0 ending a list.
constexpr u32 COLLISION_MAP_CONTACT_LISTS = 0;
constexpr u32 COLLISION_CONTACT_LIST_SIZE = 132;
constexpr u32 COLLISION_CONTACT_ENTRY_SIZE = 12;
constexpr u32 COLLISION_CONTACT_FLAGS = 0;       // u16; 0 no entry
constexpr u32 COLLISION_CONTACT_DIRECTION = 4;   // u32 address of the direction (f32 x at +0, z at +8)
constexpr u32 COLLISION_CONTACT_FACEABLE = 0x2;  // in the flags: a contact the character may face
