// Interrupts and vblank. Nothing interrupts guest code here: the interrupt service runs at fixed
// points, inside guest waits, on the CPU token holder. It runs queued GE callbacks, then the
// enabled sub-interrupt handlers (vblank ones as often as vblank periods of virtual time passed,
// at most two per service), then the game layer's tick hook. The vblank clock starts at the first
// service: its periods count from there.
#pragma once

#include "host/core/types.h"

constexpr int SUBINTR_COUNT = 64;
constexpr int INTR_VBLANK = 30;
constexpr u64 VBLANK_PERIOD_NS = 16683333;
constexpr int VBLANK_MAX_PER_SERVICE = 2;
// What the display's vblank wait parks after its service point.
constexpr u64 VBLANK_WAIT_US = 16667;
constexpr u32 KERR_UNKNOWN_SUBINTR = 0x80020001;

// Clears the handler table, the message count and the vblank clock; installs the service at the
// thread manager's service points and the suspend-depth clear in its reset.
void intr_init();
// Registers the InterruptManager functions.
void intr_register();
void intr_service();
// The earliest virtual time at which a service has work (THREAD_FOREVER: none): now while GE
// callbacks are queued, the next vblank start while a vblank handler is enabled, the moment after
// the last service while a handler of another interrupt is enabled (it runs at every service),
// the tick hook's own due time; work due at or before the last service's start (what it could not
// finish) is due the moment after it. The thread manager asks it as a thread parks, and the one
// parked thread that serves wakes for it at the first end of its wait's slices from then on
// (THREAD_SLICE_US), so the service never runs twice at one slice end.
u64 intr_next_due_us();
// Whether the calling thread may run a service now (none running, its interrupts not suspended).
bool intr_service_allowed();
// Hooks of later layers; null removes them. The tick hook runs last in every service (timers,
// network events), and `due` answers when it next has work (null: only when others do); the GE
// runner runs the queued GE callbacks first in every service and after sceKernelCpuResumeIntr,
// and `queued` answers how many wait.
void intr_set_tick_hook(void (*hook)(), u64 (*due)() = nullptr);
void intr_set_ge_callback_runner(void (*runner)(), int (*queued)() = nullptr);

// The calling host thread's interrupt-suspend depth.
bool intr_suspended();
int intr_suspend_depth();
void intr_clear_suspend_depth();

// The display's vblank wait: services interrupts and callbacks, then parks VBLANK_WAIT_US of
// virtual time (a wake ends a park, not the wait).
void psp_wait_vblank();

// Kernel_Library handlers over the suspend depth; kernel_library.cpp registers them.
// int sceKernelCpuSuspendIntr() -> 1 when interrupts were enabled, else 0
void sceKernelCpuSuspendIntr();
// void sceKernelCpuResumeIntr(int flags): a non-zero flag re-enables fully
void sceKernelCpuResumeIntr();
