// A relay client for the hub's tests and benchmarks: a loopback TCP connection with blocking
// frame reads bounded by a time-out. One thread per client.
#pragma once

#include <string>
#include <vector>

#include "host/net/relay_frame.h"
#include "host/platform/socket.h"

struct test_frame {
  u8 type = 0;
  std::vector<u8> payload;
};

class hub_test_client {
 public:
  hub_test_client() = default;
  ~hub_test_client();
  hub_test_client(const hub_test_client&) = delete;
  hub_test_client& operator=(const hub_test_client&) = delete;

  // `recv_buffer` > 0 sets a small kernel receive buffer before connecting (slow readers).
  bool connect(u16 port, int recv_buffer = 0);
  // Takes over a connected socket (one from another source address, say); false for none.
  bool adopt(platform::socket_handle s);
  void close();
  bool connected() const { return sock_ != platform::INVALID_SOCKET_HANDLE; }
  platform::socket_handle socket() const { return sock_; }

  bool send_raw(const void* data, std::size_t len);
  bool send(u8 type, const void* payload, std::size_t len);
  bool send(u8 type, const std::vector<u8>& payload) { return send(type, payload.data(), payload.size()); }

  // The next frame within `timeout_ms`; false on time-out, close or a broken stream.
  bool recv(test_frame* f, int timeout_ms);
  // The next frame of `type`, skipping others; false when none arrives in time.
  bool recv_type(u8 type, test_frame* f, int timeout_ms);
  // True when the hub closed the connection within `timeout_ms` (frames before are skipped).
  bool closed_by_peer(int timeout_ms);
  // Frames that arrive within `timeout_ms` (all of them, for "nothing more" checks).
  std::vector<test_frame> drain(int timeout_ms);

 private:
  platform::socket_handle sock_ = platform::INVALID_SOCKET_HANDLE;
  relay_frame_reader reader_;
  bool peer_closed_ = false;
};

// A relay_hello payload (155 bytes, or `len` bytes of it).
std::vector<u8> make_hello(bool create, const char* code, const u8 mac[6], const char* nickname,
                           const char* passcode, std::size_t len = HELLO_BYTES);
// Sends the hello and reads the type 2 reply: the result code, or -100 when none came. The
// room code of a success lands in `code_out` when given.
int hello(hub_test_client& c, bool create, const char* code, const u8 mac[6], const char* nick,
          const char* passcode = "", char* code_out = nullptr);
std::vector<u8> traffic(const u8 src[6], u16 sport, const u8 dst[6], u16 dport, std::size_t data_len,
                        u8 fill = 0x5A);
