// The ring between one firmware audio output channel and the host mixer. Two threads share it
// without a lock: the guest thread that outputs a block (through audio_sink_write) is the one
// writer of `write`, the device thread that mixes is the one reader that advances `read`; the
// writer's overflow rule also moves `read` forward, by compare-exchange, so neither index ever
// moves back.
#pragma once

#include <atomic>

#include "host/core/types.h"

constexpr int AUDIO_CHANNELS = 8;                      // like the firmware channels, 0-7
constexpr u32 AUDIO_RING_FRAMES = 16384;
constexpr u32 AUDIO_RING_MASK = AUDIO_RING_FRAMES - 1;
// Backlog kept when a new block arrives; older frames are dropped. A block can therefore add at
// most AUDIO_RING_FRAMES - AUDIO_RING_BACKLOG_CAP frames without overwriting unread ones.
constexpr u32 AUDIO_RING_BACKLOG_CAP = 6144;

struct audio_channel_ring {
  // Frame slots, left then right. Slot of index n: n & AUDIO_RING_MASK.
  s16 frames[AUDIO_RING_FRAMES][2];
  // Free-running frame counters; buffered frames = write - read in unsigned 32-bit arithmetic.
  // A ring whose write index is still 0 has never received data.
  std::atomic<u32> read;
  std::atomic<u32> write;
};

static_assert(std::atomic<u32>::is_always_lock_free);
static_assert((AUDIO_RING_FRAMES & AUDIO_RING_MASK) == 0);

// What a firmware audio channel calls with each block it outputs: channel 0-7, `count` frames at
// `samples` (two signed 16-bit samples a frame when `stereo` is non-zero, one when zero; any
// alignment), and the channel volumes with 0x8000 as full scale.
using audio_sink_fn = void (*)(int channel, const void* samples, u32 count, int stereo, int left_volume,
                               int right_volume);
