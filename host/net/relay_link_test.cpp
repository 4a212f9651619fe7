// Relay link over real loopback TCP: connection, hello, members, chat, keep-alive and the
// receive thread's frame handling.
#include "host/net/relay_link.h"

#include <algorithm>

#include "host/net/relay_link_internal.h"
#include "host/net/relay_link_test_fixture.h"

namespace {

using namespace link_test;

// ---- connection, members, chat ----

TEST_F(LinkTest, JoinListsMembersAndOnlyLaterArrivalsAddLines) {
  link_set_clock(fake_clock);
  start_hub();
  auto a = member(0x10);
  auto b = member(0x11);
  ASSERT_EQ(join(), 0);
  EXPECT_EQ(link_connected(), 1);
  char code[8];
  link_room_code(code);
  EXPECT_STREQ(code, code_);
  ASSERT_TRUE(wait_until([] { return member_count() == 2; }));
  s_now += 2000;  // later than the quiet time after a connect
  auto c = member(0x12);
  ASSERT_TRUE(wait_until([] { return member_count() == 3; }));
  const auto lines = take_chat();
  // The room's first rate, told after our join; a and b add no lines, c one; the rate told again
  // after c's join is unchanged and adds none.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, CHAT_KIND_ROOM_FPS);
  EXPECT_EQ(lines[0].second.substr(lines[0].second.size() - 3), "|30");
  EXPECT_EQ(link_room_fps(), 30);
  EXPECT_EQ(lines[1].first, CHAT_KIND_JOINED);
  EXPECT_EQ(lines[1].second, "m18|");
  c->close();
  ASSERT_TRUE(wait_until([] { return member_count() == 2; }));
  ASSERT_TRUE(wait_until([] { return !take_chat().empty(); }));

  // Chat both ways; the sender's own line is not echoed.
  ASSERT_EQ(link_chat_send("hello room"), 0);
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_CHAT, &f, WAIT_MS));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f.payload.data()) + 134, f.payload.size() - 134), "hello room");
  ASSERT_TRUE(b->send(RELAY_CHAT, "hi", 2));
  std::vector<std::pair<int, std::string>> got;
  ASSERT_TRUE(wait_until([&] {
    for (auto& l : take_chat()) got.push_back(l);
    return !got.empty();
  }));
  EXPECT_EQ(got[0], std::make_pair(CHAT_KIND_LINE, std::string("m17|hi")));

  link_disconnect();
  EXPECT_EQ(link_connected(), 0);
  link_room_code(code);
  EXPECT_STREQ(code, "");
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 0);
}

TEST_F(LinkTest, HubResultsAndUnreachableHub) {
  start_hub();
  EXPECT_EQ(link_connect("127.0.0.1", hub_port(hub_), 0, "SK-ZZZZ", OWN.b, "me", ""), 1);
  EXPECT_EQ(link_connected(), 0);
  ASSERT_EQ(join(), 0);
  // A second device with this MAC is refused; our own link stays up.
  hub_test_client c;
  ASSERT_TRUE(c.connect(hub_port(hub_)));
  EXPECT_EQ(hello(c, false, code_, OWN.b, "twin"), 4);
  EXPECT_EQ(link_connected(), 1);
  link_disconnect();
  // Nothing listens on a freshly closed port.
  u16 port = 0;
  const platform::socket_handle l = platform::tcp_listen(&port, platform::IPV4_LOOPBACK);
  platform::sock_close(l);
  EXPECT_EQ(link_connect("127.0.0.1", port, 0, code_, OWN.b, "me", ""), -1);
  // By name too; "localhost" resolves from the hosts file, so no query leaves the machine.
  EXPECT_EQ(link_connect("localhost", port, 0, code_, OWN.b, "me", ""), -1);
}

