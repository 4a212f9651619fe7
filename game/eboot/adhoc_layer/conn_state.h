#pragma once
// The ad hoc network code's static block of connection values: the connection controller
// (NetConnState) and the process-wide records around it, at fixed guest addresses.
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 NET_PRODUCT_CODE_SIZE = 9;
constexpr u32 NET_GROUP_NAME_SIZE = 8;

// NetConnState, 24 bytes.
constexpr u32 NET_CONN_STATE_SIZE = 24;
constexpr u32 NET_CONN_PHASE = 0;          // byte: 0 start-up, 1 dialog, 2 shut-down
constexpr u32 NET_CONN_STEP = 1;           // byte
constexpr u32 NET_CONN_SHUTDOWN_STEP = 2;  // byte
constexpr u32 NET_CONN_SPARE_STEP = 3;     // byte
constexpr u32 NET_CONN_MODE = 4;           // byte: 1 ad hoc, 2 access point
constexpr u32 NET_CONN_LEVEL = 5;          // byte: how far the start-up got
constexpr u32 NET_CONN_ERROR = 8;          // s32
constexpr u32 NET_CONN_HANDLER_ID = 12;    // s32, -1 when none
constexpr u32 NET_CONN_EVENT_FLAGS = 16;   // u32: 2 connected, 4 disconnected
constexpr u32 NET_CONN_EVENT_ERROR = 20;   // s32
