// Room hub, frames of members: ad hoc groups and scans, traffic forwarding, chat with its flood
// limit, the ping echo and the room's frame rate. Nothing here reaches outside the sender's
// room. Hub thread only.
#include "host/net/hub_relay.h"

#include <algorithm>
#include <cstring>

namespace {

// Handles the frames of connections that are already in a room and queues the answers and copies
// through hub_send. hub_dispatch_member is the way in: it checks the payload length, and the
// handlers behind it rely on that and on c->room being a valid index. Groups exist only as a name,
// a flag and a join number on each connection, so peers and hosts are found by walking the room's
// member list. A send can mark a member dead but does not take it off that list, so the walks stay
// valid.
constexpr u8 BROADCAST_MAC[MAC_BYTES] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr u64 CHAT_WINDOW_MS = 10000;

bool live_in_room(const hub_connection* m, int room) { return !m->dead && m->room == room; }

// Both flags are needed because leaving a group clears only in_group and the old name stays in
// place. All bytes of the name count, including those after a zero.
bool same_group(const hub_connection* a, const hub_connection* b) {
  return a->in_group && b->in_group && std::memcmp(a->group, b->group, GROUP_NAME_BYTES) == 0;
}

// The group's host: its live member in the room that joined first.
const hub_connection* group_host(const hub* h, const hub_connection* c) {
  // Stays null when c is in no group or the group has no live member. Callers use the result
  // unchecked, so they must pass a live connection that is in a group.
  const hub_connection* host = nullptr;
  for (const hub_connection* m : h->rooms[c->room].members)
    if (!m->dead && same_group(m, c) && (!host || m->join_number < host->join_number)) host = m;
  return host;
}

// The room's members in slot order (rules that name "the first" go by slots).
void members_in_slot_order(const hub* h, int room, std::vector<hub_connection*>* out) {
  *out = h->rooms[room].members;
  std::sort(out->begin(), out->end(),
            [](const hub_connection* a, const hub_connection* b) { return a->slot < b->slot; });
}

void hub_group_join(hub* h, hub_connection* s, const u8* group) {
  // Must come before the new name is copied in, since the leave notice finds the old peers by the
  // old name. Joining the same group again also passes here and takes a new number: if members 5
  // and 7 share a group and 5 rejoins as 8, 7 becomes the host.
  hub_group_leave(h, s);
  std::memcpy(s->group, group, GROUP_NAME_BYTES);
  s->in_group = true;
  s->join_number = ++h->join_counter;
  const hub_connection* host = group_host(h, s);
  u8 reply[GROUP_NAME_BYTES + MAC_BYTES];
  std::memcpy(reply, group, GROUP_NAME_BYTES);
  std::memcpy(reply + GROUP_NAME_BYTES, host->mac, MAC_BYTES);
  hub_send(h, s, RELAY_GROUP_JOINED, reply, sizeof reply);
  for (hub_connection* m : h->rooms[s->room].members) {
    if (m == s || m->dead || !same_group(m, s)) continue;
    hub_send_member(h, s, RELAY_GROUP_PEER, 1, m);
    hub_send_member(h, m, RELAY_GROUP_PEER, 1, s);
  }
}

// Lists each group once, 16 at most, in the slot order of its first live member. The host's MAC
// comes from group_host, so it may belong to a member in a later slot.
void hub_scan(hub* h, hub_connection* s) {
  std::vector<hub_connection*> order;
  members_in_slot_order(h, s->room, &order);
  u8 reply[4 + 16 * SCAN_ENTRY_BYTES];
  u32 n = 0;
  for (const hub_connection* m : order) {
    if (n == 16) break;
    if (m->dead || !m->in_group) continue;
    bool listed = false;
    for (u32 i = 0; i < n && !listed; ++i)
      listed = std::memcmp(reply + 4 + i * SCAN_ENTRY_BYTES, m->group, GROUP_NAME_BYTES) == 0;
    if (listed) continue;
    u8* e = reply + 4 + n * SCAN_ENTRY_BYTES;
    std::memcpy(e, m->group, GROUP_NAME_BYTES);
    std::memcpy(e + GROUP_NAME_BYTES, group_host(h, m)->mac, MAC_BYTES);
    ++n;
  }
  put_le_u32(reply, n);
  // Only the filled part is sent, as the rest of the buffer is uninitialised: with 14-byte entries
  // two groups make 32 bytes, and no group makes just the 4-byte count.
  hub_send(h, s, RELAY_SCAN_RESULT, reply, 4 + n * SCAN_ENTRY_BYTES);
}

void hub_relay_traffic(hub* h, hub_connection* s, u8 type, u8* frame, std::size_t len) {
  // The hub knows who sent it: a member cannot speak for another.
  std::memcpy(frame, s->mac, MAC_BYTES);
  const hub_room& room = h->rooms[s->room];
  // The destination MAC follows the source's 6-byte MAC and 2-byte port, hence offset 8. A unicast
  // frame goes to its addressee in the room whatever group either is in.
  if (std::memcmp(frame + 8, BROADCAST_MAC, MAC_BYTES) != 0) {
    for (hub_connection* m : room.members) {
      if (m == s || m->dead || std::memcmp(m->mac, frame + 8, MAC_BYTES) != 0) continue;
      hub_send(h, m, type, frame, len);
      return;
    }
    // Only a connect or data frame gets an answer when nobody has the MAC; other types vanish. The
    // refusal looks as if the absent peer sent it: for 4000 to 20000, it comes from the missing
    // MAC's port 20000 to the sender's 4000.
    if (type == RELAY_PTP_CONNECT || type == RELAY_PTP_DATA) {
      const traffic_header in = traffic_header_read(frame);
      traffic_header refuse{};
      std::memcpy(refuse.src_mac, in.dst_mac, MAC_BYTES);
      refuse.src_port = in.dst_port;
      std::memcpy(refuse.dst_mac, s->mac, MAC_BYTES);
      refuse.dst_port = in.src_port;
      u8 out[TRAFFIC_HEADER_BYTES];
      traffic_header_write(out, refuse);
      hub_send(h, s, RELAY_PTP_REFUSE, out, sizeof out);
    }
    return;
  }
  if (type != RELAY_PDP || !s->in_group) return;
  for (hub_connection* m : room.members)
    if (m != s && !m->dead && same_group(m, s)) hub_send(h, m, type, frame, len);
}

// Lets through five lines in any 10 s. With lines at 1000, 2000, 3000, 4000 and 5000 ms, one at
// 6000 is dropped without notice and one at 11000 passes. Dropped lines are not recorded, so they
// do not prolong the wait.
void hub_chat(hub* h, hub_connection* s, const u8* text, std::size_t len) {
  const u64 now = hub_now(h);
  int oldest = 0;
  for (int i = 1; i < 5; ++i)
    if (s->chat_ticks[i] < s->chat_ticks[oldest]) oldest = i;
  // Zero marks an unused place; without that test a clock still below 10000 would make unused
  // places look recent.
  if (s->chat_ticks[oldest] != 0 && now - s->chat_ticks[oldest] < CHAT_WINDOW_MS) return;
  s->chat_ticks[oldest] = now;
  u8 out[MAC_BYTES + NICKNAME_BYTES + CHAT_TEXT_MAX];
  std::memcpy(out, s->mac, MAC_BYTES);
  std::memcpy(out + MAC_BYTES, s->nickname, NICKNAME_BYTES);
  // Fits only because the dispatcher has limited len to CHAT_TEXT_MAX.
  std::memcpy(out + MAC_BYTES + NICKNAME_BYTES, text, len);
  for (hub_connection* m : h->rooms[s->room].members)
    if (m != s && !m->dead) hub_send(h, m, RELAY_CHAT, out, MAC_BYTES + NICKNAME_BYTES + len);
}

}  // namespace

