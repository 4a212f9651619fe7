// The VTimer table, its tick and the ThreadManForUser VTimer calls. Timer time is virtual time,
// the guest clock. Only the CPU token holder touches the table.
#include "host/kernel/vtimers.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/threads.h"
#include "host/platform/process.h"

namespace {

constexpr u32 HANDLER_FRAME_BYTES = 64;

struct vtimer_record {
  s32 in_use;
  s32 running;
  u64 start_us;  // virtual time when it last started
  u64 accumulated_us;
  u32 handler;   // guest address, 0 = none
  u32 common;
  u64 schedule;  // timer time at which the handler is due
};

vtimer_record s_timers[VTIMER_COUNT];
std::atomic<u64> s_handler_runs{0};  // read by the report from any thread
int s_trace = -1;  // -1: SKQL_TRACE_VTIMER not read since the table was last emptied
void (*s_deliver_events)() = nullptr;
void (*s_patch_timing)() = nullptr;
bool (*s_events_pending)() = nullptr;

bool tracing() {
  if (s_trace < 0) s_trace = diag_trace_on("vtimer") ? 1 : 0;
  return s_trace != 0;
}

vtimer_record* lookup(u32 id) {
  const u32 index = id - VTIMER_ID_BASE;
  if (index >= VTIMER_COUNT || !s_timers[index].in_use) return nullptr;
  return &s_timers[index];
}

u64 time_at(const vtimer_record& t, u64 now) { return t.accumulated_us + (t.running ? now - t.start_us : 0); }
u64 time_of(const vtimer_record& t) { return time_at(t, virtual_time_us()); }

bool armed(const vtimer_record& t) { return t.in_use && t.running && t.handler != 0; }

void store_u64(u32 address, u64 value) {
  psp_store_u32(address, static_cast<u32>(value));
  psp_store_u32(address + 4, static_cast<u32>(value >> 32));
}

u64 load_u64(u32 address) {
  if (address == 0) return 0;
  return psp_load_u32(address) | static_cast<u64>(psp_load_u32(address + 4)) << 32;
}

// u32 handler(int id, u64* schedule, u64* time, void* common) -> the delay to its next run, 0 to
//   stop. The two 64-bit values sit in a frame below the current stack pointer.
u32 call_handler(u32 id, const vtimer_record& t, u64 time) {
  guest_regs_save saved;
  const u32 frame = (guest_regs.r[R_SP] - HANDLER_FRAME_BYTES) & ~15u;
  store_u64(frame + 16, t.schedule);
  store_u64(frame + 24, time);
  guest_regs.r[R_SP] = frame;
  guest_regs.r[R_A0] = id;
  guest_regs.r[R_A1] = frame + 16;
  guest_regs.r[R_A2] = frame + 24;
  guest_regs.r[R_A3] = t.common;
  guest_regs.r[R_RA] = 0;
  psp_call_guest(t.handler);
  return guest_regs.r[R_V0];
}

// Runs the timer's due handler up to the per-tick limit; false when the handler was replaced
// during a run, which ends this timer's tick. `now` is the tick's clock reading, taken again
// after every handler run (handlers take time; idle timers then cost no clock reads).
bool fire_due(u32 id, vtimer_record& t, u64& now) {
  for (int run = 0; run < VTIMER_RUNS_PER_TICK; ++run) {
    if (!armed(t)) return true;
    const u64 time = time_at(t, now);
    if (time < t.schedule) return true;
    const u32 handler = t.handler;
    if (!psp_lookup(handler)) {
      diag_print("kernel", diag_level::warning,
                 "skql: VTimer 0x%08X handler 0x%08X is not a recompiled function; cancelled\n", id, handler);
      t.handler = 0;
      return true;
    }
    const u32 r = call_handler(id, t, time);
    now = virtual_time_us();
    s_handler_runs.fetch_add(1, std::memory_order_relaxed);
    if (tracing()) {
      diag_print("kernel", diag_level::warning, "vtimer %X: fired %08X at %llu (real %llu) -> %u\n", id, handler,
                 static_cast<unsigned long long>(time), static_cast<unsigned long long>(now), r);
    }
    if (t.handler != handler) return false;
    if (r == 0) {
      t.handler = 0;
      return true;
    }
    t.schedule += r;
  }
  return true;
}

// int sceKernelCreateVTimer(const char* name, void* options) -> the timer id, or 0x80020190
void sceKernelCreateVTimer() {
  for (int i = 0; i < VTIMER_COUNT; ++i) {
    if (s_timers[i].in_use) continue;
    s_timers[i] = {};
    s_timers[i].in_use = 1;
    return set_v0(VTIMER_ID_BASE + static_cast<u32>(i));
  }
  set_v0(KERR_NO_MEMORY);
}

// int sceKernelDeleteVTimer(int id) -> 0, or 0x800201BA
void sceKernelDeleteVTimer() {
  vtimer_record* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_VTIMER);
  *t = {};
  set_v0(0);
}

// int sceKernelStartVTimer(int id) -> 0, 1 when it already runs, or 0x800201BA
void sceKernelStartVTimer() {
  vtimer_record* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_VTIMER);
  if (t->running) return set_v0(1);
  t->running = 1;
  t->start_us = virtual_time_us();
  set_v0(0);
}

// int sceKernelStopVTimer(int id) -> 0, 1 when it was not running, or 0x800201BA
void sceKernelStopVTimer() {
  vtimer_record* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_VTIMER);
  if (!t->running) return set_v0(1);
  t->accumulated_us += virtual_time_us() - t->start_us;
  t->running = 0;
  set_v0(0);
}

