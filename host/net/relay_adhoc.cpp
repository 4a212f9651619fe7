// Ad hoc traffic on the relay link: the socket table, PDP queues with their byte and datagram
// limits, PTP connections with their backlogs and receive buffers, the group, scans and peers.
// Thread rule in relay_adhoc.h; the receive thread enters through the hooks below with the link
// lock held.
#include "host/net/relay_adhoc.h"

#include <cstring>
#include <mutex>
#include <new>

#include "host/net/relay_link_internal.h"

namespace {

using guard = std::lock_guard<platform::mutex>;

// Ids run from 1 to ADHOC_SOCKETS and index the socket table directly, so entry 0 stays unused and
// 0 can mean "no socket".
bool valid_id(int id) { return id >= 1 && id <= ADHOC_SOCKETS; }

// Null for an id out of range or a socket of another kind, so a PDP id given to a PTP call fails.
// The pointer goes into the shared table and holds only while the caller has the link lock.
adhoc_socket* socket_of(link_state& s, int id, int kind) {
  if (!valid_id(id) || s.sockets[id].kind != kind) return nullptr;
  return &s.sockets[id];
}

// Assigning a fresh value drops the queue, stream buffer, backlog and limit together, so nothing
// of the former owner reaches the next socket in this slot.
void clear_socket(adhoc_socket& k) { k = adhoc_socket{}; }

// A PDP port conflicts with any other PDP socket on it, a PTP port only with a listener. Connected
// PTP sockets may share a port, as accepted ones do with their listener.
bool port_taken(const link_state& s, u16 port, bool pdp) {
  for (int i = 1; i <= ADHOC_SOCKETS; ++i) {
    const adhoc_socket& k = s.sockets[i];
    if (k.local_port != port) continue;
    if (pdp ? k.kind == SOCKET_PDP : (k.kind == SOCKET_PTP && k.state == PTP_LISTENING)) return true;
  }
  return false;
}

// A port for a socket opened with port 0: cycles through 50,000 to 60,000, skipping ports that a
// socket of the conflicting kind holds; 0 after 10,000 tries.
u16 choose_port(link_state& s, bool pdp) {
  // A next_port of 0, as link_sockets_reset leaves it, starts the cycle at ADHOC_PORT_FIRST.
  u32 c = s.next_port < ADHOC_PORT_FIRST ? ADHOC_PORT_FIRST : s.next_port;
  for (int i = 0; i < ADHOC_PORT_TRIES; ++i) {
    const u32 n = c + 1 > ADHOC_PORT_LAST ? ADHOC_PORT_FIRST : c + 1;
    // The cursor moves on even when c is taken or handed out, so a port just closed is not given
    // out again at once: after 50,000 the next open tries 50,001, and after 60,000 comes 50,000.
    s.next_port = static_cast<u16>(n);
    if (!port_taken(s, static_cast<u16>(c), pdp)) return static_cast<u16>(c);
    c = n;
  }
  return 0;
}

// Takes the lowest free id and leaves state and remote end to the caller. Callers treat only a
// result above 0 as an id and pass LINK_TABLE_FULL on. Needs the link lock, held since the port
// was checked, or two openers could get the same port.
int allocate(link_state& s, int kind, u16 port) {
  for (int i = 1; i <= ADHOC_SOCKETS; ++i) {
    if (s.sockets[i].kind != SOCKET_FREE) continue;
    clear_socket(s.sockets[i]);
    s.sockets[i].kind = kind;
    s.sockets[i].local_port = port;
    return i;
  }
  return LINK_TABLE_FULL;
}

// Builds header and data as one block, since a frame's payload is sent in one piece. With len 0
// the data pointer is not read and may be null.
std::vector<u8> traffic_payload(const u8* src_mac, u16 src_port, const u8* dst_mac, u16 dst_port,
                                const void* data, std::size_t len) {
  std::vector<u8> p(TRAFFIC_HEADER_BYTES + len);
  traffic_header h{};
  std::memcpy(h.src_mac, src_mac, MAC_BYTES);
  h.src_port = src_port;
  std::memcpy(h.dst_mac, dst_mac, MAC_BYTES);
  h.dst_port = dst_port;
  traffic_header_write(p.data(), h);
  if (len) std::memcpy(p.data() + TRAFFIC_HEADER_BYTES, data, len);
  return p;
}

// A header-only traffic frame (types 21, 22, 23, 25).
int send_control(u8 type, const u8* src_mac, u16 src_port, const u8* dst_mac, u16 dst_port) {
  u8 p[TRAFFIC_HEADER_BYTES];
  traffic_header h{};
  std::memcpy(h.src_mac, src_mac, MAC_BYTES);
  h.src_port = src_port;
  std::memcpy(h.dst_mac, dst_mac, MAC_BYTES);
  h.dst_port = dst_port;
  traffic_header_write(p, h);
  return link_send(type, p, sizeof p);
}

// Queues a datagram for the PDP socket bound to its destination port; port_taken keeps that socket
// the only one. With no such socket the datagram vanishes without being counted.
void pdp_arrive(link_state& s, const traffic_header& h, const u8* data, std::size_t len) {
  adhoc_socket* k = nullptr;
  for (int i = 1; i <= ADHOC_SOCKETS && !k; ++i)
    if (s.sockets[i].kind == SOCKET_PDP && s.sockets[i].local_port == h.dst_port) k = &s.sockets[i];
  if (!k) return;
  // The socket calls tell a waiting datagram by its length, and the game's layer takes a read of
  // 0 bytes for nothing waiting: queued, an empty datagram would only hide the ones behind it.
  if (len == 0) {
    ++s.dropped;
    return;
  }
  // A limit of 0 or less counts as not set and gives the default.
  const std::size_t limit = k->limit > 0 ? static_cast<std::size_t>(k->limit) : PDP_DEFAULT_LIMIT;
  // The count bounds what the byte limit cannot: the upkeep of tiny datagrams.
  while (!k->queue.empty() && (static_cast<std::size_t>(k->queued_bytes) + len > limit ||
                               k->queue.size() >= static_cast<std::size_t>(PDP_QUEUE_MAX))) {
    // The oldest datagrams make way for the new one. With a limit of 100 and 60 + 30 bytes queued,
    // 50 more would make 140, so the 60 go and 30 + 50 = 80 fits.
    k->queued_bytes -= static_cast<int>(k->queue.front().data.size());
    k->queue.pop_front();
    ++s.dropped;
  }
  if (len > limit) {
    ++s.dropped;
    return;
  }
  try {
    pdp_datagram d;
    d.arrival = link_now();
    std::memcpy(d.src_mac, h.src_mac, MAC_BYTES);
    d.src_port = h.src_port;
    d.data.assign(data, data + len);
    k->queue.push_back(std::move(d));
  } catch (const std::bad_alloc&) {
    return;  // out of memory: this datagram is lost, uncounted; the link goes on
  }
  // Counted only after the push succeeded, so queued_bytes stays the sum of the sizes in the
  // queue, which the limit check above and link_pdp_recv rely on.
  k->queued_bytes += static_cast<int>(len);
  ++s.queued;
}

// Puts a connection request into the backlog of the listener on its port, where link_ptp_accept
// picks it up. Without a listener, or with a full backlog, the asker gets a refusal.
void ptp_request_arrive(link_state& s, const traffic_header& h) {
  for (int i = 1; i <= ADHOC_SOCKETS; ++i) {
    adhoc_socket& k = s.sockets[i];
    if (k.kind != SOCKET_PTP || k.state != PTP_LISTENING || k.local_port != h.dst_port) continue;
    // A repeated request from the same MAC and port is already waiting: it takes no second place
    // and gets no answer yet.
    for (int j = 0; j < k.backlog_count; ++j)
      if (k.backlog[j].port == h.src_port && std::memcmp(k.backlog[j].mac, h.src_mac, MAC_BYTES) == 0) return;
    if (k.backlog_count < k.backlog_capacity) {
      ptp_request& r = k.backlog[k.backlog_count++];
      std::memcpy(r.mac, h.src_mac, MAC_BYTES);
      r.port = h.src_port;
      return;
    }
    break;
  }
  // Source and destination are swapped against the request, so the asker's ptp_peer_socket finds
  // its connecting socket by them.
  send_control(RELAY_PTP_REFUSE, s.own_mac, h.dst_port, h.src_mac, h.src_port);
}

// The socket that a frame of an established or connecting connection is for: state `first`
// before state `second` (-1: none), lowest id first.
adhoc_socket* ptp_peer_socket(link_state& s, const traffic_header& h, int first, int second) {
  for (const int state : {first, second}) {
    if (state < 0) continue;
    for (int i = 1; i <= ADHOC_SOCKETS; ++i) {
      adhoc_socket& k = s.sockets[i];
      // The local port alone does not tell connections apart, since accepted sockets share their
      // listener's port; the remote port and MAC complete the match.
      if (k.kind == SOCKET_PTP && k.state == state && k.local_port == h.dst_port && k.remote_port == h.src_port &&
          std::memcmp(k.remote_mac, h.src_mac, MAC_BYTES) == 0)
        return &k;
    }
  }
  return nullptr;
}

// Unread bytes lie in one run of `held` bytes from `begin`. New data goes behind it; if the end of
// the buffer is too near, the run is moved to the front, and only if the total exceeds the
// capacity does the buffer grow.
void ptp_data_arrive(adhoc_socket& k, const u8* data, std::size_t len) {
  const u64 need = static_cast<u64>(k.held) + len;
  u64 capacity = k.buffer.size();
  if (need > capacity) {
    // Doubles until the data fits: a capacity of 4,096 and a need of 10,000 give 16,384. The
    // maximum is checked before anything is allocated.
    u64 grown = capacity ? capacity : PTP_BUFFER_FIRST;
    while (grown < need) grown *= 2;
    if (grown > PTP_BUFFER_MAX) {
      k.closed = 1;  // a peer that sends faster than the game reads may not make us buffer more
      return;
    }
    // Growing into a separate vector leaves the old bytes and `begin` untouched when the
    // allocation fails.
    std::vector<u8> bigger;
    try {
      bigger.resize(grown);
    } catch (const std::bad_alloc&) {
      return;  // the buffer cannot grow: the data is dropped
    }
    if (k.held) std::memcpy(bigger.data(), k.buffer.data() + k.begin, k.held);
    k.buffer.swap(bigger);
    k.begin = 0;
  } else if (k.begin + need > capacity) {
    // With capacity 4,096, begin 3,000, held 1,000 and 500 new bytes, the end would be at 4,500;
    // moved to the front, the run ends at 1,500. The two ranges may overlap, hence memmove.
    std::memmove(k.buffer.data(), k.buffer.data() + k.begin, k.held);
    k.begin = 0;
  }
  std::memcpy(k.buffer.data() + k.begin + k.held, data, len);
  k.held += static_cast<u32>(len);
}

// The caller holds the lock and has checked the id. The own MAC comes from the link, as sockets
// keep none.
void fill_stat(const link_state& s, int id, ptp_stat* out) {
  const adhoc_socket& k = s.sockets[id];
  *out = {};
  out->id = id;
  out->state = k.state;
  std::memcpy(out->own_mac, s.own_mac, MAC_BYTES);
  std::memcpy(out->remote_mac, k.remote_mac, MAC_BYTES);
  out->local_port = k.local_port;
  out->remote_port = k.remote_port;
  out->held = k.held;
  out->closed = k.closed;
  out->pending = k.backlog_count;
}

// Handles one frame from the hub with the link lock held. Group and scan frames have layouts of
// their own and return from the first switch; whatever passes it must start with a traffic header.
// Payloads too short for their type are ignored.
void adhoc_dispatch(link_state& s, u8 type, const u8* p, std::size_t len) {
  switch (type) {
    case RELAY_GROUP_JOINED:
      if (len < GROUP_NAME_BYTES + MAC_BYTES) return;
      std::memcpy(s.group_name, p, GROUP_NAME_BYTES);
      std::memcpy(s.group_host, p + GROUP_NAME_BYTES, MAC_BYTES);
      s.group_joined = 1;
      // The peers belonged to the former group; RELAY_GROUP_PEER frames fill the list anew.
      s.peer_count = 0;
      link_event_push(s, LINK_EVENT_GROUP_JOINED);
      return;
    case RELAY_GROUP_PEER:
      if (len < MEMBER_RECORD_BYTES) return;
      member_list_update(s.peers, &s.peer_count, p[0], p + 1, p + 7, link_now());
      return;
    case RELAY_SCAN_RESULT: {
      if (len < 4) return;
      const u32 n = le_u32(p);
      s.scan_count = 0;
      // Three bounds hold at once: the announced count, the room in s.scans and the bytes that
      // really came. A frame announcing 5 entries but carrying 3 yields 3.
      while (static_cast<u32>(s.scan_count) < n && s.scan_count < LINK_SCAN_MAX &&
             4 + SCAN_ENTRY_BYTES * static_cast<std::size_t>(s.scan_count + 1) <= len) {
        std::memcpy(&s.scans[s.scan_count], p + 4 + SCAN_ENTRY_BYTES * static_cast<std::size_t>(s.scan_count),
                    SCAN_ENTRY_BYTES);
        ++s.scan_count;
      }
      link_event_push(s, LINK_EVENT_SCAN_DONE);
      return;
    }
    default:
      break;
  }
  if (len < TRAFFIC_HEADER_BYTES) return;
  const traffic_header h = traffic_header_read(p);
  // Any traffic from a listed peer shows it is alive, even if no socket here takes the frame.
  for (int i = 0; i < s.peer_count; ++i)
    if (std::memcmp(s.peers[i].mac, h.src_mac, MAC_BYTES) == 0) s.peers[i].last_seen = link_now();
  const u8* data = p + TRAFFIC_HEADER_BYTES;
  const std::size_t n = len - TRAFFIC_HEADER_BYTES;
  adhoc_socket* k = nullptr;
  switch (type) {
    case RELAY_PDP:
      pdp_arrive(s, h, data, n);
      return;
    case RELAY_PTP_CONNECT:
      ptp_request_arrive(s, h);
      return;
    case RELAY_PTP_ACCEPT:
      // Only a connecting socket can be accepted; an acceptance that comes after the socket was
      // closed or refused finds none and has no effect.
      if ((k = ptp_peer_socket(s, h, PTP_CONNECTING, -1))) {
        k->state = PTP_ESTABLISHED;
        k->refused = 0;
      }
      return;
    case RELAY_PTP_REFUSE:
      if ((k = ptp_peer_socket(s, h, PTP_ESTABLISHED, PTP_CONNECTING))) {
        // A refused attempt goes back to PTP_OPENED, from where link_ptp_connect can ask again. An
        // established connection is marked closed instead, which leaves its unread bytes readable.
        if (k->state == PTP_CONNECTING) {
          k->state = PTP_OPENED;
          k->refused = 1;
        } else {
          k->closed = 1;
        }
      }
      return;
    case RELAY_PTP_CLOSE:
      if ((k = ptp_peer_socket(s, h, PTP_ESTABLISHED, PTP_CONNECTING))) k->closed = 1;
      return;
    case RELAY_PTP_DATA:
      if ((k = ptp_peer_socket(s, h, PTP_ESTABLISHED, PTP_CONNECTING)) && k->state == PTP_ESTABLISHED)
        ptp_data_arrive(*k, data, n);
      return;
    default:
      return;
  }
}

// Established connections cannot outlive the link, but their sockets stay in the table, marked
// closed, so the game can read what is buffered and close them itself. PDP sockets stay open with
// their queues.
void adhoc_link_lost(link_state& s) {
  s.peer_count = 0;
  s.group_joined = 0;
  for (int i = 1; i <= ADHOC_SOCKETS; ++i)
    if (s.sockets[i].kind == SOCKET_PTP && s.sockets[i].state == PTP_ESTABLISHED) s.sockets[i].closed = 1;
}

// Clears what an earlier connection told about scans, peers and group; the sockets are left alone.
void adhoc_link_fresh(link_state& s) {
  s.scan_count = 0;
  s.peer_count = 0;
  s.group_joined = 0;
}

const link_adhoc_hooks ADHOC_HOOKS = {adhoc_dispatch, adhoc_link_lost, adhoc_link_fresh};

}  // namespace

