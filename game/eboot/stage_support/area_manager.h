// AreaManager: the one static object of the main executable that runs the loaded area, reached
// through the guest word AREA_MANAGER_PTR (read anew at every use). Every area routine takes it
// in a0. Only the fields the area code reads or writes are named.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/area_sound_entry.h"
#include "game_records/eboot/stage_descriptor.h"

// The id-list table of the resident sub-overlay: 8-byte entries {s32 count, u32 u16 array}.
constexpr u32 AREA_ID_LIST_COUNT = 0;
constexpr u32 AREA_ID_LIST_IDS = 4;

// The resident sub-overlay's collision map.

// AreaPackage: u32 count at +0, then {u32 offset of part i from the package, u32} per part.
constexpr u32 AREA_PACKAGE_MAIN_MODEL = 0;
constexpr u32 AREA_PACKAGE_SET = 1;
constexpr u32 AREA_PACKAGE_SECOND_MODEL = 2;
constexpr u32 AREA_PACKAGE_OBJECT_DATA = 3;
constexpr u32 AREA_PACKAGE_CAMERA = 4;
constexpr u32 AREA_PACKAGE_COLLISION = 5;

// Model data block fields the set-up reads.
constexpr u32 MODEL_DATA_WORK8_COUNT = 28;  // u16, 8-byte work entries
constexpr u32 MODEL_SET_DATA_COUNT = 8;     // u32 of a set data record, its 32-byte entries

// AreaZone, 52 bytes each, consecutive in the area object's zone table.
constexpr u32 AREA_ZONE_SIZE = 52;
constexpr u32 AREA_ZONE_ID = 0;           // u16
constexpr u32 AREA_ZONE_SHAPE = 2;        // s16: 0 circle, 1 strip
constexpr u32 AREA_ZONE_X = 4;            // f32, the centre or the strip's start
constexpr u32 AREA_ZONE_Y = 8;            // f32, the floor
constexpr u32 AREA_ZONE_Z = 12;           // f32
constexpr u32 AREA_ZONE_RADIUS = 16;      // f32, the radius or the strip's half width
constexpr u32 AREA_ZONE_HEIGHT = 20;      // f32 above the floor
constexpr u32 AREA_ZONE_END_X = 24;       // f32, the strip's end
constexpr u32 AREA_ZONE_END_Y = 28;       // f32
constexpr u32 AREA_ZONE_END_Z = 32;       // f32
constexpr u32 AREA_ZONE_CIRCLE = 0;
constexpr u32 AREA_ZONE_STRIP = 1;
