// Guest threads. Every guest thread runs on a host thread of its own, but only the host thread
// holding the CPU token (cpu_token.h) runs guest code or touches guest_regs, guest memory and the
// kernel tables. A guest thread gives the token up only by parking (waits, thread end); the
// scheduler is whoever takes the token next. Guest time is the guest clock: the host's
// monotonic clock since the kernel's reset, however many threads park.
//
// Thread rule: everything here is called by the token holder, except thread_wake, the counters
// and thread_print_table, which any thread may call.
#pragma once

#include <cstddef>
#include <cstdio>

#include "host/core/guest_regs.h"
#include "host/core/types.h"
#include "host/kernel/cpu_token.h"
#include "host/platform/sync.h"

// Kernel error codes shared by the thread manager and the kernel objects built on it.
constexpr u32 KERR_NO_MEMORY = 0x80020190;
constexpr u32 KERR_ILLEGAL_ATTR = 0x80020191;
constexpr u32 KERR_UNKNOWN_THREAD = 0x80020197;
constexpr u32 KERR_UNKNOWN_OBJECT = 0x800201A2;
constexpr u32 KERR_WAIT_TIMEOUT = 0x800201A8;
constexpr u32 KERR_THREAD_TERMINATED = 0x800201AC;

constexpr int GUEST_THREAD_COUNT = 128;
// Native stack of every host thread that runs guest code: translated calls nest native calls.
constexpr std::size_t GUEST_HOST_STACK_BYTES = 16u << 20;

// Why a thread is parked; shown by the thread table and the "parks" lines.
enum wait_reason : int {
  WAIT_NONE = 0,
  WAIT_SLEEP = 1,
  WAIT_DELAY = 2,
  WAIT_SEMA = 3,
  WAIT_EVENT_FLAG = 4,
  WAIT_THREAD_END = 5,
  WAIT_VPL = 6,
};
// "sleep", "delay", ...; "-" for any other value.
const char* wait_reason_name(int reason);

// A guest thread record; its fields belong to threads.cpp.
struct guest_thread;

// ---- Kernel lifetime -----------------------------------------------------------------------

// Resets the kernel (threadman_reset) and reads TARROW_TRACE_SCHED and SKQL_CLOCK_START (a
// local date-time YYYY-MM-DDTHH:MM:SS at which the guest's clock starts; a value of another
// form is refused with one line, and the wall clock serves).
void threadman_init();
// Clears every thread record, callback and kernel object (through the reset hooks), the uid
// counter and the counts, and restarts virtual time at 0 with the system-time origin taken from
// the host's wall clock, or left to the first read with SKQL_CLOCK_START (kernel_system_time_us);
// the calling host thread becomes the "boot" guest thread
// (uid 0x3FFFF) holding the token. Ends the process when a guest thread's host thread still runs.
void threadman_reset();
// Registers the ThreadManForUser thread functions (callbacks.cpp registers the callback ones).
void threadman_register();
// Kernel object tables (semaphores, event flags, pools, ...) clear themselves through a hook run
// by every threadman_reset, in the order added. At most 16; adding the same hook twice keeps one.
void threadman_add_reset_hook(void (*hook)());
// Next uid of the shared counter (threads, semaphores, event flags, pools, callbacks).
u32 kernel_next_uid();

// Runs `body(context)` on the calling thread when its stack holds at least
// GUEST_HOST_STACK_BYTES, else on a new host thread with that much stack, and returns its
// result. The boot part of a run (from threadman_reset on) must run inside it, so the boot
// guest thread can nest dispatch as deeply as the others. Returns -1 when no thread can start.
int run_on_boot_stack(int (*body)(void*), void* context);

// The end of a run, from any thread. Stops the guest: takes the CPU token for good, waiting at
// most `timeout_us` for its holder to park (at once when the caller holds it); false when it is
// still held then (a guest spinning without firmware calls). After a true answer nothing guest
// runs, so the report reads a settled state.
bool guest_stop(u64 timeout_us);
// With the guest stopped: joins the host threads of ended guest threads and detaches those of
// the others, which the process end takes down.
void guest_threads_release();

