// Binding the words of a jump table to cases of the routine they lead into by constants of the
// cases' code. The code at a word is read as it lies in guest memory (the executable's, or an
// overlay's once the game has loaded it) from the word up to its first jump, return or jump
// through a register (conditional branches and calls passed over), at most 64 instructions; the
// low 16 bits of every immediate there (of an arithmetic immediate, a load's or store's
// displacement, a lui) are its marks. Code that jumps at once is the plain step on; code with no
// case's marks is a case the table's user cannot tell. A word outside the routine, marks that fit
// two cases alike, or one case at two addresses are refused with one line naming the table and
// the word: another version of the game, or a patched one.
#pragma once

#include <string>
#include <vector>

#include "host/core/game_hooks.h"
#include "host/core/types.h"

// Binds every word of the site's table: `cases[k]` is what word k leads to (an index into
// `site.cases`, CODE_CASE_NEXT or CODE_CASE_UNKNOWN). False with `refusal` set (one line).
bool code_case_read(const code_case_site& site, std::vector<u32>& cases, std::string& refusal);
