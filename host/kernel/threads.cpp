// Guest threads: their records, parking and waits, the guest clock and the ThreadManForUser thread
// calls; the CPU token they hand each other is cpu_token.cpp's. Each thread's lock guards its
// parked, woken and wait-reason fields and is never held while the token's lock is; every other
// field of the records belongs to the token holder.
#include "host/kernel/threads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/core/return_chain.h"
#include "host/kernel/sysmem.h"
#include "host/platform/crash.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

// Plain state of a record: cleared as a whole when the record is freed or reset.
struct guest_thread_fields {
  u32 uid;
  char name[32];
  u32 entry;
  s32 priority;
  u32 stack_size;
  u32 stack_base;
  u32 gp;
  u32 attributes;
  u32 arg_length;
  u32 arg_address;
  thread_state state;
  u32 exit_status;
  s32 in_use;
  s32 start_pending;  // counted by the token until its first turn
  guest_register_file saved_regs;
  s32 host_thread_running;
  s32 sync_initialised;
  s32 woken;        // thread lock
  s32 parked;       // thread lock
  s32 wait_reason;  // thread lock
  s32 spin_first;   // thread lock: the last park was woken within PARK_SPIN_US
  s32 may_service;  // thread lock: parked where it can run the interrupt service
  s32 idle_waiting; // in a wait without a time-out that nothing seemed able to end; holder only
  u64 pending_wakeups;
  u64 parks;
  s32 last_wait_reason;
  s32 terminate_requested;
  s32 delete_on_exit;
  s32 ended;
  s32 end_waiters;  // threads inside sceKernelWaitThreadEnd on this one
  // Deleted while others still waited for its end: unknown to lookups, freed by the last
  // waiter to leave.
  s32 deleted;
  s32 exit_armed;  // set while its guest entry runs
};

struct guest_thread : guest_thread_fields {
  platform::mutex lock;
  platform::condvar cv;
  platform::thread host;
  // `woken` as the last wake or park left it, for the park's spin to poll without the lock.
  std::atomic<bool> wake_posted{false};
};

