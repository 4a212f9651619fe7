// POSIX sockets behind socket.h. Sends use MSG_NOSIGNAL so a peer that vanished is an error
// result, never a SIGPIPE; waits use poll, so descriptor numbers above 1,024 are fine.
#include "host/platform/socket.h"

#include "host/platform/socket_internal.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

void set_nodelay(socket_handle s) {
  const int one = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Reads the descriptor's flags first and changes only O_NONBLOCK, so the other status flags stay
// as they were. False when either fcntl call fails.
bool set_blocking(socket_handle s, bool blocking) {
  const int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0) return false;
  const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(s, F_SETFL, wanted) == 0;
}

// Errors that mean "nothing now" rather than a broken socket. The non-blocking receive and send
// turn them into SOCK_WOULD_BLOCK.
bool transient(int err) { return err == EAGAIN || err == EWOULDBLOCK || err == EINTR; }

}  // namespace

int net_startup() { return 0; }

// Maps an errno value to the words that sock_last_failure returns on this thread. Values without a
// case of their own fall back to the system's text.
void sock_note_error(int system_error) {
  switch (system_error) {
    case ENETUNREACH: return sock_note_failure("network unreachable");
    case EHOSTUNREACH: return sock_note_failure("host unreachable");
    case ECONNREFUSED: return sock_note_failure("connection refused");
    case EADDRNOTAVAIL: return sock_note_failure("address not available");
    case EADDRINUSE: return sock_note_failure("address in use");
    case ETIMEDOUT: return sock_note_failure("no answer in time");
    case EACCES:
    case EPERM: return sock_note_failure("not permitted");
    case 0: return sock_note_failure("the connection failed");  // no reason kept by the system
    default: {
      std::string text = std::strerror(system_error);
      // Lowers a leading capital to match the fixed phrases above, unless a second capital
      // follows, which marks an acronym: "Protocol error" becomes "protocol error", while a text
      // starting "RPC" stays as it is.
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] < 'A' || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return sock_note_failure(text.c_str());
    }
  }
}

socket_handle tcp_connect(const char* host, std::uint16_t port, int timeout_ms,
                          int recv_buffer_bytes) {
  addrinfo* list = resolve_ipv4_stream(host, port);
  if (list == nullptr) {
    sock_note_failure("the name could not be resolved");
    return INVALID_SOCKET_HANDLE;
  }
  const socket_handle s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    sock_note_error(errno);
    freeaddrinfo(list);
    return INVALID_SOCKET_HANDLE;
  }
  // Must come before connect: the window scale is settled in the handshake, so a larger buffer set
  // afterwards could not be fully advertised.
  if (recv_buffer_bytes > 0)
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, &recv_buffer_bytes, sizeof recv_buffer_bytes);
  // Non-blocking for the handshake only, so connect returns with EINPROGRESS and the poll below
  // can bound the wait by the caller's time-out.
  set_blocking(s, false);
  const int rc = connect(s, list->ai_addr, list->ai_addrlen);
  freeaddrinfo(list);
  if (rc != 0) {
    if (errno != EINPROGRESS) {
      sock_note_error(errno);
      close(s);
      return INVALID_SOCKET_HANDLE;
    }
    // Waits again after a signal, against the same deadline.
    const std::uint64_t deadline = tick_ms() + static_cast<std::uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
      // The remaining time is worked out anew on each pass: with a time-out of 5,000 ms and a
      // signal after 2,000 ms, the next poll waits 3,000 ms.
      const std::uint64_t now = tick_ms();
      const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
      pollfd p{s, POLLOUT, 0};
      const int n = poll(&p, 1, left);
      if (n < 0 && errno == EINTR) continue;
      int err = 0;
      socklen_t len = sizeof err;
      // A writable socket only means that the handshake has ended, not that it succeeded; SO_ERROR
      // holds the outcome, with 0 for a connection.
      if (n <= 0 || getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
        if (n == 0) sock_note_failure("no answer in time");
        else sock_note_error(n < 0 ? errno : err != 0 ? err : errno);
        close(s);
        return INVALID_SOCKET_HANDLE;
      }
      break;
    }
  }
  // Back to blocking, which sock_send_all and a plain sock_recv count on to wait instead of
  // failing at once.
  set_blocking(s, true);
  set_nodelay(s);
  sock_note_failure("");
  return s;
}

