// ManagedObject0e: the managed-object class 0x0e (576 bytes), a particle effect of one of
// eighteen kinds with up to seven camera-facing sprite particles, each drawn through a slot of
// its own (kind 2 through one slot of the object); and its 64-byte Particle0e records. Byte
// offsets; the ManagedObject base's fields keep their names there.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class0e {

constexpr u32 CLASS0E_CODE = 0x0E;

constexpr u32 E_COLOUR_INDEX = 41;  // u8; the phase of the task-point and owner-joint cases
constexpr u32 E_SPAWNER_BYTE = 42;  // u8
constexpr u32 E_AGE = 56;           // s16 updates since the start
constexpr u32 E_PHASE = 58;         // s16 a random spin value, a count, a colour blend step
constexpr u32 E_SIZE = 60;          // f32
constexpr u32 E_PARTICLES = 96;     // seven Particle0e records
constexpr u32 E_TASK_POINT = 544;   // TaskPointRecord of kind 5
constexpr u32 KIND_TASK_POINT = 5;

// Particle0e (64 bytes).
constexpr u32 PARTICLE_SIZE = 64, MAX_PARTICLES = 7;
constexpr u32 PT_SCALE = 0, PT_OFFSET = 16, PT_SLOT = 32, PT_ALPHA = 36, PT_SCALE_FACTOR = 40, PT_FACTOR_B = 44,
              PT_FRAME = 48, PT_AGE = 50, PT_MODE = 52, PT_SPIN = 54, PT_SPIN_STEP = 56;
constexpr u32 MODE_STOPPED = 255;
inline u32 particle_at(u32 object, u32 i) { return object + E_PARTICLES + PARTICLE_SIZE * i; }

// The particle count of a kind: s16 by kind.

}  // namespace game::game_sub::class0e
