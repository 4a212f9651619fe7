// ManagedClass0F: the managed-object class 0x0f, a cluster of up to seven camera-facing sprite
// pieces (Class0FElement at +96, 64 bytes apart), each drawn through its own ManagedSlot; its
// kind (0-9) picks the set-up, step and draw cases, all tables of the overlay's data. Byte
// offsets. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class0f {

constexpr u32 CLASS_CODE = 0x0F;

// ManagedClass0F (the base's fields keep their names).
constexpr u32 KIND = MANAGED_OBJECT_VARIANT;       // u8 0-9
constexpr u32 CLEARED_41 = MANAGED_OBJECT_BYTE_41;  // u8, zeroed by the set-up
constexpr u32 RELAUNCHES = MANAGED_OBJECT_BYTE_42;  // u8 relaunch count
constexpr u32 VARIANT = MANAGED_OBJECT_BYTE_43;     // u8 the spawner's byte: relaunch limit, look
constexpr u32 AGE = MANAGED_OBJECT_HALF_56;         // s16 updates so far
constexpr u32 ANGLE = MANAGED_OBJECT_HALF_58;       // s16 spawn angle or variant halfword
constexpr u32 ELEMENTS = 96;
constexpr u32 ELEMENT_SIZE = 64;
constexpr u32 OBJECT_SIZE = 544;

// Class0FElement.
constexpr u32 E_SLOT = 0;        // u32 ManagedSlot, 0 none
constexpr u32 E_POSITION = 16;   // 4 x f32
constexpr u32 E_SIZE = 32;       // 4 x f32, the keyframed size triple and its fourth float
constexpr u32 E_SCALE = 48;      // f32
constexpr u32 E_FRAME = 52;      // s16, below 1 a start delay
constexpr u32 E_SPIN = 54;       // u16 angle
constexpr u32 E_SPIN_STEP = 56;  // s16
constexpr u32 E_INDEX = 58;      // s16 the piece's role
constexpr u32 E_ALPHA = 60;      // u8

// Per-kind tables of the overlay's data (signed halfwords at table + 2 x kind).
constexpr u32 KINDS = 10;

inline u32 element_at(u32 object, u32 i) { return object + ELEMENTS + ELEMENT_SIZE * i; }
inline u32 kind(u32 object) { return psp_load_u8(object + KIND); }
inline u32 table16(u32 table, u32 k) { return kit::sext16(psp_load_u16(table + 2 * k)); }
// The kind's element count, signed.
inline s32 element_count(u32 object) { return kit::as_signed(table16(CLASS0F_COUNTS, kind(object))); }

// The position of a kind's case among the distinct code addresses of a case table of COUNT
// words: the cases are numbered in the order their code lies in the overlay. The tables'
// case entries are not registered, so the case is chosen by its rank, not dispatched to.
inline u32 case_rank(u32 table, u32 count, u32 k) {
  const u32 target = psp_load_u32(table + 4 * k);
  u32 rank = 0;
  for (u32 j = 0; j < count; ++j) {
    const u32 word = psp_load_u32(table + 4 * j);
    if (word >= target) continue;
    bool seen = false;
    for (u32 m = 0; m < j; ++m) seen = seen || psp_load_u32(table + 4 * m) == word;
    if (!seen) ++rank;
  }
  return rank;
}

}  // namespace game::game_sub::class0f
