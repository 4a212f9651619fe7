// HTTP requests against a raw loopback server that answers each connection with bytes of the
// test's choosing: what is sent (verb, path, agent, content type, body), and what counts as an
// answer (a status line and the whole body) or as none (no status line, a close, a stall, a cut-
// short body, a scheme other than http).
#include "host/platform/http.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/platform/socket.h"
#include "host/platform/time.h"

namespace {

// One connection's script: the bytes sent after the request arrived, then a silence before
// the close.
struct reply {
  std::string bytes;
  int stall_ms = 0;
  int trickle_ms = 0;                // the gap before each of the pieces
  std::vector<std::string> pieces{};  // sent after the bytes
};

// Serves one connection per reply, in order, on 127.0.0.1; keeps each request's text.
class raw_server {
 public:
  explicit raw_server(std::vector<reply> replies) : replies_(std::move(replies)) {
    listener_ = platform::tcp_listen(&port_, platform::IPV4_LOOPBACK);
    if (listener_ != platform::INVALID_SOCKET_HANDLE) thread_ = std::thread([this] { run(); });
  }
  ~raw_server() {
    if (thread_.joinable()) thread_.join();
    if (listener_ != platform::INVALID_SOCKET_HANDLE) platform::sock_close(listener_);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  const std::vector<std::string>& requests() {
    if (thread_.joinable()) thread_.join();
    return requests_;
  }

 private:
  void run() {
    for (const reply& r : replies_) {
      platform::sock_wait_entry e;
      e.socket = listener_;
      if (platform::sock_wait(&e, 1, 5000) <= 0) return;
      const platform::socket_handle c = platform::tcp_accept(listener_, nullptr, 0);
      if (c == platform::INVALID_SOCKET_HANDLE) return;
      requests_.push_back(read_request(c));
      if (!r.bytes.empty()) platform::sock_send_all(c, r.bytes.data(), r.bytes.size());
      for (const std::string& piece : r.pieces) {
        platform::sleep_us(static_cast<std::uint64_t>(r.trickle_ms) * 1000);
        platform::sock_send_all(c, piece.data(), piece.size());
      }
      if (r.stall_ms) wait_for_hang_up(c, r.stall_ms);
      platform::sock_close(c);
    }
  }
  // A silence of `ms`, cut short when the client hangs up (it sends nothing after its request).
  static void wait_for_hang_up(platform::socket_handle c, int ms) {
    const std::uint64_t deadline = platform::monotonic_us() + static_cast<std::uint64_t>(ms) * 1000;
    while (platform::monotonic_us() < deadline) {
      platform::sock_wait_entry e;
      e.socket = c;
      const int ready = platform::sock_wait(&e, 1, 100);
      if (ready < 0) return;
      if (ready == 0) continue;
      char buf[256];
      if (platform::sock_recv(c, buf, sizeof buf) <= 0) return;
    }
  }
  // The head and as much body as its Content-Length names, within 5 s.
  static std::string read_request(platform::socket_handle c) {
    std::string text;
    const std::uint64_t deadline = platform::monotonic_us() + 5000000;
    while (platform::monotonic_us() < deadline) {
      const std::size_t head = text.find("\r\n\r\n");
      if (head != std::string::npos) {
        const std::size_t at = text.find("Content-Length: ");
        const std::size_t length = at == std::string::npos ? 0 : std::stoul(text.substr(at + 16));
        if (text.size() >= head + 4 + length) return text;
      }
      platform::sock_wait_entry e;
      e.socket = c;
      if (platform::sock_wait(&e, 1, 100) <= 0) continue;
      char buf[4096];
      const int n = platform::sock_recv(c, buf, sizeof buf);
      if (n <= 0) return text;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
  }

  std::vector<reply> replies_;
  std::vector<std::string> requests_;
  platform::socket_handle listener_ = platform::INVALID_SOCKET_HANDLE;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

platform::http_timeouts short_timeouts() {
  platform::http_timeouts t;
  t.resolve_ms = t.connect_ms = t.send_ms = 2000;
  t.receive_ms = 500;
  return t;
}

// A GET with the short time-outs.
platform::http_response get(const std::string& url) {
  platform::http_request r;
  r.url = url;
  r.timeouts = short_timeouts();
  return platform::http_perform(r);
}

const std::string OK_HELLO = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

TEST(Http, SendsTheVerbAgentTypeAndBody) {
  struct Case {
    const char* name;
    bool post;
    const char* content_type;  // null: none given
    const char* expected_head;
  };
  const Case CASES[] = {
      {"get", false, nullptr, "GET /path?x=1 HTTP/1.1\r\n"},
      {"post", true, nullptr, "POST /path?x=1 HTTP/1.1\r\n"},
      {"typed post", true, "text/plain", "POST /path?x=1 HTTP/1.1\r\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    raw_server server({{OK_HELLO}});
    platform::http_request r;
    r.url = server.url("/path?x=1");
    r.user_agent = "Tester/1.0 (Linux) lib/2";
    r.timeouts = short_timeouts();
    if (c.post) r.post_data = std::string("r=login&u=a\0b", 13);  // bytes as they are, a zero included
    if (c.content_type) r.content_type = std::string(c.content_type);
    const platform::http_response answer = platform::http_perform(r);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello");
    EXPECT_EQ(answer.error, "");
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string& sent = server.requests()[0];
    EXPECT_EQ(sent.rfind(c.expected_head, 0), 0u) << sent;
    EXPECT_NE(sent.find("\r\nUser-Agent: Tester/1.0 (Linux) lib/2\r\n"), std::string::npos) << sent;
    if (c.post) {
      const std::string type = c.content_type ? c.content_type : "application/x-www-form-urlencoded";
      EXPECT_NE(sent.find("\r\nContent-Type: " + type + "\r\n"), std::string::npos) << sent;
      EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), std::string("r=login&u=a\0b", 13));
    } else {
      EXPECT_EQ(sent.find("Content-Type"), std::string::npos) << sent;
    }
  }
}

// Only a status line and a whole body make an answer; a stall ends after the receive time-out
// (500 ms here), not after the server's 60 s of silence (which it cuts short when the client
// hangs up) nor after the whole transfer's 30.5 s.
TEST(Http, AnAnswerNeedsAStatusLineAndTheWholeBody) {
  struct Case {
    const char* name;
    reply answer;
    int status;
    const char* body;
  };
  const Case CASES[] = {
      {"not found keeps its body", {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngone"}, 404, "gone"},
      {"no status line", {"garbage without a status\r\n\r\n{}"}, 0, ""},
      {"closed at once", {""}, 0, ""},
      {"body cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nhello"}, 0, ""},
      {"silent", {"", 60000}, 0, ""},
      {"stalls mid-body", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", 60000}, 0, ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    raw_server server({c.answer});
    platform::http_request r;
    r.url = server.url("/x");
    r.timeouts.resolve_ms = r.timeouts.connect_ms = r.timeouts.send_ms = 10000;
    r.timeouts.receive_ms = 500;
    const std::uint64_t t0 = platform::monotonic_us();
    const platform::http_response answer = platform::http_perform(r);
    const std::uint64_t took = platform::monotonic_us() - t0;
    // The silence is watched at the HTTP library's pace (about once a second), and a loaded
    // machine adds its delays: 10 s is far below both other ends.
    EXPECT_LT(took, 10000000u);
    if (c.answer.stall_ms) {
      EXPECT_GE(took, 500000u);
    }
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.body, c.body);
    EXPECT_EQ(answer.error.empty(), c.status != 0);
  }
}

// The receive time-out is for silence, not for the whole answer: one that keeps arriving (header
// lines and then body bytes 150 ms apart, 1.5 s in all) is read whole.
TEST(Http, ASlowAnswerThatKeepsComingIsRead) {
  reply slow_reply;
  slow_reply.trickle_ms = 150;
  slow_reply.pieces = {"HTTP/1.1 200 OK\r\n", "Content-Length: 6\r\n", "Connection: close\r\n", "\r\n"};
  for (const char* b : {"s", "l", "o", "w", "l", "y"}) slow_reply.pieces.push_back(b);
  raw_server slow({slow_reply});
  const std::uint64_t t0 = platform::monotonic_us();
  const platform::http_response answer = get(slow.url("/slow"));
  EXPECT_GT(platform::monotonic_us() - t0, 1000000u);  // it did take longer than the time-out
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "slowly");
}

TEST(Http, FollowsRedirectsOnlyToHttp) {
  {
    raw_server server({{"HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"}, {OK_HELLO}});
    const platform::http_response answer = get(server.url("/first"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].rfind("GET /next ", 0), 0u);
  }
  {
    raw_server server({{"HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"}});
    const platform::http_response answer = get(server.url("/first"));
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.body, "");
  }
  const platform::http_response answer = get("file:///etc/hostname");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.body, "");
  EXPECT_NE(answer.error, "");
}

}  // namespace