void link_adhoc_attach() { link_set_adhoc_hooks(&ADHOC_HOOKS); }

int link_socket_kind(int id) {
  if (!valid_id(id)) return SOCKET_FREE;
  link_state& s = link_state_get();
  guard g(s.lock);
  return s.sockets[id].kind;
}

// Only a port asked for by number can fail as taken. Check and allocation share one lock, so no
// other open comes between them.
int link_pdp_open(u16 port) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (port != 0 && port_taken(s, port, true)) return LINK_FAIL;
  if (port == 0) port = choose_port(s, true);
  return allocate(s, SOCKET_PDP, port);
}

// Queued datagrams over a lowered limit stay for now; pdp_arrive drops them when the next datagram
// comes.
void link_pdp_set_limit(int id, int bytes) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (adhoc_socket* k = socket_of(s, id, SOCKET_PDP)) k->limit = bytes;
}

void link_pdp_close(int id) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (adhoc_socket* k = socket_of(s, id, SOCKET_PDP)) clear_socket(*k);
}

// 0 means nothing waiting or no such socket. That is unambiguous for a waiting datagram because
// pdp_arrive queues no empty ones.
int link_pdp_next_size(int id) {
  link_state& s = link_state_get();
  guard g(s.lock);
  adhoc_socket* k = socket_of(s, id, SOCKET_PDP);
  return k && !k->queue.empty() ? static_cast<int>(k->queue.front().data.size()) : 0;
}

