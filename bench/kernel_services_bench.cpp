// Benchmarks of the kernel services on the hot side of a frame: the VTimer tick that every
// interrupt service runs (16 timers, none due), and the pacing of blocking audio output against
// the host clock (how evenly 1,000 blocks are released). The benchmark's own thread is the boot
// guest thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/audio/audio_channels.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/kernel_libraries_for_test.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"
#include "host/kernel/vtimers.h"
#include "host/platform/time.h"

namespace {

constexpr u32 HANDLER = 0x08900400;
constexpr u32 BUFFER = 0x08A00000;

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
  kernel_test::register_kernel_libraries();
}

// 16 running timers whose handlers are due only in an hour: the tick's cost at every service.
void BM_vtimer_tick(benchmark::State& state) {
  kernel_up();
  psp_register_function(HANDLER, [] { guest_regs.r[R_V0] = 0; });
  for (int i = 0; i < VTIMER_COUNT; ++i) {
    const u32 id = fw(firmware::sceKernelCreateVTimer.nid, 0, 0);
    fw(firmware::sceKernelStartVTimer.nid, id);
    vtimer_set(id, 3600ull * 1000000, HANDLER, 0);
  }
  for (auto _ : state) vtimer_tick();
  if (vtimer_handlers_run() != 0) state.SkipWithError("a timer fired");
}
BENCHMARK(BM_vtimer_tick);

// 1,000 blocking outputs of `range(0)` stereo samples on one channel with nothing else running:
// each should return once the channel is no more than its lead ahead of the clock. Reports how
// late the releases come against that ideal and how much the spacing between them varies.
void BM_AudioBlockingPacing(benchmark::State& state) {
  kernel_up();
  const u32 samples = static_cast<u32>(state.range(0));
  fw(firmware::sceAudioChReserve.nid, 0, samples, 0);
  const u64 duration = static_cast<u64>(samples) * 1000000 / AUDIO_SAMPLE_RATE;
  const u64 lead = std::max(duration, AUDIO_LEAD_US);
  constexpr int WARM_UP = 32;  // the first blocks fill the lead without waiting
  constexpr int BLOCKS = 1000;
  std::vector<double> lateness, spacing;
  for (auto _ : state) {
    u64 previous = 0;
    for (int i = 0; i < WARM_UP + BLOCKS; ++i) {
      fw(firmware::sceAudioOutputBlocking.nid, 0, 0x8000, BUFFER);
      const u64 now = platform::monotonic_us();
      if (i >= WARM_UP) {
        lateness.push_back(static_cast<double>(now) - static_cast<double>(audio_channel_deadline(0) - lead));
        spacing.push_back(static_cast<double>(now - previous));
      }
      previous = now;
    }
  }
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
  };
  const double spacing_mean = mean(spacing);
  double variance = 0;
  for (double x : spacing) variance += (x - spacing_mean) * (x - spacing_mean);
  std::sort(lateness.begin(), lateness.end());
  state.counters["block_us"] = static_cast<double>(duration);
  state.counters["spacing_mean_us"] = spacing_mean;
  state.counters["spacing_sd_us"] = std::sqrt(variance / static_cast<double>(spacing.size()));
  state.counters["late_mean_us"] = mean(lateness);
  state.counters["late_p99_us"] = lateness[lateness.size() * 99 / 100];
  state.counters["late_max_us"] = lateness.back();
}
// 256 samples (5.8 ms a block) keep the run near 6 s; 1,024 would take 23 s.
BENCHMARK(BM_AudioBlockingPacing)->Arg(256)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
