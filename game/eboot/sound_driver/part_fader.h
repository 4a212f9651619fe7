// PartFader: the gain of one of the driver's 16 parts (and of the master fader over all of them):
// a level set by command times a fade level that moves toward a target, recomputed every tick.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/part_fader.h"

constexpr u32 MASTER_FADER_PART = 255;   // the part number that addresses the master fader

constexpr u32 FADER_FULL = 4095;
