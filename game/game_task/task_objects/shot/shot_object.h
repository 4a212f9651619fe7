// ShotTaskObject: the 320-byte task object of one shot (class code 6); its own fields are in the
// record table. Here: the shot's names for bytes its TaskObject base leaves to the class, and the
// kind records in the overlay's data.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/shot_task_object.h"

constexpr u32 SHOT_PREVIOUS_POSITION = TASK_OBJECT_SECOND_POSITION;  // 4 x f32
constexpr u32 SHOT_HIT_COUNT = TASK_OBJECT_STATE_BYTE2;              // u8
constexpr u32 SHOT_FLIGHT_PHASE = TASK_OBJECT_STATE_BYTE3;  // u8: 0 normal, 254 ricochet, 255 reflected
constexpr u32 SHOT_FLIPBOOK_ROLL = TASK_OBJECT_ANGLE_Z;

// The kind record of a shot.
inline u32 shot_kind_record(u32 shot) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * psp_load_u8(shot + TASK_OBJECT_KIND); }

