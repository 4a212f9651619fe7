// Words the sound output thread owns and everyone reads: the count of mixed grains and the SAS
// end flags read after the latest render.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 SOUND_TICK = 0x09A0DA78;
constexpr u32 SAS_END_FLAGS = 0x09A0DA7C;  // bit n: SAS voice n has finished

// The sound output thread's other words.
constexpr u32 OUTPUT_CHANNEL = 0x09A0DA74;        // the game audio channel the mix plays on
constexpr u32 OUTPUT_THREAD_ID = 0x09A0DA80;
constexpr u32 OUTPUT_STOP_REQUEST = 0x09A0DA84;   // non-zero: drain and exit
constexpr u32 OUTPUT_PAUSE_DEPTH = 0x09A0DA88;    // s32 nesting of pauses
constexpr u32 OUTPUT_START_CLEARED = 0x09A0DA8C;  // cleared by the start, read by nothing here
constexpr u32 OUTPUT_BUFFERS = 0x09A0DB80;        // two mix buffers of 256 stereo frames
constexpr u32 OUTPUT_BUFFER_SIZE = 1024;
constexpr u32 AUDIO_CHANNELS_OPEN_COUNT = 0x09A0E390;
constexpr u32 SAS_OPEN_COUNT = 0x09A0E394;
