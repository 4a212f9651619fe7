// The parts of socket.h that the POSIX and Win32 backends share.
#include "host/platform/socket.h"

#include "host/platform/socket_internal.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace platform {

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

}  // namespace platform
