// The session layer's two static blocks (NetLinkState and NetSessionData) by guest address: the
// message machinery (NetSessionContext), the send record NetMessage and its wire header, the
// member record NetMember, the job slots and the notices handed to callbacks. Offsets are bytes;
// multi-byte fields are little-endian unless they are wire bytes. Only with the CPU token.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_member.h"
#include "game_records/eboot/net_link_state.h"

// NetLinkState, cleared only by the session start-up.

// NetSessionContext, inside NetLinkState.

// The receive queue: the head message starts at its first byte, so its payload starts 20 on.
constexpr u32 NETSESS_RX_QUEUE_CAPACITY = 0x7F00;
static_assert(NETSESS_RX_QUEUE + NETSESS_RX_QUEUE_CAPACITY == NETSESS_RX_FILL);
static_assert(NET_LINK_STATE + NET_LINK_STATE_SIZE == NETSESS_RX_FILL + 4);

// NetMessage, 792 bytes: native send length and write position, the wire header, the payload.
constexpr u32 NETMSG_SEND_LENGTH = 0;   // u16
constexpr u32 NETMSG_WRITE_POS = 2;     // u16
constexpr u32 NETMSG_HEADER = 4;        // 20 wire bytes
constexpr u32 NETMSG_KIND = 4;          // wire 0
constexpr u32 NETMSG_CLASS = 5;         // wire 1; 2 answers the received message
constexpr u32 NETMSG_CODE = 6;          // wire 2-3, big-endian
constexpr u32 NETMSG_LENGTH = 8;        // wire 4-5, big-endian
constexpr u32 NETMSG_SEQUENCE = 10;     // wire 6-7, big-endian
constexpr u32 NETMSG_FLAGS = 12;        // wire 8-9, big-endian
constexpr u32 NETMSG_TARGET = 14;       // wire 10-15
constexpr u32 NETMSG_SEND_CLASS = 20;   // wire 16
constexpr u32 NETMSG_RESEND = 21;       // wire 17
constexpr u32 NETMSG_END_MARK = 22;     // wire 18-19, 0xFF 0xFF
constexpr u32 NETMSG_PAYLOAD = 24;
constexpr u32 NETMSG_PAYLOAD_SIZE = 768;
constexpr u32 NETMSG_SIZE = 792;
constexpr u32 NETMSG_HEADER_SIZE = 20;
constexpr u32 NETMSG_CLASS_ANSWER = 2;
static_assert(NETSESS_CTX_TX_MESSAGE + NETMSG_SIZE == 0x09A20602);

// NetMsgKindTables: five byte tables of 40 entries in the game's data, indexed by the kind.

// Addresses in the game's data.
constexpr u32 NETSESS_PORT = 10000;

// Field records of the payload codec: 18 or 160 bytes, then their u16 length.
constexpr u32 NET_VAR18_LENGTH = 18;
constexpr u32 NET_VAR160_LENGTH = 160;

// NetMember, 200 bytes; the own records share its first 196.
constexpr u32 NET_SMALL_BLOCK_SIZE = 22;
constexpr u32 NET_LARGE_BLOCK_SIZE = 164;

// NetSessionData, cleared by the start-up and by every start.
static_assert(NET_LINK_STATE + NET_LINK_STATE_SIZE == NET_SESSION_DATA);
constexpr u32 NET_EVENT_COUNT = 21;

// NetJob, 40 bytes, 11 slots.
constexpr u32 NET_JOB_SIZE = 40;
constexpr u32 NET_JOB_STEP_FN = 0;     // u32 guest address
constexpr u32 NET_JOB_CALLBACK = 4;    // u32 guest address
constexpr u32 NET_JOB_ARGUMENT = 8;    // u32
constexpr u32 NET_JOB_COUNTDOWN = 12;  // s32
constexpr u32 NET_JOB_WORD16 = 16;     // u32, the step routine's own
constexpr u32 NET_JOB_WORD20 = 20;     // u32, the step routine's own
constexpr u32 NET_JOB_ACTIVE = 32;     // u8
constexpr u32 NET_JOB_OUTCOME = 33;    // u8: 0 running, 1 succeeded, 2 failed
constexpr u32 NET_JOB_STEP = 34;       // u8
constexpr u32 NET_JOB_OWN = 35;        // u8
constexpr u32 NET_JOB_ERROR = 38;      // u16

// NetNotice, 20 bytes on the caller's stack.
constexpr u32 NET_NOTICE_SIZE = 20;
constexpr u32 NET_NOTICE_ARGUMENT = 8;  // u32
constexpr u32 NET_NOTICE_RESULT = 12;   // u8: 0, 0xFF, 1 for an event
constexpr u32 NET_NOTICE_CODE = 16;     // u16
