// Room lists over loopback: a real hub's discovery answers, scripted UDP and TCP answers for the
// cut and broken cases, and the merged LAN + internet list of the room front end. Discovery
// queries go to loopback only (the broadcast address is pointed there).
#include "host/net/lan_discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/net/hub.h"
#include "host/net/hub_test_client.h"
#include "host/net/relay_frame.h"
#include "host/net/rooms.h"
#include "host/platform/open_descriptors.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/socket.h"

namespace {

const u8 MEMBER_MAC[6] = {0x02, 0, 0, 0, 0, 0x42};

room_entry entry(const char* code, const char* name, u8 members) {
  room_entry e{};
  std::memcpy(e.code, code, std::min<std::size_t>(std::strlen(code), 7));
  std::memcpy(e.name, name, std::min<std::size_t>(std::strlen(name), 31));
  e.members = members;
  return e;
}

class LanTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::set_udp_broadcast_address(platform::IPV4_LOOPBACK); }
  void TearDown() override {
    if (hub_) hub_destroy(hub_);
    lan_set_discovery_port(LAN_DISCOVERY_PORT);
    lan_set_clock(nullptr);
  }
  // A hub answering discovery on a loopback port of the system's choice, with an occupied room
  // and an empty one.
  void start_hub() {
    hub_settings s;
    s.bind_address = platform::IPV4_LOOPBACK;
    s.discovery_bind_address = platform::IPV4_LOOPBACK;
    s.discovery_port = 0;
    s.poll_wait_ms = 5;
    hub_ = hub_create(0, 1, 0, s);
    ASSERT_NE(hub_, nullptr);
    ASSERT_NE(hub_discovery_port(hub_), 0);
    lan_set_discovery_port(hub_discovery_port(hub_));
    ASSERT_EQ(hub_create_room(hub_, busy_, "", "Busy"), 0);
    ASSERT_EQ(hub_create_room(hub_, empty_, "1234", "Empty"), 0);
    ASSERT_EQ(hub_start(hub_), 0);
    ASSERT_TRUE(member_.connect(hub_port(hub_)));
    ASSERT_EQ(hello(member_, false, busy_, MEMBER_MAC, "m"), 0);
  }
  hub* hub_ = nullptr;
  hub_test_client member_;
  char busy_[8] = {}, empty_[8] = {};
};

TEST_F(LanTest, HubListsOccupiedRoomsOnceAndFindsEveryCode) {
  start_hub();
  room_list_entry list[8];
  const int n = lan_room_list(list, 8, 700);  // heard by broadcast and by loopback: listed once
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(list[0].code, busy_);
  EXPECT_STREQ(list[0].name, "Busy's room");
  EXPECT_EQ(list[0].members, 1);
  EXPECT_EQ(list[0].has_passcode, 0);
  EXPECT_STREQ(list[0].address, "127.0.0.1");
  EXPECT_EQ(list[0].port, hub_port(hub_));
  EXPECT_EQ(list[0].source, 0);
  EXPECT_EQ(list[0].rate, 30);
  EXPECT_GE(list[0].ping_ms, 0);
  char address[64] = {};
  u16 port = 0;
  ASSERT_EQ(lan_find_room(empty_, address, sizeof address, &port, 1500), 0);  // empty rooms are found
  EXPECT_STREQ(address, "127.0.0.1");
  EXPECT_EQ(port, hub_port(hub_));
  const u64 start = platform::tick_ms();
  EXPECT_EQ(lan_find_room("SK-ZZZZ", address, sizeof address, &port, 400), -1);
  EXPECT_GE(platform::tick_ms() - start, 400u);
}

// The discovery windows on a clock the test moves.
std::atomic<u64> s_lan_now{1000000};
u64 lan_fake_clock() { return s_lan_now.load(); }

// Waits (at most 5 s, far above what an idle machine needs) until `done`.
template <typename Done>
bool wait_until(Done done) {
  for (int i = 0; i < 5000 && !done(); ++i) platform::sleep_ms(1);
  return done();
}

