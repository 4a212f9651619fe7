// ManagedObject: the base of every game_sub object (effects, props, joints). Objects sit on the
// manager's doubly linked list and carry their class code in the top byte of their id.
// ObjectManager: the one manager, reached through OBJECT_MANAGER_PTR.
#pragma once

#include "host/core/types.h"

constexpr u32 OBJECT_MANAGER_PTR = 0x09D19760;

// ManagedObject.
constexpr u32 MANAGED_OBJECT_NEXT = 4;       // u32 guest address, next on the manager's list
constexpr u32 MANAGED_OBJECT_PREV = 8;       // u32 guest address, previous on the list
constexpr u32 MANAGED_OBJECT_OWNER = 12;     // u32 guest address of the owning entity
constexpr u32 MANAGED_OBJECT_POSITION = 16;  // 3 x f32
constexpr u32 MANAGED_OBJECT_ID = 32;        // u32: class code << 24 | serial

// ManagedObject, further fields.
constexpr u32 MANAGED_OBJECT_VARIANT = 36;      // u8, per class
constexpr u32 MANAGED_OBJECT_MODEL = 44;        // u32: model record of the bound model set
constexpr u32 MANAGED_OBJECT_THIRD = 48;        // u32: third record of the bound model set
constexpr u32 MANAGED_OBJECT_ANIMATOR = 52;     // u32: animator record of the bound model set
constexpr u32 MANAGED_OBJECT_SLOT_COUNT = 65;   // u8: ManagedSlots held
constexpr u32 MANAGED_OBJECT_FIRST_SLOT = 68;   // u32: the first of them, or 0
constexpr u32 MANAGED_OBJECT_FLAGS = 72;        // u32, MANAGED_FLAG_*
constexpr u32 MANAGED_OBJECT_HANDLER = 76;      // 12-byte MemberFunctionRecord
constexpr u32 MANAGED_FLAG_ALIVE = 0x01;
constexpr u32 MANAGED_FLAG_KEPT = 0x04;         // survives the manager's clear
constexpr u32 MANAGED_FLAG_DRAWN = 0x10;
constexpr u32 MANAGED_OBJECT_BASE_VTABLE = 0x089BDB38;
// Virtual-table entries (byte offsets) that the manager and the slots call.
constexpr u32 MANAGED_VTABLE_DESTRUCT = 8;      // (this, 1): the deleting destructor
constexpr u32 MANAGED_VTABLE_UPDATE = 12;
constexpr u32 MANAGED_VTABLE_NOTIFY = 16;       // (this, slot)
constexpr u32 MANAGED_VTABLE_DRAW = 20;

// ManagedSlot: 48 bytes, lent by the manager in runs.
constexpr u32 MANAGED_SLOT_SIZE = 48;
constexpr u32 MANAGED_SLOT_STATE = 4;           // u32, 3 after a reset
constexpr u32 MANAGED_SLOT_WORD_8 = 8;
constexpr u32 MANAGED_SLOT_WORD_12 = 12;
constexpr u32 MANAGED_SLOT_OWNER = 36;          // u32: the holding ManagedObject, or 0

// The base singleton: an 8-byte static object whose instance pointer is this word.
constexpr u32 MANAGED_BASE_SINGLETON_PTR = 0x09D1A080;
