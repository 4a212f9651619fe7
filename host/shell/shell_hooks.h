// What the window and the controller read ask of other services: the room status and link state
// (from the rooms and the relay link), and the services not in this build yet (achievements).
// Their per-frame steps are silent no-ops; every command a user can reach prints a counted "not
// available" line, so nothing unfinished is silent.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// Per-frame steps of the controller read.
void achievements_frame();

// Room status text for the window title ("Offline" outside a room) and the link's state.
void room_status_line(char* out, std::size_t capacity);
bool room_link_connected();

// Commands whose service is not built: prints "<what>: not available in this build" (the first
// few times, then only counts). Returns the count so far.
u64 shell_unavailable(const char* what);
u64 shell_unavailable_count();
