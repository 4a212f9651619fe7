// The music stream player's globals: its two semaphores, the error callback, the stream threads'
// priority, the table of four MusicStream records and the master volume.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/music_stream.h"

constexpr u32 STREAM_VOLUME_MAX = 127;
