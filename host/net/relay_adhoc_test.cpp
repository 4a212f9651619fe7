// Ad hoc traffic on the relay link over loopback: PDP queue limits, ports, PTP connections with a
// second link process, backlogs, the loss of a hub process killed with SIGKILL, and a reconnect.
#include "host/net/relay_adhoc.h"

#include <atomic>

#include "host/net/relay_link_internal.h"
#include "host/net/relay_link_test_fixture.h"
#include "host/platform/child_process.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

using namespace link_test;

struct stats {
  u64 queued = 0, read = 0, dropped = 0, wait_total = 0, wait_worst = 0;
};
stats take_stats() {
  stats s;
  link_take_stats(&s.queued, &s.read, &s.dropped, &s.wait_total, &s.wait_worst);
  return s;
}

std::vector<u8> pdp_from(hub_test_client& c, u8 last, u16 port, std::size_t len, u8 fill) {
  const mac_t m = mac(last);
  auto p = traffic(m.b, 9, OWN.b, port, len, fill);
  EXPECT_TRUE(c.send(RELAY_PDP, p));
  return p;
}

// The link hands its ad hoc frames to the ad hoc half only once the program has attached it:
// before, a datagram for an open socket is dropped; after, the same datagram is queued on it.
TEST_F(LinkTest, AdhocFramesReachTheSocketsOnlyOnceAttached) {
  link_set_adhoc_hooks(nullptr);  // a program that has not brought the ad hoc half up
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  const int id = link_pdp_open(7000);
  ASSERT_GT(id, 0);
  const std::vector<u8> datagram = traffic(mac(0x10).b, 9, OWN.b, 7000, 400, 5);
  ASSERT_TRUE(h.send(RELAY_PDP, datagram));
  ASSERT_TRUE(h.barrier());
  EXPECT_EQ(link_pdp_next_size(id), 0);
  link_adhoc_attach();
  ASSERT_TRUE(h.send(RELAY_PDP, datagram));
  ASSERT_TRUE(h.barrier());
  EXPECT_EQ(link_pdp_next_size(id), 400);
  u8 buf[512];
  u8 from[6];
  u16 from_port = 0;
  int len = sizeof buf;
  ASSERT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 0);
  EXPECT_EQ(from[5], 0x10);
  EXPECT_EQ(from_port, 9);
  EXPECT_EQ(buf[0], 5);
}