socket_handle tcp_listen(std::uint16_t* port, std::uint32_t bind_address, int backlog) {
  // Non-blocking, so tcp_accept returns at once when the wait's connection is already gone.
  const socket_handle s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    sock_note_error(errno);
    return INVALID_SOCKET_HANDLE;
  }
  const int one = 1;
  // Lets a restarted listener bind its port again while old connections on it are still in
  // TIME_WAIT.
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  const sockaddr_in sa = make_addr(bind_address, port ? *port : 0);
  if (bind(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || listen(s, backlog) != 0) {
    sock_note_error(errno);
    close(s);
    return INVALID_SOCKET_HANDLE;
  }
  // Asks the system for the bound port, which matters when the caller passed 0 and the system
  // picked one.
  if (port) *port = sock_local_port(s);
  sock_note_failure("");
  return s;
}

socket_handle tcp_accept(socket_handle listener, char* addr_text, std::size_t addr_size) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  const socket_handle s =
      accept4(listener, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (s < 0) return INVALID_SOCKET_HANDLE;
  // Clears the O_NONBLOCK that accept4 has just set, so accepted sockets behave like those from
  // tcp_connect.
  set_blocking(s, true);
  set_nodelay(s);
  if (addr_text && addr_size > 0) ipv4_text(ntohl(sa.sin_addr.s_addr), addr_text, addr_size);
  return s;
}

socket_handle udp_open(std::uint16_t port, std::uint32_t bind_address) {
  const socket_handle s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return INVALID_SOCKET_HANDLE;
  const int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Without this option the system refuses a send to a broadcast address, and udp_send_to would
  // drop that error unseen.
  setsockopt(s, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  const sockaddr_in sa = make_addr(bind_address, port);
  if (bind(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    close(s);
    return INVALID_SOCKET_HANDLE;
  }
  return s;
}

void udp_send_to(socket_handle s, std::uint32_t address, std::uint16_t port, const void* data,
                 std::size_t len) {
  if (s < 0) return;
  const sockaddr_in sa = make_addr(address, port);
  (void)sendto(s, data, len, MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&sa),
               sizeof sa);
}

// A datagram longer than `size` is cut to fit and its tail is lost. A result of 0 is an empty
// datagram, not a closed peer as it would be with TCP.
int udp_recv_from(socket_handle s, void* buf, std::size_t size, std::uint32_t* address,
                  std::uint16_t* port) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  const ssize_t n = recvfrom(s, buf, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sa), &len);
  if (n < 0) return -1;
  if (address) *address = ntohl(sa.sin_addr.s_addr);
  if (port) *port = ntohs(sa.sin_port);
  return static_cast<int>(n);
}

