// Benchmarks of the CPU token and the interrupt service: hand-over latency between two guest
// threads, semaphore-style ping-pong round trips, the CPU cost of idle parked threads, of threads
// in delay loops and of threads waiting for vblank, and a service with nothing due. The
// benchmark's own thread is the boot guest thread. The code builds against older trees of the
// kernel too (only long-standing calls), so one source measures a change against its base.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

constexpr u32 BOOT_UID = 0x3FFFF;
constexpr u32 ENTRY = 0x08900000;

u32 fw(u32 nid, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = a3;
  psp_hle_call(nid);
  return guest_regs.r[R_V0];
}

void kernel_up() {
  psp_mem_init();
  psp_regs_clear();
  psp_function_table_reset();
  psp_hle_reset();
  sysmem_reset();
  threadman_init();
  threadman_register();
  callbacks_init();
  intr_init();
  intr_register();
}

u32 start_thread(u32 entry, guest_fn fn) {
  psp_register_function(entry, fn);
  const u32 uid = fw(firmware::sceKernelCreateThread.nid, 0, entry, 0x20, 0x4000);
  fw(firmware::sceKernelStartThread.nid, uid, 0, 0);
  return uid;
}

// Terminates `uids` and parks until every guest thread has ended, so the next reset is clean.
void end_threads(const std::vector<u32>& uids) {
  for (u32 uid : uids) fw(firmware::sceKernelTerminateThread.nid, uid);
  for (int i = 0; i < 10000 && guest_threads_alive() > 0; ++i) thread_park_1ms();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// ---- Token hand-over: the time from waking a sleeping thread (and sleeping oneself) until the
// woken thread runs.

u64 s_wake_ns = 0;
std::vector<double> s_samples_us;
bool s_stop = false;

void BM_TokenHandover(benchmark::State& state) {
  kernel_up();
  s_samples_us.clear();
  s_samples_us.reserve(1 << 16);
  s_stop = false;
  const u32 pong = start_thread(ENTRY, [] {
    for (;;) {
      fw(firmware::sceKernelSleepThread.nid);
      if (s_stop) return;
      s_samples_us.push_back(static_cast<double>(platform::monotonic_ns() - s_wake_ns) / 1000.0);
      s_wake_ns = platform::monotonic_ns();
      fw(firmware::sceKernelWakeupThread.nid, BOOT_UID);
    }
  });
  for (auto _ : state) {
    s_wake_ns = platform::monotonic_ns();
    fw(firmware::sceKernelWakeupThread.nid, pong);
    fw(firmware::sceKernelSleepThread.nid);
    s_samples_us.push_back(static_cast<double>(platform::monotonic_ns() - s_wake_ns) / 1000.0);
  }
  s_stop = true;
  fw(firmware::sceKernelWakeupThread.nid, pong);
  fw(firmware::sceKernelWaitThreadEnd.nid, pong, 0, 0);
  end_threads({pong});
  state.counters["handover_median_us"] = percentile(s_samples_us, 0.5);
  state.counters["handover_p99_us"] = percentile(s_samples_us, 0.99);
  state.counters["handovers"] = static_cast<double>(s_samples_us.size());
}
BENCHMARK(BM_TokenHandover)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// ---- The baseline of the hand-over: the same ping-pong between two host threads through a bare
// lock and condition variable, nothing else (the least a hand-over through a host sleep costs).

struct bare_ping_pong {
  platform::mutex lock;
  platform::condvar cv;
  int turn = 0;  // 0: the benchmark's thread runs, 1: the other one, 2: stop
  u64 woken_ns = 0;
};

void BM_BareCondvarWake(benchmark::State& state) {
  bare_ping_pong p;
  std::vector<double> samples;
  samples.reserve(1 << 16);
  platform::thread other;
  other.start(
      [&p, &samples] {
        std::unique_lock<platform::mutex> g(p.lock);
        for (;;) {
          while (p.turn == 0) p.cv.wait(p.lock);
          if (p.turn == 2) return;
          samples.push_back(static_cast<double>(platform::monotonic_ns() - p.woken_ns) / 1000.0);
          p.turn = 0;
          p.woken_ns = platform::monotonic_ns();
          p.cv.notify_one();
        }
      },
      1 << 20);
  for (auto _ : state) {
    std::unique_lock<platform::mutex> g(p.lock);
    p.turn = 1;
    p.woken_ns = platform::monotonic_ns();
    p.cv.notify_one();
    while (p.turn == 1) p.cv.wait(p.lock);
    samples.push_back(static_cast<double>(platform::monotonic_ns() - p.woken_ns) / 1000.0);
  }
  {
    std::lock_guard<platform::mutex> g(p.lock);
    p.turn = 2;
    p.cv.notify_one();
  }
  other.join();
  state.counters["wake_median_us"] = percentile(samples, 0.5);
  state.counters["wake_p99_us"] = percentile(samples, 0.99);
}
BENCHMARK(BM_BareCondvarWake)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// ---- Semaphore-style ping-pong: two threads waiting through thread_wait_until on a shared
// turn, each signalling the other by waking the wait reason.

u32 s_turn = 0;
u64 s_round_trips = 0;
u64 s_round_trip_target = 0;

u32 turn_is_0(void*) { return s_turn == 0 || s_stop ? WAIT_MET : WAIT_PENDING; }
u32 turn_is_1(void*) { return s_turn == 1 || s_stop ? WAIT_MET : WAIT_PENDING; }

void BM_SemaphorePingPong(benchmark::State& state) {
  kernel_up();
  s_turn = 0;
  s_stop = false;
  s_round_trips = 0;
  s_round_trip_target = 0;
  psp_register_function(ENTRY + 0x100, [] {
    while (!s_stop) {
      thread_wait_until(turn_is_1, nullptr, 0, WAIT_SEMA, "pong", nullptr);
      s_turn = 0;
      thread_wake_reason(WAIT_SEMA);
    }
  });
  const u32 pong = fw(firmware::sceKernelCreateThread.nid, 0, ENTRY + 0x100, 0x20, 0x4000);
  fw(firmware::sceKernelStartThread.nid, pong, 0, 0);
  for (auto _ : state) {
    thread_wait_until(turn_is_0, nullptr, 0, WAIT_SEMA, "ping", nullptr);
    s_turn = 1;
    thread_wake_reason(WAIT_SEMA);
  }
  thread_wait_until(turn_is_0, nullptr, 0, WAIT_SEMA, "ping", nullptr);
  s_stop = true;
  thread_wake_reason(WAIT_SEMA);
  end_threads({pong});
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["round_trips_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SemaphorePingPong)->Iterations(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- Idle cost: the process's CPU time while N guest threads sleep and the boot thread waits
// out 5 s in one delay, as the main wait loop does.

// The process's CPU time over `body`, in percent of one core of the wall-clock time it took.
template <typename F>
double cpu_percent_of(F body) {
  const std::clock_t cpu0 = std::clock();
  const u64 wall0 = platform::monotonic_us();
  body();
  const double cpu_us = static_cast<double>(std::clock() - cpu0) * 1e6 / CLOCKS_PER_SEC;
  return 100.0 * cpu_us / static_cast<double>(platform::monotonic_us() - wall0);
}

// One enabled vblank handler at `entry`, as the game has.
void enable_vblank_handler(u32 entry, guest_fn fn) {
  psp_register_function(entry, fn);
  fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 0, entry, 0);
  fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 0);
}

void BM_IdleParkedThreads(benchmark::State& state) {
  kernel_up();
  const int n = static_cast<int>(state.range(0));
  std::vector<u32> uids;
  for (int i = 0; i < n; ++i) {
    uids.push_back(start_thread(ENTRY + 0x200 + 0x10 * static_cast<u32>(i), [] {
      for (;;) fw(firmware::sceKernelSleepThread.nid);
    }));
  }
  // Let them all reach their sleep first.
  thread_delay(50000, WAIT_DELAY);
  double cpu_percent = 0;
  for (auto _ : state) cpu_percent = cpu_percent_of([] { thread_delay(5000000, WAIT_DELAY); });
  end_threads(uids);
  state.counters["cpu_percent_of_a_core"] = cpu_percent;
}
BENCHMARK(BM_IdleParkedThreads)->Arg(0)->Arg(8)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ---- Delay loops: N threads each delaying 1 ms at a time (a polling worker), the boot thread
// waiting out 2 s. Counts the delays that ended and the CPU they cost.

std::atomic<u64> s_delays{0};

void BM_DelayLoop(benchmark::State& state) {
  kernel_up();
  const int n = static_cast<int>(state.range(0));
  s_delays = 0;
  std::vector<u32> uids;
  for (int i = 0; i < n; ++i) {
    uids.push_back(start_thread(ENTRY + 0x600 + 0x10 * static_cast<u32>(i), [] {
      for (;;) {
        fw(firmware::sceKernelDelayThread.nid, 1000);
        s_delays.fetch_add(1, std::memory_order_relaxed);
      }
    }));
  }
  double cpu_percent = 0;
  u64 delays = 0;
  for (auto _ : state) {
    const u64 before = s_delays.load();
    cpu_percent = cpu_percent_of([] { thread_delay(2000000, WAIT_DELAY); });
    delays = s_delays.load() - before;
  }
  end_threads(uids);
  state.counters["cpu_percent_of_a_core"] = cpu_percent;
  state.counters["delays_per_thread_per_s"] = static_cast<double>(delays) / 2.0 / n;
  state.counters["cpu_us_per_delay"] = cpu_percent / 100.0 * 2e6 / static_cast<double>(std::max<u64>(delays, 1));
}
BENCHMARK(BM_DelayLoop)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ---- Vblank waiters: N threads each waiting for the next vblank in a loop with a vblank handler
// enabled, the boot thread waiting out 2 s. Counts the handler's runs (one per vblank) and the
// CPU the waits cost.

std::atomic<u64> s_vblank_runs{0};

void BM_VblankWaiters(benchmark::State& state) {
  kernel_up();
  const int n = static_cast<int>(state.range(0));
  s_vblank_runs = 0;
  enable_vblank_handler(ENTRY + 0x500, [] { s_vblank_runs.fetch_add(1, std::memory_order_relaxed); });
  std::vector<u32> uids;
  for (int i = 0; i < n; ++i) {
    uids.push_back(start_thread(ENTRY + 0x800 + 0x10 * static_cast<u32>(i), [] {
      for (;;) {
        psp_wait_vblank();
        thread_check_exit();
      }
    }));
  }
  double cpu_percent = 0;
  u64 runs = 0;
  for (auto _ : state) {
    const u64 before = s_vblank_runs.load();
    cpu_percent = cpu_percent_of([] { thread_delay(2000000, WAIT_DELAY); });
    runs = s_vblank_runs.load() - before;
  }
  end_threads(uids);
  state.counters["cpu_percent_of_a_core"] = cpu_percent;
  state.counters["vblank_handler_runs_per_s"] = static_cast<double>(runs) / 2.0;
}
BENCHMARK(BM_VblankWaiters)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ---- The interrupt service with nothing due.

void BM_IntrServiceNothingDue(benchmark::State& state) {
  kernel_up();
  // One vblank handler registered and enabled, as the game has; no period passes per call.
  enable_vblank_handler(ENTRY + 0x400, [] {});
  intr_service();
  for (auto _ : state) intr_service();
}
BENCHMARK(BM_IntrServiceNothingDue);

}  // namespace

BENCHMARK_MAIN();
