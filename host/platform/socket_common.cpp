// The parts of socket.h that the POSIX and Win32 backends share: addresses and their text, the
// broadcast address, waits over sock_wait, random bytes with their stand-in, and the clock.
#include "host/platform/socket.h"

#include "host/platform/socket_internal.h"

#include "host/platform/time.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace platform {

namespace {

std::atomic<std::uint32_t> s_broadcast_address{IPV4_BROADCAST};
thread_local std::string s_failure;

// Fills `len` bytes from a xorshift generator seeded by the clocks and `salt`'s address: the
// random source's stand-in when the system's fails.
void fill_pseudo_random(unsigned char* p, std::size_t len, const void* salt) {
  std::uint64_t x = tick_ms() ^ (static_cast<std::uint64_t>(std::time(nullptr)) << 20) ^
                    reinterpret_cast<std::uintptr_t>(salt);
  if (x == 0) x = 0x9E3779B97F4A7C15ull;  // xorshift never leaves zero
  for (std::size_t i = 0; i < len; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    p[i] = static_cast<unsigned char>(x);
  }
}

}  // namespace

const char* sock_last_failure() { return s_failure.c_str(); }
void sock_note_failure(const char* words) { s_failure = words ? words : ""; }

sockaddr_in make_addr(std::uint32_t address, std::uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr.s_addr = htonl(address);
  return sa;
}

addrinfo* resolve_ipv4_stream(const char* host, std::uint16_t port) {
  if (host == nullptr) return nullptr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  char service[8];
  std::snprintf(service, sizeof service, "%u", static_cast<unsigned>(port));
  addrinfo* list = nullptr;
  if (getaddrinfo(host, service, &hints, &list) != 0 || list == nullptr) {
    if (list) freeaddrinfo(list);
    return nullptr;
  }
  return list;
}

void set_udp_broadcast_address(std::uint32_t address) { s_broadcast_address = address; }
std::uint32_t udp_broadcast_address() { return s_broadcast_address; }

void udp_broadcast(socket_handle s, std::uint16_t port, const void* data, std::size_t len) {
  udp_send_to(s, s_broadcast_address, port, data, len);
}

void random_bytes(void* buf, std::size_t len) {
  auto* p = static_cast<unsigned char*>(buf);
  const std::size_t got = system_random_bytes(p, len);
  if (got < len) fill_pseudo_random(p + got, len - got, buf);
}

std::uint64_t tick_ms() { return monotonic_us() / 1000; }

void sleep_ms(int ms) {
  if (ms > 0) sleep_us(static_cast<std::uint64_t>(ms) * 1000);
}

bool ipv4_parse(const char* text, std::uint32_t* address) {
  in_addr a{};
  if (text == nullptr || inet_pton(AF_INET, text, &a) != 1) return false;
  if (address) *address = ntohl(a.s_addr);
  return true;
}

int sock_wait_readable(const socket_handle* sockets, std::size_t count, unsigned char* flags,
                       int timeout_ms) {
  std::vector<sock_wait_entry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    entries[i].socket = sockets[i];
    // A socket listed twice counts once, as the first listing.
    for (std::size_t j = 0; j < i; ++j)
      if (sockets[j] == sockets[i]) entries[i].socket = INVALID_SOCKET_HANDLE;
  }
  const int n = sock_wait(entries.data(), count, timeout_ms);
  for (std::size_t i = 0; i < count; ++i) flags[i] = n > 0 && entries[i].readable ? 1 : 0;
  return n;
}

void ipv4_text(std::uint32_t address, char* buf, std::size_t size) {
  if (size == 0) return;
  std::snprintf(buf, size, "%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                (address >> 8) & 0xFF, address & 0xFF);
}

}  // namespace platform
