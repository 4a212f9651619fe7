// Words the sound output thread owns and everyone reads: the count of mixed grains and the SAS
// end flags read after the latest render.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 SOUND_TICK = 0x09A0DA78;
constexpr u32 SAS_END_FLAGS = 0x09A0DA7C;  // bit n: SAS voice n has finished
