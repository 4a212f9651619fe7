// ParticleEffect: the managed-object class 0x08, up to six particles at a point of the world,
// each drawn as a small model part through its own ManagedSlot; and the per-variant tables of
// the overlay's data that shape it. Byte offsets.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::particle {

constexpr u32 EFFECT_FRAME = 56;        // s16
constexpr u32 EFFECT_PARTICLES = 96;    // six EffectParticle records
constexpr u32 PARTICLE_SIZE = 80;
constexpr u32 MAX_PARTICLES = 6;
constexpr u32 EFFECT_BASE_SCALE = 576;  // vec4
constexpr u32 EFFECT_BASE_ANGLES = 592; // vec4, radians
constexpr u32 EFFECT_FLAG_NO_JOINT = 0x02, EFFECT_FLAG_HIDE = 0x08, EFFECT_FLAG_DRAWN = 0x10;

// EffectParticle.
constexpr u32 P_SLOT = 0, P_SCALE = 16, P_OFFSET = 32, P_COLOUR = 48, P_SIZE = 52, P_ALPHA = 56, P_FRAME = 60,
              P_ANGLE = 62, P_SPIN = 64, P_TIMER = 66, P_OWN_COLOUR = 68;

// Per-variant tables, indexed by the variant (0 to 10).
constexpr u32 VARIANTS = 11;


inline u32 particle_at(u32 effect, u32 i) { return effect + EFFECT_PARTICLES + PARTICLE_SIZE * i; }
inline u32 particle_variant(u32 effect) { return psp_load_u8(effect + MANAGED_OBJECT_VARIANT); }
// The variant's particle count, bounded by the six particle records of the effect (a count
// above six in the game's table would run past them).
inline u32 particle_count(u32 effect) {
  const u32 v = particle_variant(effect);
  if (v >= VARIANTS) return 0;
  const s32 n = kit::as_signed(kit::sext16(psp_load_u16(PARTICLE_EFFECT_COUNTS + 2 * v)));
  return n <= 0 ? 0 : (n > static_cast<s32>(MAX_PARTICLES) ? MAX_PARTICLES : static_cast<u32>(n));
}

}  // namespace game::game_sub::particle

// The slot word of particle I of the effect in s0.
#define PARTICLE_SLOT_WORD(I) (::game::game_sub::particle::particle_at(kit::reg(R_S0), (I)) + ::game::game_sub::particle::P_SLOT)
