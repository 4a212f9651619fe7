// Benchmarks of the CPU token and the interrupt service: hand-over latency between two guest
// threads, semaphore-style ping-pong round trips, the CPU cost of idle parked threads, and a
// service with nothing due. The benchmark's own thread is the boot guest thread.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// ---- Idle cost: the process's CPU time while N guest threads sleep and the boot thread runs
// the main wait loop (a 1 ms park per pass) for 5 s.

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
  for (int i = 0; i < 50; ++i) thread_park_1ms();
  double cpu_percent = 0;
  for (auto _ : state) {
    const std::clock_t cpu0 = std::clock();
    const u64 wall0 = platform::monotonic_us();
    while (platform::monotonic_us() - wall0 < 5000000) thread_park_1ms();
    const double cpu_us = static_cast<double>(std::clock() - cpu0) * 1e6 / CLOCKS_PER_SEC;
    cpu_percent = 100.0 * cpu_us / static_cast<double>(platform::monotonic_us() - wall0);
  }
  end_threads(uids);
  state.counters["cpu_percent_of_a_core"] = cpu_percent;
}
BENCHMARK(BM_IdleParkedThreads)->Arg(0)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ---- The interrupt service with nothing due.

void BM_IntrServiceNothingDue(benchmark::State& state) {
  kernel_up();
  // One vblank handler registered and enabled, as the game has; no period passes per call.
  psp_register_function(ENTRY + 0x400, [] {});
  guest_regs.r[R_A0] = INTR_VBLANK;
  guest_regs.r[R_A1] = 0;
  guest_regs.r[R_A2] = ENTRY + 0x400;
  guest_regs.r[R_A3] = 0;
  psp_hle_call(firmware::sceKernelRegisterSubIntrHandler.nid);
  psp_hle_call(firmware::sceKernelEnableSubIntr.nid);
  intr_service();
  for (auto _ : state) intr_service();
}
BENCHMARK(BM_IntrServiceNothingDue);

}  // namespace

BENCHMARK_MAIN();
