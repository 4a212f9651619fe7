// The thread manager's synchronisation objects and pools: semaphores, event flags and variable
// pools (VPL). Each kind lives in a fixed table cleared by every kernel reset. A waiter parks
// through thread_wait_until with a predicate that looks its object up again by uid; every
// signalling call wakes all threads parked with that kind's wait reason, and each re-tests its
// own condition (no queue, no priority order). Only the CPU token holder calls these.
#pragma once

#include "host/core/types.h"

constexpr int SEMA_COUNT = 128;
constexpr int EVENT_FLAG_COUNT = 128;
constexpr int VPL_COUNT = 64;
constexpr int VPL_BLOCK_COUNT = 512;  // shared by all pools

constexpr u32 KERR_NULL_ADDRESS = 0x80020005;
constexpr u32 KERR_NOT_IN_POOL = 0x800201A9;
constexpr u32 KERR_SEMA_POLL_FAILED = 0x800201AD;
constexpr u32 KERR_EVENT_FLAG_POLL_FAILED = 0x800201AF;

// Event flag wait modes: OR instead of AND, and clearing the pattern's bits after a match.
constexpr u32 EVENT_WAIT_OR = 0x01;
constexpr u32 EVENT_WAIT_CLEAR = 0x20;

// The time-out of a wait: the 32-bit count of us at a guest address; 0 (no address, or a count
// of 0) means none.
u64 kernel_wait_timeout_us(u32 address);

// Each _init hooks its table into the kernel reset and clears it; each _register registers its
// ThreadManForUser functions.
void sema_init();
void sema_register();
void event_flag_init();
void event_flag_register();
void vpl_init();
void vpl_register();

// Test views of the tables: false when no in-use record has that uid.
bool sema_state(u32 uid, s32* count, s32* maximum);
bool event_flag_bits(u32 uid, u32* bits);
bool vpl_free_bytes(u32 uid, u32* free);
// Blocks of a pool in the shared block table.
int vpl_block_count(u32 uid);
