// TaskObjectManager, TaskSlot and TaskObjectBase: the records of the game task's short-lived
// objects (attack volumes, thrown objects, shots, the monster overlays' own classes). One static
// manager owns them all: its heap, the list of live objects and 96 borrowable draw slots. Every
// task-object class starts with the TaskObjectBase fields below. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game/game_sub/records/managed_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

// TaskObjectManager fields.
constexpr u32 TASK_SLOT_COUNT = 96;
static_assert(TASK_OBJECT_MANAGER_SLOTS + TASK_SLOT_COUNT * 64 == TASK_OBJECT_MANAGER_SIZE);

// TaskSlot: a 64-byte draw entry with a virtual destructor over a base class with one.
constexpr u32 TASK_SLOT_SIZE = 64;
constexpr u32 TASK_SLOT_VTABLE = 0;
constexpr u32 TASK_SLOT_FLAGS = 4;   // 3 after a reset, 7 once handed out; 4 = queued mark
constexpr u32 TASK_SLOT_LINK = 8;
constexpr u32 TASK_SLOT_DEPTH = 12;
constexpr u32 TASK_SLOT_ROLE = 16;        // 0 an object's main slot, 1 its second: the pass its draw runs
constexpr u32 TASK_SLOT_POSITION = 32;    // 3 x f32: where the slot draws
constexpr u32 TASK_SLOT_TARGET = 48;       // the object the slot draws for
constexpr u32 TASK_SLOT_DRAW_RECORD = 52;  // MemberPointerRecord of the target's draw routine
constexpr u32 TASK_SLOT_RESET_FLAGS = 3;
constexpr u32 TASK_SLOT_HANDED_OUT = 4;  // ORed into the reset flags by the allocator

// MemberPointerRecord: {this adjustment, table offset (negative: not virtual), routine or table
// pointer offset}; null when all three words are 0. The EBOOT's null record:

// AttackRow fields, as object offsets (the row lies at TASK_OBJECT_ROW_DELAY).
constexpr u32 ATTACK_ROW_SIZE = 24;

// Constant state records of the base (game_task data, 16 bytes apart).
constexpr u32 TASK_STATE_RECORD_STRIDE = 16;
