// The fields of game_sub's ManagedObject and ObjectManager that the task's own managed-object
// classes (its effect emitters and the owner model overlay) use. Byte offsets.
#pragma once

#include "game/game_task/task_core/task_mode.h"

constexpr u32 MANAGED_OBJECT_VTABLE = 0;
constexpr u32 MANAGED_OBJECT_PREV = 4;      // u32 older neighbour in the manager's list
constexpr u32 MANAGED_OBJECT_NEXT = 8;      // u32 newer neighbour
constexpr u32 MANAGED_OBJECT_OWNER = 12;    // u32 owner (a GameActor)
constexpr u32 MANAGED_OBJECT_POSITION = 16;  // 4 x f32
constexpr u32 MANAGED_OBJECT_ID = 32;       // u32 class code << 24 | serial
constexpr u32 MANAGED_OBJECT_VARIANT = 36;  // u8
constexpr u32 MANAGED_OBJECT_TABLE_A = 44;  // u32 resource tables handed on to each piece
constexpr u32 MANAGED_OBJECT_TABLE_B = 48;
constexpr u32 MANAGED_OBJECT_TABLE_C = 52;
constexpr u32 MANAGED_OBJECT_FRAME = 56;    // s16 running frame counter
constexpr u32 MANAGED_OBJECT_COUNT = 58;    // s16 pieces counted
constexpr u32 MANAGED_OBJECT_SLOTS_HELD = 65;  // u8
constexpr u32 MANAGED_OBJECT_SLOT = 68;        // u32 the ManagedSlot held
constexpr u32 MANAGED_OBJECT_FLAGS = 72;       // u32 (MANAGED_OBJECT_FLAG_*)
constexpr u32 MANAGED_OBJECT_HANDLER = 76;     // 12-byte MemberFunctionPointer
constexpr u32 MANAGED_OBJECT_FIELDS = 96;      // the classes' own fields start here

constexpr u32 MANAGED_OBJECT_FLAG_ALIVE = 0x1;
constexpr u32 MANAGED_OBJECT_FLAG_HOLD = 0x2;   // set and cleared by the owner's side
constexpr u32 MANAGED_OBJECT_FLAG_DRAWN = 0x10;

constexpr u32 MANAGED_OBJECT_VT_START_HOOK = 32;

constexpr u32 MANAGED_SLOT_POSITION = 16;  // 4 x f32, the point the render list sorts by

constexpr u32 OBJECT_MANAGER_TAIL = 0x19030;   // u32 newest object of the list
constexpr u32 OBJECT_MANAGER_COUNT = 0x19034;  // u32 objects in the list
constexpr u32 OBJECT_MANAGER_TABLES_A = 0x19040;
constexpr u32 OBJECT_MANAGER_TABLES_B = 0x19460;
