// Relay link figures over loopback: how long a datagram takes from the hub's socket to the PDP
// queue (the receive thread's path; p50 and p99), stream throughput in both directions, a burst
// of datagrams through the link, and the cost of one reconnect (disconnect, connect, hello)
// against the in-process hub.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "host/net/hub.h"
#include "host/net/hub_test_client.h"
#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"
#include "host/platform/socket.h"

namespace {

const u8 OWN[6] = {0x02, 0, 0, 0, 0, 0x01};
const u8 PEER[6] = {0x02, 0, 0, 0, 0, 0x02};

u64 now_ns() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// The hub side of one link connection, played directly on a socket: answers the hello, then
// the benchmark writes and reads raw frames.
struct direct_hub {
  u16 port = 0;
  platform::socket_handle listener = platform::tcp_listen(&port, platform::IPV4_LOOPBACK);
  platform::socket_handle conn = platform::INVALID_SOCKET_HANDLE;
  bool connect_link() {
    link_adhoc_attach();  // the frames the benchmarks feed are ad hoc traffic
    std::atomic<int> r{-100};
    std::thread t([&] { r = link_connect("127.0.0.1", port, 0, "SK-BNCH", OWN, "bench", ""); });
    unsigned char ready = 0;
    if (platform::sock_wait_readable(&listener, 1, &ready, 5000) > 0) conn = platform::tcp_accept(listener, nullptr, 0);
    u8 hello[5 + HELLO_BYTES];
    std::size_t have = 0;
    while (conn != platform::INVALID_SOCKET_HANDLE && have < sizeof hello) {
      const int n = platform::sock_recv(conn, hello + have, sizeof hello - have);
      if (n <= 0) break;
      have += static_cast<std::size_t>(n);
    }
    u8 reply[12] = {};
    std::memcpy(reply + 4, "SK-BNCH", 8);
    std::vector<u8> f;
    relay_frame_append(f, RELAY_HELLO_REPLY, reply, sizeof reply);
    if (have == sizeof hello) platform::sock_send_all(conn, f.data(), f.size());
    t.join();
    return r.load() == 0;
  }
  ~direct_hub() {
    link_disconnect();
    platform::sock_close(conn);
    platform::sock_close(listener);
  }
};

std::vector<u8> traffic_frame(u8 type, u16 src_port, u16 dst_port, std::size_t len) {
  const std::vector<u8> p = traffic(PEER, src_port, OWN, dst_port, len);
  std::vector<u8> f;
  relay_frame_append(f, type, p.data(), p.size());
  return f;
}

void ReceiveThreadToPdpQueue(benchmark::State& state) {
  link_sockets_reset();
  direct_hub hub;
  if (!hub.connect_link()) {
    state.SkipWithError("no link");
    return;
  }
  const int id = link_pdp_open(7000);
  const std::vector<u8> frame = traffic_frame(RELAY_PDP, 9, 7000, 256);
  std::vector<double> samples;
  u8 buf[512];
  for (auto _ : state) {
    samples.clear();
    for (int i = 0; i < 2000; ++i) {
      const u64 start = now_ns();
      platform::sock_send_all(hub.conn, frame.data(), frame.size());
      int len = sizeof buf;
      const u64 give_up = start + 1000000000ull;
      while (link_pdp_recv(id, nullptr, nullptr, buf, &len) != 0 && now_ns() < give_up) len = sizeof buf;
      samples.push_back(static_cast<double>(now_ns() - start) / 1e6);
    }
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p50_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[samples.size() * 99 / 100];
  state.counters["max_ms"] = samples.back();
  link_sockets_reset();
}
BENCHMARK(ReceiveThreadToPdpQueue)->Iterations(1)->Unit(benchmark::kMillisecond);

// Stream bytes arriving from the hub, read by the game through link_ptp_recv.
void StreamReceive(benchmark::State& state) {
  link_sockets_reset();
  direct_hub hub;
  if (!hub.connect_link()) {
    state.SkipWithError("no link");
    return;
  }
  const int l = link_ptp_listen(7100, 1);
  const std::vector<u8> request = traffic_frame(RELAY_PTP_CONNECT, 300, 7100, 0);
  platform::sock_send_all(hub.conn, request.data(), request.size());
  int s = 0;
  for (int i = 0; i < 5000 && s <= 0; ++i) {
    s = link_ptp_accept(l, nullptr, nullptr);
    if (s <= 0) platform::sleep_ms(1);
  }
  const std::vector<u8> frame = traffic_frame(RELAY_PTP_DATA, 300, 7100, PTP_DATA_MAX);
  constexpr std::size_t TOTAL = 256u << 20;  // 256 MB
  u64 got = 0;
  std::vector<u8> buf(1 << 20);
  const u64 start = now_ns();
  for (auto _ : state) {
    // The sender keeps under the link's 1 MB buffer by waiting for the reader: 512 KB ahead at most.
    std::atomic<u64> read_bytes{0};
    std::thread sender([&] {
      for (std::size_t done = 0; done < TOTAL; done += PTP_DATA_MAX) {
        while (done - read_bytes.load() > (512u << 10)) std::this_thread::yield();
        platform::sock_send_all(hub.conn, frame.data(), frame.size());
      }
    });
    while (got < TOTAL && now_ns() - start < 30000000000ull) {
      int len = static_cast<int>(buf.size());
      if (link_ptp_recv(s, buf.data(), &len) == 0) {
        got += static_cast<u64>(len);
        read_bytes = got;
      }
    }
    sender.join();
  }
  const double seconds = static_cast<double>(now_ns() - start) / 1e9;
  state.counters["MB_per_s"] = static_cast<double>(got) / 1e6 / seconds;
  link_sockets_reset();
}
BENCHMARK(StreamReceive)->Iterations(1)->Unit(benchmark::kMillisecond);

// Stream bytes the game sends with link_ptp_send, drained and parsed by the hub side. Fails,
// with no figure, when the link is lost or a byte does not arrive.
void StreamSend(benchmark::State& state) {
  link_sockets_reset();
  direct_hub hub;
  if (!hub.connect_link()) {
    state.SkipWithError("no link");
    return;
  }
  const int s = link_ptp_open(7200, PEER, 300);
  link_ptp_connect(s);
  const std::vector<u8> accept = traffic_frame(RELAY_PTP_ACCEPT, 300, 7200, 0);
  platform::sock_send_all(hub.conn, accept.data(), accept.size());
  ptp_stat st{};
  for (int i = 0; i < 5000 && !(link_ptp_info(s, &st) == 0 && st.state == PTP_ESTABLISHED); ++i) platform::sleep_ms(1);
  constexpr std::size_t TOTAL = 256u << 20;
  constexpr std::size_t CHUNK = 1u << 20;
  std::atomic<u64> drained{0}, data_bytes{0};
  std::atomic<bool> whole{true};  // every frame a stream frame of ours, its data unchanged
  std::thread sink([&] {
    relay_frame_reader reader;
    const u64 until = now_ns() + 30000000000ull;
    while (data_bytes.load() < TOTAL && now_ns() < until) {
      std::size_t space = 0;
      u8* at = reader.write_space(&space);
      const int n = at ? platform::sock_recv(hub.conn, at, space) : -1;
      if (n <= 0) break;
      reader.commit(static_cast<std::size_t>(n));
      drained += static_cast<u64>(n);
      relay_frame_view f;
      for (relay_frame_reader::status r; (r = reader.next(&f)) != relay_frame_reader::status::need_more;) {
        if (r == relay_frame_reader::status::broken) {
          whole = false;
          return;
        }
        if (f.type != RELAY_PTP_DATA) continue;  // a ping
        const u8* d = f.payload + TRAFFIC_HEADER_BYTES;
        const std::size_t len = f.len - TRAFFIC_HEADER_BYTES;
        if (len == 0 || d[0] != 0xA5 || d[len - 1] != 0xA5 || std::memcmp(d, d + 1, len - 1) != 0) whole = false;
        data_bytes += len;
      }
    }
  });
  const std::vector<u8> chunk(CHUNK, 0xA5);
  int failed = 0;
  const u64 start = now_ns();
  for (auto _ : state) {
    for (std::size_t done = 0; done < TOTAL && !failed; done += chunk.size())
      failed = link_ptp_send(s, chunk.data(), static_cast<int>(chunk.size())) != static_cast<int>(CHUNK);
  }
  sink.join();
  const double seconds = static_cast<double>(now_ns() - start) / 1e9;
  const bool kept = link_connected() == 1;
  link_sockets_reset();
  if (failed || !kept) {
    state.SkipWithError("the link was lost");
  } else if (!whole.load() || data_bytes.load() != TOTAL) {
    state.SkipWithError("stream bytes did not arrive whole");
  } else {
    state.counters["MB_per_s"] = static_cast<double>(drained.load()) / 1e6 / seconds;  // frame bytes included
  }
}
BENCHMARK(StreamSend)->Iterations(1)->Unit(benchmark::kMillisecond);

// A burst of 16 KB datagrams sent back to back with link_pdp_send, through an in-process hub
// that reads at once (its send queue raised, so it drops none) to a member that reads at once:
// how many arrive, how many the link dropped, and how long after the last send the last one
// arrives. Fails when the link is lost.
void DatagramBurst(benchmark::State& state) {
  constexpr int DATAGRAMS = 20000;
  constexpr int LEN = 16384;
  hub_settings hs;
  hs.bind_address = platform::IPV4_LOOPBACK;
  hs.poll_wait_ms = 5;
  hs.send_queue_limit = std::size_t{1} << 30;
  hub* h = hub_create(0, 0, 0, hs);
  char code[8];
  hub_create_room(h, code, "", "Burst");
  hub_start(h);
  link_adhoc_attach();
  link_sockets_reset();
  hub_test_client member;
  const bool joined = member.connect(hub_port(h)) && hello(member, false, code, PEER, "member") == 0 &&
                      link_connect("127.0.0.1", hub_port(h), 0, code, OWN, "bench", "") == 0;
  const int id = link_pdp_open(7300);
  if (!joined || id <= 0) {
    state.SkipWithError("no link");
    link_disconnect();
    hub_destroy(h);
    return;
  }
  std::atomic<int> arrived{0};
  std::atomic<u64> last_arrival{0}, last_sent{0};
  std::atomic<bool> sending{true};
  std::thread reader([&] {
    test_frame f;
    // Until all came, or nothing more for 2 s after the last send.
    while (arrived.load() < DATAGRAMS) {
      if (!member.recv(&f, 2000)) {
        if (!sending.load()) break;
        continue;
      }
      if (f.type != RELAY_PDP || f.payload.size() != TRAFFIC_HEADER_BYTES + LEN) continue;
      ++arrived;
      last_arrival = now_ns();
    }
  });
  const std::vector<u8> data(LEN, 0x3C);
  u64 dropped0 = 0, dropped1 = 0;
  link_take_stats(nullptr, nullptr, &dropped0, nullptr, nullptr);
  for (auto _ : state) {
    for (int i = 0; i < DATAGRAMS; ++i) link_pdp_send(id, PEER, 7301, data.data(), LEN);
    last_sent = now_ns();
    sending = false;
  }
  reader.join();
  link_take_stats(nullptr, nullptr, &dropped1, nullptr, nullptr);
  const bool kept = link_connected() == 1;
  link_disconnect();
  link_sockets_reset();
  hub_destroy(h);
  if (!kept) {
    state.SkipWithError("the link was lost");
    return;
  }
  state.counters["arrived"] = arrived.load();
  state.counters["dropped"] = static_cast<double>(dropped1 - dropped0);
  const u64 last = last_arrival.load(), sent = last_sent.load();
  state.counters["tail_ms"] = last > sent ? static_cast<double>(last - sent) / 1e6 : 0.0;
}
BENCHMARK(DatagramBurst)->Iterations(1)->Unit(benchmark::kMillisecond);

// One reconnect: the old connection and its receive thread end, a new one joins (alternating
// between two rooms, so the hub never sees this MAC twice in one room).
void ReconnectCycle(benchmark::State& state) {
  hub_settings s;
  s.bind_address = platform::IPV4_LOOPBACK;
  hub* h = hub_create(0, 0, 0, s);
  char codes[2][8];
  hub_create_room(h, codes[0], "", "A");
  hub_create_room(h, codes[1], "", "B");
  hub_start(h);
  link_adhoc_attach();  // each connect empties the ad hoc state, as in the game's program
  std::vector<double> samples;
  int failures = 0;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      const u64 start = now_ns();
      if (link_connect("127.0.0.1", hub_port(h), 0, codes[i & 1], OWN, "bench", "") != 0) ++failures;
      samples.push_back(static_cast<double>(now_ns() - start) / 1e6);
    }
  }
  link_disconnect();
  hub_destroy(h);
  std::sort(samples.begin(), samples.end());
  state.counters["mean_ms"] = [&] {
    double t = 0;
    for (double v : samples) t += v;
    return t / static_cast<double>(samples.size());
  }();
  state.counters["p99_ms"] = samples[samples.size() * 99 / 100];
  state.counters["max_ms"] = samples.back();
  state.counters["failures"] = failures;
}
BENCHMARK(ReconnectCycle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
