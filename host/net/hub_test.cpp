// Room hub over real loopback TCP and UDP, with a fake clock for the time rules.
#include "host/net/hub.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/net/hub_test_client.h"
#include "host/platform/child_process.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

std::atomic<u64> s_now{1000};
std::mutex s_log_mutex;
std::vector<std::string> s_log;

void capture_log(const char* line) {
  std::lock_guard<std::mutex> lock(s_log_mutex);
  s_log.emplace_back(line);
}

std::vector<std::string> log_lines(const char* containing) {
  std::lock_guard<std::mutex> lock(s_log_mutex);
  std::vector<std::string> out;
  for (const auto& l : s_log)
    if (l.find(containing) != std::string::npos) out.push_back(l);
  return out;
}

struct mac_t {
  u8 b[6];
};
mac_t mac(u8 last) { return {{0x02, 0x00, 0x00, 0x00, 0x00, last}}; }
const u8 BCAST[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

constexpr int WAIT = 2000;  // ms for anything that must arrive
constexpr int QUIET = 150;  // ms in which nothing may arrive

// A running hub on loopback with its clock in s_now and one room ready.
class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { start(false, {}); }
  void TearDown() override {
    hub_destroy(hub_);
    hub_set_log_sink(nullptr);
  }

  // Rooms are made before the hub thread starts (only the thread touches a running hub).
  void start(bool opens_rooms, hub_settings s, const char* passcode = "", int extra_rooms = 0) {
    if (hub_) hub_destroy(hub_);
    {
      std::lock_guard<std::mutex> lock(s_log_mutex);
      s_log.clear();
    }
    hub_set_log_sink(capture_log);
    s.clock = [] { return s_now.load(); };
    s.bind_address = platform::IPV4_LOOPBACK;
    s.discovery_bind_address = platform::IPV4_LOOPBACK;
    s.discovery_port = 0;
    s.poll_wait_ms = 5;
    hub_ = hub_create(0, 1, opens_rooms ? 1 : 0, s);
    ASSERT_NE(hub_, nullptr);
    ASSERT_EQ(hub_create_room(hub_, code_, passcode, "Host"), 0);
    extra_.assign(static_cast<std::size_t>(extra_rooms), {});
    for (auto& code : extra_) ASSERT_EQ(hub_create_room(hub_, code.data(), "9999", "Other"), 0);
    ASSERT_EQ(hub_start(hub_), 0);
  }

  // A client that joined the room; `nick` defaults to "m<last byte>".
  std::unique_ptr<hub_test_client> member(u8 last, const char* nick = nullptr, const char* room = nullptr,
                                          const char* passcode = "") {
    auto c = std::make_unique<hub_test_client>();
    EXPECT_TRUE(c->connect(hub_port(hub_)));
    const std::string n = nick ? nick : "m" + std::to_string(last);
    const mac_t m = mac(last);
    EXPECT_EQ(hello(*c, false, room ? room : code_, m.b, n.c_str(), passcode), 0);
    return c;
  }

  void join_group(hub_test_client& c, const char* group) {
    u8 g[8] = {};
    std::memcpy(g, group, std::min<std::size_t>(std::strlen(group), 8));
    ASSERT_TRUE(c.send(RELAY_GROUP_JOIN, g, 8));
    test_frame f;
    ASSERT_TRUE(c.recv_type(RELAY_GROUP_JOINED, &f, WAIT));
  }

  // Waits until the hub has seen everything sent so far on `c` (a ping is answered in order).
  void sync(hub_test_client& c) {
    const u8 ping[8] = {0xEE};
    ASSERT_TRUE(c.send(RELAY_PING, ping, 8));
    test_frame f;
    ASSERT_TRUE(c.recv_type(RELAY_PONG, &f, WAIT));
  }

  static bool has_type(const std::vector<test_frame>& frames, u8 type) {
    return std::any_of(frames.begin(), frames.end(), [&](const test_frame& f) { return f.type == type; });
  }

  hub* hub_ = nullptr;
  char code_[8] = {};
  std::vector<std::array<char, 8>> extra_;
};

TEST_F(HubTest, HelloResults) {
  start(false, {}, "1234");
  // Fill the room to 16 members so the 17th can be refused.
  std::vector<std::unique_ptr<hub_test_client>> members;
  for (u8 i = 0; i < 16; ++i) {
    auto c = std::make_unique<hub_test_client>();
    ASSERT_TRUE(c->connect(hub_port(hub_)));
    const mac_t m = mac(static_cast<u8>(100 + i));
    ASSERT_EQ(hello(*c, false, code_, m.b, "full", "1234"), 0);
    members.push_back(std::move(c));
  }
  members.pop_back();  // one leaves: 15 in the room
  sync(*members[0]);

  struct Case {
    const char* name;
    std::vector<u8> hello;
    int result;
  };
  const mac_t fresh = mac(1), taken = mac(100);
  std::vector<u8> bad_magic = make_hello(false, code_, fresh.b, "x", "1234");
  bad_magic[3] = '1';
  const Case CASES[] = {
      {"146 bytes: too short", make_hello(false, code_, fresh.b, "x", "1234", 146), 3},
      {"bad magic", bad_magic, 3},
      {"147 bytes: read with an empty passcode", make_hello(false, code_, fresh.b, "x", "", 147), 5},
      {"150 bytes on a passcode room", make_hello(false, code_, fresh.b, "x", "", 150), 5},
      {"wrong passcode", make_hello(false, code_, fresh.b, "x", "4321"), 5},
      {"no such room", make_hello(false, "SK-2222", fresh.b, "x", "1234"), 1},
      {"duplicate MAC", make_hello(false, code_, taken.b, "x", "1234"), 4},
      {"create on a hub that opens no rooms is a join", make_hello(true, code_, taken.b, "x", "1234"), 4},
      {"longer than 155 bytes: the 16th member", make_hello(false, code_, fresh.b, "x", "1234", 200), 0},
      {"the 17th member", make_hello(false, code_, mac(2).b, "x", "1234"), 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    auto cl = std::make_unique<hub_test_client>();
    ASSERT_TRUE(cl->connect(hub_port(hub_)));
    ASSERT_TRUE(cl->send(RELAY_HELLO, c.hello));
    test_frame f;
    ASSERT_TRUE(cl->recv_type(RELAY_HELLO_REPLY, &f, WAIT));
    ASSERT_EQ(f.payload.size(), HELLO_REPLY_BYTES);
    EXPECT_EQ(static_cast<int>(le_u32(f.payload.data())), c.result);
    if (c.result == 0) {
      EXPECT_EQ(std::memcmp(f.payload.data() + 4, code_, 8), 0);
      members.push_back(std::move(cl));
    } else {
      const u8 zeros[8] = {};
      EXPECT_EQ(std::memcmp(f.payload.data() + 4, zeros, 8), 0);
      EXPECT_TRUE(cl->closed_by_peer(WAIT));
    }
  }
}

TEST_F(HubTest, ExactHelloWithoutPasscodeJoinsAndMembersLearnOfEachOther) {
  hub_test_client a;
  ASSERT_TRUE(a.connect(hub_port(hub_)));
  const mac_t ma = mac(1), mb = mac(2);
  ASSERT_TRUE(a.send(RELAY_HELLO, make_hello(false, code_, ma.b, "Alice", "", HELLO_MIN_BYTES)));
  test_frame f;
  ASSERT_TRUE(a.recv_type(RELAY_HELLO_REPLY, &f, WAIT));
  EXPECT_EQ(le_u32(f.payload.data()), 0u);
  auto b = member(2, "Bob");
  // Each learns of the other with a joined member record.
  ASSERT_TRUE(a.recv_type(RELAY_MEMBER, &f, WAIT));
  ASSERT_EQ(f.payload.size(), MEMBER_RECORD_BYTES);
  EXPECT_EQ(f.payload[0], 1);
  EXPECT_EQ(std::memcmp(f.payload.data() + 1, mb.b, 6), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(f.payload.data() + 7), "Bob");
  ASSERT_TRUE(b->recv_type(RELAY_MEMBER, &f, WAIT));
  EXPECT_EQ(std::memcmp(f.payload.data() + 1, ma.b, 6), 0);
  // And when one leaves, the other gets the left record.
  b->close();
  ASSERT_TRUE(a.recv_type(RELAY_MEMBER, &f, WAIT));
  EXPECT_EQ(f.payload[0], 0);
  EXPECT_EQ(std::memcmp(f.payload.data() + 1, mb.b, 6), 0);
  EXPECT_EQ(log_lines("hub: Bob (127.0.0.1) left room ").size(), 1u);
}

TEST_F(HubTest, NicknamesReachTheLogSanitised) {
  auto c = member(7, "evil\nhub: forged line\x1b[2J");
  sync(*c);
  const auto lines = log_lines("is in room");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
  EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
  EXPECT_NE(lines[0].find("evil?hub: forged line?[2J (02:00:00:00:00:07, 127.0.0.1)"), std::string::npos);
}

TEST_F(HubTest, TrafficIsRoutedWithinTheRoomOnly) {
  // A second room whose member has the same MAC as the destination in the first.
  start(false, {}, "", 1);
  const char* other = extra_[0].data();
  auto a = member(1), b = member(2), c = member(3);
  auto elsewhere = member(9, "far", other, "9999");
  auto elsewhere_b = member(2, "far2", other, "9999");
  const mac_t ma = mac(1), mb = mac(2), absent = mac(9), spoof = mac(3);
  join_group(*a, "G1");
  join_group(*b, "G1");
  join_group(*c, "G2");
  join_group(*elsewhere, "G1");
  join_group(*elsewhere_b, "G1");
  for (auto* cl : {a.get(), b.get(), c.get(), elsewhere.get(), elsewhere_b.get()}) cl->drain(QUIET);

  // Unicast: delivered unchanged except that the source MAC is the sender's own, whatever the
  // frame claimed.
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(spoof.b, 20001, mb.b, 20001, 256)));
  test_frame f;
  ASSERT_TRUE(b->recv_type(RELAY_PDP, &f, WAIT));
  ASSERT_EQ(f.payload.size(), 16u + 256u);
  EXPECT_EQ(std::memcmp(f.payload.data(), ma.b, 6), 0);
  EXPECT_EQ(traffic_header_read(f.payload.data()).dst_port, 20001);

  // Broadcast PDP: the sender's group in its room, nobody else.
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(ma.b, 20001, BCAST, 20001, 32)));
  ASSERT_TRUE(b->recv_type(RELAY_PDP, &f, WAIT));
  EXPECT_FALSE(has_type(c->drain(QUIET), RELAY_PDP));
  EXPECT_FALSE(has_type(elsewhere->drain(0), RELAY_PDP));
  EXPECT_FALSE(has_type(elsewhere_b->drain(0), RELAY_PDP));
  EXPECT_FALSE(has_type(a->drain(0), RELAY_PDP));  // no copy for the sender
  // Broadcast of other types is dropped.
  ASSERT_TRUE(a->send(RELAY_PTP_DATA, traffic(ma.b, 1, BCAST, 1, 4)));
  sync(*a);
  EXPECT_FALSE(has_type(b->drain(QUIET), RELAY_PTP_DATA));

  // A MAC that is only in the other room: PTP connect and data are refused with type 23
  // sourced at the missing MAC and port; PDP vanishes; nothing crosses rooms.
  ASSERT_TRUE(a->send(RELAY_PTP_CONNECT, traffic(ma.b, 4000, absent.b, 20000, 0)));
  ASSERT_TRUE(a->recv_type(RELAY_PTP_REFUSE, &f, WAIT));
  ASSERT_EQ(f.payload.size(), 16u);
  const traffic_header r = traffic_header_read(f.payload.data());
  EXPECT_EQ(std::memcmp(r.src_mac, absent.b, 6), 0);
  EXPECT_EQ(r.src_port, 20000);
  EXPECT_EQ(std::memcmp(r.dst_mac, ma.b, 6), 0);
  EXPECT_EQ(r.dst_port, 4000);
  ASSERT_TRUE(a->send(RELAY_PTP_DATA, traffic(ma.b, 4000, absent.b, 20000, 8)));
  ASSERT_TRUE(a->recv_type(RELAY_PTP_REFUSE, &f, WAIT));
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(ma.b, 1, absent.b, 1, 8)));
  sync(*a);
  EXPECT_TRUE(a->drain(QUIET).empty());
  EXPECT_TRUE(elsewhere->drain(0).empty());
  // The other room's member with B's MAC never sees B's unicast traffic.
  ASSERT_TRUE(a->send(RELAY_PTP_CONNECT, traffic(ma.b, 5, mb.b, 6, 0)));
  ASSERT_TRUE(b->recv_type(RELAY_PTP_CONNECT, &f, WAIT));
  EXPECT_TRUE(elsewhere_b->drain(QUIET).empty());
}

