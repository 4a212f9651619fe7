#pragma once
// The packet layer's shared records: the datagram send queue, the last received datagram and
// the peer table (this console and up to fifteen peers by MAC address), at fixed guest
// addresses. Both buffers are NetByteQueue-shaped {bytes in use, capacity, storage}.
#include "game/eboot/adhoc_layer/net_layer.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 NET_SEND_STORE_SIZE = 7168;
constexpr u32 NET_RECV_STORE_SIZE = 1024;

// NetPeerTable: 16 NetPeerEntry of 24 bytes; entry 0 is this console.
constexpr u32 NET_PEER_TABLE_SIZE = 384;
constexpr u32 NET_PEER_COUNT = 16;
constexpr u32 NET_PEER_SIZE = 24;
constexpr u32 NET_PEER_MAC = 0;        // 6 bytes
constexpr u32 NET_PEER_SEQUENCE = 16;  // u32: entry 0 the next outgoing, a peer the last taken
constexpr u32 NET_PEER_STATE = 20;     // u16: 0 free, 1 listed, 2 this console or synchronised
constexpr u32 NET_PEER_MARKER = 22;    // u16, always 0xAAAA
constexpr u32 NET_PEER_MARK = 0xAAAA;
constexpr u32 NET_PEER_FREE = 0;
constexpr u32 NET_PEER_LISTED = 1;
constexpr u32 NET_PEER_SYNCED = 2;

// A firmware peer-list entry: the next entry's address and the peer's MAC.
constexpr u32 NET_PEER_LIST_NEXT = 0;
constexpr u32 NET_PEER_LIST_MAC = 132;
constexpr u32 NET_MAC_SIZE = 6;

static_assert(NET_SEND_STORE + NET_SEND_STORE_SIZE == NET_RECV_STORE);
static_assert(NET_RECV_STORE + NET_RECV_STORE_SIZE == NET_SEND_QUEUE);
static_assert(NET_RECV_BUFFER + 12 == NET_PEER_TABLE);
