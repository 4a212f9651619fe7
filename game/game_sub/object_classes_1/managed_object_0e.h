// ManagedObject0e: the managed-object class 0x0e (576 bytes), a particle effect of one of
// eighteen kinds with up to seven camera-facing sprite particles, each drawn through a slot of
// its own (kind 2 through one slot of the object); and its 64-byte Particle0e records. Byte
// offsets; the ManagedObject base's fields keep their names there.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0e.h"
#include "game_records/game_sub/particle0e.h"

namespace game::game_sub::class0e {

// Particle0e (64 bytes).
inline u32 particle_at(u32 object, u32 i) { return object + MANAGED_OBJECT0E_PARTICLES + PARTICLE0E_SIZE * i; }

}  // namespace game::game_sub::class0e