TEST_F(LinkTest, HelloCarriesTheSettingsAndAShortReplyFails) {
  {
    scripted_hub h;
    std::atomic<int> r{-100};
    std::thread t([&] { r = link_connect("127.0.0.1", h.port(), 0, "SK-4K7Q", OWN.b, "Nick", "5806"); });
    ASSERT_TRUE(h.accept());
    test_frame f;
    ASSERT_TRUE(h.recv(&f));
    ASSERT_EQ(f.type, RELAY_HELLO);
    ASSERT_EQ(f.payload.size(), HELLO_BYTES);
    u8 want[HELLO_BYTES];
    relay_hello_write(want, false, "SK-4K7Q", OWN.b, "Nick", "5806");
    EXPECT_EQ(std::memcmp(f.payload.data(), want, HELLO_BYTES), 0);
    const u8 short_reply[16] = {13, 0, 0, 0, RELAY_HELLO_REPLY};  // 16 of the 17 bytes, then a close
    ASSERT_TRUE(h.send_raw(short_reply, sizeof short_reply));
    platform::sock_shutdown(h.conn());
    t.join();
    EXPECT_EQ(r.load(), -1);
  }
  {
    scripted_hub h;
    EXPECT_EQ(connect_scripted(h, 5), 5);  // wrong passcode: the hub's code comes back
    EXPECT_EQ(link_connected(), 0);
  }
}

struct rtt_case {
  const char* name;
  std::vector<s64> echo_ages;  // now - t of each echo, in order
  int want;
};

TEST_F(LinkTest, RoundTripTimeFromEchoes) {
  const rtt_case CASES[] = {
      {"first sample taken whole", {100}, 100},
      {"smoothed: (3 * 100 + 20) / 4", {100, 20}, 80},
      {"truncated toward zero: (3 * 1 + 0) / 4", {1, 0}, 0},
      {"an echo from the future is ignored", {-5}, -1},
      {"an echo 60 s old is ignored", {60000}, -1},
      {"59,999 ms is still taken", {59999}, 59999},
      {"ignored echoes keep the value", {40, -1, 60000}, 40},
  };
  link_set_clock(fake_clock);
  for (const rtt_case& c : CASES) {
    SCOPED_TRACE(c.name);
    scripted_hub h;
    ASSERT_EQ(connect_scripted(h, 0), 0);
    EXPECT_EQ(link_ping_ms(), -1);
    for (const s64 age : c.echo_ages) {
      u8 t[8];
      const u64 stamp = static_cast<u64>(static_cast<s64>(s_now.load()) - age);
      put_le_u32(t, static_cast<u32>(stamp));
      put_le_u32(t + 4, static_cast<u32>(stamp >> 32));
      ASSERT_TRUE(h.send(RELAY_PONG, t, 8));
    }
    ASSERT_TRUE(h.barrier());
    EXPECT_EQ(link_ping_ms(), c.want);
    link_disconnect();
    EXPECT_EQ(link_ping_ms(), -1);
  }
}

TEST_F(LinkTest, KeepAlivePingCarriesTheTick) {
  link_set_clock(fake_clock);
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  // The receive thread notes its start time when it starts, which may be after a first step
  // of the clock: step it until a ping comes.
  test_frame f;
  bool pinged = false;
  u64 stepped_to = 0;
  for (int i = 0; i < 20 && !pinged; ++i) {
    stepped_to = s_now += 2001;  // just over the interval
    pinged = h.recv(&f, 400) && f.type == RELAY_PING;
  }
  ASSERT_TRUE(pinged);
  ASSERT_EQ(f.payload.size(), 8u);
  const u64 t = static_cast<u64>(le_u32(f.payload.data())) | (static_cast<u64>(le_u32(f.payload.data() + 4)) << 32);
  EXPECT_GT(t, 100000u);  // a stepped time, not the host's
  EXPECT_LE(t, stepped_to);
}

std::vector<u8> member_record(u8 flag, u8 last, const std::string& nick) {
  std::vector<u8> p(MEMBER_RECORD_BYTES, 0);
  p[0] = flag;
  const mac_t m = mac(last);
  std::memcpy(p.data() + 1, m.b, 6);
  std::memcpy(p.data() + 7, nick.data(), std::min<std::size_t>(nick.size(), NICKNAME_BYTES));
  return p;
}

