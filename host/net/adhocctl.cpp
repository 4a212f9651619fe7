// sceNetAdhocctl: ad hoc groups inside the relay link's room (joined alone, without peers, when
// there is no link), scans, peer lists and names, this device's parameters, and the delivery of
// adhocctl events to the handlers the game adds, from the interrupt service pass.
#include <cstdio>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/core/hle/hle_table.h"
#include "host/net/adhoc_internal.h"
#include "host/net/relay_adhoc.h"
#include "host/net/rooms.h"

namespace adhoc {
namespace {

constexpr int HANDLER_SLOTS = 8;
// Holds only the events raised in this file. Events from the link wait in the link until
// adhoc_deliver_events takes them.
constexpr int EVENT_QUEUE = 16;
// Size of the record store_peer fills: its last word is at offset 148, and 148 + 4 = 152.
constexpr u32 PEER_INFO_BYTES = 152;
constexpr u32 SCAN_INFO_BYTES = 28;
constexpr u32 PARAMETER_BYTES = 148;
constexpr u32 ADHOC_ID_BYTES = 16;
constexpr u32 PEER_MAGIC = 1024;
constexpr u32 HANDLER_FRAME_BYTES = 64;

// deliver compares the types taken from the link directly with these codes, so both sides must
// keep the same numbering.
constexpr int EVENT_ERROR = 0, EVENT_CONNECTED = 1, EVENT_DISCONNECTED = 2, EVENT_SCAN_DONE = 3;
constexpr int STATE_DISCONNECTED = 0, STATE_CONNECTED = 1, STATE_SCANNING = 2;

diag_limit s_event_lines{"adhoc", "adhocctl events", EVENT_LINES_MAX};

struct handler_slot {
  u32 function = 0;  // 0: free
  u32 argument = 0;
};

struct event {
  int code;
  u32 error;
};

struct ctl_state {
  bool initialised = false;
  int state = STATE_DISCONNECTED;
  // True for a group entered while there was no link. Such a group has no peers, raises its own
  // disconnect event and is not ended by the link being down.
  bool alone = false;
  // Filled when a connection is asked for, before it exists, so GetParameter reports it only in
  // the connected state.
  u8 group[GROUP_NAME_BYTES] = {};
  u8 adhoc_id[ADHOC_ID_BYTES] = {};
  handler_slot handlers[HANDLER_SLOTS];
  event queue[EVENT_QUEUE] = {};
  int queued = 0;
  // Set while handlers run, so that a nested service pass cannot start a second delivery.
  bool delivering = false;
};
ctl_state s;

// A full queue drops the new event.
void queue_event(int code, u32 error) {
  // Entry 0 is the oldest; new events go in at index `queued`, which keeps them in the order they
  // were raised.
  if (s.queued < EVENT_QUEUE) s.queue[s.queued++] = {code, error};
}

u32 reg(int n) { return arg_u32(n); }

// The guest system time in us, asked of the kernel as the game would.
u64 system_time() {
  // The kernel call returns its result in v0 and v1, so the caller's values are put back
  // afterwards.
  const u32 v0 = guest_regs.r[R_V0], v1 = guest_regs.r[R_V1];
  psp_hle_call(firmware::sceKernelGetSystemTimeWide.nid);
  // v1 is the high half: v1 = 1 and v0 = 5 give 0x100000005.
  const u64 t = static_cast<u64>(guest_regs.r[R_V1]) << 32 | guest_regs.r[R_V0];
  guest_regs.r[R_V0] = v0;
  guest_regs.r[R_V1] = v1;
  return t;
}

// The group's peers: the link's while connected to a group through it, else none.
int peers(link_member* out) {
  if (s.state != STATE_CONNECTED || s.alone) return 0;
  return link_peers(out, LINK_MAX_MEMBERS);
}

void store_peer(u32 at, const u8* mac, const char* nickname, u64 stamp) {
  // At most NICKNAME_BYTES - 1 bytes are written, without a terminator. The record's first word is
  // not touched here either; GetPeerInfo zeroes the whole record beforehand.
  const std::size_t n = strnlen(nickname, NICKNAME_BYTES - 1);
  psp_mem_write(at + 4, nickname, n);
  store_mac(at + 132, mac);
  psp_store_u32(at + 140, PEER_MAGIC);
  // The 64-bit time is stored as two words, low half first.
  psp_store_u32(at + 144, static_cast<u32>(stamp));
  psp_store_u32(at + 148, static_cast<u32>(stamp >> 32));
}

// This device, or the peer with that MAC: false when neither.
bool find_peer(const u8* mac, u8* mac_out, char* nickname) {
  // The own address is checked before the peers, so this device is found even when it is in no
  // group.
  u8 own[MAC_BYTES];
  net_local_mac(own);
  if (std::memcmp(mac, own, MAC_BYTES) == 0) {
    std::memcpy(mac_out, own, MAC_BYTES);
    std::snprintf(nickname, NICKNAME_BYTES, "%s", net_nickname());
    return true;
  }
  link_member list[LINK_MAX_MEMBERS];
  const int n = peers(list);
  for (int i = 0; i < n; ++i) {
    if (std::memcmp(list[i].mac, mac, MAC_BYTES) != 0) continue;
    std::memcpy(mac_out, list[i].mac, MAC_BYTES);
    std::snprintf(nickname, NICKNAME_BYTES, "%s", list[i].nickname);
    return true;
  }
  return false;
}

void call_handlers(int code, u32 error) {
  // The slots are read live, in index order: a handler that adds another into a later free slot
  // makes that one receive the same event.
  for (handler_slot& h : s.handlers) {
    if (h.function == 0) continue;
    // An address that cannot be looked up frees its slot, so the warning is not repeated for every
    // event.
    if (!psp_lookup(h.function)) {
      diag_print("net", diag_level::warning, "adhoc: handler 0x%08X is not a recompiled function; removed\n",
                 h.function);
      h.function = 0;
      continue;
    }
    // Handlers run in the middle of other guest code. The full register file is saved and restored
    // around each one, so nothing a handler leaves in registers reaches that code or the next
    // handler.
    const guest_register_file saved = guest_regs;
    // Makes room below the current stack and rounds down to 16 bytes: 0x09FFFFF8 - 64 =
    // 0x09FFFFB8, which becomes 0x09FFFFB0.
    guest_regs.r[R_SP] = (guest_regs.r[R_SP] - HANDLER_FRAME_BYTES) & ~15u;
    if (hooks().call_guest) {
      hooks().call_guest(h.function, static_cast<u32>(code), error, h.argument, 0);
    } else {
      // Without the hook the arguments are placed by hand: code, error, then the argument given at
      // registration.
      guest_regs.r[R_A0] = static_cast<u32>(code);
      guest_regs.r[R_A1] = error;
      guest_regs.r[R_A2] = h.argument;
      guest_regs.r[R_RA] = 0;
      psp_call_guest(h.function);
    }
    guest_regs = saved;
  }
}

void deliver(int code, u32 error) {
  // The state changes before the handlers run, so a handler that asks for it already sees the new
  // one.
  if (code == EVENT_CONNECTED) s.state = STATE_CONNECTED;
  if (code == EVENT_DISCONNECTED) s.state = STATE_DISCONNECTED;
  // A finished scan only ends the scanning state; a connection made in the meantime stays.
  if (code == EVENT_SCAN_DONE && s.state == STATE_SCANNING) s.state = STATE_DISCONNECTED;
  if (s_event_lines.print_next())
    diag_print("net", diag_level::note, "adhoc: event %d (error 0x%08X), state %d\n", code, error, s.state);
  call_handlers(code, error);
}

// Create, Connect and Join: the group at `name` (8 bytes, or 0 for a nameless group).
u32 connect_group(u32 name) {
  if (!s.initialised) return ERR_CTL_NOT_INITIALIZED;
  // The call itself succeeds here; the game learns of the error through its handlers.
  if (s.state == STATE_CONNECTED) {
    queue_event(EVENT_ERROR, ERR_CTL_ALREADY_CONNECTED);
    return 0;
  }
  if (s.state == STATE_SCANNING) return ERR_CTL_BUSY;
  // Copied byte by byte from guest memory; a zero address gives an all-zero name.
  for (u32 i = 0; i < GROUP_NAME_BYTES; ++i) s.group[i] = name ? static_cast<u8>(psp_load_u8(name + i)) : 0;
  if (link_connected()) {
    link_group_join(s.group);  // connected once the hub confirms
    return 0;
  }
  // The state is still disconnected here; it becomes connected when the queued event is delivered.
  s.alone = true;
  queue_event(EVENT_CONNECTED, 0);
  return 0;
}

void sceNetAdhocctlInit() {
  if (s.initialised) return set_v0(ERR_CTL_ALREADY_INITIALIZED);
  // The id comes from the third argument and stays all zero when that is null. Handlers are left
  // alone, since AddHandler also works before Init.
  std::memset(s.adhoc_id, 0, sizeof s.adhoc_id);
  if (reg(2) != 0)
    for (u32 i = 0; i < ADHOC_ID_BYTES; ++i) s.adhoc_id[i] = static_cast<u8>(psp_load_u8(reg(2) + i));
  s.initialised = true;
  s.state = STATE_DISCONNECTED;
  s.queued = 0;
  int type = 0, argument = 0;
  // Empties the link's queue, so events from before this Init never reach the handlers.
  while (link_event_take(&type, &argument)) {
  }
  set_v0(0);
}

void sceNetAdhocctlTerm() {
  // No event is queued here: once `initialised` is false, adhoc_deliver_events returns at once,
  // and the next Init clears what is still queued.
  if (s.state == STATE_CONNECTED && link_connected()) link_group_leave();
  s.initialised = false;
  s.state = STATE_DISCONNECTED;
  s.alone = false;
  set_v0(0);
}

void sceNetAdhocctlAddHandler() {
  for (int i = 0; i < HANDLER_SLOTS; ++i) {
    if (s.handlers[i].function != 0) continue;
    s.handlers[i] = {reg(0), reg(1)};
    // The slot index is the handler id that DelHandler takes.
    return set_v0(static_cast<u32>(i));
  }
  set_v0(ERR_NOT_FOUND);
}

void sceNetAdhocctlDelHandler() {
  // The comparison is unsigned, so an id of -1 (0xFFFFFFFF) is out of range too. Unknown ids still
  // return 0.
  if (reg(0) < HANDLER_SLOTS) s.handlers[reg(0)].function = 0;
  set_v0(0);
}

void sceNetAdhocctlCreate() { set_v0(connect_group(reg(0))); }

void sceNetAdhocctlJoin() {
  // Must be tested before the offset is added: connect_group would take 0 + 8 for a real address.
  if (reg(0) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  // The argument is a scan record, and offset 8 is where GetScanInfo writes the group name.
  set_v0(connect_group(reg(0) + 8));
}

void sceNetAdhocctlDisconnect() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (link_connected() && !s.alone) {
    link_group_leave();  // the link queues its own event 2 for a joined group
  } else {
    queue_event(EVENT_DISCONNECTED, 0);
  }
  // Cleared only after the test above, which needs it to choose who raises the event.
  s.alone = false;
  s.state = STATE_DISCONNECTED;
  set_v0(0);
}

void sceNetAdhocctlScan() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (s.state == STATE_CONNECTED) {
    queue_event(EVENT_ERROR, ERR_CTL_ALREADY_CONNECTED);
    return set_v0(0);
  }
  if (s.state == STATE_SCANNING) return set_v0(ERR_CTL_BUSY);
  // Lasts until event 3 is delivered; until then another Scan, Create, Connect or Join returns
  // busy.
  s.state = STATE_SCANNING;
  link_scan();
  set_v0(0);
}

void sceNetAdhocctlGetState() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  psp_store_u32(reg(0), static_cast<u32>(s.state));
  set_v0(0);
}

