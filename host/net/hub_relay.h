// Room hub relaying (hub_relay.cpp): the frames of a connection that is in a room. Called by
// hub.cpp only; it sends through the output layer of hub_internal.h and calls nothing of hub.cpp.
#pragma once

#include <cstddef>

#include "host/net/hub_internal.h"

void hub_dispatch_member(hub* h, hub_connection* c, u8 type, u8* payload, std::size_t len);
void hub_send_member(hub* h, hub_connection* receiver, u8 type, u8 flag, const hub_connection* member);
void hub_send_room_fps(hub* h, int room);
void hub_group_leave(hub* h, hub_connection* c);
