// MusicStream: the 516-byte record of one music stream (its thread, Atrac data, double buffer,
// loop and error state, request queue and filter), four of them in the stream table.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/stream_system.h"

constexpr u32 STREAM_IN_USE = 0;
constexpr u32 STREAM_THREAD_ID = 4;
constexpr u32 STREAM_ATRAC_ID = 8;           // s32, -1 = none
constexpr u32 STREAM_DECODED_SAMPLES = 12;
constexpr u32 STREAM_DECODE_END = 16;
constexpr u32 STREAM_REMAIN_FRAMES = 20;     // s32
constexpr u32 STREAM_NEXT_DECODE_POS = 24;
constexpr u32 STREAM_IS_ATRAC3PLUS = 28;
constexpr u32 STREAM_INDEX = 32;
constexpr u32 STREAM_AUDIO_CHANNEL = 36;
constexpr u32 STREAM_HALF_INDEX = 40;
constexpr u32 STREAM_END_ACTION = 44;
constexpr u32 STREAM_END_SAMPLE = 48;
constexpr u32 STREAM_LOOP_START = 52;        // s32, -1 = none
constexpr u32 STREAM_LOOP_END = 56;          // s32, -1 = none
constexpr u32 STREAM_LOOP_NUM_OUT = 60;
constexpr u32 STREAM_LOOP_STATUS_OUT = 64;
constexpr u32 STREAM_HAS_LOOP = 68;
constexpr u32 STREAM_LOOP_MODE = 72;         // 1 = for ever, 0 = once
constexpr u32 STREAM_LOOPS_DONE = 76;
constexpr u32 STREAM_BITRATE = 80;
constexpr u32 STREAM_ATRAC_STATE = 84;       // STREAM_STATE_*
constexpr u32 STREAM_ERROR_KIND = 88;
constexpr u32 STREAM_ERROR_VALUE = 92;
constexpr u32 STREAM_PAUSED = 96;
constexpr u32 STREAM_STOP_REQUEST = 100;
constexpr u32 STREAM_VOLUME = 108;           // 0..127
constexpr u32 STREAM_CHANNEL_VOLUME = 112;   // (volume << 15) / 127
constexpr u32 STREAM_PAN = 116;              // 0..127, 64 = centre
constexpr u32 STREAM_FLAGS = 120;            // 0x80: negate the left samples
constexpr u32 STREAM_HALF_LIMIT = 124;
constexpr u32 STREAM_HALF_SAMPLES = 128;
constexpr u32 STREAM_TOTAL_DECODED = 132;
constexpr u32 STREAM_CHUNK_SAMPLES = 136;
constexpr u32 STREAM_CARRY_SAMPLES = 140;
constexpr u32 STREAM_ATRAC_DATA_SIZE = 144;
constexpr u32 STREAM_HALF_BYTES = 148;
constexpr u32 STREAM_HALF_BUFFER = 152;      // two guest addresses
constexpr u32 STREAM_ATRAC_DATA = 160;
constexpr u32 STREAM_QUEUE_COUNT = 164;
constexpr u32 STREAM_QUEUE_READ = 168;
constexpr u32 STREAM_QUEUE = 176;            // 16 StreamQueueEntry {address, size}
constexpr u32 STREAM_QUEUE_ENTRIES = 16;
constexpr u32 STREAM_QUEUE_ENTRY_SIZE = 8;
constexpr u32 STREAM_REFILL_FRAMES = 304;
constexpr u32 STREAM_WRITE_PTR = 308;
constexpr u32 STREAM_WRITABLE = 312;
constexpr u32 STREAM_READ_OFFSET = 316;
constexpr u32 STREAM_FILTER_PARAMS = 336;    // FilterParams
constexpr u32 STREAM_FILTER_STATE = 420;     // FilterState

constexpr u32 STREAM_STATE_NONE = 0;
constexpr u32 STREAM_STATE_ATTACHING = 1;
constexpr u32 STREAM_STATE_READY = 2;
constexpr u32 STREAM_STATE_PLAYING = 3;
constexpr u32 STREAM_STATE_ENDED = 4;
constexpr u32 STREAM_STATE_RELEASED = 5;
constexpr u32 STREAM_STATE_FAILED = 6;

constexpr u32 STREAM_ERROR_NO_WORK = 1;
constexpr u32 STREAM_ERROR_DATA_REFUSED = 3;
constexpr u32 STREAM_ERROR_DECODE = 4;
constexpr u32 STREAM_ERROR_LOOP_STATUS = 5;

constexpr u32 ATRAC_LOOP_FOREVER = 0x7FFFFFFF;
constexpr u32 STREAM_CHANNEL_VOLUME_FULL = 0x8000;