u16 link_pdp_port(int id) {
  link_state& s = link_state_get();
  guard g(s.lock);
  adhoc_socket* k = socket_of(s, id, SOCKET_PDP);
  return k ? k->local_port : 0;
}

// Takes the oldest datagram whole: 0 when delivered, 1 when none waits, 2 when the buffer is too
// small. In the last case *len tells the size needed and the datagram stays queued for another
// try.
int link_pdp_recv(int id, u8* src_mac, u16* src_port, void* buf, int* len) {
  link_state& s = link_state_get();
  guard g(s.lock);
  adhoc_socket* k = socket_of(s, id, SOCKET_PDP);
  if (!k) return LINK_INVALID;
  if (k->queue.empty()) return 1;
  pdp_datagram& d = k->queue.front();
  const int size = static_cast<int>(d.data.size());
  if (!len || *len < size) {
    if (len) *len = size;
    return 2;
  }
  if (size) std::memcpy(buf, d.data.data(), static_cast<std::size_t>(size));
  *len = size;
  if (src_mac) std::memcpy(src_mac, d.src_mac, MAC_BYTES);
  if (src_port) *src_port = d.src_port;
  const u64 now = link_now();
  // The times are unsigned, so a clock reading before the arrival counts as no wait instead of
  // wrapping to a huge one.
  const u64 waited = now > d.arrival ? now - d.arrival : 0;
  ++s.read;
  s.wait_total += waited;
  if (waited > s.wait_worst) s.wait_worst = waited;
  k->queued_bytes -= size;
  k->queue.pop_front();
  return 0;
}

