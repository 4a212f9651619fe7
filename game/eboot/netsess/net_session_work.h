// NetSessionWork: the session layer's one static block of guest memory (its state word, the
// own lobby and status records, the session info and member tables, the member lists, the
// pending-request table, the job table, the peer reply table and the event handler table), the
// records those tables hold, and the catalogues of codes and event numbers that run through
// them. Offsets are bytes; the block's fields are little-endian. Only with the CPU token.
#pragma once

#include "game/eboot/netsess/net_session_context.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session_work.h"
#include "game_records/eboot/net_session_context.h"
#include "game_records/eboot/net_member.h"
#include "game_records/eboot/net_member_list.h"

static_assert(NET_SESSION_DATA == NET_LINK_STATE + NET_SESSION_CONTEXT_SIZE);

// ---- Fields of NetSessionWork, by absolute guest address.
constexpr u32 NETWORK_SCAN_AREA_SIZE = 400;
constexpr u32 NETWORK_JOIN_PARAMS_SIZE = 22;
constexpr u32 NETWORK_JOIN_PARAMS_DATA = 18;
constexpr u32 NET_EVENT_COUNT = 21;

static_assert(NET_SESSION_STATE == NET_SESSION_DATA + 0x350);
static_assert(NET_PENDING_TABLE == NET_SESSION_DATA + 0x1C60);
static_assert(NET_JOBS == NET_SESSION_DATA + 0x1BA60);
static_assert(NET_EVENT_ARGUMENTS + 4 * NET_EVENT_COUNT == NET_SESSION_DATA + NET_SESSION_WORK_SIZE);

// Four-slot tables: a slot is free while the first 6 bytes of its record are zero.
constexpr u32 NET_TABLE_SLOTS = 4;

// ---- NetAddressRecord: a 6-byte MAC and 2 padding bytes; compared over the MAC only.
constexpr u32 NET_ADDRESS_SIZE = 8;
constexpr u32 NET_MAC_SIZE = 6;

// ---- NetMember: each field ends where its declared length is kept.
static_assert(NET_MEMBER_SMALL + NET_MEMBER_SMALL_ROOM == NET_MEMBER_SMALL_LENGTH);
static_assert(NET_MEMBER_LARGE + NET_MEMBER_LARGE_ROOM == NET_MEMBER_LARGE_LENGTH);

// ---- NetMemberList (804 bytes): index, count, two bytes, 4 member records.
constexpr u32 NET_LIST_RECORDS_SIZE = NET_TABLE_SLOTS * NET_MEMBER_SIZE;  // 800

// ---- NetStatusRecord (100 bytes).
constexpr u32 NET_STATUS_SIZE = 100;
constexpr u32 NET_STATUS_DATA = 8;            // 66 session data bytes
constexpr u32 NET_STATUS_DATA_ROOM = 66;
constexpr u32 NET_STATUS_DATA_COUNT = 74;     // u16
constexpr u32 NET_STATUS_WORD = 80;           // u32
constexpr u32 NET_STATUS_KEY = 84;            // u8
constexpr u32 NET_STATUS_LIMIT = 85;          // u8
constexpr u32 NET_STATUS_MEMBERS = 86;        // u8
constexpr u32 NET_STATUS_SERIAL = 88;         // u16
constexpr u32 NET_STATUS_TAG = 92;            // 8 bytes
constexpr u32 NET_STATUS_TAG_SIZE = 8;
static_assert(NET_STATUS_DATA + NET_STATUS_DATA_ROOM == NET_STATUS_DATA_COUNT);
constexpr u32 NETWORK_OWN_LIMIT = NET_SESSION_STATUS + NET_STATUS_LIMIT;
constexpr u32 NETWORK_OWN_MEMBERS = NET_SESSION_STATUS + NET_STATUS_MEMBERS;
constexpr u32 NETWORK_OWN_SERIAL = NET_SESSION_STATUS + NET_STATUS_SERIAL;
static_assert(NETWORK_OWN_MEMBERS == 0x09A28BEE && NETWORK_OWN_SERIAL == 0x09A28BF0);

