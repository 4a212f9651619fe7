// DeployedObject: the 256-byte task object of class code 3 (a thrown object, a fused charge or a
// launched charge) and its two DrawEntryRecords; their fields are in the record table.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/deployed_object.h"
#include "game_records/game_task/draw_entry_record.h"
#include "game_records/game_task/globals.h"

// Category of each kind: a signed byte per kind in the overlay's data.
constexpr u32 DEPLOYED_FUSED = 1;
constexpr u32 DEPLOYED_LAUNCHED = 2;