// Returns len even when the datagram was dropped, so the result does not tell whether it went out.
// The addresses are read under the lock, and the sending happens after its release.
int link_pdp_send(int id, const u8* dst_mac, u16 dst_port, const void* data, int len) {
  link_state& s = link_state_get();
  std::vector<u8> payload;
  {
    guard g(s.lock);
    adhoc_socket* k = socket_of(s, id, SOCKET_PDP);
    if (!k || len < 0 || static_cast<std::size_t>(len) > PDP_DATA_MAX) return LINK_INVALID;
    payload = traffic_payload(s.own_mac, k->local_port, dst_mac, dst_port, data, static_cast<std::size_t>(len));
  }
  // A datagram that would have to wait behind what the hub has not taken yet is dropped, as
  // one may be, and counted with the others.
  if (link_send_datagram(RELAY_PDP, payload.data(), payload.size()) == LINK_SEND_NO_ROOM) {
    guard g(s.lock);
    ++s.dropped;
  }
  return len;
}

// Sends nothing: the socket only remembers its remote end until link_ptp_connect. A given local
// port is not checked, since PTP connections may share one.
int link_ptp_open(u16 local_port, const u8* remote_mac, u16 remote_port) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (local_port == 0) local_port = choose_port(s, false);
  const int id = allocate(s, SOCKET_PTP, local_port);
  if (id > 0) {
    s.sockets[id].state = PTP_OPENED;
    std::memcpy(s.sockets[id].remote_mac, remote_mac, MAC_BYTES);
    s.sockets[id].remote_port = remote_port;
  }
  return id;
}