// ---- NetJob: the slots of the job table (NetAsyncOp in the context header), by job number.
constexpr u32 NET_ASYNC_OP_FIELD16 = 16;  // s32, cleared by some steps
constexpr u32 NET_ASYNC_OP_RETRIES = 20;  // s32
constexpr u32 NET_ASYNC_OP_OUTCOME = 35;  // u8: substep, or a reply callback's outcome
constexpr u32 net_job(u32 number) { return NET_JOBS + NET_ASYNC_OP_SIZE * number; }
constexpr u32 NET_JOB_MEMBER_LIST = 5;
constexpr u32 NET_JOB_LIST_WAIT = 6;
constexpr u32 NET_JOB_SCAN = 7;
constexpr u32 NET_JOB_JOIN = 8;
constexpr u32 NET_JOB_LEAVE = 9;
static_assert(net_job(NET_JOB_MEMBER_LIST) == 0x09A44044 && net_job(NET_JOB_LEAVE) == 0x09A440E4);

// ---- NetJobResult (20 bytes), built zeroed in the caller's frame; NET_OP_RESULT_* offsets.
constexpr u32 NET_RESULT_OK = 0;
constexpr u32 NET_RESULT_FAILED = 0xFF;
constexpr u32 NET_RESULT_EVENT = 1;

// ---- NetPendingRequest (828 bytes).
constexpr u32 NET_PENDING_COUNT = 128;
constexpr u32 NET_PENDING_SIZE = 828;
constexpr u32 NET_PENDING_IN_USE = 0;    // u8
constexpr u32 NET_PENDING_RESENDS = 1;   // u8
constexpr u32 NET_PENDING_CALLBACK = 4;  // u32
constexpr u32 NET_PENDING_WORD = 8;      // u32
constexpr u32 NET_PENDING_HEADER = 12;   // 20 bytes: the wire header as sent
constexpr u32 NET_PENDING_CODE = 14;     // big-endian message code inside the header copy
constexpr u32 NET_PENDING_SEQUENCE = 18; // big-endian sequence number inside the header copy
constexpr u32 NET_PENDING_TIMER = 32;    // s32
constexpr u32 NET_PENDING_MESSAGE = 36;  // 792 bytes: the NetMessage as sent
constexpr u32 NET_PENDING_RESEND_MARK = NET_PENDING_MESSAGE + 21;
constexpr u32 NET_PENDING_TIMEOUT = 150;
static_assert(NET_PENDING_TABLE + NET_PENDING_COUNT * NET_PENDING_SIZE == NET_JOBS);

// ---- NetPeerReplyRecord (168 bytes): a station's address, then reply slots of 20 bytes.
constexpr u32 NET_PEER_REPLY_COUNT = 16;
constexpr u32 NET_PEER_REPLY_SIZE = 168;
constexpr u32 NET_PEER_REPLY_JOIN = 0;   // slot of the join reply (kind 16)
constexpr u32 NET_PEER_REPLY_LEAVE = 1;  // slot of the leave reply (kind 18)

// ---- NetKeepAlive (12 bytes).
constexpr u32 NET_KEEPALIVE_SIZE = 12;
constexpr u32 NET_KEEPALIVE_COUNTDOWN = 8;   // s16
constexpr u32 NET_KEEPALIVE_UNANSWERED = 10; // u8
constexpr u32 NET_KEEPALIVE_ALIVE = 11;      // u8
constexpr u32 NET_KEEPALIVE_TICKS = 225;
constexpr u32 NET_KEEPALIVE_DROP_AFTER = 5;  // expiries without an answer
constexpr u32 NET_HOST_TIMEOUT_TICKS = 900;

// ---- The codec's message buffer and the message being handled.
constexpr u32 NET_MESSAGE_SIZE = 792;
constexpr u32 NET_MESSAGE_HEADER = 4;        // the 20-byte wire header at +4..+23
constexpr u32 NET_WIRE_HEADER_SIZE = 20;
constexpr u32 NET_HEADER_SENT_MARK = 2;      // header copy byte that is 0 when nothing was sent
constexpr u32 NET_HEADER_RESEND = 17;        // header copy byte: the resend mark
constexpr u32 NET_PEER_RECORD_SIZE = 200;
// The context's state byte is the mode that, at 2, stops the session ticks; its error-reported
// byte is the stop latch.
constexpr u32 NETSESS_MODE = NET_LINK_STATE + NETSESS_STATE;
constexpr u32 NETSESS_STOP = NET_LINK_STATE + NETSESS_ERROR_REPORTED;

