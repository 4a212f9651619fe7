// NetSessionContext: the session layer's working record at a fixed guest address (the peer
// list, the member records, the own identity, the PDP socket, the outgoing packet and the
// message being handled), the NetRequest pointer word before it, and NetAsyncOp, a slot of the
// layer's table of eleven asynchronous operations. Offsets are bytes; only with the CPU token.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session_context.h"

constexpr u32 NETSESS_STATE = 0x000;              // u8: 0 after start-up, then 1, 2, 3
constexpr u32 NETSESS_CONTROL_ERROR = 0x004;      // s32: firmware code of the last control error
constexpr u32 NETSESS_SCAN_DONE = 0x008;          // u8: the end-of-scan event arrived
constexpr u32 NETSESS_ERROR_REPORTED = 0x009;     // u8: session event 19 raised for the error
constexpr u32 NETSESS_PEER_COUNT = 0x024;         // u32: entries of the last peer-list fetch
constexpr u32 NETSESS_PEER_ADDR_LIST = 0x028;     // NetPeerAddrList: 18 entries of 8 bytes
constexpr u32 NETSESS_PEER_ADDR_LIST_SIZE = 144;
constexpr u32 NETSESS_MEMBERS = 0x0B8;            // 4 NetMemberRecord of 200 bytes
constexpr u32 NETSESS_MEMBER_SIZE = 200;
constexpr u32 NETSESS_ANNOUNCE_COUNTDOWN = 0x408; // s32 frames
constexpr u32 NETSESS_SWEEP_COUNTDOWN = 0x40C;    // s32 frames
constexpr u32 NETSESS_OWN_MAC = 0x410;            // 6 bytes
constexpr u32 NETSESS_OWN_NAME = 0x418;           // 22 bytes
constexpr u32 NETSESS_OWN_PROFILE = 0x430;        // 164 bytes
constexpr u32 NETSESS_FRAME_FLAG = 0x4D4;         // u8, cleared by every frame update
constexpr u32 NETSESS_TX_DEST = 0x4D8;            // 6 bytes: MAC of the packet being built
constexpr u32 NETSESS_RX_SENDER = 0x4E0;          // 8 bytes: sender of the message handled
constexpr u32 NETSESS_ACTIVE = 0x4E8;             // u32: 1 from the open until the disconnect
constexpr u32 NETSESS_PDP_SOCKET = 0x4F0;         // s32: socket id, negative when none
constexpr u32 NETSESS_TX_SEQUENCE = 0x4F4;        // u16
constexpr u32 NETSESS_RX_HEADER = 0x4FC;          // 14 bytes: the parsed NetSessionHeader

static_assert(NET_LINK_STATE + NET_SESSION_CONTEXT_SIZE == 0x09A2851C,
              "the session layer's block follows NetSessionContext directly");

// The connect parameter block the connect start routine fills (its first 8 bytes: the group
// name), inside the session layer's block.

// NetAsyncOp: 40-byte slot of the operation table at NET_JOBS + 40 * kind.
constexpr u32 NET_ASYNC_OP_SIZE = 40;
constexpr u32 NET_ASYNC_OP_COUNT = 11;
constexpr u32 NET_ASYNC_OP_PUMP = 0;        // u32 guest address, called each frame while active
constexpr u32 NET_ASYNC_OP_CALLBACK = 4;    // u32 guest address, given the NetOpResult
constexpr u32 NET_ASYNC_OP_WORD = 8;        // u32: the caller's word, handed back
constexpr u32 NET_ASYNC_OP_COUNTDOWN = 12;  // s32 frames
constexpr u32 NET_ASYNC_OP_ACTIVE = 32;     // u8
constexpr u32 NET_ASYNC_OP_PHASE = 33;      // u8
constexpr u32 NET_ASYNC_OP_STEP = 34;       // u8
constexpr u32 NET_ASYNC_OP_ERROR = 38;      // u16

constexpr u32 NET_ASYNC_OP_SCAN = NET_JOBS + NET_ASYNC_OP_SIZE * 1;
constexpr u32 NET_ASYNC_OP_CONNECT = NET_JOBS + NET_ASYNC_OP_SIZE * 2;
constexpr u32 NET_ASYNC_OP_DISCONNECT = NET_JOBS + NET_ASYNC_OP_SIZE * 3;
static_assert(NET_ASYNC_OP_SCAN == 0x09A43FA4 && NET_ASYNC_OP_DISCONNECT == 0x09A43FF4);

// NetOpResult: 20 bytes handed in a0 to an operation's completion callback.
constexpr u32 NET_OP_RESULT_SIZE = 20;
constexpr u32 NET_OP_RESULT_WORD = 8;    // u32: the slot's caller word
constexpr u32 NET_OP_RESULT_CODE = 12;   // u8: 0 success, 0xFF failure
constexpr u32 NET_OP_RESULT_ERROR = 16;  // u16

// Error codes the operations report.
constexpr u32 NETSESS_ERROR_FAILED = 0x8003;
constexpr u32 NETSESS_ERROR_BUSY = 0x8005;
constexpr u32 NETSESS_ERROR_TOO_MANY_PEERS = 0x8052;

// The own name record sent with every name-and-data message (filled by the session open):
// name bytes, u16 length at +18.

// NetShortMessage and NetLongMessage: where the handlers of name-and-data messages decode the
// message being handled (sender address, name cut to 18 bytes with its full length, data cut
// to the record's room with its full length).
constexpr u32 NET_SHORT_MESSAGE_SIZE = 108;
constexpr u32 NET_SHORT_MESSAGE_DATA_ROOM = 66;
constexpr u32 NET_SHORT_MESSAGE_DATA_LENGTH = 98;  // u16
constexpr u32 NET_LONG_MESSAGE_SIZE = 804;
constexpr u32 NET_LONG_MESSAGE_DATA_ROOM = 768;
constexpr u32 NET_LONG_MESSAGE_DATA_LENGTH = 800;  // u16
constexpr u32 NET_MESSAGE_SENDER = 0;              // 8 bytes
constexpr u32 NET_MESSAGE_NAME = 8;                // 18 bytes
constexpr u32 NET_MESSAGE_NAME_LENGTH = 26;        // u16
constexpr u32 NET_MESSAGE_DATA = 32;
static_assert(NET_SHORT_MESSAGE + NET_SHORT_MESSAGE_SIZE == NET_RX_DATA);

// The payload of the message being handled.

// The current message, decoded by the router (u16 fields in the guest's byte order), and the
// outgoing packet.
constexpr u32 NETSESS_HEADER_SIZE = 20;
constexpr u32 NETSESS_RX_ID = 0x4FC;           // u16 message id
constexpr u32 NETSESS_RX_KIND = 0x4FE;         // u16: the kind byte
constexpr u32 NETSESS_RX_SEQUENCE = 0x500;     // u16
constexpr u32 NETSESS_RX_LENGTH = 0x502;       // u16 payload length
constexpr u32 NETSESS_RX_FAILED = 0x504;       // u8: 0xFF when bit 15 of the status is set
constexpr u32 NETSESS_RX_STATUS = 0x506;       // u16
constexpr u32 NETSESS_RX_ORIGIN = 0x508;       // u8
constexpr u32 NETSESS_PACKET = 0x50A;          // NetPacketBuffer, 792 bytes
constexpr u32 NETSESS_RX_HEADER_COPY = 0x822;  // the current header's 20 wire bytes
