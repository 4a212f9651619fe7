// The firmware libraries in their bring-up order, each registered once from the list below:
// system memory first (threads allocate stacks from it), then the thread manager (its reset makes
// the caller the boot thread), then the rest. Each library resets its own state before it
// registers, so a second bring-up (tests) starts from scratch.
#include "app/hle_modules.h"

#include "host/audio/atrac.h"
#include "host/audio/mpeg.h"
#include "host/audio/sas.h"
#include "host/core/hle/hle.h"
#include "host/core/report_hook.h"
#include "host/graphics/display.h"
#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/kernel_hooks.h"
#include "host/io/font.h"
#include "host/io/io_file_mgr.h"
#include "host/io/utility.h"
#include "host/audio/audio_channels.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/dmac.h"
#include "host/kernel/impose.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/kernel_library.h"
#include "host/kernel/kernel_objects.h"
#include "host/kernel/load_exec.h"
#include "host/kernel/module_mgr.h"
#include "host/kernel/power.h"
#include "host/kernel/rtc.h"
#include "host/kernel/stdio.h"
#include "host/kernel/suspend.h"
#include "host/kernel/sys_clock.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"
#include "host/kernel/umd.h"
#include "host/kernel/utils.h"
#include "host/kernel/vtimers.h"
#include "host/shell/ctrl.h"
#include "host/shell/text_prompt.h"

namespace {

// One library, or one part of ThreadManForUser (threads, callbacks, semaphores, event flags,
// pools, clock conversions and VTimers have a unit each, registered one after the other).
struct firmware_library {
  void (*reset)();  // null: nothing to reset
  void (*register_functions)();
};

constexpr firmware_library LIBRARIES[] = {
    {sysmem_reset, sysmem_register},  // SysMemUserForUser
    {threadman_init, threadman_register},  // ThreadManForUser
    {callbacks_init, callbacks_register},  // ThreadManForUser
    {sema_init, sema_register},  // ThreadManForUser
    {event_flag_init, event_flag_register},  // ThreadManForUser
    {vpl_init, vpl_register},  // ThreadManForUser
    {intr_init, intr_register},  // InterruptManager
    {nullptr, sys_clock_register},  // ThreadManForUser
    {vtimer_reset, vtimer_register},  // ThreadManForUser
    {nullptr, kernel_library_register},  // Kernel_Library
    {display_init, display_register},  // sceDisplay
    {ge_init, ge_register},  // sceGe_user
    {sas_init, sas_register},  // sceSasCore
    {nullptr, atrac_register},  // sceAtrac3plus
    {nullptr, mpeg_register},  // sceMpeg
    {audio_channels_reset, audio_channels_register},  // sceAudio
    {io_init, io_register},  // IoFileMgrForUser
    {utils_reset, utils_register},  // UtilsForUser
    {nullptr, stdio_register},  // StdioForUser
    {suspend_reset, suspend_register},  // sceSuspendForUser
    {load_exec_reset, load_exec_register},  // LoadExecForUser
    {nullptr, module_mgr_register},  // ModuleMgrForUser
    {power_init, power_register},  // scePower
    {nullptr, umd_register},  // sceUmdUser
    {nullptr, impose_register},  // sceImpose
    {font_reset, [] { font_register(nullptr); }},  // sceLibFont (start-up names its folder)
    {utility_reset, [] { utility_register(nullptr); }},  // sceUtility (start-up names its folder)
    {nullptr, dmac_register},  // sceDmac
    {nullptr, rtc_register},  // sceRtc
    {nullptr, ctrl_register},  // sceCtrl
};

// The libraries reach each other only through hooks (each library sits beside the others, not
// below them): the GE and the display wait on the kernel, the kernel runs the GE's callbacks,
// the memory-stick devctl notifies kernel callbacks, a blocking audio output parks its thread,
// the utility dialogs read sceImpose's settings and answer the keyboard through the window's prompt,
// the movie traces read the display and arm the GE dump.
void connect_modules() {
  graphics_kernel_hooks hooks{};
  hooks.intr_suspended = intr_suspended;
  hooks.wait_vblank = psp_wait_vblank;
  graphics_set_kernel_hooks(hooks);
  intr_set_ge_callback_runner(ge_run_callbacks, ge_callback_queued);
  io_set_callback_notify(callback_notify);
  audio_channels_set_park([](u64 us) { thread_delay(us, WAIT_DELAY); });
  utility_set_hooks({impose_language, impose_button_setting, window_prompt_open, window_prompt_poll});
  mpeg_set_host_hooks({display_get_framebuf, ge_dump_next_lists});
}

}  // namespace

void psp_hle_init_modules() {
  psp_set_report_hook(hle_crash_report);
  for (const firmware_library& m : LIBRARIES) {
    if (m.reset) m.reset();
    m.register_functions();
  }
  connect_modules();
}