TEST_F(LinkTest, MemberListUpdatesAndCopiesOut) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  for (u8 last = 0x10; last <= 0x12; ++last) ASSERT_TRUE(h.send(RELAY_MEMBER, member_record(1, last, "m")));
  ASSERT_TRUE(h.send(RELAY_MEMBER, member_record(0, 0x10, "")));  // the first leaves: the last moves up
  ASSERT_TRUE(h.send(RELAY_MEMBER, member_record(1, 0x11, std::string(128, 'x'))));  // a rename, unterminated
  ASSERT_TRUE(h.barrier());
  link_member m[3];
  std::memset(&m[1], 0xCD, sizeof m[1]);
  ASSERT_EQ(link_members(m, 1), 1);  // at most the capacity
  EXPECT_EQ(m[1].mac[0], 0xCD);
  ASSERT_EQ(link_members(m, 3), 2);
  EXPECT_EQ(m[0].mac[5], 0x12);
  EXPECT_EQ(m[1].mac[5], 0x11);
  EXPECT_EQ(std::strlen(m[1].nickname), 127u);
  // 17 members: the 17th is not recorded.
  for (u8 last = 0x20; last < 0x20 + 16; ++last) ASSERT_TRUE(h.send(RELAY_MEMBER, member_record(1, last, "n")));
  ASSERT_TRUE(h.barrier());
  EXPECT_EQ(member_count(), LINK_MAX_MEMBERS);
}

TEST_F(LinkTest, SendLimitsAndTheWantedRateAfterAJoin) {
  EXPECT_EQ(link_chat_send("offline"), -1);
  EXPECT_EQ(link_send(RELAY_PING, "12345678", 8), -1);
  link_set_fps(45);  // chosen before the join: told to the hub after it
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  test_frame f;
  ASSERT_TRUE(h.recv_type(RELAY_FPS_WANTED, &f));
  ASSERT_EQ(f.payload.size(), 1u);
  EXPECT_EQ(f.payload[0], 30);
  std::vector<u8> big(RELAY_PAYLOAD_MAX, 0x11);
  EXPECT_EQ(link_send(RELAY_PDP, big.data(), big.size()), 0);  // the largest frame, built on the heap
  ASSERT_TRUE(h.recv_type(RELAY_PDP, &f));
  EXPECT_EQ(f.payload.size(), RELAY_PAYLOAD_MAX);
  big.push_back(0);
  EXPECT_EQ(link_send(RELAY_PDP, big.data(), big.size()), -1);
  link_set_fps(60);
  ASSERT_TRUE(h.recv_type(RELAY_FPS_WANTED, &f));
  ASSERT_EQ(f.payload.size(), 1u);  // one rate byte while connected too
  EXPECT_EQ(f.payload[0], 60);
}

// The wait for the hello's answer is on the link's clock: the connect gives up once that clock
// is the time-out past the hello, and not a moment before.
TEST_F(LinkTest, AHubThatNeverAnswersTheHelloTimesOut) {
  link_set_clock(fake_clock);
  scripted_hub h;
  std::atomic<int> r{-100};
  const u64 start = s_now.load();
  std::thread t([&] { r = link_connect("127.0.0.1", h.port(), 0, "SK-TEST", OWN.b, "me", ""); });
  test_frame f;
  const bool heard = h.accept() && h.recv(&f);  // the hello, never answered
  if (heard) {
    s_now = start + LINK_HELLO_TIMEOUT_MS - 1;
    platform::sleep_ms(300);  // several of the link's waits: had it given up early, it has by now
    EXPECT_EQ(r.load(), -100);
  }
  s_now = start + LINK_HELLO_TIMEOUT_MS;
  t.join();
  EXPECT_TRUE(heard);
  EXPECT_EQ(f.type, RELAY_HELLO);
  EXPECT_EQ(r.load(), -1);
  EXPECT_EQ(link_connected(), 0);
}

