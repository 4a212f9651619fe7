#pragma once
// The packet layer's shared records: the datagram send queue, the last received datagram and
// the peer table (this console and up to fifteen peers by MAC address), at fixed guest
// addresses. Both buffers are NetByteQueue-shaped {bytes in use, capacity, storage}.
#include "game/eboot/adhoc_layer/net_layer.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_send_record.h"
#include "game_records/eboot/net_peer_entry.h"
#include "game_records/eboot/adhoc_peer_info.h"

constexpr u32 NET_SEND_STORE_SIZE = NET_SEND_RECORD_STORE_SIZE;
constexpr u32 NET_RECV_STORE_SIZE = 1024;

// NetPeerTable: 16 NetPeerEntry of 24 bytes; entry 0 is this console. The firmware's peer list
// it is synchronised from is a chain of AdhocPeerInfo entries.
constexpr u32 NET_PEER_TABLE_SIZE = NET_PEER_ENTRY_COUNT * NET_PEER_ENTRY_SIZE;
constexpr u32 NET_MAC_SIZE = 6;

static_assert(NET_SEND_STORE + NET_SEND_STORE_SIZE == NET_RECV_STORE);
static_assert(NET_RECV_STORE + NET_RECV_STORE_SIZE == NET_SEND_QUEUE);
static_assert(NET_RECV_BUFFER + 12 == NET_PEER_TABLE);
