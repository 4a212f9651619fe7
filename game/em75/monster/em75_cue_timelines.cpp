// The two large sound-cue timelines, whose bodies cannot be written: most of their cues (the
// motion frame, sound and arguments of each) are constants of the game's own code that nothing
// gives, and none may be made up. They stop the run naming themselves and why. Main thread only,
// with em75 loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/kit/untranslatable.h"

namespace game::em75 {

// 0x09d40130 em75_sound_cue_timeline_a
KIT_UNTRANSLATABLE(em75_sound_cue_timeline_a,
                   "about 430 of its 484 cue entries (motion frame, cue and arguments) are constants of the "
                   "game's code that are given nowhere");

// 0x09d42c48 em75_sound_cue_timeline_b
KIT_UNTRANSLATABLE(em75_sound_cue_timeline_b,
                   "about 320 of its 381 cue entries (motion frame, cue and arguments) are constants of the "
                   "game's code that are given nowhere");

}  // namespace game::em75
