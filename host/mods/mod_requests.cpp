// The window-to-guest request queue; see mod_requests.h.
#include "host/mods/mod_requests.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "host/mods/memdump.h"
#include "host/mods/mods.h"
#include "host/platform/sync.h"

namespace {

// Requests wait in a bounded list until mods_requests_run takes the whole batch and carries it out
// in push order. s_lock guards the list; s_any is raised and lowered under that lock but read
// without it.
struct request {
  enum { switch_mod, memdump } kind;
  int index, on;
  void (*done)(int, const char*);
};

platform::mutex s_lock;
std::vector<request> s_waiting;        // under s_lock
std::atomic<bool> s_any{false};        // lets the guest side skip the lock on an empty queue

bool push(const request& r) {
  std::lock_guard<platform::mutex> hold(s_lock);
  if (s_waiting.size() >= MOD_REQUESTS_MAX) return false;
  s_waiting.push_back(r);
  s_any.store(true, std::memory_order_release);
  return true;
}

}  // namespace

bool mods_request_switch(int index, int on) { return push({request::switch_mod, index, on, nullptr}); }
bool mods_request_memdump(void (*done)(int, const char*)) { return push({request::memdump, 0, 0, done}); }

int mods_requests_run() {
  if (!s_any.load(std::memory_order_acquire)) return 0;
  std::vector<request> taken;
  {
    std::lock_guard<platform::mutex> hold(s_lock);
    // The slow work runs after the lock is released, so a done callback can queue another request
    // without deadlock; that one waits for the next run.
    taken.swap(s_waiting);
    // Lowered under the lock, or a push between the swap and this store would lose its flag and
    // sit unseen.
    s_any.store(false, std::memory_order_relaxed);
  }
  for (const request& r : taken) {
    if (r.kind == request::switch_mod) {
      mod_set_enabled(r.index, r.on);
    } else {
      // Stays "" when no dump file was made, so done gets an empty string, not null; the buffer
      // lasts only for the call.
      char path[MEMDUMP_PATH_BYTES] = {};
      const int result = memdump_save(path, sizeof path);
      if (r.done) r.done(result, path);
    }
  }
  return static_cast<int>(taken.size());
}

// Dropped dump requests never get their done call; a batch already taken by mods_requests_run
// still finishes.
void mods_requests_clear() {
  std::lock_guard<platform::mutex> hold(s_lock);
  s_waiting.clear();
  s_any.store(false, std::memory_order_relaxed);
}
