// ManagedObject0c: the managed-object class 0x0c (544 bytes), one effect or marker whose look and
// behaviour its variant byte chooses (meshes, a billboard, a dropped item, puffs); its 64-byte
// sub-records, the task point it publishes and the held-item records of its drop variant.
// Byte offsets; the fields the ManagedObject base defines keep their names there.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class0c {

constexpr u32 CLASS0C_CODE = 0x0C;

constexpr u32 C_PHASE = 41;         // u8: drop phase, billboard phase
constexpr u32 C_STYLE = 42;         // u8: the spawner's style (a type, a colour index, the fall counter)
constexpr u32 C_AGE = 56;           // s16
constexpr u32 C_YAW = 58;           // s16 / u16 angle, or the billboard's step count
constexpr u32 C_SCALE = 60;         // f32
constexpr u32 C_OWNER_PLAYER = 64;  // u8, variant 3: the owner's player slot
constexpr u32 C_SUBS = 96;          // five ManagedObject0cSub records
constexpr u32 C_HOLD_MATRIX = 96;   // variant 4: 16 floats
constexpr u32 C_HELD_ITEM = 176;    // variant 4: u16 HeldItemRecord key
constexpr u32 C_TASK_POINT = 480;   // TaskPointRecord
constexpr u32 C_OWNER_ID = 512;     // u16 area id the object belongs to
constexpr u32 C_SLOT_DRAW = 516;    // MemberFnRecord (object, slot)
constexpr u32 C_QUEUE = 528;        // MemberFnRecord (object)
constexpr u32 C_FLAG_SLOTS_A = 0x04;  // slots from table A
constexpr u32 C_FLAG_END = 0x08;      // end request of a superseded variant-1 mark

constexpr u32 VARIANT_MARK = 1, VARIANT_AREA_MESH = 3, VARIANT_DROP = 4, VARIANT_PUFF = 5, VARIANT_PUFF_PAIR = 6;

// ManagedObject0cSub (64 bytes).
constexpr u32 SUB_SIZE = 64;
constexpr u32 SUB_SLOT = 32;  // u32 the sub-record's ManagedSlot, or 0
inline u32 sub_at(u32 object, u32 i) { return object + C_SUBS + SUB_SIZE * i; }

// TaskPointRecord (32 bytes).
constexpr u32 TP_POSITION = 0, TP_RANGE = 16, TP_PLAYER = 20, TP_SERIAL = 21, TP_STYLE = 22, TP_DONE = 23,
              TP_ID = 24, TP_26 = 26, TP_VALUE = 28;

// HeldItemRecord (6 bytes), in the table at 0x09CD36F0 ended by an id of 0.
constexpr u32 HELD_ID = 0, HELD_SIZE_CLASS = 2, HELD_COLOUR = 3, HELD_FLAGS = 4;
constexpr u32 HELD_FLAG_LANDS = 0x10, HELD_FLAG_REPLACED = 0x20;

}  // namespace game::game_sub::class0c
