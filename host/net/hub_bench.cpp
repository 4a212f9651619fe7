// Room hub figures over loopback in one process: forwarded datagrams per second (one room of 16;
// 500 connections in 32 rooms), the latency a hop through the hub adds, and the cost of 510
// idle members pinging every 2 s. Each benchmark runs once for a fixed time and reports
// counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/net/hub.h"
#include "host/net/hub_test_client.h"

namespace {

constexpr std::size_t DATAGRAM = 256;

u64 now_ns() {
  return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
}

// CPU seconds (user + system) of this process's thread with the given name, from /proc; the
// hub names its thread "skql hub". 0 when not found.
double thread_cpu_seconds(const char* name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string c;
    std::getline(comm, c);
    if (c != name) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the parenthesised name: state is field 3, utime 14, stime 15.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stod(field);
      if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / 100.0;  // USER_HZ
  }
  return 0;
}

std::size_t rss_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

struct bench_hub {
  hub* h = nullptr;
  std::vector<std::string> codes;

  bench_hub(int rooms, const hub_settings& extra = {}) {
    hub_set_log_sink([](const char*) {});
    hub_settings s = extra;
    s.bind_address = platform::IPV4_LOOPBACK;
    h = hub_create(0, 0, 0, s);
    for (int r = 0; r < rooms; ++r) {
      char code[8];
      hub_create_room(h, code, "", "bench");
      codes.emplace_back(code);
    }
    hub_start(h);
  }
  ~bench_hub() {
    hub_destroy(h);
    hub_set_log_sink(nullptr);
  }
};

struct mac6 {
  u8 b[6];
};

mac6 mac_of(int i) {
  return {{0x02, 0x00, 0x00, static_cast<u8>(i >> 16), static_cast<u8>(i >> 8), static_cast<u8>(i)}};
}

// Connects `total` members spread over the hub's rooms in turn; member i is in room i % rooms.
std::vector<std::unique_ptr<hub_test_client>> join_members(bench_hub& b, int total) {
  std::vector<std::unique_ptr<hub_test_client>> out;
  const int rooms = static_cast<int>(b.codes.size());
  for (int i = 0; i < total; ++i) {
    auto c = std::make_unique<hub_test_client>();
    if (!c->connect(hub_port(b.h))) break;
    const mac6 m = mac_of(i);
    if (hello(*c, false, b.codes[static_cast<std::size_t>(i % rooms)].c_str(), m.b, "bench") != 0) break;
    out.push_back(std::move(c));
  }
  // Let the join notices settle, then drop them.
  for (auto& c : out) c->drain(0);
  platform::sleep_ms(100);
  for (auto& c : out) c->drain(0);
  return out;
}

