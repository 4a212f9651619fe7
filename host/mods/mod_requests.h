// Requests of the window thread that must run on the guest side: switching a built-in mod
// (its patch words are guest memory the game's code reads) and saving a memory dump (a copy of
// one moment of the game). The window queues them from any thread; the guest thread that holds
// the CPU token runs them, in order, at its next controller read.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// The most requests waiting at once; a request beyond them is refused (false).
constexpr std::size_t MOD_REQUESTS_MAX = 64;

bool mods_request_switch(int index, int on);
// `done` (may be null) runs on the guest side with memdump_save's result and the file's path.
bool mods_request_memdump(void (*done)(int result, const char* path));
// The guest side: runs every waiting request; returns how many ran.
int mods_requests_run();
// Tests: drops what waits.
void mods_requests_clear();
