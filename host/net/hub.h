// The room hub: a TCP server that keeps relay connections in rooms of up to 16 members and
// relays their ad hoc traffic, groups, chat, pings and frame rates; it also answers LAN
// discovery. One thread owns a hub: the creator until hub_start, then the hub thread until
// hub_stop returns. No locks.
#pragma once

#include <cstddef>
#include <functional>

#include "host/core/types.h"
#include "host/net/relay_frame.h"
#include "host/platform/socket.h"

constexpr u16 HUB_DEFAULT_PORT = 27313;
constexpr u16 HUB_DISCOVERY_PORT = 27313;
constexpr int HUB_MAX_CONNECTIONS = 510;
constexpr int HUB_MAX_ROOMS = 256;
constexpr int HUB_ROOM_MEMBERS = 16;
constexpr u64 HUB_IDLE_MS = 60000;
constexpr u64 HUB_EMPTY_ROOM_MS = 600000;
// A room whose members stayed this long without a break is kept for them for
// HUB_ROOM_KEPT_MS once the last has left (a host reconnecting finds it again): no opening
// takes its place meanwhile. Shorter stays neither keep a room nor make it look used.
constexpr u64 HUB_ROOM_SETTLED_MS = 5000;
constexpr u64 HUB_ROOM_KEPT_MS = 120000;
// The hello result a hub sends before closing a connection it has no place for. Clients that
// predate it read it as an unknown result: the server could not be reached.
constexpr s32 HUB_RESULT_FULL = 6;
// Lines a peer can cause are counted per address in windows of a minute: one refusal or drop
// line, and a room's worth of lines about members joining and leaving (players behind one
// router share an address).
constexpr u64 HUB_ADDRESS_LOG_MS = 60000;
constexpr int HUB_ROOM_LINES_PER_MINUTE = 16;

// Limits (0 = none) and the hub's environment. The in-process hub uses the defaults.
struct hub_settings {
  int max_connections = 0;           // 0 or 510 and more mean 510
  int max_connections_per_address = 0;
  int max_rooms = 0;                 // rooms in use at once (0: all 256 records)
  int max_rooms_per_address = 0;     // rooms one address holds (hub_public_settings)
  int recv_kib_per_connection = 0;   // per second
  int recv_kib_total = 0;            // per second, all connections together
  int hello_timeout_ms = 0;          // a connection still in no room after this is dropped
  int send_timeout_ms = 0;           // queued output that makes no progress this long drops
  // Output waiting for one member beyond this is a member that stopped reading: it is
  // dropped, so it cannot hold up the room.
  std::size_t send_queue_limit = 1024 * 1024;
  int socket_send_buffer = 0;                // kernel send buffer per connection; 0: the system's
  u32 bind_address = platform::IPV4_ANY;     // TCP listen address
  u16 discovery_port = HUB_DISCOVERY_PORT;   // 0: the system's choice (tests)
  u32 discovery_bind_address = platform::IPV4_ANY;
  int poll_wait_ms = 200;                    // the hub thread's wait per pass
  std::function<u64()> clock;                // ms; null: platform::tick_ms
};

// The settings a public hub starts from. One address may hold a few connections and a couple
// of rooms (those it opened while they have members or are kept, and any other while only its
// connections sit in it), so that no small set of addresses can take every place: 64 addresses
// hold 256 of the hub's 510 connections and at most half its rooms, and pinging keeps a member
// for as long as it likes, so these limits are what leaves newcomers a place.
hub_settings hub_public_settings();

struct hub;

// A hub listening on `port` (0 = the system's choice). With `discovery` it also answers LAN
// discovery (when that port is busy it logs so and goes on without). `opens_rooms`: hellos
// with the create flag open rooms (public hubs); otherwise rooms come from hub_create_room.
// Null when the port cannot be bound or memory runs out.
hub* hub_create(u16 port, int discovery, int opens_rooms, const hub_settings& settings = {});
u16 hub_port(const hub* h);
// The discovery socket's port, 0 when the hub has none.
u16 hub_discovery_port(const hub* h);

// Opens a room named after `nickname` ("Skarn" when null or empty): 0 and its code (8 bytes,
// NUL-terminated), or -1 when no room can be allocated.
int hub_create_room(hub* h, char code_out[8], const char* passcode, const char* nickname);

// Starts the hub thread: 0, or -1 when it cannot be created.
int hub_start(hub* h);
// Stops the hub thread and waits until it has ended; a no-op when it is not running.
void hub_stop(hub* h);
// Stops the thread when it runs, then closes every connection (without notices) and frees.
void hub_destroy(hub* h);

// One poll pass, waiting at most `wait_ms` for traffic. The thread's loop; tests drive it
// directly. Returns the number of ready sockets seen, negative when the wait failed.
int hub_poll(hub* h, int wait_ms);

// Room list records and rate bytes of the occupied rooms, at most `capacity`; their number.
int hub_room_entries(const hub* h, room_entry* entries, u8* rates, int capacity);

// Connections held (the owning thread only: read it after hub_stop when the thread ran).
int hub_connection_count(const hub* h);

// Log lines begin "hub: "; at most 511 characters reach the sink, which writes them to
// standard output unless replaced (null restores it). Peer texts are sanitised before they
// are formatted into a line.
using hub_log_sink = void (*)(const char* line);
void hub_set_log_sink(hub_log_sink sink);
void hub_log_stdout(const char* line);
void hub_log(const char* fmt, ...) __attribute__((format(gnu_printf, 1, 2)));
// Lines about peers that the hub holds back to keep its log short are logged later with a
// count of the others; at the stop this logs every one still held, with its count, so that
// nothing a peer caused goes unlogged and uncounted. The owning thread only.
void hub_log_flush(hub* h);

// Seam for the frame fuzzer and unit tests: a hub without sockets whose connections are fed
// by hand. hub_attach_virtual returns the new connection's id (0 when the hub is full);
// hub_feed hands it bytes as if received; hub_take_output moves out what the hub queued for
// it. Ids stay valid until the connection is dropped (hub_feed then returns false).
hub* hub_create_detached(int opens_rooms, const hub_settings& settings = {});
u64 hub_attach_virtual(hub* h, const char* addr_text);
bool hub_feed(hub* h, u64 id, const void* data, std::size_t len);
bool hub_take_output(hub* h, u64 id, std::vector<u8>* out);