// ---- Parking and waking: the primitives every wait builds on ----------------------------------
//
// A park saves guest_regs into the current thread's record, releases the token, waits on the
// thread's own condition variable until woken or `us` us of virtual time have passed (on the
// host clock in whole milliseconds, rounded up; THREAD_FOREVER: until woken), takes the token
// back (first giving up to 20 ms to a holder, to new threads and to pending starts) and restores
// guest_regs. Virtual time is the clock's, not the parks': eight threads parking 1 ms at once move
// it 1 ms. Nothing is queued and nothing polls: a woken thread re-tests its own condition, and a
// parked thread that nobody wakes sleeps to its deadline. A wake that comes while the thread is
// not parked (after it tested its condition) ends its next park at once, so none is lost.
//
// The interrupt side (vblank, VTimers, queued GE callbacks, enabled handlers of other interrupts,
// work posted by host threads) has due times of its own: the holder that gives the token up
// publishes the earliest, and one thread parked in a wait with a service point after its parks
// (an object wait, a sleep) that may serve (its interrupts not suspended), the service waiter,
// sleeps until the first end of its wait's slices that finds that time (THREAD_SLICE_US; on the
// host clock to the microsecond, not rounded as its own deadline is) instead of its own deadline
// when that is earlier. Its park then ends early and returns unwoken; the wait's service point
// runs the due work once, and the wait parks again for what is left. Delays, vblank waits and the
// boot thread's loop only park: the interrupt service never runs inside them. A holder that makes
// work due sooner wakes that waiter when it parks; a thread that ends hands the role on; a host
// thread that queues work for the guest wakes it (thread_service_post).
//
// A thread whose last park was woken within 30 us polls for its wake, and then for the token,
// for up to 30 us (yielding the processor between polls) before it sleeps: threads that hand the
// CPU back and forth then wake each other without a host sleep.
constexpr u64 THREAD_FOREVER = ~0ull;
// A wait's slice: a wait that serves passes a service point every slice from its start, and
// after a wake; a delay of 0 lasts one.
//
// Where this system departs from the firmware's slices, and why:
// - There every waiting thread parks a slice at a time and passes a service point at each slice
//   end; here only the service waiter's slice ends serve, and any other parked thread sleeps to
//   its deadline or its wake. Idle threads then cost no host wake-up per slice each, and the work
//   the service finds due is the same whichever thread runs it. So while several threads wait, a
//   handler of another interrupt than the vblank (which runs at every service) runs once per
//   slice, not once per slice of each waiting thread; when the role passes to another thread, the
//   service points follow the new waiter's slices, which count from its own wait's start.
// - For the same reason the vblank, a VTimer or posted work may run up to a slice later than
//   there, when another waiting thread's slice end comes before the waiter's: with one sleeper's
//   slices ending at 1,300, 2,300, ... and the waiter's at 1,000, 2,000, ..., work posted at
//   1,137 runs at 2,000, where the other sleeper's 1,300 would have run it.
// - A slice end that finds nothing due passes no service point: the waiter sleeps through it, as
//   a thread with nothing to run needs no host wake-up. Nothing the guest set up is missed: a
//   wake for its object or for a notified callback ends the park at once, and the tick's
//   frame-rate check, which has no due time, runs at the next service point that comes.
// - On the host clock a service point comes when the host wakes the waiter, a little after its
//   slice end (tens of microseconds, more on a loaded machine; on Windows, whose timed waits
//   count whole milliseconds, up to a millisecond), and virtual time is that clock's: the guest
//   reads the time the service really ran at. The lateness does not add up: each slice end is
//   counted from the wait's start, whenever the service before it ran.
constexpr u64 THREAD_SLICE_US = 1000;
// The primitive: returns true when the thread was woken. us = 0 is a pure yield (no wait).
bool thread_park(u64 us);
// thread_check_exit, mark parked with `reason` (the first two parks of a thread print a
// "parks" line), thread_park(us), thread_check_exit.
void thread_park_as(int reason, u64 us);
// Parks as thread_park_as until `us` us of virtual time have passed since the call, in one park
// unless a wake ends it early (a wake ends a park, not the delay); 0 means 1,000. No interrupt
// service runs inside it.
void thread_delay(u64 us, int reason);
// thread_park_as(WAIT_DELAY, 1000): the ad hoc network waits, which poll for the link's data.
void thread_park_1ms();
// A wait's condition, tested only by the token holder: WAIT_MET ends the wait with 0,
// WAIT_PENDING keeps waiting, any other value ends the wait with that value (an object deleted
// under its waiter answers its error code this way). A predicate must look its object up again
// by uid at every test: the object may have been deleted, and its record reused, while the
// thread was parked.
constexpr u32 WAIT_MET = 0;
constexpr u32 WAIT_PENDING = 1;
using wait_predicate = u32 (*)(void* context);

