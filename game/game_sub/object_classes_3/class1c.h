// Class1c: the class-0x1c effect, an object with a run of records after its base: the
// 128-byte Class1cLink records of the link-chain kinds (0 and 11) or the 96-byte
// Class1cParticle records of every other kind. The object's kind is MANAGED_OBJECT_VARIANT and
// the run's length comes from the overlay's per-kind count table. Game thread only.
#pragma once

#include "host/core/types.h"

constexpr u32 CLASS1C_RECORDS = 96;  // the first record of the run

// The kinds whose records are links; every other kind (46 and above too) has particles.
constexpr u32 CLASS1C_KIND_LINKS_A = 0;
constexpr u32 CLASS1C_KIND_LINKS_B = 11;

// Class1cLink.
constexpr u32 CLASS1C_LINK_BYTES = 128;
constexpr u32 CLASS1C_LINK_SLOT = 20;  // u32 its ManagedSlot, 0 none

// Class1cParticle.
constexpr u32 CLASS1C_PARTICLE_BYTES = 96;
constexpr u32 CLASS1C_PARTICLE_PHASE = 0;  // u8, CLASS1C_PHASE_ENDED once its last phase is done
constexpr u32 CLASS1C_PHASE_ENDED = 255;
constexpr u32 CLASS1C_PARTICLE_VARIANT = 1;  // u8
constexpr u32 CLASS1C_PARTICLE_TIMER = 2;    // i16 counted up each frame; the phase starts at 1
constexpr u32 CLASS1C_PARTICLE_SLOT = 80;  // u32 its ManagedSlot, 0 none

// Game data of the overlay: i16 record count per kind.
constexpr u32 CLASS1C_RECORD_COUNTS = 0x09CF5BA8;
