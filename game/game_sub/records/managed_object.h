// ManagedObject: the base of every game_sub object (effects, props, joints). Objects sit on the
// manager's doubly linked list and carry their class code in the top byte of their id.
// ObjectManager: the one manager, reached through OBJECT_MANAGER_PTR.
// ManagedSlot: a 48-byte render-queue node the manager lends to an object.
// MemberFunctionPointer: the 12-byte state-handler record at +76 and in the overlay's data.
// Only with the CPU token, like all guest memory.
#pragma once

#include "host/core/types.h"

constexpr u32 OBJECT_MANAGER_PTR = 0x09D19760;

// ManagedObject.
constexpr u32 MANAGED_OBJECT_VTABLE = 0;     // u32 guest address of the class's virtual table
constexpr u32 MANAGED_OBJECT_NEXT = 4;       // u32 guest address, next on the manager's list
constexpr u32 MANAGED_OBJECT_PREV = 8;       // u32 guest address, previous on the list
constexpr u32 MANAGED_OBJECT_OWNER = 12;     // u32 guest address of the owning entity
constexpr u32 MANAGED_OBJECT_POSITION = 16;  // 3 x f32
constexpr u32 MANAGED_OBJECT_ID = 32;        // u32: class code << 24 | serial
// The walk goes from the tail along NEXT toward older objects; PREV points at the newer one.
constexpr u32 MANAGED_OBJECT_OLDER = MANAGED_OBJECT_NEXT;
constexpr u32 MANAGED_OBJECT_NEWER = MANAGED_OBJECT_PREV;
constexpr u32 MANAGED_OBJECT_POSITION_W = 28;  // the position quad's fourth word
constexpr u32 MANAGED_OBJECT_VARIANT = 36;     // u8 sub-kind chosen by the spawner's caller
constexpr u32 MANAGED_OBJECT_BYTE_41 = 41;     // u8 class-defined (a joint number, flag bits)
constexpr u32 MANAGED_OBJECT_BYTE_42 = 42;     // u8 class-defined
constexpr u32 MANAGED_OBJECT_BYTE_43 = 43;     // u8 class-defined
constexpr u32 MANAGED_OBJECT_MODEL = 44;       // u32 32-byte model handle of a manager table set
constexpr u32 MANAGED_OBJECT_DRAW_RECORD = 48;  // u32 16-byte draw record of the same set
constexpr u32 MANAGED_OBJECT_ANIMATOR = 52;     // u32 320-byte record of the same set
constexpr u32 MANAGED_OBJECT_HALF_56 = 56;      // i16 class-defined (class 0x02: its age)
constexpr u32 MANAGED_OBJECT_HALF_58 = 58;      // i16 class-defined (a lifetime, an angle, a code)
constexpr u32 MANAGED_OBJECT_SIZE = 60;         // f32 size or scale
constexpr u32 MANAGED_OBJECT_BYTE_64 = 64;      // u8 class-defined (a player number, a kind)
constexpr u32 MANAGED_OBJECT_SLOT_COUNT = 65;   // u8 number of slots held, 0 none
constexpr u32 MANAGED_OBJECT_SLOTS = 68;        // u32 first of the held slots (48 bytes apart), 0 none
constexpr u32 MANAGED_OBJECT_FLAGS = 72;        // u32 MANAGED_FLAG_*
constexpr u32 MANAGED_OBJECT_STATE = 76;        // 12-byte MemberFunctionPointer, all zero = none
constexpr u32 MANAGED_OBJECT_BASE_SIZE = 88;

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

constexpr u32 MANAGED_OBJECT_BASE_VTABLE = 0x089BDB38;
// The default state handler that managed_object_init installs.
constexpr u32 MANAGED_DEFAULT_STATE = 0x09CE54B0;

// MemberFunctionPointer: three words copied as they are, never treated as numbers.
constexpr u32 MEMBER_POINTER_ADJUST = 0;   // i32 added to the object before the call
constexpr u32 MEMBER_POINTER_VOFFSET = 4;  // i32 >= 0 virtual (its table offset), < 0 not
constexpr u32 MEMBER_POINTER_TARGET = 8;   // u32 function address, or the table pointer's offset
constexpr u32 MEMBER_POINTER_SIZE = 12;

// ObjectManager.
constexpr u32 OBJECT_MANAGER_HEAP = 0x19004;
constexpr u32 OBJECT_MANAGER_SERIAL = 0x1902C;
constexpr u32 OBJECT_MANAGER_TAIL = 0x19030;   // u32 the newest object, where walks start
constexpr u32 OBJECT_MANAGER_COUNT = 0x19034;  // u32
constexpr u32 OBJECT_MANAGER_SET1_MODELS = 0x19040;    // 3 x 32-byte model handles
constexpr u32 OBJECT_MANAGER_SET1_ANIMATORS = 0x190A0;  // 3 x 320 bytes
constexpr u32 OBJECT_MANAGER_SET1_DRAWS = 0x19460;     // 3 x 16 bytes
constexpr u32 OBJECT_MANAGER_SET2_MODELS = 0x194A0;    // 4 x 32-byte model handles
constexpr u32 OBJECT_MANAGER_SET2_ANIMATORS = 0x19520;  // 4 x 320 bytes
constexpr u32 OBJECT_MANAGER_SET2_DRAWS = 0x19A20;     // 4 x 16 bytes
constexpr u32 OBJECT_MANAGER_SLOT_OWNERS_A = 0x19A60;  // 82 owner bytes, 0 free
constexpr u32 OBJECT_MANAGER_SLOT_OWNERS_B = 0x19AB2;  // 256 owner bytes
constexpr u32 OBJECT_MANAGER_SLOTS_A = 0x19BC0;        // 82 ManagedSlots
constexpr u32 OBJECT_MANAGER_SLOTS_B = 0x1AB20;        // 256 ManagedSlots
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

// The main executable's RenderSystem, whose render queue takes the slots.
constexpr u32 RENDER_SYSTEM_PTR = 0x089CBFFC;

// The base singleton: an 8-byte static object whose instance pointer is this word.
constexpr u32 MANAGED_BASE_SINGLETON_PTR = 0x09D1A080;