// The common wait of kernel objects and thread ends: services interrupts and this thread's
// callbacks before its first park and after every park, which lasts until the time-out, a wake
// (the object's signaller calls thread_wake_reason(reason); a notified callback of the thread
// wakes it too) or the interrupt service. timeout_us 0 means none; a time-out is a deadline on
// virtual time, and a timed-out wait answers KERR_WAIT_TIMEOUT, and so does a wait without a
// timeout that nothing can end (no other guest thread alive once it has lasted 500 slices of
// 1,000 us, or when a thread ends after that).
// `function` and `object_name` (may be null) name the wait in its messages.
u32 thread_wait_until(wait_predicate predicate, void* context, u64 timeout_us, int reason,
                      const char* function, const char* object_name);

// Sets the thread's woken flag and signals it (any thread may call this); the token holder's
// signal is delivered when it gives the token up.
void thread_wake(guest_thread* thread);
// Wakes every in-use thread parked with `reason`; each re-tests its own condition.
void thread_wake_reason(int reason);
// Wakes `thread` when it is parked in a wait that dispatches its callbacks after each park (any
// but a delay's): a callback notified for it then runs without waiting for the wait's end.
void thread_wake_for_callbacks(guest_thread* thread);

// Ends the current guest thread when it has been asked to terminate (and is not the boot
// thread): it leaves through every native frame up to its start routine, so RAII guards on
// the way run. Called around every wait.
void thread_check_exit();

// What a waiting thread runs at each of its service points: the interrupt service, then the
// dispatch of its callbacks. The interrupt and callback units install theirs at their init (they
// sit above the thread manager); null leaves a part out. With the service come `due`, the
// earliest virtual time at which it has work (THREAD_FOREVER: none), and `allowed`, whether the
// calling thread may run it; both are asked by the token holder as it parks.
void thread_set_interrupt_service(void (*service)(), u64 (*due)() = nullptr, bool (*allowed)() = nullptr);
void thread_set_callback_dispatch(int (*dispatch)());
// Any thread (a host thread that queued an event for the guest): the interrupt service is due
// from the post's virtual time on, at the waiter's next slice end; its waiter is told now, or,
// while there is none, a parked thread that can serve is made the waiter, or the token holder's
// next park finds one.
void thread_service_post();
// The interrupt service, as it runs its tick: whether work was posted since the last one (it
// clears the mark).
bool thread_service_take_posted();
// Tests: `hook` runs each time a parked thread is chosen for the service role, just before the
// role is claimed, on the claiming thread and under the chosen thread's lock (so it must not take
// that lock: no wake, no thread_get_info of it); null removes it.
void thread_set_claim_hook_for_test(void (*hook)(guest_thread* chosen));
// A service point: thread_check_exit, then the installed interrupt service and callback dispatch.
// Every wait passes one before it tests its condition and after each park.
void thread_service_point();

// ---- The current thread and lookups -------------------------------------------------------

// The calling host thread's guest thread, null on host threads without one.
guest_thread* thread_current();
u32 thread_current_uid();  // 0 when none
// The boot thread's record (the main thread's, from the reset on).
guest_thread* thread_boot();
// The in-use thread with that uid (deleted ones excluded), or null.
guest_thread* thread_find(u32 uid);
u32 thread_uid(const guest_thread* thread);