int link_ptp_listen(u16 port, int backlog) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (port != 0 && port_taken(s, port, false)) return LINK_FAIL;
  if (port == 0) port = choose_port(s, false);
  const int id = allocate(s, SOCKET_PTP, port);
  if (id > 0) {
    s.sockets[id].state = PTP_LISTENING;
    // A backlog of 0 or less becomes 1, and a larger one is cut to PTP_BACKLOG_MAX, the bound
    // ptp_request_arrive relies on when it writes entries.
    s.sockets[id].backlog_capacity = backlog < 1 ? 1 : (backlog > PTP_BACKLOG_MAX ? PTP_BACKLOG_MAX : backlog);
  }
  return id;
}

// Starts the connection without waiting, and serves as a poll when called again: any state but
// PTP_OPENED is returned as it is, so a later call gives PTP_ESTABLISHED once the acceptance came.
int link_ptp_connect(int id) {
  link_state& s = link_state_get();
  u8 own[MAC_BYTES], remote[MAC_BYTES];
  u16 local = 0, remote_port = 0;
  {
    guard g(s.lock);
    adhoc_socket* k = socket_of(s, id, SOCKET_PTP);
    if (!k) return LINK_FAIL;
    if (k->state != PTP_OPENED) return k->state;
    // Set before the request goes out, because an acceptance is matched only to a socket that is
    // already connecting.
    k->state = PTP_CONNECTING;
    std::memcpy(own, s.own_mac, MAC_BYTES);
    std::memcpy(remote, k->remote_mac, MAC_BYTES);
    local = k->local_port;
    remote_port = k->remote_port;
  }
  send_control(RELAY_PTP_CONNECT, own, local, remote, remote_port);
  return PTP_CONNECTING;
}

