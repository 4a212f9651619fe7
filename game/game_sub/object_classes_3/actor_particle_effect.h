// ActorParticleEffect: the class-0x1f object (752 bytes) bound to an owner entity's joint, with
// a run of 48-byte Class1fParticle records or, for its piece kind, three single slots. Its kind
// byte (MANAGED_OBJECT_VARIANT) picks the start, update, draw and release paths. Game thread only.
#pragma once

#include "host/core/types.h"

constexpr u32 ACTOR_PARTICLE_EFFECT_BYTES = 752;
constexpr u32 ACTOR_PARTICLE_EFFECT_CLASS = 0x1F;
constexpr u32 ACTOR_PARTICLE_EFFECT_VTABLE = 0x089BE048;

constexpr u32 ACTOR_PARTICLE_EFFECT_RECORDS = 176;       // the first Class1fParticle
constexpr u32 ACTOR_PARTICLE_EFFECT_RECORD_COUNT = 707;  // u8
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECES = 736;        // 3 x u32 ManagedSlot of the piece kind, 0 none
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_COUNT = 3;
constexpr u32 ACTOR_PARTICLE_EFFECT_KINDS = 7;           // kinds 0 to 6

// Class1fParticle.
constexpr u32 CLASS1F_PARTICLE_BYTES = 48;
constexpr u32 CLASS1F_PARTICLE_SLOT = 16;  // u32 its ManagedSlot, 0 none