// A UDP answerer on a loopback port: replies `answer` to every query it hears, counting them.
// Once `answered` counts a query, the answer to it waits in the asking socket (loopback delivers
// during the send).
struct udp_answerer {
  platform::socket_handle sock = platform::udp_open(0, platform::IPV4_LOOPBACK);
  std::vector<u8> answer;
  std::atomic<int> queries{0};
  std::atomic<int> answered{0};
  std::atomic<bool> stop{false};
  std::mutex lock;
  std::vector<u8> last;  // the last query heard, whole
  std::thread t;
  std::vector<u8> last_query() {
    std::lock_guard<std::mutex> g(lock);
    return last;
  }
  void start() {
    lan_set_discovery_port(platform::sock_local_port(sock));
    t = std::thread([this] {
      u8 buf[64];
      while (!stop) {
        unsigned char r = 0;
        if (platform::sock_wait_readable(&sock, 1, &r, 20) <= 0) continue;
        u32 from = 0;
        u16 port = 0;
        const int n = platform::udp_recv_from(sock, buf, sizeof buf, &from, &port);
        if (n < 4) continue;
        {
          std::lock_guard<std::mutex> g(lock);
          last.assign(buf, buf + n);
        }
        ++queries;
        if (!answer.empty()) platform::udp_send_to(sock, from, port, answer.data(), answer.size());
        ++answered;
      }
    });
  }
  ~udp_answerer() {
    stop = true;
    if (t.joinable()) t.join();
    platform::sock_close(sock);
  }
};

std::vector<u8> sknr(const std::vector<room_entry>& rooms, u8 n, bool rates, std::size_t keep_entries) {
  std::vector<u8> d = {'S', 'K', 'N', 'R', 0x39, 0x30, n};  // port 12345
  for (std::size_t i = 0; i < keep_entries; ++i) {
    const u8* p = reinterpret_cast<const u8*>(&rooms[i]);
    d.insert(d.end(), p, p + ROOM_ENTRY_BYTES);
  }
  if (rates)
    for (u8 i = 0; i < n; ++i) d.push_back(i % 2 ? 60 : 30);
  return d;
}

TEST_F(LanTest, DiscoveryAnswersCutOrWithRates) {
  std::vector<room_entry> rooms;
  for (int i = 0; i < 5; ++i) rooms.push_back(entry(("SK-AAA" + std::to_string(i)).c_str(), "R", 2));
  struct answer_case {
    const char* name;
    std::vector<u8> datagram;
    int want;
    int want_rate0;
  };
  const answer_case CASES[] = {
      {"cut after 3 complete entries of 5", sknr(rooms, 5, false, 3), 3, 0},
      {"whole with rates", sknr(rooms, 5, true, 5), 5, 30},
      {"whole without rates", sknr(rooms, 5, false, 5), 5, 0},
      {"another magic", {'S', 'K', 'N', 'X', 0, 0, 0}, 0, 0},
      {"shorter than 7", {'S', 'K', 'N', 'R', 0, 0}, 0, 0},
  };
  lan_set_clock(lan_fake_clock);
  for (const answer_case& c : CASES) {
    SCOPED_TRACE(c.name);
    udp_answerer a;
    a.answer = c.datagram;
    a.start();
    room_list_entry list[16];
    const u64 start = s_lan_now.load();
    std::atomic<int> got{-100};
    std::thread asker([&] { got = lan_room_list(list, 16, 500); });
    // The first query goes at once, the next 300 ms later, each to both addresses; the list is
    // made of the answers that came by the end of the window.
    EXPECT_TRUE(wait_until([&] { return a.answered.load() >= 2; }));
    s_lan_now = start + LAN_QUERY_INTERVAL_MS - 1;
    platform::sleep_ms(3 * LAN_WAIT_MS / 2);  // had a second round gone early, it would be heard by now
    EXPECT_EQ(a.queries.load(), 2);
    s_lan_now = start + LAN_QUERY_INTERVAL_MS;
    EXPECT_TRUE(wait_until([&] { return a.answered.load() >= 4; }));
    s_lan_now = start + 500;  // less than a further interval: no third round
    asker.join();
    EXPECT_EQ(a.queries.load(), 4);
    EXPECT_EQ(got.load(), c.want);
    if (c.want > 0) {
      EXPECT_EQ(list[0].port, 12345);
      EXPECT_EQ(list[0].rate, c.want_rate0);
      EXPECT_STREQ(list[c.want - 1].code, ("SK-AAA" + std::to_string(c.want - 1)).c_str());
    }
  }
}

