// ActorParticleEffect: the class-0x1f object (752 bytes) bound to an owner entity's joint, with
// a run of 48-byte Class1fParticle records or, for its piece kind, three single slots. Its kind
// byte (MANAGED_OBJECT_VARIANT) picks the start, update, draw and release paths. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/actor_particle_effect.h"
#include "game_records/game_sub/class1f_particle.h"
