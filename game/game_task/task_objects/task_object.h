// TaskObjectManager, TaskSlot and TaskObjectBase: the records of the game task's short-lived
// objects (attack volumes, thrown objects, shots, the monster overlays' own classes). One static
// manager owns them all: its heap, the list of live objects and 96 borrowable draw slots. Every
// task-object class starts with the TaskObjectBase fields below. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// The one manager instance and the word that publishes it (0 before construction and after
// destruction).
constexpr u32 TASK_OBJECT_MANAGER_INSTANCE = 0x09C12730;
constexpr u32 TASK_OBJECT_MANAGER_SIZE = 0x68A0;
constexpr u32 TASK_OBJECT_MANAGER_DESTRUCTOR_RECORD = 0x09C12718;  // static-destructor record

// TaskObjectManager fields.
constexpr u32 TASK_OBJECT_MANAGER_ARENA = 0x0000;  // the memory the heap hands out
constexpr u32 TASK_OBJECT_MANAGER_ARENA_SIZE = 0x5000;
constexpr u32 TASK_OBJECT_MANAGER_HEAP = 0x5000;    // heap control record over the arena
constexpr u32 TASK_OBJECT_MANAGER_SERIAL = 0x5028;  // u8, 0..31
constexpr u32 TASK_OBJECT_MANAGER_HEAD = 0x502C;    // newest object, 0 when empty
constexpr u32 TASK_OBJECT_MANAGER_TAIL = 0x5030;    // written by linking and unlinking, never read
constexpr u32 TASK_OBJECT_MANAGER_COUNT = 0x5034;
constexpr u32 TASK_OBJECT_MANAGER_SLOT_USED = 0x5038;  // u8 x 96
constexpr u32 TASK_OBJECT_MANAGER_SLOTS = 0x50A0;      // TaskSlot x 96
constexpr u32 TASK_SLOT_COUNT = 96;
static_assert(TASK_OBJECT_MANAGER_SLOTS + TASK_SLOT_COUNT * 64 == TASK_OBJECT_MANAGER_SIZE);

// TaskSlot: a 64-byte draw entry with a virtual destructor over a base class with one.
constexpr u32 TASK_SLOT_SIZE = 64;
constexpr u32 TASK_SLOT_VTABLE = 0;
constexpr u32 TASK_SLOT_FLAGS = 4;   // 3 after a reset, 7 once handed out; 4 = queued mark
constexpr u32 TASK_SLOT_LINK = 8;
constexpr u32 TASK_SLOT_DEPTH = 12;
constexpr u32 TASK_SLOT_TARGET = 48;       // the object the slot draws for
constexpr u32 TASK_SLOT_DRAW_RECORD = 52;  // MemberPointerRecord of the target's draw routine
constexpr u32 TASK_SLOT_BASE_TABLE = 0x089BD22C;
constexpr u32 TASK_SLOT_TABLE = 0x089BD23C;
constexpr u32 TASK_SLOT_RESET_FLAGS = 3;
constexpr u32 TASK_SLOT_HANDED_OUT = 4;  // ORed into the reset flags by the allocator

// MemberPointerRecord: {this adjustment, table offset (negative: not virtual), routine or table
// pointer offset}; null when all three words are 0. The EBOOT's null record:
constexpr u32 NULL_MEMBER_POINTER = 0x09A5F114;
constexpr u32 MEMBER_POINTER_SIZE = 12;

