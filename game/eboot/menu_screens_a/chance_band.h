// ChanceBandRecord: three 112-byte records in the GameState, of which the first with the
// active flag is the one the quest's reward feeds (data_lookup_ac_id0 returns it, or 0). Byte
// offsets from the record's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"

constexpr u32 CHANCE_BAND_RECORD_SIZE = 112;

constexpr u32 CHANCE_BAND_FLAGS = 0;          // u8
constexpr u32 CHANCE_BAND_ACTIVE = 0x02;
constexpr u32 CHANCE_BAND_ROSE = 0x80;        // set when a quest raised the band
constexpr u32 CHANCE_BAND_COUNTER = 38;       // u16, at most CHANCE_BAND_COUNTER_CAP
constexpr u32 CHANCE_BAND_POINTS = 42;        // s16, 0 to CHANCE_BAND_POINTS_END - 1
constexpr u32 CHANCE_BAND_TOTAL = 48;         // u32, at most CHANCE_BAND_TOTAL_CAP
constexpr u32 CHANCE_BAND_QUESTS = 74;        // u8, quests counted, at most 255

constexpr u32 CHANCE_BAND_COUNTER_CAP = 10000;
constexpr u32 CHANCE_BAND_TOTAL_CAP = 9999;
constexpr u32 CHANCE_BAND_POINTS_END = 7000;  // the points start over at 0 from here
