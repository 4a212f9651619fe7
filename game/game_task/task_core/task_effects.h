// The fields of game_sub's ManagedObject and ObjectManager that the task's own managed-object
// classes (its effect emitters and the owner model overlay) use. Byte offsets.
#pragma once

#include "game/game_task/task_core/task_mode.h"
#include "game_records/game_sub/managed_object.h"

constexpr u32 MANAGED_SLOT_POSITION = 16;  // 4 x f32, the point the render list sorts by

constexpr u32 OBJECT_MANAGER_TAIL = 0x19030;   // u32 newest object of the list
constexpr u32 OBJECT_MANAGER_COUNT = 0x19034;  // u32 objects in the list
constexpr u32 OBJECT_MANAGER_TABLES_A = 0x19040;
constexpr u32 OBJECT_MANAGER_TABLES_B = 0x19460;