TEST_F(HubTest, BroadcastFromAMemberInNoGroupReachesNobody) {
  auto a = member(1), b = member(2);
  join_group(*b, "G");
  b->drain(QUIET);
  const mac_t ma = mac(1);
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(ma.b, 1, BCAST, 1, 8)));
  sync(*a);
  EXPECT_FALSE(has_type(b->drain(QUIET), RELAY_PDP));
}

TEST_F(HubTest, GroupHostIsTheFirstJoinerInRepliesAndScans) {
  auto a = member(1), b = member(2), c = member(3);
  const mac_t ma = mac(1), mb = mac(2), mc = mac(3);
  join_group(*a, "G");
  u8 g[8] = {'G'};
  ASSERT_TRUE(b->send(RELAY_GROUP_JOIN, g, 8));
  test_frame f;
  ASSERT_TRUE(b->recv_type(RELAY_GROUP_JOINED, &f, WAIT));
  ASSERT_EQ(f.payload.size(), 14u);
  EXPECT_EQ(std::memcmp(f.payload.data() + 8, ma.b, 6), 0);  // a joined first
  ASSERT_TRUE(b->recv_type(RELAY_GROUP_PEER, &f, WAIT));     // about a
  EXPECT_EQ(std::memcmp(f.payload.data() + 1, ma.b, 6), 0);
  ASSERT_TRUE(a->recv_type(RELAY_GROUP_PEER, &f, WAIT));     // about b
  EXPECT_EQ(f.payload[0], 1);
  EXPECT_EQ(std::memcmp(f.payload.data() + 1, mb.b, 6), 0);
  join_group(*c, "H");

  ASSERT_TRUE(c->send(RELAY_SCAN, nullptr, 0));
  ASSERT_TRUE(c->recv_type(RELAY_SCAN_RESULT, &f, WAIT));
  ASSERT_EQ(f.payload.size(), 4u + 2 * 14u);
  EXPECT_EQ(le_u32(f.payload.data()), 2u);
  // Slot order: a's group first with a as host, then c's.
  EXPECT_EQ(f.payload[4], 'G');
  EXPECT_EQ(std::memcmp(f.payload.data() + 12, ma.b, 6), 0);
  EXPECT_EQ(f.payload[18], 'H');
  EXPECT_EQ(std::memcmp(f.payload.data() + 26, mc.b, 6), 0);

  // a leaves its group: b is told, and b is the host now.
  ASSERT_TRUE(a->send(RELAY_GROUP_LEAVE, nullptr, 0));
  ASSERT_TRUE(b->recv_type(RELAY_GROUP_PEER, &f, WAIT));
  EXPECT_EQ(f.payload[0], 0);
  ASSERT_TRUE(c->send(RELAY_SCAN, nullptr, 0));
  ASSERT_TRUE(c->recv_type(RELAY_SCAN_RESULT, &f, WAIT));
  EXPECT_EQ(std::memcmp(f.payload.data() + 12, mb.b, 6), 0);
}

TEST_F(HubTest, ChatFloodLimitFollowsTheClock) {
  auto a = member(1, "Talker"), b = member(2);
  b->drain(QUIET);
  const auto send_chat = [&](const char* text) {
    ASSERT_TRUE(a->send(RELAY_CHAT, text, std::strlen(text)));
    sync(*a);
  };
  for (int i = 0; i < 6; ++i) {
    send_chat("hello");
    s_now += 1000;  // six lines within 6 s
  }
  auto got = b->drain(QUIET);
  ASSERT_EQ(std::count_if(got.begin(), got.end(), [](const test_frame& f) { return f.type == RELAY_CHAT; }), 5);
  const test_frame& first = got.front();
  ASSERT_EQ(first.payload.size(), 6u + 128u + 5u);
  EXPECT_STREQ(reinterpret_cast<const char*>(first.payload.data() + 6), "Talker");
  EXPECT_EQ(std::memcmp(first.payload.data() + 134, "hello", 5), 0);
  EXPECT_FALSE(has_type(a->drain(0), RELAY_CHAT));  // no copy for the sender

  s_now += 4000;  // 10 s after the first line
  send_chat("again");
  EXPECT_TRUE(has_type(b->drain(QUIET), RELAY_CHAT));
  const std::string long_line(201, 'x');
  send_chat(long_line.c_str());
  EXPECT_FALSE(has_type(b->drain(QUIET), RELAY_CHAT));
}

TEST_F(HubTest, PingIsEchoedWithAtMostSixteenBytes) {
  auto a = member(1);
  struct Case {
    std::size_t len;
    std::size_t echoed;  // nothing echoed for a ping shorter than 8 bytes
  };
  const Case CASES[] = {{24, 16}, {16, 16}, {8, 8}, {7, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.len);
    std::vector<u8> ping(c.len);
    for (std::size_t i = 0; i < c.len; ++i) ping[i] = static_cast<u8>(0xD0 + i);
    ASSERT_TRUE(a->send(RELAY_PING, ping));
    test_frame f;
    if (c.echoed == 0) {
      EXPECT_FALSE(a->recv_type(RELAY_PONG, &f, QUIET));
      continue;
    }
    ASSERT_TRUE(a->recv_type(RELAY_PONG, &f, WAIT));
    EXPECT_EQ(f.payload, std::vector<u8>(ping.begin(), ping.begin() + static_cast<long>(c.echoed)));
  }
}

TEST_F(HubTest, SilentConnectionsAreDroppedAfterSixtySeconds) {
  auto pinger = member(1);
  auto silent = member(2);
  hub_test_client lister;  // never says hello
  ASSERT_TRUE(lister.connect(hub_port(hub_)));
  ASSERT_TRUE(lister.send(RELAY_ROOM_LIST_REQUEST, nullptr, 0));
  test_frame f;
  ASSERT_TRUE(lister.recv_type(RELAY_ROOM_LIST, &f, WAIT));
  pinger->drain(QUIET);
  // 30 quiet seconds, a ping, 30 more: the pinger was heard 30 s ago, the others 60 s ago.
  s_now += 30000;
  sync(*pinger);
  s_now += 30000;
  ASSERT_FALSE(silent->closed_by_peer(QUIET));  // exactly 60 s is not yet more than 60 s
  s_now += 1;
  EXPECT_TRUE(silent->closed_by_peer(WAIT));
  EXPECT_TRUE(lister.closed_by_peer(WAIT));
  ASSERT_TRUE(pinger->recv_type(RELAY_MEMBER, &f, WAIT));
  EXPECT_EQ(f.payload[0], 0);
  sync(*pinger);
  hub_stop(hub_);  // the count belongs to the hub thread while it runs
  EXPECT_EQ(hub_connection_count(hub_), 1);
}

TEST_F(HubTest, RoomListBeforeHelloKeepsTheConnectionOpen) {
  start(false, {}, "", 1);  // the extra room stays empty: unlisted
  auto a = member(1);
  const u8 sixty = 60;
  ASSERT_TRUE(a->send(RELAY_FPS_WANTED, &sixty, 1));
  auto b = member(2);
  sync(*b);
  hub_test_client lister;
  ASSERT_TRUE(lister.connect(hub_port(hub_)));
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(lister.send(RELAY_ROOM_LIST_REQUEST, nullptr, 0));
    test_frame f;
    ASSERT_TRUE(lister.recv_type(RELAY_ROOM_LIST, &f, WAIT));
    ASSERT_EQ(f.payload.size(), 4u + 42u + 1u);
    EXPECT_EQ(le_u32(f.payload.data()), 1u);
    room_entry e;
    std::memcpy(&e, f.payload.data() + 4, sizeof e);
    EXPECT_EQ(std::memcmp(e.code, code_, 8), 0);
    EXPECT_STREQ(e.name, "Host's room");
    EXPECT_EQ(e.members, 2);
    EXPECT_EQ(e.has_passcode, 0);
    EXPECT_EQ(f.payload[46], 30);  // b never chose a rate: the room runs at 30
  }
  // Anything but a hello or a room list before the hello ends the connection.
  ASSERT_TRUE(lister.send(RELAY_SCAN, nullptr, 0));
  EXPECT_TRUE(lister.closed_by_peer(WAIT));
}

TEST_F(HubTest, RoomFrameRateNamesTheSlowestMember) {
  auto a = member(1, "A"), b = member(2, "B"), c = member(3, "Slow");
  const u8 sixty = 60, thirty = 30;
  // One at a time, so the last notice a receives is the one about all three rates.
  ASSERT_TRUE(a->send(RELAY_FPS_WANTED, &sixty, 1));
  sync(*a);
  ASSERT_TRUE(b->send(RELAY_FPS_WANTED, &sixty, 1));
  sync(*b);
  ASSERT_TRUE(c->send(RELAY_FPS_WANTED, &thirty, 1));
  sync(*c);
  std::vector<test_frame> got = a->drain(QUIET);
  test_frame last;
  for (const auto& f : got)
    if (f.type == RELAY_FPS_ROOM) last = f;
  ASSERT_EQ(last.payload.size(), 129u);
  EXPECT_EQ(last.payload[0], 30);
  EXPECT_STREQ(reinterpret_cast<const char*>(last.payload.data() + 1), "Slow");
  c->close();
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_FPS_ROOM, &f, WAIT));
  EXPECT_EQ(f.payload[0], 60);
  EXPECT_EQ(f.payload, [] {
    std::vector<u8> v(129, 0);
    v[0] = 60;
    return v;
  }());
}

TEST_F(HubTest, BrokenFramesCloseTheConnectionAndTheLargestIsRelayed) {
  auto a = member(1), b = member(2);
  join_group(*a, "G");
  join_group(*b, "G");
  const mac_t ma = mac(1), mb = mac(2);
  // L = 71,680: the largest frame is relayed whole.
  std::vector<u8> big = traffic(ma.b, 1, mb.b, 1, RELAY_PAYLOAD_MAX - 16, 0x77);
  ASSERT_TRUE(a->send(RELAY_PDP, big));
  test_frame f;
  ASSERT_TRUE(b->recv_type(RELAY_PDP, &f, WAIT));
  EXPECT_EQ(f.payload.size(), RELAY_PAYLOAD_MAX);
  EXPECT_EQ(f.payload.back(), 0x77);

  const u32 LENGTHS[] = {0, RELAY_FRAME_MAX_LEN + 1};
  for (u32 l : LENGTHS) {
    SCOPED_TRACE(l);
    hub_test_client c;
    ASSERT_TRUE(c.connect(hub_port(hub_)));
    u8 raw[5];
    put_le_u32(raw, l);
    raw[4] = RELAY_HELLO;
    ASSERT_TRUE(c.send_raw(raw, sizeof raw));
    EXPECT_TRUE(c.closed_by_peer(WAIT));
  }
  // Unknown types inside a room are ignored.
  ASSERT_TRUE(a->send(99, "x", 1));
  ASSERT_TRUE(a->send(RELAY_HELLO, make_hello(false, code_, ma.b, "again", "")));
  sync(*a);
}

TEST_F(HubTest, FullHubRefusesAndLogsOncePerAddressPerMinute) {
  hub_settings s;
  s.max_connections = 2;
  start(false, s);
  hub_test_client a, b;
  ASSERT_TRUE(a.connect(hub_port(hub_)));
  ASSERT_TRUE(b.connect(hub_port(hub_)));
  const auto refuse_one = [&] {
    hub_test_client extra;
    ASSERT_TRUE(extra.connect(hub_port(hub_)));  // the kernel accepts; the hub says why and closes
    EXPECT_EQ(hello(extra, true, "", mac(9).b, "Late"), HUB_RESULT_FULL);
    EXPECT_TRUE(extra.closed_by_peer(WAIT));
  };
  for (int i = 0; i < 3; ++i) refuse_one();
  EXPECT_EQ(log_lines("hub: full, refused 127.0.0.1").size(), 1u);
  s_now += 59999;  // within the minute: refused without a line
  refuse_one();
  EXPECT_EQ(log_lines("hub: full, refused").size(), 1u);
  s_now += 1;
  refuse_one();
  EXPECT_EQ(log_lines("hub: full, refused").size(), 2u);
}

