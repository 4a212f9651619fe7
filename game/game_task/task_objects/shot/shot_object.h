// ShotTaskObject: the 320-byte task object of one shot (class code 6); its own fields are in the
// record table. Here: the kind records in the overlay's data.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/shot_task_object.h"

// The kind record of a shot.
inline u32 shot_kind_record(u32 shot) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * psp_load_u8(shot + TASK_OBJECT_KIND); }

