#pragma once
// The game's ad hoc network layer: its one context record (NetLayerContext), its fixed byte
// queues (NetByteQueue) and buffers, the packet and message headers and the socket records.
// Everything lives at fixed guest addresses; the session layer includes this header.
#include "host/core/types.h"
#include "game_records/eboot/adhoc_ptp_stat.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_byte_queue.h"
#include "game_records/eboot/net_layer_config.h"
#include "game_records/eboot/net_layer_context.h"
#include "game_records/eboot/net_packet_header.h"
#include "game_records/eboot/net_peer_link.h"
#include "game_records/eboot/net_ptp_status.h"
#include "game_records/eboot/net_socket_address.h"
#include "game_records/eboot/net_socket_entry.h"

// Buffers of the fixed queues, below the context.
constexpr u32 NET_SLOT_STREAM_BUFFER_SIZE = 255;

constexpr u32 NET_CONTROL_SEND_CAPACITY = 2048;
constexpr u32 NET_GENERAL_RECV_CAPACITY = 2048;
constexpr u32 NET_DATA_SEND_CAPACITY = 8192;
constexpr u32 NET_KIND2_RECV_CAPACITY = 32768;

// The fixed queues.

constexpr u32 NET_MAX_SLOTS = 4;

// Socket mode word and the second library's NetSocketTable (16 NetSocketEntry).
constexpr u32 NET_SOCKET_TABLE_SIZE = NET_SOCKET_ENTRY_COUNT * NET_SOCKET_ENTRY_SIZE;
// The stream status list of the socket wrappers.
constexpr u32 NET_PTP_STAT_LIST_SIZE = ADHOC_PTP_STAT_COUNT * ADHOC_PTP_STAT_SIZE;

// Fixed datagram buffers.
constexpr u32 NET_DGRAM_RECV_CAPACITY = 255;
constexpr u32 NET_DGRAM_SEND_CAPACITY = 0x2000;

// The scratch packet buffer (one packet of up to 255 bytes being assembled).

// Ports of the layer's sockets.
constexpr u32 NET_STREAM_PORT_BASE = 20000;  // plus the higher slot of the pair
constexpr u32 NET_DATAGRAM_PORT = 20001;
