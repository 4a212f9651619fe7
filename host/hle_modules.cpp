// Module bring-up order: system memory first (threads allocate stacks from it), then the thread
// manager (its reset makes the caller the boot thread), then the rest. Each module resets its own
// state before it registers, so a second bring-up (tests) starts from scratch.
#include "host/hle_modules.h"

#include "host/core/hle/hle.h"
#include "host/core/report_hook.h"
#include "host/kernel/interrupts.h"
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
    {intr_init, intr_register},
};

}  // namespace

void psp_hle_init_modules() {
  psp_set_report_hook(hle_crash_report);
  for (const firmware_module& m : MODULES) {
    if (m.reset) m.reset();
    m.register_functions();
  }
}