// A blocking loopback connection from `source` (any address of 127.0.0.0/8) to the hub's port.
int connect_from(const char* source, u16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Asks for the room list on a raw connection: true when the hub answers within `timeout_ms`
// (the connection was admitted), false when it closes the connection or stays silent.
bool room_list_answered(int fd, int timeout_ms) {
  std::vector<u8> request;
  relay_frame_append(request, RELAY_ROOM_LIST_REQUEST, nullptr, 0);
  if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return false;
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) != 1) return false;
  u8 byte = 0;
  return ::recv(fd, &byte, 1, 0) == 1;
}

TEST_F(HubTest, OneAddressAtItsLimitDoesNotKeepAnotherOut) {
  hub_settings s;
  s.max_connections_per_address = 2;
  start(false, s);
  std::vector<int> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(connect_from("127.0.0.1", hub_port(hub_)));
    ASSERT_GE(held.back(), 0);
    EXPECT_TRUE(room_list_answered(held.back(), WAIT));
  }
  const int refused = connect_from("127.0.0.1", hub_port(hub_));
  ASSERT_GE(refused, 0);
  EXPECT_FALSE(room_list_answered(refused, WAIT));
  EXPECT_EQ(log_lines("hub: too many connections from 127.0.0.1 (2 is the limit)").size(), 1u);
  s_now += 1000;  // the once-a-second rule no longer holds the next line back
  const int other = connect_from("127.0.0.2", hub_port(hub_));
  ASSERT_GE(other, 0) << "127.0.0.2 is not reachable on loopback here";
  EXPECT_TRUE(room_list_answered(other, WAIT));
  const int again = connect_from("127.0.0.1", hub_port(hub_));
  EXPECT_FALSE(room_list_answered(again, WAIT));
  EXPECT_EQ(log_lines("too many connections").size(), 1u);  // the same address, within its minute
  for (int fd : {refused, other, again}) ::close(fd);
  for (int fd : held) ::close(fd);
}

// Refusal lines of different addresses: at most one a second across the hub, so a flood
// from many addresses cannot fill the log either; a limit of 1 is a limit.
TEST_F(HubTest, RefusalLinesAreAlsoLimitedToOneASecond) {
  hub_settings s;
  s.max_connections_per_address = 1;
  start(false, s);
  const int one = connect_from("127.0.0.1", hub_port(hub_));
  const int two = connect_from("127.0.0.2", hub_port(hub_));
  ASSERT_GE(one, 0);
  ASSERT_GE(two, 0);
  EXPECT_TRUE(room_list_answered(one, WAIT));
  EXPECT_TRUE(room_list_answered(two, WAIT));
  const auto refused_from = [&](const char* source) {
    const int fd = connect_from(source, hub_port(hub_));
    EXPECT_FALSE(room_list_answered(fd, WAIT)) << source;
    ::close(fd);
  };
  refused_from("127.0.0.1");
  refused_from("127.0.0.2");  // the same second: no line
  EXPECT_EQ(log_lines("too many connections").size(), 1u);
  s_now += 999;
  refused_from("127.0.0.2");
  EXPECT_EQ(log_lines("too many connections").size(), 1u);
  s_now += 1;
  refused_from("127.0.0.2");
  EXPECT_EQ(log_lines("hub: too many connections from 127.0.0.2 (1 is the limit)").size(), 1u);
  ::close(one);
  ::close(two);
}

// A burst larger than any small listen backlog: every connection completes and is admitted
// quickly, none waits for the kernel's retry of a dropped handshake (a second or more).
TEST_F(HubTest, ThreeHundredConnectionsAtOnceAllCompleteWithinASecond) {
  constexpr int COUNT = 300;
  std::vector<int> fds;
  const auto start_time = std::chrono::steady_clock::now();
  for (int i = 0; i < COUNT; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(hub_port(hub_));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int r = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ASSERT_TRUE(r == 0 || errno == EINPROGRESS) << std::strerror(errno);
    fds.push_back(fd);
  }
  // Each then asks for the room list; an answer proves that the hub admitted it.
  std::vector<u8> request;
  relay_frame_append(request, RELAY_ROOM_LIST_REQUEST, nullptr, 0);
  std::vector<bool> sent(COUNT, false), answered(COUNT, false);
  int done = 0;
  while (done < COUNT && std::chrono::steady_clock::now() - start_time < std::chrono::seconds(3)) {
    std::vector<pollfd> polls;
    std::vector<int> which;
    for (int i = 0; i < COUNT; ++i) {
      if (answered[i]) continue;
      polls.push_back({fds[i], static_cast<short>(sent[i] ? POLLIN : POLLOUT), 0});
      which.push_back(i);
    }
    ASSERT_GE(::poll(polls.data(), polls.size(), 100), 0);
    for (std::size_t k = 0; k < polls.size(); ++k) {
      const int i = which[k];
      if (polls[k].revents & (POLLERR | POLLHUP)) FAIL() << "connection " << i << " failed";
      if (!sent[i] && (polls[k].revents & POLLOUT)) {
        ASSERT_EQ(::send(fds[i], request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        sent[i] = true;
      } else if (sent[i] && (polls[k].revents & POLLIN)) {
        u8 byte = 0;
        ASSERT_EQ(::recv(fds[i], &byte, 1, 0), 1);
        answered[i] = true;
        ++done;
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time).count();
  for (int fd : fds) ::close(fd);
  EXPECT_EQ(done, COUNT);
  EXPECT_LT(seconds, 1.0);
}

TEST_F(HubTest, DropsAreLoggedWithTheirReasonOncePerAddressPerMinute) {
  start(false, {}, "1234");
  hub_test_client wrong;
  ASSERT_TRUE(wrong.connect(hub_port(hub_)));
  EXPECT_EQ(hello(wrong, false, code_, mac(1).b, "Guess", "0000"), 5);
  EXPECT_TRUE(wrong.closed_by_peer(WAIT));
  const auto noise = [&] {  // no frame but a hello or a list before joining
    hub_test_client c;
    ASSERT_TRUE(c.connect(hub_port(hub_)));
    ASSERT_TRUE(c.send(RELAY_PING, "12345678", 8));
    EXPECT_TRUE(c.closed_by_peer(WAIT));
  };
  noise();
  noise();
  EXPECT_EQ(log_lines("hub: dropped 127.0.0.1: hello refused: wrong passcode").size(), 1u);
  EXPECT_TRUE(log_lines("before joining").empty());  // the same address within its minute
  // A peer that simply leaves is no drop of the hub's.
  hub_test_client leaver;
  ASSERT_TRUE(leaver.connect(hub_port(hub_)));
  leaver.close();
  auto m = member(2, nullptr, nullptr, "1234");
  sync(*m);
  // Once the minute is over, the last line held back comes with the count of the others.
  s_now += 60000;
  const char* held = "hub: dropped 127.0.0.1: a frame other than a hello or a room list request before joining "
                     "(and 1 more since)";
  for (int i = 0; i < WAIT && log_lines(held).empty(); ++i) sync(*m);
  EXPECT_EQ(log_lines(held).size(), 1u);
  EXPECT_EQ(log_lines("hub: dropped").size(), 2u);
}

TEST_F(HubTest, PublicHubOpensRoomsWithinItsLimitsAndClosesEmptyOnes) {
  hub_settings s;
  s.max_rooms_per_address = 2;
  start(true, s);  // one room from start(), made by hub_create_room: no creator address
  hub_test_client a, b, c;
  const mac_t m = mac(1);
  char code_a[8] = {}, code_b[8] = {};
  ASSERT_TRUE(a.connect(hub_port(hub_)));
  ASSERT_EQ(hello(a, true, "", m.b, "Opener", "5555", code_a), 0);
  EXPECT_EQ(std::string(code_a).rfind("SK-", 0), 0u);
  ASSERT_TRUE(b.connect(hub_port(hub_)));
  ASSERT_EQ(hello(b, true, "", m.b, "Opener", "", code_b), 0);
  EXPECT_STRNE(code_a, code_b);
  ASSERT_TRUE(c.connect(hub_port(hub_)));
  EXPECT_EQ(hello(c, true, "", m.b, "Opener", ""), 2);
  EXPECT_EQ(log_lines("hub: 127.0.0.1 may not open more rooms (2 open)").size(), 1u);
  // The created room kept its passcode.
  hub_test_client d;
  ASSERT_TRUE(d.connect(hub_port(hub_)));
  EXPECT_EQ(hello(d, false, code_a, mac(2).b, "Joiner", "0000"), 5);

  a.close();
  sync(b);
  // Ten minutes pass in steps within which b keeps its connection alive.
  for (int i = 0; i < 12; ++i) {
    s_now += HUB_EMPTY_ROOM_MS / 12;
    sync(b);
  }
  EXPECT_TRUE(log_lines("closed (empty)").empty());  // exactly 600 s is not more
  s_now += 1;
  sync(b);
  sync(b);  // a pong goes out before its pass's sweep; the second follows a whole pass
  EXPECT_EQ(log_lines("closed (empty)").size(), 2u);  // a's room and the never-joined one
  EXPECT_EQ(log_lines(("hub: room " + std::string(code_a) + " (127.0.0.1) closed (empty)").c_str()).size(), 1u);
  hub_test_client e;
  ASSERT_TRUE(e.connect(hub_port(hub_)));
  EXPECT_EQ(hello(e, false, code_a, mac(3).b, "Late", "5555"), 1);
}

// A public hub's own defaults: members that ping keep their places for ever, so only the
// per-address limits leave newcomers one (64 pinging addresses once held all 510).
TEST_F(HubTest, PublicDefaultsLeaveNewcomersAPlace) {
  start(true, hub_public_settings());
  const mac_t m = mac(1);
  std::vector<std::unique_ptr<hub_test_client>> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(std::make_unique<hub_test_client>());
    ASSERT_TRUE(held.back()->connect(hub_port(hub_)));
    ASSERT_EQ(hello(*held.back(), true, "", m.b, "Opener", ""), 0);
  }
  hub_test_client third_room;
  ASSERT_TRUE(third_room.connect(hub_port(hub_)));
  EXPECT_EQ(hello(third_room, true, "", m.b, "Opener", ""), 2);
  EXPECT_EQ(log_lines("hub: 127.0.0.1 may not open more rooms (2 open)").size(), 1u);
  for (int i = 0; i < 2; ++i) {
    held.push_back(std::make_unique<hub_test_client>());
    ASSERT_TRUE(held.back()->connect(hub_port(hub_)));
    ASSERT_TRUE(held.back()->send(RELAY_ROOM_LIST_REQUEST, nullptr, 0));
    test_frame f;
    ASSERT_TRUE(held.back()->recv_type(RELAY_ROOM_LIST, &f, WAIT));
  }
  hub_test_client fifth;  // refused without a line: the address had its line this minute
  ASSERT_TRUE(fifth.connect(hub_port(hub_)));
  EXPECT_TRUE(fifth.closed_by_peer(WAIT));
  const int newcomer = connect_from("127.0.0.2", hub_port(hub_));
  ASSERT_GE(newcomer, 0) << "127.0.0.2 is not reachable on loopback here";
  EXPECT_TRUE(room_list_answered(newcomer, WAIT));
  ::close(newcomer);
}

// Players who opened rooms and left shut no one out: a room whose members have all left no
// longer counts against its opener's two, and when no room is free the one empty longest
// gives way to a new one, the opener's own first. A room with members never does, and one
// still there takes its members back.
TEST_F(HubTest, AbandonedRoomsKeepNoNewcomerOrReturningPlayerOut) {
  start(true, hub_public_settings());  // with the fixture's room: all 256 in use once every address opened
  constexpr int ADDRESSES = 128;
  const auto address = [](int i) { return "127.0." + std::to_string(i / 256) + "." + std::to_string(i % 256); };
  const auto open_from = [&](const std::string& source, hub_test_client* c, char* code = nullptr) {
    if (!c->adopt(connect_from(source.c_str(), hub_port(hub_)))) return -100;
    return hello(*c, true, "", mac(1).b, "Opener", "", code);
  };
  std::vector<std::unique_ptr<hub_test_client>> held;
  std::vector<std::array<char, 8>> codes;
  for (int i = 1; i <= ADDRESSES; ++i)
    for (int k = 0; k < 2; ++k) {
      held.push_back(std::make_unique<hub_test_client>());
      codes.emplace_back();
      ASSERT_EQ(open_from(address(i), held.back().get(), codes.back().data()), 0) << address(i);
    }
  const std::string newcomer = address(256 + 1);
  hub_test_client refused;
  EXPECT_EQ(open_from(newcomer, &refused), 1);  // every room has members
  EXPECT_TRUE(refused.closed_by_peer(WAIT));  // after its line
  EXPECT_EQ(log_lines("hub: dropped 127.0.1.1: hello refused: no room free").size(), 1u);
  held.clear();  // everyone leaves
  hub_test_client lister;
  ASSERT_TRUE(lister.adopt(connect_from(address(256 + 2).c_str(), hub_port(hub_))));
  test_frame list;
  for (int i = 0; i < 100 && !(list.type == RELAY_ROOM_LIST && le_u32(list.payload.data()) == 0); ++i) {
    ASSERT_TRUE(lister.send(RELAY_ROOM_LIST_REQUEST, nullptr, 0));
    ASSERT_TRUE(lister.recv_type(RELAY_ROOM_LIST, &list, WAIT));
    if (le_u32(list.payload.data()) != 0) platform::sleep_ms(10);
  }
  ASSERT_EQ(le_u32(list.payload.data()), 0u) << "the hub has not seen the members leave";

  hub_test_client fresh, third;
  EXPECT_EQ(open_from(newcomer, &fresh), 0);
  EXPECT_EQ(open_from(address(1), &third), 0);  // the first address's third room
  // Which rooms are still there: a member coming back from the room's address is let in.
  const auto rejoins = [&](const std::array<char, 8>& code, int opener, u8 who) {
    auto c = std::make_unique<hub_test_client>();
    if (!c->adopt(connect_from(address(opener).c_str(), hub_port(hub_)))) return false;
    const int result = hello(*c, false, code.data(), mac(who).b, "Back", "");
    EXPECT_TRUE(result == 0 || result == 1) << result;
    held.push_back(std::move(c));
    return result == 0;
  };
  EXPECT_NE(rejoins(codes[0], 1, 10), rejoins(codes[1], 1, 11));  // one of its own gave way
  EXPECT_TRUE(rejoins(codes[2], 2, 12));  // the newcomer's came from the rest, not from these
  EXPECT_TRUE(rejoins(codes[3], 2, 13));
}

TEST_F(HubTest, PublicLimitsOnHellosAndAddresses) {
  hub_settings s;
  s.hello_timeout_ms = 5000;
  s.max_connections_per_address = 3;
  start(true, s);
  auto joined = member(1);
  hub_test_client quiet, lister;
  ASSERT_TRUE(quiet.connect(hub_port(hub_)));
  ASSERT_TRUE(lister.connect(hub_port(hub_)));
  ASSERT_TRUE(lister.send(RELAY_ROOM_LIST_REQUEST, nullptr, 0));
  test_frame f;
  ASSERT_TRUE(lister.recv_type(RELAY_ROOM_LIST, &f, WAIT));
  // A fourth connection from 127.0.0.1 is one too many.
  hub_test_client extra;
  ASSERT_TRUE(extra.connect(hub_port(hub_)));
  EXPECT_TRUE(extra.closed_by_peer(WAIT));
  EXPECT_EQ(log_lines("hub: too many connections from 127.0.0.1 (3 is the limit)").size(), 1u);
  // After the hello time-out only the member is left.
  s_now += 5000;
  sync(*joined);
  EXPECT_FALSE(quiet.closed_by_peer(QUIET));
  s_now += 1;
  EXPECT_TRUE(quiet.closed_by_peer(WAIT));
  EXPECT_TRUE(lister.closed_by_peer(WAIT));
  sync(*joined);
}

TEST_F(HubTest, SlowReaderIsDroppedWithoutStallingTheRoom) {
  hub_settings s;
  // Small kernel buffers on both sides make the slow reader visible within a second; the
  // queue limit does the rest.
  s.send_queue_limit = 64 * 1024;
  s.socket_send_buffer = 16 * 1024;
  start(false, s);
  std::vector<std::unique_ptr<hub_test_client>> fast;
  for (u8 i = 1; i <= 4; ++i) {
    fast.push_back(member(i));
    join_group(*fast.back(), "G");
  }
  hub_test_client slow;
  ASSERT_TRUE(slow.connect(hub_port(hub_), 4096));
  const mac_t ms = mac(50);
  ASSERT_EQ(hello(slow, false, code_, ms.b, "Sleepy"), 0);
  u8 g[8] = {'G'};
  ASSERT_TRUE(slow.send(RELAY_GROUP_JOIN, g, 8));
  // From here the slow member reads nothing.

  // Each fast member broadcasts a 1 KiB datagram 60 times a second carrying its send time;
  // the others measure how long it took.
  std::atomic<bool> stop{false};
  std::vector<std::vector<u64>> latencies(4);
  std::vector<std::thread> threads;
  const u64 t_start = platform::tick_ms();
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      hub_test_client& c = *fast[i];
      const mac_t me = mac(static_cast<u8>(i + 1));
      u64 next_send = platform::tick_ms();
      while (!stop.load()) {
        const u64 now = platform::tick_ms();
        if (now >= next_send) {
          std::vector<u8> d = traffic(me.b, 20001, BCAST, 20001, 1024);
          const u64 us = static_cast<u64>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
          std::memcpy(d.data() + 16, &us, 8);
          if (!c.send(RELAY_PDP, d)) return;
          next_send += 16;
        }
        test_frame f;
        while (c.recv(&f, 1)) {
          if (f.type != RELAY_PDP || f.payload.size() < 24) continue;
          u64 sent;
          std::memcpy(&sent, f.payload.data() + 16, 8);
          const u64 us = static_cast<u64>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
          latencies[i].push_back(us - sent);
        }
      }
    });
  }
  // The slow member keeps not reading; the hub's log tells when it gave up on it.
  bool dropped = false;
  while (!dropped && platform::tick_ms() - t_start < 8000) {
    platform::sleep_ms(10);
    dropped = !log_lines("Sleepy (127.0.0.1) is not reading; dropped").empty();
  }
  const u64 dropped_after = platform::tick_ms() - t_start;
  platform::sleep_ms(500);  // the room goes on after the drop
  stop = true;
  for (auto& t : threads) t.join();
  ASSERT_TRUE(dropped);
  EXPECT_TRUE(slow.closed_by_peer(WAIT));
  EXPECT_EQ(log_lines("hub: Sleepy (127.0.0.1) left room ").size(), 1u);
  std::vector<u64> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  ASSERT_GT(all.size(), 100u);
  std::sort(all.begin(), all.end());
  const u64 p99 = all[all.size() * 99 / 100];
  RecordProperty("dropped_after_ms", static_cast<int>(dropped_after));
  RecordProperty("p99_us", static_cast<int>(p99));
  // Bounds loose enough for a machine running the whole suite beside other builds (a p99 of
  // 79 ms was seen at load 30 on 15 cores); a hub that blocked on the slow member would stall
  // every datagram until the drop, and one that blocked in its send would never drop it.
  EXPECT_LT(p99, 200000u) << "p99 latency among the fast members, us";
  EXPECT_LT(all.back(), 1000000u) << "worst latency, us";
}