namespace {

constexpr int BOOT_SLOT = GUEST_THREAD_COUNT - 1;
constexpr u32 BOOT_UID = 0x3FFFF;
constexpr u32 FIRST_UID = 0x40000;
constexpr u32 MIN_STACK = 4096;
constexpr u32 STACK_TOP_RESERVE = 256;
// A thread whose last park was woken this soon polls for its wake this long before it sleeps,
// and for the token's release after it: when threads hand the CPU back and forth, each wake
// then lands on a running thread instead of costing a host wake-up (tens of microseconds on a
// loaded or virtual machine, against a fraction of one). Threads woken later than this, or
// never, never spin, so idle and polling threads cost what they did.
constexpr u64 PARK_SPIN_US = 30;
// A delay of 0 lasts a slice (THREAD_SLICE_US), and the idle check of an untimed wait comes after
// IDLE_SLICES of them.
constexpr u64 IDLE_SLICES = 500;
constexpr int RESET_HOOK_LIMIT = 16;

// Never destroyed: when the process ends, guest threads may still be parked on these locks and
// condition variables, and destroying a condition variable with waiters can hang the exit.
struct thread_table {
  guest_thread threads[GUEST_THREAD_COUNT];
};
guest_thread (&s_threads)[GUEST_THREAD_COUNT] = (new thread_table())->threads;  // value-initialised: all fields 0

thread_local guest_thread* s_my_thread = nullptr;

u32 s_next_uid = FIRST_UID;

// The host's monotonic clock. A park's own deadline (a delay's end, a time-out) is waited for in
// whole milliseconds from now, rounded up, as the firmware's parks are: a park that nothing wakes
// lasts about 1 ms and never ends a hair short of its time. A slice end the service waiter wakes
// for is waited for to the microsecond: the slices already count whole milliseconds from the
// wait's start, while a rounding counted from the park (a little after the last slice end, once
// the service has run) would move each later service point on by that much, slice after slice.
platform::wait_status host_clock_wait(platform::mutex& held, platform::condvar& cond, u64 deadline_us,
                                      u64 slice_end_us) {
  const u64 now = platform::monotonic_us();
  if (now >= deadline_us || now >= slice_end_us) return platform::wait_status::timed_out;
  if (slice_end_us != THREAD_FOREVER) {
    // The host's own slack would come on top of every service point.
    thread_local bool precise = false;
    if (!precise) platform::set_current_thread_precise_waits();
    precise = true;
  }
  u64 until = slice_end_us;
  if (deadline_us != THREAD_FOREVER) {
    const u64 left = deadline_us - now;
    const u64 rounded = left % 1000 == 0 ? left : left + (1000 - left % 1000);
    if (rounded >= left && rounded <= THREAD_FOREVER - now) until = std::min(until, now + rounded);
  }
  return until == THREAD_FOREVER ? cond.wait(held) : cond.wait_until_us(held, until);
}
constexpr guest_clock HOST_CLOCK{platform::monotonic_us, host_clock_wait};

// Virtual time is the clock's count less the origin taken at the reset; read by any thread.
std::atomic<const guest_clock*> s_clock{&HOST_CLOCK};
std::atomic<u64> s_clock_origin_us{0};
std::atomic<u64> s_time_origin_us{0};
// SKQL_CLOCK_START's moment (threadman_init reads it), at which the guest's time of day stands
// in place of the wall clock when the guest first reads it: a run whose seeds and dates are the
// same every time. The moment is the first read's, not the reset's, because the game takes its
// seed after its first file reads: counted from the reset, a slow disc would move the second it
// seeds from. Until that read, the origin is the not-yet-taken mark below.
bool s_clock_start_set = false;
u64 s_clock_start_us = 0;
constexpr u64 TIME_ORIGIN_PENDING = ~u64{0};

u64 s_nothing_to_wake_timeouts = 0;
diag_limit s_wait_report{"tarrow", "waits with nothing to wake them", 8};
diag_limit s_long_wait_report{"tarrow", "long waits while other threads are alive", 8};
// A long wait is named once per function and object: the same wait again (a worker idle between
// jobs) is only counted.
constexpr int NAMED_WAITS_KEPT = 32;
struct named_wait {
  char function[32];
  char object[32];
};
named_wait s_named_waits[NAMED_WAITS_KEPT] = {};
int s_named_wait_count = 0;
diag_limit s_long_wait_repeats{"tarrow", "long waits named before", 0};

// True the first time this function and object wait long (and while the table has room).
bool first_long_wait(const char* function, const char* object) {
  for (int i = 0; i < s_named_wait_count; ++i) {
    const named_wait& w = s_named_waits[i];
    if (std::strncmp(w.function, function, sizeof w.function - 1) == 0 &&
        std::strncmp(w.object, object, sizeof w.object - 1) == 0) {
      s_long_wait_repeats.note();
      return false;
    }
  }
  if (s_named_wait_count == NAMED_WAITS_KEPT) {
    s_long_wait_repeats.note();
    return false;
  }
  named_wait& w = s_named_waits[s_named_wait_count++];
  std::snprintf(w.function, sizeof w.function, "%s", function);
  std::snprintf(w.object, sizeof w.object, "%s", object);
  return true;
}

void (*s_reset_hooks[RESET_HOOK_LIMIT])() = {};
void (*s_interrupt_service)() = nullptr;
u64 (*s_interrupt_due)() = nullptr;
bool (*s_interrupt_allowed)() = nullptr;
int (*s_callback_dispatch)() = nullptr;
int s_reset_hook_count = 0;

// Threads the token holder woke while holding the token: told when it gives the token up (see
// thread_wake). Only the holder touches the list, and it empties it before it lets go.
guest_thread* s_deferred_wakes[GUEST_THREAD_COUNT] = {};
int s_deferred_wake_count = 0;

struct deferred_wakes {
  guest_thread* threads[GUEST_THREAD_COUNT];
  int count;
};

// Holder only: takes the list, to be delivered once the token is free.
deferred_wakes take_deferred_wakes() {
  deferred_wakes d;
  d.count = s_deferred_wake_count;
  std::copy(s_deferred_wakes, s_deferred_wakes + d.count, d.threads);
  s_deferred_wake_count = 0;
  return d;
}

void notify_thread(guest_thread& t) {
  std::lock_guard<platform::mutex> g(t.lock);
  if (t.sync_initialised) t.cv.notify_one();
}

// After the token is given up: a record freed (or reused) meanwhile gets at most a spurious
// wake-up, which every park loop tolerates.
void deliver_deferred_wakes(const deferred_wakes& d) {
  for (int i = 0; i < d.count; ++i) notify_thread(*d.threads[i]);
}

// The interrupt side's earliest due time (virtual us) as the last token holder to give the token
// up found it, and the one parked thread that sleeps until it and then runs the service: all
// others sleep until their own deadline or wake. The waiter leaves the role when its park ends;
// the next holder to park fills it again (only a free token needs a waiter: the holder services
// in its own waits). Atomics, so a waiter re-reads them under its own lock after a notify.
std::atomic<u64> s_service_due{THREAD_FOREVER};
std::atomic<guest_thread*> s_service_waiter{nullptr};
// Work a host thread handed the service (thread_service_post): due from the virtual time of the
// first post that no service has taken yet (THREAD_FOREVER: none).
std::atomic<u64> s_service_posted_at{THREAD_FOREVER};
// Tests: run just before the role is claimed for a parked thread, under its lock.
std::atomic<void (*)(guest_thread*)> s_claim_hook{nullptr};

// The thread's park is over: another will be the waiter.
void leave_service_role(guest_thread* t) {
  guest_thread* expected = t;
  s_service_waiter.compare_exchange_strong(expected, nullptr);
}

// Makes a parked thread that can run the service the waiter, and answers the waiter (null: none
// can serve; a holder's own park is not one yet, as it asks this only for a park that does not
// serve). The role is taken under the chosen thread's lock, the lock
// under which its park's end gives the role up: a thread whose park ended meanwhile is passed
// over, so no thread holds the role outside a park that serves (one that did would keep it
// through a delay, or past its end, with nobody woken for due work). The token holder skips the
// records not in use; another thread reads only what each record's lock guards (a record not in
// use is never parked).
guest_thread* claim_parked_servicer(bool holder) {
  for (guest_thread& t : s_threads) {
    if (holder && !t.in_use) continue;
    std::lock_guard<platform::mutex> g(t.lock);
    if (!t.parked || !t.may_service) continue;
    if (void (*hook)(guest_thread*) = s_claim_hook.load(std::memory_order_relaxed)) hook(&t);
    guest_thread* expected = nullptr;
    return s_service_waiter.compare_exchange_strong(expected, &t) ? &t : expected;
  }
  return nullptr;
}

// The due time the holder publishes: the interrupt side's, or the post's while posted work waits.
u64 service_due_now() {
  const u64 due = s_interrupt_due ? s_interrupt_due() : THREAD_FOREVER;
  return std::min(due, s_service_posted_at.load());
}

// Token holder, as it gives the token up: publishes the due time and makes sure a parked thread
// sleeps until it. Answers the thread to notify once the token is free (null: none), which then
// re-reads the due time: the waiter when the due time moved earlier, or a parked thread given
// the empty role. `self_may` tells whether the caller itself will park where it can serve.
guest_thread* publish_service_due(guest_thread* self, bool self_may) {
  const u64 due = service_due_now();
  const u64 before = s_service_due.exchange(due);
  // A waiter is parked where it serves: it keeps the role (self too, when a host thread's post
  // just made it the waiter).
  if (guest_thread* waiter = s_service_waiter.load()) return waiter != self && due < before ? waiter : nullptr;
  if (due == THREAD_FOREVER) return nullptr;
  if (!self_may) return claim_parked_servicer(true);
  // Failing, a host thread's post took a parked thread meanwhile, and wakes it itself.
  guest_thread* expected = nullptr;
  s_service_waiter.compare_exchange_strong(expected, self);
  return nullptr;
}

// Thrown to end the current guest thread; caught only in guest_thread_main.
struct guest_thread_exit {};

const char* thread_name(const guest_thread* t) { return t ? t->name : "(none)"; }

void copy_name(char (&out)[32], u32 guest_address) {
  std::memset(out, 0, sizeof out);
  if (guest_address != 0) psp_read_string(guest_address, out, sizeof out);
}

void join_host_thread(guest_thread& t) {
  if (t.host.joinable()) t.host.join();
}

// Frees a record whose host thread has ended (or never started). Under the record's lock, as
// thread_wake may read it from any thread.
void free_record(guest_thread& t) {
  join_host_thread(t);
  std::lock_guard<platform::mutex> g(t.lock);
  static_cast<guest_thread_fields&>(t) = {};
}

guest_thread* lookup(u32 uid) {
  for (guest_thread& t : s_threads) {
    if (t.in_use && !t.deleted && t.uid == uid) return &t;
  }
  return nullptr;
}

bool other_thread_alive(const guest_thread* self) {
  for (const guest_thread& t : s_threads) {
    if (&t != self && t.in_use && t.host_thread_running && !t.ended) return true;
  }
  return false;
}

// Only token holders start threads and take first turns, so the flag needs no lock of its own.
void set_start_pending(guest_thread& t, bool pending) {
  if (t.start_pending == static_cast<s32>(pending)) return;
  t.start_pending = pending;
  cpu_token_count_pending_start(pending);
}

void mark_parked(guest_thread* t, int reason) {
  if (!t) return;
  {
    std::lock_guard<platform::mutex> g(t->lock);
    t->parked = 1;
    t->wait_reason = reason;
  }
  if (t->parks < 2) {
    diag_print("kernel", diag_level::warning, "thread %u parks  : %s (virtual time %llu us)\n", t->uid,
               wait_reason_name(reason), static_cast<unsigned long long>(virtual_time_us()));
  }
  t->last_wait_reason = reason;
}

// The exit path of sceKernelExitThread and of a terminate request: leaves every native frame of
// the guest thread (held waits and running flags release themselves on the way).
[[noreturn]] void leave_thread(guest_thread& t, u32 status) {
  t.exit_status = status;
  throw guest_thread_exit{};
}

void guest_thread_main(guest_thread* t) {
  cpu_token_first_turn();
  s_my_thread = t;
  cpu_token_set_holder(t);
  platform::set_current_thread_name(t->name);
  platform::crash_prepare_thread();  // a stack overflow in guest code can still be diagnosed

  psp_regs_clear();
  guest_regs.r[R_A0] = t->arg_length;
  guest_regs.r[R_A1] = t->arg_address;
  const u32 top = t->stack_base + t->stack_size - STACK_TOP_RESERVE;
  if (u8* p = psp_mem_translate(top, STACK_TOP_RESERVE)) std::memset(p, 0, STACK_TOP_RESERVE);
  const u32 base_sp =
      (t->arg_address > t->stack_base && t->arg_address < top) ? t->arg_address : top;
  guest_regs.r[R_SP] = (base_sp - 64) & ~15u;
  guest_regs.r[R_K0] = top;
  guest_regs.r[R_GP] = t->gp;
  guest_regs.r[R_RA] = 0;

  t->state = THREAD_RUNNING;
  set_start_pending(*t, false);
  diag_print("kernel", diag_level::warning, "thread %u started : entry 0x%08X\n", t->uid, t->entry);

  t->exit_armed = 1;
  try {
    thread_check_exit();
    psp_call_guest(t->entry);
    t->exit_status = guest_regs.r[R_V0];
  } catch (const guest_thread_exit&) {
    // exit_status was set by whoever ended the thread
  }
  t->exit_armed = 0;
  t->ended = 1;
  t->state = THREAD_DORMANT;
  diag_print("kernel", diag_level::warning, "thread %u ended   : status 0x%08X, last fn 0x%08X\n", t->uid,
             t->exit_status, psp_last_function());
  if (t->delete_on_exit && t->stack_base != 0) {
    sysmem_free_at(t->stack_base);
    t->stack_base = 0;
  }

  s_my_thread = nullptr;
  cpu_token_set_holder(nullptr);
  thread_wake_reason(WAIT_THREAD_END);
  t->host_thread_running = 0;
  // Untimed waits past their idle check ask again whether anything could still end them.
  for (guest_thread& w : s_threads) {
    if (w.in_use && w.idle_waiting) thread_wake(&w);
  }
  guest_thread* const servicer = publish_service_due(nullptr, false);
  const deferred_wakes wakes = take_deferred_wakes();
  cpu_token_release_final();
  deliver_deferred_wakes(wakes);
  if (servicer) notify_thread(*servicer);
}

// Every ended delete-on-exit record that nobody waits for.
void reclaim_records() {
  for (guest_thread& t : s_threads) {
    if (t.in_use && t.delete_on_exit && t.ended && t.end_waiters == 0 && !t.host_thread_running) free_record(t);
  }
}

// One thread inside sceKernelWaitThreadEnd on another: keeps the waited record alive.
struct held_wait {
  guest_thread& waited;
  explicit held_wait(guest_thread& w) : waited(w) { ++waited.end_waiters; }
  ~held_wait() {
    if (--waited.end_waiters == 0 && waited.deleted && !waited.host_thread_running) free_record(waited);
  }
  held_wait(const held_wait&) = delete;
  held_wait& operator=(const held_wait&) = delete;
};

// The waited record is kept alive by held_wait; deleted before it ever ended, it never will.
u32 thread_end_predicate(void* context) {
  const guest_thread& w = *static_cast<guest_thread*>(context);
  if (w.ended) return WAIT_MET;
  return w.deleted ? KERR_UNKNOWN_THREAD : WAIT_PENDING;
}

}  // namespace

