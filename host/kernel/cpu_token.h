// The CPU token: of all the host threads that run guest threads, only the token's holder runs
// guest code or touches guest_regs, guest memory and the kernel tables. A holder gives the token
// up only inside a park (or at its thread's end) and takes it back when the park ends; new
// threads and pending starts go first. The thread manager (threads.cpp) is its only user; the
// rest of the kernel parks through threads.h.
//
// Thread rule: the token's own lock guards its fields; the counters and cpu_token_holder may be
// read from any thread.
#pragma once

#include "host/core/types.h"

// A guest thread record (threads.cpp); the token only names its holder.
struct guest_thread;

// The calling host thread holds the token (depth 1) as `holder`; pending starts, waiters and
// the counts are cleared. Run by every kernel reset.
void cpu_token_reset(guest_thread* holder);

// A new guest thread's first turn: waits until nobody holds the token, then takes it. On a host
// thread already holding it, one more level.
void cpu_token_first_turn();
// The end of a guest thread's host thread: gives the token up for good.
void cpu_token_release_final();

// What a park gave up, for taking the token back.
struct cpu_token_hold {
  int depth;                // 0: the caller did not hold the token
  u64 acquisitions_before;  // takings of the token (first turns included) before the release
};
// The first half of a park: releases the token (when held) and wakes whoever waits for it.
cpu_token_hold cpu_token_give_up();
// The second half: takes the token back, first giving up to 20 ms to another holder, to new
// threads and to pending starts. Counts a hand-over when any of them ran meanwhile, also when
// it had parked again by the return and left the token free.
void cpu_token_take_back(const cpu_token_hold& hold);
// Polls, without the token's lock and without sleeping, until nobody holds the token or the
// monotonic clock reaches `deadline_us`; true when the token was seen free. A woken thread
// calls it before cpu_token_take_back when its waker is about to park: the release then costs
// no sleep and no host wake-up. Takes nothing.
bool cpu_token_await_release(u64 deadline_us);

// From a host thread outside the guest (or its holder, at once): takes the token for good,
// waiting at most `timeout_us` for it to be free; false when it is still held then.
bool cpu_token_seize(u64 timeout_us);

// One started thread more (true) or less (false) that has not yet taken its first turn; a
// park returning lets those go first.
void cpu_token_count_pending_start(bool pending);

// Levels of the token the calling host thread holds (0: none).
int cpu_token_depth();

// The thread on the CPU, shown by the thread table; null while its holder is parked.
void cpu_token_set_holder(guest_thread* holder);
guest_thread* cpu_token_holder();

// Parks during which another thread took the token (a new thread's first turn included).
u64 cpu_handover_count();
// Every taking of the token (the report's thread switches).
u64 thread_switch_count();
// Hand-overs that waited the whole 20 ms window.
u64 cpu_handover_expiry_count();

// The scheduler trace ("[sched N] ..." on stderr, TARROW_TRACE_SCHED): 2,000 lines at most
// from each reset, then counted.
void sched_trace_set(bool on);
[[gnu::format(gnu_printf, 1, 2)]] void sched_trace(const char* format, ...);

// A host wait on a lock's condition variable failed: prints the message and ends the process.
[[noreturn]] void psp_sync_failed();
