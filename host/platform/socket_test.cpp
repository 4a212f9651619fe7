// Socket layer over loopback only.
#include "host/platform/socket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "host/platform/time.h"

namespace {

using namespace platform;

TEST(Socket, ListenOnAnyPortWritesItBackAndConnects) {
  std::uint16_t port = 0;
  const socket_handle l = tcp_listen(&port, IPV4_LOOPBACK);
  ASSERT_NE(l, INVALID_SOCKET_HANDLE);
  EXPECT_NE(port, 0);
  const socket_handle c = tcp_connect("127.0.0.1", port, 1000);
  ASSERT_NE(c, INVALID_SOCKET_HANDLE);
  char addr[32] = {};
  const socket_handle a = tcp_accept(l, addr, sizeof addr);
  ASSERT_NE(a, INVALID_SOCKET_HANDLE);
  EXPECT_STREQ(addr, "127.0.0.1");
  // 200,000 bytes go out whole although each send call takes at most 65,536.
  std::vector<unsigned char> data(200000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
  std::thread sender([&] { EXPECT_EQ(sock_send_all(c, data.data(), data.size()), 0); });
  std::vector<unsigned char> got;
  unsigned char buf[65536];
  while (got.size() < data.size()) {
    const int n = sock_recv(a, buf, sizeof buf);
    ASSERT_GT(n, 0);
    got.insert(got.end(), buf, buf + n);
  }
  sender.join();
  EXPECT_EQ(got, data);
  sock_close(c);
  EXPECT_EQ(sock_recv(a, buf, sizeof buf), 0);  // peer closed
  // Sending to a closed peer is an error result, not SIGPIPE.
  int rc = 0;
  for (int i = 0; i < 100 && rc >= 0; ++i) rc = sock_send_some(a, buf, 1024);
  EXPECT_EQ(rc, -1);
  sock_close(a);
  sock_close(l);
}

TEST(Socket, ConnectFailsFastWhereNothingListens) {
  std::uint16_t port = 0;
  const socket_handle l = tcp_listen(&port, IPV4_LOOPBACK);
  ASSERT_NE(l, INVALID_SOCKET_HANDLE);
  sock_close(l);  // the port is now closed
  const std::uint64_t t0 = tick_ms();
  EXPECT_EQ(tcp_connect("127.0.0.1", port, 500), INVALID_SOCKET_HANDLE);
  // By name too; "localhost" resolves from the hosts file, so no query leaves the machine.
  EXPECT_EQ(tcp_connect("localhost", port, 500), INVALID_SOCKET_HANDLE);
  EXPECT_LT(tick_ms() - t0, 1500u);
}

TEST(Socket, WaitWithOnlyInvalidSocketsSleepsTheTimeout) {
  const socket_handle none[2] = {INVALID_SOCKET_HANDLE, INVALID_SOCKET_HANDLE};
  unsigned char flags[2] = {9, 9};
  const std::uint64_t t0 = tick_ms();
  EXPECT_EQ(sock_wait_readable(none, 2, flags, 60), 0);
  EXPECT_GE(tick_ms() - t0, 55u);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 0);
}

TEST(Socket, UdpRoundTripAndBroadcastTargetIsASetting) {
  const socket_handle a = udp_open(0, IPV4_LOOPBACK);
  const socket_handle b = udp_open(0, IPV4_LOOPBACK);
  ASSERT_NE(a, INVALID_SOCKET_HANDLE);
  ASSERT_NE(b, INVALID_SOCKET_HANDLE);
  const std::uint16_t pb = sock_local_port(b);
  set_udp_broadcast_address(IPV4_LOOPBACK);
  udp_broadcast(a, pb, "SKNL", 4);
  const socket_handle both[2] = {a, b};
  unsigned char flags[2];
  ASSERT_EQ(sock_wait_readable(both, 2, flags, 1000), 1);
  EXPECT_EQ(flags[1], 1);
  char buf[16];
  std::uint32_t from = 0;
  std::uint16_t from_port = 0;
  ASSERT_EQ(udp_recv_from(b, buf, sizeof buf, &from, &from_port), 4);
  EXPECT_EQ(std::memcmp(buf, "SKNL", 4), 0);
  EXPECT_EQ(from, IPV4_LOOPBACK);
  EXPECT_EQ(from_port, sock_local_port(a));
  EXPECT_LT(udp_recv_from(b, buf, sizeof buf, nullptr, nullptr), 0);  // nothing more; no wait
  sock_close(a);
  sock_close(b);
}

TEST(Socket, ShutdownWakesABlockedReceiver) {
  std::uint16_t port = 0;
  const socket_handle l = tcp_listen(&port, IPV4_LOOPBACK);
  const socket_handle c = tcp_connect("127.0.0.1", port, 1000);
  const socket_handle a = tcp_accept(l, nullptr, 0);
  ASSERT_NE(a, INVALID_SOCKET_HANDLE);
  int result = 1;
  std::thread reader([&] {
    char buf[8];
    result = sock_recv(c, buf, sizeof buf);
  });
  sleep_ms(50);
  sock_shutdown(c);
  reader.join();  // joined before the close, never the other way round
  EXPECT_LE(result, 0);
  sock_close(c);
  sock_close(a);
  sock_close(l);
}

// A waker is readable from the first wake until a clear, however many wakes came between, and
// wakes a wait that another thread is in.
TEST(Socket, AWakerWakesAWaitUntilCleared) {
  ASSERT_EQ(net_startup(), 0);
  sock_waker w;
  EXPECT_FALSE(w.valid());
  w.wake();  // not open: nothing
  ASSERT_TRUE(w.open());
  ASSERT_TRUE(w.open());  // already open
  sock_wait_entry e;
  e.socket = w.handle();
  EXPECT_EQ(sock_wait(&e, 1, 0), 0);
  for (int i = 0; i < 3; ++i) w.wake();
  EXPECT_EQ(sock_wait(&e, 1, 0), 1);
  EXPECT_TRUE(e.readable);
  w.clear();
  EXPECT_EQ(sock_wait(&e, 1, 0), 0);  // three wakes, one clear
  w.wake();  // a wake after a clear is seen again
  EXPECT_EQ(sock_wait(&e, 1, 0), 1);
  w.clear();
  std::thread waker([&] {
    sleep_ms(50);
    w.wake();
  });
  const std::uint64_t t0 = tick_ms();
  EXPECT_EQ(sock_wait(&e, 1, 10000), 1);
  EXPECT_LT(tick_ms() - t0, 5000u);  // the wake, long before the time-out
  waker.join();
}

// Without a bound, a socket whose peer reads nothing takes megabytes; with one, at most the
// bound and what the peer's small window took.
TEST(Socket, UnsentBytesAreBounded) {
  constexpr int BOUND = 16384;
  constexpr std::size_t PEER_WINDOW = 64 * 1024;  // the peer's 4,096-byte buffer, with room for what systems add
  struct Case {
    const char* what;
    bool bounded;
  };
  const Case CASES[] = {{"unbounded", false}, {"bounded", true}};
  std::size_t taken[2] = {};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(CASES[k].what);
    std::uint16_t port = 0;
    const socket_handle l = tcp_listen(&port, IPV4_LOOPBACK);
    const socket_handle c = tcp_connect("127.0.0.1", port, 1000, 4096);
    ASSERT_NE(c, INVALID_SOCKET_HANDLE);
    const socket_handle a = tcp_accept(l, nullptr, 0);
    ASSERT_NE(a, INVALID_SOCKET_HANDLE);
    // The accepted end sends: the connecting end, which reads nothing, has the small window.
    if (CASES[k].bounded) sock_bound_unsent(a, BOUND);
    std::vector<unsigned char> chunk(16384, 0x5A);
    int refusals = 0;
    for (int i = 0; i < 4096 && refusals < 3; ++i) {  // at most 64 MB
      const int n = sock_send_some(a, chunk.data(), chunk.size());
      if (n > 0) {
        taken[k] += static_cast<std::size_t>(n);
        refusals = 0;
        continue;
      }
      ASSERT_EQ(n, SOCK_WOULD_BLOCK);
      ++refusals;
      sleep_ms(20);  // what the peer's window took has left
    }
    // Where the system tells, the socket holds unsent what it took beyond the peer's window.
    const int unsent = sock_unsent_bytes(a);
#ifndef _WIN32
    EXPECT_GT(unsent, 0);
    EXPECT_LE(static_cast<std::size_t>(unsent), taken[k]);
    if (CASES[k].bounded) {
      EXPECT_LE(unsent, 4 * BOUND);  // the system's own check may run past it
    }
#else
    EXPECT_EQ(unsent, -1);
#endif
    sock_close(c);
    sock_close(a);
    sock_close(l);
  }
  EXPECT_GT(taken[0], 4 * (BOUND + PEER_WINDOW));
  EXPECT_LE(taken[1], BOUND + PEER_WINDOW);
}

