// ManagedClass15: the managed-object class 0x15, three small model pieces thrown from a point on
// the owner, each shown through its own slot of table B: they wait, fly, bounce once at a height
// taken from the owner and vanish 100 frames later. Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class15 {

constexpr u32 CLASS_CODE = 0x15;
constexpr u32 OBJECT_SIZE = 336;

// ManagedClass15 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;            // u8 0, 1 or 2
constexpr u32 CENTRE = MANAGED_OBJECT_POSITION;            // 4 x f32 the throw centre
constexpr u32 BOUNCE_HEIGHT = MANAGED_OBJECT_POSITION + 4;  // f32 after set-up: the owner's +716
constexpr u32 OWNER_PLAYER = MANAGED_OBJECT_BYTE_64;     // u8 the low byte of the owner's +486
constexpr u32 PIECES = 96;                                 // 3 x Class15Piece
constexpr u32 PIECE_COUNT = 3;

// Class15Piece (80 bytes).
constexpr u32 PIECE_SIZE = 80;
constexpr u32 PIECE_SLOT = 0;       // u32 its ManagedSlot (table B), 0 none
constexpr u32 PIECE_POSITION = 16;  // 4 x f32 (w copied to the slot, never computed)
constexpr u32 PIECE_VELOCITY = 32;  // 3 x f32 per frame
constexpr u32 PIECE_ANGLES = 48;    // 3 x u32, 1/65536 turns
constexpr u32 PIECE_SCALE = 64;     // f32
constexpr u32 PIECE_COUNTDOWN = 68;  // s16 the launch delay, then 100 after the bounce
constexpr u32 PIECE_ACTIVE = 70;    // u8
constexpr u32 PIECE_VISIBLE = 71;   // u8
constexpr u32 PIECE_PHASE = 72;     // u8 PHASE_*
constexpr u32 PHASE_WAITING = 0, PHASE_FLYING = 1, PHASE_BOUNCED = 2;

// State records (game_sub data). The draw state equals the run state, which names
// class15_update; the no-slot and end records lead to class15_kill.

}  // namespace game::game_sub::class15
