// Test relay client over loopback.
#include "host/net/hub_test_client.h"

#include <cstring>

// Drives one relay connection from the client side and builds the payloads sent over it. connect
// or adopt installs a socket and clears the read state. After that, recv moves bytes from the
// socket into reader_ and cuts frames out of it, and recv_type, closed_by_peer and drain are loops
// over recv, so each consumes the frames it passes. peer_closed_ tells them whether a failed read
// meant the connection ended.
hub_test_client::~hub_test_client() { close(); }

bool hub_test_client::connect(u16 port, int recv_buffer) {
  close();
  sock_ = platform::tcp_connect("127.0.0.1", port, 2000, recv_buffer);
  // Bytes left from an earlier connection would otherwise be parsed as the start of the new
  // stream.
  reader_.reset();
  peer_closed_ = false;
  return connected();
}

bool hub_test_client::adopt(platform::socket_handle s) {
  close();
  sock_ = s;
  reader_.reset();
  peer_closed_ = false;
  return connected();
}

void hub_test_client::close() {
  platform::sock_close(sock_);
  sock_ = platform::INVALID_SOCKET_HANDLE;
}

bool hub_test_client::send_raw(const void* data, std::size_t len) {
  return connected() && platform::sock_send_all(sock_, data, len) == 0;
}

bool hub_test_client::send(u8 type, const void* payload, std::size_t len) {
  std::vector<u8> f;
  if (!relay_frame_append(f, type, payload, len)) return false;
  return send_raw(f.data(), f.size());
}

bool hub_test_client::recv(test_frame* f, int timeout_ms) {
  const u64 deadline = platform::tick_ms() + static_cast<u64>(timeout_ms);
  for (;;) {
    relay_frame_view v;
    // Buffered frames are tried before the closed and deadline checks, so frames received ahead of
    // a close are still delivered, even with a time-out of 0.
    const auto st = reader_.next(&v);
    if (st == relay_frame_reader::status::frame) {
      f->type = v.type;
      f->payload.assign(v.payload, v.payload + v.len);
      return true;
    }
    if (st == relay_frame_reader::status::broken || peer_closed_ || !connected()) return false;
    const u64 now = platform::tick_ms();
    if (now >= deadline) return false;
    platform::sock_wait_entry e;
    e.socket = sock_;
    if (platform::sock_wait(&e, 1, static_cast<int>(deadline - now)) <= 0) continue;
    std::size_t space = 0;
    u8* dst = reader_.write_space(&space);
    if (!dst) return false;
    const int n = platform::sock_recv(sock_, dst, space, true);
    if (n == platform::SOCK_WOULD_BLOCK) continue;
    if (n <= 0) {
      // An orderly end (0) and a receive error both land here; the next pass finds no whole frame
      // and returns false.
      peer_closed_ = true;
      continue;
    }
    reader_.commit(static_cast<std::size_t>(n));
  }
}

bool hub_test_client::recv_type(u8 type, test_frame* f, int timeout_ms) {
  // One deadline covers all skipped frames: with 2000 ms, an unwanted frame after 500 leaves 1500.
  const u64 deadline = platform::tick_ms() + static_cast<u64>(timeout_ms);
  for (;;) {
    const u64 now = platform::tick_ms();
    if (now >= deadline) return false;
    if (!recv(f, static_cast<int>(deadline - now))) return false;
    if (f->type == type) return true;
  }
}

bool hub_test_client::closed_by_peer(int timeout_ms) {
  const u64 deadline = platform::tick_ms() + static_cast<u64>(timeout_ms);
  test_frame f;
  while (!peer_closed_) {
    const u64 now = platform::tick_ms();
    if (now >= deadline) return false;
    // A false recv is ambiguous; only peer_closed_ separates a close from a time-out or broken
    // stream.
    if (!recv(&f, static_cast<int>(deadline - now)) && !peer_closed_) return false;
  }
  return true;
}

std::vector<test_frame> hub_test_client::drain(int timeout_ms) {
  std::vector<test_frame> out;
  const u64 deadline = platform::tick_ms() + static_cast<u64>(timeout_ms);
  test_frame f;
  for (;;) {
    const u64 now = platform::tick_ms();
    if (now >= deadline || !recv(&f, static_cast<int>(deadline - now))) break;
    out.push_back(f);
  }
  return out;
}

std::vector<u8> make_hello(bool create, const char* code, const u8 mac[6], const char* nickname,
                           const char* passcode, std::size_t len) {
  std::vector<u8> p(HELLO_BYTES, 0);
  relay_hello_write(p.data(), create, code, mac, nickname, passcode);
  // The full hello is written first, then cut or zero-padded, so a `len` of 100 keeps its first
  // 100 bytes.
  p.resize(len, 0);
  return p;
}

int hello(hub_test_client& c, bool create, const char* code, const u8 mac[6], const char* nick,
          const char* passcode, char* code_out) {
  if (!c.send(RELAY_HELLO, make_hello(create, code, mac, nick, passcode))) return -100;
  test_frame f;
  if (!c.recv_type(RELAY_HELLO_REPLY, &f, 2000) || f.payload.size() < HELLO_REPLY_BYTES) return -100;
  // Copies 8 raw bytes whatever the result code, so `code_out` needs room for 8.
  if (code_out) std::memcpy(code_out, f.payload.data() + 4, 8);
  return static_cast<int>(le_u32(f.payload.data()));
}

std::vector<u8> traffic(const u8 src[6], u16 sport, const u8 dst[6], u16 dport, std::size_t data_len,
                        u8 fill) {
  // `fill` also covers the header area until traffic_header_write overwrites it; the data starts
  // at TRAFFIC_HEADER_BYTES.
  std::vector<u8> p(TRAFFIC_HEADER_BYTES + data_len, fill);
  traffic_header h{};
  std::memcpy(h.src_mac, src, 6);
  h.src_port = sport;
  std::memcpy(h.dst_mac, dst, 6);
  h.dst_port = dport;
  traffic_header_write(p.data(), h);
  return p;
}