TEST_F(HubTest, BurstOfLargestDatagramsDropsNobody) {
  // Eight members broadcast a largest datagram at the same moment: each of them must take
  // seven of them (about 500 KB) in one go, which is a burst, not a member that stopped reading.
  std::vector<std::unique_ptr<hub_test_client>> m;
  for (u8 i = 1; i <= 8; ++i) {
    m.push_back(member(i));
    join_group(*m.back(), "G");
  }
  for (auto& c : m) sync(*c);  // past the join notices
  for (u8 i = 0; i < 8; ++i) {
    const mac_t me = mac(static_cast<u8>(i + 1));
    ASSERT_TRUE(m[i]->send(RELAY_PDP, traffic(me.b, 1, BCAST, 1, PDP_DATA_MAX)));
  }
  for (auto& c : m) {
    int got = 0;
    test_frame f;
    while (got < 7 && c->recv_type(RELAY_PDP, &f, WAIT)) ++got;
    EXPECT_EQ(got, 7);
  }
  EXPECT_TRUE(log_lines("not reading").empty());
}

// Frames that arrive together are relayed within one pass: a queue past its limit first hands
// the socket what it takes, so a burst the receiver's socket can hold drops nobody.
TEST_F(HubTest, ABurstPastTheQueueLimitThatTheSocketTakesDropsNobody) {
  hub_settings s;
  s.send_queue_limit = 8 * 1024;  // the burst below is about 16.5 KB
  start(false, s);
  auto a = member(1);
  auto b = member(2);
  join_group(*a, "G");
  join_group(*b, "G");
  sync(*a);
  sync(*b);
  const mac_t ma = mac(1);
  const mac_t mb = mac(2);
  std::vector<u8> burst;
  for (int i = 0; i < 8; ++i) {
    const std::vector<u8> d = traffic(ma.b, 1, mb.b, 1, 2048);
    relay_frame_append(burst, RELAY_PDP, d.data(), d.size());
  }
  ASSERT_TRUE(a->send_raw(burst.data(), burst.size()));  // one write: one read by the hub
  int got = 0;
  test_frame f;
  while (got < 8 && b->recv_type(RELAY_PDP, &f, WAIT)) ++got;
  EXPECT_EQ(got, 8);
  EXPECT_TRUE(log_lines("not reading").empty());
}

// What the socket cannot take at once stays queued and goes out as the reader catches up.
TEST_F(HubTest, OutputBeyondTheSocketBuffersReachesAReaderThatStartsLate) {
  hub_settings s;
  s.socket_send_buffer = 16 * 1024;
  start(false, s);
  auto a = member(1);
  hub_test_client b;
  ASSERT_TRUE(b.connect(hub_port(hub_), 4096));
  const mac_t ma = mac(1);
  const mac_t mb = mac(2);
  ASSERT_EQ(hello(b, false, code_, mb.b, "Late"), 0);
  join_group(*a, "G");
  join_group(b, "G");
  sync(*a);
  sync(b);
  constexpr int FRAMES = 64;  // 64 x 2 KB, several times what the two sockets buffer
  std::vector<u8> burst;
  for (int i = 0; i < FRAMES; ++i) {
    const std::vector<u8> d = traffic(ma.b, 1, mb.b, 1, 2048);
    relay_frame_append(burst, RELAY_PDP, d.data(), d.size());
  }
  ASSERT_TRUE(a->send_raw(burst.data(), burst.size()));
  sync(*a);                // the hub has relayed the whole burst (queued what did not fit)
  platform::sleep_ms(100);  // the reader starts late
  int got = 0;
  test_frame f;
  while (got < FRAMES && b.recv_type(RELAY_PDP, &f, WAIT)) ++got;
  EXPECT_EQ(got, FRAMES);
  EXPECT_TRUE(log_lines("not reading").empty());
}

TEST_F(HubTest, DiscoveryAnswersListsAndCodes) {
  const u16 dport = hub_discovery_port(hub_);
  ASSERT_NE(dport, 0);
  const platform::socket_handle u = platform::udp_open(0, platform::IPV4_LOOPBACK);
  ASSERT_NE(u, platform::INVALID_SOCKET_HANDLE);
  const auto ask = [&](const void* q, std::size_t len, std::vector<u8>* answer) {
    platform::udp_send_to(u, platform::IPV4_LOOPBACK, dport, q, len);
    platform::sock_wait_entry e;
    e.socket = u;
    if (platform::sock_wait(&e, 1, QUIET) <= 0) return false;
    answer->resize(1024);
    const int n = platform::udp_recv_from(u, answer->data(), answer->size(), nullptr, nullptr);
    if (n < 0) return false;
    answer->resize(static_cast<std::size_t>(n));
    return true;
  };
  std::vector<u8> ans;
  // The only room is empty: no list answer, but its code is found.
  EXPECT_FALSE(ask("SKNL", 4, &ans));
  u8 q[12] = {'S', 'K', 'N', '?'};
  std::memcpy(q + 4, code_, 8);
  ASSERT_TRUE(ask(q, sizeof q, &ans));
  ASSERT_EQ(ans.size(), 14u);
  EXPECT_EQ(std::memcmp(ans.data(), "SKN!", 4), 0);
  EXPECT_EQ(std::memcmp(ans.data() + 4, code_, 8), 0);
  EXPECT_EQ(le_u16(ans.data() + 12), hub_port(hub_));
  // Codes of no room, short and foreign datagrams get nothing.
  std::memcpy(q + 4, "SK-2222", 8);
  EXPECT_FALSE(ask(q, sizeof q, &ans));
  EXPECT_FALSE(ask("SKN?SK-", 7, &ans));
  EXPECT_FALSE(ask("HELLO", 5, &ans));

  auto a = member(1);
  sync(*a);
  ASSERT_TRUE(ask("SKNL", 4, &ans));
  ASSERT_EQ(ans.size(), 7u + 43u);
  EXPECT_EQ(std::memcmp(ans.data(), "SKNR", 4), 0);
  EXPECT_EQ(le_u16(ans.data() + 4), hub_port(hub_));
  EXPECT_EQ(ans[6], 1);
  EXPECT_EQ(std::memcmp(ans.data() + 7, code_, 8), 0);
  EXPECT_EQ(ans[7 + 40], 1);  // members
  EXPECT_EQ(ans[7 + 42], 30);  // rate
  platform::sock_close(u);
}