// TaskObjectBase: 224 bytes.
constexpr u32 TASK_OBJECT_BASE_SIZE = 224;
constexpr u32 TASK_OBJECT_VTABLE = 0;
constexpr u32 TASK_OBJECT_NEXT = 4;   // toward the oldest object, 0 at the end
constexpr u32 TASK_OBJECT_PREV = 8;   // toward the head, 0 for the head
constexpr u32 TASK_OBJECT_CLASS_CODE = 12;  // u8
constexpr u32 TASK_OBJECT_KIND = 13;        // u8
constexpr u32 TASK_OBJECT_ROW_OWNER_INDEX = 14;  // u8; 255 after an ownerless row load
constexpr u32 TASK_OBJECT_OWNER_STATE = 15;  // u8
constexpr u32 TASK_OBJECT_OWNER = 16;
constexpr u32 TASK_OBJECT_ROW_PHASE = 20;    // u8: 0 off, 1 delay, 2 active
constexpr u32 TASK_OBJECT_OWNER_INDEX = 21;  // u8
constexpr u32 TASK_OBJECT_ROW_BYTE22 = 22;   // u8
constexpr u32 TASK_OBJECT_AREA_ID = 24;      // u16
constexpr u32 TASK_OBJECT_OBJECT_ID = 26;    // u16
constexpr u32 TASK_OBJECT_ROW = 28;          // AttackRow copy, 24 bytes
constexpr u32 TASK_OBJECT_STOP_REQUEST = 60;  // u8
constexpr u32 TASK_OBJECT_POSITION = 64;      // 4 x f32
constexpr u32 TASK_OBJECT_ROW_HOLD = 100;     // u8
constexpr u32 TASK_OBJECT_OWNER_YAW = 102;    // u16
constexpr u32 TASK_OBJECT_HIT_TARGET = 104;
constexpr u32 TASK_OBJECT_HIT_TARGET_KIND = 108;   // u8
constexpr u32 TASK_OBJECT_HIT_TARGET_INDEX = 109;  // u8
constexpr u32 TASK_OBJECT_HIT_JOINT = 112;
constexpr u32 TASK_OBJECT_PERSISTENT = 117;  // u8
constexpr u32 TASK_OBJECT_CLAIMED = 118;     // u8
constexpr u32 TASK_OBJECT_STATE = 120;       // MemberPointerRecord; null = finished
constexpr u32 TASK_OBJECT_DRAW_ENTRY = 132;  // TaskSlot or 0
constexpr u32 TASK_OBJECT_STATE_CODE = 136;  // u8
constexpr u32 TASK_OBJECT_STATE_BYTE1 = 137;
constexpr u32 TASK_OBJECT_STATE_BYTE2 = 138;
constexpr u32 TASK_OBJECT_STATE_BYTE3 = 139;
constexpr u32 TASK_OBJECT_ANGLE_X = 144;
constexpr u32 TASK_OBJECT_ANGLE_Y = 148;
constexpr u32 TASK_OBJECT_VELOCITY = 160;      // 4 x f32
constexpr u32 TASK_OBJECT_ACCELERATION = 176;  // 4 x f32
constexpr u32 TASK_OBJECT_STATUS_FLAGS = 192;  // u16
constexpr u32 TASK_OBJECT_FRAME_COUNTER = 194;  // s16
constexpr u32 TASK_OBJECT_OWNER_JOINT = 196;    // s16
constexpr u32 TASK_OBJECT_ROW_TABLE = 200;      // address of the word that holds the row table
constexpr u32 TASK_OBJECT_SEED = 208;           // u16
constexpr u32 TASK_OBJECT_SERIAL = 216;         // u8
constexpr u32 TASK_OBJECT_BYTE217 = 217;

// AttackRow fields, as object offsets (the row lies at TASK_OBJECT_ROW).
constexpr u32 ATTACK_ROW_SIZE = 24;
constexpr u32 TASK_OBJECT_ROW_DELAY = 28;
constexpr u32 TASK_OBJECT_ROW_DURATION = 29;
constexpr u32 TASK_OBJECT_POWER = 30;
constexpr u32 TASK_OBJECT_ELEMENT_FLAGS = 40;  // u16
constexpr u32 TASK_OBJECT_ELEMENT_VALUE = 42;
constexpr u32 TASK_OBJECT_ELEMENT_CODE = 43;
constexpr u32 TASK_OBJECT_NEXT_ROW = 47;
constexpr u32 TASK_OBJECT_ROW_COUNT_A = 49;  // 255 = none
constexpr u32 TASK_OBJECT_ROW_COUNT_B = 50;

// Virtual slots of every task-object table (byte offsets).
constexpr u32 TASK_OBJECT_VIRTUAL_DESTRUCT = 8;   // (object, s16 flag); releases no storage
constexpr u32 TASK_OBJECT_VIRTUAL_UPDATE = 12;
constexpr u32 TASK_OBJECT_VIRTUAL_DRAW = 20;      // (object, pass flag)
constexpr u32 TASK_OBJECT_VIRTUAL_NOTIFY = 28;
constexpr u32 TASK_OBJECT_VIRTUAL_SLOT36 = 36;
constexpr u32 TASK_OBJECT_VIRTUAL_SLOT40 = 40;

constexpr u32 TASK_OBJECT_BASE_TABLE = 0x089BD24C;

// Constant state records of the base (game_task data, 16 bytes apart).
constexpr u32 TASK_STATE_CLAIM = 0x09BFB6C0;
constexpr u32 TASK_STATE_CONSTRUCT = 0x09BFB6D0;
constexpr u32 TASK_STATE_START = 0x09BFB6E0;
constexpr u32 TASK_STATE_FINISH = 0x09BFB6F0;
constexpr u32 TASK_STATE_CODES = 0x09BFB700;  // + 16 x code, codes 0..9
constexpr u32 TASK_STATE_RECORD_STRIDE = 16;

// The manager's factories take 16-byte-aligned blocks of these sizes from its heap.
constexpr u32 TASK_OBJECT_ALIGNMENT = 16;