// A hub that reads nothing more: sends never wait for it, what its socket does not take waits in
// the link, and the connection ends once those bytes have waited the send time-out with none
// taken, or at once when more wait than the link holds for a hub.
TEST_F(LinkTest, AHubThatStopsReadingEndsTheLinkAfterTheSendTimeOut) {
  constexpr int HELD = static_cast<int>(LINK_OUT_MAX_BYTES / (RELAY_FRAME_HEADER + RELAY_PAYLOAD_MAX));  // 117
  struct Case {
    const char* what;
    int frames;                 // the largest frames offered, up to the first refused
    int least_sent, most_sent;  // taken: the kernel's buffers hold less than one more
    u64 at_least_ms, below_ms;  // when the loss comes, from the first send
  };
  const Case CASES[] = {
      {"bytes wait", 16, 16, 16, LINK_SEND_TIMEOUT_MS, 4 * WAIT_MS},
      {"more than the link holds", HELD + 10, HELD, HELD + 1, 0, LINK_SEND_TIMEOUT_MS},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    clear_log();
    scripted_hub h;
    ASSERT_EQ(connect_scripted(h, 0), 0);
    // Small kernel buffers at both ends: a few frames fill them.
    platform::sock_set_buffer_sizes(h.conn(), 0, 4096);
    platform::sock_set_buffer_sizes(link_state_get().sock, 4096, 0);
    std::vector<u8> big(RELAY_PAYLOAD_MAX, 0x22);
    const u64 start = platform::tick_ms();
    u64 longest = 0;
    int sent = 0;
    int r = 0;
    for (; sent < c.frames && r == 0; sent += r == 0) {
      const u64 t = platform::tick_ms();
      r = link_send(RELAY_PDP, big.data(), big.size());
      longest = std::max(longest, platform::tick_ms() - t);
    }
    EXPECT_EQ(r, sent < c.frames ? -1 : 0);
    EXPECT_GE(sent, c.least_sent);
    EXPECT_LE(sent, c.most_sent);
    EXPECT_LT(longest, static_cast<u64>(LINK_SEND_TIMEOUT_MS) / 2);  // none waited for the hub
    ASSERT_TRUE(wait_until([] { return link_connected() == 0; }, 4 * WAIT_MS));
    const u64 lost_after = platform::tick_ms() - start;
    EXPECT_GE(lost_after, c.at_least_ms);
    EXPECT_LT(lost_after, c.below_ms);
    EXPECT_EQ(log_count("net: lost the connection to the hub"), 1);
    // The hub sees the connection end after what its buffers hold (bounded: at most 16 frames).
    u8 sink[65536];
    int got = 1;
    const platform::socket_handle hub_end = h.conn();
    for (int reads = 0; got > 0 && reads < 1000; ++reads) {
      unsigned char readable = 0;
      if (platform::sock_wait_readable(&hub_end, 1, &readable, WAIT_MS) <= 0) break;
      got = platform::sock_recv(hub_end, sink, sizeof sink);
    }
    EXPECT_EQ(got, 0);
    link_disconnect();
  }
}

// A hub that stops reading for a while and then reads again gets every frame whole and in order
// from what waited in the link; the link stays while the hub takes some within each send
// time-out, however long the wait is in all, and sends go on as before once it is drained.
TEST_F(LinkTest, AHubThatReadsAgainGetsEveryFrameInOrder) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  // A small send buffer on the link's end only: the hub's, shrunk, would read at the pace of the
  // kernel's delayed acknowledgements once it reads again.
  platform::sock_set_buffer_sizes(link_state_get().sock, 4096, 0);
  constexpr int FRAMES = 24;  // 1.7 MB: far more than the kernel's buffers hold unread
  std::vector<u8> big(RELAY_PAYLOAD_MAX);
  for (int i = 0; i < FRAMES; ++i) {
    std::fill(big.begin(), big.end(), static_cast<u8>(i + 1));
    ASSERT_EQ(link_send(RELAY_PDP, big.data(), big.size()), 0);
  }
  int next = 0;  // frames i + 1 fill their payload with i + 1
  auto take = [&](std::size_t size) {
    test_frame f;
    while (h.recv(&f) && f.type != RELAY_PDP) {  // pings, the wanted rate
    }
    const bool whole = f.type == RELAY_PDP && f.payload.size() == size &&
                       std::all_of(f.payload.begin(), f.payload.end(), [&](u8 b) { return b == next + 1; });
    ++next;
    return whole;
  };
  // Two pauses of 3 s with a frame taken between: the wait outlasts the send time-out, a pause
  // does not.
  platform::sleep_ms(3000);
  EXPECT_TRUE(take(RELAY_PAYLOAD_MAX));
  platform::sleep_ms(3000);
  while (next < FRAMES) ASSERT_TRUE(take(RELAY_PAYLOAD_MAX)) << next;
  EXPECT_EQ(link_connected(), 1);
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 0);
  big.assign(3, static_cast<u8>(FRAMES + 1));
  ASSERT_EQ(link_send(RELAY_PDP, big.data(), big.size()), 0);
  EXPECT_TRUE(take(3));
}

