// Hot paths of the execution core: RAM loads and stores, dispatch, the call-site protocol,
// function entry and bulk registration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"

namespace {

void setup_memory() {
  static bool done = false;
  if (!done) {
    psp_mem_init();
    done = true;
  }
}

// 16 accesses per iteration, so the loop's own cost is spread; items/s is accesses per second.
constexpr int ACCESSES = 16;

// The guest's RAM paths and, as their baselines, the same loops on a host buffer of the guest
// RAM's size.
alignas(64) u8 s_host_ram[RAM_SIZE];

u32 host_load(u32 address) {
  u32 v;
  std::memcpy(&v, s_host_ram + (address - 0x08000000u), 4);
  return v;
}
void host_store(u32 address, u32 value) { std::memcpy(s_host_ram + (address - 0x08000000u), &value, 4); }

template <u32 (*Load)(u32)>
void load_loop(benchmark::State& state) {
  u32 base = 0x08800000;
  for (auto _ : state) {
    u32 sum = 0;
    for (int k = 0; k < ACCESSES; ++k) {
      u32 a = base + static_cast<u32>(k) * 4;
      benchmark::DoNotOptimize(a);
      sum += Load(a);
    }
    benchmark::DoNotOptimize(sum);
    base = 0x08800000 + ((base + 64) & 0xFFC0);
  }
  state.SetItemsProcessed(state.iterations() * ACCESSES);
}

template <void (*Store)(u32, u32)>
void store_loop(benchmark::State& state) {
  u32 base = 0x08800000;
  u32 v = 0;
  for (auto _ : state) {
    for (int k = 0; k < ACCESSES; ++k) {
      u32 a = base + static_cast<u32>(k) * 4;
      benchmark::DoNotOptimize(a);
      Store(a, v++);
    }
    benchmark::ClobberMemory();
    base = 0x08800000 + ((base + 64) & 0xFFC0);
  }
  state.SetItemsProcessed(state.iterations() * ACCESSES);
}

void BM_LoadU32(benchmark::State& state) {
  setup_memory();
  load_loop<psp_load_u32>(state);
}
BENCHMARK(BM_LoadU32);

void BM_StoreU32(benchmark::State& state) {
  setup_memory();
  store_loop<psp_store_u32>(state);
}
BENCHMARK(BM_StoreU32);

void BM_HostLoadU32(benchmark::State& state) { load_loop<host_load>(state); }
BENCHMARK(BM_HostLoadU32);

void BM_HostStoreU32(benchmark::State& state) { store_loop<host_store>(state); }
BENCHMARK(BM_HostStoreU32);

__attribute__((noinline)) void leaf() { benchmark::ClobberMemory(); }

void fill_table(u32 n) {
  psp_function_table_reset();
  for (u32 i = 0; i < n; ++i) psp_register_function(0x08804000 + i * 4, leaf);
}

void BM_DispatchHit(benchmark::State& state) {
  const u32 n = static_cast<u32>(state.range(0));
  fill_table(n);
  psp_set_call_budget(2000000000ull, nullptr);
  // Walk a small hot set when n is small, the whole table when it is large.
  const u32 stride = n > 4096 ? 4099 : 1;
  u32 i = 0;
  for (auto _ : state) {
    psp_dispatch(0x08804000 + i * 4);
    i += stride;
    if (i >= n) i -= n;
  }
  psp_function_table_reset();
}
BENCHMARK(BM_DispatchHit)->Arg(64)->Arg(300000);

// The baseline of BM_DispatchHit: calls through a dense array of n function pointers, walked
// the same way, with the call budget's test.
void BM_DensePointerTable(benchmark::State& state) {
  const u32 n = static_cast<u32>(state.range(0));
  std::vector<void (*)()> table(n, leaf);
  psp_set_call_budget(2000000000ull, nullptr);
  const u32 stride = n > 4096 ? 4099 : 1;
  u32 i = 0;
  for (auto _ : state) {
    psp_count_transfer();
    table[i]();
    i += stride;
    if (i >= n) i -= n;
  }
  psp_function_table_reset();
}
BENCHMARK(BM_DensePointerTable)->Arg(64)->Arg(300000);

// Hits in random order: n entries `spacing` bytes apart (4: every word of the code is an entry;
// 16: closer to a game's mix of function and inner entries), so neither the table walk nor the
// hardware prefetcher helps. Repeated, so the spread of the figure shows.
std::vector<u32> random_order(u32 n) {
  std::vector<u32> order(n);
  for (u32 i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  return order;
}

void BM_DispatchRandomHit(benchmark::State& state) {
  const u32 n = static_cast<u32>(state.range(0));
  const u32 spacing = static_cast<u32>(state.range(1));
  psp_function_table_reset();
  for (u32 i = 0; i < n; ++i) psp_register_function(0x08804000 + i * spacing, leaf);
  std::vector<u32> addresses = random_order(n);
  for (u32& a : addresses) a = 0x08804000 + a * spacing;
  psp_set_call_budget(2000000000ull, nullptr);
  u32 i = 0;
  for (auto _ : state) {
    psp_dispatch(addresses[i]);
    if (++i == n) i = 0;
  }
  psp_function_table_reset();
}
BENCHMARK(BM_DispatchRandomHit)->Args({300000, 4})->Args({300000, 16})->Repetitions(5);

// Its baseline: the same random order through a dense array of n function pointers.
void BM_DensePointerTableRandom(benchmark::State& state) {
  const u32 n = static_cast<u32>(state.range(0));
  std::vector<void (*)()> table(n, leaf);
  const std::vector<u32> order = random_order(n);
  psp_set_call_budget(2000000000ull, nullptr);
  u32 i = 0;
  for (auto _ : state) {
    psp_count_transfer();
    table[order[i]]();
    if (++i == n) i = 0;
  }
  psp_function_table_reset();
}
BENCHMARK(BM_DensePointerTableRandom)->Arg(300000)->Repetitions(5);

void BM_PlainNativeCall(benchmark::State& state) {
  for (auto _ : state) leaf();
}
BENCHMARK(BM_PlainNativeCall);

// A direct guest call with the full call-site protocol: frame push, ra, call, sp check, pop.
void BM_GuestCallProtocol(benchmark::State& state) {
  psp_regs_clear();
  for (auto _ : state) {
    const u32 sp = guest_regs.r[R_SP];
    return_frame f;
    psp_call_begin(f, 0x08900018);
    leaf();
    psp_check_sp_after_call(0x08900100, sp, guest_regs.r[R_SP]);
    if (psp_call_end(f)) break;
  }
}
BENCHMARK(BM_GuestCallProtocol);

void BM_FuncEnter(benchmark::State& state) {
  u32 a = 0x08804000;
  for (auto _ : state) {
    for (int k = 0; k < ACCESSES; ++k) {
      benchmark::DoNotOptimize(a);
      psp_func_enter(a);
      a += 4;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ACCESSES);
}
BENCHMARK(BM_FuncEnter);

void BM_Register300k(benchmark::State& state) {
  for (auto _ : state) fill_table(300000);
  psp_function_table_reset();
}
BENCHMARK(BM_Register300k)->Unit(benchmark::kMillisecond);

// What module registration routines do: one table per module part.
void BM_Register300kTable(benchmark::State& state) {
  std::vector<guest_function_entry> rows(300000);
  for (u32 i = 0; i < rows.size(); ++i) rows[i] = {0x08804000 + i * 4, leaf};
  for (auto _ : state) {
    psp_function_table_reset();
    psp_register_table(rows.data(), static_cast<u32>(rows.size()), false);
  }
  psp_function_table_reset();
}
BENCHMARK(BM_Register300kTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
