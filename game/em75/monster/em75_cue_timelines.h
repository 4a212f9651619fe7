// Where the em75 timelines of kinds 75 and 76 read their cue lists from the overlay's code, with
// what is known of the lists: the timelines' sites.
#pragma once

#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"

namespace game::em75 {

extern const code_cue_site KIND75_CUE_SITE;
extern const code_cue_site KIND76_CUE_SITE;

}  // namespace game::em75
