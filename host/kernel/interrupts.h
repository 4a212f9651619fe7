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
constexpr u32 KERR_UNKNOWN_SUBINTR = 0x80020001;

// Clears the handler table, the message count and the vblank clock; installs the service at the
// thread manager's service points and the suspend-depth clear in its reset.
void intr_init();
// Registers the InterruptManager functions.
void intr_register();
void intr_service();
// Hooks of later layers; null removes them. The tick hook runs last in every service (timers,
// network events); the GE runner runs the queued GE callbacks first in every service and after
// sceKernelCpuResumeIntr.
void intr_set_tick_hook(void (*hook)());
void intr_set_ge_callback_runner(void (*runner)());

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
