// ManagedObject: the base of every game_sub object (effects, props, joints); its fields are in the
// record table (game/records/game_sub.tsv, generated game_records/game_sub/managed_object.h).
// Objects sit on the manager's doubly linked list and carry their class code in the top byte of
// their id; here its flag bits.
// ObjectManager: the one manager, reached through OBJECT_MANAGER_PTR.
// ManagedSlot: a 48-byte render-queue node the manager lends to an object.
// MemberFunctionPointer: the 12-byte state-handler record at +76 and in the overlay's data.
// Only with the CPU token, like all guest memory.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

constexpr u32 MANAGED_FLAG_ALIVE = 0x01;
constexpr u32 MANAGED_FLAG_END_REQUESTED = 0x02;  // the owner is gone: stop using it
constexpr u32 MANAGED_FLAG_SUPERSEDED = 0x08;     // a newer object of the class and owner ends it
constexpr u32 MANAGED_FLAG_CLASS_04 = 0x04;       // class-defined
constexpr u32 MANAGED_FLAG_KEPT = MANAGED_FLAG_CLASS_04;  // an object the manager's clear leaves
constexpr u32 MANAGED_FLAG_DRAWN = 0x10;          // the draw walk calls virtual +20

// The default state handler that managed_object_init installs.

// ObjectManager.
// managed_slots_alloc's table choice: 1 table A, anything else table B.
constexpr u32 SLOT_TABLE_A = 1;
constexpr u32 SLOT_TABLE_B = 0;

// The base singleton: an 8-byte static object whose instance pointer is this word.