TEST_F(LinkTest, BrokenLengthDropsTheBufferAndKeepsTheConnection) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  const u8 broken[9] = {0x01, 0x18, 0x01, 0x00, RELAY_CHAT, 1, 2, 3, 4};  // L = 71,681
  ASSERT_TRUE(h.send_raw(broken, sizeof broken));
  platform::sleep_ms(300);  // the link has read and dropped it
  ASSERT_TRUE(h.barrier());
  EXPECT_EQ(link_connected(), 1);
}

TEST_F(LinkTest, ChatRingEventRingAndTextCut) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  // 250 bytes whose bytes 199 to 201 form one 3-byte character: the first 199 bytes go.
  std::string text(199, 'a');
  text += "\xE2\x82\xAC";
  text += std::string(48, 'b');
  ASSERT_EQ(text.size(), 250u);
  ASSERT_EQ(link_chat_send(text.c_str()), 0);
  EXPECT_EQ(link_chat_send(""), 0);  // sends nothing
  test_frame f;
  ASSERT_TRUE(h.recv_type(RELAY_CHAT, &f));
  EXPECT_EQ(f.payload.size(), 199u);
  // The cut steps back over every continuation byte, whatever its low bits (0xA9 of an e-acute
  // at bytes 199 and 200), and a text that is all continuation bytes past its first goes not at all.
  text = std::string(199, 'a') + "\xC3\xA9" + std::string(49, 'b');
  ASSERT_EQ(link_chat_send(text.c_str()), 0);
  ASSERT_TRUE(h.recv_type(RELAY_CHAT, &f));
  EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()), std::string(199, 'a'));
  text = "\xF0" + std::string(250, '\x80');
  EXPECT_EQ(link_chat_send(text.c_str()), 0);
  EXPECT_EQ(link_chat_send(nullptr), 0);
  ASSERT_TRUE(link_chat_send("end") == 0 && h.recv_type(RELAY_CHAT, &f));
  EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()), "end");  // nothing went before it
  // 33 lines: the oldest is dropped. A scan result after them shows when all were handled.
  std::vector<u8> burst;
  for (int i = 0; i < 33; ++i) {
    const std::string t = std::to_string(i);
    std::vector<u8> p(134 + t.size(), 0);
    p[6] = 'n';
    std::memcpy(p.data() + 134, t.data(), t.size());
    relay_frame_append(burst, RELAY_CHAT, p.data(), p.size());
  }
  const u8 none[4] = {};
  relay_frame_append(burst, RELAY_SCAN_RESULT, none, 4);
  ASSERT_TRUE(h.send_raw(burst.data(), burst.size()));
  ASSERT_TRUE(wait_until([] { return !take_events().empty(); }));
  const auto lines = take_chat();
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines.front().second, "n|1");
  EXPECT_EQ(lines.back().second, "n|32");
  // 33 events: the last is lost.
  burst.clear();
  for (int i = 0; i < 33; ++i) relay_frame_append(burst, RELAY_SCAN_RESULT, none, 4);
  ASSERT_TRUE(h.send_raw(burst.data(), burst.size()));
  ASSERT_TRUE(h.barrier());
  EXPECT_EQ(take_events().size(), 32u);
}

}  // namespace