// ---- Lifetime ------------------------------------------------------------------------------

const char* wait_reason_name(int reason) {
  switch (reason) {
    case WAIT_SLEEP: return "sleep";
    case WAIT_DELAY: return "delay";
    case WAIT_SEMA: return "sema";
    case WAIT_EVENT_FLAG: return "event flag";
    case WAIT_THREAD_END: return "thread end";
    case WAIT_VPL: return "vpl";
    default: return "-";
  }
}

namespace {

// A local date-time YYYY-MM-DDTHH:MM:SS, all digits and each field in its range, that the
// clocks show (not a 30 February, nor an hour a daylight-saving change skips), from 1970 on.
bool clock_start_parse(const std::string& text, u64* wall_us) {
  static constexpr char FORM[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != sizeof FORM - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (FORM[i] == 'd' ? !digit : text[i] != FORM[i]) return false;
  }
  const auto field = [&](std::size_t at, std::size_t digits) {
    int v = 0;
    for (std::size_t i = at; i < at + digits; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const platform::local_time want{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
  u64 at = 0;
  if (!platform::wall_clock_us_at(want, &at)) return false;
  if (!(platform::local_time_at(at) == want)) return false;
  *wall_us = at;
  return true;
}

}  // namespace

void threadman_init() {
  // POSIX timed waits already resolve well below the 1 ms the parks need; there is no system
  // timer resolution to raise.
  const std::string start = platform::env_get("SKQL_CLOCK_START");
  s_clock_start_set = !start.empty() && clock_start_parse(start, &s_clock_start_us);
  if (!start.empty() && !s_clock_start_set) {
    diag_print("kernel", diag_level::warning,
               "kernel: SKQL_CLOCK_START=\"%s\" is not YYYY-MM-DDTHH:MM:SS (a local date-time from 1970 on): "
               "the guest's clock starts at the wall clock\n",
               platform::printable_path(start).c_str());
  }
  threadman_reset();
  sched_trace_set(diag_trace_on("tarrow_sched"));
}

void threadman_reset() {
  for (guest_thread& t : s_threads) {
    if (t.host_thread_running) {
      diag_print("kernel", diag_level::warning, "tarrow: reset requires all guest threads to have ended\n");
      platform::process_abort();
    }
  }
  cpu_token_set_holder(nullptr);
  for (guest_thread& t : s_threads) free_record(t);
  for (int i = 0; i < s_reset_hook_count; ++i) s_reset_hooks[i]();

  s_next_uid = FIRST_UID;
  s_nothing_to_wake_timeouts = 0;
  s_wait_report.reset();
  s_long_wait_report.reset();
  s_named_wait_count = 0;
  s_long_wait_repeats.reset();
  s_clock_origin_us.store(s_clock.load()->now_us());
  s_time_origin_us.store(s_clock_start_set ? TIME_ORIGIN_PENDING : platform::wall_clock_us());

  guest_thread& boot = s_threads[BOOT_SLOT];
  boot.uid = BOOT_UID;
  std::strcpy(boot.name, "boot");
  boot.state = THREAD_RUNNING;
  boot.in_use = 1;
  boot.sync_initialised = 1;
  s_my_thread = &boot;
  s_deferred_wake_count = 0;
  s_service_due.store(THREAD_FOREVER);
  s_service_waiter.store(nullptr);
  s_service_posted_at.store(THREAD_FOREVER);
  cpu_token_reset(&boot);
}

void threadman_add_reset_hook(void (*hook)()) {
  for (int i = 0; i < s_reset_hook_count; ++i) {
    if (s_reset_hooks[i] == hook) return;
  }
  if (s_reset_hook_count < RESET_HOOK_LIMIT) s_reset_hooks[s_reset_hook_count++] = hook;
}

u32 kernel_next_uid() { return s_next_uid++; }

int run_on_boot_stack(int (*body)(void*), void* context) {
  if (platform::current_thread_stack_size() >= GUEST_HOST_STACK_BYTES) return body(context);
  int result = -1;
  platform::thread boot;
  if (!boot.start([&] { result = body(context); }, GUEST_HOST_STACK_BYTES)) return -1;
  boot.join();
  return result;
}

bool guest_stop(u64 timeout_us) { return cpu_token_seize(timeout_us); }

void guest_threads_release() {
  for (guest_thread& t : s_threads) {
    if (!t.host.joinable()) continue;
    if (t.host_thread_running) {
      t.host.detach();
    } else {
      t.host.join();
    }
  }
}

// ---- Parking -------------------------------------------------------------------------------

namespace {
// Spinning only helps where the waker runs on another processor meanwhile.
bool spinning_pays() {
  static const bool pays = platform::processor_count() > 1;
  return pays;
}
}  // namespace

namespace {

u64 saturating_add(u64 a, u64 b) { return b > THREAD_FOREVER - a ? THREAD_FOREVER : a + b; }

// A park that passes no service point after it (a delay, a vblank wait, the boot thread's loop).
constexpr u64 NO_SLICES = THREAD_FOREVER;

// The first end of a wait's slices, counted from `slices_from`, at or after `time` (virtual us):
// never the wait's start itself, whose service point runs before its first park.
u64 slice_end_from(u64 slices_from, u64 time) {
  if (time <= slices_from) return slices_from + THREAD_SLICE_US;
  return slices_from + (time - slices_from + THREAD_SLICE_US - 1) / THREAD_SLICE_US * THREAD_SLICE_US;
}

// Why a park's own wait ended.
enum class park_end { woken, deadline, service_due };

// Under t's lock: sleeps until woken, `deadline` (clock us, THREAD_FOREVER: none) or, while t
// is the service waiter, the end of its wait's slice (from `slices_from`, virtual us) that first
// finds the interrupt side's due time or posted work, counted from the park's start `parked_at`
// at the earliest: a due time that had passed before the park waits for the park's first slice
// end, as the wait's next slice would have found it.
park_end wait_parked(guest_thread& t, const guest_clock& clock, u64 deadline, u64 slices_from, u64 parked_at) {
  for (;;) {
    if (t.woken) return park_end::woken;
    const u64 now = clock.now_us();
    if (now >= deadline) return park_end::deadline;
    u64 slice_end = THREAD_FOREVER;
    if (t.may_service && s_service_waiter.load() == &t) {
      const u64 due = std::min(s_service_due.load(), s_service_posted_at.load());
      if (due != THREAD_FOREVER) {
        const u64 at = slice_end_from(slices_from, std::max(due, parked_at));
        slice_end = at + s_clock_origin_us.load();  // wraps as the reads do
        if (now >= slice_end) return park_end::service_due;
      }
    }
    const platform::wait_status w = deadline == THREAD_FOREVER && slice_end == THREAD_FOREVER
                                        ? t.cv.wait(t.lock)
                                        : clock.wait_until_us(t.lock, t.cv, deadline, slice_end);
    if (w == platform::wait_status::failed) psp_sync_failed();
  }
}

// thread_park; `slices_from` (virtual us) is the start of the caller's wait when it passes a
// service point right after the park (waits for objects, sleep), NO_SLICES otherwise: only such a
// park may end early for the interrupt service, at one of its wait's slice ends, whose due work
// that service point then runs. A delay, a vblank wait and the boot thread's loop only park, as
// the firmware's do.
bool park(u64 us, u64 slices_from) {
  guest_thread* t = s_my_thread;
  bool spin = false;
  const bool holder = cpu_token_depth() != 0;
  // Only a thread that will wait, and may run the service there, is a waiter for it.
  const bool may_service = slices_from != NO_SLICES && t && holder && us != 0 && s_interrupt_service && s_interrupt_allowed &&
                           s_interrupt_allowed();
  if (t) {
    std::memcpy(&t->saved_regs, &guest_regs, sizeof guest_regs);
    cpu_token_set_holder(nullptr);
    std::lock_guard<platform::mutex> g(t->lock);
    t->parked = 1;
    // A wake that came since the last park ended stays set: the caller tested its condition
    // before it, so the park ends at once and the caller tests again.
    t->may_service = may_service;
    spin = t->spin_first != 0 && spinning_pays();
  }
  sched_trace("park enter: depth=%d t=%s\n", cpu_token_depth(), thread_name(t));
  guest_thread* const servicer = holder && us != 0 ? publish_service_due(t, may_service) : nullptr;
  const deferred_wakes wakes = take_deferred_wakes();
  const cpu_token_hold hold = cpu_token_give_up();
  deliver_deferred_wakes(wakes);
  if (servicer) notify_thread(*servicer);

  bool woken = false;
  if (t) {
    const guest_clock& clock = *s_clock.load();
    const u64 parked_at = virtual_time_us();
    const u64 start = platform::monotonic_us();
    const u64 deadline = us == THREAD_FOREVER ? THREAD_FOREVER : saturating_add(clock.now_us(), us);
    if (spin) {
      const u64 spin_end = start + std::min(us, PARK_SPIN_US);
      while (!t->wake_posted.load(std::memory_order_acquire) && platform::monotonic_us() < spin_end) {
        platform::spin_pause();
      }
    }
    std::lock_guard<platform::mutex> g(t->lock);
    const park_end end = us == 0 ? park_end::deadline : wait_parked(*t, clock, deadline, slices_from, parked_at);
    leave_service_role(t);
    woken = end == park_end::woken;
    t->spin_first = woken && platform::monotonic_us() - start < PARK_SPIN_US;
    t->woken = 0;
    t->wake_posted.store(false, std::memory_order_relaxed);
    t->parked = 0;
    t->may_service = 0;
    t->wait_reason = 0;
    spin = spin && t->spin_first;
  }

  // Woken soon, by a holder that parks right after its wake: its release is a moment away.
  if (spin && hold.depth != 0) cpu_token_await_release(platform::monotonic_us() + PARK_SPIN_US);
  cpu_token_take_back(hold);
  if (t) {
    ++t->parks;
    std::memcpy(&guest_regs, &t->saved_regs, sizeof guest_regs);
    cpu_token_set_holder(t);
  }
  sched_trace("park done: %s woken=%d\n", thread_name(t), woken ? 1 : 0);
  return woken;
}

void park_as(int reason, u64 us, u64 slices_from) {
  thread_check_exit();
  mark_parked(s_my_thread, reason);
  park(us, slices_from);
  thread_check_exit();
}

}  // namespace

bool thread_park(u64 us) { return park(us, NO_SLICES); }

void thread_park_as(int reason, u64 us) { park_as(reason, us, NO_SLICES); }

void thread_delay(u64 us, int reason) {
  if (us == 0) us = THREAD_SLICE_US;
  const u64 end = virtual_time_us() + us;
  for (u64 now = virtual_time_us(); now < end; now = virtual_time_us()) thread_park_as(reason, end - now);
}

void thread_park_1ms() { thread_park_as(WAIT_DELAY, THREAD_SLICE_US); }

u32 thread_wait_until(wait_predicate predicate, void* context, u64 timeout_us, int reason,
                      const char* function, const char* object_name) {
  // Copied: the object (and its name) may go away while this thread is parked.
  char name[32] = {};
  if (object_name) std::snprintf(name, sizeof name, "%s", object_name);
  const char* fn = function ? function : "";
  // " 'name'" after the function when the object has a name.
  const char* open_quote = name[0] ? " '" : "";
  const char* close_quote = name[0] ? "'" : "";

  const u64 start = virtual_time_us();
  const u64 deadline = start + timeout_us;
  thread_check_exit();
  thread_service_point();
  u32 r = predicate(context);
  if (r != WAIT_PENDING) return r;

  // Without a time-out, whether anything could still end the wait is asked once it has lasted
  // IDLE_SLICES slices, and again whenever a thread ends after that (which wakes it).
  const u64 idle_check = start + IDLE_SLICES * THREAD_SLICE_US;
  guest_thread* self = s_my_thread;
  struct idle_mark {
    guest_thread* t;
    ~idle_mark() {
      if (t) t->idle_waiting = 0;
    }
  } mark{self};
  bool warned = false;
  for (;;) {
    thread_check_exit();
    u64 park_us = THREAD_FOREVER;
    const u64 now = virtual_time_us();
    if (timeout_us != 0) {
      if (now >= deadline) return KERR_WAIT_TIMEOUT;
      park_us = deadline - now;
    } else if (now < idle_check) {
      park_us = idle_check - now;
    } else {
      if (!other_thread_alive(self)) {
        ++s_nothing_to_wake_timeouts;
        if (s_wait_report.print_next()) {
          diag_print("kernel", diag_level::warning,
                     "tarrow: %s%s%s%s waited %llu ticks with nothing to wake it, returning a timeout.\n", fn,
                     open_quote, name, close_quote, static_cast<unsigned long long>(IDLE_SLICES));
        }
        return KERR_WAIT_TIMEOUT;
      }
      if (self) self->idle_waiting = 1;
      if (!warned) {
        warned = true;
        if (first_long_wait(fn, name) && s_long_wait_report.print_next()) {
          diag_print("kernel", diag_level::warning,
                     "tarrow: %s%s%s%s has waited %llu ticks; still waiting, other threads are alive\n", fn,
                     open_quote, name, close_quote, static_cast<unsigned long long>(IDLE_SLICES));
        }
      }
    }
    park_as(reason, park_us, start);
    thread_check_exit();
    thread_service_point();
    r = predicate(context);
    if (r != WAIT_PENDING) return r;
  }
}

// A thread woken by the token holder cannot run before the holder parks: told at once, it would
// wake, find the token held and sleep again on the token until the holder's park, two host
// wake-ups for one hand-over. So the holder's wakes are told when it gives the token up, and the
// woken thread wakes once, to a free token. Wakes from outside the guest are told at once.
void thread_wake(guest_thread* t) {
  if (!t) return;
  std::lock_guard<platform::mutex> g(t->lock);
  if (!t->sync_initialised) return;
  t->woken = 1;
  t->wake_posted.store(true, std::memory_order_release);
  if (cpu_token_depth() == 0 || t == s_my_thread) {
    t->cv.notify_one();
    return;
  }
  for (int i = 0; i < s_deferred_wake_count; ++i) {
    if (s_deferred_wakes[i] == t) return;
  }
  s_deferred_wakes[s_deferred_wake_count++] = t;
}

void thread_wake_reason(int reason) {
  for (guest_thread& t : s_threads) {
    if (!t.in_use) continue;
    bool match;
    {
      std::lock_guard<platform::mutex> g(t.lock);
      match = t.parked && t.wait_reason == reason;
    }
    if (match) thread_wake(&t);
  }
}

void thread_wake_for_callbacks(guest_thread* t) {
  if (!t) return;
  bool wake;
  {
    std::lock_guard<platform::mutex> g(t->lock);
    wake = t->parked && t->wait_reason != WAIT_DELAY;
  }
  if (wake) thread_wake(t);
}

void thread_set_interrupt_service(void (*service)(), u64 (*due)(), bool (*allowed)()) {
  s_interrupt_service = service;
  s_interrupt_due = due;
  s_interrupt_allowed = allowed;
}
void thread_set_callback_dispatch(int (*dispatch)()) { s_callback_dispatch = dispatch; }

void thread_service_post() {
  // The earliest post that no service took yet: a later one is found at the same slice end.
  const u64 now = virtual_time_us();
  u64 posted = s_service_posted_at.load();
  while (now < posted && !s_service_posted_at.compare_exchange_weak(posted, now)) {
  }
  // No waiter: a parked thread that can serve takes the role. With none, the holder's next park
  // publishes the posted work (it reads the flag after this store).
  guest_thread* waiter = s_service_waiter.load();
  if (!waiter) waiter = claim_parked_servicer(false);
  if (waiter) notify_thread(*waiter);
}

// The plain load first: the service runs often and is seldom posted to.
bool thread_service_take_posted() {
  return s_service_posted_at.load() != THREAD_FOREVER && s_service_posted_at.exchange(THREAD_FOREVER) != THREAD_FOREVER;
}

void thread_set_claim_hook_for_test(void (*hook)(guest_thread* chosen)) { s_claim_hook.store(hook); }

void thread_service_point() {
  thread_check_exit();
  if (s_interrupt_service) s_interrupt_service();
  if (s_callback_dispatch) s_callback_dispatch();
}

void thread_check_exit() {
  guest_thread* t = s_my_thread;
  if (t && t->terminate_requested && t->exit_armed) leave_thread(*t, KERR_THREAD_TERMINATED);
}

// ---- Lookups and counters ------------------------------------------------------------------

guest_thread* thread_current() { return s_my_thread; }
u32 thread_current_uid() { return s_my_thread ? s_my_thread->uid : 0; }
guest_thread* thread_boot() { return &s_threads[BOOT_SLOT]; }
guest_thread* thread_find(u32 uid) { return lookup(uid); }
u32 thread_uid(const guest_thread* t) { return t ? t->uid : 0; }

int guest_threads_alive() {
  int n = 0;
  for (const guest_thread& t : s_threads) n += t.in_use && t.host_thread_running && !t.ended;
  return n;
}

bool thread_get_info(u32 uid, guest_thread_info* out) {
  guest_thread* t = lookup(uid);
  if (!t) return false;
  guest_thread_info& i = *out;
  i.uid = t->uid;
  std::memcpy(i.name, t->name, sizeof i.name);
  i.entry = t->entry;
  i.priority = t->priority;
  i.stack_size = t->stack_size;
  i.stack_base = t->stack_base;
  i.gp = t->gp;
  i.attributes = t->attributes;
  i.state = t->state;
  i.exit_status = t->exit_status;
  i.pending_wakeups = t->pending_wakeups;
  i.parks = t->parks;
  i.last_wait_reason = t->last_wait_reason;
  i.ended = t->ended != 0;
  i.host_thread_running = t->host_thread_running != 0;
  i.end_waiters = t->end_waiters;
  {
    std::lock_guard<platform::mutex> g(t->lock);
    i.parked = t->parked != 0;
  }
  return true;
}

u64 thread_idle_timeout_count() { return s_nothing_to_wake_timeouts; }
u64 virtual_time_us() { return s_clock.load()->now_us() - s_clock_origin_us.load(); }
u64 kernel_system_time_us() {
  const u64 virtual_now = virtual_time_us();
  u64 origin = s_time_origin_us.load();
  if (origin == TIME_ORIGIN_PENDING) {
    // The first read of a pinned clock: it shows the pinned moment. Two threads racing here
    // agree on whichever origin was stored first.
    const u64 taken = s_clock_start_us - virtual_now;  // wraps as the reads do
    if (s_time_origin_us.compare_exchange_strong(origin, taken)) origin = taken;
  }
  return origin + virtual_now;
}

const guest_clock* virtual_time_clock() { return s_clock.load(); }

void virtual_time_set_clock(const guest_clock* clock) {
  const guest_clock* next = clock ? clock : &HOST_CLOCK;
  const u64 time = virtual_time_us();
  s_clock_origin_us.store(next->now_us() - time);  // wraps as the reads do
  s_clock.store(next);
}

void thread_print_table(std::FILE* stream) {
  const guest_thread* holder = cpu_token_holder();
  std::fprintf(stream, "CPU               : %s\n", thread_name(holder));
  for (guest_thread& t : s_threads) {
    if (!t.in_use) continue;
    const char* state = t.state == THREAD_RUNNING     ? "running"
                        : t.state == THREAD_SUSPENDED ? "suspended"
                        : t.state == THREAD_READY     ? "ready"
                                                      : "dormant";
    bool parked;
    int reason;
    {
      std::lock_guard<platform::mutex> g(t.lock);
      parked = t.parked != 0;
      reason = t.wait_reason;
    }
    // Where the thread is: the token's holder, parked in a wait, or neither, which is a thread
    // whose park has ended (or whose first turn is due) and that waits to take the token. A
    // park lasts one slice, so a holder that never parks leaves every other thread waiting for
    // it: the park each one came from tells what it will test again.
    char where[64];
    if (&t == holder) {
      std::snprintf(where, sizeof where, "holds the CPU");
    } else if (t.ended) {
      std::snprintf(where, sizeof where, "exited");
    } else if (parked) {
      std::snprintf(where, sizeof where, "parked: %s", wait_reason_name(reason));
    } else if (t.state == THREAD_DORMANT && !t.host_thread_running) {
      std::snprintf(where, sizeof where, "not started");
    } else if (t.last_wait_reason != 0) {
      std::snprintf(where, sizeof where, "waits for the CPU after a %s park", wait_reason_name(t.last_wait_reason));
    } else {
      std::snprintf(where, sizeof where, "waits for the CPU");
    }
    std::fprintf(stream, "  thread %u %-16s %-9s %s, parks %llu, wakeups %llu\n", t.uid, t.name, state, where,
                 static_cast<unsigned long long>(t.parks), static_cast<unsigned long long>(t.pending_wakeups));
  }
}

bool thread_cpu_holder_name(char* out, std::size_t size) {
  const guest_thread* holder = cpu_token_holder();
  if (!holder || size == 0) return false;
  std::snprintf(out, size, "thread %u \"%.31s\"", holder->uid, holder->name);
  return true;
}

// ---- Host-to-guest calls ---------------------------------------------------------------------

guest_regs_save::guest_regs_save() { std::memcpy(&saved, &guest_regs, sizeof saved); }
guest_regs_save::~guest_regs_save() { std::memcpy(&guest_regs, &saved, sizeof saved); }

u32 host_call_guest(u32 address, u32 a0, u32 a1, u32 a2, u32 a3) {
  guest_regs_save save;
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = a3;
  guest_regs.r[R_RA] = 0;
  psp_call_guest(address);
  return guest_regs.r[R_V0];
}

// ---- ThreadManForUser: thread calls --------------------------------------------------------

namespace {

// int sceKernelCreateThread(const char* name, void* entry, int priority, int stack_size, int attr)
//   -> uid, or 0x80020190 when no record or no stack is free
void sceKernelCreateThread() {
  reclaim_records();
  guest_thread* t = nullptr;
  for (guest_thread& r : s_threads) {
    if (!r.in_use) {
      t = &r;
      break;
    }
  }
  if (!t) return set_v0(KERR_NO_MEMORY);
  free_record(*t);
  copy_name(t->name, arg_ptr(0));
  t->entry = arg_u32(1);
  t->priority = arg_s32(2);
  t->attributes = arg_u32(4);
  t->stack_size = std::max(arg_u32(3), MIN_STACK);
  t->stack_base = sysmem_alloc(t->stack_size, true);
  if (t->stack_base == 0) {
    free_record(*t);
    return set_v0(KERR_NO_MEMORY);
  }
  t->uid = kernel_next_uid();
  t->gp = guest_regs.r[R_GP];
  t->state = THREAD_DORMANT;
  t->in_use = 1;
  t->sync_initialised = 1;
  diag_print("kernel", diag_level::warning, "thread %u created : entry 0x%08X stack %u  (%s)\n", t->uid, t->entry,
             t->stack_size, t->name);
  set_v0(t->uid);
}

// int sceKernelStartThread(int uid, int arg_length, void* arg) -> 0, 0x80020197 when unknown or
//   still running, 0x80020190 when its host thread cannot start
void sceKernelStartThread() {
  guest_thread* t = lookup(arg_u32(0));
  // The boot thread already runs, on the host thread that reset the kernel.
  if (!t || t->host_thread_running || t == &s_threads[BOOT_SLOT]) return set_v0(KERR_UNKNOWN_THREAD);
  join_host_thread(*t);
  u32 length = arg_u32(1);
  u32 address = arg_ptr(2);
  if (length != 0 && address != 0 && length <= t->stack_size / 2) {
    const u32 copy_to = (t->stack_base + t->stack_size - length - STACK_TOP_RESERVE) & ~15u;
    const u8* from = psp_mem_translate(address, length);
    u8* to = psp_mem_translate(copy_to, length);
    if (from && to) std::memmove(to, from, length);
    address = copy_to;
  }
  t->arg_length = length;
  t->arg_address = address;
  t->state = THREAD_READY;
  t->terminate_requested = 0;
  t->delete_on_exit = 0;
  t->ended = 0;
  t->host_thread_running = 1;
  set_start_pending(*t, true);
  if (!t->host.start([t] { guest_thread_main(t); }, GUEST_HOST_STACK_BYTES)) {
    t->host_thread_running = 0;
    t->state = THREAD_DORMANT;
    set_start_pending(*t, false);
    return set_v0(KERR_NO_MEMORY);
  }
  set_v0(0);
}

// int sceKernelExitThread(int status): does not return on a guest thread; 0 on the boot thread
void sceKernelExitThread() {
  guest_thread* t = s_my_thread;
  if (t && t->exit_armed) leave_thread(*t, arg_u32(0));
  set_v0(0);
}

// int sceKernelExitDeleteThread(int status): as sceKernelExitThread, freeing the record at the end
void sceKernelExitDeleteThread() {
  if (guest_thread* t = s_my_thread) t->delete_on_exit = 1;
  sceKernelExitThread();
}

void terminate(guest_thread& t) {
  t.terminate_requested = 1;
  diag_print("kernel", diag_level::warning, "thread %u terminated by %u\n", t.uid, thread_current_uid());
  thread_wake(&t);
  thread_wake_reason(WAIT_THREAD_END);
}

// int sceKernelTerminateThread(int uid) -> 0, 0x80020197 when unknown or the caller itself
void sceKernelTerminateThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t || t == s_my_thread) return set_v0(KERR_UNKNOWN_THREAD);
  terminate(*t);
  set_v0(0);
}

// int sceKernelTerminateDeleteThread(int uid) -> 0, 0x80020197 when unknown or the caller itself
void sceKernelTerminateDeleteThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t || t == s_my_thread) return set_v0(KERR_UNKNOWN_THREAD);
  t->delete_on_exit = 1;
  terminate(*t);
  set_v0(0);
}

