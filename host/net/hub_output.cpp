// Room hub output: the log, the hub clock, and each connection's bounded send queue, flushed
// without blocking. The rest of the hub (hub.cpp, hub_relay.cpp) sends through here; nothing
// here calls back into them. Hub thread only, apart from the log sink.
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <new>

#include "host/core/diag.h"
#include "host/net/hub_internal.h"
#include "host/platform/socket.h"

namespace {

std::atomic<hub_log_sink> s_log_sink{nullptr};

}  // namespace

// ---- the log ----

void hub_log_stdout(const char* line) {
  diag_print("net", diag_level::note, "%s", line);
  diag_print("net", diag_level::note, "\n");
  std::fflush(stdout);
}

void hub_set_log_sink(hub_log_sink sink) { s_log_sink.store(sink); }

void hub_log(const char* fmt, ...) {
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  hub_log_sink sink = s_log_sink.load();
  (sink ? sink : hub_log_stdout)(line);
}

// ---- the clock ----

u64 hub_clock(const hub* h) {
  return h->settings.clock ? h->settings.clock() : platform::tick_ms();
}

u64 hub_now(const hub* h) { return h->in_pass ? h->pass_now : hub_clock(h); }

void hub_safe_nick(const hub_connection* c, char* out, std::size_t size) {
  sanitize_for_log(out, size, c->nickname, sizeof c->nickname);
}

// ---- sending ----

void hub_mark_dead(hub* h, hub_connection* c) {
  c->dead = true;
  h->sweep_now = true;
}

void hub_note_deadline(hub* h, u64 at) { h->next_sweep_at = std::min(h->next_sweep_at, at); }

void hub_queue_for_flush(hub* h, hub_connection* c) {
  if (c->in_pending) return;
  c->in_pending = true;
  h->pending.push_back(c);
}

static void hub_flush(hub* h, hub_connection* c);

void hub_send(hub* h, hub_connection* c, u8 type, const void* payload, std::size_t len) {
  if (c->dead || len > RELAY_PAYLOAD_MAX) return;
  std::size_t queued = c->out.size() - c->out_begin;
  if (queued + RELAY_FRAME_HEADER + len > h->settings.send_queue_limit) {
    // A burst within one pass can exceed the queue while the socket still has room: hand
    // the socket what it takes before judging the member.
    hub_flush(h, c);
    if (c->dead) return;
    queued = c->out.size() - c->out_begin;
  }
  if (queued + RELAY_FRAME_HEADER + len > h->settings.send_queue_limit) {
    char nick[NICKNAME_BYTES];
    hub_safe_nick(c, nick, sizeof nick);
    hub_log("hub: %s (%s) is not reading; dropped", nick[0] ? nick : "?", c->addr);
    c->send_broken = true;
    hub_mark_dead(h, c);
    return;
  }
  if (queued == 0) {
    c->out.clear();
    c->out_begin = 0;
    c->send_progress_at = hub_now(h);
    if (h->settings.send_timeout_ms > 0)
      hub_note_deadline(h, c->send_progress_at + static_cast<u64>(h->settings.send_timeout_ms) + 1);
  }
  try {
    relay_frame_append(c->out, type, payload, len);
  } catch (const std::bad_alloc&) {
    c->send_broken = true;
    hub_mark_dead(h, c);
    return;
  }
  hub_queue_for_flush(h, c);
}

// Sends what is queued without waiting; what the socket does not take stays for the next
// writable wait.
static void hub_flush(hub* h, hub_connection* c) {
  if (c->sock == platform::INVALID_SOCKET_HANDLE) return;  // detached: hub_take_output reads it
  // A connection marked dead still gets what was queued before (a failed hello's reply).
  while (!c->send_broken && c->out_begin < c->out.size()) {
    const int n = platform::sock_send_some(c->sock, c->out.data() + c->out_begin,
                                           c->out.size() - c->out_begin);
    if (n == platform::SOCK_WOULD_BLOCK) break;
    if (n <= 0) {
      c->send_broken = true;
      hub_mark_dead(h, c);
      break;
    }
    c->out_begin += static_cast<std::size_t>(n);
    c->send_progress_at = hub_now(h);
  }
  const bool want_write = !c->send_broken && c->out_begin < c->out.size();
  if (want_write != c->poll_write) {
    h->poller.modify(c->sock, reinterpret_cast<std::uintptr_t>(c), c->poll_read, want_write);
    c->poll_write = want_write;
  }
  if (c->out_begin == c->out.size()) {
    c->out.clear();
    c->out_begin = 0;
  } else if (c->out_begin > 65536 && c->out_begin * 2 > c->out.size()) {
    c->out.erase(c->out.begin(), c->out.begin() + static_cast<std::ptrdiff_t>(c->out_begin));
    c->out_begin = 0;
  }
}

void hub_flush_pending(hub* h) {
  // hub_flush never queues, so the list cannot grow while it is walked.
  for (hub_connection* c : h->pending) {
    c->in_pending = false;
    hub_flush(h, c);
  }
  h->pending.clear();
}
