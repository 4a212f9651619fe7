// Reading a 16-byte key that a guest routine writes into a record a byte at a time from constants
// of its own code: each byte a `sb` of a register that the routine loaded with an immediate (li,
// lui, ori, addiu and the like), at the key's offset in the record the routine was handed. The
// routine's code is read from guest memory as it stands (the executable's, or an overlay's once
// the game has loaded it) and followed along every path from its entry to its returns and its
// jumps out of itself, calls stepped over as the calling convention has them. A routine whose
// code stores the key any other way is refused with one line naming it, its address and what was
// found: another version of the game, or a patched one.
#pragma once

#include <string>

#include "host/core/game_hooks.h"
#include "host/core/types.h"

// Reads the key `site` describes into `key`. False with `refusal` set when the code does not
// store each of the 16 bytes exactly once, from a constant, by a byte store.
bool code_key_read(const code_key_site& site, u8 (&key)[16], std::string& refusal);
