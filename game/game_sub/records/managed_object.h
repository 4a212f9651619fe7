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
