// Winsock 2.2 behind socket.h. Sockets stay in blocking mode; a call that must not wait checks
// readiness first (receives) or switches the socket to non-blocking for the one call (sends),
// and a blocking call that meets "would block" meanwhile waits for readiness and tries again.
// Waits use WSAPoll. Listening sockets take their port exclusively (SO_EXCLUSIVEADDRUSE): on
// Windows SO_REUSEADDR would let another program bind the same port and take its connections.
#include "host/platform/socket.h"

#include "host/platform/socket_internal.h"
#include "host/platform/win32_internal.h"

#include <mswsock.h>
#include <windows.h>
#include <bcrypt.h>

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

SOCKET os(socket_handle s) { return static_cast<SOCKET>(static_cast<unsigned>(s)); }

// Winsock handles are kernel handles, which stay below 2^31.
socket_handle handle_of(SOCKET s) { return s == INVALID_SOCKET ? INVALID_SOCKET_HANDLE : static_cast<int>(s); }

bool started() {
  static const bool ok = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return ok;
}

void set_option(socket_handle s, int level, int name, int value) {
  setsockopt(os(s), level, name, reinterpret_cast<const char*>(&value), sizeof value);
}

bool set_blocking(socket_handle s, bool blocking) {
  u_long nonblocking = blocking ? 0 : 1;
  return ioctlsocket(os(s), FIONBIO, &nonblocking) == 0;
}

// One socket's readiness within timeout_ms (negative: without limit): 1 ready, 0 not, -1 error.
int wait_one(socket_handle s, short events, int timeout_ms) {
  WSAPOLLFD p{os(s), events, 0};
  const int n = WSAPoll(&p, 1, timeout_ms);
  return n < 0 ? -1 : n;
}

// The send time-outs sock_set_send_timeout set, which the waits of blocking sends honour.
std::mutex s_timeouts_lock;
std::unordered_map<socket_handle, int> s_send_timeouts;

// The sockets sock_shutdown ended, until they are closed.
std::unordered_set<socket_handle> s_shut;

bool is_shut(socket_handle s) {
  std::lock_guard<std::mutex> hold(s_timeouts_lock);
  return s_shut.count(s) != 0;
}

int send_timeout_of(socket_handle s) {
  std::lock_guard<std::mutex> hold(s_timeouts_lock);
  const auto it = s_send_timeouts.find(s);
  return it == s_send_timeouts.end() ? -1 : it->second;
}

}  // namespace

int net_startup() { return started() ? 0 : -1; }

void sock_note_error(int system_error) {
  switch (system_error) {
    case WSAENETUNREACH: return sock_note_failure("network unreachable");
    case WSAEHOSTUNREACH: return sock_note_failure("host unreachable");
    case WSAECONNREFUSED: return sock_note_failure("connection refused");
    case WSAEADDRNOTAVAIL: return sock_note_failure("address not available");
    case WSAEADDRINUSE: return sock_note_failure("address in use");
    case WSAETIMEDOUT: return sock_note_failure("no answer in time");
    case WSAEACCES: return sock_note_failure("not permitted");
    case 0: return sock_note_failure("the connection failed");  // no reason kept by the system
    default: return sock_note_failure(win32::error_text(static_cast<DWORD>(system_error)).c_str());
  }
}

