// Reading the constants of the game's scrambling key streams from the user's executable: each
// stream has a seed routine (a0 the object, a1 a 32-bit value: its low half seeds generator 1,
// its high half generator 2, a half of 0 replaced by that generator's zero seed) and a step
// routine (a0 the object: each generator's state times its multiplier, then the unsigned
// remainder by its modulus, stored back; v0 = state 2 << 16 + state 1). The routines are run
// once each on a few chosen inputs by a small interpreter of exactly the instruction forms such
// a routine is made of; the constants are what their immediates, or the words they load from the
// executable's data, put into the multiply, the remainder and the zero seed. A routine made of
// anything else (another game version, a patched or encrypted executable) is refused.
// Runs at start-up, after the executable is in guest memory and before any guest code.
#pragma once

#include <cstddef>
#include <string>

#include "host/core/game_hooks.h"
#include "host/core/types.h"

struct key_routine {
  const char* name;
  u32 address;
};

// The executable's image (eboot_image's bounds): the only memory a routine may load constants
// from.
struct key_routine_image {
  u32 low;
  u32 high;
};

// Reads the six constants of the stream whose routines are `seed` and `next`. False with
// `refusal` set to one line naming the routine, its address and what was found.
bool key_routines_read(const key_routine& seed, const key_routine& next, key_routine_image image,
                       key_stream_constants& out, std::string& refusal);

// The disc data file's head after de-scrambling: the sector table of its first `size` bytes
// (little-endian words; a last partial word is left out) must never fall, for member n occupies
// sectors start[n] to start[n + 1] - 1. `head` is de-scrambled in place as the game does it:
// each byte through `substitution`, then each word exclusive-or the key word of `keys` seeded
// with sector 0. True when the table never falls.
bool key_stream_head_table_holds(u8* head, std::size_t size, const u8 (&substitution)[256],
                                 const key_stream_constants& keys);