// Gives the new socket's id, or 0 both when no request waits and when the table is full. In the
// latter case the request is used up and refused.
int link_ptp_accept(int id, u8* mac, u16* port) {
  link_state& s = link_state_get();
  u8 own[MAC_BYTES];
  ptp_request r{};
  u16 local = 0;
  int result = 0;
  {
    guard g(s.lock);
    adhoc_socket* k = socket_of(s, id, SOCKET_PTP);
    if (!k || k->state != PTP_LISTENING) return LINK_INVALID;
    if (k->backlog_count == 0) return 0;
    r = k->backlog[0];
    // Requests are served oldest first; with 3 waiting, the other 2 move down one place.
    std::memmove(&k->backlog[0], &k->backlog[1], sizeof r * static_cast<std::size_t>(k->backlog_count - 1));
    --k->backlog_count;
    local = k->local_port;
    std::memcpy(own, s.own_mac, MAC_BYTES);
    const int n = allocate(s, SOCKET_PTP, local);
    if (n > 0) {
      adhoc_socket& a = s.sockets[n];
      // The socket is established before the acceptance is sent below, so data the peer sends
      // right after it already finds its socket.
      a.state = PTP_ESTABLISHED;
      std::memcpy(a.remote_mac, r.mac, MAC_BYTES);
      a.remote_port = r.port;
      if (mac) std::memcpy(mac, r.mac, MAC_BYTES);
      if (port) *port = r.port;
      result = n;
    }
  }
  send_control(result > 0 ? RELAY_PTP_ACCEPT : RELAY_PTP_REFUSE, own, local, r.mac, r.port);
  return result;
}

