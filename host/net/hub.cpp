// Room hub: connections, hellos, rooms and codes, the poll pass, and LAN discovery answers.
// Everything here runs on the thread that owns the hub. Output to a member goes through its
// bounded send queue, flushed without blocking at the end of each pass, so a member that
// stops reading is dropped instead of stalling its room.
#include "host/net/hub.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "host/net/hub_internal.h"
#include "host/net/hub_relay.h"
#include "host/platform/thread.h"

namespace {

constexpr char CODE_ALPHABET[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
static_assert(sizeof(CODE_ALPHABET) - 1 == 31);
constexpr std::size_t DISCOVERY_RECV = 64;
constexpr int DISCOVERY_PER_PASS = 32;
constexpr int ACCEPTS_PER_PASS = 32;
// Room for a burst of connections while the hub thread is busy elsewhere: the kernel's queue
// of handshaken connections holds as many as the hub ever keeps, so none is made to retry.
constexpr int LISTEN_BACKLOG = 512;
// Poller tokens of the hub's own sockets; connections use their record's address.
constexpr u64 TOKEN_LISTEN = 1;
constexpr u64 TOKEN_DISCOVERY = 2;

bool code_equal(const char* a, const char* b) { return std::strncmp(a, b, ROOM_CODE_BYTES) == 0; }

void room_name(char* out, const char* nickname) {
  const char* n = nickname && nickname[0] ? nickname : "Skarn";
  std::snprintf(out, 32, "%.24s's room", n);
}

}  // namespace

static int hub_find_room(const hub* h, const char* code);

static void hub_mac_text(const u8* mac, char* out) {
  std::snprintf(out, 18, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                mac[5]);
}

// ---- creation and teardown ----

static hub* hub_alloc(int opens_rooms, const hub_settings& settings) {
  hub* h = new (std::nothrow) hub;
  if (!h) return nullptr;
  if (!h->poller.valid()) {
    delete h;
    return nullptr;
  }
  h->settings = settings;
  h->opens_rooms = opens_rooms != 0;
  const u64 now = hub_now(h);
  h->total_window_start = now;
  h->conns.reserve(HUB_MAX_CONNECTIONS);
  return h;
}

hub_settings hub_public_settings() {
  hub_settings s;
  s.max_connections_per_address = 4;
  s.max_rooms_per_address = 2;
  s.hello_timeout_ms = 10000;
  s.send_timeout_ms = 10000;
  return s;
}

hub* hub_create(u16 port, int discovery, int opens_rooms, const hub_settings& settings) {
  if (platform::net_startup() != 0) return nullptr;
  hub* h = hub_alloc(opens_rooms, settings);
  if (!h) return nullptr;
  u16 bound = port;
  h->listen_socket = platform::tcp_listen(&bound, settings.bind_address, LISTEN_BACKLOG);
  if (h->listen_socket == platform::INVALID_SOCKET_HANDLE ||
      !h->poller.add(h->listen_socket, TOKEN_LISTEN, true, false)) {
    platform::sock_close(h->listen_socket);
    delete h;
    return nullptr;
  }
  h->port = bound;
  if (discovery) {
    h->discovery_socket = platform::udp_open(settings.discovery_port, settings.discovery_bind_address);
    if (h->discovery_socket != platform::INVALID_SOCKET_HANDLE &&
        !h->poller.add(h->discovery_socket, TOKEN_DISCOVERY, true, false)) {
      platform::sock_close(h->discovery_socket);
      h->discovery_socket = platform::INVALID_SOCKET_HANDLE;
    }
    if (h->discovery_socket == platform::INVALID_SOCKET_HANDLE)
      hub_log("hub: LAN discovery port %u is busy; joining by code on this network will not work",
              static_cast<unsigned>(settings.discovery_port));
  }
  return h;
}

hub* hub_create_detached(int opens_rooms, const hub_settings& settings) {
  return hub_alloc(opens_rooms, settings);
}

u16 hub_port(const hub* h) { return h->port; }

u16 hub_discovery_port(const hub* h) {
  return h->discovery_socket == platform::INVALID_SOCKET_HANDLE
             ? 0
             : platform::sock_local_port(h->discovery_socket);
}

int hub_connection_count(const hub* h) { return static_cast<int>(h->conns.size()); }

int hub_start(hub* h) {
  if (h->running.load()) return 0;
  h->stop.store(false);
  h->running.store(true);
  const bool ok = h->thread.start(
      [h] {
        platform::set_current_thread_name("skql hub");
        while (!h->stop.load(std::memory_order_relaxed)) hub_poll(h, h->settings.poll_wait_ms);
        h->running.store(false);
      },
      1u << 20);
  if (!ok) {
    h->running.store(false);
    return -1;
  }
  return 0;
}

void hub_stop(hub* h) {
  if (!h) return;
  h->stop.store(true);
  // Joined, not waited for with a limit: the hub must never be freed under its own thread.
  if (h->thread.joinable()) h->thread.join();
  h->running.store(false);
}

void hub_destroy(hub* h) {
  if (!h) return;
  hub_stop(h);
  // A room's hub on a device ends here, not through skql_hub's stop: what it still holds is
  // logged now or never.
  hub_log_flush(h);
  for (auto& c : h->conns) platform::sock_close(c->sock);
  h->conns.clear();
  platform::sock_close(h->listen_socket);
  platform::sock_close(h->discovery_socket);
  delete h;
}

// ---- rooms ----

// Logs the room's end, under its opener's address when a hello opened it, and frees its record.
static void hub_close_room(hub* h, hub_room& room, const char* why) {
  if (room.creator[0])
    hub_log_about(h, hub_line_kind::room, room.creator, "hub: room %s (%s) closed (%s)", room.code, room.creator, why);
  else
    hub_log("hub: room %s closed (%s)", room.code, why);
  room = hub_room{};
}

// Kept for its members to come back: it stays theirs, giving way to no opening.
static bool hub_room_kept(const hub* h, const hub_room& r) {
  return r.in_use && r.members.empty() && hub_now(h) < r.kept_until;
}

// Who sits in a room, as seen from one address: live members at all, from that address, from
// any other.
struct hub_sitters {
  bool any = false, addr = false, others = false;
};

static hub_sitters hub_room_sitters(const hub_room& r, const char* addr) {
  hub_sitters s;
  for (const hub_connection* m : r.members) {
    if (m->dead) continue;
    s.any = true;
    (std::strcmp(m->addr, addr) == 0 ? s.addr : s.others) = true;
  }
  return s;
}

static bool hub_opened_by(const hub_room& r, const char* addr) {
  return r.creator[0] && std::strcmp(r.creator, addr) == 0;
}

// Whether the room counts against an address: one it opened while the room has members or is
// kept, any other while only the address's connections sit in it (so that opening, leaving and
// joining again, alone or with others' help, holds no more rooms). `played`: of the rooms it
// opened that have members, only those in which its own connections sit.
static bool hub_room_counts_against(const hub* h, const hub_room& r, const char* addr, bool played) {
  if (!r.in_use) return false;
  const hub_sitters s = hub_room_sitters(r, addr);
  if (hub_opened_by(r, addr)) return hub_room_kept(h, r) || (played ? s.addr : !r.members.empty());
  return s.addr && !s.others;
}

// The rooms that count against an address, `besides` left out.
static int hub_rooms_held(const hub* h, const char* addr, const hub_room* besides, bool played = false) {
  int held = 0;
  for (const hub_room& r : h->rooms)
    if (&r != besides && hub_room_counts_against(h, r, addr, played)) ++held;
  return held;
}

// The room that gives way when a hello finds none free: an empty one that is not kept, the
// opener's own first (who opens a new room has left the old), else the one idle longest, so
// that one address cannot push out every room that its members may still come back to. -1
// when every room has members or is kept.
static int hub_room_giving_way(const hub* h, const char* opener) {
  int best = -1;
  bool best_own = false;
  for (int i = 0; i < HUB_MAX_ROOMS; ++i) {
    const hub_room& r = h->rooms[i];
    if (!r.in_use || !r.members.empty() || hub_room_kept(h, r)) continue;
    const bool own = std::strcmp(r.creator, opener) == 0;
    if (best < 0 || (own && !best_own) || (own == best_own && r.idle_since < h->rooms[best].idle_since)) {
      best = i;
      best_own = own;
    }
  }
  return best;
}

// A member joined: the room's stay begins with its first member since it was last empty, the
// opener's with the first connection from the opener's address.
static void hub_room_joined(hub* h, hub_room& room, const hub_connection* c) {
  const u64 now = hub_now(h);
  if (!room.occupied) {
    room.occupied = true;
    room.occupied_since = now;
  }
  if (!room.opener_in && hub_opened_by(room, c->addr)) {
    room.opener_in = true;
    room.opener_since = now;
  }
}

// The room's last member left. A stay long enough to count makes the room idle from now; it
// keeps the room for its members only when its opener's address took part in it for as long
// (visitors neither keep another's room nor lengthen its keeping), and within the opener's
// limit, where the rooms it opened that only others fill do not count: the room it played is
// kept before them. A shorter stay changes nothing, so joining and leaving makes no room look
// younger, nor ends its keeping sooner. Rooms of the hub's own are kept after any such stay.
static void hub_room_emptied(hub* h, hub_room& room) {
  if (!room.occupied) return;  // emptied already: a member dropped in the same pass
  room.occupied = false;
  const bool played = room.opener_played;
  room.opener_played = false;
  const u64 now = hub_now(h);
  if (now - room.occupied_since < HUB_ROOM_SETTLED_MS) return;
  room.idle_since = now;  // the sweep that dropped the member times the room's closing from it
  if (room.creator[0] && !played) return;
  const int limit = h->settings.max_rooms_per_address;
  if (limit > 0 && room.creator[0] && hub_rooms_held(h, room.creator, &room, true) >= limit) return;
  room.kept_until = std::max(room.kept_until, now + HUB_ROOM_KEPT_MS);
}

// A member left (it is marked dead): the opener's stay ends with the last connection from its
// address, the room's with its last member.
static void hub_room_left(hub* h, hub_room& room) {
  const hub_sitters s = hub_room_sitters(room, room.creator);
  if (room.opener_in && !s.addr) {
    room.opener_in = false;
    if (hub_now(h) - room.opener_since >= HUB_ROOM_SETTLED_MS) room.opener_played = true;
  }
  if (!s.any) hub_room_emptied(h, room);
}

// A free record with a fresh code; -1 when none. `opener` (the address of an opening hello,
// null for the hub's own rooms) lets an empty room give way when no record is free.
static int hub_room_alloc(hub* h, const char* opener) {
  int in_use = 0, index = -1;
  for (int i = 0; i < HUB_MAX_ROOMS; ++i) {
    if (h->rooms[i].in_use)
      ++in_use;
    else if (index < 0)
      index = i;
  }
  if (index < 0 || (h->settings.max_rooms > 0 && in_use >= h->settings.max_rooms)) {
    const int way = opener ? hub_room_giving_way(h, opener) : -1;
    if (way < 0) return -1;
    hub_close_room(h, h->rooms[way], "empty; its place went to a new room");
    // The lowest free record now: at the limit every record below it is in use.
    index = way;
  }
  char code[ROOM_CODE_BYTES] = {};
  bool found = false;
  for (int attempt = 0; attempt < 100 && !found; ++attempt) {
    u8 r[4];
    platform::random_bytes(r, sizeof r);
    std::snprintf(code, sizeof code, "SK-%c%c%c%c", CODE_ALPHABET[r[0] % 31],
                  CODE_ALPHABET[r[1] % 31], CODE_ALPHABET[r[2] % 31], CODE_ALPHABET[r[3] % 31]);
    found = hub_find_room(h, code) < 0;
  }
  if (!found) return -1;
  hub_room& room = h->rooms[index];
  room = hub_room{};
  room.in_use = true;
  std::memcpy(room.code, code, ROOM_CODE_BYTES);
  room.idle_since = hub_now(h);
  if (h->opens_rooms) hub_note_deadline(h, room.idle_since + HUB_EMPTY_ROOM_MS + 1);
  return index;
}

static int hub_find_room(const hub* h, const char* code) {
  for (int i = 0; i < HUB_MAX_ROOMS; ++i)
    if (h->rooms[i].in_use && code_equal(h->rooms[i].code, code)) return i;
  return -1;
}

int hub_create_room(hub* h, char code_out[8], const char* passcode, const char* nickname) {
  const int r = hub_room_alloc(h, nullptr);
  if (r < 0) return -1;
  hub_room& room = h->rooms[r];
  if (passcode) std::strncpy(room.passcode, passcode, PASSCODE_BYTES - 1);
  room_name(room.name, nickname);
  std::memcpy(code_out, room.code, ROOM_CODE_BYTES);
  hub_log("hub: room %s ready%s", room.code, room.passcode[0] ? " (passcode)" : "");
  return 0;
}

int hub_room_entries(const hub* h, room_entry* entries, u8* rates, int capacity) {
  int n = 0;
  for (int i = 0; i < HUB_MAX_ROOMS && n < capacity; ++i) {
    const hub_room& room = h->rooms[i];
    if (!room.in_use) continue;
    int members = 0;
    int rate = 60;
    for (const hub_connection* c : room.members)
      if (!c->dead) {
        ++members;
        rate = std::min(rate, c->fps);
      }
    if (members == 0) continue;
    room_entry& e = entries[n];
    std::memset(&e, 0, sizeof e);
    std::memcpy(e.code, room.code, ROOM_CODE_BYTES);
    std::memcpy(e.name, room.name, sizeof e.name);
    e.members = static_cast<u8>(members);
    e.has_passcode = room.passcode[0] ? 1 : 0;
    rates[n] = static_cast<u8>(rate);
    ++n;
  }
  return n;
}

// ---- connections ----

static hub_connection* hub_add_connection(hub* h, platform::socket_handle s, const char* addr) {
  auto c = std::unique_ptr<hub_connection>(new (std::nothrow) hub_connection);
  if (!c) return nullptr;
  const u64 now = hub_now(h);
  c->id = ++h->next_id;
  c->sock = s;
  c->last_recv = c->connected_at = c->window_start = now;
  hub_note_deadline(h, now + HUB_IDLE_MS + 1);
  if (h->settings.hello_timeout_ms > 0)
    hub_note_deadline(h, now + static_cast<u64>(h->settings.hello_timeout_ms) + 1);
  std::snprintf(c->addr, sizeof c->addr, "%s", addr ? addr : "");
  c->slot = h->conns.size();
  hub_connection* raw = c.get();
  if (s != platform::INVALID_SOCKET_HANDLE &&
      !h->poller.add(s, reinterpret_cast<std::uintptr_t>(raw), true, false))
    return nullptr;
  try {
    h->conns.push_back(std::move(c));
  } catch (const std::bad_alloc&) {
    h->poller.remove(s);
    return nullptr;
  }
  return raw;
}

static int hub_max_connections(const hub* h) {
  const int m = h->settings.max_connections;
  return m <= 0 || m >= HUB_MAX_CONNECTIONS ? HUB_MAX_CONNECTIONS : m;
}

// The reason a drop is logged with: the first one given.
static void hub_note_reason(hub_connection* c, const char* reason) {
  if (!c->drop_reason) c->drop_reason = reason;
}

// Marks the connection dead with the reason its drop is logged with.
static void hub_give_up(hub* h, hub_connection* c, const char* reason) {
  hub_note_reason(c, reason);
  hub_mark_dead(h, c);
}

// A connection the hub has no place for hears so in place of the reply to its hello, then is
// closed: one send that never waits (a peer that cannot take it hears nothing, as before).
static void hub_refuse_full(platform::socket_handle s) {
  u8 reply[HELLO_REPLY_BYTES] = {};
  put_le_u32(reply, static_cast<u32>(HUB_RESULT_FULL));
  u8 frame[RELAY_FRAME_HEADER + HELLO_REPLY_BYTES];
  relay_frame_write(frame, sizeof frame, RELAY_HELLO_REPLY, reply, sizeof reply);
  platform::sock_send_some(s, frame, sizeof frame);
  platform::sock_close(s);
}

static void hub_accept(hub* h) {
  char addr[48];
  const platform::socket_handle s = platform::tcp_accept(h->listen_socket, addr, sizeof addr);
  if (s == platform::INVALID_SOCKET_HANDLE) return;
  if (static_cast<int>(h->conns.size()) >= hub_max_connections(h)) {
    hub_log_about(h, hub_line_kind::refusal, addr, "hub: full, refused %s", addr);
    hub_refuse_full(s);
    return;
  }
  if (h->settings.max_connections_per_address > 0) {
    int same = 0;
    for (const auto& c : h->conns) same += std::strcmp(c->addr, addr) == 0 ? 1 : 0;
    if (same >= h->settings.max_connections_per_address) {
      hub_log_about(h, hub_line_kind::refusal, addr, "hub: too many connections from %s (%d is the limit)", addr,
                    h->settings.max_connections_per_address);
      platform::sock_close(s);
      return;
    }
  }
  if (h->settings.socket_send_buffer > 0)
    platform::sock_set_buffer_sizes(s, h->settings.socket_send_buffer, 0);
  if (!hub_add_connection(h, s, addr)) platform::sock_close(s);
}

u64 hub_attach_virtual(hub* h, const char* addr_text) {
  if (static_cast<int>(h->conns.size()) >= hub_max_connections(h)) return 0;
  hub_connection* c = hub_add_connection(h, platform::INVALID_SOCKET_HANDLE, addr_text);
  return c ? c->id : 0;
}

static hub_connection* hub_find_id(hub* h, u64 id) {
  for (auto& c : h->conns)
    if (c->id == id) return c.get();
  return nullptr;
}

static void hub_room_remove_member(hub* h, hub_connection* c) {
  if (c->room < 0) return;
  auto& m = h->rooms[c->room].members;
  const std::size_t i = c->room_pos;
  m[i] = m.back();
  m[i]->room_pos = i;
  m.pop_back();
}

static void hub_drop(hub* h, std::size_t slot) {
  hub_connection* c = h->conns[slot].get();
  if (c->drop_reason) hub_log_about(h, hub_line_kind::refusal, c->addr, "hub: dropped %s: %s", c->addr, c->drop_reason);
  if (c->room >= 0) {
    hub_room& room = h->rooms[c->room];
    hub_group_leave(h, c);
    hub_mark_dead(h, c);
    for (hub_connection* m : room.members)
      if (m != c && !m->dead) hub_send_member(h, m, RELAY_MEMBER, 0, c);
    hub_room_left(h, room);
    char nick[NICKNAME_BYTES];
    hub_safe_nick(c, nick, sizeof nick);
    hub_log_about(h, hub_line_kind::room, c->addr, "hub: %s (%s) left room %s", nick, c->addr, room.code);
    hub_room_remove_member(h, c);
    const int r = c->room;
    c->room = -1;
    hub_send_room_fps(h, r);
  }
  if (c->in_pending) {
    auto it = std::find(h->pending.begin(), h->pending.end(), c);
    if (it != h->pending.end()) h->pending.erase(it);
  }
  h->poller.remove(c->sock);
  platform::sock_close(c->sock);
  if (slot + 1 != h->conns.size()) {
    h->conns[slot] = std::move(h->conns.back());
    h->conns[slot]->slot = slot;
  }
  h->conns.pop_back();
}

// ---- hello ----

static void hub_hello_reply(hub* h, hub_connection* c, s32 result, const char* code) {
  u8 reply[HELLO_REPLY_BYTES] = {};
  put_le_u32(reply, static_cast<u32>(result));
  if (result == 0) std::memcpy(reply + 4, code, ROOM_CODE_BYTES);
  hub_send(h, c, RELAY_HELLO_REPLY, reply, sizeof reply);
}

// Whether a join keeps the joiner and the room's opener within the rooms an address may hold:
// the room counts against the joiner from now on when it opened it or nobody else sits in it,
// and against its opener now that it has members. A join that adds to neither count, such as
// one into a room where others sit, or into one's own room that is kept or in use, is free.
// A refusal has its line, under the joiner's address.
static bool hub_join_within_limits(hub* h, const hub_connection* c, const hub_room& room) {
  const int limit = h->settings.max_rooms_per_address;
  if (limit <= 0) return true;
  const bool joiner_counts = hub_opened_by(room, c->addr) || !hub_room_sitters(room, c->addr).others;
  if (joiner_counts && !hub_room_counts_against(h, room, c->addr, false) &&
      hub_rooms_held(h, c->addr, &room) >= limit) {
    hub_log_about(h, hub_line_kind::refusal, c->addr, "hub: %s holds as many rooms as it may (%d), refused joining room %s",
                  c->addr, limit, room.code);
    return false;
  }
  if (room.creator[0] && !hub_opened_by(room, c->addr) && !hub_room_counts_against(h, room, room.creator, false) &&
      hub_rooms_held(h, room.creator, &room) >= limit) {
    hub_log_about(h, hub_line_kind::refusal, c->addr,
                  "hub: %s refused joining room %s: its opener %s holds as many rooms as it may (%d)", c->addr,
                  room.code, room.creator, limit);
    return false;
  }
  return true;
}

// The hello's result and, for a refusal, the reason its drop is logged with (null: the refusal
// has had its own line). Results 1 and 2 keep their meaning for an opening (no room free; the
// address holds the rooms it may open), which the opener tells apart by what it asked. A join
// past an address's rooms is told 2 as well, the room being closed to it: every device reads
// that as a refusal of the room, where a new result would read as an unreachable server.
static s32 hub_hello_result(hub* h, hub_connection* c, const u8* p, std::size_t len, int* room_out,
                            const char** reason) {
  if (len < HELLO_MIN_BYTES || std::memcmp(p, RELAY_HELLO_MAGIC, 4) != 0) {
    *reason = "a malformed hello";
    return 3;
  }
  const bool create = p[4] != 0;
  char code[ROOM_CODE_BYTES];
  std::memcpy(code, p + 5, ROOM_CODE_BYTES);
  code[7] = '\0';
  char passcode[PASSCODE_BYTES] = {};
  if (len >= HELLO_BYTES) {
    std::memcpy(passcode, p + 147, PASSCODE_BYTES);
    passcode[7] = '\0';
  }
  std::memcpy(c->mac, p + 13, MAC_BYTES);
  std::memcpy(c->nickname, p + 19, NICKNAME_BYTES);
  c->nickname[NICKNAME_BYTES - 1] = '\0';

  int r;
  if (create && h->opens_rooms) {
    // Rooms whose members have all left count only while they are kept for them: the rest
    // must not keep their opener from playing on.
    if (h->settings.max_rooms_per_address > 0 &&
        hub_rooms_held(h, c->addr, nullptr) >= h->settings.max_rooms_per_address) {
      hub_log_about(h, hub_line_kind::refusal, c->addr, "hub: %s may not open more rooms (%d open)", c->addr,
                    h->settings.max_rooms_per_address);
      *reason = nullptr;
      return 2;
    }
    r = hub_room_alloc(h, c->addr);
    if (r < 0) {
      *reason = "hello refused: no room free";
      return 1;
    }
    hub_room& room = h->rooms[r];
    std::memcpy(room.passcode, passcode, PASSCODE_BYTES);
    room_name(room.name, c->nickname);
    std::snprintf(room.creator, sizeof room.creator, "%s", c->addr);
  } else {
    r = hub_find_room(h, code);
    if (r < 0) {
      *reason = "hello refused: no such room";
      return 1;
    }
    const hub_room& room = h->rooms[r];
    if (room.passcode[0] && std::strncmp(room.passcode, passcode, PASSCODE_BYTES) != 0) {
      *reason = "hello refused: wrong passcode";
      return 5;
    }
  }
  int live = 0;
  for (const hub_connection* m : h->rooms[r].members) {
    if (m->dead || m == c) continue;
    if (std::memcmp(m->mac, c->mac, MAC_BYTES) == 0) {
      *reason = "hello refused: its MAC is in the room already";
      return 4;
    }
    ++live;
  }
  if (live >= HUB_ROOM_MEMBERS) {
    *reason = "hello refused: the room is full";
    return 2;
  }
  if (!(create && h->opens_rooms) && !hub_join_within_limits(h, c, h->rooms[r])) {
    *reason = nullptr;
    return 2;
  }
  *room_out = r;
  return 0;
}

static void hub_hello(hub* h, hub_connection* c, const u8* p, std::size_t len) {
  int r = -1;
  const char* reason = nullptr;
  const s32 result = hub_hello_result(h, c, p, len, &r, &reason);
  if (result != 0) {
    hub_hello_reply(h, c, result, nullptr);
    if (reason)
      hub_give_up(h, c, reason);
    else
      hub_mark_dead(h, c);
    return;
  }
  hub_room& room = h->rooms[r];
  c->room = r;
  c->room_pos = room.members.size();
  room.members.push_back(c);
  hub_room_joined(h, room, c);
  hub_hello_reply(h, c, 0, room.code);
  int members = 1;
  for (hub_connection* m : room.members) {
    if (m == c || m->dead) continue;
    ++members;
    hub_send_member(h, c, RELAY_MEMBER, 1, m);
    hub_send_member(h, m, RELAY_MEMBER, 1, c);
  }
  char nick[NICKNAME_BYTES];
  char mac[18];
  hub_safe_nick(c, nick, sizeof nick);
  hub_mac_text(c->mac, mac);
  hub_log_about(h, hub_line_kind::room, c->addr, "hub: %s (%s, %s) is in room %s, %d member(s)", nick, mac, c->addr,
                room.code, members);
  hub_send_room_fps(h, r);
}

static void hub_send_room_list(hub* h, hub_connection* c) {
  room_entry entries[64];
  u8 rates[64];
  const int n = hub_room_entries(h, entries, rates, 64);
  u8 payload[4 + 64 * (ROOM_ENTRY_BYTES + 1)];
  put_le_u32(payload, static_cast<u32>(n));
  std::memcpy(payload + 4, entries, static_cast<std::size_t>(n) * ROOM_ENTRY_BYTES);
  std::memcpy(payload + 4 + n * ROOM_ENTRY_BYTES, rates, static_cast<std::size_t>(n));
  hub_send(h, c, RELAY_ROOM_LIST, payload, 4 + static_cast<std::size_t>(n) * (ROOM_ENTRY_BYTES + 1));
}

static void hub_dispatch(hub* h, hub_connection* c, u8 type, u8* payload, std::size_t len) {
  if (c->room < 0) {
    if (type == RELAY_ROOM_LIST_REQUEST)
      hub_send_room_list(h, c);
    else if (type == RELAY_HELLO)
      hub_hello(h, c, payload, len);
    else
      hub_give_up(h, c, "a frame other than a hello or a room list request before joining");
    return;
  }
  hub_dispatch_member(h, c, type, payload, len);
}

// ---- reading ----

static void hub_process_frames(hub* h, hub_connection* c) {
  relay_frame_view f;
  for (;;) {
    const auto st = c->reader.next(&f);
    if (st == relay_frame_reader::status::need_more) return;
    if (st == relay_frame_reader::status::broken) {
      hub_give_up(h, c, "a malformed frame");
      return;
    }
    hub_dispatch(h, c, f.type, f.payload, f.len);
    if (c->dead) return;
  }
}

static void hub_count_received(hub* h, hub_connection* c, std::size_t n) {
  c->window_bytes += n;
  h->total_window_bytes += n;
  c->last_recv = hub_now(h);
}

static void hub_read(hub* h, hub_connection* c) {
  std::size_t space = 0;
  u8* dst = c->reader.write_space(&space);
  if (!dst) {
    hub_give_up(h, c, "more unread bytes than the hub holds");
    return;
  }
  const int n = platform::sock_recv(c->sock, dst, space, true);
  if (n == platform::SOCK_WOULD_BLOCK) return;
  if (n <= 0) {
    hub_mark_dead(h, c);
    return;
  }
  c->reader.commit(static_cast<std::size_t>(n));
  hub_count_received(h, c, static_cast<std::size_t>(n));
  hub_process_frames(h, c);
}

bool hub_feed(hub* h, u64 id, const void* data, std::size_t len) {
  hub_connection* c = hub_find_id(h, id);
  if (!c) return false;
  if (c->dead) return true;
  if (!c->reader.feed(data, len)) {
    hub_give_up(h, c, "more unread bytes than the hub holds");
    return true;
  }
  hub_count_received(h, c, len);
  hub_process_frames(h, c);
  return true;
}

bool hub_take_output(hub* h, u64 id, std::vector<u8>* out) {
  hub_connection* c = hub_find_id(h, id);
  if (!c) return false;
  out->assign(c->out.begin() + static_cast<std::ptrdiff_t>(c->out_begin), c->out.end());
  c->out.clear();
  c->out_begin = 0;
  return true;
}

// ---- discovery ----

static void hub_answer_discovery(hub* h) {
  for (int i = 0; i < DISCOVERY_PER_PASS; ++i) {
    u8 buf[DISCOVERY_RECV];
    u32 addr = 0;
    u16 port = 0;
    const int n = platform::udp_recv_from(h->discovery_socket, buf, sizeof buf, &addr, &port);
    if (n < 0) return;
    if (port == 0) continue;  // nowhere to answer
    if (n >= 4 && std::memcmp(buf, "SKNL", 4) == 0) {
      room_entry entries[16];
      u8 rates[16];
      const int count = hub_room_entries(h, entries, rates, 16);
      if (count == 0) continue;
      u8 out[7 + 16 * (ROOM_ENTRY_BYTES + 1)];
      std::memcpy(out, "SKNR", 4);
      put_le_u16(out + 4, h->port);
      out[6] = static_cast<u8>(count);
      std::memcpy(out + 7, entries, static_cast<std::size_t>(count) * ROOM_ENTRY_BYTES);
      std::memcpy(out + 7 + count * ROOM_ENTRY_BYTES, rates, static_cast<std::size_t>(count));
      platform::udp_send_to(h->discovery_socket, addr, port, out,
                            7 + static_cast<std::size_t>(count) * (ROOM_ENTRY_BYTES + 1));
    } else if (n >= 12 && std::memcmp(buf, "SKN?", 4) == 0) {
      char code[ROOM_CODE_BYTES];
      std::memcpy(code, buf + 4, ROOM_CODE_BYTES);
      code[7] = '\0';
      const int r = hub_find_room(h, code);
      if (r < 0) continue;
      u8 out[14];
      std::memcpy(out, "SKN!", 4);
      std::memcpy(out + 4, h->rooms[r].code, ROOM_CODE_BYTES);
      out[11] = 0;
      put_le_u16(out + 12, h->port);
      platform::udp_send_to(h->discovery_socket, addr, port, out, sizeof out);
    }
  }
}

// ---- the poll pass ----

static bool hub_held_back(const hub* h, const hub_connection* c) {
  const hub_settings& s = h->settings;
  return (s.recv_kib_per_connection > 0 &&
          c->window_bytes >= static_cast<u64>(s.recv_kib_per_connection) * 1024) ||
         (s.recv_kib_total > 0 && h->total_window_bytes >= static_cast<u64>(s.recv_kib_total) * 1024);
}

static void hub_restart_window(hub_connection* c, u64 now) {
  if (now - c->window_start >= 1000) {
    c->window_start = now;
    c->window_bytes = 0;
  }
}

static bool hub_has_receive_limits(const hub* h) {
  return h->settings.recv_kib_per_connection > 0 || h->settings.recv_kib_total > 0;
}

// The sweep walks every connection, so it runs only when something is due: a connection was
// marked dead, or the clock reached the earliest moment at which a time rule can fire (kept in
// next_sweep_at, recomputed here). With receive limits it runs every pass.
static void hub_sweep(hub* h) {
  const u64 now = hub_now(h);
  const bool limits = hub_has_receive_limits(h);
  if (!limits && !h->sweep_now && now < h->next_sweep_at) return;
  h->sweep_now = false;
  const hub_settings& s = h->settings;
  u64 next = UINT64_MAX;
  for (std::size_t i = h->conns.size(); i-- > 0;) {
    hub_connection* c = h->conns[i].get();
    if (!c->dead) {
      hub_restart_window(c, now);
      // Dropped below in this same sweep, so no further sweep is asked for.
      const char* reason = nullptr;
      if (now - c->last_recv > HUB_IDLE_MS && !hub_held_back(h, c)) reason = "silent for 60 s";
      if (c->room < 0 && s.hello_timeout_ms > 0 &&
          now - c->connected_at > static_cast<u64>(s.hello_timeout_ms))
        reason = reason ? reason : "no hello in time";
      if (s.send_timeout_ms > 0 && c->out_begin < c->out.size() &&
          now - c->send_progress_at > static_cast<u64>(s.send_timeout_ms))
        reason = reason ? reason : "its output stalled";
      if (reason) {
        hub_note_reason(c, reason);
        c->dead = true;
      }
    }
    // A drop can move the last slot into this one; that slot was already swept.
    if (c->dead) {
      hub_drop(h, i);
      continue;
    }
    next = std::min(next, c->last_recv + HUB_IDLE_MS + 1);
    if (c->room < 0 && s.hello_timeout_ms > 0)
      next = std::min(next, c->connected_at + static_cast<u64>(s.hello_timeout_ms) + 1);
    if (s.send_timeout_ms > 0 && c->out_begin < c->out.size())
      next = std::min(next, c->send_progress_at + static_cast<u64>(s.send_timeout_ms) + 1);
  }
  if (h->opens_rooms) {
    for (hub_room& room : h->rooms) {
      if (!room.in_use || !room.members.empty()) continue;
      if (now - room.idle_since > HUB_EMPTY_ROOM_MS)
        hub_close_room(h, room, "empty");
      else
        next = std::min(next, room.idle_since + HUB_EMPTY_ROOM_MS + 1);
    }
  }
  h->next_sweep_at = std::min(next, hub_log_held(h));
}

// Steps 1 to 3 of a pass: windows restarted, reads paused while a receive limit holds a
// connection back, the wait.
static int hub_poll_wait(hub* h, int wait_ms) {
  const u64 now = hub_clock(h);
  if (now - h->total_window_start >= 1000) {
    h->total_window_start = now;
    h->total_window_bytes = 0;
  }
  // Without receive limits nothing changes what a connection is watched for between passes
  // except its output, which hub_flush looks after.
  for (std::size_t i = 0, n = hub_has_receive_limits(h) ? h->conns.size() : 0; i < n; ++i) {
    hub_connection* c = h->conns[i].get();
    hub_restart_window(c, now);
    if (c->sock == platform::INVALID_SOCKET_HANDLE) continue;
    const bool want_read = !hub_held_back(h, c);
    const bool want_write = !c->send_broken && c->out_begin < c->out.size();
    if (want_read != c->poll_read || want_write != c->poll_write) {
      h->poller.modify(c->sock, reinterpret_cast<std::uintptr_t>(c), want_read, want_write);
      c->poll_read = want_read;
      c->poll_write = want_write;
    }
  }
  return h->poller.wait(h->events.data(), static_cast<int>(h->events.size()), wait_ms);
}

static void hub_poll_work(hub* h, int ready) {
  bool listen_ready = false, discovery_ready = false;
  // Connections are only dropped in the sweep, so every token stays valid here.
  for (int i = 0; i < ready; ++i) {
    const platform::sock_poller::event& e = h->events[static_cast<std::size_t>(i)];
    if (e.token == TOKEN_LISTEN) {
      listen_ready = true;
      continue;
    }
    if (e.token == TOKEN_DISCOVERY) {
      discovery_ready = true;
      continue;
    }
    hub_connection* c = reinterpret_cast<hub_connection*>(static_cast<std::uintptr_t>(e.token));
    if (c->dead) continue;
    if (e.readable && c->poll_read) hub_read(h, c);
    if (e.writable) hub_queue_for_flush(h, c);
  }
  if (discovery_ready) hub_answer_discovery(h);
  if (listen_ready)
    for (int i = 0; i < ACCEPTS_PER_PASS; ++i) {
      const std::size_t before = h->conns.size();
      hub_accept(h);
      if (h->conns.size() == before) break;
    }
  hub_flush_pending(h);  // replies first, even to connections about to be dropped
  hub_sweep(h);
  hub_flush_pending(h);  // the notices that the drops queued
}

int hub_poll(hub* h, int wait_ms) {
  const int ready = hub_poll_wait(h, wait_ms);
  if (ready < 0) return ready;
  h->pass_now = hub_clock(h);  // after the wait: the moment the traffic is handled
  h->in_pass = true;
  hub_poll_work(h, ready);
  h->in_pass = false;
  return ready;
}
