// The relay link tests' fixture: the link reset around each test, an in-process hub on loopback
// with raw relay clients as the other members, and a scripted hub for exact replies. Waits are
// generous (seconds) so a loaded machine still passes. Included by the link's test files only.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/net/hub.h"
#include "host/net/hub_test_client.h"
#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"

namespace link_test {

constexpr int WAIT_MS = 5000;  // anything that must happen; far above what an idle machine needs

inline std::atomic<u64> s_now{100000};
inline u64 fake_clock() { return s_now.load(); }

inline std::mutex s_log_mutex;
inline std::vector<std::string> s_log;
inline void capture_log(const char* line) {
  std::lock_guard<std::mutex> g(s_log_mutex);
  s_log.emplace_back(line);
}
inline void clear_log() {
  std::lock_guard<std::mutex> g(s_log_mutex);
  s_log.clear();
}
inline int log_count(const char* text) {
  std::lock_guard<std::mutex> g(s_log_mutex);
  int n = 0;
  for (const auto& l : s_log) n += l == text;
  return n;
}

struct mac_t {
  u8 b[6];
};
inline mac_t mac(u8 last) { return {{0x02, 0x00, 0x00, 0x00, 0x00, last}}; }
inline const mac_t OWN = mac(0x01);

inline bool wait_until(const std::function<bool()>& done, int ms = WAIT_MS) {
  const u64 end = platform::tick_ms() + static_cast<u64>(ms);
  while (!done()) {
    if (platform::tick_ms() >= end) return false;
    platform::sleep_ms(1);
  }
  return true;
}

inline std::vector<std::pair<int, std::string>> take_chat() {
  std::vector<std::pair<int, std::string>> out;
  char nick[128], text[201];
  int kind = 0;
  while (link_chat_take(nick, sizeof nick, text, sizeof text, &kind)) out.emplace_back(kind, std::string(nick) + "|" + text);
  return out;
}

inline int member_count() {
  link_member m[LINK_MAX_MEMBERS];
  return link_members(m, LINK_MAX_MEMBERS);
}

inline std::vector<int> take_events() {
  std::vector<int> out;
  int type = 0, arg = 0;
  while (link_event_take(&type, &arg)) out.push_back(type);
  return out;
}

// The link is a process-wide singleton: every test starts and ends with it offline and empty.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link_disconnect();
    link_adhoc_attach();  // as start-up does before the program's first connection
    link_sockets_reset();
    link_set_clock(nullptr);
    link_set_log_sink(capture_log);
    take_chat();
    take_events();
    clear_log();
  }
  void TearDown() override {
    link_disconnect();
    link_sockets_reset();
    take_chat();
    take_events();
    link_set_clock(nullptr);
    link_set_log_sink(nullptr);
    if (hub_) hub_destroy(hub_);
  }

  // An in-process hub on loopback with one room.
  void start_hub() {
    hub_settings s;
    s.bind_address = platform::IPV4_LOOPBACK;
    s.poll_wait_ms = 5;
    hub_ = hub_create(0, 0, 0, s);
    ASSERT_NE(hub_, nullptr);
    ASSERT_EQ(hub_create_room(hub_, code_, "", "Host"), 0);
    ASSERT_EQ(hub_create_room(hub_, code2_, "", "Second"), 0);
    ASSERT_EQ(hub_start(hub_), 0);
  }
  int join() { return link_connect("127.0.0.1", hub_port(hub_), 0, code_, OWN.b, "me", ""); }

  std::unique_ptr<hub_test_client> member(u8 last, const char* room = nullptr) {
    auto c = std::make_unique<hub_test_client>();
    EXPECT_TRUE(c->connect(hub_port(hub_)));
    const mac_t m = mac(last);
    EXPECT_EQ(hello(*c, false, room ? room : code_, m.b, ("m" + std::to_string(last)).c_str()), 0);
    return c;
  }

  hub* hub_ = nullptr;
  char code_[8] = {};
  char code2_[8] = {};
};

// A hub played by the test: exact replies and frames, in order.
class scripted_hub {
 public:
  scripted_hub() { listener_ = platform::tcp_listen(&port_, platform::IPV4_LOOPBACK); }
  ~scripted_hub() {
    platform::sock_close(conn_);
    platform::sock_close(listener_);
  }
  u16 port() const { return port_; }
  bool accept() {
    unsigned char r = 0;
    if (platform::sock_wait_readable(&listener_, 1, &r, WAIT_MS) <= 0) return false;
    conn_ = platform::tcp_accept(listener_, nullptr, 0);
    return conn_ != platform::INVALID_SOCKET_HANDLE;
  }
  bool send(u8 type, const void* p, std::size_t len) {
    std::vector<u8> out;
    relay_frame_append(out, type, p, len);
    return send_raw(out.data(), out.size());
  }
  bool send(u8 type, const std::vector<u8>& p) { return send(type, p.data(), p.size()); }
  bool send_raw(const void* p, std::size_t len) { return platform::sock_send_all(conn_, p, len) == 0; }
  bool recv(test_frame* f, int timeout_ms = WAIT_MS) {
    const u64 end = platform::tick_ms() + static_cast<u64>(timeout_ms);
    relay_frame_view v;
    while (reader_.next(&v) != relay_frame_reader::status::frame) {
      if (platform::tick_ms() >= end) return false;
      unsigned char r = 0;
      if (platform::sock_wait_readable(&conn_, 1, &r, 100) <= 0) continue;
      std::size_t space = 0;
      u8* at = reader_.write_space(&space);
      const int n = platform::sock_recv(conn_, at, space);
      if (n <= 0) return false;
      reader_.commit(static_cast<std::size_t>(n));
    }
    f->type = v.type;
    f->payload.assign(v.payload, v.payload + v.len);
    return true;
  }
  bool recv_type(u8 type, test_frame* f) {
    for (int i = 0; i < 100; ++i) {
      if (!recv(f)) return false;
      if (f->type == type) return true;
    }
    return false;
  }
  // Reads the hello and answers `result`.
  bool answer_hello(s32 result) {
    test_frame f;
    if (!recv(&f) || f.type != RELAY_HELLO) return false;
    u8 reply[12] = {};
    put_le_u32(reply, static_cast<u32>(result));
    if (result == 0) std::memcpy(reply + 4, "SK-TEST", 8);
    return send(RELAY_HELLO_REPLY, reply, sizeof reply);
  }
  // A chat line from "sync": when the link has taken it, it has handled everything sent before.
  bool barrier() {
    std::vector<u8> p(134 + 4, 0);
    std::memcpy(p.data() + 6, "sync", 4);
    std::memcpy(p.data() + 134, "done", 4);
    if (!send(RELAY_CHAT, p.data(), p.size())) return false;
    return wait_until([] {
      for (const auto& l : take_chat())
        if (l.second == "sync|done") return true;
      return false;
    });
  }
  platform::socket_handle conn() const { return conn_; }

 private:
  platform::socket_handle listener_ = platform::INVALID_SOCKET_HANDLE;
  platform::socket_handle conn_ = platform::INVALID_SOCKET_HANDLE;
  u16 port_ = 0;
  relay_frame_reader reader_;
};

// Connects the link to the scripted hub on a helper thread (link_connect waits for the reply).
inline int connect_scripted(scripted_hub& h, s32 result, const char* code = "SK-TEST") {
  std::atomic<int> r{-100};
  std::thread t([&] { r = link_connect("127.0.0.1", h.port(), 0, code, OWN.b, "me", "1234"); });
  const bool ok = h.accept() && h.answer_hello(result);
  t.join();
  return ok ? r.load() : -100;
}

}  // namespace link_test
