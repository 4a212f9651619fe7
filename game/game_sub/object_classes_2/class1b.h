// ManagedClass1b: the managed-object class 0x1b, a burst of up to five model pieces from joint 2
// of the owner, each with a slot of table B of its own. Byte offsets and the class's game data.
// Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class1b {

constexpr u32 CLASS_CODE = 0x1B;
constexpr u32 OBJECT_SIZE = 496;

// ManagedClass1b (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;     // u8 0 outward burst, 1 sinking ring
constexpr u32 SPIN_BACK = MANAGED_OBJECT_BYTE_41;   // u8 non-zero: variant-0 angles z shrink
constexpr u32 PIECES = 96;                          // 5 x Class1bPiece
constexpr u32 MAX_PIECES = 5;
constexpr u32 JOINT = 2;                            // the owner's joint the burst starts at

// Class1bPiece (80 bytes).
constexpr u32 PIECE_SIZE = 80;
constexpr u32 PIECE_ANGLE_X = 0;    // u16 1/65536 turn
constexpr u32 PIECE_ANGLE_Y = 2;    // u16
constexpr u32 PIECE_ANGLE_Z = 4;    // u16, spun by variant 0
constexpr u32 PIECE_AGE = 6;        // s16; 0 or less: a variant-1 piece still waits
constexpr u32 PIECE_FALL = 8;       // f32 subtracted from y every frame
constexpr u32 PIECE_SCALE = 16;     // 4 x f32
constexpr u32 PIECE_POSITION = 32;  // 4 x f32
constexpr u32 PIECE_VELOCITY = 48;  // 4 x f32 per frame
constexpr u32 PIECE_PART = 64;      // u8 mesh group of the shared model
constexpr u32 PIECE_ALPHA = 65;     // u8
constexpr u32 PIECE_LIFETIME = 66;  // s16
constexpr u32 PIECE_GROUND = 68;    // f32 the owner's +716 (variant-0 pieces 0 and 4)
constexpr u32 PIECE_SLOT = 72;      // u32 its ManagedSlot, 0 none

// Game data of the overlay.

// The pieces of the object's variant. The object has room for five: a larger count in the
// table is taken as five rather than written past the object.
inline u32 piece_count(u32 object) {
  const u32 n = psp_load_u8(CLASS1B_PIECE_COUNTS + psp_load_u8(object + VARIANT));
  return n < MAX_PIECES ? n : MAX_PIECES;
}

// State records (game_sub data): the run state names class1b_update; the others lead to
// class1b_kill.

}  // namespace game::game_sub::class1b
