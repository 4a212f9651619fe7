// The music stream player's globals: its two semaphores, the error callback, the stream threads'
// priority, the table of four MusicStream records and the master volume.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 STREAM_ERROR_CALLBACK = 0x09A0D250;   // guest code address, 0 = none
constexpr u32 STREAM_THREAD_PRIORITY = 0x09A0D254;
constexpr u32 STREAM_API_SEMA = 0x09A0D258;         // uid word
constexpr u32 ATRAC_SEMA = 0x09A0D25C;              // uid word
constexpr u32 MUSIC_STREAMS = 0x09A0D260;           // four MusicStream records
constexpr u32 MUSIC_STREAM_SIZE = 516;
constexpr u32 MUSIC_STREAM_COUNT = 4;
constexpr u32 STREAM_MASTER_VOLUME = 0x09A0DA70;    // 0..127
constexpr u32 STREAM_VOLUME_MAX = 127;