void sceNetAdhocctlGetScanInfo() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  scan_entry list[LINK_SCAN_MAX];
  // A connected device reports an empty list, and a negative count from the link is treated as 0
  // below.
  const int n = s.state == STATE_CONNECTED ? 0 : link_scan_results(list, LINK_SCAN_MAX);
  write_list(reg(0), reg(1), SCAN_INFO_BYTES, static_cast<u32>(n > 0 ? n : 0), [&](u32 i, u32 at) {
    psp_store_u32(at + 4, 1);
    psp_mem_write(at + 8, list[i].group, GROUP_NAME_BYTES);
    store_mac(at + 16, list[i].host_mac);
  });
  set_v0(0);
}

// The peer records of `list` (n of them) as one list, all with the time of this call.
void write_peers(u32 size_word, u32 buffer, const link_member* list, int n) {
  // Read once, before the list is written, so that all records carry the same time.
  const u64 stamp = system_time();
  write_list(size_word, buffer, PEER_INFO_BYTES, static_cast<u32>(n),
             [&](u32 i, u32 at) { store_peer(at, list[i].mac, list[i].nickname, stamp); });
}

void sceNetAdhocctlGetPeerList() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  link_member list[LINK_MAX_MEMBERS];
  write_peers(reg(0), reg(1), list, peers(list));
  set_v0(0);
}

