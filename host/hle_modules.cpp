// Module bring-up order: system memory first (threads allocate stacks from it), then the thread
// manager (its reset makes the caller the boot thread), then the rest. Each module resets its own
// state before it registers, so a second bring-up (tests) starts from scratch.
#include "host/hle_modules.h"

#include "host/core/hle/hle.h"
#include "host/audio/sas.h"
#include "host/core/report_hook.h"
#include "host/graphics/display.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/kernel_hooks.h"
#include "host/io/io_file_mgr.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/kernel_objects.h"
#include "host/kernel/kernel_odds.h"
#include "host/kernel/power.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"

namespace {

struct firmware_module {
  void (*reset)();  // may be null for a module whose registration resets it
  void (*register_functions)();
};

constexpr firmware_module MODULES[] = {
    {sysmem_reset, sysmem_register},
    {threadman_init, threadman_register},
    {sema_init, sema_register},
    {event_flag_init, event_flag_register},
    {vpl_init, vpl_register},
    {intr_init, intr_register},
    {display_init, display_register},
    {ge_init, ge_register},
    {sas_init, sas_register},
    {io_init, io_register},
    {kmisc_init, kmisc_register},
    {power_init, power_register},
};

// The modules reach each other only through hooks (each library sits beside the others, not
// below them): the GE and the display wait on the kernel, the kernel runs the GE's callbacks,
// the memory-stick devctl notifies kernel callbacks.
void connect_modules() {
  graphics_kernel_hooks hooks{};
  hooks.intr_suspended = intr_suspended;
  hooks.wait_vblank = psp_wait_vblank;
  graphics_set_kernel_hooks(hooks);
  intr_set_ge_callback_runner(ge_run_callbacks);
  io_set_callback_notify(callback_notify);
}

}  // namespace

void psp_hle_init_modules() {
  psp_set_report_hook(hle_crash_report);
  for (const firmware_module& m : MODULES) {
    if (m.reset) m.reset();
    m.register_functions();
  }
  connect_modules();
}