TEST_F(LinkTest, PdpQueueKeepsItsByteLimitDroppingOldestFirst) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  const int id = link_pdp_open(7000);
  ASSERT_GT(id, 0);
  link_pdp_set_limit(id, 1000);
  const stats before = take_stats();
  for (u8 fill = 1; fill <= 3; ++fill) pdp_from(*a, 0x10, 7000, 400, fill);
  ASSERT_TRUE(wait_until([&] {
    stats now;
    link_take_stats(&now.queued, &now.read, &now.dropped, &now.wait_total, &now.wait_worst);
    return now.queued - before.queued == 3;
  }));
  stats after = take_stats();
  EXPECT_EQ(after.dropped - before.dropped, 1u);  // 1,200 > 1,000: the oldest went
  EXPECT_EQ(link_pdp_next_size(id), 400);
  u8 buf[2048];
  u8 from[6];
  u16 from_port = 0;
  int len = 100;
  EXPECT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 2);  // too small: kept, size told
  EXPECT_EQ(len, 400);
  len = sizeof buf;
  ASSERT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 0);
  EXPECT_EQ(buf[0], 2);  // the second datagram is now the oldest
  EXPECT_EQ(from[5], 0x10);
  EXPECT_EQ(from_port, 9);
  // Reading lowers the queued bytes: after the queue is read empty, two more fit the limit again.
  len = sizeof buf;
  ASSERT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 0);
  const stats emptied = take_stats();
  pdp_from(*a, 0x10, 7000, 400, 7);
  pdp_from(*a, 0x10, 7000, 400, 8);
  ASSERT_TRUE(wait_until([&] {
    stats now;
    link_take_stats(&now.queued, &now.read, &now.dropped, &now.wait_total, &now.wait_worst);
    return now.queued - emptied.queued == 2;
  }));
  EXPECT_EQ(take_stats().dropped, emptied.dropped);
  for (const u8 fill : {7, 8}) {
    len = sizeof buf;
    ASSERT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 0);
    EXPECT_EQ(buf[0], fill);
  }
  // A datagram larger than the limit first empties the queue, then is dropped itself.
  pdp_from(*a, 0x10, 7000, 400, 9);
  ASSERT_TRUE(wait_until([&] { return link_pdp_next_size(id) == 400; }));
  const stats mid = take_stats();
  pdp_from(*a, 0x10, 7000, 2000, 4);
  ASSERT_TRUE(wait_until([&] {
    stats now;
    link_take_stats(&now.queued, &now.read, &now.dropped, &now.wait_total, &now.wait_worst);
    return now.dropped - mid.dropped == 2;
  }));
  len = sizeof buf;
  EXPECT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 1);
  // Nobody bound to the port: dropped uncounted.
  pdp_from(*a, 0x10, 7001, 10, 5);
  pdp_from(*a, 0x10, 7000, 10, 6);
  ASSERT_TRUE(wait_until([&] { return link_pdp_next_size(id) == 10; }));
  const stats end = take_stats();
  EXPECT_EQ(end.dropped - mid.dropped, 2u);
  EXPECT_EQ(end.read - before.read, 4u);  // datagrams 2, 3, 7 and 8
  // Queue waits: a datagram read 30 ms after it came adds at least that to the total and is the
  // worst; taking the figures resets the worst only.
  platform::sleep_ms(30);
  len = sizeof buf;
  ASSERT_EQ(link_pdp_recv(id, from, &from_port, buf, &len), 0);
  const stats waited = take_stats();
  EXPECT_GE(waited.wait_worst, 29u);
  EXPECT_GE(waited.wait_total - end.wait_total, 29u);
  const stats again = take_stats();
  EXPECT_EQ(again.wait_worst, 0u);
  EXPECT_EQ(again.wait_total, waited.wait_total);

  // Sending: the member sees our MAC and port.
  EXPECT_EQ(link_pdp_send(id, mac(0x10).b, 9, "abc", 3), 3);
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_PDP, &f, WAIT_MS));
  const traffic_header h = traffic_header_read(f.payload.data());
  EXPECT_EQ(std::memcmp(h.src_mac, OWN.b, 6), 0);
  EXPECT_EQ(h.src_port, 7000);
  EXPECT_EQ(h.dst_port, 9);
  EXPECT_EQ(link_pdp_send(id, mac(0x10).b, 9, buf, static_cast<int>(PDP_DATA_MAX) + 1), LINK_INVALID);
  EXPECT_EQ(link_pdp_send(id, mac(0x10).b, 9, nullptr, 0), 0);  // an empty datagram still goes
  ASSERT_TRUE(a->recv_type(RELAY_PDP, &f, WAIT_MS));
  EXPECT_EQ(f.payload.size(), TRAFFIC_HEADER_BYTES);
  link_pdp_close(id);
  EXPECT_EQ(link_socket_kind(id), SOCKET_FREE);
}

