// Ad hoc firmware figures: the cost of one handler call through the firmware registry (a
// non-blocking PDP receive with nothing queued, and a poll of two sockets), and the one-way time
// from a PdpSend in a second process (adhoc_bench_peer) through the hub on loopback to the
// blocking PdpRecv here that returns it (p50 and p99).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/net/adhoc.h"
#include "host/net/hub.h"
#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"
#include "host/platform/child_process.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/socket.h"
#include "host/platform/time.h"

namespace {

// Drives the ad hoc firmware as a game would, with arguments in guest registers and buffers at
// fixed guest addresses, and times the calls. Both benchmarks share one process-wide set-up and
// the same scratch memory, so each resets the module before it creates sockets. The latency run
// also needs its hub, link and receiving socket up before the sending process starts.
constexpr u32 MEM = 0x09000000, MAC_AT = MEM, LEN = MEM + 0x40, PORT_AT = MEM + 0x44, SRC = MEM + 0x50;
constexpr u32 BUF = MEM + 0x100, POLL = MEM + 0x1000;
// Must equal BENCH in adhoc_bench_peer.cpp, the MAC the peer addresses its datagrams to.
const u8 OWN[6] = {0x02, 0, 0, 0, 0, 0x01};

// Arguments 0-3 go to a0-a3 and 4-7 to t0-t3: for n = 4 the index is R_T0 - 4 + 4 = R_T0. At most
// eight fit.
u32 call(const hle_import& f, std::initializer_list<u32> args) {
  int n = 0;
  for (const u32 a : args) {
    guest_regs.r[(n < 4 ? R_A0 : R_T0 - 4) + n] = a;
    ++n;
  }
  // Clears the argument registers not given, so that no value from an earlier call is read as one.
  for (; n < 8; ++n) guest_regs.r[(n < 4 ? R_A0 : R_T0 - 4) + n] = 0;
  psp_hle_call(f.nid);
  return guest_regs.r[R_V0];
}

// Runs its body once per process, since the benchmark library may enter a benchmark function
// several times while it settles the iteration count.
void bring_up() {
  static bool done = false;
  if (done) return;
  done = true;
  psp_mem_init();
  psp_hle_reset();
  adhoc_set_hooks({});
  link_adhoc_attach();
  adhoc_register();
}

void HandlerCall(benchmark::State& state) {
  bring_up();
  // Frees ports 7000 and 7100 from an earlier entry; creating the sockets again would otherwise
  // answer ERR_PORT_IN_USE.
  adhoc_reset();
  call(firmware::sceNetAdhocInit, {});
  const u32 a = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0});
  const u32 b = call(firmware::sceNetAdhocPtpListen, {0, 7100, 0, 0, 0, 4});
  // Poll entries are 12 bytes: socket id, wanted events, returned events. The PDP socket asks for
  // send and receive (1 + 2), the listener for accept (8).
  psp_store_u32(POLL, a);
  psp_store_u32(POLL + 4, 3);
  psp_store_u32(POLL + 12, b);
  psp_store_u32(POLL + 16, 8);
  const bool poll = state.range(0) == 1;
  for (auto _ : state) {
    if (poll) {
      benchmark::DoNotOptimize(call(firmware::sceNetAdhocPollSocket, {POLL, 2, 0, 1}));
    } else {
      // The length word is both capacity and result of a receive, so it is set before each call;
      // this store is part of the measured time.
      psp_store_u32(LEN, 64);
      benchmark::DoNotOptimize(call(firmware::sceNetAdhocPdpRecv, {a, SRC, PORT_AT, BUF, LEN, 0, 1}));
    }
  }
  adhoc_reset();
}
BENCHMARK(HandlerCall)->Arg(0)->Arg(1)->ArgName("poll");

void PdpSendToBlockingRecv(benchmark::State& state) {
  bring_up();
  adhoc_reset();
  hub_settings settings;
  settings.bind_address = platform::IPV4_LOOPBACK;
  settings.poll_wait_ms = 5;
  hub* h = hub_create(0, 0, 0, settings);
  char code[8] = {};
  if (!h || hub_create_room(h, code, "", "Bench") != 0 || hub_start(h) != 0 ||
      link_connect("127.0.0.1", hub_port(h), 0, code, OWN, "bench", "") != 0) {
    state.SkipWithError("no hub");
    return;
  }
  call(firmware::sceNetAdhocInit, {});
  // Opened before the peer starts, on the port the peer has fixed as its destination.
  const u32 id = call(firmware::sceNetAdhocPdpCreate, {0, 7300, 65536, 0});
  constexpr int COUNT = 2000;
  platform::scoped_temp_dir dir;
  platform::child_request req;
  req.argv = {ADHOC_BENCH_PEER, std::to_string(hub_port(h)), code, std::to_string(COUNT)};
  req.output_path = dir / "peer.txt";
  auto started = platform::start_child(req);
  std::vector<double> samples;
  for (auto _ : state) {
    for (int i = 0; i < COUNT; ++i) {
      psp_store_u32(LEN, 4096);
      const u32 r = call(firmware::sceNetAdhocPdpRecv, {id, SRC, PORT_AT, BUF, LEN, 5000000, 0});
      // Read before the result is checked, so the checks add nothing to the sample.
      const u64 now = static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count());
      if (r != 0) {
        state.SkipWithError("no datagram within 5 s");
        break;
      }
      u64 sent = 0;
      std::memcpy(&sent, psp_mem_translate(BUF, 8), 8);
      samples.push_back(static_cast<double>(now - sent) / 1e6);
    }
  }
  if (started.child) {
    started.child->terminate();
    started.child->wait_exit(5000);
  }
  link_disconnect();
  hub_destroy(h);
  adhoc_reset();
  // No samples are left when the first receive fails; the indexing below needs at least one.
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["p50_ms"] = samples[samples.size() / 2];
  // With 2,000 samples this is index 1980; the quotient stays below the size for any non-empty
  // run.
  state.counters["p99_ms"] = samples[samples.size() * 99 / 100];
  state.counters["max_ms"] = samples.back();
}
// One iteration already takes all COUNT datagrams; a second would wait for ones the peer never
// sends.
BENCHMARK(PdpSendToBlockingRecv)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
