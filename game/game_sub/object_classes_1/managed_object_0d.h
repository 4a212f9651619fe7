// ManagedObject0d: the managed-object class 0x0d (752 bytes), an effect of up to eight mesh
// pieces of the shared effect model at an entity's point or at a position, in one of 41 kinds;
// and its 80-byte ManagedObject0dPiece records. Byte offsets; the ManagedObject base's fields
// keep their names there.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class0d {

constexpr u32 CLASS0D_CODE = 0x0D;
constexpr u32 KINDS = 41;

constexpr u32 D_POINT_BYTE = 41;    // u8, written by the set-up for some kinds
constexpr u32 D_AGE = 56;           // s16 frames since the start
constexpr u32 D_YAW = 58;           // u16 angle
constexpr u32 D_SIZE = 60;          // f32
constexpr u32 D_COLOUR_INDEX = 64;  // u8
constexpr u32 D_PIECES = 96;        // eight pieces
constexpr u32 D_SPAWN_TAG = 736;    // s16

// ManagedObject0dPiece (80 bytes).
constexpr u32 PIECE_SIZE = 80, MAX_PIECES = 8;
constexpr u32 PC_STATE = 0, PC_TIMER = 2, PC_OFFSET = 16, PC_SCALE_XYZ = 32, PC_SCALE = 48, PC_OPACITY = 52,
              PC_HEADING = 56, PC_SPIN = 58, PC_SPIN_STEP = 60, PC_SLOT = 64;
inline u32 piece_at(u32 object, u32 i) { return object + D_PIECES + PIECE_SIZE * i; }

// Per-kind tables of the overlay's data.

}  // namespace game::game_sub::class0d
