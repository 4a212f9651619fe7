// The translation kit's per-call costs: one guest call made the kit's way (direct), the same
// protocol written out by hand, a call through dispatch and a firmware call through an import
// stub, against plain native calls in the same run. Items are guest calls; each includes the
// callee's entry hook and its return check.
#include <benchmark/benchmark.h>

#include "game/kit/kit.h"
#include "host/core/hle/hle.h"
#include "kit_test_gen/eboot.h"

namespace {

constexpr u32 CALLS = 1000;

void setup() {
  psp_mem_init();
  psp_regs_clear();
  psp_function_table_reset();
  psp_hle_reset();
  game::eboot::kit_register_module();
  guest_regs.r[R_SP] = 0x09FF0000;
}

void run_loop(benchmark::State& state, u32 function) {
  for (auto _ : state) {
    guest_regs.r[R_S1] = CALLS;
    guest_regs.r[R_RA] = 0;
    psp_call_guest(function);
  }
  state.SetItemsProcessed(state.iterations() * CALLS);
}

void BM_KitCallDirect(benchmark::State& state) {
  setup();
  run_loop(state, 0x08806000);
}
BENCHMARK(BM_KitCallDirect);

void BM_KitCallDispatch(benchmark::State& state) {
  setup();
  run_loop(state, 0x08806200);
}
BENCHMARK(BM_KitCallDispatch);

void hle_nothing() { guest_regs.r[R_V0] = 0; }

void BM_KitCallImport(benchmark::State& state) {
  setup();
  psp_hle_register(0xDEAD1001, "TestLib", "sceKnown", hle_nothing);
  run_loop(state, 0x08806400);
}
BENCHMARK(BM_KitCallImport);

// The baseline of BM_KitCallDirect: the same loop of calls to a native function doing the
// leaf's work, without the guest protocol.
__attribute__((noinline)) void plain_leaf() {
  guest_regs.r[R_V0] = guest_regs.r[R_A0] + 1;
  benchmark::ClobberMemory();
}

void BM_PlainCall(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    for (u32 i = 0; i < CALLS; ++i) plain_leaf();
  }
  state.SetItemsProcessed(state.iterations() * CALLS);
}
BENCHMARK(BM_PlainCall);

// The protocol of one call site written out inline, for comparison with the helper.
void BM_InlineProtocolDirect(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    for (u32 i = 0; i < CALLS; ++i) {
      return_frame frame;
      const u32 sp = guest_regs.r[R_SP];
      psp_call_begin(frame, 0x08806018);
      psp_func_enter(0x08806600);
      game::eboot::bench_leaf::body(0x08806600);
      psp_check_sp_after_call(0x08806600, sp, guest_regs.r[R_SP]);
      if (psp_call_end(frame)) break;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * CALLS);
}
BENCHMARK(BM_InlineProtocolDirect);

}  // namespace

BENCHMARK_MAIN();
