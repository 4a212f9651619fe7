// The fields of game_sub's ManagedObject and ObjectManager that the task's own managed-object
// classes (its effect emitters and the owner model overlay) use. Byte offsets.
#pragma once

#include "game/game_task/task_core/task_mode.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"

