// The sub-interrupt table, the vblank clock, the interrupt service and the InterruptManager
// calls. Only the CPU token holder services or touches the table; the suspend depth is per host
// thread.
#include "host/kernel/interrupts.h"

#include <algorithm>
#include <cstdio>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/threads.h"
#include "host/platform/time.h"

namespace {


struct subintr_record {
  s32 interrupt;
  s32 subinterrupt;
  u32 handler;
  u32 argument;
  s32 enabled;
  s32 in_use;
};

subintr_record s_handlers[SUBINTR_COUNT];
diag_limit s_missing_handler_report{"tarrow", "sub-interrupt handlers not recompiled", 8};
bool s_vblank_started = false;  // the first service starts the vblank clock
u64 s_vblank_origin_us = 0;     // virtual time of that service: periods count from it
u64 s_vblanks_accounted = 0;
bool s_service_running = false;
u64 s_last_service_us = 0;  // virtual time at the start of the last service
bool s_serviced = false;     // s_last_service_us is set
void (*s_tick_hook)() = nullptr;
u64 (*s_tick_due)() = nullptr;
void (*s_ge_runner)() = nullptr;
int (*s_ge_queued)() = nullptr;

thread_local int s_suspend_depth = 0;

// Clears the running flag however the service ends, also when the thread exits in a handler.
struct service_guard {
  service_guard() { s_service_running = true; }
  ~service_guard() { s_service_running = false; }
  service_guard(const service_guard&) = delete;
  service_guard& operator=(const service_guard&) = delete;
};

subintr_record* find(s32 interrupt, s32 subinterrupt) {
  for (subintr_record& r : s_handlers) {
    if (r.in_use && r.interrupt == interrupt && r.subinterrupt == subinterrupt) return &r;
  }
  return nullptr;
}

void run_ge_callbacks() {
  if (s_ge_runner) s_ge_runner();
}

// Vblank starts of the clock up to `time_us`: the n-th is n periods after its origin.
u64 vblanks_by(u64 time_us) { return (time_us - s_vblank_origin_us) * 1000 / VBLANK_PERIOD_NS; }
// The virtual time of the n-th vblank start, rounded up to the microsecond.
u64 vblank_start_us(u64 n) { return s_vblank_origin_us + (n * VBLANK_PERIOD_NS + 999) / 1000; }

// Enabled handlers that can run, by kind: only those make the service due, a vblank one at each
// vblank start, one of another interrupt at every service, that is at each slice end.
struct handled_kinds {
  bool vblank;
  bool other;
};
handled_kinds handled() {
  handled_kinds k{false, false};
  for (const subintr_record& r : s_handlers) {
    if (!r.in_use || !r.enabled || !psp_lookup(r.handler)) continue;
    (r.interrupt == INTR_VBLANK ? k.vblank : k.other) = true;
  }
  return k;
}

// Whole vblank periods since the last service, at most two; the rest are dropped. The first
// service starts the clock.
int vblanks_due(u64 now) {
  if (!s_vblank_started) {
    s_vblank_started = true;
    s_vblank_origin_us = now;
    s_vblanks_accounted = 0;
    return 0;
  }
  const u64 periods = vblanks_by(now);
  if (periods <= s_vblanks_accounted) return 0;
  const u64 due = std::min<u64>(periods - s_vblanks_accounted, VBLANK_MAX_PER_SERVICE);
  s_vblanks_accounted = periods;
  return static_cast<int>(due);
}

}  // namespace

void intr_init() {
  thread_set_interrupt_service(intr_service, intr_next_due_us, intr_service_allowed);
  threadman_add_reset_hook(intr_clear_suspend_depth);
  for (subintr_record& r : s_handlers) r = {};
  s_missing_handler_report.reset();
  s_vblank_started = false;
  s_vblank_origin_us = 0;
  s_vblanks_accounted = 0;
  s_service_running = false;
  s_last_service_us = 0;
  s_serviced = false;
}

void intr_service() {
  if (s_service_running || s_suspend_depth > 0) return;
  run_ge_callbacks();
  service_guard guard;
  // One clock read per service: the vblanks count to its start, and what is due later counts
  // from it.
  const u64 now = virtual_time_us();
  const int due = vblanks_due(now);
  for (subintr_record& r : s_handlers) {
    if (!r.in_use || !r.enabled) continue;
    if (!psp_lookup(r.handler)) {
      if (s_missing_handler_report.print_next()) {
        diag_print("kernel", diag_level::warning,
                   "tarrow: sub-intr handler 0x%08X (intr %d, subintr %d) is not a recompiled function\n", r.handler,
                   r.interrupt, r.subinterrupt);
      }
      continue;
    }
    const int runs = r.interrupt == INTR_VBLANK ? due : 1;
    const subintr_record entry = r;
    // A handler may release or replace its own record; a second run goes only to the same one.
    for (int i = 0; i < runs && r.in_use && r.handler == entry.handler; ++i) {
      host_call_guest(entry.handler, static_cast<u32>(entry.subinterrupt), entry.argument);
    }
  }
  // Posted work is the tick's (network events): taken as the tick runs, so what is posted
  // meanwhile makes the next service due.
  thread_service_take_posted();
  if (s_tick_hook) s_tick_hook();
  s_last_service_us = now;
  s_serviced = true;
}

