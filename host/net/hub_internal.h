// The room hub's records and its output layer, shared by its three files: hub_output.cpp
// (clock, send queues), hub_relay.cpp (frames of members, over the output) and hub.cpp
// (connections, rooms and the poll pass, over both). Only the hub's own code includes this.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/net/hub.h"
#include "host/platform/thread.h"

struct hub_connection {
  u64 id = 0;
  platform::socket_handle sock = platform::INVALID_SOCKET_HANDLE;
  std::size_t slot = 0;  // index in hub::conns
  relay_frame_reader reader;
  int room = -1;           // -1 before a successful hello
  std::size_t room_pos = 0;  // index in the room's member list
  u8 mac[MAC_BYTES] = {};
  char nickname[NICKNAME_BYTES] = {};
  u8 group[GROUP_NAME_BYTES] = {};
  bool in_group = false;
  u64 join_number = 0;
  u64 last_recv = 0, connected_at = 0, window_start = 0, window_bytes = 0;
  u64 chat_ticks[5] = {};
  int fps = 30;
  bool dead = false;
  const char* drop_reason = nullptr;  // why the hub gave up on it; logged when it is dropped
  bool send_broken = false;  // the socket refused output, or the queue overflowed
  char addr[48] = {};
  // Send queue: out[out_begin..] still to be sent.
  std::vector<u8> out;
  std::size_t out_begin = 0;
  u64 send_progress_at = 0;
  bool in_pending = false;
  // What the poller watches for on this socket.
  bool poll_read = true, poll_write = false;
};

struct hub_room {
  bool in_use = false;
  char code[ROOM_CODE_BYTES] = {};
  char passcode[PASSCODE_BYTES] = {};
  char name[32] = {};
  char creator[48] = {};
  // When the room was opened, or last left after a stay of HUB_ROOM_SETTLED_MS or more:
  // what its empty time counts from. Shorter stays leave it as it was.
  u64 idle_since = 0;
  bool occupied = false;   // it has had members since occupied_since, without a break
  u64 occupied_since = 0;
  // Connections from the opener's address have sat in it since opener_since without a break;
  // opener_played: for HUB_ROOM_SETTLED_MS or more at some time in the current stay. Only
  // such a stay keeps the room or lengthens its keeping.
  bool opener_in = false;
  bool opener_played = false;
  u64 opener_since = 0;
  u64 kept_until = 0;      // kept for its members to come back until then, while empty
  // Connections whose room this is, dead ones until they are dropped; unordered.
  std::vector<hub_connection*> members;
};

// Which budget a line about a peer address is logged under.
enum class hub_line_kind { refusal, room };
constexpr int HUB_LINE_KINDS = 2;

// One address's lines of one kind in the current minute, and the last one held back.
struct hub_line_budget {
  u64 window_end = 0;  // the minute began with the first line logged
  int used = 0;
  u64 held = 0;
  u64 held_since = 0;  // when the first of the lines held was held back
  std::string last_held;
};

struct hub_address_lines {
  std::string addr;
  hub_line_budget kinds[HUB_LINE_KINDS];
};

struct hub {
  platform::socket_handle listen_socket = platform::INVALID_SOCKET_HANDLE;
  platform::socket_handle discovery_socket = platform::INVALID_SOCKET_HANDLE;
  u16 port = 0;
  bool opens_rooms = false;
  hub_settings settings;
  std::vector<std::unique_ptr<hub_connection>> conns;
  std::array<hub_room, HUB_MAX_ROOMS> rooms;
  u64 join_counter = 0;
  u64 next_id = 0;
  u64 total_window_start = 0, total_window_bytes = 0;
  // The lines a peer can cause, kept to a few a minute per address (hub_log_about).
  u64 next_refusal_log = 0;
  std::vector<hub_address_lines> address_log;
  u64 lines_unkept = 0;  // held back about addresses the table had no place for
  u64 unkept_since = 0;  // when the first of them was
  // One clock reading per poll pass, so every rule in a pass sees the same moment.
  bool in_pass = false;
  u64 pass_now = 0;
  // When the sweep must run: a connection was marked dead, or a time rule may fire.
  bool sweep_now = false;
  u64 next_sweep_at = 0;
  std::atomic<bool> stop{false}, running{false};
  platform::thread thread;
  std::vector<hub_connection*> pending;  // connections with output to flush this pass
  platform::sock_poller poller;
  std::vector<platform::sock_poller::event> events = std::vector<platform::sock_poller::event>(512);
};

// ---- Output (hub_output.cpp): the clock and the send queues. The hub's other files build on
// these; nothing here calls back into them.

// The hub clock (settings.clock, else the host's milliseconds); hub_now is the pass's reading.
u64 hub_clock(const hub* h);
u64 hub_now(const hub* h);
void hub_safe_nick(const hub_connection* c, char* out, std::size_t size);

// A line that a peer at `addr` can cause, under the rule of its kind: refusals and drops once
// a minute per address and once a second in all; room lines (members joining and leaving,
// rooms closing) HUB_ROOM_LINES_PER_MINUTE a minute per address. A line past the rule is held
// back and counted: the address's next line says how many, or hub_log_held logs the last one
// held with the count once the minute is over. No count waits longer than a minute from the
// first line it holds, however many addresses have lines held (the hub's second then gives
// way), and hub_log_flush logs what is still held at the stop.
void hub_log_about(hub* h, hub_line_kind kind, const char* addr, const char* fmt, ...)
    __attribute__((format(gnu_printf, 4, 5)));
// Logs the held-back lines that are due; the moment the next one is (UINT64_MAX: none held).
u64 hub_log_held(hub* h);
void hub_mark_dead(hub* h, hub_connection* c);
// The sweep runs no later than `at` (ms on the hub clock).
void hub_note_deadline(hub* h, u64 at);

// Queues one frame for the connection; nothing for a dead one; a queue beyond the limit or a
// failed allocation marks it dead.
void hub_send(hub* h, hub_connection* c, u8 type, const void* payload, std::size_t len);
// Puts the connection on this pass's flush list (once).
void hub_queue_for_flush(hub* h, hub_connection* c);
// Flushes every connection on the list, without waiting, and clears it.
void hub_flush_pending(hub* h);
