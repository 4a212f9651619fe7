#pragma once
// The game's ad hoc network layer: its one context record (NetLayerContext), its fixed byte
// queues (NetByteQueue) and buffers, the packet and message headers and the socket records.
// Everything lives at fixed guest addresses; the session layer includes this header.
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// NetByteQueue: {u32 bytes held, u32 capacity, u32 buffer address}; the held bytes always
// start at the buffer's first byte.
constexpr u32 NET_QUEUE_USED = 0;
constexpr u32 NET_QUEUE_CAPACITY = 4;
constexpr u32 NET_QUEUE_BUFFER = 8;
constexpr u32 NET_QUEUE_SIZE = 12;

// Buffers of the fixed queues, below the context.
constexpr u32 NET_SLOT_STREAM_BUFFER_SIZE = 255;

constexpr u32 NET_CONTROL_SEND_CAPACITY = 2048;
constexpr u32 NET_GENERAL_RECV_CAPACITY = 2048;
constexpr u32 NET_DATA_SEND_CAPACITY = 8192;
constexpr u32 NET_KIND2_RECV_CAPACITY = 32768;

// The fixed queues.

constexpr u32 NET_MAX_SLOTS = 4;

// NetLayerContext, 344 bytes.
constexpr u32 NET_LAYER_CONTEXT_SIZE = 344;
constexpr u32 NET_CTX_ROUND_HEADER = 0;        // u16 counters at +0, +2, +4
constexpr u32 NET_CTX_STREAM_SOCKETS = 8;      // i32 per slot, -1 when none
constexpr u32 NET_CTX_DATAGRAM_SOCKET = 24;    // i32
constexpr u32 NET_CTX_ACTIVE = 28;             // u32, 1 from set-up until shut-down
constexpr u32 NET_CTX_MODE = 32;               // byte
constexpr u32 NET_CTX_LINK_STATE = 33;         // byte, 0..8 (7 error, 8 shut down)
constexpr u32 NET_CTX_SLOT_COUNT = 34;         // byte, at most 4
constexpr u32 NET_CTX_OWN_SLOT = 35;           // byte
constexpr u32 NET_CTX_ADDRESSES = 36;          // 16 bytes per slot
constexpr u32 NET_CTX_ROUND_MASK = 100;        // u32
constexpr u32 NET_CTX_SLOT_STATES = 104;       // byte per slot
constexpr u32 NET_CTX_STATE_LIST_TIME = 108;   // f32
constexpr u32 NET_CTX_CLOCK_STAMP = 112;       // u64 system time, low word first
constexpr u32 NET_CTX_CLOCK = 120;             // f32 seconds
constexpr u32 NET_CTX_SECOND_START = 124;      // f32
constexpr u32 NET_CTX_MINUTE_START = 128;      // f32
constexpr u32 NET_CTX_SENT_SECOND = 140;       // u32
constexpr u32 NET_CTX_RECV_SECOND = 144;       // u32
constexpr u32 NET_CTX_SENT_LAST = 148;         // u32
constexpr u32 NET_CTX_RECV_LAST = 152;         // u32
constexpr u32 NET_CTX_SENT_TOTAL = 156;        // u32
constexpr u32 NET_CTX_RECV_TOTAL = 160;        // u32
constexpr u32 NET_CTX_DGRAM_SENT = 164;        // u32
constexpr u32 NET_CTX_DGRAM_RECV = 168;        // u32
constexpr u32 NET_CTX_DGRAM_ACCEPTED = 172;    // u32 per slot
constexpr u32 NET_CTX_SEQUENCE_SUMS = 188;     // u32 per slot
constexpr u32 NET_CTX_SEND_INTERVAL = 204;     // f32
constexpr u32 NET_CTX_LAST_SEND_TIME = 208;    // f32
constexpr u32 NET_CTX_BYTE_BUDGET = 212;       // u32
constexpr u32 NET_CTX_PTP_STATUS = 216;        // NetPtpStatus, 8 bytes
constexpr u32 NET_CTX_RECEIPT_TIMES = 224;     // f32 per slot
constexpr u32 NET_CTX_READY_TIMES = 240;       // f32 per slot
constexpr u32 NET_CTX_FREE_SPACE = 256;        // u16 per slot
constexpr u32 NET_CTX_STALL_SECONDS = 264;     // u16 per slot
constexpr u32 NET_CTX_FIRST_EPOCHS = 272;      // byte per slot
constexpr u32 NET_CTX_EPOCHS = 276;            // byte per slot
constexpr u32 NET_CTX_SEQUENCES = 280;         // u16 per slot
constexpr u32 NET_CTX_FATAL_ERROR = 288;       // u32
constexpr u32 NET_CTX_NOTED_ERROR = 292;       // u32
constexpr u32 NET_CTX_THIRD_ERROR = 296;       // u32
constexpr u32 NET_CTX_ERROR_DETAIL = 300;      // u32
constexpr u32 NET_CTX_RECEIPT_TIMEOUT = 304;   // f32
constexpr u32 NET_CTX_ROUND_TIMEOUT = 308;     // f32
constexpr u32 NET_CTX_READY_VALUES = 312;      // byte per slot
constexpr u32 NET_CTX_STALL_LIMIT = 316;       // i32
constexpr u32 NET_CTX_MESSAGE_FN = 320;        // u32 function, +324 its argument
constexpr u32 NET_CTX_JOIN_FN = 328;           // u32 function, +332 its argument
constexpr u32 NET_CTX_LEAVE_FN = 336;          // u32 function, +340 its argument

