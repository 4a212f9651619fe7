// ManagedObject: the base of every game_sub object (effects, props, joints); its fields are in the
// record table (game/records/game_sub.tsv, generated game_records/game_sub/managed_object.h).
// Objects sit on the manager's doubly linked list and carry their class code in the top byte of
// their id; here its flag bits and virtual slots.
// ObjectManager: the one manager, reached through OBJECT_MANAGER_PTR.
// ManagedSlot: a 48-byte render-queue node the manager lends to an object.
// MemberFunctionPointer: the 12-byte state-handler record at +76 and in the overlay's data.
// Only with the CPU token, like all guest memory.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

constexpr u32 MANAGED_FLAG_ALIVE = 0x01;
constexpr u32 MANAGED_FLAG_END_REQUESTED = 0x02;  // the owner is gone: stop using it
constexpr u32 MANAGED_FLAG_SUPERSEDED = 0x08;     // a newer object of the class and owner ends it
constexpr u32 MANAGED_FLAG_CLASS_04 = 0x04;       // class-defined
constexpr u32 MANAGED_FLAG_KEPT = MANAGED_FLAG_CLASS_04;  // an object the manager's clear leaves
constexpr u32 MANAGED_FLAG_DRAWN = 0x10;          // the draw walk calls virtual +20

// Virtual slots of a ManagedObject's table.
constexpr u32 MANAGED_VIRTUAL_DESTRUCT = 8;    // (this, s16 flag) deleting destructor
constexpr u32 MANAGED_VIRTUAL_UPDATE = 12;     // (this) per frame
constexpr u32 MANAGED_VIRTUAL_DRAW_SLOT = 16;  // (this, slot) from the render pass
constexpr u32 MANAGED_VIRTUAL_DRAW = 20;       // (this) queues the visible slots
constexpr u32 MANAGED_VIRTUAL_START = 32;      // (this) the classes' start hook

// The default state handler that managed_object_init installs.

// MemberFunctionPointer: three words copied as they are, never treated as numbers.
constexpr u32 MEMBER_POINTER_ADJUST = 0;   // i32 added to the object before the call
constexpr u32 MEMBER_POINTER_VOFFSET = 4;  // i32 >= 0 virtual (its table offset), < 0 not
constexpr u32 MEMBER_POINTER_TARGET = 8;   // u32 function address, or the table pointer's offset
constexpr u32 MEMBER_POINTER_SIZE = 12;

// ObjectManager.
// managed_slots_alloc's table choice: 1 table A, anything else table B.
constexpr u32 SLOT_TABLE_A = 1;
constexpr u32 SLOT_TABLE_B = 0;

// ManagedSlot.
constexpr u32 MANAGED_SLOT_SIZE = 48;
constexpr u32 MANAGED_SLOT_VTABLE = 0;
constexpr u32 MANAGED_SLOT_FLAGS = 4;     // u32, 3 after reset
constexpr u32 MANAGED_SLOT_LINK = 8;      // u32 render-queue link
constexpr u32 MANAGED_SLOT_DEPTH = 12;    // f32 view depth
constexpr u32 MANAGED_SLOT_POSITION = 16;  // 4 x f32, queued and drawn there
constexpr u32 MANAGED_SLOT_INDEX = 32;    // u8 index within the owner's run
constexpr u32 MANAGED_SLOT_OWNER = 36;    // u32 owning ManagedObject
constexpr u32 MANAGED_SLOT_HIDDEN = 0x04;  // flags bit: not queued this frame

// The base singleton: an 8-byte static object whose instance pointer is this word.