// One-byte datagrams stay far below any byte limit, so a peer that sends them without end would
// grow the queue of a socket the game reads slowly without bound: the queue holds a fixed number
// of datagrams, dropping the oldest and counting each. Empty ones are never queued: each is
// dropped on arrival and counted.
TEST_F(LinkTest, PdpQueueHoldsAtMostItsDatagramCount) {
  constexpr int FLOOD = 100000;
  struct Case {
    std::size_t len;
    int limit;
    int kept;  // datagrams the queue holds at the end
  };
  const Case CASES[] = {
      {0, 0, 0},                          // empty ones under the default byte limit
      {1, 0, PDP_QUEUE_MAX},              // tiny ones under it
      {1, PDP_QUEUE_MAX, PDP_QUEUE_MAX},  // the byte limit met exactly when the count is
  };
  for (const Case& c : CASES) {
    const std::size_t len = c.len;
    SCOPED_TRACE(testing::Message() << len << " bytes, limit " << c.limit);
    scripted_hub h;
    ASSERT_EQ(connect_scripted(h, 0), 0);
    const int id = link_pdp_open(7000);
    ASSERT_GT(id, 0);
    link_pdp_set_limit(id, c.limit);
    // Datagram i comes from port i (16 bits): the ports held name which ones stayed.
    auto send_from = [&](int first, int count) {
      std::vector<u8> out;
      for (int i = first; i < first + count; ++i) {
        const std::vector<u8> p = traffic(mac(0x10).b, static_cast<u16>(i), OWN.b, 7000, len, 7);
        relay_frame_append(out, RELAY_PDP, p.data(), p.size());
      }
      return h.send_raw(out.data(), out.size());
    };
    const stats before = take_stats();
    ASSERT_TRUE(send_from(0, PDP_QUEUE_MAX));
    ASSERT_TRUE(h.barrier());
    // Exactly full: nothing lost yet but the empty ones.
    EXPECT_EQ(take_stats().dropped - before.dropped, static_cast<u64>(PDP_QUEUE_MAX - c.kept));
    ASSERT_TRUE(send_from(PDP_QUEUE_MAX, FLOOD - PDP_QUEUE_MAX));
    ASSERT_TRUE(h.barrier());
    const stats after = take_stats();
    EXPECT_EQ(after.queued - before.queued, c.kept ? static_cast<u64>(FLOOD) : 0u);
    EXPECT_EQ(after.dropped - before.dropped, static_cast<u64>(FLOOD - c.kept));
    u8 buf[8];
    u8 from[6];
    u16 port = 0;
    std::vector<u16> ports;
    int got = 0;
    for (int len_in = sizeof buf; ports.size() <= static_cast<std::size_t>(FLOOD) &&
                                  (got = link_pdp_recv(id, from, &port, buf, &len_in)) == 0;
         len_in = sizeof buf) {
      EXPECT_EQ(len_in, static_cast<int>(len));
      ports.push_back(port);
    }
    EXPECT_EQ(got, 1);  // read empty
    ASSERT_EQ(ports.size(), static_cast<std::size_t>(c.kept));
    if (c.kept) {
      EXPECT_EQ(ports.front(), static_cast<u16>(FLOOD - c.kept));  // the newest stayed, in order
      EXPECT_EQ(ports.back(), static_cast<u16>(FLOOD - 1));
    }
    link_disconnect();
    link_sockets_reset();
  }
}

TEST_F(LinkTest, SocketIdsAndPorts) {
  EXPECT_EQ(link_pdp_open(0), 1);
  EXPECT_EQ(link_pdp_port(1), 50000);
  EXPECT_EQ(link_pdp_open(0), 2);
  EXPECT_EQ(link_pdp_port(2), 50001);
  EXPECT_EQ(link_pdp_open(50001), LINK_FAIL);
  const int l = link_ptp_listen(6000, 99);
  ASSERT_GT(l, 0);
  EXPECT_EQ(link_ptp_listen(6000, 1), LINK_FAIL);
  const int o = link_ptp_open(6000, mac(0x10).b, 1);
  ASSERT_GT(o, 0);
  ptp_stat st;
  ASSERT_EQ(link_ptp_info(o, &st), 0);
  EXPECT_EQ(st.state, PTP_OPENED);
  EXPECT_EQ(link_ptp_info(1, &st), LINK_FAIL);  // a PDP socket
  for (const int bad : {0, -1, 256}) {
    SCOPED_TRACE(bad);
    int len = 4;
    EXPECT_EQ(link_pdp_recv(bad, nullptr, nullptr, nullptr, &len), LINK_INVALID);
    EXPECT_EQ(link_pdp_send(bad, OWN.b, 1, "x", 1), LINK_INVALID);
    EXPECT_EQ(link_ptp_accept(bad, nullptr, nullptr), LINK_INVALID);
    EXPECT_EQ(link_ptp_connect(bad), LINK_FAIL);
    EXPECT_EQ(link_socket_kind(bad), SOCKET_FREE);
    EXPECT_EQ(link_pdp_next_size(bad), 0);
  }
  // Offline: a recv of an opened, unconnected socket is closed; sends go nowhere.
  int len = 4;
  u8 b[4];
  EXPECT_EQ(link_ptp_recv(o, b, &len), LINK_FAIL);
  EXPECT_EQ(link_ptp_send(o, b, 4), LINK_FAIL);
  EXPECT_EQ(link_pdp_send(1, OWN.b, 1, b, 4), 4);
  // The table holds 255.
  int last = 0;
  for (int i = 0; i < ADHOC_SOCKETS; ++i) last = link_pdp_open(static_cast<u16>(1000 + i));
  EXPECT_EQ(last, LINK_TABLE_FULL);
  EXPECT_EQ(link_ptp_open(1, OWN.b, 1), LINK_TABLE_FULL);
  // The highest id is listed like any other.
  link_pdp_close(ADHOC_SOCKETS);
  EXPECT_EQ(link_ptp_open(1, OWN.b, 1), ADHOC_SOCKETS);
  ptp_stat all[ADHOC_SOCKETS];
  ASSERT_EQ(link_ptp_list(all, ADHOC_SOCKETS), 3);
  EXPECT_EQ(all[2].id, ADHOC_SOCKETS);
  EXPECT_EQ(link_ptp_list(all, 2), 2);
  // Offline scans end at once with no results.
  take_events();
  EXPECT_EQ(link_scan(), LINK_FAIL);
  EXPECT_EQ(take_events(), std::vector<int>{LINK_EVENT_SCAN_DONE});
}