// Every member sends 256-byte datagrams to the next member of its room; the count of those
// that arrive is the hub's forwarding rate. A window of frames in flight per member keeps the
// hub's send queues far below their limit.
double forward_rate(int rooms, int total, double seconds) {
  platform::raise_open_file_limit(4096);
  bench_hub b(rooms);
  auto members = join_members(b, total);
  if (static_cast<int>(members.size()) != total) return 0;
  const int n = total;
  std::vector<std::vector<u8>> batch(static_cast<std::size_t>(n));
  constexpr int BATCH = 16;
  constexpr u64 WINDOW = 64;  // frames per member in flight
  for (int i = 0; i < n; ++i) {
    // The next member of the same room: i + rooms, wrapping within the room.
    int next = i + rooms;
    if (next >= n) next = i % rooms;
    const mac6 src = mac_of(i), dst = mac_of(next);
    const std::vector<u8> d = traffic(src.b, 20001, dst.b, 20001, DATAGRAM);
    for (int k = 0; k < BATCH; ++k) relay_frame_append(batch[static_cast<std::size_t>(i)], RELAY_PDP, d.data(), d.size());
  }
  std::vector<std::atomic<u64>> sent(static_cast<std::size_t>(n));
  std::vector<std::atomic<u64>> received(static_cast<std::size_t>(n));
  std::atomic<bool> stop{false};
  std::atomic<u64> total_received{0};

  std::thread receiver([&] {
    std::vector<platform::sock_wait_entry> set(static_cast<std::size_t>(n));
    std::vector<relay_frame_reader> readers(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) set[static_cast<std::size_t>(i)].socket = members[static_cast<std::size_t>(i)]->socket();
    while (!stop.load(std::memory_order_relaxed)) {
      if (platform::sock_wait(set.data(), set.size(), 20) <= 0) continue;
      for (int i = 0; i < n; ++i) {
        if (!set[static_cast<std::size_t>(i)].readable) continue;
        relay_frame_reader& r = readers[static_cast<std::size_t>(i)];
        std::size_t space = 0;
        u8* dst = r.write_space(&space);
        const int got = platform::sock_recv(set[static_cast<std::size_t>(i)].socket, dst, space, true);
        if (got <= 0) continue;
        r.commit(static_cast<std::size_t>(got));
        relay_frame_view v;
        u64 frames = 0;
        while (r.next(&v) == relay_frame_reader::status::frame) frames += v.type == RELAY_PDP ? 1 : 0;
        // Credit the sender: member i hears from the member before it in its room.
        int prev = i - rooms;
        if (prev < 0) {
          prev = i;
          while (prev + rooms < n) prev += rooms;
        }
        received[static_cast<std::size_t>(prev)] += frames;
        total_received += frames;
      }
    }
  });
  std::thread sender([&] {
    while (!stop.load(std::memory_order_relaxed)) {
      bool any = false;
      for (int i = 0; i < n; ++i) {
        if (sent[static_cast<std::size_t>(i)] - received[static_cast<std::size_t>(i)] + BATCH > WINDOW) continue;
        const auto& f = batch[static_cast<std::size_t>(i)];
        if (!members[static_cast<std::size_t>(i)]->send_raw(f.data(), f.size())) return;
        sent[static_cast<std::size_t>(i)] += BATCH;
        any = true;
      }
      if (!any) std::this_thread::yield();
    }
  });
  platform::sleep_ms(200);  // warm-up
  const u64 c0 = total_received.load();
  const u64 t0 = now_ns();
  platform::sleep_ms(static_cast<int>(seconds * 1000));
  const u64 c1 = total_received.load();
  const u64 t1 = now_ns();
  stop = true;
  sender.join();
  receiver.join();
  return static_cast<double>(c1 - c0) * 1e9 / static_cast<double>(t1 - t0);
}

