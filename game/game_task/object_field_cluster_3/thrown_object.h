// ThrownObject: the task object of class code 51 that a character sends off from one of its
// joints; the fields of its methods beyond the TaskObjectBase (game/game_task/task_objects/
// task_object.h). Guest memory only; game thread.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/thrown_object.h"

namespace game::game_task {

// The draw point of a TaskSlot (its floats +32..+40), copied from the object every frame.
constexpr u32 TASK_SLOT_POINT = 32;

}  // namespace game::game_task
