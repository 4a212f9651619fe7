// The sound-cue timelines whose lists are read from the overlay's code (host/core/code_cues.h):
// the sites the runtime reads them at, each with what is known of its lists and their bounds.
#pragma once

#include "host/core/game_hooks.h"

namespace game::game_sub {

extern const code_cue_site CUE_SITE_4D794;  // cue_timeline_09c4d794
extern const code_cue_site CUE_SITE_4EA1C;  // cue_timeline_09c4ea1c
extern const code_cue_site CUE_SITE_4DD2C;  // cue_timeline_09c4dd2c
extern const code_cue_site CUE_SITE_4FAA0;  // cue_timeline_09c4faa0
extern const code_cue_site CUE_SITE_50264;  // cue_timeline_09c50264
extern const code_cue_site CUE_SITE_50B6C;  // cue_timeline_09c50b6c
extern const code_cue_site CUE_SITE_51728;  // cue_timeline_09c51728
extern const code_cue_site CUE_SITE_52364;  // cue_timeline_09c52364
extern const code_cue_site CUE_SITE_52C4C;  // cue_timeline_09c52c4c
extern const code_cue_site CUE_SITE_53AB0;  // cue_timeline_09c53ab0
extern const code_cue_site CUE_SITE_549E4;  // cue_timeline_09c549e4, the default timeline
extern const code_cue_site CUE_SITE_48C30;  // entity_common_cue_timeline

}  // namespace game::game_sub