TEST_F(LinkTest, BacklogKeepsOneRequestPerPeerAndRefusesBeyondIt) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  const int l = link_ptp_listen(7200, 2);
  ASSERT_GT(l, 0);
  const mac_t m = mac(0x10);
  for (const u16 port : {100, 100, 101, 102}) ASSERT_TRUE(a->send(RELAY_PTP_CONNECT, traffic(m.b, port, OWN.b, 7200, 0)));
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_PTP_REFUSE, &f, WAIT_MS));  // the third distinct one
  traffic_header h = traffic_header_read(f.payload.data());
  EXPECT_EQ(h.src_port, 7200);
  EXPECT_EQ(h.dst_port, 102);
  ptp_stat st;
  ASSERT_EQ(link_ptp_info(l, &st), 0);
  EXPECT_EQ(st.pending, 2);  // 100 once, 101
  u8 who[6];
  u16 who_port = 0;
  const int s1 = link_ptp_accept(l, who, &who_port);
  ASSERT_GT(s1, 0);
  EXPECT_EQ(who_port, 100);
  EXPECT_EQ(who[5], 0x10);
  ASSERT_TRUE(a->recv_type(RELAY_PTP_ACCEPT, &f, WAIT_MS));
  h = traffic_header_read(f.payload.data());
  EXPECT_EQ(h.dst_port, 100);
  // Data, then the peer's close: held bytes first, then -1.
  auto data = traffic(m.b, 100, OWN.b, 7200, 5, 'z');
  for (u8 i = 0; i < 5; ++i) data[TRAFFIC_HEADER_BYTES + i] = static_cast<u8>('a' + i);
  ASSERT_TRUE(a->send(RELAY_PTP_DATA, data));
  ASSERT_TRUE(a->send(RELAY_PTP_CLOSE, traffic(m.b, 100, OWN.b, 7200, 0)));
  ASSERT_TRUE(wait_until([&] {
    ptp_stat s;
    return link_ptp_info(s1, &s) == 0 && s.closed;
  }));
  u8 buf[16];
  int len = 4;
  EXPECT_EQ(link_ptp_recv(s1, buf, &len), 0);  // in pieces, from the front
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "abcd");
  len = sizeof buf;
  EXPECT_EQ(link_ptp_recv(s1, buf, &len), 0);
  EXPECT_EQ(len, 1);
  EXPECT_EQ(buf[0], 'e');
  len = sizeof buf;
  EXPECT_EQ(link_ptp_recv(s1, buf, &len), LINK_FAIL);
  link_ptp_close(s1);  // closed by the peer: no type 25 goes out
  EXPECT_EQ(link_ptp_accept(l, nullptr, nullptr), static_cast<int>(s1));  // 101, in the freed slot
  EXPECT_EQ(link_ptp_accept(l, nullptr, nullptr), 0);
}