// ---- Session message kinds built here.
constexpr u32 NET_KIND_KEEPALIVE_REQUEST = 0;
constexpr u32 NET_KIND_KEEPALIVE_ANSWER = 1;
constexpr u32 NET_KIND_SCAN_QUERY = 13;
constexpr u32 NET_KIND_SCAN_ANSWER = 14;
constexpr u32 NET_KIND_JOIN_REQUEST = 15;
constexpr u32 NET_KIND_JOIN_REPLY = 16;
constexpr u32 NET_KIND_LEAVE_REQUEST = 17;
constexpr u32 NET_KIND_LEAVE_REPLY = 18;
constexpr u32 NET_KIND_LIST_REQUEST = 19;
constexpr u32 NET_KIND_LIST_REPLY = 20;
constexpr u32 NET_KIND_ANNOUNCEMENT = 21;
constexpr u32 NET_KIND_LEAVE_NOTICE = 22;
constexpr u32 NET_KIND_MEMBER_JOINED = 23;
constexpr u32 NET_KIND_PEER_NOTICE = 24;
constexpr u32 NET_KIND_COUNT_REPLY = 26;
constexpr u32 NET_KIND_MEMBER_COUNT = 27;

// Message classes (wire header byte 1).
constexpr u32 NET_CLASS_NOTICE = 1;
constexpr u32 NET_CLASS_REPLY = 2;
constexpr u32 NET_CLASS_BROADCAST = 16;

// A header word (and a reply's code) with this bit set is a refusal or an empty answer.
constexpr u32 NET_WORD_EMPTY = 0x8000;

// ---- Session events.
constexpr u32 NET_EVENT_MARKED_COUNT = 3;
constexpr u32 NET_EVENT_PEER_DEPARTED = 6;
constexpr u32 NET_EVENT_ANNOUNCEMENT = 12;
constexpr u32 NET_EVENT_SESSION_DROPPED = 13;
constexpr u32 NET_EVENT_SESSION_LOST = 14;
constexpr u32 NET_EVENT_MEMBER_JOINED = 15;
constexpr u32 NET_EVENT_MEMBER_LEFT = 16;
constexpr u32 NET_EVENT_MEMBER_COUNT = 17;
constexpr u32 NET_EVENT_STOPPED = 19;

// ---- Session states.
constexpr u32 NET_STATE_IDLE = 0;
constexpr u32 NET_STATE_JOINING = 1;
constexpr u32 NET_STATE_IN_SESSION = 2;
constexpr u32 NET_STATE_LEAVING = 3;
constexpr u32 NET_STATE_LOST = 4;
constexpr u32 NET_STATE_DISTRIBUTING = 5;
constexpr u32 NET_STATE_LIST_LATE = 6;
constexpr u32 NET_STATE_COUNT = 7;

// ---- Result codes.
constexpr u32 NET_CODE_EMPTY_TARGET = 0x8000;
constexpr u32 NET_CODE_TIMEOUT = 0x8001;
constexpr u32 NET_CODE_NO_PENDING = 0x8002;
constexpr u32 NET_CODE_NOT_SENT = 0x8003;
constexpr u32 NET_CODE_BUSY = 0x8005;
constexpr u32 NET_CODE_NO_PEER = 0x8007;
constexpr u32 NET_CODE_FULL = 0x8011;
constexpr u32 NET_CODE_PARAMS_DIFFER = 0x8012;
constexpr u32 NET_CODE_REFUSED = 0x8013;
constexpr u32 NET_CODE_NOT_HOSTING = 0x8014;
constexpr u32 NET_CODE_NO_SESSION = 0x8021;
constexpr u32 NET_CODE_DISTRIBUTING = 0x8031;
constexpr u32 NET_CODE_LIST_LATE = 0x8034;
