// The session layer's two static blocks (NetLinkState and NetSessionData) by guest address: the
// message machinery (NetSessionContext), the send record NetMessage and its wire header, the
// member record NetMember, the job slots and the notices handed to callbacks. Offsets are bytes;
// multi-byte fields are little-endian unless they are wire bytes. Only with the CPU token.
#pragma once

#include "host/core/types.h"

// NetLinkState, cleared only by the session start-up.
constexpr u32 NET_LINK_STATE = 0x09A1FDE0;
constexpr u32 NET_LINK_STATE_SIZE = 34620;
constexpr u32 NET_LINK_MODE = 0x09A1FDE0;           // u8 session mode; 2: no member notices
constexpr u32 NET_LINK_EVENT_ERROR = 0x09A1FDE4;    // u32 value of the last ad hoc event 8
constexpr u32 NET_LINK_SCAN_ENDED = 0x09A1FDE8;     // u8 set by ad hoc event 7
constexpr u32 NET_LINK_PEER_COUNT = 0x09A1FE04;     // u32
constexpr u32 NET_LINK_PEER_SLOTS = 0x09A1FE08;     // 18 address slots of 8 bytes
constexpr u32 NET_LINK_MEMBERS = 0x09A1FE98;        // 4 NetMember
constexpr u32 NET_LINK_HEARTBEAT_COUNTDOWN = 0x09A201E8;  // i32
constexpr u32 NET_LINK_LIVENESS_COUNTDOWN = 0x09A201EC;   // i32

// NetSessionContext, inside NetLinkState.
constexpr u32 NETSESS_CTX_OWN_ADDRESS = 0x09A201F0;  // 8-byte slot; the own 196-byte record
constexpr u32 NETSESS_CTX_OWN_SMALL = 0x09A201F8;    // 22-byte block: 18 bytes, u16 length, 2
constexpr u32 NETSESS_CTX_OWN_LARGE = 0x09A20210;    // 164-byte block: 160 bytes, u16 length, 2
constexpr u32 NETSESS_CTX_TARGET = 0x09A202B8;       // 6 bytes: copied into every header started
constexpr u32 NETSESS_CTX_SENDER = 0x09A202C0;       // 8-byte slot of the last datagram's sender
constexpr u32 NETSESS_CTX_HEARTBEAT_ON = 0x09A202C8; // u32 switch word
constexpr u32 NETSESS_CTX_SOCKET = 0x09A202D0;       // u32 PDP socket id
constexpr u32 NETSESS_CTX_SEQUENCE = 0x09A202D4;     // u16, pre-incremented
constexpr u32 NETSESS_CTX_RX_CODE = 0x09A202DC;      // u16
constexpr u32 NETSESS_CTX_RX_CLASS = 0x09A202DE;     // u16
constexpr u32 NETSESS_CTX_RX_SEQUENCE = 0x09A202E0;  // u16
constexpr u32 NETSESS_CTX_RX_LENGTH = 0x09A202E2;    // u16
constexpr u32 NETSESS_CTX_RX_STATUS_FLAG = 0x09A202E4;  // u8: 0xFF when flags bit 15 is set
constexpr u32 NETSESS_CTX_RX_FLAGS = 0x09A202E6;     // u16
constexpr u32 NETSESS_CTX_RX_KIND = 0x09A202E8;      // u8
constexpr u32 NETSESS_CTX_TX_MESSAGE = 0x09A202EA;   // the one send NetMessage
constexpr u32 NETSESS_CTX_RX_HEADER = 0x09A20602;    // the received wire header, 20 bytes
constexpr u32 NETSESS_CTX_RX_HEADER_SEQUENCE = 0x09A20608;  // its wire bytes 6 and 7

// The receive queue: the head message starts at its first byte, so its payload starts 20 on.
constexpr u32 NETSESS_RX_QUEUE = 0x09A20618;
constexpr u32 NETSESS_RX_QUEUE_CAPACITY = 0x7F00;
constexpr u32 NETSESS_RX_QUEUE_PAYLOAD = 0x09A2062C;
constexpr u32 NETSESS_RX_FILL = 0x09A28518;          // u32 bytes held, the head message included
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
constexpr u32 NETMSG_KIND_CODE_HIGH = 0x089B295C;
constexpr u32 NETMSG_KIND_CODE_LOW = 0x089B2984;
constexpr u32 NETMSG_KIND_KIND = 0x089B29AC;
constexpr u32 NETMSG_KIND_SEND_CLASS = 0x089B29D4;
constexpr u32 NETMSG_KIND_CLASS = 0x089B29FC;

// Addresses in the game's data.
constexpr u32 NETSESS_GROUP_ADDRESS = 0x089B2A24;     // a header address every console accepts
constexpr u32 NETSESS_DATAGRAM_ADDRESS = 0x089B2A2C;  // destination of every session datagram
constexpr u32 NETSESS_DEFAULT_TARGET = 0x089B2A34;    // header target of selector 0
constexpr u32 NETSESS_PORT = 10000;