void sceNetAdhocctlGetPeerInfo() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) == 0 || reg(2) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  u8 mac[MAC_BYTES], found[MAC_BYTES];
  char nickname[NICKNAME_BYTES];
  load_mac(reg(0), mac);
  if (!find_peer(mac, found, nickname)) return set_v0(ERR_NOT_FOUND);
  zero(reg(2), PEER_INFO_BYTES);
  store_peer(reg(2), found, nickname, system_time());
  set_v0(0);
}

void sceNetAdhocctlGetNameByAddr() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) == 0 || reg(1) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  u8 mac[MAC_BYTES], found[MAC_BYTES];
  char nickname[NICKNAME_BYTES];
  load_mac(reg(0), mac);
  if (!find_peer(mac, found, nickname)) return set_v0(ERR_NOT_FOUND);
  // Zeroing first supplies the terminator: for "Bob" only three bytes are written after it.
  zero(reg(1), NICKNAME_BYTES);
  psp_mem_write(reg(1), nickname, strnlen(nickname, NICKNAME_BYTES - 1));
  set_v0(0);
}

void sceNetAdhocctlGetAddrByName() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) == 0 || reg(1) == 0) return set_v0(ERR_CTL_INVALID_ARG);
  char wanted[NICKNAME_BYTES] = {};
  psp_read_string(reg(0), wanted, NICKNAME_BYTES);
  link_member all[LINK_MAX_MEMBERS], named[LINK_MAX_MEMBERS];
  const int n = peers(all);
  // Names need not be unique, so every peer with this one is listed. No match gives an empty list
  // and 0, not ERR_NOT_FOUND.
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (std::strncmp(all[i].nickname, wanted, NICKNAME_BYTES) == 0) named[m++] = all[i];
  write_peers(reg(1), reg(2), named, m);
  set_v0(0);
}

