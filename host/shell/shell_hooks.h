// What the window asks of other services: the room status and link state (from the rooms and the
// relay link).
#pragma once

#include <cstddef>

#include "host/core/types.h"

// Room status text for the window title ("Offline" outside a room) and the link's state.
void room_status_line(char* out, std::size_t capacity);
bool room_link_connected();
