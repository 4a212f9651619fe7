#pragma once
// The ad hoc network code's static block of connection values: the connection controller
// (NetConnState) and the process-wide records around it, at fixed guest addresses.
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_conn_state.h"

constexpr u32 NET_PRODUCT_CODE_SIZE = 9;
constexpr u32 NET_GROUP_NAME_SIZE = 8;