void sceNetAdhocctlGetParameter() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  const u32 out = reg(0);
  if (out == 0) return set_v0(ERR_CTL_INVALID_ARG);
  zero(out, PARAMETER_BYTES);
  psp_store_u32(out, 1);
  u8 mac[MAC_BYTES];
  net_local_mac(mac);
  if (s.state == STATE_CONNECTED) {
    psp_mem_write(out + 4, s.group, GROUP_NAME_BYTES);
    u8 name[GROUP_NAME_BYTES], host[MAC_BYTES];
    // In a group joined through the link the host's address replaces this device's; if the link
    // has no group information, the own address stays.
    if (!s.alone && link_group_info(name, host) == 1) std::memcpy(mac, host, MAC_BYTES);
  }
  const char* nickname = net_nickname();
  psp_mem_write(out + 12, nickname, strnlen(nickname, NICKNAME_BYTES - 1));
  store_mac(out + 140, mac);
  set_v0(0);
}

void sceNetAdhocctlGetAdhocId() {
  if (!s.initialised) return set_v0(ERR_CTL_NOT_INITIALIZED);
  if (reg(0) != 0) psp_mem_write(reg(0), s.adhoc_id, ADHOC_ID_BYTES);
  set_v0(0);
}

// Connect shares the handler of Create, as both only name a group to enter.
const hle_function FUNCTIONS[] = {
    {firmware::sceNetAdhocctlInit, sceNetAdhocctlInit},
    {firmware::sceNetAdhocctlTerm, sceNetAdhocctlTerm},
    {firmware::sceNetAdhocctlAddHandler, sceNetAdhocctlAddHandler},
    {firmware::sceNetAdhocctlDelHandler, sceNetAdhocctlDelHandler},
    {firmware::sceNetAdhocctlCreate, sceNetAdhocctlCreate},
    {firmware::sceNetAdhocctlConnect, sceNetAdhocctlCreate},
    {firmware::sceNetAdhocctlJoin, sceNetAdhocctlJoin},
    {firmware::sceNetAdhocctlDisconnect, sceNetAdhocctlDisconnect},
    {firmware::sceNetAdhocctlScan, sceNetAdhocctlScan},
    {firmware::sceNetAdhocctlGetScanInfo, sceNetAdhocctlGetScanInfo},
    {firmware::sceNetAdhocctlGetState, sceNetAdhocctlGetState},
    {firmware::sceNetAdhocctlGetPeerList, sceNetAdhocctlGetPeerList},
    {firmware::sceNetAdhocctlGetPeerInfo, sceNetAdhocctlGetPeerInfo},
    {firmware::sceNetAdhocctlGetNameByAddr, sceNetAdhocctlGetNameByAddr},
    {firmware::sceNetAdhocctlGetAddrByName, sceNetAdhocctlGetAddrByName},
    {firmware::sceNetAdhocctlGetParameter, sceNetAdhocctlGetParameter},
    {firmware::sceNetAdhocctlGetAdhocId, sceNetAdhocctlGetAdhocId},
};

}  // namespace

