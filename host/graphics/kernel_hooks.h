// What the GE and the display need of the kernel, as function pointers the kernel installs at
// start-up (the kernel library sits beside this one, not below it). Until installed: interrupts
// never count as suspended and a vblank wait returns at once.
#pragma once

struct graphics_kernel_hooks {
  // true when the calling host thread has interrupts suspended; queued GE callbacks then wait.
  bool (*intr_suspended)();
  // The kernel's vblank wait (it services interrupts and parks the thread for one vblank).
  void (*wait_vblank)();
};

// Null members keep the defaults above.
void graphics_set_kernel_hooks(const graphics_kernel_hooks& hooks);
const graphics_kernel_hooks& graphics_kernel();