TEST_F(LinkTest, GroupScanAndPeers) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  const u8 group[8] = {'H', 'U', 'N', 'T'};
  ASSERT_EQ(link_group_join(group), 0);
  ASSERT_TRUE(wait_until([] { return link_group_info(nullptr, nullptr) == 1; }));
  u8 name[8], host[6];
  ASSERT_EQ(link_group_info(name, host), 1);
  EXPECT_EQ(std::memcmp(name, group, 8), 0);
  EXPECT_EQ(std::memcmp(host, OWN.b, 6), 0);  // the first to join hosts it
  EXPECT_EQ(link_events_queued(), 1);
  EXPECT_EQ(take_events(), std::vector<int>{LINK_EVENT_GROUP_JOINED});
  EXPECT_EQ(link_events_queued(), 0);
  // Each event queued tells the hook (start-up's wakes the guest's interrupt service).
  static std::atomic<int> s_told{0};
  s_told = 0;
  link_set_event_hook([] { ++s_told; });
  ASSERT_TRUE(a->send(RELAY_GROUP_JOIN, group, 8));
  link_member peers[LINK_MAX_MEMBERS];
  ASSERT_TRUE(wait_until([&] { return link_peers(peers, LINK_MAX_MEMBERS) == 1; }));
  EXPECT_STREQ(peers[0].nickname, "m16");
  EXPECT_EQ(peers[0].mac[5], 0x10);
  EXPECT_EQ(link_peers(peers, 0), 0);
  // A broadcast datagram from the group's other member reaches our socket, and its traffic
  // marks the peer as seen.
  const u64 seen = peers[0].last_seen;
  platform::sleep_ms(20);
  const int id = link_pdp_open(7000);
  const u8 all[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(mac(0x10).b, 9, all, 7000, 3)));
  ASSERT_TRUE(wait_until([&] { return link_pdp_next_size(id) == 3; }));
  ASSERT_EQ(link_peers(peers, LINK_MAX_MEMBERS), 1);
  EXPECT_GE(peers[0].last_seen, seen + 19);
  ASSERT_EQ(link_scan(), 0);
  ASSERT_TRUE(wait_until([] { return link_events_queued() == 1; }));
  EXPECT_EQ(s_told.load(), 1);  // the scan's result
  link_set_event_hook(nullptr);
  ASSERT_TRUE(!take_events().empty());
  scan_entry found[LINK_SCAN_MAX];
  ASSERT_EQ(link_scan_results(found, LINK_SCAN_MAX), 1);
  EXPECT_EQ(std::memcmp(found[0].group, group, 8), 0);
  EXPECT_EQ(std::memcmp(found[0].host_mac, OWN.b, 6), 0);
  // A new connection starts with no scan results, peers or group.
  ASSERT_EQ(join(), 0);
  EXPECT_EQ(link_scan_results(found, LINK_SCAN_MAX), 0);
  EXPECT_EQ(link_peers(peers, LINK_MAX_MEMBERS), 0);
  EXPECT_EQ(link_group_info(nullptr, nullptr), 0);
  take_events();
  ASSERT_EQ(link_group_join(group), 0);
  ASSERT_TRUE(wait_until([&] { return link_group_info(nullptr, nullptr) == 1 && link_peers(peers, 1) == 1; }));
  take_events();
  // The other member leaves the group, then we do.
  ASSERT_TRUE(a->send(RELAY_GROUP_LEAVE, nullptr, 0));
  ASSERT_TRUE(wait_until([&] { return link_peers(peers, LINK_MAX_MEMBERS) == 0; }));
  link_group_leave();
  EXPECT_EQ(take_events(), std::vector<int>{LINK_EVENT_GROUP_LEFT});
  EXPECT_EQ(link_group_info(nullptr, nullptr), 0);
  link_group_leave();  // not in a group: no second event
  EXPECT_TRUE(take_events().empty());
  // No group in the room now: a new scan replaces the old results with none.
  ASSERT_EQ(link_scan(), 0);
  ASSERT_TRUE(wait_until([] { return !take_events().empty(); }));
  EXPECT_EQ(link_scan_results(found, LINK_SCAN_MAX), 0);
}