TEST(HubRooms, CodesUseTheAlphabetAndNeverRepeat) {
  hub_set_log_sink([](const char*) {});
  hub* h = hub_create_detached(0);
  std::vector<std::string> codes;
  char code[8];
  while (hub_create_room(h, code, nullptr, nullptr) == 0) codes.emplace_back(code);
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(HUB_MAX_ROOMS));
  for (const auto& c : codes) {
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c.rfind("SK-", 0), 0u);
    EXPECT_EQ(c.find_first_not_of("23456789ABCDEFGHJKMNPQRSTUVWXYZ", 3), std::string::npos) << c;
  }
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  hub_destroy(h);
  hub_set_log_sink(nullptr);
}

// Output that nobody takes makes no progress: the connection goes at the first pass after the
// send time-out, not a millisecond later (the sweep is due then, without any other event).
TEST(HubDetached, OutputWithoutProgressIsDroppedTheMillisecondPastTheSendTimeout) {
  hub_set_log_sink([](const char*) {});
  for (int timeout : {1, 100}) {
    SCOPED_TRACE(timeout);
    hub_settings s;
    s.clock = [] { return s_now.load(); };
    s.send_timeout_ms = timeout;
    s_now = 5000;
    hub* h = hub_create_detached(0, s);
    ASSERT_NE(h, nullptr);
    const u64 id = hub_attach_virtual(h, "127.0.0.1");
    ASSERT_NE(id, 0u);
    hub_poll(h, 0);  // a sweep before anything is queued
    std::vector<u8> request;
    relay_frame_append(request, RELAY_ROOM_LIST_REQUEST, nullptr, 0);
    ASSERT_TRUE(hub_feed(h, id, request.data(), request.size()));  // its answer stays queued
    s_now = 5000 + static_cast<u64>(timeout);  // exactly the time-out without progress: kept
    hub_poll(h, 0);
    EXPECT_EQ(hub_connection_count(h), 1);
    s_now = 5000 + static_cast<u64>(timeout) + 1;
    hub_poll(h, 0);
    EXPECT_EQ(hub_connection_count(h), 0);
    EXPECT_FALSE(hub_feed(h, id, request.data(), request.size()));
    hub_destroy(h);
  }
  hub_set_log_sink(nullptr);
}

// Output nobody takes fills the queue: exactly the limit is kept, one frame more drops the
// member and names it in the log (a one-letter nickname is still a nickname).
TEST(HubDetached, AQueueExactlyAtItsLimitIsKeptAndOneFrameMoreDropsTheMember) {
  {
    std::lock_guard<std::mutex> lock(s_log_mutex);
    s_log.clear();
  }
  hub_set_log_sink(capture_log);
  constexpr std::size_t PONG_FRAME = RELAY_FRAME_HEADER + 16;  // a ping's echo keeps 16 bytes
  hub_settings s;
  s.clock = [] { return s_now.load(); };
  constexpr int PINGS = 32;                                    // their echoes fill the queue
  s.send_queue_limit = PINGS * PONG_FRAME;
  hub* h = hub_create_detached(0, s);
  ASSERT_NE(h, nullptr);
  char code[8];
  ASSERT_EQ(hub_create_room(h, code, "", "Host"), 0);
  const u64 id = hub_attach_virtual(h, "127.0.0.1");
  ASSERT_NE(id, 0u);
  const mac_t m = mac(7);
  std::vector<u8> frames;
  const std::vector<u8> hello_payload = make_hello(false, code, m.b, "Z", "");
  relay_frame_append(frames, RELAY_HELLO, hello_payload.data(), hello_payload.size());
  ASSERT_TRUE(hub_feed(h, id, frames.data(), frames.size()));
  std::vector<u8> out;
  ASSERT_TRUE(hub_take_output(h, id, &out));  // the hello's reply: the queue is empty again
  ASSERT_FALSE(out.empty());
  ASSERT_TRUE(log_lines("not reading").empty());
  const u8 ping[20] = {0xEE};
  std::vector<u8> one_ping;
  relay_frame_append(one_ping, RELAY_PING, ping, sizeof ping);
  for (int i = 0; i < PINGS; ++i) ASSERT_TRUE(hub_feed(h, id, one_ping.data(), one_ping.size()));
  EXPECT_EQ(hub_connection_count(h), 1);
  EXPECT_TRUE(log_lines("not reading").empty());
  ASSERT_TRUE(hub_feed(h, id, one_ping.data(), one_ping.size()));
  hub_poll(h, 0);  // the sweep drops what was marked
  EXPECT_EQ(hub_connection_count(h), 0);
  EXPECT_EQ(log_lines("hub: Z (127.0.0.1) is not reading; dropped").size(), 1u);
  hub_destroy(h);
  hub_set_log_sink(nullptr);
}

// A hello on a new connection of a detached hub from `addr`: its result (-100 when no reply was
// queued), the connection and the code of the room it is in.
int virtual_hello(hub* h, const char* addr, bool create, const std::string& code, u8 mac_last, u64* id_out = nullptr,
                  std::string* code_out = nullptr) {
  const u64 id = hub_attach_virtual(h, addr);
  std::vector<u8> frames, out;
  const std::vector<u8> payload = make_hello(create, code.c_str(), mac(mac_last).b, "P", "");
  relay_frame_append(frames, RELAY_HELLO, payload.data(), payload.size());
  if (!hub_feed(h, id, frames.data(), frames.size()) || !hub_take_output(h, id, &out) ||
      out.size() < RELAY_FRAME_HEADER + HELLO_REPLY_BYTES)
    return -100;
  if (id_out) *id_out = id;
  if (code_out) code_out->assign(reinterpret_cast<const char*>(out.data()) + RELAY_FRAME_HEADER + 4, 7);
  return static_cast<int>(le_u32(out.data() + RELAY_FRAME_HEADER));
}

// What the lines say in all: each line, and the lines it says were held back; a count of lines
// about addresses past the hub's table stands for that many lines.
u64 lines_said(const std::vector<std::string>& lines) {
  u64 said = 0;
  for (const auto& l : lines) {
    unsigned long long more = 0;
    int whole = 0;
    if (std::sscanf(l.c_str(), "hub: %llu more line(s) about other addresses held back%n", &more, &whole) == 1 &&
        static_cast<std::size_t>(whole) == l.size()) {
      said += more;
      continue;
    }
    more = 0;
    const std::size_t at = l.rfind(" (and ");
    if (at != std::string::npos) {
      EXPECT_EQ(std::sscanf(l.c_str() + at, " (and %llu more since)", &more), 1) << l;
    }
    said += 1 + more;
  }
  return said;
}

// A detached hub with its clock in s_now, `rooms` rooms of its own and the log captured.
hub* detached_hub_with_rooms(int opens_rooms, hub_settings s, int rooms, std::vector<std::string>* codes) {
  {
    std::lock_guard<std::mutex> lock(s_log_mutex);
    s_log.clear();
  }
  hub_set_log_sink(capture_log);
  s.clock = [] { return s_now.load(); };
  s.send_timeout_ms = 0;  // nobody takes the replies
  hub* h = hub_create_detached(opens_rooms, s);
  for (int i = 0; h && i < rooms; ++i) {
    char code[8];
    if (hub_create_room(h, code, "", "Host") != 0) break;
    codes->emplace_back(code);
  }
  return h;
}

// Lines about members joining: sixteen a minute from one address. The address's next line
// after the minute says how many were held back; lines still held when a minute ends come
// then by themselves, the last one with the count of the others; the next minute begins with
// the first line logged.
TEST(HubDetached, RoomLinesOfOneAddressAreSixteenAMinute) {
  std::vector<std::string> codes;
  hub* h = detached_hub_with_rooms(0, {}, 3, &codes);
  ASSERT_NE(h, nullptr);
  std::vector<u64> ids;
  const auto join = [&] {
    const int n = static_cast<int>(ids.size());
    u64 id = 0;
    ASSERT_EQ(virtual_hello(h, "127.0.0.9", false, codes[static_cast<std::size_t>(n / 16)], static_cast<u8>(n), &id), 0);
    ids.push_back(id);
    hub_poll(h, 0);
  };
  const auto at = [&](u64 t) {  // the members keep pinging
    s_now = t;
    std::vector<u8> ping;
    relay_frame_append(ping, RELAY_PING, "12345678", 8);
    for (u64 id : ids) ASSERT_TRUE(hub_feed(h, id, ping.data(), ping.size()));
    hub_poll(h, 0);
  };
  const auto joins = [&] { return log_lines("is in room"); };
  const u64 t0 = s_now;
  for (int i = 0; i < 18; ++i) join();
  EXPECT_EQ(joins().size(), 16u);
  at(t0 + HUB_ADDRESS_LOG_MS - 1);
  EXPECT_EQ(joins().size(), 16u);
  at(t0 + HUB_ADDRESS_LOG_MS);  // no one joins: the lines held come by themselves
  ASSERT_EQ(joins().size(), 17u);
  EXPECT_NE(joins().back().find("(and 1 more since)"), std::string::npos) << joins().back();
  for (int i = 0; i < 15; ++i) join();
  EXPECT_EQ(joins().size(), 32u);  // a new minute began with the line held, 16 with it
  EXPECT_EQ(joins().back().find("(and "), std::string::npos) << joins().back();
  join();
  EXPECT_EQ(joins().size(), 32u);
  at(t0 + 2 * HUB_ADDRESS_LOG_MS - 1);
  EXPECT_EQ(joins().size(), 32u);
  s_now = t0 + 2 * HUB_ADDRESS_LOG_MS;
  join();  // the next line says how many were held
  ASSERT_EQ(joins().size(), 33u);
  EXPECT_NE(joins().back().find("(and 1 more since)"), std::string::npos) << joins().back();
  join();
  join();
  EXPECT_EQ(joins().size(), 35u);
  EXPECT_EQ(joins().back().find("(and "), std::string::npos) << joins().back();
  at(t0 + 3 * HUB_ADDRESS_LOG_MS);
  EXPECT_EQ(joins().size(), 35u);  // nothing held, nothing logged again
  EXPECT_EQ(lines_said(log_lines("")), codes.size() + ids.size());  // the rooms' own lines too
  hub_destroy(h);
  hub_set_log_sink(nullptr);
}