std::uint16_t sock_local_port(socket_handle s) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (s < 0 || getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

int sock_recv(socket_handle s, void* buf, std::size_t size, bool nonblocking) {
  for (;;) {
    const ssize_t n = recv(s, buf, size, nonblocking ? MSG_DONTWAIT : 0);
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    // Only a non-blocking call reports SOCK_WOULD_BLOCK; in a blocking one the same errno comes
    // out as -1.
    return nonblocking && transient(errno) ? SOCK_WOULD_BLOCK : -1;
  }
}

int sock_send_all(socket_handle s, const void* data, std::size_t len) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (len > 0) {
    // If each call takes its whole chunk, 150,000 bytes go out as 65,536, 65,536 and 18,928. A
    // shorter send just moves `p` on by what was taken.
    const std::size_t chunk = len < 65536 ? len : 65536;
    const ssize_t n = send(s, p, chunk, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // An expired send time-out also lands here. Earlier chunks may already be with the peer, so
    // after -1 the caller cannot resend the buffer on this stream without repeating bytes.
    if (n <= 0) return -1;
    p += n;
    len -= static_cast<std::size_t>(n);
  }
  return 0;
}

int sock_send_some(socket_handle s, const void* data, std::size_t len) {
  for (;;) {
    const ssize_t n = send(s, data, len, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    return transient(errno) ? SOCK_WOULD_BLOCK : -1;
  }
}

int sock_wait(sock_wait_entry* entries, std::size_t count, int timeout_ms) {
  // Per-thread scratch: the hub polls up to 512 descriptors per pass without allocating.
  thread_local std::vector<pollfd> fds;
  // index[k] is the caller's entry behind fds[k]; the two differ once an entry has been skipped.
  thread_local std::vector<std::size_t> index;
  fds.clear();
  index.clear();
  for (std::size_t i = 0; i < count; ++i) {
    // Results are reset before the skip test, so skipped entries and time-outs never show values
    // from an earlier wait.
    entries[i].readable = entries[i].writable = false;
    if (entries[i].socket < 0 || (!entries[i].want_read && !entries[i].want_write)) continue;
    const short events = static_cast<short>((entries[i].want_read ? POLLIN : 0) |
                                            (entries[i].want_write ? POLLOUT : 0));
    fds.push_back(pollfd{entries[i].socket, events, 0});
    index.push_back(i);
  }
  if (fds.empty()) {
    sleep_ms(timeout_ms);
    return 0;
  }
  int n;
  do {
    // poll takes a negative time-out as "wait for ever", so it becomes 0, a mere look.
    n = poll(fds.data(), fds.size(), timeout_ms < 0 ? 0 : timeout_ms);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return n;
  int ready = 0;
  for (std::size_t k = 0; k < fds.size(); ++k) {
    const short r = fds[k].revents;
    if (r == 0) continue;
    sock_wait_entry& e = entries[index[k]];
    // The system reports POLLHUP, POLLERR and POLLNVAL without being asked, hence the test of
    // want_read here.
    e.readable = e.want_read && (r & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
    e.writable = (r & POLLOUT) != 0 || (e.want_write && (r & (POLLERR | POLLHUP)) != 0);
    if (e.readable || e.writable) ++ready;
  }
  return ready;
}


// When epoll_create1 fails, fd_ is negative: valid() is false and the other methods refuse or do
// nothing.
sock_poller::sock_poller() : fd_(epoll_create1(EPOLL_CLOEXEC)) {}

sock_poller::~sock_poller() {
  if (fd_ >= 0) close(fd_);
}

namespace {
// The kernel keeps the token beside the registration and hands it back in wait, so no table from
// socket to token is needed here.
epoll_event poll_event(std::uint64_t token, bool want_read, bool want_write) {
  epoll_event ev{};
  ev.events = (want_read ? EPOLLIN : 0u) | (want_write ? EPOLLOUT : 0u);
  ev.data.u64 = token;
  return ev;
}
}  // namespace

bool sock_poller::add(socket_handle s, std::uint64_t token, bool want_read, bool want_write) {
  epoll_event ev = poll_event(token, want_read, want_write);
  return fd_ >= 0 && s >= 0 && epoll_ctl(fd_, EPOLL_CTL_ADD, s, &ev) == 0;
}

// Replaces the token as well as the wanted events, so the caller must pass the token again even
// when only the events change.
bool sock_poller::modify(socket_handle s, std::uint64_t token, bool want_read, bool want_write) {
  epoll_event ev = poll_event(token, want_read, want_write);
  return fd_ >= 0 && s >= 0 && epoll_ctl(fd_, EPOLL_CTL_MOD, s, &ev) == 0;
}

void sock_poller::remove(socket_handle s) {
  if (fd_ >= 0 && s >= 0) epoll_ctl(fd_, EPOLL_CTL_DEL, s, nullptr);
}

int sock_poller::wait(event* out, int max, int timeout_ms) {
  if (fd_ < 0 || max <= 0) return -1;
  epoll_event evs[512];
  // Bounded by the array on the stack. Ready sockets beyond it are not lost: the set is
  // level-triggered, so a later wait reports them.
  if (max > 512) max = 512;
  int n;
  do {
    n = epoll_wait(fd_, evs, max, timeout_ms < 0 ? 0 : timeout_ms);
  } while (n < 0 && errno == EINTR);
  for (int i = 0; i < n; ++i) {
    const std::uint32_t e = evs[i].events;
    out[i].token = evs[i].data.u64;
    out[i].readable = (e & (EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP)) != 0;
    // Errors and hang-ups set both flags, even for a socket registered for one direction only, so
    // a caller may see `writable` without having asked for it.
    out[i].writable = (e & (EPOLLOUT | EPOLLERR | EPOLLHUP)) != 0;
  }
  return n;
}

void sock_set_send_timeout(socket_handle s, int ms) {
  timeval tv{};
  tv.tv_sec = ms / 1000;
  // 1,500 ms becomes 1 s and 500,000 µs. A time-out of 0 means none to the system, so sends may
  // then block without limit.
  tv.tv_usec = (ms % 1000) * 1000;
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// A size of 0 or less leaves that buffer as it is. Linux doubles the value it is given to cover
// its own bookkeeping.
void sock_set_buffer_sizes(socket_handle s, int send_bytes, int recv_bytes) {
  if (send_bytes > 0) setsockopt(s, SOL_SOCKET, SO_SNDBUF, &send_bytes, sizeof send_bytes);
  if (recv_bytes > 0) setsockopt(s, SOL_SOCKET, SO_RCVBUF, &recv_bytes, sizeof recv_bytes);
}

void sock_bound_unsent(socket_handle s, int bytes) {
  if (s >= 0 && bytes > 0) setsockopt(s, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &bytes, sizeof bytes);
}

int sock_unsent_bytes(socket_handle s) {
#ifdef SIOCOUTQNSD
  int n = 0;
  // Counts only bytes not yet sent; those sent but not yet acknowledged are left out, in line with
  // what TCP_NOTSENT_LOWAT bounds.
  if (s >= 0 && ioctl(s, SIOCOUTQNSD, &n) == 0) return n;
#else
  (void)s;
#endif
  return -1;
}

sock_waker::~sock_waker() {
  if (wait_end_.load() >= 0) close(wait_end_.load());
  if (wake_end_ >= 0) close(wake_end_);
}

bool sock_waker::open() {
  if (valid()) return true;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  wake_end_ = ends[1];
  // Stored last, because valid() looks at this end: a thread that sees the waker as open also
  // finds wake_end_ set.
  wait_end_.store(ends[0]);
  return true;
}

void sock_waker::wake() {
  // Only the wake that turns the flag from false to true writes a byte; later ones return here
  // until clear() resets it.
  if (!valid() || pending_.exchange(true)) return;
  const char b = 1;
  // A full pipe is readable already.
  while (write(wake_end_, &b, 1) < 0 && errno == EINTR) {
  }
}

void sock_waker::clear() {
  if (!valid()) return;
  char b[64];
  // The pipe is non-blocking, so the read fails once it is empty and ends the loop. The count caps
  // one call at 1,024 reads of 64 bytes.
  for (int i = 0; i < 1024 && read(wait_end_.load(), b, sizeof b) > 0; ++i) {
  }
  // Cleared only once drained: a wake between the two either left its byte or found the flag
  // still set, and what it tells of is there for the caller's look that follows.
  pending_.store(false);
}

void sock_shutdown(socket_handle s) {
  if (s >= 0) shutdown(s, SHUT_RDWR);
}

void sock_close(socket_handle s) {
  if (s >= 0) close(s);
}

std::size_t raise_open_file_limit(std::size_t wanted) {
  rlimit rl{};
  if (getrlimit(RLIMIT_NOFILE, &rl) != 0) return 0;
  if (rl.rlim_cur < wanted) {
    // Aims for `wanted` but stays within the hard limit: with a soft limit of 1,024 and a hard one
    // of 4,096, asking for 8,192 gives 4,096.
    rl.rlim_cur = rl.rlim_max == RLIM_INFINITY || rl.rlim_max >= wanted ? wanted : rl.rlim_max;
    setrlimit(RLIMIT_NOFILE, &rl);
    // Read back rather than assumed, so the result is the limit in force even when setrlimit was
    // refused.
    getrlimit(RLIMIT_NOFILE, &rl);
  }
  return static_cast<std::size_t>(rl.rlim_cur);
}

std::size_t system_random_bytes(unsigned char* p, std::size_t len) {
  std::size_t got = 0;
  // getrandom may give fewer bytes than asked, so it is called until the buffer is full. After an
  // error the count so far is returned, and random_bytes fills the rest from its generator.
  while (got < len) {
    const ssize_t n = getrandom(p + got, len - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace platform
