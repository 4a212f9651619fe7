// MusicStream: the record of one music stream (its thread, Atrac data, double buffer, loop and
// error state, request queue and filter), four of them in the stream table.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/stream_system.h"
#include "game_records/eboot/music_stream.h"
#include "game_records/eboot/stream_queue_entry.h"

// The Atrac library's loop count for a loop without end.
constexpr u32 ATRAC_LOOP_FOREVER = 0x7FFFFFFF;