void hub_send_member(hub* h, hub_connection* receiver, u8 type, u8 flag,
                     const hub_connection* member) {
  u8 record[MEMBER_RECORD_BYTES];
  record[0] = flag;
  std::memcpy(record + 1, member->mac, MAC_BYTES);
  std::memcpy(record + 1 + MAC_BYTES, member->nickname, NICKNAME_BYTES);
  hub_send(h, receiver, type, record, sizeof record);
}

// Does nothing outside a group, so a join can call it unconditionally. The flag is cleared last
// because same_group needs it to find the peers.
void hub_group_leave(hub* h, hub_connection* c) {
  if (!c->in_group) return;
  for (hub_connection* m : h->rooms[c->room].members)
    if (m != c && same_group(m, c)) hub_send_member(h, m, RELAY_GROUP_PEER, 0, c);
  c->in_group = false;
}

// The room runs at its slowest live member's rate, and one that never asked counts with the
// default 30. The name is filled in only below 60: rates 60, 60 and 30 give 30 and the third
// member's nickname, while all at 60 leave it zeroed.
void hub_send_room_fps(hub* h, int room) {
  const auto& members = h->rooms[room].members;
  int rate = 60;
  for (const hub_connection* m : members)
    if (live_in_room(m, room)) rate = std::min(rate, m->fps);
  const hub_connection* slowest = nullptr;  // first in slot order at that rate
  if (rate < 60)
    for (const hub_connection* m : members)
      if (live_in_room(m, room) && m->fps == rate && (!slowest || m->slot < slowest->slot))
        slowest = m;
  u8 out[1 + NICKNAME_BYTES] = {};
  out[0] = static_cast<u8>(rate);
  if (slowest) std::memcpy(out + 1, slowest->nickname, NICKNAME_BYTES);
  for (hub_connection* m : h->rooms[room].members)
    if (live_in_room(m, room)) hub_send(h, m, RELAY_FPS_ROOM, out, sizeof out);
}

