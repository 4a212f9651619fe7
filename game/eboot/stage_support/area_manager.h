// AreaManager: the one static object of the main executable that runs the loaded area, reached
// through the guest word AREA_MANAGER_PTR (read anew at every use). Every area routine takes it
// in a0. Only the fields the area code reads or writes are named.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_id_list.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/area_sound_entry.h"
#include "game_records/eboot/area_zone.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/eboot/area_set_data.h"

// The resident sub-overlay's collision map.

// AreaPackage: u32 count at +0, then {u32 offset of part i from the package, u32} per part.
constexpr u32 AREA_PACKAGE_MAIN_MODEL = 0;
constexpr u32 AREA_PACKAGE_SET = 1;
constexpr u32 AREA_PACKAGE_SECOND_MODEL = 2;
constexpr u32 AREA_PACKAGE_OBJECT_DATA = 3;
constexpr u32 AREA_PACKAGE_CAMERA = 4;
constexpr u32 AREA_PACKAGE_COLLISION = 5;

// The set data of an area package is an AreaSetData.