TEST(Socket, TheMillisecondClockIsTheMonotonicOneAndASleepLastsItsTime) {
  // tick_ms reads the same clock as monotonic_us, in whole milliseconds.
  const std::uint64_t before_us = monotonic_us();
  const std::uint64_t ms = tick_ms();
  const std::uint64_t after_us = monotonic_us();
  EXPECT_GE(ms, before_us / 1000);
  EXPECT_LE(ms, after_us / 1000);
  // Each sleep lasts at least its time, one millisecond included; none for 0 or less.
  struct Case {
    int ms;
    std::uint64_t at_least_us;
  };
  const Case CASES[] = {{1, 1000}, {3, 3000}};
  for (const Case& c : CASES) {
    const std::uint64_t t0 = monotonic_us();
    sleep_ms(c.ms);
    EXPECT_GE(monotonic_us() - t0, c.at_least_us) << c.ms;
  }
  const std::uint64_t t0 = monotonic_us();
  sleep_ms(0);
  sleep_ms(-5);
  EXPECT_LT(monotonic_us() - t0, 500'000u);
}

TEST(Socket, RandomBytesAndAddressText) {
  unsigned char a[32] = {}, b[32] = {};
  random_bytes(a, sizeof a);
  random_bytes(b, sizeof b);
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
  char text[16];
  ipv4_text(0xC0A80102u, text, sizeof text);
  EXPECT_STREQ(text, "192.168.1.2");
  std::uint32_t back = 0;
  EXPECT_TRUE(ipv4_parse(text, &back));
  EXPECT_EQ(back, 0xC0A80102u);
  EXPECT_FALSE(ipv4_parse("1.2.3", &back));
}

}  // namespace
