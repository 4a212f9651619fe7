// The firmware call path: psp_hle_call on a registry filled like a full run's (291 NIDs), for the
// last NID registered (the worst case of a registration-order walk), and the walk itself as the
// reference the NID index replaces.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"

namespace {

constexpr int REGISTERED = 291;

std::vector<u32> fill_registry() {
  psp_hle_reset();
  std::mt19937 rng(291);
  std::vector<u32> nids;
  while (nids.size() < REGISTERED) {
    const u32 nid = rng();
    bool seen = false;
    for (u32 n : nids) seen |= n == nid;
    if (seen) continue;
    nids.push_back(nid);
    psp_hle_register(nid, "BenchModule", "benchFunction", hle_return_one);
  }
  return nids;
}

void BM_HleCallLastOf291(benchmark::State& state) {
  const u32 last = fill_registry().back();
  for (auto _ : state) {
    psp_hle_call(last);
    benchmark::DoNotOptimize(guest_regs.r[R_V0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HleCallLastOf291);

// A handler that returns 0 also writes the zero-return ring.
void BM_HleCallLastOf291ReturningZero(benchmark::State& state) {
  const std::vector<u32> nids = fill_registry();
  psp_hle_register(nids.back(), "BenchModule", "benchZero", hle_return_zero);
  for (auto _ : state) {
    psp_hle_call(nids.back());
    benchmark::DoNotOptimize(guest_regs.r[R_V0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HleCallLastOf291ReturningZero);

// The registration-order walk over the same NIDs, for comparison.
void BM_LinearWalkLastOf291(benchmark::State& state) {
  const std::vector<u32> nids = fill_registry();
  std::vector<hle_entry> entries;
  for (u32 n : nids) entries.push_back({n, "BenchModule", "benchFunction"});
  u32 wanted = nids.back();
  for (auto _ : state) {
    benchmark::DoNotOptimize(wanted);
    int found = -1;
    for (int i = 0; i < REGISTERED; ++i) {
      if (entries[i].nid == wanted) {
        found = i;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinearWalkLastOf291);

}  // namespace

BENCHMARK_MAIN();
