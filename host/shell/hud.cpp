// Status line and statistics; the window thread calls these.
#include "host/shell/hud.h"

#include <cstdio>
#include <cstring>

#include "host/audio/audio_stream.h"
#include "host/core/diag.h"
#include "host/graphics/display.h"
#include "host/graphics/render_gl.h"
#include "host/net/relay_link.h"
#include "host/shell/ctrl.h"
#include "host/shell/shell_hooks.h"

namespace {

// Builds the window's status text and the periodic console rates out of running totals.
// stats_update reads the totals through s_sources, subtracts those kept in s_base and stores the
// new ones. The text interval restarts at each call, the console interval after a print. The
// caller keeps the resulting text and hands it to status_compose, which has hud_text write the
// line and then appends the volume. s_sources and s_base are plain variables without a lock, so
// these calls belong on one thread.
const stats_sources DEFAULT_SOURCES = {display_frame_stats, display_vblank_wait_count, ctrl_read_count,
                                       audio_input_stats,  audio_frames_out,          audio_latency_ms,
                                       link_take_stats};
// Borrowed, not copied: a replacement table must outlive its use here.
const stats_sources* s_sources = &DEFAULT_SOURCES;

// Two time and frame pairs, because the text and the console lines cover different spans: with a
// call every 500 ms the text averages half a second while the print pair stands still for 10 s.
struct baseline {
  bool set = false;
  u64 fps_ms = 0;          // time of the previous statistics text
  u64 fps_frames = 0;      // frames presented (the display's running total) at that time
  u64 print_ms = 0;        // time of the previous console lines
  u64 print_frames = 0;    // frames presented at that time
  u64 vblanks = 0;
  u64 reads = 0;
  u64 audio_received = 0;
  u64 audio_short = 0;
  u64 audio_dropped = 0;
  u64 audio_out = 0;
  u64 net_received = 0;
  u64 net_read = 0;
  u64 net_dropped = 0;
  u64 net_waited_ms = 0;
};
baseline s_base;

}  // namespace

void hud_text(bool status_on, const char* stats, char* out, std::size_t capacity) {
  if (!out || capacity == 0) return;
  // Stays empty without a room link, and the formats below then leave out the gap before it.
  char ping[32] = "";
  if (room_link_connected()) {
    const int ms = link_ping_ms();
    if (ms >= 0) {
      std::snprintf(ping, sizeof ping, "Ping %d ms", ms);
    } else {
      std::snprintf(ping, sizeof ping, "Ping --");
    }
  }
  if (status_on) {
    std::snprintf(out, capacity, "%s%s%s%s", stats ? stats : "", render_gl_smooth() ? "  smooth 60" : "",
                  ping[0] ? "   " : "", ping);
  } else {
    std::snprintf(out, capacity, "%s", ping);
  }
}

bool status_compose(bool status_on, const char* stats, bool volume_shown, int volume, char* out, std::size_t capacity) {
  if (!out || capacity == 0) return false;
  // The text is held to 159 characters and its terminator even in a larger buffer: 400 bytes count
  // as 160, while 96 stay 96.
  const std::size_t cap = capacity < STATUS_TEXT_MAX_CHARS + 1 ? capacity : STATUS_TEXT_MAX_CHARS + 1;
  hud_text(status_on, stats, out, cap);
  if (volume_shown) {
    const std::size_t n = std::strlen(out);
    // hud_text terminated the text within cap, so n is below cap and at least one byte is left.
    // The append overwrites that terminator, and the gap is dropped when the volume stands alone.
    std::snprintf(out + n, cap - n, "%sVolume %d%%", n ? "   " : "", volume);
  }
  return out[0] != '\0';
}