// int sceKernelDeleteThread(int uid) -> 0, 0x80020197 when unknown. A record others still wait
//   on is only marked: the last waiter frees it. The boot thread's record is never freed.
void sceKernelDeleteThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  if (t == &s_threads[BOOT_SLOT]) return set_v0(0);
  if (t->state == THREAD_DORMANT && t->stack_base != 0) {
    sysmem_free_at(t->stack_base);
    t->stack_base = 0;
  }
  if (!t->host_thread_running) {
    if (t->end_waiters > 0) {
      t->deleted = 1;
    } else {
      free_record(*t);
    }
  }
  set_v0(0);
}

// int sceKernelDelayThread(unsigned us) -> 0 (also sceKernelDelayThreadCB)
void sceKernelDelayThread() {
  thread_delay(arg_u32(0), WAIT_DELAY);
  thread_service_point();
  set_v0(0);
}

// int sceKernelSleepThread() -> 0, after a pending or new wake-up (also sceKernelSleepThreadCB)
void sceKernelSleepThread() {
  guest_thread* t = s_my_thread;
  if (t) {
    const u64 start = virtual_time_us();
    while (t->pending_wakeups == 0) {
      park_as(WAIT_SLEEP, THREAD_FOREVER, start);
      thread_service_point();
    }
    --t->pending_wakeups;
  } else {
    thread_service_point();
  }
  set_v0(0);
}