// The hub keeps the budgets of 256 addresses: lines about further ones while every budget still
// counts are counted together, at most one such count a second, and an address's place is free
// again once its minute is over.
TEST(HubDetached, AddressesPastTheTableAreCountedTogether) {
  constexpr int KEPT = 256;
  std::vector<std::string> codes;
  hub* h = detached_hub_with_rooms(0, {}, KEPT / 16 + 1, &codes);
  ASSERT_NE(h, nullptr);
  const auto address = [](int i) { return "127.1." + std::to_string(i / 256) + "." + std::to_string(i % 256); };
  const auto join = [&](int i) {
    ASSERT_EQ(virtual_hello(h, address(i).c_str(), false, codes[static_cast<std::size_t>(i / 16)], static_cast<u8>(i)),
              0);
    hub_poll(h, 0);
  };
  const auto counted = [] { return log_lines("hub: 1 more line(s) about other addresses held back").size(); };
  const u64 t0 = s_now;
  for (int i = 0; i < KEPT + 2; ++i) join(i);
  EXPECT_EQ(log_lines("is in room").size(), static_cast<std::size_t>(KEPT));
  EXPECT_TRUE(log_lines("127.1.1.0) is in room").empty());
  EXPECT_EQ(counted(), 1u);  // the second waits for the hub's second
  s_now = t0 + 999;
  hub_poll(h, 0);
  EXPECT_EQ(counted(), 1u);
  s_now = t0 + 1000;
  hub_poll(h, 0);
  EXPECT_EQ(counted(), 2u);
  // A refused hello's line comes in the pass's sweep; its count, the hub's second later.
  s_now = t0 + 1500;
  ASSERT_EQ(virtual_hello(h, address(KEPT + 2).c_str(), false, "SK-2222", 1), 1);
  hub_poll(h, 0);
  EXPECT_EQ(counted(), 2u);
  s_now = t0 + 2500;
  hub_poll(h, 0);
  EXPECT_EQ(counted(), 3u);
  s_now = t0 + HUB_ADDRESS_LOG_MS - 1;
  join(KEPT + 2);
  EXPECT_EQ(counted(), 4u);
  s_now = t0 + HUB_ADDRESS_LOG_MS;
  join(KEPT + 3);
  EXPECT_EQ(log_lines("127.1.1.3) is in room").size(), 1u);
  EXPECT_EQ(lines_said(log_lines("")), codes.size() + KEPT + 5);  // the rooms' own lines too
  hub_destroy(h);
  hub_set_log_sink(nullptr);
}

