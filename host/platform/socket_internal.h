// Internal to host/platform: what the socket backends share with socket_common.cpp, over the
// system's own socket headers (Winsock 2 on Windows, the BSD sockets elsewhere).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace platform {

// An IPv4 address and port in the system's form.
sockaddr_in make_addr(std::uint32_t address, std::uint16_t port);
// The IPv4 stream addresses of `host` (a name or dotted address) at `port`, for freeaddrinfo
// when done; null when the host is null or does not resolve.
addrinfo* resolve_ipv4_stream(const char* host, std::uint16_t port);
// What sock_last_failure says on this thread: `words` ("" for a success), and the words for a
// socket error number of the system's (errno, or a Winsock code).
void sock_note_failure(const char* words);
void sock_note_error(int system_error);
// Fills `p` from the system's random source as far as it gives; the bytes it filled.
std::size_t system_random_bytes(unsigned char* p, std::size_t len);

}  // namespace platform