// int sceKernelWakeupThread(int uid) -> 0, 0x80020197 when unknown
void sceKernelWakeupThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  ++t->pending_wakeups;
  thread_wake(t);
  set_v0(0);
}

// int sceKernelCancelWakeupThread(int uid) -> the wake-ups dropped, 0x80020197 when unknown
void sceKernelCancelWakeupThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  set_v0(static_cast<u32>(t->pending_wakeups));
  t->pending_wakeups = 0;
}

// int sceKernelWaitThreadEnd(int uid, int* status, unsigned timeout_us) -> 0, 0x800201A8 on a
//   time-out, 0x80020197 when unknown or the caller itself (which could never end the wait)
//   (also sceKernelWaitThreadEndCB)
void sceKernelWaitThreadEnd() {
  guest_thread* w = lookup(arg_u32(0));
  if (!w || w == s_my_thread) return set_v0(KERR_UNKNOWN_THREAD);
  const u32 status_address = arg_ptr(1);
  const u64 timeout = arg_u32(2);
  u32 result;
  {
    held_wait hold(*w);
    result = thread_wait_until(thread_end_predicate, w, timeout, WAIT_THREAD_END, "sceKernelWaitThreadEnd", w->name);
    if (status_address != 0) psp_store_u32(status_address, w->exit_status);
  }
  set_v0(result);
}

