// Words the sound output thread owns and everyone reads: the count of mixed grains and the SAS
// end flags read after the latest render.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"


// The sound output thread's other words.
constexpr u32 OUTPUT_BUFFER_SIZE = 1024;
