// The relay link: this device's one connection to a room hub (process-wide). Connect and hello,
// the receive thread with its keep-alive ping, loss and reconnect, the room's member list, the
// chat and event rings, frame rates and traffic counters. Any thread may call in; the link lock
// guards its state and the send lock its socket (the link lock may be held while the send lock
// is taken, never the reverse). The ad hoc traffic on the link is relay_adhoc.h.
#pragma once

#include <cstddef>

#include "host/core/types.h"
#include "host/net/relay_frame.h"

constexpr int LINK_MAX_MEMBERS = 16;
constexpr int LINK_CHAT_LINES = 32;
constexpr int LINK_EVENTS = 32;
constexpr int LINK_CONNECT_TIMEOUT_MS = 4000;
constexpr int LINK_HELLO_TIMEOUT_MS = 5000;
// Sends never wait for the hub, a stream's aside: what its socket does not take at once waits in
// the link. Bytes that wait this long with none taken (a hub that stopped reading) end the
// connection.
constexpr int LINK_SEND_TIMEOUT_MS = 5000;
// What this device holds unsent for the hub stays near a second of the game's traffic (packets of
// a few hundred bytes, 60 a second), so that over a slow uplink datagrams are dropped rather than
// delivered seconds late: the socket holds at most LINK_SOCKET_UNSENT_BYTES that it has not sent,
// and a datagram or stream frame goes into the link only behind less than LINK_OUT_HELD_BYTES.
// Past that a datagram is dropped (and counted) and a stream frame waits for room; the largest
// frame still goes when nothing waits in the link.
constexpr int LINK_SOCKET_UNSENT_BYTES = 16384;
constexpr std::size_t LINK_OUT_HELD_BYTES = 16384;
// Other frames never wait: more waiting than this (a hub that takes less than it is sent) ends
// the connection.
constexpr std::size_t LINK_OUT_MAX_BYTES = 8u << 20;
constexpr u64 LINK_PING_INTERVAL_MS = 2000;
constexpr int LINK_WAIT_MS = 200;                 // the receive thread's wait per pass
constexpr u64 LINK_JOIN_QUIET_MS = 1500;          // members heard this soon after a connect add no lines
constexpr u64 LINK_ECHO_MAX_AGE_MS = 60000;       // older echoes are ignored
constexpr std::size_t LINK_STACK_FRAME_BYTES = 2048;  // frames up to this are built on the stack

// A member of the room (or of the ad hoc group).
struct link_member {
  u8 mac[MAC_BYTES];
  char nickname[NICKNAME_BYTES];
  u64 last_seen;  // ms on the link clock
};

// Chat line kinds.
constexpr int CHAT_KIND_LINE = 0;
constexpr int CHAT_KIND_JOINED = 1;
constexpr int CHAT_KIND_LEFT = -1;
constexpr int CHAT_KIND_ROOM_FPS = 2;  // text "30" or "60"; nickname: who holds the rate below 60

// Events for the ad hoc firmware.
constexpr int LINK_EVENT_GROUP_JOINED = 1;
constexpr int LINK_EVENT_GROUP_LEFT = 2;
constexpr int LINK_EVENT_SCAN_DONE = 3;

// Joins (create = 0, `code`) or opens (create != 0) a room: 0 when this device is in it; the
// hub's result (1 to 6, hub.h); -1 when the hub cannot be reached, does not answer within 5 s,
// answers wrongly, or the receive thread cannot start. A link that is up is closed first
// (silently).
int link_connect(const char* host, u16 port, int create, const char* code, const u8* mac, const char* nickname,
                 const char* passcode);
// Ends the connection and the receive thread; nothing when there is neither.
void link_disconnect();
int link_connected();
// The room code (8 bytes), empty when not connected.
void link_room_code(char* out);
// Copies at most `capacity` records of the other members; their number.
int link_members(link_member* out, int capacity);
// Smoothed round-trip time in ms; -1 when not connected or not measured yet.
int link_ping_ms();
// The room's frame rate (30 or 60) once the hub has told it; 0 otherwise.
int link_room_fps();
// Wanted rate = 30 below 60, else 60; sent to the hub while connected.
void link_set_fps(int rate);
// Sends a chat line of at most 200 bytes (cut before a UTF-8 character that does not fit);
// 0 (an empty text too, which is not sent), or -1 when the frame cannot be sent.
int link_chat_send(const char* text);
// Takes the oldest chat line: 1, or 0 when none is held. Texts are cut to the buffers.
int link_chat_take(char* nickname, std::size_t nickname_size, char* text, std::size_t text_size, int* kind);
// Takes the oldest event: 1, or 0 when none is queued.
int link_event_take(int* type, int* argument);
// Events queued for link_event_take; lock-free, for the kernel's question whether the network
// layer has work.
int link_events_queued();
// Called on the thread that queued an event or saw the connection end (the receive thread, or a
// caller of the link), with the link lock held, so it must not call into the link: start-up has
// it wake the guest's interrupt service, which delivers the events. Null removes it.
void link_set_event_hook(void (*hook)());
// Datagrams queued, read and dropped, total and worst queue wait (ms); the worst is then reset.
void link_take_stats(u64* queued, u64* read, u64* dropped, u64* wait_total_ms, u64* wait_worst_ms);
// Frames and sends one message without waiting (a hello, before the connection is up, is
// written whole): 0, or -1 (not connected and not a hello, or the send failed; a failed send
// ends the connection, which the receive thread then reports as lost).
int link_send(u8 type, const void* payload, std::size_t len);

// The link's clock in ms (tests install a fake one; null restores the host's).
void link_set_clock(u64 (*clock)());
u64 link_now();
// Where the link's one line ("net: lost the connection to the hub") goes: standard error unless
// replaced (null restores it).
void link_set_log_sink(void (*sink)(const char* line));
