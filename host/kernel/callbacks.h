// Callbacks: guest functions the game registers with a thread; they run on that thread, inside
// its waits and in sceKernelCheckCallback, with guest_regs saved around them. Only the CPU token
// holder calls these.
#pragma once

#include "host/core/types.h"

constexpr int CALLBACK_COUNT = 64;
// At most this many callbacks run per dispatch.
constexpr int CALLBACK_DISPATCH_LIMIT = 16;

// Clears the table and the message count (part of every kernel reset).
void callback_reset();
// Runs the pending callbacks of the current thread; the number run. Nothing runs while another
// dispatch is in progress on any thread or the calling host thread has interrupts suspended.
int callback_dispatch();
// As sceKernelNotifyCallback for host code: 0, or -1 for an unknown uid.
int callback_notify(u32 uid, u32 argument);
// 1 when an in-use callback has that uid.
int callback_exists(u32 uid);
// The handler's v0 at its last run; 0 for an unknown uid (tests and the power callbacks).
u32 callback_last_result(u32 uid);

// Installs the dispatch at the thread manager's service points and the table's clear in its reset,
// and clears the table.
void callbacks_init();
// Registers the ThreadManForUser callback functions.
void callbacks_register();
