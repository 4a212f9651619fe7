// The status line of the window: the statistics text (recomputed every 500 ms on the window
// thread), the ping part while a room link is up, the volume for two seconds after a change, and
// the periodic statistics lines on standard output.
#pragma once

#include <cstddef>

#include "host/core/types.h"

constexpr std::size_t STATS_TEXT_BYTES = 96;
constexpr std::size_t STATUS_TEXT_MAX_CHARS = 159;
constexpr u64 VOLUME_SHOW_MS = 2000;
constexpr u64 STATS_PRINT_MS = 10000;

// The status line without the volume part: the statistics (with "  smooth 60" while in-between
// frames are on) when the status line is on, and the ping while a room link is up.
void hud_text(bool status_on, const char* stats, char* out, std::size_t capacity);
// hud_text plus "Volume N%" while shown; false (and out empty) when the result is empty.
bool status_compose(bool status_on, const char* stats, bool volume_shown, int volume, char* out, std::size_t capacity);

// The statistics step at `now_ms`: may rewrite `out` ("FPS ..."), prints the console lines every
// 10 s. The first call only takes the baselines.
void stats_update(u64 now_ms, char* out, std::size_t capacity);

// Where stats_update reads its counters; tests replace them.
struct stats_sources {
  void (*frame_stats)(u64* frames, u64* longest_us);
  u64 (*vblank_waits)();
  u64 (*ctrl_reads)();
  void (*audio_in)(u64* received, u64* short_frames, u64* dropped);
  u64 (*audio_out)();
  double (*audio_latency_ms)();
  // The relay link's datagram counters (link_take_stats): received, read, dropped, total and
  // worst queue wait in ms (the worst restarts at every take).
  void (*link_stats)(u64* received, u64* read, u64* dropped, u64* wait_total_ms, u64* wait_worst_ms);
};
void stats_set_sources(const stats_sources* sources);  // null: the display, controller, audio and link
void stats_reset();
