// The CPU token and the scheduler trace. One lock and one condition variable guard the token's
// fields; a thread waiting for its first turn or returning from a park waits on them.
#include "host/kernel/cpu_token.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "host/core/diag.h"
#include "host/platform/process.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

constexpr u64 HANDOVER_WINDOW_US = 20000;

struct cpu_token_state {
  platform::mutex lock;
  platform::condvar cv;
  // Written under the lock; atomic so that cpu_token_await_release may poll it without.
  std::atomic<s32> held{0};
  s32 waiters = 0;         // new threads waiting for their first turn
  s32 pending_starts = 0;  // started threads that have not yet taken their first turn
  std::atomic<u64> acquisitions{0};
  std::atomic<u64> handovers{0};
  std::atomic<guest_thread*> holder{nullptr};
};

// Never destroyed: when the process ends, guest threads may still wait on this lock, and
// destroying a condition variable with waiters can hang the exit.
cpu_token_state& s_token = *new cpu_token_state();

// Levels of the token this host thread holds (0: none).
thread_local int s_depth = 0;

diag_limit s_expiry_report{"tarrow", "CPU handovers past their window", 1};

std::atomic<bool> s_trace_on{false};
diag_limit s_trace_report{"[sched]", "scheduler trace lines", 2000};

void wait_signalled(platform::condvar& cv, platform::mutex& m) {
  if (cv.wait(m) == platform::wait_status::failed) psp_sync_failed();
}
void wait_until(platform::condvar& cv, platform::mutex& m, u64 deadline_us) {
  if (cv.wait_until_us(m, deadline_us) == platform::wait_status::failed) psp_sync_failed();
}

// Called with the lock held, after clearing `held`. While no thread is starting, every waiter
// waits for the same thing (held clear), and one of them taking the token ends the others'
// chance anyway: waking one spares the rest a futile wake-up and re-wait, which is what idle
// threads polling the token would otherwise pay on every release.
void notify_released() {
  if (s_token.waiters > 0 || s_token.pending_starts > 0) {
    s_token.cv.notify_all();
  } else {
    s_token.cv.notify_one();
  }
}

}  // namespace

void cpu_token_reset(guest_thread* holder) {
  s_token.acquisitions.store(0, std::memory_order_relaxed);
  s_token.handovers.store(0, std::memory_order_relaxed);
  s_expiry_report.reset();
  s_trace_report.reset();
  {
    std::lock_guard<platform::mutex> g(s_token.lock);
    s_token.held = 1;
    s_token.waiters = 0;
    s_token.pending_starts = 0;
  }
  s_depth = 1;
  s_token.holder.store(holder, std::memory_order_relaxed);
}

void cpu_token_first_turn() {
  if (s_depth >= 1) {
    ++s_depth;
    return;
  }
  std::lock_guard<platform::mutex> g(s_token.lock);
  ++s_token.waiters;
  while (s_token.held) wait_signalled(s_token.cv, s_token.lock);
  s_token.acquisitions.fetch_add(1, std::memory_order_relaxed);
  --s_token.waiters;
  s_token.held = 1;
  s_depth = 1;
  s_token.cv.notify_all();
  sched_trace("acquired\n");
}

void cpu_token_release_final() {
  s_depth = 0;
  std::lock_guard<platform::mutex> g(s_token.lock);
  s_token.held = 0;
  notify_released();
  sched_trace("release\n");
}

bool cpu_token_seize(u64 timeout_us) {
  if (s_depth != 0) return true;
  std::lock_guard<platform::mutex> g(s_token.lock);
  const u64 deadline = platform::monotonic_us() + timeout_us;
  while (s_token.held) {
    if (platform::monotonic_us() >= deadline) return false;
    wait_until(s_token.cv, s_token.lock, deadline);
  }
  // Never given back: every guest thread that wants the CPU waits from here to the process end.
  s_token.held = 1;
  return true;
}

bool cpu_token_await_release(u64 deadline_us) {
  for (;;) {
    if (s_token.held.load(std::memory_order_acquire) == 0) return true;
    if (platform::monotonic_us() >= deadline_us) return false;
    platform::spin_pause();
  }
}

cpu_token_hold cpu_token_give_up() {
  cpu_token_hold hold{s_depth, 0};
  if (hold.depth == 0) return hold;
  std::lock_guard<platform::mutex> g(s_token.lock);
  hold.acquisitions_before = s_token.acquisitions.load(std::memory_order_relaxed);
  s_token.held = 0;
  notify_released();
  s_depth = 0;
  return hold;
}

void cpu_token_take_back(const cpu_token_hold& hold) {
  if (hold.depth == 0) return;
  bool changed = false;
  bool expired = false;
  {
    std::lock_guard<platform::mutex> g(s_token.lock);
    auto others_first = [] { return s_token.held || s_token.waiters > 0 || s_token.pending_starts > 0; };
    if (others_first()) {
      const u64 window_end = platform::monotonic_us() + HANDOVER_WINDOW_US;
      while (others_first()) {
        if (platform::monotonic_us() >= window_end) {
          expired = true;
          break;
        }
        wait_until(s_token.cv, s_token.lock, window_end);
      }
    }
    while (s_token.held) wait_signalled(s_token.cv, s_token.lock);
    // Every taking since the release, first turns included, is another thread's: one that
    // took the token and parked again before this return left it free, and only the count
    // tells that it ran.
    changed = s_token.acquisitions.load(std::memory_order_relaxed) != hold.acquisitions_before;
    s_token.acquisitions.fetch_add(1, std::memory_order_relaxed);
    s_token.held = 1;
  }
  s_depth = hold.depth;
  if (changed) s_token.handovers.fetch_add(1, std::memory_order_relaxed);
  if (expired && s_expiry_report.print_next()) {
    diag_print("kernel", diag_level::warning, "tarrow: CPU handover exceeded %d ms; further expiries are counted\n",
               static_cast<int>(HANDOVER_WINDOW_US / 1000));
  }
}

void cpu_token_count_pending_start(bool pending) {
  std::lock_guard<platform::mutex> g(s_token.lock);
  s_token.pending_starts += pending ? 1 : -1;
  if (!pending) s_token.cv.notify_all();
}

int cpu_token_depth() { return s_depth; }

void cpu_token_set_holder(guest_thread* holder) { s_token.holder.store(holder, std::memory_order_relaxed); }
guest_thread* cpu_token_holder() { return s_token.holder.load(std::memory_order_relaxed); }

u64 cpu_handover_count() { return s_token.handovers.load(std::memory_order_relaxed); }
u64 thread_switch_count() { return s_token.acquisitions.load(std::memory_order_relaxed); }
u64 cpu_handover_expiry_count() { return s_expiry_report.count(); }

void sched_trace_set(bool on) { s_trace_on.store(on, std::memory_order_relaxed); }

void sched_trace(const char* format, ...) {
  if (!s_trace_on.load(std::memory_order_relaxed)) return;
  const u64 line = s_trace_report.note();
  if (line > s_trace_report.limit()) {
    s_trace_on.store(false, std::memory_order_relaxed);
    diag_print("kernel", diag_level::warning, "[sched] %d lines is the limit; the rest is counted, not printed\n",
               static_cast<int>(s_trace_report.limit()));
    return;
  }
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  diag_print("kernel", diag_level::warning, "[sched %llu] %s", static_cast<unsigned long long>(line), text);
}

void psp_sync_failed() {
  diag_print("kernel", diag_level::warning, "tarrow: host synchronization failed\n");
  platform::process_abort();
}
