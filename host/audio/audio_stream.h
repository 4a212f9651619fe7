// The host audio stream: one 44,100 Hz signed 16-bit stereo output whose device thread pulls an
// eight-channel mix of the firmware channels' rings, the master volume, the unlock chime and the
// counters of the statistics line. The sink runs on the guest thread that outputs a block, the
// feed and the mix on the device thread, the chime on any one other thread; none of them locks.
#pragma once

#include "host/audio/channel_ring.h"
#include "host/core/types.h"

constexpr int AUDIO_RATE = 44100;
constexpr u32 AUDIO_BLOCK_FRAMES = 2048;   // largest block mixed at once
constexpr int AUDIO_DEVICE_FRAMES = 256;   // device buffer: low output latency
constexpr u32 AUDIO_CHIME_FRAMES = 44100;  // one second

// Opens the default output device and, on success, installs audio_sink_write through
// `install_sink` (start-up passes the firmware channels' sce_audio_set_sink): 0, or -1 after
// "audio: SDL: <reason>" on standard error, with no sink installed.
int audio_init(void (*install_sink)(audio_sink_fn sink));
// Closes the device opened by audio_init (tests; the game's stream runs to process end).
void audio_shutdown();

// The mixer's input: applies the channel volumes and appends the block to the channel's ring.
void audio_sink_write(int channel, const void* samples, u32 count, int stereo, int left_volume, int right_volume);

// The device callback's body: mixes blocks of at most AUDIO_BLOCK_FRAMES until fewer than 4 of
// `wanted_bytes` remain, handing each block to `put`.
void audio_stream_feed(int wanted_bytes, void (*put)(void* context, const void* bytes, int size), void* context);
// Mixes `frames` (at most AUDIO_BLOCK_FRAMES) interleaved stereo frames of all rings and the chime.
void audio_mix(s16* out, u32 frames);

// Builds the chime on first use and (re)starts it from its beginning.
void audio_play_chime();

// Master volume 0-100; the first read takes SKQL_VOLUME (clamped; unset or empty: 100).
int audio_volume();
void audio_set_volume(int volume);

// Statistics: any thread, values may be changing while read.
void audio_input_stats(u64* frames_received, u64* short_frames, u64* dropped_frames);
u64 audio_frames_out();
// Queued plus average backlog since the last call, in ms; resets the average.
double audio_latency_ms();

// Sets the first-decode mark (µs on the clock below) unless it is set; the sink then reports how
// long the first audible sample took to reach a firmware channel.
void audio_mark_decoded(u64 time_us);
// The microsecond clock of those marks; until set, the platform's monotonic clock.
void audio_set_clock(u64 (*now_us)());
// That clock's reading now.
u64 audio_clock_us();

// Empties the rings and clears counters, chime position and cached volume (tests).
void audio_reset();
