// Interrupts and vblank. Nothing interrupts guest code here: the interrupt service runs at fixed
// points, inside guest waits, on the CPU token holder. It runs queued GE callbacks, then the
// enabled sub-interrupt handlers (vblank ones as often as vblank periods of virtual time passed,
// at most two per service), then the game layer's tick hook. Vblanks start every period from
// the kernel's reset on.
#pragma once

#include "host/core/types.h"

constexpr int SUBINTR_COUNT = 64;
constexpr int INTR_VBLANK = 30;
constexpr u64 VBLANK_PERIOD_NS = 16683333;
constexpr int VBLANK_MAX_PER_SERVICE = 2;
// The service's slice, a wait's 1 ms: an enabled handler of another interrupt than the vblank
// makes the service due this long after the last one, and work still due right after a service
// waits this long for the next one.
//
// Where this system departs from the firmware's grid: there a wait passes a service point every
// slice from its own start, and vblank handlers run at the first point after a vblank start.
// Here a wait does not step through slices (a parked thread sleeps to its deadline, and one
// waiter wakes for the interrupt side's due times, so idle threads cost nothing), and the due
// times come from the interrupt side alone, shared by every thread: the next vblank start, and a
// slice after the last service, whichever service that was. The grid therefore restarts at each
// service, a vblank's included. The reason: no wait can be the grid's origin, since the waiter
// that serves may be any parked thread, several threads' waits start at different times, and
// the role passes between them as they park and wake; the last service's start is the one time
// every thread shares. What the guest sees: vblank
// handlers run at the vblank start, up to a slice sooner; while a handler of another interrupt is
// enabled, a 20 ms wait that holds one vblank start services 22 times (0, 1,000 ... 16,000,
// 16,684, 17,684 ... 19,684, 20,000) where the firmware's grid gives 21 (0 ... 20,000, the vblank's
// runs at 17,000): at most one service more per vblank period. The game registers vblank
// handlers only, so in its runs no handler makes a slice due.
constexpr u64 SERVICE_GAP_US = 1000;
constexpr u32 KERR_UNKNOWN_SUBINTR = 0x80020001;

// Clears the handler table, the message count and the vblank clock; installs the service at the
// thread manager's service points and the suspend-depth clear in its reset.
void intr_init();
// Registers the InterruptManager functions.
void intr_register();
void intr_service();
// The earliest virtual time at which a service has work (THREAD_FOREVER: none): now while GE
// callbacks are queued, the next vblank start while a vblank handler is enabled, a slice after the
// last service while a handler of another interrupt is enabled (the grid that restarts at every
// service, SERVICE_GAP_US tells why), the tick hook's own due time; work found due within
// SERVICE_GAP_US of the last service waits until that gap has passed. The thread manager asks it
// as a thread parks, so one parked thread wakes for it.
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

// The display's vblank wait: services interrupts and callbacks, then parks until the next vblank
// start (at most one period of virtual time).
void psp_wait_vblank();

// Kernel_Library handlers over the suspend depth; kernel_library.cpp registers them.
// int sceKernelCpuSuspendIntr() -> 1 when interrupts were enabled, else 0
void sceKernelCpuSuspendIntr();
// void sceKernelCpuResumeIntr(int flags): a non-zero flag re-enables fully
void sceKernelCpuResumeIntr();