// Guest threads other than the boot thread whose host thread runs and has not ended.
int guest_threads_alive();

// A guest thread's state, with the firmware's numbering (the thread table prints it by name).
enum thread_state : s32 {
  THREAD_DORMANT = 0,  // created or ended, not started
  THREAD_READY = 1,
  THREAD_RUNNING = 2,
  THREAD_SUSPENDED = 3,
};

// A copy of a thread's visible state, for the report and for tests.
struct guest_thread_info {
  u32 uid;
  char name[32];
  u32 entry;
  s32 priority;
  u32 stack_size;
  u32 stack_base;
  u32 gp;
  u32 attributes;
  thread_state state;
  u32 exit_status;
  u64 pending_wakeups;
  u64 parks;
  s32 last_wait_reason;
  bool parked;
  bool ended;
  bool host_thread_running;
  s32 end_waiters;
};
// False when no in-use thread has that uid.
bool thread_get_info(u32 uid, guest_thread_info* out);

// ---- Counters and the report ------------------------------------------------------------

// Waits without a time-out that nothing could end, answered with a time-out instead.
u64 thread_idle_timeout_count();

// ---- The guest clock ---------------------------------------------------------------------
//
// One clock for everything the guest can tell time by: the system time, wait deadlines and
// time-outs, parks, the controller's sample stamps, vblank, the VTimers and the RTC. Any thread.

// Where virtual time comes from: a microsecond count from any origin, and the park's wait on
// `cond` with `held` locked until signalled, until the count reaches the park's own `deadline_us`
// (the host clock waits for it in whole milliseconds, rounded up) or until it reaches
// `slice_end_us`, the slice end the service waiter wakes for, to the microsecond (either may be
// THREAD_FOREVER, not both). It may end early: the park reads the count again.
struct guest_clock {
  u64 (*now_us)();
  platform::wait_status (*wait_until_us)(platform::mutex& held, platform::condvar& cond, u64 deadline_us,
                                         u64 slice_end_us);
};
// Virtual time: us of the clock since the last reset.
u64 virtual_time_us();
// System time in us since 1970: virtual time plus an origin taken from the host's wall clock at
// the reset, or, with SKQL_CLOCK_START, the one that makes the guest's first read of it (the
// system time, its local time or the libc time) show that moment.
u64 kernel_system_time_us();
// Tests: puts in a clock that must outlive its use (null: the host's monotonic clock). Virtual
// time goes on from its value, on the new clock. Called while no other guest thread runs.
void virtual_time_set_clock(const guest_clock* clock);
// The clock in use (the host's until a test puts in another): a test's clock can wrap it, to see
// what the kernel asks of the host's.
const guest_clock* virtual_time_clock();

// "CPU : <current>" and one line per in-use thread, telling the token's holder ("holds the
// CPU"), threads parked in a wait ("parked: <reason>"), threads whose park ended or whose first
// turn is due and that wait to take the token ("waits for the CPU"), threads created and never
// started and threads that exited. The end-of-run report calls it after guest_stop; when that
// failed (a spinning guest), a record changing meanwhile may print half-updated.
void thread_print_table(std::FILE* stream);
// `thread <uid> "<name>"` of the token's holder into out; false (out untouched) while no guest
// thread holds it. Any thread may ask: the watchdog names a holder that never parks with it.
bool thread_cpu_holder_name(char* out, std::size_t size);

// ---- Host-to-guest calls ---------------------------------------------------------------------

// Saves guest_regs on construction and restores it on destruction, also when the guest thread
// leaves through the frame (exit inside a callback).
struct guest_regs_save {
  guest_register_file saved;
  guest_regs_save();
  ~guest_regs_save();
  guest_regs_save(const guest_regs_save&) = delete;
  guest_regs_save& operator=(const guest_regs_save&) = delete;
};

// The one pattern of callbacks, sub-interrupt handlers, timers and GE callbacks: save
// guest_regs, set a0-a3 and ra = 0, psp_call_guest, restore; returns the guest's v0.
u32 host_call_guest(u32 address, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0);