u64 intr_next_due_us() {
  if (s_service_running) return THREAD_FOREVER;  // a handler waits inside it: nothing can run
  u64 due = THREAD_FOREVER;
  const u64 now = virtual_time_us();
  if (s_ge_queued && s_ge_queued() > 0) due = now;
  const handled_kinds kinds = handled();
  if (s_vblank_started && kinds.vblank) due = std::min(due, vblank_start_us(s_vblanks_accounted + 1));
  if (kinds.other) due = std::min(due, now);
  if (s_tick_due) due = std::min(due, s_tick_due());
  // Work a service could not finish (a timer still behind after its runs) waits for the next
  // slice end, as a wait's next slice would have found it: never the same service point again.
  if (s_serviced && due <= s_last_service_us) due = s_last_service_us + 1;
  return due;
}

bool intr_service_allowed() { return !s_service_running && s_suspend_depth == 0; }

void intr_set_tick_hook(void (*hook)(), u64 (*due)()) {
  s_tick_hook = hook;
  s_tick_due = due;
}
void intr_set_ge_callback_runner(void (*runner)(), int (*queued)()) {
  s_ge_runner = runner;
  s_ge_queued = queued;
}

bool intr_suspended() { return s_suspend_depth > 0; }
int intr_suspend_depth() { return s_suspend_depth; }
void intr_clear_suspend_depth() { s_suspend_depth = 0; }

void psp_wait_vblank() {
  thread_service_point();
  thread_delay(VBLANK_WAIT_US, WAIT_DELAY);
}

void sceKernelCpuSuspendIntr() { set_v0(s_suspend_depth++ == 0 ? 1 : 0); }

void sceKernelCpuResumeIntr() {
  if (s_suspend_depth > 0) --s_suspend_depth;
  if (arg_u32(0) != 0) s_suspend_depth = 0;
  set_v0(0);
  run_ge_callbacks();
}

// ---- InterruptManager ------------------------------------------------------------------------

namespace {

// int sceKernelRegisterSubIntrHandler(int intr, int subintr, void* handler, void* arg) -> 0, or
//   0x80020190 when the table is full; the handler starts disabled
void sceKernelRegisterSubIntrHandler() {
  const s32 interrupt = arg_s32(0);
  const s32 subinterrupt = arg_s32(1);
  subintr_record* r = find(interrupt, subinterrupt);
  if (!r) {
    for (subintr_record& f : s_handlers) {
      if (!f.in_use) {
        r = &f;
        break;
      }
    }
  }
  if (!r) return set_v0(KERR_NO_MEMORY);
  *r = {interrupt, subinterrupt, arg_u32(2), arg_u32(3), 0, 1};
  set_v0(0);
}

// int sceKernelReleaseSubIntrHandler(int intr, int subintr) -> 0, 0x80020001 when none
void sceKernelReleaseSubIntrHandler() {
  subintr_record* r = find(arg_s32(0), arg_s32(1));
  if (!r) return set_v0(KERR_UNKNOWN_SUBINTR);
  *r = {};
  set_v0(0);
}

// int sceKernelEnableSubIntr(int intr, int subintr) -> the previous enabled state, 0x80020001
//   when none
void sceKernelEnableSubIntr() {
  subintr_record* r = find(arg_s32(0), arg_s32(1));
  if (!r) return set_v0(KERR_UNKNOWN_SUBINTR);
  set_v0(static_cast<u32>(r->enabled));
  // Only the flag: the periods passed since the last service stay due, for a first vblank
  // handler as for one beside others, and the next service runs them (two at most).
  r->enabled = 1;
}

const hle_function INTR_FUNCTIONS[] = {
    {firmware::sceKernelRegisterSubIntrHandler, sceKernelRegisterSubIntrHandler},
    {firmware::sceKernelReleaseSubIntrHandler, sceKernelReleaseSubIntrHandler},
    {firmware::sceKernelEnableSubIntr, sceKernelEnableSubIntr},
};

}  // namespace

void intr_register() {
  hle_register_functions(INTR_FUNCTIONS);
}