// Field records of the payload codec: 18 or 160 bytes, then their u16 length.
constexpr u32 NET_VAR18_LENGTH = 18;
constexpr u32 NET_VAR160_LENGTH = 160;

// NetMember, 200 bytes; the own records share its first 196.
constexpr u32 NET_MEMBER_SIZE = 200;
constexpr u32 NET_MEMBER_SLOTS = 4;
constexpr u32 NET_MEMBER_ADDRESS = 0;       // 6 bytes, all zero: free
constexpr u32 NET_MEMBER_SMALL = 8;         // 18 bytes, u16 length at +26 (a 22-byte block)
constexpr u32 NET_MEMBER_SMALL_LENGTH = 26;
constexpr u32 NET_MEMBER_LARGE = 32;        // 160 bytes, u16 length at +192 (a 164-byte block)
constexpr u32 NET_MEMBER_LARGE_LENGTH = 192;
constexpr u32 NET_MEMBER_LIST_INDEX = 196;  // u8, in the host's member list
constexpr u32 NET_MEMBER_FLAG = 197;        // u8 member_flag, in the host's member list
constexpr u32 NET_MEMBER_SEEN = 198;        // u8
constexpr u32 NET_MEMBER_LOST = 199;        // u8
constexpr u32 NET_SMALL_BLOCK_SIZE = 22;
constexpr u32 NET_LARGE_BLOCK_SIZE = 164;

// NetSessionData, cleared by the start-up and by every start.
constexpr u32 NET_SESSION_DATA = 0x09A2851C;
constexpr u32 NET_SESSION_DATA_SIZE = 116544;
static_assert(NET_LINK_STATE + NET_LINK_STATE_SIZE == NET_SESSION_DATA);
constexpr u32 NET_SESSION_CONFIG = 0x09A2851C;       // 24-byte copy of NetSessionConfig
constexpr u32 NET_SESSION_CONFIG_SIZE = 24;
constexpr u32 NET_GROUP_PREFIX = 0x09A28528;         // its bytes 12-17
constexpr u32 NET_SCAN_BUFFER = 0x09A28534;          // 812 bytes
constexpr u32 NET_SESSION_STATE = 0x09A2886C;        // u32 session state word
constexpr u32 NET_OWN_FLAG = 0x09A28870;             // u32
constexpr u32 NET_ANNOUNCE_REPLIED = 0x09A28875;     // u8
constexpr u32 NET_IS_HOST = 0x09A28876;              // u8
constexpr u32 NET_LIST_RECEIVED = 0x09A28877;        // u8
constexpr u32 NET_FLAG_REQUESTED = 0x09A28878;       // u8
constexpr u32 NET_LOBBY_STATE = 0x09A2887C;          // the own 196-byte record
constexpr u32 NET_LOBBY_SMALL = 0x09A28884;
constexpr u32 NET_LOBBY_LARGE = 0x09A2889C;
constexpr u32 NET_JOIN_TARGET = 0x09A28944;          // 12 bytes
constexpr u32 NET_GROUP_TABLE = 0x09A28950;          // 384 bytes
constexpr u32 NET_FOUND_HOST = 0x09A28AD0;           // one NetMember
constexpr u32 NET_SESSION_STATUS = 0x09A28B98;       // 100 bytes: +0 host address, +88 id
constexpr u32 NET_SESSION_ID = 0x09A28BF0;           // u16
constexpr u32 NET_SESSION_LIST = 0x09A291D4;         // 4 records of 100 bytes
constexpr u32 NET_HOST_MEMBERS = 0x09A29364;         // 4 NetMember: the host's member table
constexpr u32 NET_MEMBER_LIST = 0x09A29684;          // NetMemberList, outgoing
constexpr u32 NET_FLAGGED_MEMBER_COUNT = 0x09A299A8; // u8
constexpr u32 NET_LIST_TAKEN = 0x09A299A9;           // u8: members step 1 took in
constexpr u32 NET_RECEIVED_LIST = 0x09A299AC;        // NetMemberList, received
constexpr u32 NET_CLOSED_SENDER = 0x09A29CD0;        // 8-byte slot
constexpr u32 NET_MEMBER_UPDATE = 0x09A29D3C;        // 172 bytes
constexpr u32 NET_RX_DATA = 0x09A29E58;              // 804 bytes
constexpr u32 NET_ROSTER = 0x09A44134;               // 16 entries of 168 bytes
constexpr u32 NET_EVENT_LISTENERS = 0x09A44BB4;      // 21 function words
constexpr u32 NET_EVENT_ARGUMENTS = 0x09A44C08;      // 21 argument words
constexpr u32 NET_EVENT_COUNT = 21;

// NetJob, 40 bytes, 11 slots.
constexpr u32 NET_JOBS = 0x09A43F7C;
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