socket_handle tcp_connect(const char* host, std::uint16_t port, int timeout_ms,
                          int recv_buffer_bytes) {
  if (!started()) {
    sock_note_failure("the sockets could not start");
    return INVALID_SOCKET_HANDLE;
  }
  addrinfo* list = resolve_ipv4_stream(host, port);
  if (list == nullptr) {
    sock_note_failure("the name could not be resolved");
    return INVALID_SOCKET_HANDLE;
  }
  const SOCKET raw = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (raw == INVALID_SOCKET) {
    sock_note_error(WSAGetLastError());
    freeaddrinfo(list);
    return INVALID_SOCKET_HANDLE;
  }
  const socket_handle s = handle_of(raw);
  if (recv_buffer_bytes > 0) set_option(s, SOL_SOCKET, SO_RCVBUF, recv_buffer_bytes);
  set_blocking(s, false);
  const int rc = connect(raw, list->ai_addr, static_cast<int>(list->ai_addrlen));
  freeaddrinfo(list);
  if (rc != 0) {
    if (const int error = WSAGetLastError(); error != WSAEWOULDBLOCK) {
      sock_note_error(error);
      closesocket(raw);
      return INVALID_SOCKET_HANDLE;
    }
    // A refused connect shows in the exception set, a finished one in the write set.
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(raw, &writable);
    FD_SET(raw, &failed);
    const int ms = timeout_ms < 0 ? 0 : timeout_ms;
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    const int n = select(0, nullptr, &writable, &failed, &tv);
    int err = 0;
    int len = sizeof err;
    // A refused connect's reason is the socket's own error, in the exception set or not.
    const bool read = n > 0 && getsockopt(raw, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) == 0;
    if (n <= 0 || FD_ISSET(raw, &failed) || !read || err != 0) {
      if (n == 0) sock_note_failure("no answer in time");
      else sock_note_error(err != 0 ? err : WSAGetLastError());
      closesocket(raw);
      return INVALID_SOCKET_HANDLE;
    }
  }
  set_blocking(s, true);
  set_option(s, IPPROTO_TCP, TCP_NODELAY, 1);
  sock_note_failure("");
  return s;
}

