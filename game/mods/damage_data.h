// The damage numbers mod's data in its image and the game data it uses.
#pragma once

#include "host/core/types.h"

namespace game::mod_damage {

constexpr u32 DAMAGE_ON_SWITCH = 0x09E306A0;    // byte: 1 in the image; 0 stops recording and drawing
constexpr u32 DAMAGE_TEXT_SIZE = 0x09E306A1;    // byte: 10 to 100, any other value counts as 12
constexpr u32 DAMAGE_NEXT_COLOUR = 0x09E306DC;  // byte: set by the colour hook, cleared when used
constexpr u32 DAMAGE_WRITE_OFFSET = 0x09E306E0; // u32: 0, 16, 32 or 48
constexpr u32 DAMAGE_RECORDS = 0x09E306F0;      // four number records
constexpr u32 DAMAGE_RECORDS_SIZE = 64;
constexpr u32 DAMAGE_FORMAT = 0x09E30A9C;       // "%d"
constexpr u32 DAMAGE_DEFAULT_TEXT_SIZE = 12;
constexpr u32 DAMAGE_FRAMES = 54;

// A number record: f32 x, y, z, s16 amount, frames left, colour.
constexpr u32 DAMAGE_RECORD_X = 0, DAMAGE_RECORD_Y = 4, DAMAGE_RECORD_Z = 8;
constexpr u32 DAMAGE_RECORD_AMOUNT = 12, DAMAGE_RECORD_FRAMES = 14, DAMAGE_RECORD_COLOUR = 15;
constexpr u32 DAMAGE_RECORD_SIZE = 16;

// The game's text box the numbers are printed into.
constexpr u32 DAMAGE_TEXT_BOX = 0x099712C0;
constexpr u32 TEXT_BOX_X = 0x120, TEXT_BOX_Y = 0x122;  // s16
constexpr u32 TEXT_BOX_SIZE_W = 0x12C, TEXT_BOX_SIZE_H = 0x12D, TEXT_BOX_COLOUR = 0x12E, TEXT_BOX_BYTE = 0x12F;
constexpr u32 DAMAGE_OUTLINE_COLOUR = 1;

// The sites' registers: at the hit site t0 is a record with the place at +0x30, +0x34, +0x38;
// s5 the actor, whose new hit points go to +0x2E4; at the colour site s2 a record whose byte
// +0x2B carries the hit's flags.
constexpr u32 HIT_PLACE_X = 0x30, HIT_PLACE_Y = 0x34, HIT_PLACE_Z = 0x38;
constexpr u32 ACTOR_HIT_POINTS = 0x2E4;
constexpr u32 HIT_FLAGS = 0x2B;

// The run-time patch words the frame hook writes into the overlays each run.
constexpr u32 GAME_SUB_COMPARE_SITE = 0x09C447DC, GAME_SUB_COMPARE_WORD = 0x24030008;
constexpr u32 HIT_SITE = 0x09AC79D4, HIT_SITE_WORD = 0x0A78C178;
constexpr u32 COLOUR_SITE = 0x09B68954, COLOUR_SITE_WORD = 0x0A78C1A9;

}  // namespace game::mod_damage
