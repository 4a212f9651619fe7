// PartFader: the gain of one of the driver's 16 parts (and of the master fader over all of them):
// a level set by command times a fade level that moves toward a target, recomputed every tick.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

constexpr u32 PART_FADER_OUTPUT = 0;         // s16 current gain 0..4095
constexpr u32 PART_FADER_LEVEL = 2;          // s16
constexpr u32 PART_FADER_FADE_POSITION = 4;  // u32 16.16; the high half is the fade level
constexpr u32 PART_FADER_FADE_LEVEL = 6;     // s16
constexpr u32 PART_FADER_FADE_STEP = 8;      // s32 per tick, 0 = no fade
constexpr u32 PART_FADER_FADE_TARGET = 12;   // s16
constexpr u32 PART_FADER_SIZE = 16;

constexpr u32 PART_FADER_COUNT = 16;
constexpr u32 MASTER_FADER_PART = 255;   // the part number that addresses the master fader

constexpr u32 FADER_FULL = 4095;
