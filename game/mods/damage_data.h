// The damage numbers mod's data in its image and the game data it uses.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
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

// The sites' registers: at the hit site t0 is a record with the place at +0x30, +0x34, +0x38;
// s5 the actor, whose new hit points go to GAME_ACTOR_HIT_POINTS; at the colour site s2 a record
// whose byte +0x2B carries the hit's flags.
constexpr u32 HIT_PLACE_X = 0x30, HIT_PLACE_Y = 0x34, HIT_PLACE_Z = 0x38;
constexpr u32 HIT_FLAGS = 0x2B;

// The run-time patch words the frame hook writes into the overlays each run.
constexpr u32 GAME_SUB_COMPARE_SITE = 0x09C447DC, GAME_SUB_COMPARE_WORD = 0x24030008;
constexpr u32 HIT_SITE = 0x09AC79D4, HIT_SITE_WORD = 0x0A78C178;
constexpr u32 COLOUR_SITE = 0x09B68954, COLOUR_SITE_WORD = 0x0A78C1A9;

}  // namespace game::mod_damage
