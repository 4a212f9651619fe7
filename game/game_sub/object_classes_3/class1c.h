// Class1c: the class-0x1c effect, an object with a run of records after its base: the
// 128-byte Class1cLink records of the link-chain kinds (0 and 11) or the 96-byte
// Class1cParticle records of every other kind. The object's kind is MANAGED_OBJECT_VARIANT and
// the run's length comes from the overlay's per-kind count table. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_class1c.h"
#include "game_records/game_sub/class1c_link.h"
#include "game_records/game_sub/class1c_particle.h"

// The four words of a quad (a position, a direction) from one guest record to another.
inline void class1c_copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
// A particle at its object's position, all four floats.
inline void class1c_particle_at_object(u32 particle, u32 object) {
  class1c_copy_quad(particle + CLASS1C_PARTICLE_POSITION, object + MANAGED_OBJECT_POSITION);
}