// Starts a process and waits until its output holds `text`; the output's text.
std::string wait_output(const std::string& path, const char* text) {
  std::string out;
  wait_until([&] {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return out.find(text) != std::string::npos;
  });
  return out;
}

u32 fnv1a(const std::vector<u8>& v) {
  u32 h = 2166136261u;
  for (const u8 b : v) h = (h ^ b) * 16777619u;
  return h;
}

TEST_F(LinkTest, TwoLinkProcessesStreamOneMegabyteAfterARefusal) {
  start_hub();
  ASSERT_EQ(join(), 0);
  const mac_t peer = mac(0x20);
  const int s = link_ptp_open(0, peer.b, 7000);
  ASSERT_GT(s, 0);
  // The peer is not in the room yet: the hub refuses for it.
  ASSERT_EQ(link_ptp_connect(s), PTP_CONNECTING);
  ptp_stat st;
  ASSERT_TRUE(wait_until([&] { return link_ptp_info(s, &st) == 0 && st.state == PTP_OPENED; }));

  platform::scoped_temp_dir dir;
  platform::child_request req;
  req.argv = {RELAY_LINK_PEER, std::to_string(hub_port(hub_)), code_, "32", "7000", "1048576"};
  req.output_path = dir / "peer.txt";
  auto started = platform::start_child(req);
  ASSERT_EQ(started.status, platform::child_start_status::started);
  ASSERT_NE(wait_output(req.output_path, "ready").find("ready"), std::string::npos);

  ASSERT_EQ(link_ptp_connect(s), PTP_CONNECTING);  // the retry
  ASSERT_TRUE(wait_until([&] { return link_ptp_info(s, &st) == 0 && st.state == PTP_ESTABLISHED; }));
  std::vector<u8> data(1 << 20);
  u32 x = 12345;
  for (u8& b : data) b = static_cast<u8>((x = x * 1103515245u + 12345u) >> 16);
  ASSERT_EQ(link_ptp_send(s, data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
  u8 sum[4];
  int have = 0;
  ASSERT_TRUE(wait_until([&] {
    int len = 4 - have;
    if (link_ptp_recv(s, sum + have, &len) == 0) have += len;
    return have == 4;
  }, 20000));
  EXPECT_EQ(le_u32(sum), fnv1a(data));
  link_ptp_close(s);
  EXPECT_NE(wait_output(req.output_path, "served 1048576 bytes").find("served 1048576 bytes"), std::string::npos);

  // A PDP round trip through the other process.
  const int d = link_pdp_open(0);
  ASSERT_EQ(link_pdp_send(d, peer.b, 7001, "ping", 4), 4);
  ASSERT_TRUE(wait_until([&] { return link_pdp_next_size(d) == 4; }));
  started.child->terminate();
  started.child->wait_exit(WAIT_MS);
}

// The hub binary on a loopback port chosen by the system; its port from its first line.
struct hub_process {
  platform::scoped_temp_dir dir;
  std::shared_ptr<platform::child_process> child;
  u16 port = 0;
  bool start() {
    platform::child_request req;
    req.argv = {SKQL_HUB_BINARY, "--port", "0", "--bind", "127.0.0.1"};
    req.output_path = dir / "hub.txt";
    auto s = platform::start_child(req);
    if (s.status != platform::child_start_status::started) return false;
    child = s.child;
    const std::string out = wait_output(req.output_path, "listening on 127.0.0.1:");
    const std::size_t at = out.find("127.0.0.1:");
    if (at == std::string::npos) return false;
    port = static_cast<u16>(std::atoi(out.c_str() + at + 10));
    return port != 0;
  }
  ~hub_process() {
    if (child) {
      child->terminate();
      child->wait_exit(WAIT_MS);
    }
  }
};

TEST_F(LinkTest, HubKilledGivesTheLossLineAndEvents) {
  hub_process hp;
  ASSERT_TRUE(hp.start());
  ASSERT_EQ(link_connect("127.0.0.1", hp.port, 1, nullptr, OWN.b, "me", ""), 0);
  char code[8];
  link_room_code(code);
  ASSERT_EQ(std::strncmp(code, "SK-", 3), 0);
  hub_test_client other;
  ASSERT_TRUE(other.connect(hp.port));
  ASSERT_EQ(hello(other, false, code, mac(0x10).b, "other"), 0);
  const u8 group[8] = {'G', 'R', 'P'};
  ASSERT_EQ(link_group_join(group), 0);
  ASSERT_TRUE(wait_until([] { return link_group_info(nullptr, nullptr) == 1; }));
  // An established stream to the other member.
  const int s = link_ptp_open(5000, mac(0x10).b, 6000);
  ASSERT_EQ(link_ptp_connect(s), PTP_CONNECTING);
  test_frame f;
  ASSERT_TRUE(other.recv_type(RELAY_PTP_CONNECT, &f, WAIT_MS));
  ASSERT_TRUE(other.send(RELAY_PTP_ACCEPT, traffic(mac(0x10).b, 6000, OWN.b, 5000, 0)));
  ptp_stat st;
  ASSERT_TRUE(wait_until([&] { return link_ptp_info(s, &st) == 0 && st.state == PTP_ESTABLISHED; }));
  const int listener = link_ptp_listen(5100, 4);  // a stream socket the loss leaves open
  ASSERT_TRUE(wait_until([] { return member_count() == 1; }));
  ASSERT_TRUE(other.send(RELAY_GROUP_JOIN, group, 8));
  ASSERT_TRUE(wait_until([] {
    link_member p[LINK_MAX_MEMBERS];
    return link_peers(p, LINK_MAX_MEMBERS) == 1;
  }));
  take_events();

  ASSERT_TRUE(hp.child->terminate());  // SIGKILL
  ASSERT_TRUE(wait_until([] { return link_connected() == 0; }));
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 1);
  EXPECT_EQ(take_events(), std::vector<int>{LINK_EVENT_GROUP_LEFT});
  ASSERT_EQ(link_ptp_info(s, &st), 0);
  EXPECT_EQ(st.closed, 1);
  ASSERT_EQ(link_ptp_info(listener, &st), 0);
  EXPECT_EQ(st.state, PTP_LISTENING);
  EXPECT_EQ(st.closed, 0);
  EXPECT_EQ(member_count(), 0);
  link_member peers[LINK_MAX_MEMBERS];
  EXPECT_EQ(link_peers(peers, LINK_MAX_MEMBERS), 0);
  EXPECT_EQ(link_group_info(nullptr, nullptr), 0);
  link_room_code(code);
  EXPECT_STREQ(code, "");
  EXPECT_EQ(link_ping_ms(), -1);
  link_disconnect();  // closes the lost socket; no second line
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 1);
}

