// The sending side of the ad hoc benchmark, a process of its own: joins the room on a loopback
// hub and sends COUNT datagrams through sceNetAdhocPdpSend to the benchmark's PDP port, one every
// 2 ms, each holding the steady clock's time of its send in ns (the clock is system-wide, so the
// receiver measures the one-way time). Usage: adhoc_bench_peer PORT CODE COUNT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/net/adhoc.h"
#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"
#include "host/platform/socket.h"
#include "host/platform/time.h"

namespace {

constexpr u32 MAC_AT = 0x09000000, BUF = 0x09000100;
const u8 OWN[6] = {0x02, 0, 0, 0, 0, 0x20};
const u8 BENCH[6] = {0x02, 0, 0, 0, 0, 0x01};

u32 call(const hle_import& f, u32 a0, u32 a1, u32 a2, u32 a3, u32 t0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = a3;
  guest_regs.r[R_T0] = t0;
  psp_hle_call(f.nid);
  return guest_regs.r[R_V0];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: adhoc_bench_peer PORT CODE COUNT\n");
    return 2;
  }
  if (psp_mem_init() != 0) return 1;
  adhoc_set_hooks({});
  link_adhoc_attach();
  adhoc_register();
  if (link_connect("127.0.0.1", static_cast<u16>(std::atoi(argv[1])), 0, argv[2], OWN, "sender", "") != 0) return 1;
  call(firmware::sceNetAdhocInit, 0, 0, 0, 0, 0);
  const u32 id = call(firmware::sceNetAdhocPdpCreate, 0, 7001, 4096, 0, 0);
  std::memcpy(psp_mem_translate(MAC_AT, 6), BENCH, 6);
  std::printf("ready\n");
  std::fflush(stdout);
  platform::sleep_us(200000);  // the receiver's socket is open by now
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count && link_connected(); ++i) {
    const u64 ns = static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    std::memcpy(psp_mem_translate(BUF, 8), &ns, 8);
    call(firmware::sceNetAdhocPdpSend, id, MAC_AT, 7300, BUF, 256);
    platform::sleep_us(2000);
  }
  link_disconnect();
  return 0;
}
