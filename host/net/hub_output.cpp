// Room hub output: the log, the hub clock, and each connection's bounded send queue, flushed
// without blocking. The rest of the hub (hub.cpp, hub_relay.cpp) sends through here; nothing
// here calls back into them. Hub thread only, apart from the log sink.
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <new>
#include <string>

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

// ---- lines a peer can cause ----

namespace {

constexpr std::size_t ADDRESS_LOG_ENTRIES = 256;
constexpr u64 REFUSAL_GAP_MS = 1000;

int line_allowance(hub_line_kind kind) {
  return kind == hub_line_kind::refusal ? 1 : HUB_ROOM_LINES_PER_MINUTE;
}

// The hub's second spaces refusals out, one line after another, but lines held about many
// addresses would then come one a second, minutes after the flood that caused them: a count
// held a minute is logged whatever the hub's second says.
u64 refusal_gap_due(const hub* h, u64 held, u64 held_since) {
  return held == 0 ? h->next_refusal_log : std::min(h->next_refusal_log, held_since + HUB_ADDRESS_LOG_MS);
}

// The moment a line of this budget may be logged: its minute over, or a place left in it,
// and for refusals the hub's second over too, unless what is held has waited a minute.
u64 line_due(const hub* h, hub_line_kind kind, const hub_line_budget& b) {
  const u64 own = b.used < line_allowance(kind) ? 0 : b.window_end;
  return kind == hub_line_kind::refusal ? std::max(own, refusal_gap_due(h, b.held, b.held_since)) : own;
}

// Logs `line` as this budget's next; `more` lines held back before it are counted on it.
void log_counted(hub* h, hub_line_kind kind, hub_line_budget& b, const char* line, u64 more) {
  const u64 now = hub_now(h);
  if (now >= b.window_end) {
    b.window_end = now + HUB_ADDRESS_LOG_MS;
    b.used = 0;
  }
  ++b.used;
  if (kind == hub_line_kind::refusal) h->next_refusal_log = now + REFUSAL_GAP_MS;
  if (more == 0)
    hub_log("%s", line);
  else
    hub_log("%s (and %llu more since)", line, static_cast<unsigned long long>(more));
}

bool budget_idle(const hub_line_budget& b, u64 now) { return b.held == 0 && now >= b.window_end; }

// The address's entry; a new one takes the place of an entry with nothing held and its minutes
// over. Null when every entry still counts.
hub_address_lines* address_entry(hub* h, const char* addr) {
  auto& seen = h->address_log;
  for (hub_address_lines& e : seen)
    if (e.addr == addr) return &e;
  const u64 now = hub_now(h);
  hub_address_lines* slot = nullptr;
  if (seen.size() < ADDRESS_LOG_ENTRIES) {
    slot = &seen.emplace_back();
  } else {
    for (hub_address_lines& e : seen)
      if (std::all_of(std::begin(e.kinds), std::end(e.kinds), [&](const auto& b) { return budget_idle(b, now); })) {
        slot = &e;
        break;
      }
    if (!slot) return nullptr;
    *slot = hub_address_lines{};
  }
  slot->addr = addr;
  return slot;
}

}  // namespace

void hub_log_about(hub* h, hub_line_kind kind, const char* addr, const char* fmt, ...) {
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  const u64 now = hub_now(h);
  hub_address_lines* e = address_entry(h, addr);
  if (!e) {
    if (h->lines_unkept++ == 0) h->unkept_since = now;
    hub_note_deadline(h, refusal_gap_due(h, h->lines_unkept, h->unkept_since));
    return;
  }
  hub_line_budget& b = e->kinds[static_cast<int>(kind)];
  const u64 due = line_due(h, kind, b);
  if (now >= due) {
    log_counted(h, kind, b, line, b.held);
    b.held = 0;
    b.last_held.clear();
    return;
  }
  if (b.held++ == 0) b.held_since = now;
  b.last_held = line;
  hub_note_deadline(h, line_due(h, kind, b));
}

// Logs the held lines that are due, or every one with `all`; the moment the next is due.
static u64 log_held(hub* h, bool all) {
  const u64 now = hub_now(h);
  u64 next = UINT64_MAX;
  for (hub_address_lines& e : h->address_log)
    for (int k = 0; k < HUB_LINE_KINDS; ++k) {
      hub_line_budget& b = e.kinds[k];
      if (b.held == 0) continue;
      const auto kind = static_cast<hub_line_kind>(k);
      const u64 due = line_due(h, kind, b);
      if (!all && now < due) {
        next = std::min(next, due);
        continue;
      }
      log_counted(h, kind, b, b.last_held.c_str(), b.held - 1);
      b.held = 0;
      b.last_held.clear();
    }
  if (h->lines_unkept > 0) {
    const u64 due = refusal_gap_due(h, h->lines_unkept, h->unkept_since);
    if (all || now >= due) {
      hub_log("hub: %llu more line(s) about other addresses held back",
              static_cast<unsigned long long>(h->lines_unkept));
      h->lines_unkept = 0;
      h->next_refusal_log = now + REFUSAL_GAP_MS;
    } else {
      next = std::min(next, due);
    }
  }
  return next;
}

u64 hub_log_held(hub* h) { return log_held(h, false); }

void hub_log_flush(hub* h) { log_held(h, true); }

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
    hub_log_about(h, hub_line_kind::refusal, c->addr, "hub: %s (%s) is not reading; dropped", nick[0] ? nick : "?",
                  c->addr);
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
