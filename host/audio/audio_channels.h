// The eight sceAudio output channels. Each output hands its PCM block to the sink that host audio
// installs (the mixer's audio_sink_write, which appends it to the channel's ring); without a sink
// the channels accept and discard output. The blocking variants then pace the calling guest
// thread against the host clock. Handlers run on the CPU token holder; the sink is called there.
#pragma once

#include "host/audio/channel_ring.h"
#include "host/core/types.h"

constexpr int AUDIO_CHANNEL_COUNT = 8;
constexpr u32 AUDIO_FORMAT_MONO = 0x10;  // any other format is stereo
constexpr u32 AUDIO_SAMPLE_RATE = 44100;
// A channel may run this far ahead of the host clock, or one block when that is longer.
constexpr u64 AUDIO_LEAD_US = 35000;
constexpr u32 KERR_AUDIO_CHANNEL = 0x80000001;        // no free or invalid channel
constexpr u32 KERR_AUDIO_CHANNEL_LENGTH = 0x80260003;  // sceAudioSetChannelDataLen on an invalid channel

// Clears the channels and their deadlines and reads TARROW_TRACE_SAS.
void audio_channels_reset();
// Registers the sceAudio functions.
void audio_channels_register();

// Installs the sink (null: none, output is discarded). Host audio calls it once its device runs.
void sce_audio_set_sink(audio_sink_fn sink);
// How a blocking output waits `us` us on the pacing clock: the kernel's delay, which lets other
// guest threads run (the start-up connects it); null: a plain sleep.
void audio_channels_set_park(void (*park)(u64 us));
// The pacing clock in us; null restores the monotonic clock (tests pass a fake one).
void audio_channels_set_clock(u64 (*now_us)());
// A channel's blocking-output deadline on that clock (tests, benchmarks); 0 for an invalid channel.
u64 audio_channel_deadline(int channel);
