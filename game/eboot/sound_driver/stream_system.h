// The music stream player's globals: its two semaphores, the error callback, the stream threads'
// priority, the table of four MusicStream records and the master volume.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

constexpr u32 MUSIC_STREAM_SIZE = 516;
constexpr u32 MUSIC_STREAM_COUNT = 4;
constexpr u32 STREAM_VOLUME_MAX = 127;
