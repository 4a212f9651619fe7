// ParticleEffect: the managed-object class 0x08, up to six particles at a point of the world,
// each drawn as a small model part through its own ManagedSlot; and the per-variant tables of
// the overlay's data that shape it. Byte offsets.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/particle_effect.h"
#include "game_records/game_sub/effect_particle.h"

namespace game::game_sub::particle {

inline u32 particle_at(u32 effect, u32 i) { return effect + PARTICLE_EFFECT_PARTICLES + EFFECT_PARTICLE_SIZE * i; }
inline u32 particle_variant(u32 effect) { return psp_load_u8(effect + MANAGED_OBJECT_VARIANT); }
// The variant's particle count, bounded by the six particle records of the effect (a count
// above six in the game's table would run past them).
inline u32 particle_count(u32 effect) {
  const u32 v = particle_variant(effect);
  if (v >= PARTICLE_EFFECT_VARIANTS) return 0;
  const s32 n = kit::as_signed(kit::sext16(psp_load_u16(PARTICLE_EFFECT_COUNTS + 2 * v)));
  return n <= 0 ? 0 : (n > static_cast<s32>(PARTICLE_EFFECT_MAX_PARTICLES) ? PARTICLE_EFFECT_MAX_PARTICLES : static_cast<u32>(n));
}

}  // namespace game::game_sub::particle

// The slot word of particle I of the effect in s0.
#define PARTICLE_SLOT_WORD(I) (::game::game_sub::particle::particle_at(kit::reg(R_S0), (I)) + EFFECT_PARTICLE_SLOT)