socket_handle tcp_listen(std::uint16_t* port, std::uint32_t bind_address, int backlog) {
  if (!started()) {
    sock_note_failure("the sockets could not start");
    return INVALID_SOCKET_HANDLE;
  }
  const SOCKET raw = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (raw == INVALID_SOCKET) {
    sock_note_error(WSAGetLastError());
    return INVALID_SOCKET_HANDLE;
  }
  const socket_handle s = handle_of(raw);
  set_option(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1);
  // Non-blocking, so tcp_accept returns at once when the wait's connection is already gone.
  set_blocking(s, false);
  const sockaddr_in sa = make_addr(bind_address, port ? *port : 0);
  if (bind(raw, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || listen(raw, backlog) != 0) {
    sock_note_error(WSAGetLastError());
    closesocket(raw);
    return INVALID_SOCKET_HANDLE;
  }
  if (port) *port = sock_local_port(s);
  sock_note_failure("");
  return s;
}

socket_handle tcp_accept(socket_handle listener, char* addr_text, std::size_t addr_size) {
  sockaddr_in sa{};
  int len = sizeof sa;
  const SOCKET raw = accept(os(listener), reinterpret_cast<sockaddr*>(&sa), &len);
  if (raw == INVALID_SOCKET) return INVALID_SOCKET_HANDLE;
  const socket_handle s = handle_of(raw);
  SetHandleInformation(reinterpret_cast<HANDLE>(raw), HANDLE_FLAG_INHERIT, 0);
  set_blocking(s, true);  // an accepted socket inherits the listener's mode
  set_option(s, IPPROTO_TCP, TCP_NODELAY, 1);
  if (addr_text && addr_size > 0) ipv4_text(ntohl(sa.sin_addr.s_addr), addr_text, addr_size);
  return s;
}

socket_handle udp_open(std::uint16_t port, std::uint32_t bind_address) {
  if (!started()) return INVALID_SOCKET_HANDLE;
  const SOCKET raw = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (raw == INVALID_SOCKET) return INVALID_SOCKET_HANDLE;
  const socket_handle s = handle_of(raw);
  set_option(s, SOL_SOCKET, SO_REUSEADDR, 1);
  set_option(s, SOL_SOCKET, SO_BROADCAST, 1);
  // A datagram sent to a closed port makes the next receive fail with a reset on Windows; a
  // discovery socket must keep receiving.
  BOOL report_resets = FALSE;
  DWORD returned = 0;
  WSAIoctl(raw, SIO_UDP_CONNRESET, &report_resets, sizeof report_resets, nullptr, 0, &returned, nullptr, nullptr);
  set_blocking(s, false);  // its receives and sends never wait
  const sockaddr_in sa = make_addr(bind_address, port);
  if (bind(raw, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    closesocket(raw);
    return INVALID_SOCKET_HANDLE;
  }
  return s;
}

void udp_send_to(socket_handle s, std::uint32_t address, std::uint16_t port, const void* data,
                 std::size_t len) {
  if (s < 0) return;
  const sockaddr_in sa = make_addr(address, port);
  (void)sendto(os(s), static_cast<const char*>(data), static_cast<int>(len), 0,
               reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
}

int udp_recv_from(socket_handle s, void* buf, std::size_t size, std::uint32_t* address,
                  std::uint16_t* port) {
  sockaddr_in sa{};
  int len = sizeof sa;
  const int n = recvfrom(os(s), static_cast<char*>(buf), static_cast<int>(size), 0,
                         reinterpret_cast<sockaddr*>(&sa), &len);
  // A datagram larger than the buffer arrives cut (WSAEMSGSIZE), as it does on POSIX.
  if (n < 0 && WSAGetLastError() != WSAEMSGSIZE) return -1;
  if (address) *address = ntohl(sa.sin_addr.s_addr);
  if (port) *port = ntohs(sa.sin_port);
  return n < 0 ? static_cast<int>(size) : n;
}

std::uint16_t sock_local_port(socket_handle s) {
  sockaddr_in sa{};
  int len = sizeof sa;
  if (s < 0 || getsockname(os(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

int sock_recv(socket_handle s, void* buf, std::size_t size, bool nonblocking) {
  const int len = static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
  constexpr int SLICE_MS = 50;
  if (is_shut(s)) return 0;
  for (;;) {
    const int ready = wait_one(s, POLLRDNORM, nonblocking ? 0 : SLICE_MS);
    if (ready < 0) return -1;
    if (ready == 0) {
      if (nonblocking) return SOCK_WOULD_BLOCK;
      if (is_shut(s)) return 0;
      continue;
    }
    break;
  }
  for (;;) {
    const int n = recv(os(s), static_cast<char*>(buf), len, 0);
    if (n >= 0) return n;
    const int err = WSAGetLastError();
    if (err == WSAEWOULDBLOCK) {
      // Another thread's send had the socket non-blocking for a moment.
      if (nonblocking) return SOCK_WOULD_BLOCK;
      if (wait_one(s, POLLRDNORM, SLICE_MS) < 0) return -1;
      if (is_shut(s)) return 0;
      continue;
    }
    if (err == WSAEINTR) continue;
    return -1;
  }
}

int sock_send_all(socket_handle s, const void* data, std::size_t len) {
  // Each piece waits for room at most the send time-out and is then sent without blocking:
  // wine does not honour SO_SNDTIMEO on a blocking send.
  const auto* p = static_cast<const char*>(data);
  const int timeout_ms = send_timeout_of(s);
  while (len > 0) {
    if (wait_one(s, POLLWRNORM, timeout_ms) <= 0) return -1;
    const int n = sock_send_some(s, p, len < 65536 ? len : 65536);
    if (n == SOCK_WOULD_BLOCK) continue;
    if (n <= 0) return -1;
    p += n;
    len -= static_cast<std::size_t>(n);
  }
  return 0;
}

int sock_send_some(socket_handle s, const void* data, std::size_t len) {
  if (!set_blocking(s, false)) return -1;
  const int n = send(os(s), static_cast<const char*>(data), static_cast<int>(len > 0x7FFFFFFF ? 0x7FFFFFFF : len), 0);
  const int err = n < 0 ? WSAGetLastError() : 0;
  set_blocking(s, true);
  if (n >= 0) return n;
  return err == WSAEWOULDBLOCK ? SOCK_WOULD_BLOCK : -1;
}

namespace {
short poll_events(bool want_read, bool want_write) {
  return static_cast<short>((want_read ? POLLRDNORM : 0) | (want_write ? POLLWRNORM : 0));
}
}  // namespace

int sock_wait(sock_wait_entry* entries, std::size_t count, int timeout_ms) {
  // Per-thread scratch: the hub polls up to 512 sockets per pass without allocating.
  thread_local std::vector<WSAPOLLFD> fds;
  thread_local std::vector<std::size_t> index;
  fds.clear();
  index.clear();
  for (std::size_t i = 0; i < count; ++i) {
    entries[i].readable = entries[i].writable = false;
    if (entries[i].socket < 0 || (!entries[i].want_read && !entries[i].want_write)) continue;
    fds.push_back(WSAPOLLFD{os(entries[i].socket), poll_events(entries[i].want_read, entries[i].want_write), 0});
    index.push_back(i);
  }
  if (fds.empty()) {
    sleep_ms(timeout_ms);
    return 0;
  }
  // A socket shut down here reads as closed at once, as it does on POSIX.
  bool any_shut = false;
  for (std::size_t k = 0; k < fds.size() && !any_shut; ++k) any_shut = entries[index[k]].want_read && is_shut(entries[index[k]].socket);
  const int n = WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), any_shut || timeout_ms < 0 ? 0 : timeout_ms);
  if (n < 0 || (n == 0 && !any_shut)) return n;
  int ready = 0;
  for (std::size_t k = 0; k < fds.size(); ++k) {
    if (any_shut && entries[index[k]].want_read && is_shut(entries[index[k]].socket)) fds[k].revents |= POLLHUP;
    const short r = fds[k].revents;
    if (r == 0) continue;
    sock_wait_entry& e = entries[index[k]];
    e.readable = e.want_read && (r & (POLLRDNORM | POLLHUP | POLLERR | POLLNVAL)) != 0;
    e.writable = (r & POLLWRNORM) != 0 || (e.want_write && (r & (POLLERR | POLLHUP)) != 0);
    if (e.readable || e.writable) ++ready;
  }
  return ready;
}


// Windows has no epoll: the poller keeps its sockets in one array that each wait polls whole.
struct sock_poller::registry {
  std::vector<WSAPOLLFD> fds;
  std::vector<std::uint64_t> tokens;
  std::unordered_map<SOCKET, std::size_t> at;  // socket -> its index in fds
};

sock_poller::sock_poller() : fd_(started() ? 0 : -1), registry_(new registry) {}

sock_poller::~sock_poller() { delete registry_; }

bool sock_poller::add(socket_handle s, std::uint64_t token, bool want_read, bool want_write) {
  if (fd_ < 0 || s < 0 || registry_->at.count(os(s))) return false;
  registry_->at[os(s)] = registry_->fds.size();
  registry_->fds.push_back(WSAPOLLFD{os(s), poll_events(want_read, want_write), 0});
  registry_->tokens.push_back(token);
  return true;
}

bool sock_poller::modify(socket_handle s, std::uint64_t token, bool want_read, bool want_write) {
  if (fd_ < 0 || s < 0) return false;
  const auto it = registry_->at.find(os(s));
  if (it == registry_->at.end()) return false;
  registry_->fds[it->second].events = poll_events(want_read, want_write);
  registry_->tokens[it->second] = token;
  return true;
}

void sock_poller::remove(socket_handle s) {
  if (fd_ < 0 || s < 0) return;
  const auto it = registry_->at.find(os(s));
  if (it == registry_->at.end()) return;
  const std::size_t i = it->second;
  const std::size_t last = registry_->fds.size() - 1;
  registry_->at.erase(it);
  if (i != last) {
    registry_->fds[i] = registry_->fds[last];
    registry_->tokens[i] = registry_->tokens[last];
    registry_->at[registry_->fds[i].fd] = i;
  }
  registry_->fds.pop_back();
  registry_->tokens.pop_back();
}

int sock_poller::wait(event* out, int max, int timeout_ms) {
  if (fd_ < 0 || max <= 0) return -1;
  if (max > 512) max = 512;
  std::vector<WSAPOLLFD>& fds = registry_->fds;
  if (fds.empty()) {
    sleep_ms(timeout_ms);
    return 0;
  }
  // A socket that asks for nothing is still watched for its close and errors, as epoll does.
  const int n = WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), timeout_ms < 0 ? 0 : timeout_ms);
  if (n <= 0) return n;
  int got = 0;
  for (std::size_t i = 0; i < fds.size() && got < max; ++i) {
    const short r = fds[i].revents;
    if (r == 0) continue;
    out[got].token = registry_->tokens[i];
    out[got].readable = (r & (POLLRDNORM | POLLHUP | POLLERR)) != 0;
    out[got].writable = (r & (POLLWRNORM | POLLERR | POLLHUP)) != 0;
    ++got;
  }
  return got;
}

void sock_set_send_timeout(socket_handle s, int ms) {
  const DWORD value = static_cast<DWORD>(ms);
  setsockopt(os(s), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&value), sizeof value);
  std::lock_guard<std::mutex> hold(s_timeouts_lock);
  s_send_timeouts[s] = ms;
}

void sock_set_buffer_sizes(socket_handle s, int send_bytes, int recv_bytes) {
  if (send_bytes > 0) set_option(s, SOL_SOCKET, SO_SNDBUF, send_bytes);
  if (recv_bytes > 0) set_option(s, SOL_SOCKET, SO_RCVBUF, recv_bytes);
}

void sock_bound_unsent(socket_handle s, int bytes) {
  if (s >= 0 && bytes > 0) set_option(s, SOL_SOCKET, SO_SNDBUF, bytes);
}

// Windows tells no socket's unsent bytes; its bound is the fixed send buffer.
int sock_unsent_bytes(socket_handle) { return -1; }

sock_waker::~sock_waker() {
  if (valid()) closesocket(os(wait_end_.load()));
}

bool sock_waker::open() {
  if (valid()) return true;
  if (!started()) return false;
  const SOCKET raw = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (raw == INVALID_SOCKET) return false;
  // Its port is its own, and connected to itself it takes datagrams from itself alone.
  set_option(handle_of(raw), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1);
  sockaddr_in sa = make_addr(IPV4_LOOPBACK, 0);
  int len = sizeof sa;
  if (bind(raw, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 ||
      getsockname(raw, reinterpret_cast<sockaddr*>(&sa), &len) != 0 ||
      connect(raw, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || !set_blocking(handle_of(raw), false)) {
    closesocket(raw);
    return false;
  }
  wait_end_.store(handle_of(raw));
  return true;
}

void sock_waker::wake() {
  if (!valid() || pending_.exchange(true)) return;
  const char b = 1;
  (void)send(os(wait_end_.load()), &b, 1, 0);  // a full buffer is readable already
}

void sock_waker::clear() {
  if (!valid()) return;
  char b[64];
  for (int i = 0; i < 1024 && recv(os(wait_end_.load()), b, sizeof b, 0) > 0; ++i) {
  }
  // Cleared only once drained: a wake between the two either left its datagram or found the
  // flag still set, and what it tells of is there for the caller's look that follows.
  pending_.store(false);
}

void sock_shutdown(socket_handle s) {
  if (s < 0) return;
  {
    std::lock_guard<std::mutex> hold(s_timeouts_lock);
    s_shut.insert(s);
  }
  shutdown(os(s), SD_BOTH);
}

void sock_close(socket_handle s) {
  if (s < 0) return;
  {
    std::lock_guard<std::mutex> hold(s_timeouts_lock);
    s_send_timeouts.erase(s);
    s_shut.erase(s);
  }
  closesocket(os(s));
}

// Windows counts no descriptors against a limit: every socket the memory allows is open to it.
std::size_t raise_open_file_limit(std::size_t wanted) { return wanted; }

std::size_t system_random_bytes(unsigned char* p, std::size_t len) {
  std::size_t got = 0;
  while (got < len) {
    const ULONG chunk = static_cast<ULONG>(len - got > 0x10000000 ? 0x10000000 : len - got);
    if (BCryptGenRandom(nullptr, p + got, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) break;
    got += chunk;
  }
  return got;
}

}  // namespace platform
