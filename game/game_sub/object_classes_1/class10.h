// ManagedClass10: the managed-object class 0x10, up to nine sprite pieces of one kind (0-17)
// (Class10Element at +96, 80 bytes apart), each drawn through its own ManagedSlot, standing at
// a point or tied to an entity's joint. Byte offsets. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class10 {

constexpr u32 CLASS_CODE = 0x10;

// ManagedClass10 (the base's fields keep their names).
constexpr u32 KIND = MANAGED_OBJECT_VARIANT;      // u8 0-17
constexpr u32 FLAGS = MANAGED_OBJECT_BYTE_41;     // u8: MODE_* high nibble, size-table index low
constexpr u32 VARIANT = MANAGED_OBJECT_BYTE_42;   // u8 look / delay step
constexpr u32 JOINT = MANAGED_OBJECT_BYTE_43;     // u8 joint on the owner, NO_JOINT none
constexpr u32 AGE = MANAGED_OBJECT_HALF_56;       // s16
constexpr u32 HEADING = MANAGED_OBJECT_HALF_58;   // s16 1/65536 turn, or a lifetime
constexpr u32 COLOUR_KIND = MANAGED_OBJECT_BYTE_64;  // u8 the creating entity's kind
constexpr u32 ELEMENTS = 96;
constexpr u32 ELEMENT_SIZE = 80;
constexpr u32 MAX_ELEMENTS = 9;
constexpr u32 SOUND_ON = 816;                     // u8, 0: no sounds
constexpr u32 OBJECT_SIZE = 832;

constexpr u32 NO_JOINT = 255;
constexpr u32 MODE_0 = 0x20, MODE_3 = 0x10, MODE_MASK = 0xF0, SIZE_INDEX_MASK = 0x0F;
constexpr u32 FLAG_SPECIAL_PLAYER = 0x02, FLAG_NO_LIFE = 0x01;

// Class10Element.
constexpr u32 E_SLOT = 0;       // u32 ManagedSlot, 0 none
constexpr u32 E_VECTOR = 16;    // 4 x f32: a position, or a velocity for the launched kinds
constexpr u32 E_SIZE = 32;      // 4 x f32 size vector (and its fourth float)
constexpr u32 E_SCALE = 48;     // f32 size factor
constexpr u32 E_RISE = 52;      // f32 vertical speed step
constexpr u32 E_TIMER = 56;     // s16, negative: start delay
constexpr u32 E_VARIANT = 58;   // s16, FINISHED: ended
constexpr u32 E_SPIN = 60;      // u16 angle
constexpr u32 E_ALPHA = 62;     // u16, its low byte the draw alpha
constexpr u32 E_FRAME = 64;     // s16 texture frame
constexpr u32 FINISHED = 255;

// Game data.

// Fields of the owning entity.
constexpr u32 OWNER_JOINTS = 400;       // u32 the ModelJoint array, 592 bytes apart
constexpr u32 JOINT_RECORD_SIZE = 592, JOINT_MATRIX = 208;
constexpr u32 OWNER_STATE = 468;        // u8, 3: finished

inline u32 element_at(u32 object, u32 k) { return object + ELEMENTS + ELEMENT_SIZE * k; }
inline u32 kind(u32 object) { return psp_load_u8(object + KIND); }
inline u32 table16(u32 table, u32 k) { return kit::sext16(psp_load_u16(table + 2 * k)); }
inline u32 element_count(u32 object) { return table16(CLASS10_COUNTS, kind(object)); }
inline u32 joint_matrix(u32 entity, u32 joint) {
  return psp_load_u32(entity + OWNER_JOINTS) + JOINT_RECORD_SIZE * joint + JOINT_MATRIX;
}
// o.x x Q0 + o.y x Q1 + o.z x Q2 + Q3 over three components into OUT (three floats).
inline void joint_point(u32 matrix, u32 o, u32 out) {
  for (u32 c = 0; c < 3; ++c) {
    f32 v = psp_load_float(o) * psp_load_float(matrix + 4 * c);
    v = v + psp_load_float(o + 4) * psp_load_float(matrix + 16 + 4 * c);
    v = v + psp_load_float(o + 8) * psp_load_float(matrix + 32 + 4 * c);
    psp_store_float(out + 4 * c, v + psp_load_float(matrix + 48 + 4 * c));
  }
}

}  // namespace game::game_sub::class10