// int sceKernelGetThreadExitStatus(int uid, int* status) -> 0, 0x80020197 when unknown
void sceKernelGetThreadExitStatus() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), t->exit_status);
  set_v0(0);
}

// int sceKernelGetThreadId() -> the caller's uid, 0 when none
void sceKernelGetThreadId() { set_v0(thread_current_uid()); }

// int sceKernelSuspendThread(int uid) -> 0, 0x80020197 when unknown; a label only
void sceKernelSuspendThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  t->state = THREAD_SUSPENDED;
  set_v0(0);
}

// int sceKernelResumeThread(int uid) -> 0, 0x80020197 when unknown
void sceKernelResumeThread() {
  guest_thread* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  t->state = THREAD_READY;
  set_v0(0);
}

// int sceKernelChangeThreadPriority(int uid, int priority) -> 0, 0x80020197 when unknown;
//   priorities do not decide who runs
void sceKernelChangeThreadPriority() {
  guest_thread* t = arg_u32(0) == 0 ? nullptr : lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_THREAD);
  t->priority = arg_s32(1);
  set_v0(0);
}

// int sceKernelGetThreadCurrentPriority() -> the caller's priority, 0 when none
void sceKernelGetThreadCurrentPriority() { set_v0(s_my_thread ? static_cast<u32>(s_my_thread->priority) : 0); }

