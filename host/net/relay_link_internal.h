// The relay link's one state record, shared by relay_link.cpp (connection, receive thread,
// rooms, chat) and relay_adhoc.cpp (sockets, groups, scans). Only those two and the link's
// tests include it.
#pragma once

#include <atomic>
#include <deque>
#include <vector>

#include "host/net/relay_adhoc.h"
#include "host/net/relay_link.h"
#include "host/platform/socket.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"

struct pdp_datagram {
  u64 arrival = 0;
  u8 src_mac[MAC_BYTES] = {};
  u16 src_port = 0;
  std::vector<u8> data;
};

struct ptp_request {
  u8 mac[MAC_BYTES];
  u16 port;
};

struct adhoc_socket {
  int kind = SOCKET_FREE;
  u16 local_port = 0;
  // PDP
  std::deque<pdp_datagram> queue;
  int queued_bytes = 0;
  int limit = 0;
  // PTP
  int state = PTP_OPENED;
  int closed = 0;
  int refused = 0;
  u8 remote_mac[MAC_BYTES] = {};
  u16 remote_port = 0;
  std::vector<u8> buffer;  // capacity = buffer.size(); held bytes are [begin, begin + held)
  u32 begin = 0;
  u32 held = 0;
  ptp_request backlog[PTP_BACKLOG_MAX] = {};
  int backlog_count = 0;
  int backlog_capacity = 1;
};

struct link_state {
  platform::mutex op_lock;    // serialises connect and disconnect (outermost)
  platform::mutex lock;       // the link lock
  platform::mutex send_lock;  // taken inside the link lock, never around it
  platform::socket_handle sock = platform::INVALID_SOCKET_HANDLE;  // under send_lock
  // Under send_lock: the bytes of frames that the socket has not taken yet, from out_begin on.
  // Every send first hands the socket what it takes of them and of its own frame and leaves the
  // rest here; the receive thread writes it on as the socket gets room, and ends a connection
  // whose bytes wait LINK_SEND_TIMEOUT_MS without the hub taking any (out_progress: the tick of
  // the last taken). A send that leaves bytes where none waited wakes the receive thread
  // (`waker`), which until then waited without asking for room; stream sends waiting for room
  // sleep on `out_room` (out_waiters of them), which each taking and each end of the stream
  // signals. out_stream counts the ends, so a waiter never goes on into a later connection.
  std::vector<u8> out;
  std::size_t out_begin = 0;
  u64 out_progress = 0;
  u64 out_stream = 0;
  int out_waiters = 0;
  platform::condvar out_room;
  platform::sock_waker waker;  // opened by the first connect, then for the process's life
  // The receive thread's passes whose wait ran its whole LINK_WAIT_MS and left bytes waiting in
  // the link: a hub that took nothing meanwhile, or a send's wake, or the socket's room, that the
  // wait did not hear of (a send just as a wait runs out counts too). The tests read it.
  std::atomic<u64> out_waited_passes{0};
  platform::thread receiver;  // joined by connect and disconnect
  std::atomic<int> connected{0};
  std::atomic<int> stop{0};
  std::atomic<int> rtt{-1};
  std::atomic<int> wanted_rate{0};
  std::atomic<int> room_rate{0};

  // Under the link lock:
  char room_code[ROOM_CODE_BYTES] = {};
  u8 own_mac[MAC_BYTES] = {};
  link_member members[LINK_MAX_MEMBERS] = {};
  int member_count = 0;
  struct chat_line {
    char nickname[NICKNAME_BYTES];
    char text[CHAT_TEXT_MAX + 1];
    int kind;
  };
  chat_line chat[LINK_CHAT_LINES] = {};
  int chat_count = 0;
  struct event {
    int type, argument;
  };
  event events[LINK_EVENTS] = {};
  std::atomic<int> event_count{0};  // written under the link lock, read by link_events_queued
  u64 connect_time = 0;
  u64 queued = 0, read = 0, dropped = 0, wait_total = 0, wait_worst = 0;

  int group_joined = 0;
  u8 group_name[GROUP_NAME_BYTES] = {};
  u8 group_host[MAC_BYTES] = {};
  link_member peers[LINK_MAX_MEMBERS] = {};
  int peer_count = 0;
  scan_entry scans[LINK_SCAN_MAX] = {};
  int scan_count = 0;
  adhoc_socket sockets[ADHOC_SOCKETS + 1];  // index 0 unused
  u16 next_port = 0;
};

link_state& link_state_get();

// With the link lock held:
void link_event_push(link_state& s, int type);
void member_list_update(link_member* list, int* count, int flag, const u8* mac, const u8* nickname, u64 now);

// The ad hoc half's share of the receive thread and of a connect, each with the link lock held.
// link_adhoc_attach (relay_adhoc.h) hands it over; until then, and in a program without the ad
// hoc half, the link drops those frames.
struct link_adhoc_hooks {
  // Frames of types 13, 14, 15 and 20 to 25 (may send).
  void (*dispatch)(link_state& s, u8 type, const u8* payload, std::size_t len);
  // What a loss of the connection does to the ad hoc state: every established PTP socket is
  // closed by the peer, the group and the peer list go.
  void (*lost)(link_state& s);
  // Empties the group state, the scans and the peers (a fresh connection).
  void (*fresh)(link_state& s);
};
void link_set_adhoc_hooks(const link_adhoc_hooks* adhoc);

// link_send for a datagram, which may be lost: LINK_SEND_NO_ROOM, and nothing sent, when it
// would wait in the link behind LINK_OUT_HELD_BYTES or more (the socket's own unsent bytes at
// their bound in front); otherwise as link_send.
constexpr int LINK_SEND_NO_ROOM = 1;
int link_send_datagram(u8 type, const void* payload, std::size_t len);
// link_send for a stream's frame, which must not be lost: where a datagram would be dropped it
// waits, without the link lock, until the hub has taken enough. -1 when the connection ends
// meanwhile, or when the hub takes nothing for LINK_SEND_TIMEOUT_MS (which ends the connection);
// otherwise as link_send. Never from the receive thread.
int link_send_stream(u8 type, const void* payload, std::size_t len);