// NetLayerConfig, the 112-byte set-up record of net_layer_init.
constexpr u32 NET_CFG_MODE = 0;
constexpr u32 NET_CFG_SLOT_COUNT = 1;
constexpr u32 NET_CFG_OWN_SLOT = 2;
constexpr u32 NET_CFG_ADDRESSES = 3;  // 16 bytes per slot
constexpr u32 NET_CFG_SEND_INTERVAL = 68;
constexpr u32 NET_CFG_BYTE_BUDGET = 72;
constexpr u32 NET_CFG_RECEIPT_TIMEOUT = 76;
constexpr u32 NET_CFG_STALL_LIMIT = 80;
constexpr u32 NET_CFG_ROUND_TIMEOUT = 84;
constexpr u32 NET_CFG_FUNCTIONS = 88;  // three {function, argument} pairs
constexpr u32 NET_CFG_SIZE = 112;

// Socket mode word and the second library's NetSocketTable (16 entries of 24 bytes).
constexpr u32 NET_SOCKET_TABLE_SIZE = 384;
constexpr u32 NET_SOCKET_ENTRY_SIZE = 24;
constexpr u32 NET_SOCKET_ENTRY_COUNT = 16;
constexpr u32 NET_SOCKET_ENTRY_ID = 0;
constexpr u32 NET_SOCKET_ENTRY_ADDRESS = 4;
constexpr u32 NET_SOCKET_ENTRY_PORT = 20;  // network byte order
// The stream status list of the socket wrappers.
constexpr u32 NET_PTP_STAT_LIST_SIZE = 576;

// NetSocketAddress, the 20-byte argument of the socket openers.
constexpr u32 NET_SOCKADDR_ADDRESS = 0;
constexpr u32 NET_SOCKADDR_REMOTE_PORT = 16;
constexpr u32 NET_SOCKADDR_LOCAL_PORT = 18;
constexpr u32 NET_SOCKADDR_SIZE = 20;

// NetPtpStatus, 8 bytes: s16 connection state, u16 refresh request, u16 free send space,
// u16 bytes waiting.
constexpr u32 NET_PTP_STATUS_STATE = 0;
constexpr u32 NET_PTP_STATUS_REFRESH = 2;
constexpr u32 NET_PTP_STATUS_FREE = 4;
constexpr u32 NET_PTP_STATUS_WAITING = 6;

// Fixed datagram buffers.
constexpr u32 NET_DGRAM_RECV_CAPACITY = 255;
constexpr u32 NET_DGRAM_SEND_CAPACITY = 0x2000;

// NetPeerLinkTable: 4 NetPeerLink records of 32 bytes.
constexpr u32 NET_PEER_LINK_SIZE = 32;
constexpr u32 NET_PEER_LINK_STATE = 0;
constexpr u32 NET_PEER_LINK_ATTEMPT_TIME = 4;
constexpr u32 NET_PEER_LINK_START_TIME = 8;
constexpr u32 NET_PEER_LINK_ADDRESS = 12;
constexpr u32 NET_PEER_LINK_SOCKET = 28;

// The scratch packet buffer (one packet of up to 255 bytes being assembled).

// NetPacketHeader, 6 bytes: length, flags, sender slot, epoch byte, big-endian sequence.
constexpr u32 NET_PACKET_LENGTH = 0;
constexpr u32 NET_PACKET_FLAGS = 1;
constexpr u32 NET_PACKET_SENDER = 2;
constexpr u32 NET_PACKET_EPOCH = 3;
constexpr u32 NET_PACKET_SEQUENCE = 4;
constexpr u32 NET_PACKET_HEADER_SIZE = 6;

// Ports of the layer's sockets.
constexpr u32 NET_STREAM_PORT_BASE = 20000;  // plus the higher slot of the pair
constexpr u32 NET_DATAGRAM_PORT = 20001;