void BM_ForwardOneRoomOf16(benchmark::State& state) {
  double rate = 0;
  for (auto _ : state) rate = forward_rate(1, 16, 2.0);
  state.counters["datagrams_per_s"] = rate;
}
BENCHMARK(BM_ForwardOneRoomOf16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Forward500In32Rooms(benchmark::State& state) {
  double rate = 0;
  for (auto _ : state) rate = forward_rate(32, 500, 2.0);
  state.counters["datagrams_per_s"] = rate;
}
BENCHMARK(BM_Forward500In32Rooms)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One datagram at a time from A through the hub to B, against the same bytes over a direct
// loopback connection read by the sending thread itself: the difference is what the hop adds
// (the hub thread's wake-up, its work and the second loopback transfer).
std::vector<u64> via_hub_samples(hub_test_client& a, hub_test_client& b, const std::vector<u8>& frame,
                                 int count) {
  std::vector<u64> out;
  out.reserve(static_cast<std::size_t>(count));
  test_frame f;
  for (int i = 0; i < count; ++i) {
    const u64 t0 = now_ns();
    if (!a.send_raw(frame.data(), frame.size())) break;
    if (!b.recv(&f, 1000)) break;
    out.push_back(now_ns() - t0);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<u64> direct_samples(platform::socket_handle tx, platform::socket_handle rx,
                                const std::vector<u8>& frame, int count) {
  std::vector<u64> out;
  out.reserve(static_cast<std::size_t>(count));
  std::vector<u8> buf(frame.size());
  for (int i = 0; i < count; ++i) {
    const u64 t0 = now_ns();
    if (platform::sock_send_all(tx, frame.data(), frame.size()) != 0) break;
    std::size_t got = 0;
    while (got < frame.size()) {
      const int n = platform::sock_recv(rx, buf.data() + got, frame.size() - got);
      if (n <= 0) return out;
      got += static_cast<std::size_t>(n);
    }
    out.push_back(now_ns() - t0);
  }
  std::sort(out.begin(), out.end());
  return out;
}

double pct(const std::vector<u64>& v, double p) {
  return v.empty() ? 0 : static_cast<double>(v[static_cast<std::size_t>(static_cast<double>(v.size() - 1) * p)]) / 1000.0;
}

void BM_HopLatency(benchmark::State& state) {
  bench_hub b(1);
  auto m = join_members(b, 2);
  const mac6 src = mac_of(0), dst = mac_of(1);
  std::vector<u8> frame;
  const std::vector<u8> d = traffic(src.b, 1, dst.b, 1, DATAGRAM);
  relay_frame_append(frame, RELAY_PDP, d.data(), d.size());

  u16 port = 0;
  const platform::socket_handle l = platform::tcp_listen(&port, platform::IPV4_LOOPBACK);
  const platform::socket_handle tx = platform::tcp_connect("127.0.0.1", port, 1000);
  platform::socket_handle rx = platform::INVALID_SOCKET_HANDLE;
  for (int i = 0; i < 100 && rx == platform::INVALID_SOCKET_HANDLE; ++i) {
    rx = platform::tcp_accept(l, nullptr, 0);
    if (rx == platform::INVALID_SOCKET_HANDLE) platform::sleep_ms(1);
  }
  std::vector<u64> via, direct;
  for (auto _ : state) {
    via = via_hub_samples(*m[0], *m[1], frame, 20000);
    direct = direct_samples(tx, rx, frame, 20000);
  }
  state.counters["via_hub_p50_us"] = pct(via, 0.50);
  state.counters["via_hub_p99_us"] = pct(via, 0.99);
  state.counters["direct_p50_us"] = pct(direct, 0.50);
  state.counters["direct_p99_us"] = pct(direct, 0.99);
  state.counters["added_p50_us"] = pct(via, 0.50) - pct(direct, 0.50);
  state.counters["added_p99_us"] = pct(via, 0.99) - pct(direct, 0.99);
  platform::sock_close(rx);
  platform::sock_close(tx);
  platform::sock_close(l);
}
BENCHMARK(BM_HopLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 510 members in 32 rooms, each pinging every 2 s (pings spread evenly), for 10 s: the hub
// thread's CPU share, and the process's memory growth for hub and clients together.
void BM_IdleConnections510(benchmark::State& state) {
  platform::raise_open_file_limit(4096);
  const std::size_t rss0 = rss_bytes();
  bench_hub b(32);
  auto m = join_members(b, HUB_MAX_CONNECTIONS);
  const std::size_t rss1 = rss_bytes();
  const std::size_t n = m.size();
  double cpu_share = 0;
  u64 pongs = 0;
  for (auto _ : state) {
    const double c0 = thread_cpu_seconds("skql hub");
    const u64 t0 = now_ns();
    const u64 period_ns = 2000000000ull;
    u64 next_ns = t0;
    std::size_t turn = 0;
    std::vector<platform::sock_wait_entry> set(n);
    for (std::size_t i = 0; i < n; ++i) set[i].socket = m[i]->socket();
    u8 buf[4096];
    while (now_ns() - t0 < 10000000000ull) {
      while (now_ns() >= next_ns) {
        const u64 tick = now_ns() / 1000000;
        m[turn]->send(RELAY_PING, &tick, sizeof tick);
        turn = (turn + 1) % n;
        next_ns += period_ns / n;
      }
      const u64 now = now_ns();
      const int wait_ms = next_ns > now ? static_cast<int>((next_ns - now) / 1000000) : 0;
      if (platform::sock_wait(set.data(), n, wait_ms) <= 0) continue;
      for (std::size_t i = 0; i < n; ++i)
        if (set[i].readable && platform::sock_recv(set[i].socket, buf, sizeof buf, true) > 0) ++pongs;
    }
    const double cpu_s = thread_cpu_seconds("skql hub") - c0;
    cpu_share = cpu_s / (static_cast<double>(now_ns() - t0) / 1e9);
  }
  state.counters["connections"] = static_cast<double>(n);
  state.counters["hub_cpu_percent_of_core"] = cpu_share * 100;
  state.counters["rss_added_MB"] = static_cast<double>(rss1 - rss0) / (1024.0 * 1024.0);
  state.counters["pong_reads"] = static_cast<double>(pongs);
  hub_stop(b.h);  // its thread owns the count until then
  state.counters["hub_connections"] = hub_connection_count(b.h);
}
BENCHMARK(BM_IdleConnections510)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
