// A second relay link process for the link's tests: joins a room on a loopback hub and serves
// one stream peer. Usage: relay_link_peer PORT CODE MAC_LAST PTP_PORT BYTES
// It prints "ready" once it is in the room and listening, then for each accepted connection
// reads BYTES bytes, answers with their 32-bit FNV-1a checksum (little-endian) and closes when
// the other side has closed. It also echoes every PDP datagram on PTP_PORT + 1. It ends after
// 60 s at the latest, or when its link is lost.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"
#include "host/platform/socket.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    diag_print("net", diag_level::warning, "usage: relay_link_peer PORT CODE MAC_LAST PTP_PORT BYTES\n");
    return 2;
  }
  const u16 hub_port = static_cast<u16>(std::atoi(argv[1]));
  const u8 mac[6] = {0x02, 0x00, 0x00, 0x00, 0x00, static_cast<u8>(std::atoi(argv[3]))};
  const u16 ptp_port = static_cast<u16>(std::atoi(argv[4]));
  const u32 bytes = static_cast<u32>(std::strtoul(argv[5], nullptr, 10));
  link_adhoc_attach();
  const int r = link_connect("127.0.0.1", hub_port, 0, argv[2], mac, "peer", "");
  if (r != 0) {
    diag_print("net", diag_level::note, "join failed %d\n", r);
    return 1;
  }
  const int listener = link_ptp_listen(ptp_port, 4);
  const int pdp = link_pdp_open(static_cast<u16>(ptp_port + 1));
  if (listener <= 0 || pdp <= 0) return 1;
  diag_print("net", diag_level::note, "ready\n");
  std::fflush(stdout);
  const u64 end = platform::tick_ms() + 60000;
  static u8 buf[65536];
  while (platform::tick_ms() < end && link_connected()) {
    u8 from[6];
    u16 from_port = 0;
    int len = sizeof buf;
    while (link_pdp_recv(pdp, from, &from_port, buf, &len) == 0) {
      link_pdp_send(pdp, from, from_port, buf, len);
      len = sizeof buf;
    }
    const int id = link_ptp_accept(listener, from, &from_port);
    if (id <= 0) {
      platform::sleep_ms(1);
      continue;
    }
    u32 got = 0, hash = 2166136261u;
    while (got < bytes && platform::tick_ms() < end) {
      int n = sizeof buf;
      const int rr = link_ptp_recv(id, buf, &n);
      if (rr < 0) break;
      if (rr == 1) {
        platform::sleep_ms(1);
        continue;
      }
      for (int i = 0; i < n; ++i) hash = (hash ^ buf[i]) * 16777619u;
      got += static_cast<u32>(n);
    }
    u8 sum[4] = {static_cast<u8>(hash), static_cast<u8>(hash >> 8), static_cast<u8>(hash >> 16),
                 static_cast<u8>(hash >> 24)};
    link_ptp_send(id, sum, 4);
    for (;;) {  // until the other side closes
      int n = sizeof buf;
      if (link_ptp_recv(id, buf, &n) < 0 || platform::tick_ms() >= end) break;
      platform::sleep_ms(1);
    }
    diag_print("net", diag_level::note, "served %u bytes\n", got);
    std::fflush(stdout);
    link_ptp_close(id);
  }
  link_disconnect();
  return 0;
}
