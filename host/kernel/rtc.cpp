// sceRtc: the local time of the guest's system time. Only the CPU token holder runs the handler.
#include "host/kernel/rtc.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/threads.h"
#include "host/platform/time.h"

namespace {

// int sceRtcGetCurrentClockLocalTime(pspTime* time) -> 0; the local time of the system time, 0
//   microseconds
void sceRtcGetCurrentClockLocalTime() {
  const u32 time = arg_ptr(0);
  if (time != 0) {
    const platform::local_time now = platform::local_time_at(kernel_system_time_us());
    psp_store_u16(time, static_cast<u32>(now.year));
    psp_store_u16(time + 2, static_cast<u32>(now.month));
    psp_store_u16(time + 4, static_cast<u32>(now.day));
    psp_store_u16(time + 6, static_cast<u32>(now.hour));
    psp_store_u16(time + 8, static_cast<u32>(now.minute));
    psp_store_u16(time + 10, static_cast<u32>(now.second));
    psp_store_u32(time + 12, 0);
  }
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceRtcGetCurrentClockLocalTime, sceRtcGetCurrentClockLocalTime},
};

}  // namespace

void rtc_register() { hle_register_functions(FUNCTIONS); }