void ctl_register() { hle_register_functions(FUNCTIONS); }
// Drops everything, including the handlers, which Init and Term keep.
void ctl_reset() {
  s = ctl_state{};
  s_event_lines.reset();
}

}  // namespace adhoc

void adhoc_deliver_events() {
  using namespace adhoc;
  if (!s.initialised || s.delivering) return;
  s.delivering = true;
  // The count is read again each time round, so events queued by a handler go out in this same
  // pass.
  while (s.queued > 0) {
    const event e = s.queue[0];
    // Moves the rest down by one: with 3 queued, 2 entries move; with 1, none. The event was
    // copied out first because its slot is overwritten.
    std::memmove(&s.queue[0], &s.queue[1], sizeof s.queue[0] * static_cast<std::size_t>(s.queued - 1));
    // Lowered before the handlers run, so that one queueing a new event finds the right free slot.
    --s.queued;
    deliver(e.code, e.error);
  }
  // The link's events follow the local ones, and their argument is passed on as the error.
  int type = 0, argument = 0;
  while (link_event_take(&type, &argument)) deliver(type, static_cast<u32>(argument));
  // A link lost while connected raises no event in these queues, so the state is checked. Delivery
  // makes it disconnected, so this happens once per loss.
  if (s.state == STATE_CONNECTED && !s.alone && !link_connected()) deliver(EVENT_DISCONNECTED, 0);
  s.delivering = false;
}

bool adhoc_events_pending() {
  using namespace adhoc;
  if (!s.initialised || s.delivering) return false;
  // Tests the same three sources that adhoc_deliver_events serves; a new source must be added to
  // both.
  return s.queued > 0 || link_events_queued() > 0 || (s.state == STATE_CONNECTED && !s.alone && !link_connected());
}

// Enters a group for host code: `name` is a host pointer to GROUP_NAME_BYTES bytes and must not be
// null. An uninitialised state is initialised here rather than refused, and an existing connection
// is kept without an error event.
void adhocctl_dialog_join(const u8* name) {
  using namespace adhoc;
  if (!s.initialised) {
    s.initialised = true;
    s.state = STATE_DISCONNECTED;
  } else if (s.state == STATE_CONNECTED) {
    return;
  }
  std::memcpy(s.group, name, GROUP_NAME_BYTES);
  if (link_connected()) {
    link_group_join(s.group);
  } else {
    // As in connect_group, the state turns connected only when this event is delivered.
    s.alone = true;
    queue_event(EVENT_CONNECTED, 0);
  }
}

int adhocctl_state() { return adhoc::s.state; }
