// The damage numbers mod's data in its image and the game data it uses.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/text_system.h"
#include "game_records/eboot/work_area.h"
#include "game_records/mod_damage/damage_record.h"
#include "game_records/mod_damage/globals.h"

namespace game::mod_damage {

// The image's words are the module's globals; DAMAGE_RECORDS holds DAMAGE_RECORD_COUNT records.
constexpr u32 DAMAGE_RECORDS_SIZE = 64;
constexpr u32 DAMAGE_DEFAULT_TEXT_SIZE = 12;
constexpr u32 DAMAGE_FRAMES = 54;

// The numbers are printed with the game's TextSystem, outlined in this colour.
constexpr u32 DAMAGE_OUTLINE_COLOUR = 1;

// The sites' registers: at the hit site t0 is where the hit-summing loop before it leaves it, the
// actor's world matrix (GAME_ACTOR_MATRIX), whose translation row (MATRIX4_ROW_3) is the place;
// s5 the actor, whose new hit points go to GAME_ACTOR_HIT_POINTS; at the colour site s2 the
// attack object being started, whose TASK_OBJECT_ELEMENT_CODE carries the hit's flags.

// The run-time patch words the frame hook writes into the overlays each run.
constexpr u32 GAME_SUB_COMPARE_SITE = 0x09C447DC, GAME_SUB_COMPARE_WORD = 0x24030008;
constexpr u32 HIT_SITE = 0x09AC79D4, HIT_SITE_WORD = 0x0A78C178;
constexpr u32 COLOUR_SITE = 0x09B68954, COLOUR_SITE_WORD = 0x0A78C1A9;

}  // namespace game::mod_damage