// Sends the data in order, cut into frames of at most PTP_DATA_MAX bytes: two and a half times
// that makes three frames. After a failure the earlier pieces may already have gone, so repeating
// the whole call could send them twice.
int link_ptp_send(int id, const void* data, int len) {
  link_state& s = link_state_get();
  u8 own[MAC_BYTES], remote[MAC_BYTES];
  u16 local = 0, remote_port = 0;
  {
    guard g(s.lock);
    adhoc_socket* k = socket_of(s, id, SOCKET_PTP);
    if (!k || k->state != PTP_ESTABLISHED || k->closed || len < 0) return LINK_FAIL;
    std::memcpy(own, s.own_mac, MAC_BYTES);
    std::memcpy(remote, k->remote_mac, MAC_BYTES);
    local = k->local_port;
    remote_port = k->remote_port;
  }
  const u8* p = static_cast<const u8*>(data);
  for (int done = 0; done < len;) {
    const int n = len - done < static_cast<int>(PTP_DATA_MAX) ? len - done : static_cast<int>(PTP_DATA_MAX);
    const std::vector<u8> payload = traffic_payload(own, local, remote, remote_port, p + done, static_cast<std::size_t>(n));
    // A stream may not lose a byte: a frame that cannot go fails the call, whose bytes did not
    // all go.
    if (link_send_stream(RELAY_PTP_DATA, payload.data(), payload.size()) != 0) return LINK_FAIL;
    done += n;
  }
  return len;
}

// Reads up to *len bytes and sets *len to the number copied, which may be less. With nothing held
// it gives 1 while data may still come and LINK_FAIL once the connection is closed or not begun;
// bytes received before the close are still handed out first.
int link_ptp_recv(int id, void* buf, int* len) {
  link_state& s = link_state_get();
  guard g(s.lock);
  adhoc_socket* k = socket_of(s, id, SOCKET_PTP);
  if (!k) return LINK_FAIL;
  if (k->held == 0) return k->closed || k->state == PTP_OPENED ? LINK_FAIL : 1;
  const u32 want = len && *len > 0 ? static_cast<u32>(*len) : 0;
  const u32 n = want < k->held ? want : k->held;
  if (n) std::memcpy(buf, k->buffer.data() + k->begin, n);
  k->begin += n;
  k->held -= n;
  // An empty buffer starts over at the front, which spares ptp_data_arrive from moving bytes.
  if (k->held == 0) k->begin = 0;
  if (len) *len = static_cast<int>(n);
  return 0;
}

