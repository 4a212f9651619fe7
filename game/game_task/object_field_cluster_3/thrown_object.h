// ThrownObject: the task object of class code 51 that a character sends off from one of its
// joints; the fields of its methods beyond the TaskObjectBase (game/game_task/task_objects/
// task_object.h). Guest memory only; game thread.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/thrown_object.h"

namespace game::game_task {

}  // namespace game::game_task