TEST_F(LinkTest, ReconnectWhileConnectedLosesNothing) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  const int id = link_pdp_open(7000);
  const int l = link_ptp_listen(7100, 4);
  pdp_from(*a, 0x10, 7000, 64, 1);
  pdp_from(*a, 0x10, 7000, 65, 2);
  ASSERT_TRUE(a->send(RELAY_PTP_CONNECT, traffic(mac(0x10).b, 300, OWN.b, 7100, 0)));
  ptp_stat st;
  ASSERT_TRUE(wait_until([&] { return link_ptp_info(l, &st) == 0 && st.pending == 1; }));
  ASSERT_TRUE(wait_until([&] { return link_pdp_next_size(id) == 64; }));
  auto b = member(0x11, code2_);
  ASSERT_EQ(link_connect("127.0.0.1", hub_port(hub_), 0, code2_, OWN.b, "me", ""), 0);  // ends the old one
  EXPECT_EQ(link_connected(), 1);
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 0);
  u8 buf[128];
  int len = sizeof buf;
  ASSERT_EQ(link_pdp_recv(id, nullptr, nullptr, buf, &len), 0);
  EXPECT_EQ(len, 64);
  len = sizeof buf;
  ASSERT_EQ(link_pdp_recv(id, nullptr, nullptr, buf, &len), 0);
  EXPECT_EQ(len, 65);
  ASSERT_EQ(link_ptp_info(l, &st), 0);
  EXPECT_EQ(st.pending, 1);
  // Traffic flows on the new connection.
  pdp_from(*b, 0x11, 7000, 66, 3);
  ASSERT_TRUE(wait_until([&] { return link_pdp_next_size(id) == 66; }));
}

}  // namespace
