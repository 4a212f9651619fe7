// The notice list; see notices.h.
#include "host/shell/notices.h"

#include <cstdio>
#include <atomic>
#include <cstring>
#include <mutex>

#include "host/core/diag.h"
#include "host/platform/time.h"

namespace {

// Keeps the notices in a fixed array guarded by s_lock, oldest at index 0. Adding fills the next
// slot and then calls the redraw hook, while collecting copies out the entries still young enough
// at the caller's clock. Age alone removes nothing: an old entry stays until overflow or a clear.
std::mutex s_lock;
notice s_notices[NOTICES_MAX];
int s_count = 0;
std::atomic<void (*)()> s_redraw{nullptr};

}  // namespace

void window_add_notice(const char* title, const char* text, int kind) {
  {
    std::lock_guard<std::mutex> g(s_lock);
    // When full, entries 1 to 7 slide down to 0 to 6, overlapping, hence memmove; the new one
    // takes slot 7.
    if (s_count == NOTICES_MAX) {
      std::memmove(&s_notices[0], &s_notices[1], sizeof s_notices[0] * (NOTICES_MAX - 1));
      --s_count;
    }
    notice& n = s_notices[s_count++];
    std::snprintf(n.title, sizeof n.title, "%s", title ? title : "");
    std::snprintf(n.text, sizeof n.text, "%s", text ? text : "");
    n.kind = kind;
    n.arrived_ms = platform::monotonic_us() / 1000;
    // Without a window (or under test) the trace is where a notice can be read.
    diag_print("notice", diag_level::trace, "notice: %s%s%s\n", n.title, n.title[0] ? ": " : "", n.text);
  }
  // Called after the lock is released, so a hook that collects notices cannot deadlock.
  if (auto redraw = s_redraw.load()) redraw();
}

void notices_set_redraw(void (*redraw)()) { s_redraw.store(redraw); }

int notices_collect(u64 now_ms, bool all, notice* out, int capacity) {
  std::lock_guard<std::mutex> g(s_lock);
  int n = 0;
  for (int i = 0; i < s_count && n < capacity; ++i) {
    const notice& k = s_notices[i];
    if (all || now_ms < k.arrived_ms + NOTICE_SHOW_MS) out[n++] = k;
  }
  return n;
}

void notices_clear() {
  std::lock_guard<std::mutex> g(s_lock);
  s_count = 0;
}
