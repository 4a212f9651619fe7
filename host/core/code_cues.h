// Reading the sound-cue lists of a timeline routine from its code as it lies in guest memory (an
// overlay's, once the game has loaded it). The routine's shape: a head that may call only its
// two routines and branches only forwards, then equality tests of the actor's motion-code
// halfword against immediates, each leading (its taken edge, or its fall-through for a bne) to
// that code's list; a list is a straight run of calls of the cue routines up to the return, its
// arguments set by immediates (li, ori, addiu, lui forms; a call's delay slot runs before it) or
// by words of the cue table the head chooses for the run, a drawn sound the result of the pick
// called just before, and either at most one test of the
// actor's action byte whose two ways differ in one cue's sound, or up to two of the site's tests
// of the entity (a call whose result, or its low byte, is compared with the test's value; a byte
// or a halfword of it compared so, a halfword on either of two values; the second test only on a
// way of the first), each cue then made on the ways it is found on; a test may end its list,
// its other way returning with no cue. Anything else is refused with one
// line naming the routine and the instruction: another version of the game, or a patched one.
#pragma once

#include <string>
#include <vector>

#include "host/core/game_hooks.h"
#include "host/core/types.h"

struct code_cue_read_lists {
  std::vector<code_cue_list> lists;  // by motion code in the order the routine tests them
  std::vector<code_cue> cues;
  std::vector<u32> calls;   // the address of the call that makes each cue
  std::vector<u32> starts;  // where each list's code begins (one address for codes sharing a list)
};

// Reads the lists of the site's code and checks them against what the site knows of them (every
// known list and count; nothing checked when it knows no list). False with `refusal` (one line)
// when the code is not of the shape or disagrees.
bool code_cue_read(const code_cue_site& site, code_cue_read_lists& out, std::string& refusal);
