// NetSession: the game's one object for network play (the WorkArea member whose address the
// global LOBBY_SESSION_PTR holds), its SessionMember and HostRecord lists, and NetLobbyState, the
// session layer's block whose first 6 bytes are this machine's MAC address. Offsets are bytes.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"


constexpr u32 NET_OWN_INFO = 32;             // 188 bytes, laid out as a SessionMember from +8
constexpr u32 NET_OWN_MEMBER_DATA = 56;      // 164 bytes handed to the start-up
constexpr u32 NET_SCAN_LIST = 220;           // 24 ScanEntry of 16 bytes
constexpr u32 NET_JOIN_LIST = 604;           // 4 SessionMember
constexpr u32 NET_MEMBERS = 1404;            // 4 SessionMember
constexpr u32 NET_PEER_LIST = 3004;          // PeerList: own index, count, 4 entries from +4
constexpr u32 NET_PEER_OWN_INDEX = 3004;     // u8
constexpr u32 NET_PEER_COUNT = 3005;         // u8
constexpr u32 NET_PEERS = 3008;              // 4 SessionMember
constexpr u32 NET_SCAN_COUNT = 3808;         // u8
constexpr u32 NET_JOIN_COUNT = 3809;         // s8
constexpr u32 NET_MEMBER_COUNT = 3811;       // s8
constexpr u32 NET_REQUESTS = 4800;           // u32: pending bit of each request
constexpr u32 NET_EVENTS = 4804;             // u32: event bits
constexpr u32 NET_JOINED_HOST_KEY = 4808;    // 8 bytes
constexpr u32 NET_PUBLISH_COUNTDOWN = 4816;  // s32 frames
constexpr u32 NET_MEMBERS_VALID = 4820;      // u8
constexpr u32 NET_STATE = 4821;              // u8
constexpr u32 NET_HOST_FLAG = 4822;          // u8
constexpr u32 NET_HOST_COUNT = 4824;         // s8
constexpr u32 NET_HOSTS = 4828;              // 4 HostRecord
constexpr u32 NET_STATUS_BYTE = 5228;        // u8
constexpr u32 NET_RESULT = 6900;             // u8: 1 success
constexpr u32 NET_RESULT_CODE = 6904;        // u32
constexpr u32 NET_ERROR = 6908;              // u8
constexpr u32 NET_TRANSFER = 6912;           // block transfer record
constexpr u32 NET_TRANSFER_ACTIVE = 6912;    // u8
constexpr u32 NET_TRANSFER_BUFFER = 6916;    // u32
constexpr u32 NET_TRANSFER_AWAITED = 6924;   // u8

// SessionMember (200 bytes).
constexpr u32 MEMBER_SIZE = 200;
constexpr u32 MEMBER_NAME = 8;
constexpr u32 MEMBER_DATA = 32;              // 164 bytes
constexpr u32 MEMBER_DATA_SIZE = 164;
constexpr u32 MEMBER_TRADE_KEY = 156;        // 16 bytes
constexpr u32 MEMBER_MARKER = 172;
constexpr u32 MEMBER_TRADE_PARTNER = 173;    // 6 bytes
constexpr u32 MEMBER_DISPLAY_INDEX = 179;
constexpr u32 MEMBER_TRADE_ITEM = 180;       // u16
constexpr u32 MEMBER_TRADE_COUNT = 182;      // u16
constexpr u32 MEMBER_HOST = 184;             // 6 bytes
constexpr u32 MEMBER_HOST_FLAG = 190;
constexpr u32 MEMBER_STATE = 191;

// HostRecord (100 bytes).
constexpr u32 HOST_SIZE = 100;
constexpr u32 HOST_DISPLAY_INDEX = 93;

constexpr u32 NET_LIST_CAPACITY = 4;
