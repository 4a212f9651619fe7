// Ad hoc traffic on the relay link: the socket table (PDP datagram and PTP stream sockets, ids
// 1 to 255), the ad hoc group, group scans and the group's peers. This is what the ad hoc
// firmware calls. Nothing here waits on the network: a caller that must wait asks again.
// Every operation takes the link lock for its work (except link_socket_kind) and sends after
// leaving it.
#pragma once

#include <cstddef>

#include "host/core/types.h"
#include "host/net/relay_link.h"

constexpr int ADHOC_SOCKETS = 255;
constexpr int PDP_DEFAULT_LIMIT = 262144;        // queued bytes per PDP socket unless set
constexpr int PDP_QUEUE_MAX = 4096;               // queued datagrams per PDP socket, of any size
constexpr u32 PTP_BUFFER_FIRST = 16384;
constexpr u32 PTP_BUFFER_MAX = 1048576;           // more unread stream bytes close the socket
constexpr int PTP_BACKLOG_MAX = 16;
constexpr u16 ADHOC_PORT_FIRST = 50000;           // ports chosen for port 0
constexpr u16 ADHOC_PORT_LAST = 60000;
constexpr int ADHOC_PORT_TRIES = 10000;
constexpr int LINK_SCAN_MAX = 16;

constexpr int SOCKET_FREE = 0;
constexpr int SOCKET_PDP = 1;
constexpr int SOCKET_PTP = 2;

constexpr int PTP_OPENED = 0;
constexpr int PTP_LISTENING = 1;
constexpr int PTP_CONNECTING = 2;
constexpr int PTP_ESTABLISHED = 4;

// Results that are not ids.
constexpr int LINK_FAIL = -1;
constexpr int LINK_TABLE_FULL = -2;
constexpr int LINK_INVALID = -3;

struct scan_entry {
  u8 group[GROUP_NAME_BYTES];
  u8 host_mac[MAC_BYTES];
};
static_assert(sizeof(scan_entry) == SCAN_ENTRY_BYTES);

struct ptp_stat {
  int id;
  int state;
  u8 own_mac[MAC_BYTES];
  u8 remote_mac[MAC_BYTES];
  u16 local_port;
  u16 remote_port;
  u32 held;
  int closed;
  int pending;
};

// Hands the link the ad hoc share of its receive thread and of every connect: the ad hoc frames,
// the closing of established streams when the connection is lost, the emptied group state of a
// fresh connection. Until a program calls it, the link drops ad hoc frames; a program with the ad
// hoc half calls it where it brings that half up, before its first connection.
void link_adhoc_attach();

// 0 free or invalid id, SOCKET_PDP or SOCKET_PTP.
int link_socket_kind(int id);

// PDP. Open: id; -1 when the port (not 0) is taken by a PDP socket; -2 when the table is full.
int link_pdp_open(u16 port);
void link_pdp_set_limit(int id, int bytes);
void link_pdp_close(int id);
int link_pdp_next_size(int id);
u16 link_pdp_port(int id);
// 0 (copied, *len = its size), 1 (queue empty), 2 (buffer too small, *len = its size, kept),
// -3 (not a PDP socket).
int link_pdp_recv(int id, u8* src_mac, u16* src_port, void* buf, int* len);
// The length (also when the link is down, or when the datagram is dropped, counted, because
// too much already waits for the hub); -3 when not a PDP socket or len > 71,648.
int link_pdp_send(int id, const u8* dst_mac, u16 dst_port, const void* data, int len);

// PTP.
int link_ptp_open(u16 local_port, const u8* remote_mac, u16 remote_port);
int link_ptp_listen(u16 port, int backlog);
// 2 after starting a connect from state 0; else the state unchanged; -1 when not PTP.
int link_ptp_connect(int id);
// New established socket's id; 0 when nothing is pending or the table is full (refused); -3
// when not a listening PTP socket.
int link_ptp_accept(int id, u8* mac, u16* port);
// The length, sent as frames of at most 16,384 bytes, each waiting (without the link lock) while
// the link holds its share of unsent bytes; -1 when not established or closed, or when a frame
// could not go (no link, the link lost meanwhile, or a hub that took nothing for the send
// time-out), and then some of the bytes did not go.
int link_ptp_send(int id, const void* data, int len);
// 0 (bytes taken, *len set), 1 (nothing yet), -1 (closed and empty, state 0, or not PTP).
int link_ptp_recv(int id, void* buf, int* len);
void link_ptp_close(int id);
int link_ptp_info(int id, ptp_stat* out);
int link_ptp_list(ptp_stat* out, int capacity);

// Groups, scans and peers.
int link_group_join(const u8* group_name);
void link_group_leave();
int link_group_info(u8* name, u8* host_mac);
int link_peers(link_member* out, int capacity);
int link_scan();
int link_scan_results(scan_entry* out, int capacity);

// Empties the socket table, the next free port included (the firmware's termination and tests).
void link_sockets_reset();
