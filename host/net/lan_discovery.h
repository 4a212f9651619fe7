// Finding rooms: the asking side of LAN discovery (UDP datagrams "SKNL"/"SKNR" and
// "SKN?"/"SKN!" to every hub on this network and to this device's loopback), the room list of an
// internet hub (message types 4 and 5 on a connection of its own), and the list builder that
// keeps one record per room code. Any thread; each call opens and closes its own socket.
#pragma once

#include <cstddef>

#include "host/core/types.h"

constexpr u16 LAN_DISCOVERY_PORT = 27313;
constexpr int LAN_QUERY_INTERVAL_MS = 300;
constexpr int LAN_WAIT_MS = 100;
constexpr std::size_t LAN_ANSWER_MAX = 695;          // "SKNR" with 16 rooms
constexpr std::size_t LAN_FOUND_MAX = 64;            // "SKN!" is read from at most this much
constexpr std::size_t ROOM_LIST_REPLY_MAX = 2761;    // a type 5 frame with 64 rooms
constexpr std::size_t LAN_LATE_READS_MAX = 64;       // answers read after the time-out, at most

struct room_list_entry {
  char code[8];
  char name[32];
  int members;
  int has_passcode;
  char address[64];
  u16 port;
  int source;  // 1 the internet hub, 0 this network
  int rate;    // 30 or 60; 0 when not told
  int ping_ms;
};

struct room_entry;

// Where discovery queries go besides 127.0.0.1: UDP port (default 27313) and broadcast address
// (default 255.255.255.255, platform::set_udp_broadcast_address); tests point both at loopback.
void lan_set_discovery_port(u16 port);
u16 lan_discovery_port();
// The clock of the discovery windows and pings, in ms (tests install a fake one; null restores
// the host's).
void lan_set_clock(u64 (*clock)());

// Listens for answers during the whole time-out; the number of records in the list.
int lan_room_list(room_list_entry* list, int capacity, int timeout_ms);
// 0 with the first answering hub's address text and TCP port; -1 after the time-out.
int lan_find_room(const char* code, char* address, std::size_t address_size, u16* port, int timeout_ms);
// The rooms of the hub at host:port: records added, or -1 when it cannot be reached or answers
// wrongly.
int link_room_list(const char* host, u16 port, room_list_entry* list, int capacity, int timeout_ms);
// Adds a record unless the list holds that code already or is full; the new count.
int room_list_add(room_list_entry* list, int count, int capacity, const room_entry& entry, const char* address,
                  u16 port, int source, int rate, int ping_ms);