// Frames of a wrong length are ignored and the connection stays open. Bytes beyond a group name
// are ignored too, but an overlong chat line is dropped whole, not cut.
void hub_dispatch_member(hub* h, hub_connection* c, u8 type, u8* payload, std::size_t len) {
  switch (type) {
    case RELAY_GROUP_JOIN:
      if (len >= GROUP_NAME_BYTES) hub_group_join(h, c, payload);
      break;
    case RELAY_GROUP_LEAVE:
      hub_group_leave(h, c);
      break;
    case RELAY_SCAN:
      hub_scan(h, c);
      break;
    case RELAY_PDP:
    case RELAY_PTP_CONNECT:
    case RELAY_PTP_ACCEPT:
    case RELAY_PTP_REFUSE:
    case RELAY_PTP_DATA:
    case RELAY_PTP_CLOSE:
      if (len >= TRAFFIC_HEADER_BYTES) hub_relay_traffic(h, c, type, payload, len);
      break;
    case RELAY_PING:
      // A ping of 24 bytes comes back as its first 16, one of 8 whole, and one of 7 gets no
      // answer.
      if (len >= 8) hub_send(h, c, RELAY_PONG, payload, std::min<std::size_t>(len, 16));
      break;
    case RELAY_CHAT:
      if (len >= 1 && len <= CHAT_TEXT_MAX) hub_chat(h, c, payload, len);
      break;
    case RELAY_FPS_WANTED:
      if (len >= 1) {
        // Just two rates exist, so a wish for 59 becomes 30. The room is told after each request,
        // even when its rate stays the same.
        c->fps = payload[0] >= 60 ? 60 : 30;
        hub_send_room_fps(h, c->room);
      }
      break;
    default:
      break;  // hellos, room list requests and unknown types are ignored in a room
  }
}
