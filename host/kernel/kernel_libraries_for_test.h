// Tests and benchmarks: the kernel's small libraries brought up without the start-up list (which
// sits above the kernel). Only the CPU token holder calls it.
#pragma once

#include "host/audio/audio_channels.h"
#include "host/kernel/dmac.h"
#include "host/kernel/impose.h"
#include "host/kernel/kernel_library.h"
#include "host/kernel/load_exec.h"
#include "host/kernel/module_mgr.h"
#include "host/kernel/rtc.h"
#include "host/kernel/stdio.h"
#include "host/kernel/suspend.h"
#include "host/kernel/sys_clock.h"
#include "host/kernel/umd.h"
#include "host/kernel/utils.h"
#include "host/kernel/vtimers.h"

namespace kernel_test {

// Resets and registers the kernel's small libraries and the thread manager's clock and VTimer
// parts, in their bring-up order (threads and interrupts come up before, in the kernel fixture).
inline void register_kernel_libraries() {
  vtimer_reset();
  utils_reset();
  suspend_reset();
  load_exec_reset();
  impose_reset();
  module_mgr_reset();
  audio_channels_reset();
  for (void (*r)() : {sys_clock_register, vtimer_register, kernel_library_register, audio_channels_register,
                      utils_register, stdio_register, suspend_register, load_exec_register, module_mgr_register,
                      umd_register, impose_register, dmac_register, rtc_register}) {
    r();
  }
}

}  // namespace kernel_test