TEST_F(LanTest, QueriesAreTheirExactDatagrams) {
  udp_answerer a;
  a.start();
  room_list_entry list[1];
  EXPECT_EQ(lan_room_list(list, 1, 150), 0);
  EXPECT_EQ(a.last_query(), (std::vector<u8>{'S', 'K', 'N', 'L'}));
  char address[64] = {};
  u16 port = 0;
  EXPECT_EQ(lan_find_room("SK-4K7Q-and-more", address, sizeof address, &port, 150), -1);
  // "SKN?" and the code's first 7 characters, NUL-padded to 8.
  EXPECT_EQ(a.last_query(), (std::vector<u8>{'S', 'K', 'N', '?', 'S', 'K', '-', '4', 'K', '7', 'Q', 0}));
}

TEST(RoomListAdd, SameCodeOnceAndCapacity) {
  room_list_entry list[2];
  int n = room_list_add(list, 0, 2, entry("SK-AAAA", "first", 1), "10.0.0.1", 1, 0, 30, 5);
  n = room_list_add(list, n, 2, entry("SK-AAAA", "again", 3), "127.0.0.1", 2, 1, 60, 1);
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(list[0].address, "10.0.0.1");  // the first answer stays
  n = room_list_add(list, n, 2, entry("SK-BBBB", "b", 1), "", 1, 0, 0, 0);
  n = room_list_add(list, n, 2, entry("SK-CCCC", "c", 1), "", 1, 0, 0, 0);
  EXPECT_EQ(n, 2);
  room_entry unterminated;
  std::memset(&unterminated, 'x', sizeof unterminated);
  n = room_list_add(list, 0, 2, unterminated, "", 1, 0, 0, 0);
  EXPECT_EQ(std::strlen(list[0].code), 7u);
  EXPECT_EQ(std::strlen(list[0].name), 31u);
}

// A TCP hub that answers the room list request with `reply` bytes.
struct list_server {
  u16 port = 0;
  platform::socket_handle listener = platform::tcp_listen(&port, platform::IPV4_LOOPBACK);
  std::thread t;
  explicit list_server(std::vector<u8> reply) {
    t = std::thread([this, reply] {
      unsigned char r = 0;
      if (platform::sock_wait_readable(&listener, 1, &r, 5000) <= 0) return;
      const platform::socket_handle c = platform::tcp_accept(listener, nullptr, 0);
      u8 req[5];
      std::size_t have = 0;
      while (have < 5) {
        const int n = platform::sock_recv(c, req + have, 5 - have);
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
      }
      if (have == 5 && req[4] == RELAY_ROOM_LIST_REQUEST) platform::sock_send_all(c, reply.data(), reply.size());
      platform::sleep_ms(50);
      platform::sock_close(c);
    });
  }
  ~list_server() {
    t.join();
    platform::sock_close(listener);
  }
};

std::vector<u8> list_frame(const std::vector<room_entry>& rooms, bool rates, u32 len_extra = 0) {
  std::vector<u8> p(4);
  put_le_u32(p.data(), static_cast<u32>(rooms.size()));
  for (const auto& r : rooms) {
    const u8* b = reinterpret_cast<const u8*>(&r);
    p.insert(p.end(), b, b + ROOM_ENTRY_BYTES);
  }
  if (rates)
    for (std::size_t i = 0; i < rooms.size(); ++i) p.push_back(60);
  std::vector<u8> f;
  relay_frame_append(f, RELAY_ROOM_LIST, p.data(), p.size());
  put_le_u32(f.data(), le_u32(f.data()) + len_extra);
  return f;
}


