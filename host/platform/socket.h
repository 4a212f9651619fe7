// IPv4 sockets for the relay link, LAN discovery and the room hub: TCP client and server, UDP,
// bounded waits, and the system random source. Every wait takes a time-out from the caller; no
// call raises SIGPIPE. Safe to call from several threads; a socket must not be closed while
// another thread may still block on it (shut it down, join that thread, then close).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

using socket_handle = int;
constexpr socket_handle INVALID_SOCKET_HANDLE = -1;

// IPv4 addresses are 32-bit numbers in host byte order (127.0.0.1 = 0x7F000001).
constexpr std::uint32_t IPV4_ANY = 0;
constexpr std::uint32_t IPV4_LOOPBACK = 0x7F000001u;
constexpr std::uint32_t IPV4_BROADCAST = 0xFFFFFFFFu;

// Result of a receive or send that would have had to wait.
constexpr int SOCK_WOULD_BLOCK = -2;

// Starts the socket layer (Winsock 2.2 on Windows); 0, or -1 when it cannot start (POSIX: always 0).
int net_startup();

// Connects within `timeout_ms`: a blocking TCP socket with Nagle's algorithm off, or
// INVALID_SOCKET_HANDLE when the name does not resolve, the connect fails or times out.
// `recv_buffer_bytes` > 0 sets the kernel receive buffer before the handshake (the window a
// peer sees is fixed then).
socket_handle tcp_connect(const char* host, std::uint16_t port, int timeout_ms,
                          int recv_buffer_bytes = 0);

// Listens (address reuse on) at `*port` (0 = the system's choice, written back) on
// `bind_address` (IPV4_ANY = every local address), with room for `backlog` handshaken
// connections waiting to be accepted; INVALID_SOCKET_HANDLE on failure. tcp_accept on it
// never waits.
socket_handle tcp_listen(std::uint16_t* port, std::uint32_t bind_address = IPV4_ANY, int backlog = 16);

// Why the last tcp_connect or tcp_listen of this thread failed, in words a reader can act on
// ("network unreachable", "address not available", "no answer in time"); "" when it succeeded.
const char* sock_last_failure();

// Accepts one connection (Nagle off); the peer's address as "%u.%u.%u.%u" in `addr_text` when
// given. INVALID_SOCKET_HANDLE when nothing could be accepted (nothing pending included).
socket_handle tcp_accept(socket_handle listener, char* addr_text, std::size_t addr_size);

// UDP socket with address reuse and broadcast on, bound at `port` (0 = any; see udp_local_port)
// on `bind_address`; INVALID_SOCKET_HANDLE when the bind fails.
socket_handle udp_open(std::uint16_t port, std::uint32_t bind_address = IPV4_ANY);

// The address that udp_broadcast sends to: 255.255.255.255 unless changed (tests point it at
// loopback). Process-wide.
void set_udp_broadcast_address(std::uint32_t address);
std::uint32_t udp_broadcast_address();

// One datagram to the broadcast address / to `address`; the outcome is not reported.
void udp_broadcast(socket_handle s, std::uint16_t port, const void* data, std::size_t len);
void udp_send_to(socket_handle s, std::uint32_t address, std::uint16_t port, const void* data,
                 std::size_t len);

// One datagram: its length, or a negative value (outputs untouched). Never waits.
int udp_recv_from(socket_handle s, void* buf, std::size_t size, std::uint32_t* address,
                  std::uint16_t* port);

// The local port a socket is bound to, 0 when unknown.
std::uint16_t sock_local_port(socket_handle s);

// One receive: bytes received, 0 when the peer closed, SOCK_WOULD_BLOCK when `nonblocking` and
// nothing is there, -1 on error.
int sock_recv(socket_handle s, void* buf, std::size_t size, bool nonblocking = false);

// Sends the whole buffer in calls of at most 65,536 bytes (blocking, bounded by the socket's
// send time-out); 0, or -1 as soon as one call sends nothing or fails.
int sock_send_all(socket_handle s, const void* data, std::size_t len);

// One send that never waits: bytes taken (may be fewer than `len`), SOCK_WOULD_BLOCK when the
// socket buffer is full, -1 on error (the peer closed included).
int sock_send_some(socket_handle s, const void* data, std::size_t len);

// What a wait asks of one socket and what it found.
struct sock_wait_entry {
  socket_handle socket = INVALID_SOCKET_HANDLE;  // invalid entries are skipped
  bool want_read = true;
  bool want_write = false;
  bool readable = false;  // results: readable includes a peer's close and errors,
  bool writable = false;  // so the next receive or send reports them
};

// Waits until some entry is ready or `timeout_ms` passes: the number of ready entries, 0 on
// time-out, negative on error. With no valid entry it sleeps the time-out and returns 0.
int sock_wait(sock_wait_entry* entries, std::size_t count, int timeout_ms);

