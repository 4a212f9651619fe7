#pragma once
// NetRequest: the 14 bytes of the work area's record that follows one network request (start-up
// or shut-down) frame by frame; its address is in the NetRequest pointer word.
#include "host/core/types.h"

constexpr u32 NET_REQUEST_EVENT_CODE = 0;  // u32: code of the last event its handler was given
constexpr u32 NET_REQUEST_EVENT_ARG = 4;   // u32: that event's first argument
constexpr u32 NET_REQUEST_STATUS = 8;      // u32: the connection controller's last result
constexpr u32 NET_REQUEST_BUSY = 12;       // u8: 1 from a start until a poll ends the request
constexpr u32 NET_REQUEST_LINK = 13;       // u8: set on event 2, cleared on event 4
