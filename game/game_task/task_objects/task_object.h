// TaskObjectManager, TaskSlot and TaskObjectBase: the records of the game task's short-lived
// objects (attack volumes, thrown objects, shots, the monster overlays' own classes). One static
// manager owns them all: its heap, the list of live objects and 96 borrowable draw slots. Every
// task-object class starts with the TaskObjectBase fields below. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/task_slot.h"

// TaskObjectManager: its slots after the heap.
static_assert(TASK_OBJECT_MANAGER_SLOTS + TASK_SLOT_COUNT * TASK_SLOT_SIZE == TASK_OBJECT_MANAGER_SIZE);

// MemberPointerRecord: {this adjustment, table offset (negative: not virtual), routine or table
// pointer offset}; null when all three words are 0. The EBOOT's null record:

// AttackRow fields, as object offsets (the row lies at TASK_OBJECT_ROW_DELAY).
constexpr u32 ATTACK_ROW_SIZE = 24;

// Constant state records of the base (game_task data, 16 bytes apart).
constexpr u32 TASK_STATE_RECORD_STRIDE = 16;