// The relay link's form: flags[i] = 1 for each readable socket (invalid values allowed).
int sock_wait_readable(const socket_handle* sockets, std::size_t count, unsigned char* flags,
                       int timeout_ms);

// A readiness set that keeps its sockets registered between waits, so a wait costs in
// proportion to the sockets that are ready, not to all of them (the hub's 510 members).
// Level-triggered; one thread uses it.
class sock_poller {
 public:
  struct event {
    std::uint64_t token;
    bool readable;  // includes a peer's close and errors
    bool writable;
  };

  sock_poller();
  ~sock_poller();
  sock_poller(const sock_poller&) = delete;
  sock_poller& operator=(const sock_poller&) = delete;

  bool valid() const { return fd_ >= 0; }
  // Registers `s` with a token of the caller's choice; false when the OS refuses.
  bool add(socket_handle s, std::uint64_t token, bool want_read, bool want_write);
  bool modify(socket_handle s, std::uint64_t token, bool want_read, bool want_write);
  // Unregisters `s`; call before closing it.
  void remove(socket_handle s);
  // Up to `max` ready sockets within `timeout_ms`: their number, 0 on time-out, negative on
  // error. With nothing registered it sleeps the time-out.
  int wait(event* out, int max, int timeout_ms);

 private:
  int fd_ = -1;
  struct registry;  // Windows: the registered sockets, which each wait polls
  registry* registry_ = nullptr;
};

void sock_set_send_timeout(socket_handle s, int ms);
// Kernel buffer sizes (tests use small ones to make a slow reader quickly visible).
void sock_set_buffer_sizes(socket_handle s, int send_bytes, int recv_bytes);
// Bounds what a TCP socket holds that it has not sent yet to about `bytes`: past it a send takes
// nothing (SOCK_WOULD_BLOCK) and a wait does not report it writable, so a slow path backs up
// into the caller, which may drop or wait, rather than into kernel buffers that the system grows
// to megabytes. POSIX: TCP_NOTSENT_LOWAT, which leaves the bytes in flight to the congestion
// control. Windows has no bound on unsent bytes alone: a fixed send buffer of `bytes`, which
// bounds the bytes in flight as well (and so the rate over a long round trip).
void sock_bound_unsent(socket_handle s, int bytes);

// What a TCP socket holds that it has not sent yet, in bytes; -1 where the system does not tell
// (Windows). A bound set with sock_bound_unsent is checked as a send starts, so one send may
// overshoot it by most of a segment's worth; a caller that must keep within it hands the socket
// no more than the bound less this.
int sock_unsent_bytes(socket_handle s);

// A handle that sock_wait watches like a socket (want_read) and that any thread can make
// readable: how one thread tells another that waits on sockets to look again. Wakes before a
// clear() coalesce. POSIX: a pipe; Windows, whose waits take sockets only: a loopback UDP socket
// connected to itself, its port held exclusively. Open it after net_startup; it stays open for
// the object's life.
class sock_waker {
 public:
  sock_waker() = default;
  ~sock_waker();
  sock_waker(const sock_waker&) = delete;
  sock_waker& operator=(const sock_waker&) = delete;

  // True when open (also when it already was); false when the system refuses.
  bool open();
  bool valid() const { return wait_end_.load() != INVALID_SOCKET_HANDLE; }
  socket_handle handle() const { return wait_end_.load(); }
  // Any thread; never waits. Nothing when not open.
  void wake();
  // The waiting thread, after a wait found it readable and before it looks at what changed:
  // wakes from then on make it readable again.
  void clear();

 private:
  std::atomic<socket_handle> wait_end_{INVALID_SOCKET_HANDLE};
  int wake_end_ = -1;  // POSIX: the pipe's write end
  std::atomic<bool> pending_{false};
};

// Ends both directions so a thread blocked in a receive on `s` wakes; the socket stays open.
void sock_shutdown(socket_handle s);
void sock_close(socket_handle s);

// Raises the soft limit of open descriptors towards `wanted` (a hub holds 510 connections);
// returns the limit now in force.
std::size_t raise_open_file_limit(std::size_t wanted);

// Fills the buffer from the system random source; when that fails, from a xorshift generator
// seeded by the clocks and the buffer's address.
void random_bytes(void* buf, std::size_t len);

// Monotonic milliseconds, and a sleep.
std::uint64_t tick_ms();
void sleep_ms(int ms);

// "%u.%u.%u.%u", most significant byte first; always NUL-terminated when size > 0.
void ipv4_text(std::uint32_t address, char* buf, std::size_t size);
// Parses dotted IPv4 text; false when it is not one.
bool ipv4_parse(const char* text, std::uint32_t* address);

}  // namespace platform
