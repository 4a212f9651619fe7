// Binding the words of a jump table in the game's data to the steps of the routine they lead
// into. The words are code addresses of the user's executable or overlay; which step each one
// begins is read from that code as it lies in guest memory: a step is known by the first routine
// its code calls (its own conditional branches passed over, up to its first call or jump), and
// the steps follow one another in the order the site lists them, each beginning in the straight
// code after the call of the one before it. A word that fits no step, or two words that begin one
// step at two addresses, are refused with one line naming the table and the word: another version
// of the game, or a patched one.
#pragma once

#include <string>
#include <vector>

#include "host/core/game_hooks.h"
#include "host/core/types.h"

// Binds every word of the site's table: `steps[k]` is the index in `site.steps` of the step that
// word k begins. False with `refusal` set (one line) when a word fits no step.
bool code_jump_read(const code_jump_site& site, std::vector<u32>& steps, std::string& refusal);
