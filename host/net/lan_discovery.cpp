// LAN room discovery (asking side), internet hub room lists and the list builder.
#include "host/net/lan_discovery.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "host/net/relay_frame.h"
#include "host/platform/socket.h"

namespace {

std::atomic<u16> s_port{LAN_DISCOVERY_PORT};
std::atomic<u64 (*)()> s_clock{nullptr};

u64 now_ms() {
  const auto clock = s_clock.load();
  return clock ? clock() : platform::tick_ms();
}

// Both queries go to the broadcast address and to this device (a hub here hears the loopback).
void send_query(platform::socket_handle s, const void* q, std::size_t len) {
  platform::udp_broadcast(s, s_port.load(), q, len);
  platform::udp_send_to(s, platform::IPV4_LOOPBACK, s_port.load(), q, len);
}

// Sends `query` every 300 ms from the start and hands each datagram to `take` until it says
// stop or the time-out passes; answers that arrived within the time-out but were not read yet
// (this thread ran late) are read then without waiting. False at the time-out.
template <typename Take>
bool ask(const void* query, std::size_t query_len, int timeout_ms, std::size_t max_answer, Take take) {
  if (platform::net_startup() != 0) return false;
  const platform::socket_handle s = platform::udp_open(0);
  if (s == platform::INVALID_SOCKET_HANDLE) return false;
  const u64 start = now_ms();
  u64 last_query = 0;
  bool queried = false;
  bool done = false;
  u8 buf[LAN_ANSWER_MAX];
  // False when nothing came within `wait_ms` (a receive error, such as a refused earlier query,
  // still counts as something).
  auto read_one = [&](int wait_ms) {
    unsigned char readable = 0;
    if (platform::sock_wait_readable(&s, 1, &readable, wait_ms) <= 0 || !readable) return false;
    u32 from = 0;
    u16 from_port = 0;
    const int n = platform::udp_recv_from(s, buf, max_answer, &from, &from_port);
    if (n >= 0) done = take(buf, static_cast<std::size_t>(n), from, last_query);
    return true;
  };
  while (!done && now_ms() - start < static_cast<u64>(timeout_ms)) {
    const u64 now = now_ms();
    if (!queried || now - last_query >= LAN_QUERY_INTERVAL_MS) {
      last_query = now;  // taken before the send: an answer can come before the send returns
      send_query(s, query, query_len);
      queried = true;
    }
    read_one(LAN_WAIT_MS);
  }
  for (std::size_t i = 0; i < LAN_LATE_READS_MAX && !done && read_one(0); ++i) {
  }
  platform::sock_close(s);
  return done;
}

}  // namespace

void lan_set_discovery_port(u16 port) { s_port.store(port); }
void lan_set_clock(u64 (*clock)()) { s_clock.store(clock); }
u16 lan_discovery_port() { return s_port.load(); }

int room_list_add(room_list_entry* list, int count, int capacity, const room_entry& entry, const char* address,
                  u16 port, int source, int rate, int ping_ms) {
  char code[8];
  fixed_text(code, sizeof code, reinterpret_cast<const u8*>(entry.code), sizeof entry.code);
  for (int i = 0; i < count; ++i)
    if (std::strcmp(list[i].code, code) == 0) return count;
  if (count >= capacity) return count;
  room_list_entry& r = list[count];
  r = {};
  std::memcpy(r.code, code, sizeof r.code);
  fixed_text(r.name, sizeof r.name, reinterpret_cast<const u8*>(entry.name), sizeof entry.name);
  r.members = entry.members;
  r.has_passcode = entry.has_passcode;
  std::snprintf(r.address, sizeof r.address, "%s", address ? address : "");
  r.port = port;
  r.source = source;
  r.rate = rate;
  r.ping_ms = ping_ms;
  return count + 1;
}

