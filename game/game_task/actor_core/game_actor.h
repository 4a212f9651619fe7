// GameActor: the actor record of the task overlay (players, monsters and the task's own actors).
// Byte offsets of the fields the task code reads.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_ACTOR_COLLISION_FLAGS = 0x410;  // u32; bit GAME_ACTOR_COLLIDES takes part in the pass
constexpr u32 GAME_ACTOR_COLLIDES = 0x80;
constexpr u32 GAME_ACTOR_VTABLE = 0;
constexpr u32 GAME_ACTOR_FLAGS = 4;       // u32; bit GAME_ACTOR_PINNED keeps it in the task's table
constexpr u32 GAME_ACTOR_PINNED = 0x1;
constexpr u32 GAME_ACTOR_SLOT_INDEX = 484;  // u8 its slot in the task's table
constexpr u32 GAME_ACTOR_KIND_BYTE = 488;   // u8

// ActorKindParams: 464-byte records per actor kind in the task overlay's data.
constexpr u32 ACTOR_KIND_PARAMS = 0x09BB89B0;
constexpr u32 ACTOR_KIND_PARAMS_SIZE = 464;
constexpr u32 ACTOR_KIND_COUNT = 90;
constexpr u32 ACTOR_KIND_PARAMS_GROUP_A = 0;   // 5 x f32
constexpr u32 ACTOR_KIND_PARAMS_GROUP_B = 32;  // 5 x f32
constexpr u32 ACTOR_KIND_PARAMS_FLAGS = 92;    // u8; bit ACTOR_KIND_RESERVED_SLOTS
constexpr u32 ACTOR_KIND_RESERVED_SLOTS = 0x4;