TEST(LinkRoomList, AnswersOfTheInternetHub) {
  const int descriptors = platform::open_descriptor_count();
  const std::vector<room_entry> two = {entry("SK-AAAA", "a", 1), entry("SK-BBBB", "b", 2)};
  std::vector<u8> too_long(5);
  put_le_u32(too_long.data(), 2758);  // L + 4 = 2,762: one more than a reply may have
  too_long[4] = RELAY_ROOM_LIST;
  std::vector<room_entry> most;  // 64 rooms with rates: 2,761 bytes, the longest answer
  for (int i = 0; i < 64; ++i) most.push_back(entry(("SK-B" + std::to_string(100 + i)).c_str(), "m", 2));
  std::vector<u8> wrong_type = list_frame(two, true);
  wrong_type[4] = RELAY_MEMBER;
  struct list_case {
    const char* name;
    std::vector<u8> reply;
    int want;
    int want_rate;
  };
  const list_case CASES[] = {
      {"two rooms with rates", list_frame(two, true), 2, 60},
      {"64 rooms with rates, the longest answer", list_frame(most, true), 8, 60},
      {"two rooms without rates", list_frame(two, false), 2, 0},
      {"no rooms", list_frame({}, false), 0, 0},
      {"L + 4 = 2,762", too_long, -1, 0},
      {"another type", wrong_type, -1, 0},
      {"announced longer than sent", list_frame(two, true, 10), -1, 0},
  };
  for (const list_case& c : CASES) {
    SCOPED_TRACE(c.name);
    list_server server(c.reply);
    room_list_entry list[8];
    const u64 start = platform::tick_ms();
    ASSERT_EQ(link_room_list("127.0.0.1", server.port, list, 8, 3000), c.want);
    EXPECT_LT(platform::tick_ms() - start, 2000u);  // ends with the answer or the close, not the time-out
    if (c.want > 0) {
      EXPECT_EQ(list[1].members, 2);
      EXPECT_EQ(list[1].source, 1);
      EXPECT_EQ(list[1].rate, c.want_rate);
      EXPECT_STREQ(list[1].address, "127.0.0.1");
    }
  }
  u16 port = 0;
  platform::sock_close(platform::tcp_listen(&port, platform::IPV4_LOOPBACK));
  room_list_entry list[1];
  EXPECT_EQ(link_room_list("127.0.0.1", port, list, 1, 500), -1);
  if (descriptors >= 0) {
    EXPECT_EQ(platform::open_descriptor_count(), descriptors);  // every answer's connection is closed again
  }
}

// This network's answer (a scripted one, on the fake clock) comes first; the internet hub's copy
// of the same room (told with other members) is dropped.
TEST_F(LanTest, MergedListPutsThisNetworkFirstAndListsARoomOnce) {
  lan_set_clock(lan_fake_clock);
  room_list_item items[32];
  // One fetch: the LAN window ends once both queries were answered (an answerer of its own, so
  // no late query of an earlier fetch counts); then the internet hub is asked.
  auto fetch = [&] {
    udp_answerer lan;
    lan.answer = sknr({entry("SK-NEAR", "Near", 1)}, 1, true, 1);
    lan.start();
    const u64 start = s_lan_now.load();
    std::atomic<int> n{-100};
    std::thread t([&] { n = room_list_fetch(items, 32); });
    EXPECT_TRUE(wait_until([&] { return lan.answered.load() >= 2; }));
    s_lan_now = start + ROOM_LAN_LIST_MS;
    t.join();
    return n.load();
  };
  room_entry far = entry("SK-WWWW", "Far", 3);
  far.has_passcode = 1;
  list_server internet(list_frame({entry("SK-NEAR", "Near", 4), far}, true));
  platform::scoped_temp_dir dir;
  net_config_load(dir.path().c_str(), "", "", ("127.0.0.1:" + std::to_string(internet.port)).c_str());
  ASSERT_EQ(fetch(), 2);
  EXPECT_STREQ(items[0].code, "SK-NEAR");
  EXPECT_EQ(items[0].internet, 0u);
  EXPECT_EQ(items[0].members, 1u);
  EXPECT_EQ(items[0].frame_rate, 30u);
  EXPECT_STREQ(items[1].code, "SK-WWWW");
  EXPECT_EQ(items[1].internet, 1u);
  EXPECT_EQ(items[1].members, 3u);
  EXPECT_EQ(items[1].passcode, 1u);
  EXPECT_EQ(items[0].passcode, 0u);
  EXPECT_EQ(items[1].frame_rate, 60u);
  // One room at the internet hub alone.
  list_server one(list_frame({entry("SK-VVVV", "One", 2)}, false));
  net_config_load(dir.path().c_str(), "", "", ("127.0.0.1:" + std::to_string(one.port)).c_str());
  ASSERT_EQ(fetch(), 2);
  EXPECT_STREQ(items[1].code, "SK-VVVV");
  EXPECT_EQ(items[1].frame_rate, 0u);
}

}  // namespace