// int sceKernelGetVTimerTime(int id, u64* time) -> 0, or 0x800201BA
void sceKernelGetVTimerTime() {
  const vtimer_record* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_VTIMER);
  if (arg_ptr(1) != 0) store_u64(arg_ptr(1), time_of(*t));
  set_v0(0);
}

// u64 sceKernelGetVTimerTimeWide(int id) -> the timer time, 0 for an unknown id
void sceKernelGetVTimerTimeWide() {
  const vtimer_record* t = lookup(arg_u32(0));
  set_v0_u64(t ? time_of(*t) : 0);
}

// int sceKernelSetVTimerHandler(int id, u64* schedule, handler, void* common) -> as vtimer_set
void sceKernelSetVTimerHandler() { set_v0(vtimer_set(arg_u32(0), load_u64(arg_ptr(1)), arg_u32(2), arg_u32(3))); }

// int sceKernelSetVTimerHandlerWide(int id, u64 schedule, handler, void* common) -> as vtimer_set;
//   the schedule takes the pair a2:a3, so the handler and its argument follow in t0 and t1
void sceKernelSetVTimerHandlerWide() { set_v0(vtimer_set(arg_u32(0), arg_u64(2), arg_u32(4), arg_u32(5))); }

// int sceKernelCancelVTimerHandler(int id) -> 0, or 0x800201BA
void sceKernelCancelVTimerHandler() {
  vtimer_record* t = lookup(arg_u32(0));
  if (!t) return set_v0(KERR_UNKNOWN_VTIMER);
  t->handler = 0;
  set_v0(0);
}

const hle_function VTIMER_FUNCTIONS[] = {
    {firmware::sceKernelCreateVTimer, sceKernelCreateVTimer},
    {firmware::sceKernelDeleteVTimer, sceKernelDeleteVTimer},
    {firmware::sceKernelStartVTimer, sceKernelStartVTimer},
    {firmware::sceKernelStopVTimer, sceKernelStopVTimer},
    {firmware::sceKernelGetVTimerTime, sceKernelGetVTimerTime},
    {firmware::sceKernelGetVTimerTimeWide, sceKernelGetVTimerTimeWide},
    {firmware::sceKernelSetVTimerHandler, sceKernelSetVTimerHandler},
    {firmware::sceKernelSetVTimerHandlerWide, sceKernelSetVTimerHandlerWide},
    {firmware::sceKernelCancelVTimerHandler, sceKernelCancelVTimerHandler},
};

}  // namespace

void vtimer_reset() {
  for (vtimer_record& t : s_timers) t = {};
  s_trace = -1;
}

u32 vtimer_set(u32 id, u64 schedule, u32 handler, u32 common) {
  vtimer_record* t = lookup(id);
  if (!t) return KERR_UNKNOWN_VTIMER;
  if (tracing()) {
    diag_print("kernel", diag_level::warning, "vtimer %X: set handler %08X at %llu (now %llu, real %llu) ra %08X\n", id,
               handler, static_cast<unsigned long long>(schedule), static_cast<unsigned long long>(time_of(*t)),
               static_cast<unsigned long long>(virtual_time_us()), guest_regs.r[R_RA]);
  }
  t->handler = handler;
  t->common = common;
  t->schedule = schedule;
  return 0;
}

void vtimer_tick() {
  u64 now = 0;
  bool read = false;
  for (int i = 0; i < VTIMER_COUNT; ++i) {
    vtimer_record& t = s_timers[i];
    if (!armed(t)) continue;
    if (!read) {
      now = virtual_time_us();
      read = true;
    }
    const u32 id = VTIMER_ID_BASE + static_cast<u32>(i);
    if (!fire_due(id, t, now)) continue;
    if (armed(t)) {
      const u64 time = time_at(t, now);
      if (time >= t.schedule) t.schedule = time;
    }
  }
}

u64 vtimer_handlers_run() { return s_handler_runs.load(std::memory_order_relaxed); }

u64 vtimer_time(u32 id) {
  const vtimer_record* t = lookup(id);
  return t ? time_of(*t) : 0;
}

bool vtimer_schedule(u32 id, u64* schedule, u32* handler) {
  const vtimer_record* t = lookup(id);
  if (!t) return false;
  if (schedule) *schedule = t->schedule;
  if (handler) *handler = t->handler;
  return true;
}

void vtimer_register() {
  hle_register_functions(VTIMER_FUNCTIONS);
  intr_set_tick_hook(kernel_tick, kernel_tick_due_us);
}

void kernel_tick() {
  vtimer_tick();
  if (s_deliver_events) s_deliver_events();
  if (s_patch_timing) s_patch_timing();
}

void kernel_set_tick_extras(void (*deliver_events)(), void (*patch_timing)(), bool (*events_pending)()) {
  s_deliver_events = deliver_events;
  s_patch_timing = patch_timing;
  s_events_pending = events_pending;
}

u64 vtimer_next_due_us() {
  u64 due = THREAD_FOREVER;
  for (const vtimer_record& t : s_timers) {
    if (!armed(t)) continue;
    // The timer's time reaches its schedule at start + (schedule - accumulated) of virtual time.
    const u64 left = t.schedule > t.accumulated_us ? t.schedule - t.accumulated_us : 0;
    const u64 at = left > THREAD_FOREVER - t.start_us ? THREAD_FOREVER : t.start_us + left;
    due = std::min(due, at);
  }
  return due;
}

u64 kernel_tick_due_us() {
  const u64 due = vtimer_next_due_us();
  if (s_deliver_events && s_events_pending && s_events_pending()) return std::min(due, virtual_time_us());
  return due;
}
