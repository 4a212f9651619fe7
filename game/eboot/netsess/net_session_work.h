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
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/net_pending_request.h"
#include "game_records/eboot/net_peer_reply_record.h"
#include "game_records/eboot/net_keep_alive.h"
#include "game_records/eboot/net_join_params.h"
#include "game_records/eboot/net_address_record.h"
#include "game_records/eboot/netmsg_kind.h"

static_assert(NET_SESSION_DATA == NET_LINK_STATE + NET_SESSION_CONTEXT_SIZE);

// ---- Fields of NetSessionWork, by absolute guest address.
constexpr u32 NETWORK_SCAN_AREA_SIZE = 400;

static_assert(NET_SESSION_STATE == NET_SESSION_DATA + 0x350);
static_assert(NET_PENDING_TABLE == NET_SESSION_DATA + 0x1C60);
static_assert(NET_JOBS == NET_SESSION_DATA + 0x1BA60);
static_assert(NET_EVENT_ARGUMENTS + 4 * NET_EVENT_COUNT == NET_SESSION_DATA + NET_SESSION_WORK_SIZE);

// Four-slot tables: a slot is free while the first 6 bytes of its record are zero.
constexpr u32 NET_TABLE_SLOTS = 4;

// ---- NetMember: each field ends where its declared length is kept.
static_assert(NET_MEMBER_SMALL + NET_MEMBER_SMALL_ROOM == NET_MEMBER_SMALL_LENGTH);
static_assert(NET_MEMBER_LARGE + NET_MEMBER_LARGE_ROOM == NET_MEMBER_LARGE_LENGTH);

// ---- NetMemberList (804 bytes): index, count, two bytes, 4 member records.
constexpr u32 NET_LIST_RECORDS_SIZE = NET_TABLE_SLOTS * NET_MEMBER_SIZE;  // 800

// ---- NetStatusRecord (100 bytes).
static_assert(NET_STATUS_RECORD_DATA + NET_STATUS_RECORD_DATA_ROOM == NET_STATUS_RECORD_DATA_COUNT);
static_assert(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS == 0x09A28BEE);

// ---- NetJob: the slots of the job table, by job number (net_job in the context header).
static_assert(net_job(NET_JOB_MEMBER_LIST) == 0x09A44044 && net_job(NET_JOB_LEAVE) == 0x09A440E4);

// ---- NetPendingRequest (828 bytes).
static_assert(NET_PENDING_TABLE + NET_PENDING_REQUEST_COUNT * NET_PENDING_REQUEST_SIZE == NET_JOBS);

// The member side's host time-out (NETWORK_HOST_TIMEOUT) when armed.
constexpr u32 NET_HOST_TIMEOUT_TICKS = 900;

// ---- Session message kinds built here are the NetmsgKind values.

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