// Refused hellos from many addresses, one a second from each for 20 s: the hub logs a few
// lines and counts the rest, and every count is logged within a minute of the flood's end
// however many addresses have lines held (they do not queue behind the hub's second), or at
// once when the hub stops. Either way the lines and their counts add up to every line there
// was, and nothing is logged twice.
TEST(HubDetached, HeldCountsComeWithinAMinuteOfTheFloodOrAtTheStop) {
  constexpr int SECONDS = 20;
  constexpr u64 STEP_MS = 250;  // the hub's passes after the flood
  struct Case {
    const char* name;
    int addresses;
    int stop_after_ms;  // after the flood; -1: the hub runs on
    bool closed = false;  // stopped by closing it, as a device closes the hub of its room
  };
  const Case CASES[] = {
      {"one address", 1, -1},
      {"ten addresses", 10, -1},
      {"as many addresses as the hub keeps", 256, -1},
      {"more addresses than the hub keeps", 1000, -1},
      {"one address, stopped at once", 1, 0},
      {"more addresses than the hub keeps, stopped at once", 1000, 0},
      {"more addresses than the hub keeps, stopped with some counts logged", 1000, 45000},
      {"more addresses than the hub keeps, closed with some counts logged", 1000, 45000, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> none;
    hub* h = detached_hub_with_rooms(0, hub_public_settings(), 0, &none);
    ASSERT_NE(h, nullptr);
    const u64 start = s_now += 10 * HUB_ADDRESS_LOG_MS;
    u64 caused = 0;
    for (int t = 0; t < SECONDS; ++t) {
      s_now = start + static_cast<u64>(t) * 1000;
      for (int a = 0; a < c.addresses; ++a) {
        const std::string addr = "127.2." + std::to_string(a / 256) + "." + std::to_string(a % 256);
        ASSERT_GT(virtual_hello(h, addr.c_str(), false, "SK-2222", 1), 0);  // no such room
        hub_poll(h, 0);  // the sweep drops it: one line, logged or held
        ++caused;
      }
    }
    const u64 end = s_now;
    EXPECT_LT(lines_said(log_lines("")), caused);  // the flood's lines are held, most of them
    const auto run_until = [&](u64 t) {
      while (s_now < t) {
        s_now = std::min<u64>(s_now + STEP_MS, t);
        hub_poll(h, 0);
      }
    };
    if (c.stop_after_ms < 0) {
      run_until(end + HUB_ADDRESS_LOG_MS);
    } else {
      run_until(end + static_cast<u64>(c.stop_after_ms));
      if (c.closed) {
        hub_destroy(h);
        EXPECT_EQ(lines_said(log_lines("")), caused);
        continue;
      }
      hub_log_flush(h);
    }
    const auto lines = log_lines("");
    EXPECT_EQ(lines_said(lines), caused);
    // Still few: one line a minute per address the hub keeps, one count a second of the others.
    const u64 kept = static_cast<u64>(std::min(c.addresses, 256));
    EXPECT_LE(lines.size(), 2 * kept + (end - start + HUB_ADDRESS_LOG_MS) / 1000 + 1);
    run_until(s_now + 2 * HUB_ADDRESS_LOG_MS);
    hub_log_flush(h);
    EXPECT_EQ(log_lines("").size(), lines.size());
    hub_destroy(h);
  }
  hub_set_log_sink(nullptr);
}

// A detached hub that opens rooms, on the test clock from a fresh start, whose members keep
// pinging: advance(t) moves the clock to t ms after the start, has every staying member ping and
// runs a pass; leave(id) breaks a member's stream (the next pass drops it, as if it left).
struct timed_hub {
  // A public hub's settings with these room limits.
  timed_hub(int max_rooms, int rooms_per_address) : timed_hub(limits(max_rooms, rooms_per_address)) {}
  static hub_settings limits(int max_rooms, int rooms_per_address) {
    hub_settings s = hub_public_settings();
    s.max_rooms = max_rooms;
    s.max_rooms_per_address = rooms_per_address;
    return s;
  }
  explicit timed_hub(hub_settings s) {
    std::vector<std::string> none;
    h = detached_hub_with_rooms(1, s, 0, &none);
    base = s_now += 1000000;
    relay_frame_append(ping, RELAY_PING, "12345678", 8);
  }
  ~timed_hub() { hub_destroy(h); }
  void advance(int t) {
    s_now = base + static_cast<u64>(t);
    for (u64 id : staying) ASSERT_TRUE(hub_feed(h, id, ping.data(), ping.size()));
    hub_poll(h, 0);
  }
  void leave(u64 id) {
    const auto it = std::find(staying.begin(), staying.end(), id);
    if (it != staying.end()) staying.erase(it);
    const u8 broken[RELAY_FRAME_HEADER] = {};  // L = 0
    ASSERT_TRUE(hub_feed(h, id, broken, sizeof broken));
  }
  // A hello on a new connection from `addr` that stays when it succeeds: its result.
  int hello_staying(const char* addr, bool create, const std::string& code, u8 mac, u64* id_out = nullptr,
                    std::string* code_out = nullptr) {
    u64 id = 0;
    const int result = virtual_hello(h, addr, create, code, mac, &id, code_out);
    if (result == 0) staying.push_back(id);
    if (id_out) *id_out = id;
    return result;
  }
  hub* h = nullptr;
  u64 base = 0;
  std::vector<u64> staying;
  std::vector<u8> ping;
};

// Which room gives way to an opening that finds none free (every record, or --max-rooms, in
// use): an empty one that is not kept, the opener's own first, the one idle longest among them;
// none while every room has members or is kept. A room is idle from its opening, or from the
// end of the last stay of 5 s or more in it; such a stay keeps it 120 s for its members, as
// one of its opener's rooms, when the opener's address took part in it that long: visits from
// other addresses keep no room and lengthen no keeping. Shorter stays change nothing. A new
// room takes the lowest free record.
TEST(HubDetached, TheRoomThatGivesWayIsEmptyNotKeptTheOpenersOwnFirstAndTheLongestIdle) {
  const char* const A = "127.0.0.1";
  const char* const B = "127.0.0.2";
  const char* const C = "127.0.0.3";
  const char* const D = "127.0.0.4";
  const char* const VISITOR = "127.0.0.5";
  constexpr int S = static_cast<int>(HUB_ROOM_SETTLED_MS);
  constexpr int K = static_cast<int>(HUB_ROOM_KEPT_MS);
  static_assert(S == 5000 && K == 120000);  // the times the README gives
  struct Room {
    const char* opener;
    int opened_at;  // ms after the case's start
    int left_at;    // when the opener's member left; -1: it stays
    int visit_from = -1, visit_to = -1;  // a member from another address joins and leaves
  };
  struct Case {
    const char* name;
    int max_rooms;
    int rooms_per_address;  // 0: no limit
    std::vector<Room> rooms;
    int at;  // when the opening comes
    const char* opener;
    int result;     // of the opening
    int gives_way;  // index in rooms; -1: none
  };
  const std::vector<Room> KEPT_ONE = {{A, 0, S}, {B, 0, -1}, {C, 0, -1}};
  const std::vector<Room> VISITED_KEPT = {{A, 0, S, S + 1000, S + 1100}, {B, 0, -1}, {C, 0, -1}};
  const std::vector<Room> VISITED_LONG = {{A, 0, 10, 1000, 1000 + S}, {B, 0, -1}, {C, 0, -1}};
  const std::vector<Room> KEPT_VISITED_LONG = {{A, 0, S, S + 1000, S + 1000 + S + 500}, {B, 0, -1}, {C, 0, -1}};
  const Case CASES[] = {
      {"rooms left at once: the one opened first, however late it was left", 3, 0,
       {{A, 20, 30}, {B, 10, 40}, {C, 30, 35}}, 1000, D, 0, 1},
      {"of rooms opened together, the first", 3, 0, {{A, 0, 10}, {B, 0, 20}, {C, 0, 30}}, 1000, D, 0, 0},
      {"the opener's own before one idle longer", 3, 0, {{A, 30, 40}, {B, 10, 20}, {A, 20, 30}}, 1000, A, 0, 2},
      {"of the opener's own, the one idle longest", 4, 0, {{A, 30, 40}, {B, 10, 20}, {A, 20, 30}, {A, 40, 50}}, 1000,
       A, 0, 2},
      {"only an empty one, not the opener's with members", 3, 0, {{A, 0, -1}, {B, 0, 10}, {C, 0, -1}}, 1000, A, 0, 1},
      {"none while every room has members", 3, 0, {{A, 0, -1}, {B, 0, -1}, {C, 0, -1}}, 1000, D, 1, -1},
      {"a limit of one", 1, 0, {{A, 0, 10}}, 1000, B, 0, 0},
      {"below the limit none is needed", 4, 0, {{A, 0, 10}, {B, 0, 20}, {C, 0, 30}}, 1000, D, 0, -1},
      {"a room in use 5 s is kept when its host has been gone 200 ms", 3, 0, KEPT_ONE, S + 200, D, 1, -1},
      {"from its own opener too", 3, 0, KEPT_ONE, S + 200, A, 1, -1},
      {"a stay of 4,999 ms keeps none", 3, 0, {{A, 0, S - 1}, {B, 0, -1}, {C, 0, -1}}, S + 200, D, 0, 0},
      {"kept until 120 s after the last left", 3, 0, KEPT_ONE, S + K - 1, D, 1, -1},
      {"then it gives way", 3, 0, KEPT_ONE, S + K, D, 0, 0},
      {"of rooms kept no longer, the one whose last stay ended first", 3, 0,
       {{A, 0, S + 300}, {B, 0, S + 100}, {C, 0, S + 200}}, S + 300 + K, D, 0, 1},
      {"a visit shorter than 5 s makes no room look younger", 3, 0, {{A, 0, 10, 2000, 2100}, {B, 1000, 1010}, {C, 0, -1}},
       3000, D, 0, 0},
      {"nor ends a keeping sooner", 3, 0, VISITED_KEPT, S + 2000, D, 1, -1},
      {"nor makes it longer", 3, 0, VISITED_KEPT, S + K, D, 0, 0},
      {"nor one long after its keeping", 3, 0, {{A, 0, S, S + K + 1000, S + K + 1100}, {B, 0, S + 500}, {C, 0, -1}},
       S + K + 2000, D, 0, 0},
      {"a visit of 5 s from another address keeps no room", 3, 0, VISITED_LONG, 1000 + S + 200, D, 0, 0},
      {"nor does one of 5.5 s lengthen a keeping", 3, 0, KEPT_VISITED_LONG, S + K, D, 0, 0},
      {"a kept room counts against its opener's limit", 4, 2, {{A, 0, -1}, {A, 0, S}}, S + 200, A, 2, -1},
      {"a limit of one room", 4, 1, {{A, 0, S}}, S + 200, A, 2, -1},
      {"a room left at once does not", 4, 2, {{A, 0, -1}, {A, 0, 10}}, S + 200, A, 0, -1},
      {"nor one kept no longer", 4, 2, {{A, 0, -1}, {A, 0, S}}, S + K, A, 0, -1},
      {"rooms that others used are not kept, within their opener's limit", 4, 4,
       {{A, 0, 1, 1000, 1000 + S}, {A, 2, 3, 1000, 1001 + S}, {A, 4, 5, 1000, 1002 + S}, {B, 0, -1}}, 1002 + S + 200,
       D, 0, 0},
      {"nor on a hub without a limit", 3, 0, {{A, 0, 1, 1000, 1000 + S}, {A, 2, 3, 1000, 1001 + S}, {B, 0, -1}},
       1001 + S + 200, D, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    timed_hub t(c.max_rooms, c.rooms_per_address);
    ASSERT_NE(t.h, nullptr);
    // What happens to room i at time t, in time order; opening, joining, leaving at one moment.
    struct Event {
      int t, kind;  // 0 open, 1 visit, 2 opener leaves, 3 visitor leaves
      std::size_t room;
    };
    std::vector<Event> events;
    for (std::size_t i = 0; i < c.rooms.size(); ++i) {
      const Room& r = c.rooms[i];
      events.push_back({r.opened_at, 0, i});
      if (r.left_at >= 0) events.push_back({r.left_at, 2, i});
      if (r.visit_from >= 0) events.push_back({r.visit_from, 1, i}), events.push_back({r.visit_to, 3, i});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.t != y.t ? x.t < y.t : x.kind < y.kind; });
    std::vector<u64> openers(c.rooms.size()), visitors(c.rooms.size());
    std::vector<std::string> codes(c.rooms.size());
    u8 next_mac = 1;
    for (const Event& e : events) {
      t.advance(e.t);
      const std::size_t i = e.room;
      if (e.kind == 0) {
        ASSERT_EQ(t.hello_staying(c.rooms[i].opener, true, "", next_mac++, &openers[i], &codes[i]), 0);
      } else if (e.kind == 1) {
        ASSERT_EQ(t.hello_staying(VISITOR, false, codes[i], next_mac++, &visitors[i]), 0);
      } else {
        t.leave(e.kind == 2 ? openers[i] : visitors[i]);
        hub_poll(t.h, 0);  // dropped: the room is empty from now
      }
    }
    t.advance(c.at);
    EXPECT_EQ(virtual_hello(t.h, c.opener, true, "", next_mac++), c.result);
    // A room that gave way is no more (1); one still there may refuse a join past a limit.
    for (std::size_t i = 0; i < c.rooms.size(); ++i)
      EXPECT_EQ(virtual_hello(t.h, "127.0.0.200", false, codes[i], next_mac++) == 1, static_cast<int>(i) == c.gives_way)
          << "room " << i;
  }

  // The first record, freed when its room closed, goes to the next room: it is listed first.
  hub_settings s = hub_public_settings();
  s.hello_timeout_ms = 0;
  timed_hub t(s);
  ASSERT_NE(t.h, nullptr);
  std::vector<u64> ids(3);
  for (u8 i = 0; i < 3; ++i) ASSERT_EQ(t.hello_staying(i == 0 ? A : i == 1 ? B : C, true, "", i, &ids[i]), 0);
  t.leave(ids[0]);
  t.advance(0);
  t.advance(static_cast<int>(HUB_EMPTY_ROOM_MS) + 1);  // the first room closes
  std::string fresh;
  ASSERT_EQ(virtual_hello(t.h, D, true, "", 9, nullptr, &fresh), 0);
  room_entry entries[4];
  u8 rates[4];
  ASSERT_EQ(hub_room_entries(t.h, entries, rates, 4), 3);
  EXPECT_EQ(std::string(entries[0].code), fresh);
  hub_set_log_sink(nullptr);
}

// What rooms an address holds, on a public hub's limit of 2: those it opened while they have
// members or are kept, and any other while only its connections sit in it. Opening, leaving
// and joining again holds no more, alone or with others' help; joining rooms where others sit
// is free; a join that would put the joiner or the room's opener past the limit is told 2.
// Only the opener's own stay keeps its room, and the room it played is kept before the rooms
// it opened that only others fill. A timeline of hellos and leaves on the test clock.
TEST(HubDetached, ARoomCountsAgainstItsOpenerAndAgainstTheOnlyAddressInIt) {
  const char* const A = "127.0.0.1";
  const char* const B = "127.0.0.2";
  const char* const C = "127.0.0.3";
  const char* const D = "127.0.0.4";
  const char* const P = "127.0.0.6";
  const char* const X = "127.0.0.7";
  const char* const Y = "127.0.0.8";
  const char* const NEW = "127.0.9.";  // a newcomer's address, with a number each
  constexpr int S = static_cast<int>(HUB_ROOM_SETTLED_MS);
  enum Kind { OPEN, JOIN, LEAVE };
  struct Step {
    int at;  // ms after the case's start, in order
    Kind kind;
    const char* addr;  // OPEN, JOIN: whose hello (NEW: a fresh address)
    int index;         // JOIN: the room, in the order of the openings; LEAVE: the connection, in
                       // the order of the hellos that succeeded
    int result;        // OPEN, JOIN: of the hello
  };
  struct Case {
    const char* name;
    int max_rooms;
    std::vector<Step> steps;
    int rooms_per_address = 2;
  };
  const auto open = [](int at, const char* a, int result = 0) { return Step{at, OPEN, a, 0, result}; };
  const auto join = [](int at, const char* a, int room, int result = 0) { return Step{at, JOIN, a, room, result}; };
  const auto leave = [](int at, int conn) { return Step{at, LEAVE, nullptr, conn, 0}; };
  const Case CASES[] = {
      {"opening, leaving and joining again holds no more rooms", 0,
       {open(0, A), leave(0, 0), open(1, A), leave(1, 1), open(2, A), leave(2, 2), join(3, A, 0), join(3, A, 1),
        join(3, A, 2, 2), open(4, A, 2)}},
      {"nor with others joining for it", 0,
       {open(0, A), leave(0, 0), open(1, A), leave(1, 1), open(2, A), leave(2, 2), join(3, B, 0), join(3, C, 1),
        join(3, D, 2, 2), open(4, A, 2)}},
      {"a room counts against the only address in it, whoever opened it", 0,
       {open(0, A), leave(0, 0), open(0, C), leave(0, 1), open(0, D), leave(0, 2), join(1, B, 0), join(1, B, 1),
        join(1, B, 2, 2), open(2, B, 2)}},
      {"joining other players' rooms stays free", 0,
       {open(0, A), open(0, C), open(0, D), join(1, B, 0), join(1, B, 1), join(1, B, 2), open(2, B), open(2, B),
        open(2, B, 2)}},
      {"a room others sit in costs its opener only", 0,
       {open(0, A), leave(0, 0), join(1, B, 0), join(1, C, 0), open(2, A), open(2, A, 2), open(2, B), open(2, B),
        open(2, C), open(2, C)}},
      {"the last address left in it holds it", 0,
       {open(0, A), leave(0, 0), join(1, B, 0), join(1, C, 0), leave(2, 2), open(3, B), open(3, B, 2), open(3, C),
        open(3, C)}},
      {"within a limit of one", 0, {open(0, A), leave(0, 0), open(1, A), leave(1, 1), join(2, A, 0), join(2, A, 1, 2)},
       1},
      {"a player's own rooms take it back, in use or kept", 0,
       {open(0, A), open(0, A), join(1, A, 0), leave(S, 1), join(S + 1, A, 1), open(S + 2, A, 2)}},
      // P's room 0 is played; P's other two, left at once, would be filled by X and Y.
      {"joining a player's other rooms cannot unkeep the room it played", 3,
       {open(0, P), open(0, P), leave(0, 1), open(0, P), leave(0, 2), join(1, X, 1), join(1, Y, 2, 2),
        leave(S, 0), open(S + 1, NEW), open(S + 1, NEW, 1), join(S + 2, P, 0)}},
      // P sits in B's room 0 alone once B has left, and opened room 2 that only X fills: of them
      // only the room it sits in stands before the room it played.
      {"the room its opener played is kept before rooms others filled", 4,
       {open(0, B), join(0, P, 0), open(0, P), open(0, P), leave(0, 3), join(1, X, 2), leave(2, 0), leave(S, 2),
        open(S + 1, NEW), open(S + 1, NEW, 1), join(S + 2, P, 1)}},
      // P is left alone in B's room 0: it holds that and the room it played, one past its limit.
      {"past its limit the room it played is not kept", 3,
       {open(0, B), join(0, P, 0), open(0, P), leave(1, 0), leave(S, 2), open(S + 1, NEW), open(S + 1, NEW),
        join(S + 2, P, 1, 1)},
       1},
      {"the opener's stay runs on while any connection from its address sits in the room", 3,
       {open(0, P), open(0, B), open(0, C), join(S - 1, P, 0), leave(S, 0), leave(S, 3), open(S + 1, NEW, 1),
        join(S + 2, P, 0)}},
      {"a stay of the opener's shorter than 5 s keeps none, however long others stay", 3,
       {open(0, P), join(1, X, 0), leave(S - 1, 0), open(2, B), open(2, C), leave(S + 100, 1), open(S + 200, NEW),
        join(S + 300, P, 0, 1)}},
      {"one of 5 s does, from the room's last leave", 3,
       {open(0, P), join(1, X, 0), leave(S, 0), open(2, B), open(2, C), leave(S + 100, 1), open(S + 200, NEW, 1),
        join(S + 300, P, 0)}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    timed_hub t(c.max_rooms, c.rooms_per_address);
    ASSERT_NE(t.h, nullptr);
    std::vector<std::string> codes;
    std::vector<u64> conns;
    u8 next_mac = 1;
    int newcomers = 0;
    for (const Step& st : c.steps) {
      t.advance(st.at);
      if (st.kind == LEAVE) {
        t.leave(conns[static_cast<std::size_t>(st.index)]);
        hub_poll(t.h, 0);  // dropped: it has left
        continue;
      }
      const std::string addr = st.addr == NEW ? NEW + std::to_string(++newcomers) : st.addr;
      u64 id = 0;
      std::string code;
      const int result = t.hello_staying(addr.c_str(), st.kind == OPEN,
                                         st.kind == JOIN ? codes[static_cast<std::size_t>(st.index)] : "",
                                         next_mac++, &id, &code);
      EXPECT_EQ(result, st.result) << (st.kind == OPEN ? "open" : "join") << " at " << st.at << " from " << addr;
      if (result != 0) continue;
      conns.push_back(id);
      if (st.kind == OPEN) codes.push_back(code);
    }
  }
  hub_set_log_sink(nullptr);
}

// Each refusal of a hello has its result and its own line: results 1 and 2 mean one thing for
// a join and another for an opening, and the line says which.
TEST(HubDetached, RefusedHellosSayWhy) {
  enum Target { NO_ROOM, FIRST, EMPTY, NINES_LEFT };
  struct Case {
    const char* name;
    int max_rooms;
    int occupied;      // rooms of the hub's own with members from 127.0.0.9: the first has 16
    int empty;         // and without members
    bool seven_holds;  // 127.0.0.7 opened two rooms and sits in them
    bool nine_holds;   // 127.0.0.9 opened three, leaving the first at once: it holds two
    bool create;
    Target target;
    int result;
    const char* line;
  };
  const Case CASES[] = {
      {"a join of a room that is not there", 0, 1, 0, false, false, false, NO_ROOM, 1,
       "hub: dropped 127.0.0.7: hello refused: no such room"},
      {"a join of a room of 16", 0, 1, 0, false, false, false, FIRST, 2,
       "hub: dropped 127.0.0.7: hello refused: the room is full"},
      {"an opening with no room free", 2, 2, 0, false, false, true, NO_ROOM, 1,
       "hub: dropped 127.0.0.7: hello refused: no room free"},
      {"an opening past the address's rooms", 0, 0, 0, true, false, true, NO_ROOM, 2,
       "hub: 127.0.0.7 may not open more rooms (2 open)"},
      {"a join past the address's rooms", 0, 0, 1, true, false, false, EMPTY, 2,
       "hub: 127.0.0.7 holds as many rooms as it may (2), refused joining room SK-"},
      {"a join past the opener's rooms", 0, 0, 0, false, true, false, NINES_LEFT, 2,
       ": its opener 127.0.0.9 holds as many rooms as it may (2)"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    hub_settings s = hub_public_settings();
    s.max_rooms = c.max_rooms;
    std::vector<std::string> codes;
    hub* h = detached_hub_with_rooms(1, s, c.occupied + c.empty, &codes);
    ASSERT_NE(h, nullptr);
    for (int r = 0; r < c.occupied; ++r)
      for (int m = 0; m < (r == 0 ? HUB_ROOM_MEMBERS : 1); ++m)
        ASSERT_EQ(virtual_hello(h, "127.0.0.9", false, codes[static_cast<std::size_t>(r)], static_cast<u8>(r * 16 + m)), 0);
    for (int i = 0; c.seven_holds && i < 2; ++i)
      ASSERT_EQ(virtual_hello(h, "127.0.0.7", true, "", static_cast<u8>(i)), 0);
    std::string nines_left;
    for (int i = 0; c.nine_holds && i < 3; ++i) {
      u64 id = 0;
      ASSERT_EQ(virtual_hello(h, "127.0.0.9", true, "", static_cast<u8>(100 + i), &id, i == 0 ? &nines_left : nullptr), 0);
      const u8 broken[RELAY_FRAME_HEADER] = {};  // L = 0: it leaves
      if (i == 0) {
        ASSERT_TRUE(hub_feed(h, id, broken, sizeof broken));
      }
      hub_poll(h, 0);
    }
    s_now += 1000;  // the drop's line had the second's refusal line
    hub_poll(h, 0);
    const std::string code = c.target == NO_ROOM ? "SK-2222"
                             : c.target == FIRST ? codes[0]
                             : c.target == EMPTY ? codes[static_cast<std::size_t>(c.occupied)]
                                                 : nines_left;
    EXPECT_EQ(virtual_hello(h, "127.0.0.7", c.create, c.create ? "" : code, 200), c.result);
    hub_poll(h, 0);  // the refused connection is dropped in the sweep
    EXPECT_EQ(log_lines(c.line).size(), 1u);
    EXPECT_EQ(log_lines("127.0.0.7").size(), c.seven_holds ? 3u : 1u);  // its two rooms, then the refusal
    hub_destroy(h);
  }
  hub_set_log_sink(nullptr);
}

// Hosts whose rooms were in use for 10 s leave and come back a moment later, while others try
// to take their places: addresses that keep opening (each holds a room and would take one
// more), or newcomers on a hub whose free places one address filled with empty rooms that two
// others keep joining and leaving. Every host finds its room again; the newcomers get the
// filler's rooms.
TEST(HubDetached, RoomsInUseAreKeptForTheirHostsAgainstOpeningsAndRefreshedRooms) {
  constexpr int HOSTS = 8;
  struct Case {
    const char* name;
    bool attackers;  // HOSTS addresses that hold a room each and keep opening
    bool filler;     // one address fills the rest with rooms it leaves at once ...
    bool refresh;    // ... and two others join and leave those every millisecond
    int away_ms;     // how long the hosts are gone
  };
  const Case CASES[] = {
      {"addresses that keep opening", true, false, false, 200},
      {"empty rooms kept fresh by joining and leaving", false, true, true, 300},
      {"empty rooms", false, true, false, 300},
  };
  const auto address = [](int group, int i) { return "127.0." + std::to_string(group) + "." + std::to_string(i + 1); };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    hub_settings s = hub_public_settings();
    s.max_rooms = 2 * HOSTS;
    timed_hub t(s);
    ASSERT_NE(t.h, nullptr);
    u8 next_mac = 1;
    std::vector<u64> hosts(HOSTS);
    std::vector<std::string> host_codes(HOSTS), filler_codes;
    for (int i = 0; i < HOSTS; ++i)
      ASSERT_EQ(t.hello_staying(address(1, i).c_str(), true, "", 1, &hosts[i], &host_codes[i]), 0);
    for (int i = 0; i < HOSTS; ++i) {
      if (c.attackers) {
        ASSERT_EQ(t.hello_staying(address(2, i).c_str(), true, "", next_mac++), 0);
      } else {
        u64 id = 0;
        filler_codes.emplace_back();
        ASSERT_EQ(t.hello_staying(address(3, 0).c_str(), true, "", next_mac++, &id, &filler_codes.back()), 0);
        t.leave(id);
      }
      t.advance(0);
    }
    t.advance(10000);
    for (u64 id : hosts) t.leave(id);
    t.advance(10000);
    int taken = 0, refreshed = 0, newcomers = 0;
    for (int ms = 10001; ms < 10000 + c.away_ms; ++ms) {
      t.advance(ms);
      for (int i = 0; c.attackers && i < HOSTS; ++i)
        taken += t.hello_staying(address(2, i).c_str(), true, "", next_mac++) == 0 ? 1 : 0;
      for (int r = 0; c.refresh && r < 2; ++r) {
        u64 id = 0;
        const std::string& code = filler_codes[static_cast<std::size_t>(ms * 2 + r) % filler_codes.size()];
        if (t.hello_staying(address(3, 1 + r).c_str(), false, code, next_mac++, &id) != 0) continue;
        ++refreshed;
        t.leave(id);
        hub_poll(t.h, 0);  // gone again: the room is empty
      }
      for (int i = 0; c.filler && ms == 10000 + c.away_ms - 50 && i < HOSTS; ++i) {
        const int result = t.hello_staying(address(4, i).c_str(), true, "", next_mac++);
        EXPECT_EQ(result, 0) << "newcomer " << i;
        newcomers += result == 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(taken, 0);
    EXPECT_GT(refreshed, c.refresh ? c.away_ms : -1);
    EXPECT_EQ(newcomers, c.filler ? HOSTS : 0);
    t.advance(10000 + c.away_ms);
    for (int i = 0; i < HOSTS; ++i)
      EXPECT_EQ(virtual_hello(t.h, address(1, i).c_str(), false, host_codes[i], 1), 0) << "host " << i;
  }
  hub_set_log_sink(nullptr);
}

// What a peer can make the hub log at will, 3,000 times from one address: a few lines, and
// every line held back is counted on a later one; once the minute is over the last one held
// comes by itself with the count of the others, so that the lines and their counts add up to
// every line there was to log. Nothing held is logged twice.
TEST(HubDetached, FloodsFromOneAddressLogFewLinesAndCountTheRest) {
  constexpr int TIMES = 3000;
  const u8 broken[RELAY_FRAME_HEADER] = {};  // L = 0
  struct Case {
    const char* name;
    bool opens_rooms;
    bool own_room;  // the hub's own room, with a passcode when it is not public
    int opened;     // rooms the address opens first and stays in
    bool create;    // each time: a hello that opens a room, else one that joins the hub's own
    bool leaves;    // and then breaks its stream
    u64 lines;      // every line there was to log, the hub's own room's included
  };
  const Case CASES[] = {
      {"opening hellos past the address's two rooms", true, false, 2, true, false, 2 + TIMES},
      {"hellos with a wrong passcode", false, true, 0, false, false, 1 + TIMES},
      {"members joining and breaking their stream", true, true, 0, false, true, 1 + 3 * TIMES},
      // Each room opened and left; once all 256 are in use, each new one takes an empty one's place.
      {"rooms opened and left", true, false, 0, true, true, 3 * TIMES + (TIMES - HUB_MAX_ROOMS)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> own;
    hub* h = detached_hub_with_rooms(c.opens_rooms ? 1 : 0, hub_public_settings(), 0, &own);
    ASSERT_NE(h, nullptr);
    char code[8] = {};
    if (c.own_room) {
      ASSERT_EQ(hub_create_room(h, code, c.opens_rooms ? "" : "1234", "Host"), 0);
    }
    std::vector<u64> stay(static_cast<std::size_t>(c.opened));
    for (std::size_t i = 0; i < stay.size(); ++i)
      ASSERT_EQ(virtual_hello(h, "127.0.0.9", true, "", static_cast<u8>(20 + i), &stay[i]), 0);
    const auto keep_alive_and_poll = [&] {
      std::vector<u8> ping;
      relay_frame_append(ping, RELAY_PING, "12345678", 8);
      for (u64 id : stay) ASSERT_TRUE(hub_feed(h, id, ping.data(), ping.size()));
      hub_poll(h, 0);
    };
    for (int i = 0; i < TIMES; ++i) {
      u64 id = 0;
      const int result = virtual_hello(h, "127.0.0.9", c.create, code, 9, &id);
      ASSERT_EQ(result == 0, c.leaves) << result;
      if (c.leaves) {
        ASSERT_TRUE(hub_feed(h, id, broken, sizeof broken));
      }
      hub_poll(h, 0);  // the sweep drops what was marked
    }
    const std::size_t during = log_lines("").size();
    EXPECT_LT(during, 100u);
    s_now += HUB_ADDRESS_LOG_MS;
    keep_alive_and_poll();
    const auto lines = log_lines("");
    EXPECT_LT(lines.size(), 100u);
    EXPECT_GT(lines.size(), during);  // what was held back came out
    EXPECT_EQ(lines_said(lines), c.lines);
    for (const auto& l : lines) {  // each names the address it is counted under, room lines too
      if (l.find(" ready") == std::string::npos) {
        EXPECT_NE(l.find("127.0.0.9"), std::string::npos) << l;
      }
    }
    s_now += HUB_ADDRESS_LOG_MS;
    keep_alive_and_poll();
    EXPECT_EQ(log_lines("").size(), lines.size());
    hub_destroy(h);
  }
  hub_set_log_sink(nullptr);
}

std::string file_text(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

// skql_hub, stopped while it holds lines back from a few addresses: before it ends it logs each
// of them with its count, so that its lines and their counts add up to every line there was.
TEST(HubProgram, AStopLogsEveryCountStillHeld) {
  constexpr int ADDRESSES = 3;
  constexpr int TIMES = 3;
  platform::scoped_temp_dir dir;
  platform::child_request req;
  req.argv = {SKQL_HUB_BINARY, "--port", "0", "--bind", "127.0.0.1"};
  req.output_path = dir / "hub.txt";
  const platform::child_start started = platform::start_child(req);
  ASSERT_EQ(started.status, platform::child_start_status::started) << started.why;
  const char* const LISTENING = "hub: listening on 127.0.0.1:";
  std::string out;
  const auto t0 = std::chrono::steady_clock::now();
  while ((out = file_text(req.output_path)).find('\n') == std::string::npos &&
         std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::size_t at = out.find(LISTENING);
  ASSERT_NE(at, std::string::npos) << out;
  const u16 port = static_cast<u16>(std::atoi(out.c_str() + at + std::strlen(LISTENING)));
  for (int a = 0; a < ADDRESSES; ++a)
    for (int i = 0; i < TIMES; ++i) {
      hub_test_client c;
      ASSERT_TRUE(c.adopt(connect_from(("127.0.0." + std::to_string(21 + a)).c_str(), port)));
      // Refused (no such room): the hub has logged or held its drop line by the time it answers.
      EXPECT_GT(hello(c, false, "SK-2222", mac(1).b, "P", ""), 0);
    }
  ASSERT_TRUE(started.child->request_stop());
  ASSERT_TRUE(started.child->wait_exit(30000));
  std::vector<std::string> lines;
  out = file_text(req.output_path);
  for (std::size_t from = 0, end; (end = out.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(out.substr(from, end - from));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "hub: stopping");
  std::vector<std::string> about;
  for (const auto& l : lines)
    if (l.find("127.0.0.2") != std::string::npos) about.push_back(l);
  EXPECT_EQ(lines_said(about), static_cast<u64>(ADDRESSES * TIMES)) << out;
}

TEST(HubLifecycle, DestroyStopsTheRunningThreadFirst) {
  hub_set_log_sink([](const char*) {});
  hub_settings s;
  s.bind_address = platform::IPV4_LOOPBACK;
  hub* h = hub_create(0, 0, 0, s);  // the default 200 ms wait per pass
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(hub_start(h), 0);
  hub_test_client c;
  ASSERT_TRUE(c.connect(hub_port(h)));
  const u64 t0 = platform::tick_ms();
  hub_destroy(h);  // joins the hub thread, then closes and frees
  EXPECT_LT(platform::tick_ms() - t0, 1000u);
  EXPECT_TRUE(c.closed_by_peer(WAIT));
  hub_set_log_sink(nullptr);
}

}  // namespace
