// VFPU hot paths: the operations translated 3D code calls most (vector add and dot, matrix
// multiply and transform), quad loads and stores, and an operation through all three prefixes.
// items/s is VFPU instructions per second.
#include <benchmark/benchmark.h>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/vfpu.h"
#include "host/core/vfpu_bank.h"

namespace {

void fill_bank() {
  psp_regs_clear();
  vfpu_clear_prefixes();
  for (int i = 0; i < 128; ++i) guest_regs.v[i] = 0.25f + static_cast<f32>(i % 7) * 0.125f;
}

void BM_VaddQ(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_vadd(0x08, 0x00, 0x04, 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VaddQ);

void BM_VdotQ(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_vdot(0x08, 0x00, 0x24, 4);  // column by row
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VdotQ);

void BM_VmmulQ(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_vmmul(0x08, 0x00, 0x04, 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VmmulQ);

void BM_Vtfm4(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_vtfm(0x1C, 0x00, 0x18, 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Vtfm4);

void BM_LvSvQ(benchmark::State& state) {
  fill_bank();
  psp_mem_init();
  u32 address = 0x08800000;
  for (auto _ : state) {
    psp_vfpu_lv_q(0x00, address);
    psp_vfpu_sv_q(0x00, address + 0x1000);
    address = 0x08800000 + ((address + 16) & 0xFF0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LvSvQ);

// vpfxs + vpfxt + vpfxd + vadd.q: swizzle and negate s, constants into t, saturate and mask d.
void BM_PrefixedVaddQ(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_set_prefix(0, 0x2001B);
    psp_vfpu_set_prefix(1, 0x0F0E4);
    psp_vfpu_set_prefix(2, 0x855);
    psp_vfpu_vadd(0x08, 0x00, 0x04, 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_PrefixedVaddQ);

void BM_VsinQ(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_vunary(8, 0x08, 0x00, 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VsinQ);

void BM_VcmpQ(benchmark::State& state) {
  fill_bank();
  for (auto _ : state) {
    psp_vfpu_vcmp(2, 0x00, 0x04, 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcmpQ);

}  // namespace

BENCHMARK_MAIN();
