// What the window asks of other services: the room status and link state (from the rooms and the
// relay link), and a counted "not available" line for every command a user can reach whose
// service is not in this build, so nothing unfinished is silent.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// Room status text for the window title ("Offline" outside a room) and the link's state.
void room_status_line(char* out, std::size_t capacity);
bool room_link_connected();

// Commands whose service is not built: prints "<what>: not available in this build" (the first
// few times, then only counts). Returns the count so far.
u64 shell_unavailable(const char* what);
u64 shell_unavailable_count();