// Adds the entries of a room list answer: `n` entries from `entries`, rate bytes after them;
// only entries that arrived whole, rates only when all of them arrived.
static int add_entries(room_list_entry* list, int count, int capacity, const u8* entries, std::size_t have,
                       u32 n, const char* address, u16 port, int source, int ping_ms) {
  for (u32 i = 0; i < n && ROOM_ENTRY_BYTES * (i + 1) <= have; ++i) {
    const int rate = have >= (ROOM_ENTRY_BYTES + 1) * static_cast<u64>(n) ? entries[ROOM_ENTRY_BYTES * n + i] : 0;
    room_entry e;
    std::memcpy(&e, entries + ROOM_ENTRY_BYTES * i, ROOM_ENTRY_BYTES);
    count = room_list_add(list, count, capacity, e, address, port, source, rate, ping_ms);
  }
  return count;
}

int lan_room_list(room_list_entry* list, int capacity, int timeout_ms) {
  int count = 0;
  ask("SKNL", 4, timeout_ms, LAN_ANSWER_MAX, [&](const u8* d, std::size_t n, u32 from, u64 queried_at) {
    if (n < 7 || std::memcmp(d, "SKNR", 4) != 0) return false;
    char address[64];
    platform::ipv4_text(from, address, sizeof address);
    count = add_entries(list, count, capacity, d + 7, n - 7, d[6], address, le_u16(d + 4), 0,
                        static_cast<int>(now_ms() - queried_at));
    return false;
  });
  return count;
}

int lan_find_room(const char* code, char* address, std::size_t address_size, u16* port, int timeout_ms) {
  u8 query[12] = {'S', 'K', 'N', '?'};
  u8 want[8] = {};
  if (code) std::strncpy(reinterpret_cast<char*>(want), code, 7);
  std::memcpy(query + 4, want, 8);
  const bool found = ask(query, sizeof query, timeout_ms, LAN_FOUND_MAX, [&](const u8* d, std::size_t n, u32 from, u64) {
    if (n < 14 || std::memcmp(d, "SKN!", 4) != 0 || std::memcmp(d + 4, want, 8) != 0) return false;
    if (address && address_size) platform::ipv4_text(from, address, address_size);
    if (port) *port = le_u16(d + 12);
    return true;
  });
  return found ? 0 : -1;
}

int link_room_list(const char* host, u16 port, room_list_entry* list, int capacity, int timeout_ms) {
  if (platform::net_startup() != 0) return -1;
  const platform::socket_handle s = platform::tcp_connect(host, port, timeout_ms);
  if (s == platform::INVALID_SOCKET_HANDLE) return -1;
  u8 request[RELAY_FRAME_HEADER];
  relay_frame_write(request, sizeof request, RELAY_ROOM_LIST_REQUEST, nullptr, 0);
  if (platform::sock_send_all(s, request, sizeof request) != 0) {
    platform::sock_close(s);
    return -1;
  }
  const u64 sent = platform::tick_ms();
  static thread_local u8 buf[ROOM_LIST_REPLY_MAX];
  std::size_t have = 0, expected = RELAY_FRAME_HEADER;
  int ping = -1;
  bool bad = false;
  while (have < expected && platform::tick_ms() - sent < static_cast<u64>(timeout_ms)) {
    unsigned char readable = 0;
    if (platform::sock_wait_readable(&s, 1, &readable, LAN_WAIT_MS) < 0) break;
    if (!readable) continue;
    const int got = platform::sock_recv(s, buf + have, expected - have);
    if (got <= 0) break;
    if (ping < 0) ping = static_cast<int>(platform::tick_ms() - sent);
    have += static_cast<std::size_t>(got);
    if (have == RELAY_FRAME_HEADER && expected == RELAY_FRAME_HEADER) {
      const u32 len = le_u32(buf);
      if (buf[4] != RELAY_ROOM_LIST || len < 5 || static_cast<std::size_t>(len) + 4 > ROOM_LIST_REPLY_MAX) {
        bad = true;
        break;
      }
      expected = static_cast<std::size_t>(len) + 4;
    }
  }
  platform::sock_close(s);
  if (bad || have < expected || expected < 9) return -1;
  const u32 n = le_u32(buf + 5);
  return add_entries(list, 0, capacity, buf + 9, have - 9, n, host, port, 1, ping);
}