void link_ptp_close(int id) {
  link_state& s = link_state_get();
  bool notify = false;
  u8 own[MAC_BYTES], remote[MAC_BYTES];
  u16 local = 0, remote_port = 0;
  {
    guard g(s.lock);
    adhoc_socket* k = socket_of(s, id, SOCKET_PTP);
    if (!k) return;
    // A connection already marked closed needs no close frame. The addresses are copied before
    // clear_socket wipes them.
    notify = k->state == PTP_ESTABLISHED && !k->closed;
    std::memcpy(own, s.own_mac, MAC_BYTES);
    std::memcpy(remote, k->remote_mac, MAC_BYTES);
    local = k->local_port;
    remote_port = k->remote_port;
    clear_socket(*k);
  }
  if (notify) send_control(RELAY_PTP_CLOSE, own, local, remote, remote_port);
}

int link_ptp_info(int id, ptp_stat* out) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (!socket_of(s, id, SOCKET_PTP)) return LINK_FAIL;
  fill_stat(s, id, out);
  return 0;
}

int link_ptp_list(ptp_stat* out, int capacity) {
  link_state& s = link_state_get();
  guard g(s.lock);
  int n = 0;
  for (int i = 1; i <= ADHOC_SOCKETS && n < capacity; ++i)
    if (s.sockets[i].kind == SOCKET_PTP) fill_stat(s, i, &out[n++]);
  return n;
}

// Reads exactly GROUP_NAME_BYTES bytes, without looking for a terminator. The result only tells
// whether the request went out; the group counts as joined when RELAY_GROUP_JOINED arrives.
int link_group_join(const u8* group_name) { return link_send(RELAY_GROUP_JOIN, group_name, GROUP_NAME_BYTES); }

void link_group_leave() {
  link_send(RELAY_GROUP_LEAVE, nullptr, 0);
  link_state& s = link_state_get();
  guard g(s.lock);
  // The group is left at once, without an answer from the hub, and a second call pushes no second
  // event.
  if (s.group_joined) link_event_push(s, LINK_EVENT_GROUP_LEFT);
  s.group_joined = 0;
  s.peer_count = 0;
}

// Gives 0 and leaves both outputs untouched when no group is joined; either pointer may be null.
int link_group_info(u8* name, u8* host_mac) {
  link_state& s = link_state_get();
  guard g(s.lock);
  if (!s.group_joined) return 0;
  if (name) std::memcpy(name, s.group_name, GROUP_NAME_BYTES);
  if (host_mac) std::memcpy(host_mac, s.group_host, MAC_BYTES);
  return 1;
}

int link_peers(link_member* out, int capacity) {
  link_state& s = link_state_get();
  guard g(s.lock);
  // With 3 peers, a capacity of 2 gives 2, and a negative capacity gives 0.
  const int n = s.peer_count < capacity ? s.peer_count : (capacity > 0 ? capacity : 0);
  for (int i = 0; i < n; ++i) out[i] = s.peers[i];
  return n;
}

int link_scan() {
  if (link_send(RELAY_SCAN, nullptr, 0) == 0) return 0;
  link_state& s = link_state_get();
  guard g(s.lock);
  // A scan that could not be sent still ends with the done event and an empty list, so whoever
  // waits for the event is not left hanging. Otherwise adhoc_dispatch pushes it with the results.
  s.scan_count = 0;
  link_event_push(s, LINK_EVENT_SCAN_DONE);
  return LINK_FAIL;
}

int link_scan_results(scan_entry* out, int capacity) {
  link_state& s = link_state_get();
  guard g(s.lock);
  const int n = s.scan_count < capacity ? s.scan_count : (capacity > 0 ? capacity : 0);
  for (int i = 0; i < n; ++i) out[i] = s.scans[i];
  return n;
}

// Frees all sockets without telling their peers, and lets choose_port begin at the first port
// again.
void link_sockets_reset() {
  link_state& s = link_state_get();
  guard g(s.lock);
  for (int i = 1; i <= ADHOC_SOCKETS; ++i) clear_socket(s.sockets[i]);
  s.next_port = 0;
}