// int sceKernelChangeCurrentThreadAttr(int clear_bits, int set_bits) -> 0
void sceKernelChangeCurrentThreadAttr() {
  if (guest_thread* t = s_my_thread) t->attributes = (t->attributes & ~arg_u32(0)) | arg_u32(1);
  set_v0(0);
}

// int sceKernelGetThreadStackFreeSize(int uid) -> that thread's stack size (the caller's for an
//   unknown uid, 0 when none)
void sceKernelGetThreadStackFreeSize() {
  const guest_thread* t = lookup(arg_u32(0));
  if (!t) t = s_my_thread;
  set_v0(t ? t->stack_size : 0);
}

// int sceKernelGetSystemTime(u64* time) -> 0
void sceKernelGetSystemTime() {
  const u32 address = arg_ptr(0);
  if (address != 0) {
    const u64 now = kernel_system_time_us();
    psp_store_u32(address, static_cast<u32>(now));
    psp_store_u32(address + 4, static_cast<u32>(now >> 32));
  }
  set_v0(0);
}

// u64 sceKernelGetSystemTimeWide() -> the system time in us (v0 low, v1 high)
void sceKernelGetSystemTimeWide() { set_v0_u64(kernel_system_time_us()); }

const hle_function THREAD_FUNCTIONS[] = {
    {firmware::sceKernelCreateThread, sceKernelCreateThread},
    {firmware::sceKernelStartThread, sceKernelStartThread},
    {firmware::sceKernelExitThread, sceKernelExitThread},
    {firmware::sceKernelExitDeleteThread, sceKernelExitDeleteThread},
    {firmware::sceKernelTerminateThread, sceKernelTerminateThread},
    {firmware::sceKernelTerminateDeleteThread, sceKernelTerminateDeleteThread},
    {firmware::sceKernelDeleteThread, sceKernelDeleteThread},
    {firmware::sceKernelDelayThread, sceKernelDelayThread},
    {firmware::sceKernelDelayThreadCB, sceKernelDelayThread},
    {firmware::sceKernelSleepThread, sceKernelSleepThread},
    {firmware::sceKernelSleepThreadCB, sceKernelSleepThread},
    {firmware::sceKernelWakeupThread, sceKernelWakeupThread},
    {firmware::sceKernelCancelWakeupThread, sceKernelCancelWakeupThread},
    {firmware::sceKernelWaitThreadEnd, sceKernelWaitThreadEnd},
    {firmware::sceKernelWaitThreadEndCB, sceKernelWaitThreadEnd},
    {firmware::sceKernelGetThreadExitStatus, sceKernelGetThreadExitStatus},
    {firmware::sceKernelGetThreadId, sceKernelGetThreadId},
    {firmware::sceKernelSuspendThread, sceKernelSuspendThread},
    {firmware::sceKernelResumeThread, sceKernelResumeThread},
    {firmware::sceKernelChangeThreadPriority, sceKernelChangeThreadPriority},
    {firmware::sceKernelGetThreadCurrentPriority, sceKernelGetThreadCurrentPriority},
    {firmware::sceKernelChangeCurrentThreadAttr, sceKernelChangeCurrentThreadAttr},
    {firmware::sceKernelGetThreadStackFreeSize, sceKernelGetThreadStackFreeSize},
    {firmware::sceKernelGetSystemTime, sceKernelGetSystemTime},
    {firmware::sceKernelGetSystemTimeWide, sceKernelGetSystemTimeWide},
};

}  // namespace

void threadman_register() { hle_register_functions(THREAD_FUNCTIONS); }
