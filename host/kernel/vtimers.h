// Virtual timers: 16 timers counting host wall-clock time while running, each with an optional
// guest handler due at a scheduled timer time. Handlers fire only inside the interrupt service's
// tick (when some guest thread waits), on the CPU token holder; everything here runs there.
#pragma once

#include "host/core/types.h"

constexpr int VTIMER_COUNT = 16;
constexpr u32 VTIMER_ID_BASE = 0x70000;  // timer id = base + index
constexpr u32 KERR_UNKNOWN_VTIMER = 0x800201BA;
// Runs of one timer's handler per tick; what is still due afterwards is dropped.
constexpr int VTIMER_RUNS_PER_TICK = 4;

// Empties the table.
void vtimer_reset();
// Registers the ThreadManForUser VTimer functions and installs kernel_tick as the interrupt
// service's tick hook.
void vtimer_register();
// The tick hook: vtimer_tick, then the network layer's event delivery and frame-rate timing
// patch when it has installed them.
void kernel_tick();
// When the tick next has work (virtual us, THREAD_FOREVER: none): the earliest due handler of a
// running timer, or now while the network layer has events waiting to be delivered.
u64 kernel_tick_due_us();
// The earliest virtual time at which a running timer's handler is due; THREAD_FOREVER: none.
u64 vtimer_next_due_us();
// The network layer's parts of the tick (adhoc_deliver_events, fps_patch_game_timing) and the
// question whether events wait for the first (adhoc_events_pending); null leaves a part out.
void kernel_set_tick_extras(void (*deliver_events)(), void (*patch_timing)(), bool (*events_pending)() = nullptr);

// Sets a timer's handler, common argument and schedule: 0, or 0x800201BA for an unknown id.
u32 vtimer_set(u32 id, u64 schedule, u32 handler, u32 common);
// Fires every due handler, at most VTIMER_RUNS_PER_TICK times per timer, then moves the
// schedule of a timer still behind to its present time (missed periods are dropped).
void vtimer_tick();
// Handler runs since the start of the process (end-of-run report).
u64 vtimer_handlers_run();
// A timer's time in us (accumulated plus the running span); 0 for an unknown id.
u64 vtimer_time(u32 id);
// A timer's schedule and handler (tests); false for an unknown id.
bool vtimer_schedule(u32 id, u64* schedule, u32* handler);