void stats_update(u64 now_ms, char* out, std::size_t capacity) {
  u64 presented = 0, longest_us = 0;
  s_sources->frame_stats(&presented, &longest_us);
  const u64 frames = presented - s_base.fps_frames;
  // A repeated or earlier time is skipped, as the unsigned difference would be zero or wrap. On
  // the first call `frames` is the whole running total, and the `set` test keeps it out of the
  // text.
  if (s_base.set && s_base.fps_ms < now_ms && out && capacity) {
    const double elapsed_s = static_cast<double>(now_ms - s_base.fps_ms) / 1000.0;
    if (frames > 0) {
      // 15 frames in 0.5 s give 30.0 FPS and 500 / 15 = 33.3 ms on average; a longest interval of
      // 40000 us shows as 40.0 ms.
      std::snprintf(out, capacity, "FPS %.1f   %.1f ms (worst %.1f ms)", static_cast<double>(frames) / elapsed_s,
                    elapsed_s * 1000.0 / static_cast<double>(frames), static_cast<double>(longest_us) / 1000.0);
    } else {
      std::snprintf(out, capacity, "FPS 0   (no frame for %.1f s)", elapsed_s);
    }
  }
  u64 received = 0, short_frames = 0, dropped = 0;
  s_sources->audio_in(&received, &short_frames, &dropped);
  const u64 vblanks = s_sources->vblank_waits();
  const u64 reads = s_sources->ctrl_reads();
  const u64 played = s_sources->audio_out();
  if (!s_base.set) {
    s_base.set = true;
    s_base.fps_ms = now_ms;
    s_base.fps_frames = presented;
    s_base.print_ms = now_ms;
    s_base.print_frames = presented;
    s_base.vblanks = vblanks;
    s_base.reads = reads;
    s_base.audio_received = received;
    s_base.audio_short = short_frames;
    s_base.audio_dropped = dropped;
    s_base.audio_out = played;
    // Null for the worst wait: this take only sets the start, and since the worst restarts at a
    // take, waits from before it stay out of the first print.
    s_sources->link_stats(&s_base.net_received, &s_base.net_read, &s_base.net_dropped, &s_base.net_waited_ms,
                          nullptr);
    return;
  }
  // Moves on even when no text was written, so the next text counts only newer frames.
  s_base.fps_ms = now_ms;
  s_base.fps_frames = presented;
  // Returns before the link is taken: a take restarts the worst wait, which would then cover less
  // than the print interval.
  if (now_ms - s_base.print_ms < STATS_PRINT_MS) return;
  // The real elapsed time, not the nominal 10 s, so a late call still prints correct rates.
  const double secs = static_cast<double>(now_ms - s_base.print_ms) / 1000.0;
  diag_print(
      "shell", diag_level::note,
      "fps: %.1f over the last %.0f s (vblank waits %.1f/s, controller reads %.1f/s)  audio: %.0f frames/s in, %.0f "
      "out, %llu short, %llu dropped, %.0f ms behind\n",
      static_cast<double>(presented - s_base.print_frames) / secs, secs,
      static_cast<double>(vblanks - s_base.vblanks) / secs,
      static_cast<double>(reads - s_base.reads) / secs, static_cast<double>(received - s_base.audio_received) / secs,
      static_cast<double>(played - s_base.audio_out) / secs,
      static_cast<unsigned long long>(short_frames - s_base.audio_short),
      static_cast<unsigned long long>(dropped - s_base.audio_dropped), s_sources->audio_latency_ms());
  u64 net_received = 0, net_read = 0, net_dropped = 0, net_waited = 0, net_worst = 0;
  s_sources->link_stats(&net_received, &net_read, &net_dropped, &net_waited, &net_worst);
  // Drops alone are worth a line: a flood the link throws away shows nothing else.
  if (net_received != s_base.net_received || net_read != s_base.net_read || net_dropped != s_base.net_dropped) {
    const u64 pdp_reads = net_read - s_base.net_read;
    diag_print(
        "shell", diag_level::note,
        "net: PDP %.0f in/s, %.0f read/s, %llu dropped, waited %.0f ms on average (worst %llu ms)\n",
        static_cast<double>(net_received - s_base.net_received) / secs, static_cast<double>(pdp_reads) / secs,
        static_cast<unsigned long long>(net_dropped - s_base.net_dropped),
        pdp_reads ? static_cast<double>(net_waited - s_base.net_waited_ms) / static_cast<double>(pdp_reads) : 0.0,
        static_cast<unsigned long long>(net_worst));
  }
  // Stored whether or not the net line was printed.
  s_base.net_received = net_received;
  s_base.net_read = net_read;
  s_base.net_dropped = net_dropped;
  s_base.net_waited_ms = net_waited;
  s_base.print_ms = now_ms;
  s_base.print_frames = presented;
  s_base.vblanks = vblanks;
  s_base.reads = reads;
  s_base.audio_received = received;
  s_base.audio_short = short_frames;
  s_base.audio_dropped = dropped;
  s_base.audio_out = played;
  // Redirected output may be buffered in blocks; the flush makes the lines appear now.
  std::fflush(stdout);
}

// Leaves the baselines alone, so follow a switch with stats_reset; otherwise totals of two sources
// are subtracted from each other.
void stats_set_sources(const stats_sources* sources) { s_sources = sources ? sources : &DEFAULT_SOURCES; }
void stats_reset() { s_base = baseline{}; }
